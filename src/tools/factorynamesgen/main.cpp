// Generates the binary factory-names file that the system configuration reads when a project language
// is set. The readable source is a JSON document:
//
//   { "parts": [ { "part": 265, "context": "<translation context>",
//                  "names": { "1": "<source name>", ... } }, ... ] }
//
// The output is a QDataStream of stream version 17: the header text, then a hash part -> ordered map
// number -> source name, with the translation context stored under the number -1.
//
// Usage: factorynamesgen <header> <input.json> <output>

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace {

// A reader of the output must use the same QDataStream version, or the hash and its maps may not
// decode the same way.
constexpr int StreamVersion = 17;
// readSource accepts only name numbers of 1 or more, so this key never collides with a name.
constexpr qint32 ContextKey = -1;

// One stderr stream shared by every message, created on first use as a function-local static.
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Prints "file: where: what" and returns false, so callers can write return fail(...).
bool fail(const QString& file, const QString& where, const QString& what)
{
    err() << file << ": " << where << ": " << what << Qt::endl;
    return false;
}

// Fills result part by part and returns false at the first fault; result then holds the parts read
// before it, and main discards them.
bool readSource(const QString& fileName, QHash<qint32, QMap<qint32, QString>>& result)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(fileName, QStringLiteral("file"), file.errorString());
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return fail(fileName, QStringLiteral("offset %1").arg(parseError.offset), parseError.errorString());
    }
    if (!doc.isObject() || !doc.object().value(QStringLiteral("parts")).isArray()) {
        return fail(fileName, QStringLiteral("document"),
                    QStringLiteral("expected an object with a \"parts\" array"));
    }
    const QJsonArray parts = doc.object().value(QStringLiteral("parts")).toArray();
    for (int i = 0; i < parts.size(); ++i) {
        const QString where = QStringLiteral("parts[%1]").arg(i);
        // An entry that is not an object becomes an empty object and is then refused because it
        // has no part.
        const QJsonObject entry = parts.at(i).toObject();
        // Only part, context, names and comment are allowed; comment is accepted and never read.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const QString& key = it.key();
            if (key != QLatin1String("part") && key != QLatin1String("context") &&
                key != QLatin1String("names") && key != QLatin1String("comment")) {
                return fail(fileName, where, QStringLiteral("unknown key \"%1\"").arg(key));
            }
        }
        const QJsonValue partValue = entry.value(QStringLiteral("part"));
        if (!partValue.isDouble() || partValue.toDouble() != partValue.toInt() || partValue.toInt() <= 0) {
            return fail(fileName, where, QStringLiteral("\"part\" must be a positive integer"));
        }
        const qint32 part = partValue.toInt();
        // A repeated part number stops the run instead of replacing the earlier entry.
        if (result.contains(part)) {
            return fail(fileName, where, QStringLiteral("part %1 appears twice").arg(part));
        }
        const QString context = entry.value(QStringLiteral("context")).toString();
        if (context.isEmpty()) {
            return fail(fileName, where, QStringLiteral("\"context\" must be a non-empty string"));
        }
        if (!entry.value(QStringLiteral("names")).isObject()) {
            return fail(fileName, where, QStringLiteral("\"names\" must be an object"));
        }
        const QJsonObject names = entry.value(QStringLiteral("names")).toObject();
        QMap<qint32, QString> map;
        // The context is stored in the same map as the names, under ContextKey, so the map for one
        // part carries everything about it.
        map.insert(ContextKey, context);
        for (auto it = names.begin(); it != names.end(); ++it) {
            bool ok = false;
            // Keys such as "1" and "01" both give 1; the later of them in key order replaces the
            // earlier one in the map.
            const int number = it.key().toInt(&ok);
            if (!ok || number < 1) {
                return fail(fileName, where,
                            QStringLiteral("name key \"%1\" is not a number of 1 or more").arg(it.key()));
            }
            if (!it.value().isString() || it.value().toString().isEmpty()) {
                return fail(fileName, where,
                            QStringLiteral("name %1 must be a non-empty string").arg(number));
            }
            map.insert(number, it.value().toString());
        }
        result.insert(part, map);
    }
    return true;
}

} // namespace

// Exit code 2 means a wrong argument count, 1 a source or write failure, and 0 success.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The arguments list includes the program name, so four entries means exactly three operands.
    if (args.size() != 4) {
        err() << "usage: factorynamesgen <header> <input.json> <output>" << Qt::endl;
        return 2;
    }
    QHash<qint32, QMap<qint32, QString>> parts;
    if (!readSource(args.at(2), parts)) {
        return 1;
    }
    // QSaveFile writes to a temporary file and replaces the output only on commit(), so a failed
    // run leaves an existing output as it was.
    QSaveFile out(args.at(3));
    if (!out.open(QIODevice::WriteOnly)) {
        fail(args.at(3), QStringLiteral("file"), out.errorString());
        return 1;
    }
    QDataStream stream(&out);
    stream.setVersion(StreamVersion);
    // The header text comes first, then the hash in QHash iteration order; each QMap writes its
    // numbers in ascending order, ContextKey first.
    stream << args.at(1) << parts;
    // When the stream reports an error, commit() is skipped by the short-circuit and the QSaveFile
    // destructor discards the temporary file.
    if (stream.status() != QDataStream::Ok || !out.commit()) {
        fail(args.at(3), QStringLiteral("file"), QStringLiteral("write failed"));
        return 1;
    }
    return 0;
}
