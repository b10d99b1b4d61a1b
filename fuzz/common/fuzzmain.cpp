// The libFuzzer entry points of the targets that run one of the checks of fuzzchecks.h; each target is
// this file built with FUZZ_TARGET naming its check. Qt's messages are silenced: a damaged input makes the
// library warn on every run. With COMPONENTS_FUZZ_SEEDS set to a directory, the target writes its starting
// corpus there and exits instead of fuzzing.
#include "fuzzchecks.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

struct Session
{
    int argc = 1;
    char name[8] = "fuzz";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

FuzzChecks::Check check = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The session lives as long as the process.
    new Session();
    qInstallMessageHandler(quiet);
    const QString target = QStringLiteral(FUZZ_TARGET);
    const QString seeds = qEnvironmentVariable("COMPONENTS_FUZZ_SEEDS");
    if (!seeds.isEmpty()) {
        const bool written = FuzzChecks::writeSeeds(target, seeds, QStringLiteral(COMPONENTS_TEST_DATA_DIR));
        std::fprintf(stderr, "%s seeds %s\n", FUZZ_TARGET, written ? "written" : "not written");
        std::exit(written ? 0 : 1);
    }
    check = FuzzChecks::checkOf(target);
    if (!check) {
        std::fprintf(stderr, "no check named %s\n", FUZZ_TARGET);
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString failure = check(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", FUZZ_TARGET, failure.toLocal8Bit().constData());
        __builtin_trap();
    }
    return 0;
}
