/*
 * Reads and writes a fire alarm system's component tree as a project file, either as JSON or as a
 * binary QDataStream form; the two are told apart by a leading magic number. save checks that
 * every component has a real identifier, builds the whole document in memory, then stages the
 * project and its configurator-data chunk with AtomicFile before replacing either, and puts the
 * chunk name in the configuration back when nothing was written. load reads the file within a size
 * limit; JSON passes through a text-length scan, a parse, per-object records and a tree join,
 * while binary streams the root in one step, and both end in finishLoad. Progress and
 * deserialization state live in the ProjectHelper singleton under a per-operation key, and
 * LoadStateGuard resets that shared state around each load.
 */
#include "projectdocument.h"

#include "atomicfile.h"
#include "projectlogging.h"
#include <components/pointers/variantcompweakptr.h>
#include <components/records/componentrecords.h>
#include <components/records/componenttreejoiner.h>
#include <components/records/deserializationhelper.h>
#include <components/records/projecthelper.h>
#include <components/system/firealarmsystem.h>
#include <components/system/systemconfig.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/systemfactory.h>

#include <commonfunc.h>
#include <componentmodehelper.h>
#include <qthalmzt7chunk.h>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>
#include <QTextStream>

#include <algorithm>

namespace Project {

using Hardware::AbstractComponent;
using Hardware::ExecutionStatus;
using Hardware::FireAlarmSystem;
using Hardware::ProjectHelper;
using Hardware::SystemConfig;

// loadJson refuses any JSON document whose JSON_FORMAT member does not hold FORMAT_NAME; saveJson
// writes that pair first in the envelope.
const QString ProjectDocument::FORMAT_NAME = QStringLiteral("components-project");
const QString ProjectDocument::JSON_FORMAT = QStringLiteral("format");

namespace {

// Set on both the writing and the reading stream so binary files encode the same way whatever
// default stream version the running Qt has.
constexpr QDataStream::Version STREAM_VERSION = QDataStream::Qt_5_6;
// saveJson chops this when the tree's output ends with it, so the closing bracket of the nodes
// array does not follow a comma.
const QByteArray OBJECT_SEPARATOR = QByteArrayLiteral(",\n");

// Builds the key under which ProjectHelper keeps progress and data for one operation; e.g. "load"
// and "/p/x.json" give "load:/p/x.json". save keys on the system identifier and load on the path.
QString projectIdFor(const QString& operation, const QString& path)
{
    return operation + QLatin1Char(':') + path;
}

// Forgets the load state of a root when the load ends, however it ends.
class LoadStateGuard
{
public:
    // Resets on entry as well, so a load starts with a fresh JSON deserialization helper and with
    // no weak pointers or component modes left by earlier work.
    LoadStateGuard() { reset(); }
    ~LoadStateGuard()
    {
        // Per-root helper data is cleared only when a root was set; the global reset runs either
        // way.
        if (m_root) {
            ProjectHelper::instance()->clear(m_root);
        }
        reset();
    }
    // Not copyable, so the destructor's clearing and reset run once per guard.
    LoadStateGuard(const LoadStateGuard&) = delete;
    LoadStateGuard& operator=(const LoadStateGuard&) = delete;

    // Set as soon as the root exists so the destructor can clear what ProjectHelper holds for it;
    // loadJson sets it even when reading failed.
    void setRoot(const AbstractComponent* root) { m_root = root; }

private:
    static void reset()
    {
        ProjectHelper::instance()->createJsonDeserializationHelper();
        ProjectHelper::instance()->clearVariantCompWeakPtrs();
        ComponentsData::ComponentModeHelper::instance()->clear();
    }

    const AbstractComponent* m_root = nullptr;
};

} // namespace

// m_progressBarId is passed to every prepareSystemValues call, so save and load progress is
// reported for that bar.
ProjectDocument::ProjectDocument(int progressBarId)
    : m_progressBarId(progressBarId)
{
    // Component modes may hold component references; their type must be known before a mode is read.
    Hardware::VariantCompWeakPtr::registerClass();
}

// Logs the note to the project category before returning it, so each refusal built here is both
// logged and handed to the caller.
ExecutionStatus ProjectDocument::failure(ExecutionStatus::Status status, const QString& note)
{
    qCWarning(lcProject).noquote() << note;
    return ExecutionStatus(status, note);
}

// Looks only at the first quint32: a file whose first four bytes are not BINARY_MAGIC, including a
// file shorter than four bytes (the stream status is then not Ok), is reported as Json. Only a
// failure to open is an error.
ExecutionStatus ProjectDocument::detectFormat(const QString& path, Format* format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return failure(ExecutionStatus::FileReadError,
                       QStringLiteral("Unable to open %1: %2").arg(path, file.errorString()));
    }
    QDataStream in(&file);
    quint32 magic = 0;
    in >> magic;
    *format = in.status() == QDataStream::Ok && magic == BINARY_MAGIC ? Binary : Json;
    return ExecutionStatus(ExecutionStatus::NoError);
}

// ---------------------------------------------------------------------------------------------------------
// Saving

ExecutionStatus ProjectDocument::checkSetUp(const FireAlarmSystem& system)
{
    const QString id = system.getKorvanId();
    // An empty identifier or one that isTemporary marks a system that was never set up; the loader
    // could not read such a project back.
    if (id.isEmpty() || AbstractComponent::isTemporary(id)) {
        return failure(
            ExecutionStatus::FileWriteError,
            QStringLiteral("The system has no design identifier of its own (\"%1\"): it was never set "
                           "up, and a project without one cannot be read back; nothing was written")
                .arg(id));
    }
    // save dereferences the configuration without another check, so a missing one has to be
    // refused here.
    if (!system.getSystemConfig()) {
        return failure(
            ExecutionStatus::FileWriteError,
            QStringLiteral("The system %1 has no system configuration: it was never set up; nothing "
                           "was written")
                .arg(id));
    }
    // Every component below needs a real identifier: the loader refuses the temporary ones.
    QVector<QPair<const AbstractComponent*, int>> pending{{&system, 0}};
    // Depth-first walk with an explicit stack instead of recursion; each entry carries its depth
    // below the system, which starts at 0.
    while (!pending.isEmpty()) {
        const auto [component, depth] = pending.takeLast();
        for (const AbstractComponent* child : component->getAllSubcomponentsPtr()) {
            const QString childId = child->getKorvanId();
            if (childId.isEmpty() || AbstractComponent::isTemporary(childId)) {
                return failure(
                    ExecutionStatus::FileWriteError,
                    QStringLiteral("The component %1 below %2 has no design identifier of its own "
                                   "(\"%3\"): it was never installed in the design; nothing was "
                                   "written")
                        .arg(child->getComponentType().toString(true), component->getKorvanId(), childId));
            }
            // Children at MAX_TREE_DEPTH are still checked but not descended into, so the walk
            // ends even on a deeper tree; e.g. with a limit of 3, components at depth 3 are
            // checked and their own children are not.
            if (depth + 1 < AbstractComponent::MAX_TREE_DEPTH) {
                pending.append({child, depth + 1});
            }
        }
    }
    return ExecutionStatus(ExecutionStatus::NoError);
}

ExecutionStatus ProjectDocument::save(FireAlarmSystem& system, const QString& path, Format format) const
{
    // The check comes before any change to the configuration, so a refused system is left
    // untouched.
    const ExecutionStatus setUp = checkSetUp(system);
    if (setUp.isError()) {
        return setUp;
    }
    const QFileInfo info(path);
    Hardware::SystemConfig* config = system.getSystemConfig();
    const QSharedPointer<QtHalmZt7Chunk> chunk = config->getZt7Chunk();
    // The document names the chunk this save writes beside it, under a name of its own: the name another
    // document gave its chunk may be any file of the directory this one is saved into.
    const bool hadChunkName = config->getAllAdditionalInfo().contains(SystemConfig::ZT7_CHUNK);
    const QString oldChunkName = config->getAdditionalInfo(SystemConfig::ZT7_CHUNK);
    // chunkPath puts the chunk in the project's own directory, under the name zt7ChunkFileName
    // derives from the project's file info.
    const QString chunkName = SystemConfig::zt7ChunkFileName(info);
    const QString chunkPath = QDir(info.absolutePath()).filePath(chunkName);
    // The name is set before serializing so the written document carries it; without a chunk, any
    // stale name is dropped with a warning so the project names no file.
    if (chunk) {
        config->setAdditionalInfo(SystemConfig::ZT7_CHUNK, chunkName);
    } else if (hadChunkName) {
        qCWarning(lcProject).noquote() << "The system names the configurator data" << oldChunkName
                                       << "but holds none; the project" << path << "does not name it";
        config->removeAdditionalInfo(SystemConfig::ZT7_CHUNK);
    }
    // Nothing was written: the system names the chunk it named before.
    const auto restoreChunkName = [&]() {
        if (hadChunkName) {
            config->setAdditionalInfo(SystemConfig::ZT7_CHUNK, oldChunkName);
        } else {
            config->removeAdditionalInfo(SystemConfig::ZT7_CHUNK);
        }
    };
    // Every refusal after the name change goes through this, so the configuration is restored
    // before the error is returned.
    const auto refuse = [&](const QString& note) {
        restoreChunkName();
        return failure(ExecutionStatus::FileWriteError, note);
    };

    QByteArray bytes;
    // The whole document is built in memory first; a serialization failure returns before any file
    // is staged.
    const ExecutionStatus written = format == Json ? saveJson(system, &bytes) : saveBinary(system, &bytes);
    if (written.isError()) {
        restoreChunkName();
        return written;
    }
    // Both files are on disk before either replaces its old one: a save that fails changes neither.
    AtomicFile chunkFile(chunkPath);
    // The name is checked before prepare, so a chunk name leading out of the project's directory
    // never stages a file.
    if (chunk) {
        if (!CommonFunc::isPlainFileNameInDirectory(info.absolutePath(), chunkName)) {
            return refuse(QStringLiteral("Unable to write %1: it leads out of the directory of the project; "
                                         "nothing was written")
                              .arg(chunkPath));
        }
        // prepare only stages the bytes; the old chunk file stays in place until commit.
        if (!chunkFile.prepare(chunk->fileContents())) {
            return refuse(QStringLiteral("Unable to write %1: %2; nothing was written")
                              .arg(chunkPath, chunkFile.errorString()));
        }
    }
    AtomicFile file(path);
    // The project is staged after the chunk, so either staging failure returns before anything on
    // disk is replaced.
    if (!file.prepare(bytes)) {
        return refuse(QStringLiteral("Unable to write %1: %2").arg(path, file.errorString()));
    }
    // commit can report failure even after the file was replaced, so isReplaced, not the result,
    // decides whether the save is refused; a replaced project whose commit still failed is
    // reported below as a partial write without restoring the name.
    const bool committed = file.commit();
    if (!file.isReplaced()) {
        return refuse(QStringLiteral("Unable to write %1: %2").arg(path, file.errorString()));
    }
    // The project is in place and names the chunk: it follows.
    QStringList problems;
    if (!committed) {
        problems.append(file.errorString());
    }
    // The chunk is committed only after the project is in place; if its replacement fails, the
    // project already names a chunk file that may be old or missing, which the note reports.
    if (chunk) {
        const bool chunkCommitted = chunkFile.commit();
        if (chunkFile.isReplaced()) {
            // The chunk learns its new file name only once its file is actually in place.
            chunk->setFileName(chunkName);
        }
        if (!chunkCommitted) {
            problems.append(
                chunkFile.isReplaced()
                    ? QStringLiteral("its configurator data %1: %2").arg(chunkPath, chunkFile.errorString())
                    : QStringLiteral("its configurator data %1 was not written: %2")
                          .arg(chunkPath, chunkFile.errorString()));
        }
    }
    // Problems after the project is replaced give FileWriteError with a note saying the project
    // itself was written, e.g. "a.proj was written, but its configurator data ...: ...".
    if (!problems.isEmpty()) {
        return failure(
            ExecutionStatus::FileWriteError,
            QStringLiteral("%1 was written, but %2").arg(path, problems.join(QStringLiteral("; "))));
    }
    return ExecutionStatus(ExecutionStatus::NoError);
}

ExecutionStatus ProjectDocument::saveJson(const FireAlarmSystem& system, QByteArray* bytes) const
{
    // The progress total registered under projectId is every subcomponent plus one for the system;
    // the buffer carries the same id as its object name.
    const QString projectId = projectIdFor(QStringLiteral("save"), system.getKorvanId());
    const int components = system.countSubcomponents(QVector<AbstractComponent::Part>(), true);
    ProjectHelper::instance()->prepareSystemValues(nullptr, projectId, m_progressBarId,
                                                   Hardware::ProgressModeSavingProject,
                                                   static_cast<quint64>(components) + 1, 0);
    QBuffer buffer;
    buffer.setObjectName(projectId);
    buffer.open(QIODevice::WriteOnly);
    {
        QTextStream out(&buffer);
        out.setCodec("UTF-8");
        system.toJson(&out);
        out.flush();
    }
    // Progress data for the save is dropped right after the tree is written, before the envelope
    // is assembled.
    ProjectHelper::instance()->clearProjectData(projectId);
    QByteArray objects = buffer.data();
    if (objects.endsWith(OBJECT_SEPARATOR)) {
        objects.chop(OBJECT_SEPARATOR.size());
    }
    QJsonObject head;
    head.insert(JSON_FORMAT, FORMAT_NAME);
    FireAlarmSystem::RECORD_VERSION.toJson(head);
    head.insert(FireAlarmSystem::SYSTEM_JSON_DESCRIPTOR, system.getKorvanId());
    // Qt writes the envelope as an indented object; everything from its closing brace on is cut
    // and trailing spaces and newlines trimmed, so the JSON_NODES array can be appended as one
    // more member. E.g. "{\n    \"format\": ...\n}\n" becomes "{\n    \"format\": ..." and then
    // gets ",\n    \"<nodes>\": [\n" plus the objects.
    QByteArray text = QJsonDocument(head).toJson(QJsonDocument::Indented);
    // The envelope's members, then the component objects as the tree wrote them.
    text.chop(text.size() - text.lastIndexOf('}'));
    while (text.endsWith('\n') || text.endsWith(' ')) {
        text.chop(1);
    }
    // The objects text is pasted in unparsed, so the array holds exactly what toJson produced; an
    // empty output still gives a valid empty array.
    text += ",\n    \"" + FireAlarmSystem::JSON_NODES.toUtf8() + "\": [\n" + objects + "\n]\n}\n";
    *bytes = text;
    return ExecutionStatus(ExecutionStatus::NoError);
}

ExecutionStatus ProjectDocument::saveBinary(const FireAlarmSystem& system, QByteArray* bytes) const
{
    // Sections kept from a JSON document unread have no binary form here: they would be lost.
    const QStringList unread = system.getUnreadJsonSections();
    if (!unread.isEmpty()) {
        return failure(
            ExecutionStatus::FileWriteError,
            QStringLiteral("The design holds sections this version cannot write in the binary form "
                           "(%1); save it as JSON")
                .arg(unread.join(QStringLiteral(", "))));
    }
    // Same progress set-up as the JSON form: every subcomponent plus one for the system.
    const QString projectId = projectIdFor(QStringLiteral("save"), system.getKorvanId());
    const int components = system.countSubcomponents(QVector<AbstractComponent::Part>(), true);
    ProjectHelper::instance()->prepareSystemValues(nullptr, projectId, m_progressBarId,
                                                   Hardware::ProgressModeSavingProject,
                                                   static_cast<quint64>(components) + 1, 0);
    // The buffer writes straight into the caller's array.
    QBuffer buffer(bytes);
    buffer.setObjectName(projectId);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setVersion(STREAM_VERSION);
    // Header order is magic, format version, record version, root Part and root Symbol, then the
    // system; loadBinary reads the first five in this order and checks them before it creates the
    // root.
    out << BINARY_MAGIC << BINARY_FORMAT_VERSION << FireAlarmSystem::RECORD_VERSION
        << static_cast<qint32>(system.getPart()) << static_cast<qint32>(system.getSymbol()) << system;
    ProjectHelper::instance()->clearProjectData(projectId);
    // Checked once at the end: QDataStream keeps its first error, so a failure anywhere in the
    // chain shows here, while *bytes may then hold a partial stream.
    if (out.status() != QDataStream::Ok) {
        return failure(ExecutionStatus::FileWriteError,
                       QStringLiteral("The project %1 could not be written").arg(system.getKorvanId()));
    }
    return ExecutionStatus(ExecutionStatus::NoError);
}

// ---------------------------------------------------------------------------------------------------------
// Loading

ExecutionStatus ProjectDocument::load(const QString& path, QSharedPointer<AbstractComponent>* root) const
{
    // The file is opened and read once and the form is decided from the same bytes, so the probe
    // and the parse see the same content.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return failure(ExecutionStatus::FileReadError,
                       QStringLiteral("Unable to open %1: %2").arg(path, file.errorString()));
    }
    QByteArray bytes;
    const ExecutionStatus read = readFile(file, &bytes);
    if (read.isError()) {
        return read;
    }
    // Same probe as detectFormat, on bytes already in memory: a file shorter than four bytes or
    // without the magic goes to the JSON path.
    QDataStream probe(bytes);
    quint32 magic = 0;
    probe >> magic;
    const QFileInfo info(path);
    // Results land in a local pointer, so *root changes only on success and a failed load leaves
    // the caller's pointer as it was.
    QSharedPointer<AbstractComponent> loaded;
    const ExecutionStatus status = probe.status() == QDataStream::Ok && magic == BINARY_MAGIC
                                       ? loadBinary(bytes, info, &loaded)
                                       : loadJson(bytes, info, &loaded);
    if (status.isError()) {
        return status;
    }
    *root = loaded;
    return status;
}

// Reads at most MAX_FILE_SIZE bytes; a larger file is refused, either from its reported size or,
// for a sequential device, once one byte past the limit has arrived.
ExecutionStatus ProjectDocument::readFile(QFile& file, QByteArray* bytes)
{
    const QString path = file.fileName();
    const auto tooLarge = [&]() {
        return failure(
            ExecutionStatus::FileReadError,
            QStringLiteral("%1 is larger than %2 bytes, more than any project file; it is not read")
                .arg(path)
                .arg(MAX_FILE_SIZE));
    };
    const auto readError = [&]() {
        return failure(ExecutionStatus::FileReadError,
                       QStringLiteral("Unable to read %1: %2").arg(path, file.errorString()));
    };
    // A regular file reports its size, so an oversized one is refused before any byte is read; the
    // length is checked again after readAll in case the file grew in between.
    if (!file.isSequential()) {
        if (file.size() > MAX_FILE_SIZE) {
            return tooLarge();
        }
        *bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            return readError();
        }
        return bytes->size() > MAX_FILE_SIZE ? tooLarge() : ExecutionStatus(ExecutionStatus::NoError);
    }
    // A pipe or a device tells no size: read in steps, no further than one byte beyond the limit.
    constexpr qint64 STEP = 1024 * 1024;
    bytes->clear();
    for (;;) {
        const qint64 at = bytes->size();
        // The total never exceeds MAX_FILE_SIZE + 1, so a stream exactly at the limit ends with a
        // zero read and one a byte longer is refused; e.g. with a limit of 3 MiB plus 10 bytes,
        // the fourth step asks for 11 bytes.
        const qint64 want = std::min(STEP, MAX_FILE_SIZE + 1 - at);
        if (want <= 0) {
            return tooLarge();
        }
        // The array is grown before the read and cut back to what arrived after it, so a short
        // read leaves no unfilled bytes at the end.
        bytes->resize(static_cast<int>(at + want));
        const qint64 got = file.read(bytes->data() + at, want);
        if (got < 0) {
            return readError();
        }
        bytes->resize(static_cast<int>(at + got));
        // A read of zero bytes ends the loop with what has arrived so far.
        if (got == 0) {
            return ExecutionStatus(ExecutionStatus::NoError);
        }
    }
}

// Scans the raw JSON before it is parsed and refuses it when any string, value or member name,
// exceeds MAX_TEXT_LENGTH UTF-16 units, naming where that string sits; nesting is tracked only
// from brackets, commas, colons and quotes, and syntax errors are left to the parser.
ExecutionStatus ProjectDocument::checkTextLengths(const QByteArray& bytes, const QString& path)
{
    // A text is measured in UTF-16 code units, as a QString holds it, while its bytes are passed over: an
    // escape is one unit, a four-byte UTF-8 sequence two.
    struct Level
    {
        // array tells an array from an object; index counts the commas seen at this level, so it
        // is the position of the current element or member.
        bool array = false;
        int index = 0;
        // member is the last member name read at this level; expectingName is true right after '{'
        // or after a comma in an object and false after ':'.
        QString member;
        bool expectingName = false;
    };
    // Levels deeper than this are counted, not kept: a document nested deeper is no project, and the
    // parser refuses it, but its texts are weighed all the same.
    constexpr int KEPT_LEVELS = 256;
    // levels stops growing at KEPT_LEVELS; unkept counts the brackets opened beyond it, so their
    // closing brackets pop nothing that is kept.
    QVector<Level> levels;
    int unkept = 0;
    const char* const data = bytes.constData();
    const int size = bytes.size();
    // Outside strings only brackets, commas, colons and quotes matter; each string is skipped
    // whole up to its closing quote, so those characters inside texts never change the levels.
    for (int i = 0; i < size; ++i) {
        const char c = data[i];
        switch (c) {
        case '{':
        case '[':
            if (levels.size() < KEPT_LEVELS) {
                // A new object level expects a name first; an array level never does.
                levels.append(Level{c == '[', 0, QString(), c == '{'});
            } else {
                ++unkept;
            }
            continue;
        case '}':
        case ']':
            if (unkept > 0) {
                --unkept;
            } else if (!levels.isEmpty()) {
                levels.removeLast();
            }
            continue;
        case ',':
            if (unkept == 0 && !levels.isEmpty()) {
                Level& level = levels.last();
                ++level.index;
                // A comma in an object means a member name comes next; in an array it only moves
                // the index.
                level.expectingName = !level.array;
            }
            continue;
        case ':':
            if (unkept == 0 && !levels.isEmpty()) {
                levels.last().expectingName = false;
            }
            continue;
        case '"':
            break;
        default:
            continue;
        }
        const int start = i + 1;
        qint64 length = 0;
        int end = start;
        // The scan stops at the closing quote, at the end of the data, or once the count passes
        // the limit, so a huge text is not walked to its end.
        while (end < size && data[end] != '"' && length <= Hardware::AbstractComponent::MAX_TEXT_LENGTH) {
            const auto byte = static_cast<unsigned char>(data[end]);
            if (byte == '\\') {
                end += end + 1 < size && data[end + 1] == 'u' ? 6 : 2;
                ++length;
                continue;
            }
            // Lead bytes of one-, two- and three-byte UTF-8 sequences count one unit, a four-byte
            // lead (0xF0 and above) two, and continuation bytes (0x80 to 0xBF) nothing; e.g. "é😀"
            // is six bytes, C3 A9 F0 9F 98 80, and counts 1 + 2 = 3 units.
            if (byte < 0x80 || (byte >= 0xC0 && byte < 0xF0)) {
                ++length;
            } else if (byte >= 0xF0) {
                length += 2;
            }
            ++end;
        }
        // isName comes from the state the last '{', ',' or ':' left, before the text could be
        // stored as a name.
        const bool isName = unkept == 0 && !levels.isEmpty() && levels.last().expectingName;
        if (length > Hardware::AbstractComponent::MAX_TEXT_LENGTH) {
            // Where the text is: the entry of "nodes" it is in, then the members and indexes down to it.
            QString entry;
            QStringList steps;
            // Level 0 is the envelope; an array at level 1 under its JSON_NODES member becomes the
            // entry and restarts the steps, so the path is relative to that entry. Objects add
            // their current member, except the innermost one for a name. E.g. a long value of
            // member "label" in the third node object gives "entry 2 of ..." and "the text of
            // \"label\"".
            for (int depth = 0; depth < levels.size(); ++depth) {
                const Level& level = levels.at(depth);
                if (depth == 1 && level.array && levels.at(0).member == FireAlarmSystem::JSON_NODES) {
                    entry = QStringLiteral("entry %1 of \"%2\"")
                                .arg(level.index)
                                .arg(FireAlarmSystem::JSON_NODES);
                    steps.clear();
                } else if (level.array) {
                    steps.append(QString::number(level.index));
                } else if (depth + 1 < levels.size() || !isName) {
                    steps.append(level.member);
                }
            }
            const QString where =
                steps.isEmpty() ? QString() : QStringLiteral("\"%1\"").arg(steps.join(QLatin1Char('/')));
            QString what;
            if (isName) {
                what = where.isEmpty() ? QStringLiteral("a member name")
                                       : QStringLiteral("a member name in %1").arg(where);
            } else {
                what =
                    where.isEmpty() ? QStringLiteral("a text") : QStringLiteral("the text of %1").arg(where);
            }
            return failure(
                ExecutionStatus::FileReadError,
                QStringLiteral("%1: %2%3 is longer than %4 characters, the most a text of a design "
                               "may have; the project is not read")
                    .arg(path, entry.isEmpty() ? QString() : entry + QStringLiteral(": "), what)
                    .arg(Hardware::AbstractComponent::MAX_TEXT_LENGTH));
        }
        if (end >= size) {
            // Cut short: the parser says where.
            break;
        }
        // Only a member name is stored; a value leaves in place the name it belongs to, which the
        // path needs.
        if (isName) {
            levels.last().member = QString::fromUtf8(data + start, end - start);
        }
        // Resumes after the closing quote; the loop's increment steps past it.
        i = end;
    }
    return ExecutionStatus(ExecutionStatus::NoError);
}

ExecutionStatus ProjectDocument::loadJson(const QByteArray& bytes, const QFileInfo& file,
                                          QSharedPointer<AbstractComponent>* root) const
{
    const QString path = file.filePath();
    // Lengths are checked on the raw bytes before fromJson, so an oversized text is refused before
    // the parser builds it.
    const ExecutionStatus lengths = checkTextLengths(bytes, path);
    if (lengths.isError()) {
        return lengths;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // A JSON document starts with an object or an array after white space; anything else is not a
        // damaged document but some other file.
        const QByteArray start = bytes.trimmed().left(1);
        if (start != "{" && start != "[") {
            return failure(ExecutionStatus::FileReadError,
                           QStringLiteral("%1 is neither a project file nor JSON").arg(path));
        }
        return failure(ExecutionStatus::FileReadError, QStringLiteral("%1 is no JSON document: %2 at byte %3")
                                                           .arg(path, error.errorString())
                                                           .arg(error.offset));
    }
    const QJsonObject envelope = document.object();
    // An array document and an object with a different format member get the same note.
    if (!document.isObject() || envelope.value(JSON_FORMAT).toString() != FORMAT_NAME) {
        return failure(
            ExecutionStatus::FileReadError,
            QStringLiteral("%1 is no project: \"%2\" is not \"%3\"").arg(path, JSON_FORMAT, FORMAT_NAME));
    }
    Version version(0, 0);
    if (!version.fromJson(envelope)) {
        return failure(ExecutionStatus::FileReadError,
                       QStringLiteral("%1 has no valid project version").arg(path));
    }
    // A version newer than RECORD_VERSION is refused; an equal or older one is read.
    if (version > FireAlarmSystem::RECORD_VERSION) {
        return failure(ExecutionStatus::FileReadError,
                       QStringLiteral("%1 has project version %2, newer than %3")
                           .arg(path, version.toString(), FireAlarmSystem::RECORD_VERSION.toString()));
    }
    // Created before any object is read, so the shared deserialization state is reset on each exit
    // from here on, including the error returns.
    LoadStateGuard guard;
    // Owns every component read until the join; those no record joins die with it.
    Hardware::ComponentRecords records;
    QSharedPointer<AbstractComponent> loaded;
    const ExecutionStatus read = readObjects(envelope, file, &loaded, &records);
    // Progress data for the load is dropped whether reading succeeded or not.
    ProjectHelper::instance()->clearProjectData(projectIdFor(QStringLiteral("load"), path));
    // Even after a failed read, a root that was made is handed to the guard so its helper data is
    // cleared.
    if (loaded) {
        guard.setRoot(loaded.data());
    }
    if (read.isError()) {
        return read;
    }
    // joined starts as NoError and may receive an error note from the join; a false result or an
    // error in joined refuses the document.
    ExecutionStatus joined(ExecutionStatus::NoError);
    // A component the tree does not join would be lost without a word: the document is refused instead.
    if (!Hardware::ComponentTreeJoiner(&records).join(loaded.data(), &joined) || joined.isError()) {
        return failure(ExecutionStatus::FileReadError,
                       QStringLiteral("%1: the component tree is damaged: %2").arg(path, joined.getNote()));
    }
    // true selects the JSON fix-up in finishLoad.
    const ExecutionStatus finished = finishLoad(loaded, file, true);
    if (finished.isError()) {
        return finished;
    }
    *root = loaded;
    return finished;
}

ExecutionStatus ProjectDocument::readObjects(const QJsonObject& envelope, const QFileInfo& file,
                                             QSharedPointer<AbstractComponent>* root,
                                             Hardware::ComponentRecords* records) const
{
    const QString path = file.filePath();
    // Both the system identifier and the object array are required; a missing identifier reads as
    // an empty string and is refused.
    const QString systemId = envelope.value(FireAlarmSystem::SYSTEM_JSON_DESCRIPTOR).toString();
    const QJsonValue nodes = envelope.value(FireAlarmSystem::JSON_NODES);
    if (systemId.isEmpty() || !nodes.isArray()) {
        return failure(ExecutionStatus::FileReadError,
                       QStringLiteral("%1 is no project: \"%2\" or \"%3\" is missing")
                           .arg(path, FireAlarmSystem::SYSTEM_JSON_DESCRIPTOR, FireAlarmSystem::JSON_NODES));
    }
    const QJsonArray objects = nodes.toArray();
    // A JSON load counts progress in objects: the total is the array size and the counter is the
    // number of objects read so far.
    records->reserve(objects.size());
    const QString projectId = projectIdFor(QStringLiteral("load"), path);
    ProjectHelper::instance()->prepareSystemValues(nullptr, projectId, m_progressBarId,
                                                   Hardware::ProgressModeLoadingProject,
                                                   static_cast<quint64>(objects.size()), 0);
    Hardware::DeserializationHelper* helper = ProjectHelper::instance()->getJsonDeserializationHelper();
    // At least 1, so the modulo below never divides by zero; e.g. 2500 objects give a step of 2
    // and 1250 progress posts, 500 objects a step of 1.
    const int progressStep = std::max(1, objects.size() / 1000);
    // Built once and compared with every object's identifier after the object is read.
    static const QString placeholder(ComponentsData::ComponentId::TEMPORARY_MARK);
    for (int i = 0; i < objects.size(); ++i) {
        const QJsonValue entry = objects.at(i);
        if (!entry.isObject()) {
            return failure(ExecutionStatus::FileReadError,
                           QStringLiteral("%1: entry %2 of \"%3\" is no object")
                               .arg(path)
                               .arg(i)
                               .arg(FireAlarmSystem::JSON_NODES));
        }
        const QJsonObject object = entry.toObject();
        ComponentsData::ComponentType type;
        // The note shows the raw part and symbol numbers, 0 where a member is missing or not a
        // number.
        if (!type.fromJson(object)) {
            return failure(
                ExecutionStatus::FileReadError,
                QStringLiteral("%1: entry %2 names the unknown type [%3, %4]")
                    .arg(path)
                    .arg(i)
                    .arg(object.value(QLatin1String(ComponentsData::ComponentType::JSON_PART)).toInt())
                    .arg(object.value(QLatin1String(ComponentsData::ComponentType::JSON_SYMBOL)).toInt()));
        }
        // Made without a configuration variant or mode, and with the placeholder identifier: the document
        // says which it has.
        const QSharedPointer<AbstractComponent> component(
            Hardware::SystemFactory::createForRecord(type, nullptr));
        if (!component) {
            return failure(ExecutionStatus::FileReadError,
                           QStringLiteral("%1: entry %2 names the unknown type %3")
                               .arg(path)
                               .arg(i)
                               .arg(type.toString(true)));
        }
        // Only a system object can be the root, so the others are not asked for their identifier twice.
        const bool isRoot =
            type.getPart() == FireAlarmSystem::PART &&
            object.value(QLatin1String(ComponentsData::ComponentId::JSON_KV_ID)).toString() == systemId;
        if (isRoot) {
            if (*root) {
                return failure(
                    ExecutionStatus::FileReadError,
                    QStringLiteral("%1: entry %2 is a second or wrong system object").arg(path).arg(i));
            }
            *root = component;
            // The root is handed the address of the pointer that now holds it.
            component->setRootQsp(root);
        } else if (type.getPart() == FireAlarmSystem::PART) {
            return failure(
                ExecutionStatus::FileReadError,
                QStringLiteral("%1: entry %2 is a system other than \"%3\"").arg(path).arg(i).arg(systemId));
        }
        // The children are read once, into the records.
        component->fromJsonOfType(object, type, nullptr, helper);
        // Checked after reading, since every component is made with the placeholder: an empty or
        // placeholder identifier, or a non-root object claiming the system's, is refused.
        const QString id = component->getKorvanId();
        const auto refuseIdentifier = [&]() {
            return failure(ExecutionStatus::FileReadError,
                           QStringLiteral("%1: entry %2 repeats or lacks the design identifier \"%3\"")
                               .arg(path)
                               .arg(i)
                               .arg(id));
        };
        if (id.isEmpty() || id == placeholder || (!isRoot && id == systemId)) {
            return refuseIdentifier();
        }
        // A false result from add is reported as a repeated identifier; the raw subcomponents
        // value is kept with the component for the join.
        if (!records->add(id, component, object.value(AbstractComponent::JSON_SUBCOMPONENTS))) {
            return refuseIdentifier();
        }
        // Progress in steps of about a thousandth of the objects, and at the last one.
        if ((i + 1) % progressStep == 0 || i + 1 == objects.size()) {
            ProjectHelper::instance()->setProgressCounterAndPostEvent(projectId, static_cast<quint64>(i + 1));
        }
        // Reading each object pumps the host's events (at most every few milliseconds).
    }
    // Checked after the loop, since the system object may sit anywhere in the array.
    if (!*root) {
        return failure(ExecutionStatus::FileReadError,
                       QStringLiteral("%1: the system object \"%2\" is missing").arg(path, systemId));
    }
    return ExecutionStatus(ExecutionStatus::NoError);
}

ExecutionStatus ProjectDocument::loadBinary(const QByteArray& bytes, const QFileInfo& file,
                                            QSharedPointer<AbstractComponent>* root) const
{
    const QString path = file.filePath();
    QBuffer buffer;
    buffer.setData(bytes);
    const QString projectId = projectIdFor(QStringLiteral("load"), path);
    buffer.setObjectName(projectId);
    // The buffer carries projectId as its object name, the same key prepareSystemValues uses
    // below.
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setVersion(STREAM_VERSION);
    quint32 magic = 0;
    quint16 formatVersion = 0;
    Version version;
    qint32 part = 0;
    qint32 symbol = 0;
    in >> magic >> formatVersion >> version >> part >> symbol;
    // A stream too short for the header fails here through its status; the format version must
    // match exactly, while the record version may be older.
    if (in.status() != QDataStream::Ok || magic != BINARY_MAGIC || formatVersion != BINARY_FORMAT_VERSION) {
        return failure(
            ExecutionStatus::FileReadError,
            QStringLiteral("%1: the header is damaged or of format %2").arg(path).arg(formatVersion));
    }
    // The header must name a system root; any other Part is refused before a component is made.
    if (version > FireAlarmSystem::RECORD_VERSION || part != FireAlarmSystem::PART) {
        return failure(ExecutionStatus::FileReadError,
                       QStringLiteral("%1: project version %2 with a root of Part %3 cannot be read")
                           .arg(path, version.toString())
                           .arg(part));
    }
    // Created before the root exists; setRoot below lets it clear the root's helper data on every
    // exit.
    LoadStateGuard guard;
    const ComponentsData::ComponentType type(part, symbol);
    // Unlike the JSON path, the root record is read from the stream in one step, with no records
    // and no join.
    QSharedPointer<AbstractComponent> loaded(Hardware::SystemFactory::create(type, nullptr));
    if (!loaded) {
        return failure(
            ExecutionStatus::FileReadError,
            QStringLiteral("%1: the root names the unknown type %2").arg(path, type.toString(true)));
    }
    // Root pointer and guard are set before reading, so a thrown error still leaves the guard able
    // to clear the root's helper data.
    loaded->setRootQsp(&loaded);
    guard.setRoot(loaded.data());
    // A binary load counts progress in bytes of the stream, with bytes.size() as the total.
    ProjectHelper::instance()->prepareSystemValues(nullptr, projectId, m_progressBarId,
                                                   Hardware::ProgressModeLoadingProject,
                                                   static_cast<quint64>(bytes.size()), 0);
    // Errors inside the stream arrive as a thrown ExecutionStatus; buffer.pos() then gives how far
    // reading got, which the note reports.
    try {
        in >> *loaded;
    } catch (const ExecutionStatus& thrown) {
        ProjectHelper::instance()->clearProjectData(projectId);
        // The note names the record being read and what is wrong with it.
        const QString what = thrown.getNote().isEmpty() ? thrown.statusToString() : thrown.getNote();
        return failure(thrown.getStatus(),
                       QStringLiteral("%1: %2 near byte %3").arg(path, what).arg(buffer.pos()));
    }
    // The records report their progress in steps; the whole stream has been read.
    ProjectHelper::instance()->setProgressCounterAndPostEvent(projectId, static_cast<quint64>(bytes.size()));
    ProjectHelper::instance()->clearProjectData(projectId);
    // The root's type after reading must still match the header, and it must consume the whole
    // buffer; trailing bytes of any kind refuse the file.
    if (loaded->getComponentType() != type || !in.atEnd()) {
        return failure(
            ExecutionStatus::FileReadError,
            QStringLiteral("%1: the root record differs from the header or data follows it").arg(path));
    }
    // false selects the binary fix-up in finishLoad.
    const ExecutionStatus finished = finishLoad(loaded, file, false);
    if (finished.isError()) {
        return finished;
    }
    *root = loaded;
    return finished;
}

// Runs after the tree is built and lets the helper of the matching form resolve its references;
// only the result of that call decides success.
ExecutionStatus ProjectDocument::finishLoad(const QSharedPointer<AbstractComponent>& root,
                                            const QFileInfo& file, bool json)
{
    const bool resolved = json ? ProjectHelper::instance()->jsonDeserializationHelperParse(file, root.data())
                               : ProjectHelper::instance()->deserializationHelperParse(root.data(), file);
    if (!resolved) {
        // The fix-up names what the project lost, when that is why it stopped.
        const Hardware::DeserializationHelper* helper =
            ProjectHelper::instance()->getDeserializationHelper(root.data());
        // A missing helper is treated as having no faults and gives the general note.
        const QStringList faults = helper ? helper->faults() : QStringList();
        if (!faults.isEmpty()) {
            return failure(ExecutionStatus::FileReadError,
                           QStringLiteral("%1: the design is damaged: %2%3")
                               .arg(file.filePath(), faults.first(),
                                    faults.size() == 2 ? QStringLiteral(" (and 1 more such link)")
                                    : faults.size() > 2
                                        ? QStringLiteral(" (and %1 more such links)").arg(faults.size() - 1)
                                        : QString()));
        }
        return failure(
            ExecutionStatus::FileReadError,
            QStringLiteral("%1: the references of the project could not be resolved").arg(file.filePath()));
    }
    return ExecutionStatus(ExecutionStatus::NoError);
}

} // namespace Project
