// Loads each input as a project file through the project document, as a host opens a file a user picked:
// a damaged or hostile file must give an error status, never a crash, a hang or a sanitizer report. The
// corpus starts from the demo design saved in both formats (fasdesign demo --save). Qt 5.15's JSON parser
// itself leaks a few bytes on some malformed texts, so runs use -detect_leaks=0:
//   fuzz_projectdocument -detect_leaks=0 -max_len=65536 corpus
#include <projectdocument.h>

#include <components/tree/abstractcomponent.h>
#include <components/tree/executionstatus.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

struct Session
{
    int argc = 1;
    char name[8] = "fuzz";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    QTemporaryDir dir;
};

Session* session = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    session = new Session();
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = session->dir.filePath(QStringLiteral("input"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QSharedPointer<Hardware::AbstractComponent> root;
    const Hardware::ExecutionStatus status = Project::ProjectDocument().load(path, &root);
    // A load either fails or gives a root; never both, never neither.
    if (status.isError() == !root.isNull()) {
        __builtin_trap();
    }
    return 0;
}
