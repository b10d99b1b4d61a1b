// A program outside the project that uses the installed libraries.
#include <environment.h>
#include <version.h>

#include <cstdio>
#include <QCoreApplication>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const Version v(1, 2);
    const bool translator = !Environment::instance()->loadTranslator(QStringLiteral("pl_PL")).isNull();
    std::printf("version %s, pl_PL translator %s\n", qPrintable(v.toString()),
                translator ? "loaded" : "missing");
    return translator ? 0 : 1;
}
