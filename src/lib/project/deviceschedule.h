#pragma once

#include <components/tree/executionstatus.h>

#include <QString>
#include <QStringList>
#include <QVector>

class QByteArray;
class QIODevice;

namespace Hardware {
class FireAlarmSystem;
} // namespace Hardware

namespace Project {

// A device schedule: the elements of a design's detection lines as a table, one row per element, in CSV
// (comma separated, UTF-8, a field with a comma, a quote or a line break in double quotes and its quotes
// doubled, a header row naming the columns in any order and case). The columns:
//
//   node           node number
//   module         the loop module within its node: 1 for the node's first module with detection lines,
//                  counting its rails and their slots in order
//   module type    catalogue text of the module to add when that module is new (optional; default: the
//                  loop module a new node's module rail brings)
//   line           the line on its module, 1, 2, ...
//   address        the element's address on the line
//   place          "main" (the main line) or "branch of <address>" (optional; default: main)
//   type           catalogue text of the element, e.g. DOR-4046
//   zone           zone number, empty for none (optional)
//   zone name      the zone's name (optional)
//   description    the element's description (optional)
//   serial number  the element's serial number (optional; empty keeps the default one)
//
// Rows are numbered as a spreadsheet shows them: the header is row 1. Rows whose fields are all empty are
// skipped. Elements are placed in row order, at the end of the main line or of their branch: a branch leaves
// the main line between two of its elements, so its rows come after the main-line row of the element that
// follows the one it starts at (write() puts every branch after the main line).
class DeviceSchedule
{
public:
    struct Row
    {
        int number = 0;
        int node = 0;
        int module = 0;
        QString moduleType;
        int line = 0;
        int address = 0;
        // The address the branch starts at; 0 for the main line.
        int branchOf = 0;
        QString type;
        // 0: no zone.
        int zone = 0;
        QString zoneName;
        QString description;
        QString serialNumber;
    };

    static const QString NODE;
    static const QString MODULE;
    static const QString MODULE_TYPE;
    static const QString LINE;
    static const QString ADDRESS;
    static const QString PLACE;
    static const QString TYPE;
    static const QString ZONE;
    static const QString ZONE_NAME;
    static const QString DESCRIPTION;
    static const QString SERIAL_NUMBER;
    // Every column, in the order write() writes them; and those a schedule must have.
    static const QStringList COLUMNS;
    static const QStringList REQUIRED_COLUMNS;

    // Parses a schedule, replacing the rows read before. A text that is no CSV (a quote left open, text
    // after a closing quote), a header with an unknown, repeated or missing column, a row with another
    // number of fields than the header, or a value that is no number where a number belongs is refused
    // with FileReadError and a note that names the row; no rows are kept then.
    Hardware::ExecutionStatus read(QIODevice& device);
    Hardware::ExecutionStatus read(const QByteArray& text);
    const QVector<Row>& rows() const { return m_rows; }

    // Builds the rows into system in row order through a DesignEditor: first the zones the rows name that
    // the design lacks (with the rows' names; one zone with two different names is a fault of the later
    // row), then for each row the nodes up to its node, the loop modules up to its module and the element,
    // placed at its address, with its zone, description and serial number. A row the model refuses is
    // "row N: <reason>" in problems. Without keepGoing the first such row fails the import and the design
    // is left as it was; with keepGoing the row is left out (nothing of it stays) and the others go in, and
    // the import answers Warning when rows were left out.
    Hardware::ExecutionStatus importInto(Hardware::FireAlarmSystem& system, bool keepGoing,
                                         QStringList* problems) const;

    // Writes the schedule of system under a header of COLUMNS: every element of every detection line of a
    // loop module, by node number, module and line; on a line the main line first, then the branches, each
    // in its order along the line, so that importInto() builds the same line again.
    static Hardware::ExecutionStatus write(const Hardware::FireAlarmSystem& system, QIODevice& device);

private:
    QVector<Row> m_rows;
};

} // namespace Project
