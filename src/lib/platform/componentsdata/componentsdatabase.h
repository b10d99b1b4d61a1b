#pragma once

#include "catalogue.h"
#include "componentrecord.h"
#include "protocolsfield.h"

#include <QString>
#include <QVector>

namespace ComponentsData {

// Catalogue look-ups by type. The catalogue is read once per process, on first use, from the built-in
// data, or from the directory given by setCatalogueDirectory() or the environment variable
// COMPONENTS_CATALOGUE_DIR. When it cannot be loaded every look-up answers null or empty.
class ComponentsDatabase
{
public:
    using Part = ComponentType::Part;
    using Symbol = ComponentType::Symbol;
    using ModeId = ModeEnum::ModeId;
    using ModePropertyId = ModePropertyEnum::ModePropertyId;
    using ModePropDetailId = ModePropDetailEnum::ModePropDetailId;

    static const char* const ENV_CATALOGUE_DIR; // "COMPONENTS_CATALOGUE_DIR"

    ComponentsDatabase() = delete;

    // Chooses the catalogue directory (empty: the built-in one). Takes effect only before the catalogue is
    // first used; later calls are refused with a warning and return false.
    static bool setCatalogueDirectory(const QString& directory);
    // The directory the catalogue is (or will be) read from.
    static QString catalogueDirectory();

    // Whether the catalogue was loaded (loads it when needed).
    static bool isLoaded();
    // The loaded catalogue (an empty one when loading failed).
    static const Catalogue& catalogue();

    // The record of type, null when the catalogue does not define it.
    static const ComponentRecord* getComponentRecord(const ComponentType& type);
    static QVariant getFieldValue(const ComponentType& type, RecordField field);
    static const ComponentConfiguration* getDefaultConfiguration(const ComponentType& type);
    static const ComponentConfiguration* getConfigurationVariant(const ComponentType& type,
                                                                 const QString& confId);
    // The modes of type; an empty field for an unknown type.
    static const ModesField& getModesField(const ComponentType& type);
    // All records of a Part, ascending by Symbol.
    static QVector<const ComponentRecord*> getRecords(Part part);
    static ProtocolsField getProtocols(const ComponentType& type);
    // The modes that name the type (record field 352) when modeId is one of them; else empty.
    static QVector<ModeId> priceDependsOnModes(const ComponentType& type, ModeId modeId);
    // Whether the catalogue lists detail under property of mode for type.
    static bool containsPropertyDetail(const ComponentType& type, ModeId mode, ModePropertyId property,
                                       ModePropDetailId detail);
    // Possible contents of a type (lists of symbols; the first symbol names each).
    static QVector<QVector<Symbol>> getPossibleContents(const ComponentType& type);
};

} // namespace ComponentsData
