#include "qthalmarconfig.h"

#include "environment.h"
#include "qthalmargrupawyjsc.h"
#include "qthalmarkryterium.h"
#include "qthalmarstrefadozorowa.h"
#include "qthalmarwariantalarmowania.h"

#include <QtDebug>

namespace {

constexpr int PartOutputsGroup = 260;
constexpr int PartCriterion = 265;
constexpr int PartAlarmVariant = 267;

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') {
        return u - '0';
    }
    if (u >= 'a' && u <= 'f') {
        return u - 'a' + 10;
    }
    if (u >= 'A' && u <= 'F') {
        return u - 'A' + 10;
    }
    return -1;
}

} // namespace

QtHalmarConfig::QtHalmarConfig(int family, QObject* parent)
    : QObject(parent)
    , m_family(family)
{
}

QtHalmarConfig::~QtHalmarConfig() = default;

void QtHalmarConfig::clear()
{
    m_variants.clear();
    m_criteria.clear();
    m_groups.clear();
    m_zones.clear();
    m_timers.clear();
    for (QString& text : m_vignette) {
        text.clear();
    }
}

void QtHalmarConfig::createNewSystem()
{
    clear();
    const PanelData* data = PanelData::instance();
    if (!data) {
        qCritical() << "Instance of qtHalmar is NULL";
        return;
    }
    FactoryNames names;
    Environment::instance()->readFactoryNames(&names);
    for (const PanelData::AlarmVariant& v : data->alarmVariants()) {
        m_variants.push_back(std::make_unique<QtHalmarWariantAlarmowania>(v));
        m_variants.back()->setOpisUzytkownika(names.value(PartAlarmVariant).value(v.number));
    }
    for (const PanelData::Criterion& c : data->criteria()) {
        m_criteria.push_back(std::make_unique<QtHalmarKryterium>(c, names.value(PartCriterion).value(c.id)));
    }
    for (const PanelData::OutputsGroup& g : data->outputsGroups()) {
        m_groups[g.number] =
            std::make_unique<QtHalmarGrupaWyjsc>(g, names.value(PartOutputsGroup).value(g.number));
    }
    for (const Timer& t : data->timers()) {
        m_timers.insert(t.timer, t);
    }
}

int QtHalmarConfig::getConst(Hardware::SystemConst c) const
{
    const PanelData* data = PanelData::instance();
    if (!data) {
        qCritical() << "Instance of qtHalmar is NULL";
        return 0;
    }
    const PanelData::Family* f = data->family(m_family);
    if (!f) {
        qWarning() << "No constants for panel family" << m_family;
        return 0;
    }
    return f->constants.value(c, f->otherConstants);
}

int QtHalmarConfig::getModuleMaxConst(int symbol) const
{
    const PanelData* data = PanelData::instance();
    if (!data) {
        qCritical() << "Instance of qtHalmar is NULL";
        return 0;
    }
    const PanelData::Family* f = data->family(m_family);
    if (!f) {
        qWarning() << "No constants for panel family" << m_family;
        return 0;
    }
    return f->moduleMax.value(symbol, f->otherModuleMax);
}

QList<QtHalmarWariantAlarmowania*> QtHalmarConfig::getWariantyAlarmowania() const
{
    QList<QtHalmarWariantAlarmowania*> result;
    for (const auto& v : m_variants) {
        result.append(v.get());
    }
    return result;
}

QList<QtHalmarKryterium*> QtHalmarConfig::getKryteria() const
{
    QList<QtHalmarKryterium*> result;
    for (const auto& c : m_criteria) {
        result.append(c.get());
    }
    return result;
}

QList<QtHalmarKryteriumWejscie*> QtHalmarConfig::getKryteriaWejscie(const QtHalmarKryterium* kryterium) const
{
    return kryterium ? kryterium->inputs() : QList<QtHalmarKryteriumWejscie*>();
}

QList<QtHalmarGrupaWyjsc*> QtHalmarConfig::getGrupyWyjsc() const
{
    QList<QtHalmarGrupaWyjsc*> result;
    for (const auto& g : m_groups) {
        result.append(g.second.get());
    }
    return result;
}

QtHalmarGrupaWyjsc* QtHalmarConfig::getGrypaWyjscPtr(int number) const
{
    const auto it = m_groups.find(number);
    return it == m_groups.end() ? nullptr : it->second.get();
}

QList<QtHalmarStrefaDozorowa*> QtHalmarConfig::getStrefyDozorowe() const
{
    QList<QtHalmarStrefaDozorowa*> result;
    for (const auto& z : m_zones) {
        result.append(z.second.get());
    }
    return result;
}

QtHalmarStrefaDozorowa* QtHalmarConfig::getStrefaDozorowaPtr(int id) const
{
    const auto it = m_zones.find(id);
    return it == m_zones.end() ? nullptr : it->second.get();
}

QtHalmarStrefaDozorowa* QtHalmarConfig::addStrefaDozorowa(int id, int variant, int personnelAbsentVariant,
                                                          const QString& text)
{
    if (id < 1) {
        qWarning() << "Refusing panel detection zone" << id;
        return nullptr;
    }
    auto& zone = m_zones[id];
    zone = std::make_unique<QtHalmarStrefaDozorowa>(id, variant, personnelAbsentVariant, text);
    return zone.get();
}

QVector<QtHalmarConfig::Timer> QtHalmarConfig::getSystemTimers(bool includeVoid) const
{
    constexpr int VoidStatus = 2;
    QVector<Timer> result;
    for (const Timer& t : m_timers) {
        if (includeVoid || t.status != VoidStatus) {
            result.append(t);
        }
    }
    return result;
}

void QtHalmarConfig::setSystemTimer(const Timer& timer)
{
    m_timers.insert(timer.timer, timer);
}

void QtHalmarConfig::getVignette(QString& company, QString& contactPerson, QString& tel1, QString& tel2,
                                 QString& notes) const
{
    company = m_vignette[0];
    contactPerson = m_vignette[1];
    tel1 = m_vignette[2];
    tel2 = m_vignette[3];
    notes = m_vignette[4];
}

void QtHalmarConfig::setVignette(const QString& company, const QString& contactPerson, const QString& tel1,
                                 const QString& tel2, const QString& notes)
{
    m_vignette[0] = company;
    m_vignette[1] = contactPerson;
    m_vignette[2] = tel1;
    m_vignette[3] = tel2;
    m_vignette[4] = notes;
}

QString QtHalmarConfig::serialNumberToString(const unsigned char* bytes)
{
    if (!bytes) {
        return QString(2 * SERIAL_NUMBER_SIZE, QLatin1Char('0'));
    }
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), SERIAL_NUMBER_SIZE).toHex());
}

bool QtHalmarConfig::stringToSerialNumber(const QString& text, unsigned char* out)
{
    if (!out) {
        return false;
    }
    std::fill(out, out + SERIAL_NUMBER_SIZE, 0);
    if (text.size() != 2 * SERIAL_NUMBER_SIZE) {
        return false;
    }
    unsigned char bytes[SERIAL_NUMBER_SIZE] = {};
    for (int i = 0; i < SERIAL_NUMBER_SIZE; ++i) {
        const int high = hexDigit(text.at(2 * i));
        const int low = hexDigit(text.at(2 * i + 1));
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    std::copy(bytes, bytes + SERIAL_NUMBER_SIZE, out);
    return true;
}
