#pragma once

#include "systemsection.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QJsonValue;

namespace Hardware {

class AbstractComponent;

// The wireless devices of a system that are known by their serial number but not placed in the tree
// yet, by serial number text. Owned by the system; the devices have no parent.
class WirelessDevices : public SystemSection
{
public:
    static const QString JSON_WIRELESS; // "wireless"

    explicit WirelessDevices(FireAlarmSystem* system);

    void add(const QString& serial, const QSharedPointer<AbstractComponent>& device);
    QStringList duplicatesOf(const QStringList& serials) const;
    QMap<QString, AbstractComponent*> devicesBySerial() const;
    // Forgets the devices; the placeholders of the tree lose their wireless position.
    void clean();
    // Reads the array of wireless objects: each with "compSN" makes a device of the type its serial number
    // names; a serial number listed again is skipped with a warning.
    void readJsonArray(const QJsonValue& value);

    // Devices not placed belong to the project they were read with: a copy starts without them.
    SystemSection* copySection(FireAlarmSystem* target) const override;
    void writeJson(QJsonObject& obj) const override;
    void readJson(const QJsonObject& obj, DeserializationHelper* helper) override;
    // int32 count, then per device its Part and Symbol (int32 each) and its component record.
    void writeStream(QDataStream& out) const override;
    void readStream(QDataStream& in) override;

private:
    // A wireless line element of the type serial carries, with that number; null (warning) when the
    // catalogue knows no line element of that type.
    QSharedPointer<AbstractComponent> create(const QString& serial) const;

    FireAlarmSystem* m_system;
    QMap<QString, QSharedPointer<AbstractComponent>> m_devices;
};

} // namespace Hardware
