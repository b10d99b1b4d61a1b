#pragma once

#include <components/hardware/busnode.h>
#include <components/logic/detectionzoneinterface.h>
#include <components/ports/componentwithports.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/abstractcomponent.h>

#include <QSharedPointer>
#include <QString>
#include <QVector>

// Small component trees for the tests, built on catalogue types.
namespace Fixture {

using Hardware::AbstractComponent;
using ComponentType = ComponentsData::ComponentType;

// Catalogue types used by the tests.
const ComponentType SYSTEM(16, 8192);      // variant "1" admits nodes
const ComponentType NODE(32, 12289);       // variant "1": one cabinet
const ComponentType CABINET(48, 4112);     //
const ComponentType MODULE_QHE2(96, 4368); // variant "1": two LD ports and one LS port
const ComponentType MODULE_QFA4(96, 4372); // variant "1": four LS ports
const ComponentType PORT_LD(112, 4208);
const ComponentType PORT_LS(112, 4259);
const ComponentType PORT_WE(112, 4100); // without modes
const ComponentType BATTERY(144, 4496);
// A type no library class stands for: hand-made records of it carry no class data.
const ComponentType PLAIN(185, 28672);

// A component whose logical number, similar types and root pointer can be set by the test.
class Component : public AbstractComponent
{
public:
    Component(const QString& id, const ComponentType& type, AbstractComponent* parent = nullptr);
    Component(const Component& other, ComponentsData::ComponentModeHelper* helper, AbstractComponent* parent);

    AbstractComponent* createMemento(ComponentsData::ComponentModeHelper* helper,
                                     AbstractComponent* parent) override;
    void setLogicalNumber(int number, Hardware::SystemConfig* systemConfig) override;
    int getLogicalNumber() const override { return m_number; }
    void setRootQsp(const QSharedPointer<AbstractComponent>* rootQsp) override;
    QSharedPointer<AbstractComponent> getRootQsp() const override { return m_root.toStrongRef(); }
    QList<ComponentType> getSimilarComponentTypes(const ComponentType& type) const override;

    void setSimilarTypes(const QList<ComponentType>& types) { m_similar = types; }

private:
    int m_number = 0;
    QWeakPointer<AbstractComponent> m_root;
    QList<ComponentType> m_similar;
};

// A node that knows its neighbours on the bus.
class Node : public Component, public Hardware::BusNode
{
public:
    Node(const QString& id, int number, bool ring);

    AbstractComponent* getEastNode() const override { return m_east; }
    AbstractComponent* getWestNode() const override { return m_west; }
    bool busIsClosedRing() const override { return m_ring; }

    void link(Node* west, Node* east);

private:
    AbstractComponent* m_east = nullptr;
    AbstractComponent* m_west = nullptr;
    bool m_ring;
};

// A root owned by a shared pointer that knows it.
QSharedPointer<Component> makeRoot(const QString& id = QStringLiteral("S1"),
                                   const ComponentType& type = SYSTEM);
// A system of Symbol symbol, set up with the factory content of its panel family, owned by a shared
// pointer it knows.
QSharedPointer<Hardware::FireAlarmSystem> makeSystem(ComponentType::Symbol symbol = 8192,
                                                     const QString& id = QStringLiteral("S1"));
// A new child of type added under parent with the identifier parent id + "." + segment.
Component* addChild(AbstractComponent* parent, const ComponentType& type, const QString& segment);
// A new child of type made by the factory (the library's own class for the type) under parent with the
// identifier parent id + "." + segment; null when the factory knows no class for type.
AbstractComponent* addMade(AbstractComponent* parent, const ComponentType& type, const QString& segment);
// Root S1 with node S1.N1 holding module S1.N1.M1 (QHE-2) with ports S1.N1.M1.P1 (LD) and S1.N1.M1.P2 (LS)
// (ports without a mode and without a number).
QSharedPointer<Component> makeSmallTree();
// A text of the whole subtree: every component with identifier, type, name, variant, position, mode and
// parent; children ordered by identifier.
QString dumpTree(const AbstractComponent& root);
// A component with ports of type added under parent with the identifier parent id + "." + segment.
Hardware::ComponentWithPorts* addOwner(AbstractComponent* parent, const ComponentType& type,
                                       const QString& segment);
// A port of symbol (with its default mode when defaultMode), added under parent (parent id + "." + segment);
// not numbered.
Hardware::IOPort* addPort(AbstractComponent* parent, ComponentType::Symbol symbol, const QString& segment,
                          bool defaultMode = true);
// Registers plain component creators for the Parts the tests read back from records.
void registerCreators();

// Catalogue types of zone members.
const ComponentType DETECTOR(176, 16128); // zone setting in mode 26
const ComponentType PORT_CONVENTIONAL(112, 4209);

// A zone member that keeps its zone number and number in zone in plain fields: a detector for Part 176,
// a port otherwise. withSetting false: a component without zone setting (zone number -1).
class ZoneMember : public Component, public Hardware::DetectionZoneInterface
{
public:
    ZoneMember(const QString& id, const ComponentType& type, bool withSetting = true);
    // A copy keeps the zone number and number in zone.
    ZoneMember(const ZoneMember& other, ComponentsData::ComponentModeHelper* helper,
               AbstractComponent* parent);

    AbstractComponent* createMemento(ComponentsData::ComponentModeHelper* helper,
                                     AbstractComponent* parent) override;

    int getDetectionZoneId() const override { return m_withSetting ? m_zone : -1; }
    bool setDetectionZoneId(Hardware::DetectionZonesManager* manager, int zone) override;
    int getNbrInZone() const override { return m_number; }
    bool setNbrInZone(Hardware::DetectionZonesManager* manager, int zone, int number, int oldZone) override;
    void removeNbrInZone(Hardware::DetectionZone* zone) override;

private:
    bool m_withSetting;
    int m_zone = 0;
    int m_number = 0;
};

// A new zone member of type added under parent with the identifier parent id + "." + segment.
ZoneMember* addZoneMember(AbstractComponent* parent, const ComponentType& type, const QString& segment,
                          bool withSetting = true);

} // namespace Fixture
