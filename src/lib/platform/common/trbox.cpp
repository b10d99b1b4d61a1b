/*
 * Maps panel phrase group numbers to translation context names, and translates phrases in that
 * context through the application's installed translators.
 */
#include "trbox.h"

#include <QCoreApplication>

const QHash<int, const char*> TrBox::s_QtHalmarTr = {
    {5, "QtHalmar::NodeNames"},           {7, "QtHalmar::OutputsPlural"},
    {15, "QtHalmar::AddressableLines"},   {16, "QtHalmar::ConventionalLines"},
    {24, "QtHalmar::ExtinguishingPorts"}, {25, "QtHalmar::PortsPlural"},
    {26, "QtHalmar::DeviceStates"},       {30, "QtHalmar::LineKinds"},
    {32, "QtHalmar::PowerOutputs"},       {34, "QtHalmar::PortKinds"},
    {40, "QtHalmar::DevicePorts"},        {54, "QtHalmar::UndeclaredOutputs"},
    {60, "QtHalmar::OutputGroups"},       {62, "QtHalmar::WzOutputs"},
};

const char* TrBox::context(int key)
{
    // Unregistered keys give nullptr rather than an empty name.
    return s_QtHalmarTr.value(key, nullptr);
}

QString TrBox::translate(int key, const char* sourceText, int n)
{
    const char* ctx = context(key);
    if (!ctx) {
        return QString::fromUtf8(sourceText);
    }
    // n selects a plural form; the default of -1 means none.
    return QCoreApplication::translate(ctx, sourceText, nullptr, n);
}
