/*
 * Default bodies of the optional SystemSection hooks: each ignores its arguments and does nothing,
 * and the fingerprint block is empty, so a section overrides only the steps it takes part in.
 */
#include "systemsection.h"

#include <QLocale>

namespace Hardware {

SystemSection::~SystemSection() = default;

void SystemSection::setUpFromPanel(const FireAlarmSystem& system, const QtHalmarConfig& config,
                                   ComponentsData::ConfigurationMap* map)
{
    Q_UNUSED(system)
    Q_UNUSED(config)
    Q_UNUSED(map)
}

void SystemSection::retranslateSection(const QLocale& locale)
{
    Q_UNUSED(locale)
}

void SystemSection::copySecondStep(const SystemSection& original)
{
    Q_UNUSED(original)
}

void SystemSection::joinSection(const SystemSection& other)
{
    Q_UNUSED(other)
}

void SystemSection::afterRead() {}

QString SystemSection::fingerprintText() const
{
    return {};
}

} // namespace Hardware
