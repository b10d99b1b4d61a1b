/*
 * Holds the maintenance contact of a system (company, contact person, two telephone numbers and
 * notes) together with a version, as one section of the fire alarm system. A new system fills it
 * from the panel configuration through setUpFromPanel, and copying a system copies the section
 * through createMemento. JSON nests the version and the five texts in one object under "vignette".
 * The binary record is framed by two markers. Its texts are read into locals and stored only after
 * RecordReader::readFramed has returned, so a record that throws leaves the section as it was.
 */
#include "vignette.h"

#include "firealarmsystem.h"

#include "qthalmarconfig.h"
#include <components/records/jsonmembers.h>
#include <components/records/recordreader.h>
#include <components/tree/executionstatus.h>

#include <commonfunc.h>

#include <QDataStream>

namespace Hardware {

const char* const Vignette::JSON_VIGNETTE = "vignette";
const char* const Vignette::JSON_COMPANY_NAME = "companyName";
const char* const Vignette::JSON_CONTACT_PERSON = "contactPerson";
const char* const Vignette::JSON_TEL_1 = "tel1";
const char* const Vignette::JSON_TEL_2 = "tel2";
const char* const Vignette::JSON_NOTES = "notes";

// A new vignette starts at version 1.0 with five empty texts.
Vignette::Vignette()
    : Version(1, 0)
{
}

Vignette::~Vignette() = default;

void Vignette::setUpFromPanel(const FireAlarmSystem& system, const QtHalmarConfig& config,
                              ComponentsData::ConfigurationMap* map)
{
    // The configuration map is not needed: the vignette keeps no per-component settings.
    Q_UNUSED(map)
    if (!system.isK8800()) {
        setFromQtHalmar(&config);
    }
}

// The copy does not depend on the target system; it is the same plain copy that createMemento
// gives.
SystemSection* Vignette::copySection(FireAlarmSystem* target) const
{
    Q_UNUSED(target)
    return createMemento();
}

Vignette* Vignette::createMemento() const
{
    // The defaulted copy constructor copies the version part and all five texts.
    return new Vignette(*this);
}

void Vignette::set(const QString& companyName, const QString& contactPerson, const QString& tel1,
                   const QString& tel2, const QString& notes)
{
    m_companyName = companyName;
    m_contactPerson = contactPerson;
    m_tel1 = tel1;
    m_tel2 = tel2;
    m_notes = notes;
}

void Vignette::setFromQtHalmar(const QtHalmarConfig* config)
{
    if (config) {
        // The five members are handed to the configuration in the order company, contact person,
        // tel1, tel2, notes.
        config->getVignette(m_companyName, m_contactPerson, m_tel1, m_tel2, m_notes);
    }
}

void Vignette::toJson(QJsonObject& obj) const
{
    QJsonObject vignette;
    // The version fields go inside the nested vignette object, not at the top level of obj.
    Version::toJson(vignette);
    vignette.insert(QLatin1String(JSON_COMPANY_NAME), m_companyName);
    vignette.insert(QLatin1String(JSON_CONTACT_PERSON), m_contactPerson);
    vignette.insert(QLatin1String(JSON_TEL_1), m_tel1);
    vignette.insert(QLatin1String(JSON_TEL_2), m_tel2);
    vignette.insert(QLatin1String(JSON_NOTES), m_notes);
    obj.insert(QLatin1String(JSON_VIGNETTE), vignette);
}

void Vignette::fromJson(const QJsonObject& obj, DeserializationHelper* helper)
{
    Q_UNUSED(helper)
    const QJsonObject object =
        JsonMembers(obj, QStringLiteral("the project")).object(QLatin1String(JSON_VIGNETTE));
    const JsonMembers vignette(object, QStringLiteral("the vignette"));
    // Each of the five keys is looked up in the vignette object by the same JsonMembers reader.
    const auto text = [&vignette](const char* key) { return vignette.text(QLatin1String(key)); };
    set(text(JSON_COMPANY_NAME), text(JSON_CONTACT_PERSON), text(JSON_TEL_1), text(JSON_TEL_2),
        text(JSON_NOTES));
}

void Vignette::serialize(QDataStream& out) const
{
    // Each text goes through CommonFunc::recordText before it is written, so the record holds the
    // recorded form of the text.
    const auto text = [](const QString& value) { return CommonFunc::recordText(value); };
    // The field order here must match the order in which deserialize reads them: version, company,
    // person, tel1, tel2, notes.
    out << START_MARKER << version() << text(m_companyName) << text(m_contactPerson) << text(m_tel1)
        << text(m_tel2) << text(m_notes) << END_MARKER;
}

void Vignette::deserialize(QDataStream& in)
{
    Version read;
    QString company, person, tel1, tel2, notes;
    RecordReader::readFramed(
        in, START_MARKER, END_MARKER, StatusMessage::MaintenanceContactDescriptorError,
        [&](QDataStream& body) {
            body >> read;
            // The texts are read in the order that serialize writes them; the pointer list fixes
            // that order.
            for (QString* text : {&company, &person, &tel1, &tel2, &notes}) {
                if (!RecordReader::readText(body, text, QStringLiteral("A text of the vignette"))) {
                    // Reading stops at the first text that cannot be read, so the texts after it
                    // keep their empty start values.
                    return;
                }
            }
        });
    // The version and the texts are applied only after the framed read has returned.
    setVersion(read);
    set(company, person, tel1, tel2, notes);
}

bool operator==(const Vignette& a, const Vignette& b)
{
    // Two vignettes are equal only when their versions and all five texts are equal.
    return a.version() == b.version() && a.m_companyName == b.m_companyName &&
           a.m_contactPerson == b.m_contactPerson && a.m_tel1 == b.m_tel1 && a.m_tel2 == b.m_tel2 &&
           a.m_notes == b.m_notes;
}

} // namespace Hardware
