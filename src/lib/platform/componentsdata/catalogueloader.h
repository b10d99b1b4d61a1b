#pragma once

#include "catalogue.h"

#include <QString>

#include <memory>

namespace ComponentsData {

// Reads a catalogue directory: the manifest "catalogue.json" names the data files, each an object of
// sections (parts, families, types, modeRecords, ...). Every entry is validated: an unknown member, a
// wrong value type, a duplicate type, a reference to something the catalogue does not define all stop
// the load with a message naming the file, the entry and the fault. A catalogue is either loaded whole
// or not at all.
class CatalogueLoader
{
public:
    static const char* const MANIFEST_FILE;   // "catalogue.json"
    static const char* const MANIFEST_FORMAT; // "components-catalogue"
    static constexpr int MANIFEST_VERSION = 1;

    // The catalogue built into the library.
    static QString builtInDirectory();

    // The catalogue in directory, or null with *error set.
    static std::unique_ptr<Catalogue> load(const QString& directory, QString* error);
};

} // namespace ComponentsData
