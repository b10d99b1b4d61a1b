#pragma once

#include <QByteArray>
#include <QString>

// What the fuzz targets ask of one input, shared with the test that replays the inputs they found
// (tst_fuzzinputs). Each check returns an empty text when the input is handled as it must be, else what
// went wrong; a fuzz target stops on a non-empty answer. A crash or a sanitizer report stops it too.
namespace FuzzChecks {

// The targets, by the name of their folder (fuzz/<name>, tests/data/fuzz/<name>).
extern const char* const COMPONENT_JSON;   // "componentjson"
extern const char* const COMPONENT_BINARY; // "componentbinary"
extern const char* const CATALOGUE_DATA;   // "cataloguedata"
extern const char* const PANEL_DATA;       // "paneldata"
extern const char* const SERIAL_TEXT;      // "serialtext"

// One component object of a project document, read into a new component of the type it names. What it
// saves must load, and its second and third saves (each read from the one before) must be the same.
QString componentJson(const QByteArray& input);

// One binary component record, its type first (int32 Part, int32 Symbol, as the stream writes a child),
// read into a new component of that type. A record it reads, it saves; the save must load, and the second
// and third saves must be the same.
QString componentBinary(const QByteArray& input);

// A data directory with one file replaced: the first byte of the input picks the file of the built-in set
// (modulo their number), the rest is its new content. The set loads or is refused with its faults,
// never both or neither.
QString catalogueData(const QByteArray& input);
QString panelData(const QByteArray& input);

// The input as UTF-8 text, taken as a serial number text: the validity check and the conversion agree;
// a valid text reads back from the number it makes, through every entry and the stream; a text that is
// not valid is refused by every entry, which leaves the number as it was.
QString serialText(const QByteArray& input);

// The check of the target of that name, null for an unknown one.
using Check = QString (*)(const QByteArray&);
Check checkOf(const QString& target);

// Writes a starting corpus for the target into directory: the components of the committed demo design
// (tests/data/projects/demo.json, found through dataDirectory), the files of the built-in data sets, or
// serial number texts. False when nothing could be written.
bool writeSeeds(const QString& target, const QString& directory, const QString& dataDirectory);

} // namespace FuzzChecks
