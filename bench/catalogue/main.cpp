// Measures reading and validating the catalogue, and a million record-field, mode and variant look-ups.
#include "catalogueloader.h"
#include "cataloguenumbers.h"
#include "componentsdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace ComponentsData;

// The load runs Loads times and the total is divided by Loads, so the figure is the mean per load:
// 400 ms over 20 loads prints 20 ms.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    constexpr int Loads = 20;
    QElapsedTimer timer;
    timer.start();
    int types = 0;
    for (int i = 0; i < Loads; ++i) {
        QString error;
        const auto catalogue = CatalogueLoader::load(CatalogueLoader::builtInDirectory(), &error);
        // Any failed load ends the run with status 1 and the loader's reason, so no figure is
        // printed for a partial set of loads.
        if (!catalogue) {
            out << "catalogue not loaded: " << error << '\n';
            return 1;
        }
        types = catalogue->typeCount();
    }
    out << "load and validate (" << types << " types): " << double(timer.nsecsElapsed()) / Loads / 1e6
        << " ms\n";

    // The look-ups below read the shared database, not the catalogues just loaded; without it
    // there is nothing to look up and the run ends with 1.
    if (!ComponentsDatabase::isLoaded()) {
        return 1;
    }
    const QVector<ComponentType> all = ComponentsDatabase::catalogue().types();
    constexpr int Lookups = 1000000;
    double sum = 0;
    timer.restart();
    for (int i = 0; i < Lookups; ++i) {
        // Taking i modulo the type count cycles through every type in turn: with 500 types each
        // one is read 2000 times.
        const ComponentType& type = all.at(i % all.size());
        // The values are summed and the sum printed, so each read has a result that is used.
        sum += static_cast<double>(
            ComponentsDatabase::getFieldValue(type, ComponentRecord::ALARM_CURRENT).toFloat());
    }
    out << Lookups << " field look-ups: " << double(timer.nsecsElapsed()) / 1e6 << " ms (sum " << sum
        << ")\n";

    int found = 0;
    timer.restart();
    for (int i = 0; i < Lookups; ++i) {
        const ComponentType& type = all.at(i % all.size());
        const ModeRecord* mode = ComponentsDatabase::getModesField(type).getMode(Modes::DetectionZone);
        // A type counts only when it has the detection-zone mode and that mode has the zone
        // property; a null mode stops the test before getProperty is called.
        found += mode && mode->getProperty(Properties::Zone) ? 1 : 0;
    }
    out << Lookups << " mode and property look-ups: " << double(timer.nsecsElapsed()) / 1e6 << " ms ("
        << found << " found)\n";

    timer.restart();
    found = 0;
    for (int i = 0; i < Lookups; ++i) {
        const ComponentType& type = all.at(i % all.size());
        // found counts the types for which the look-up of the variant named "1" gives a non-null
        // result.
        found += ComponentsDatabase::getConfigurationVariant(type, QStringLiteral("1")) ? 1 : 0;
    }
    out << Lookups << " variant look-ups: " << double(timer.nsecsElapsed()) / 1e6 << " ms (" << found
        << " found)\n";
    return 0;
}
