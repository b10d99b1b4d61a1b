#pragma once

#include <components/ports/componentwithports.h>

#include <QString>
#include <QVector>

namespace Hardware {

// A plug-in board of a node (detection-line, input/output, communication, link or power-supply module):
// a component with ports that carries a module number unique among the modules of its symbol in the
// system. The module classes of particular catalogue types derive from it.
class Module : public ComponentWithPorts
{
public:
    static constexpr Part PART = ComponentsData::Parts::Module;
    static constexpr Part POWER_MODULE_PART = ComponentsData::Parts::PowerModule;
    static constexpr Part SUBMODULE_PART = ComponentsData::Parts::Submodule;

    static const QString JSON_MODULE_NUMBER; // "moduleNumber"

    // A module of Part 96 with symbol.
    Module(const Version& version, const QString& id, Symbol symbol, AbstractComponent* parent,
           const QString& className = QStringLiteral("Module"));
    Module(const Version& version, const QString& id, const ComponentType& type, AbstractComponent* parent,
           const QString& className = QStringLiteral("Module"));
    Module(const Module& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~Module() override;

    // ---- Component operations ----
    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // The symbol text followed by " [number]".
    QString getExComponentName() const override;
    // A number below 1 asks for any free number of the symbol, another number is a wish. A module that
    // finds no free number keeps the number it has.
    void setLogicalNumber(int number, SystemConfig* systemConfig) override;
    int getLogicalNumber() const override { return m_moduleNumber; }
    // The module number (int32), then the port index.
    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    // "moduleNumber", then the ports.
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;

    int getModuleNumber() const { return m_moduleNumber; }
    // Sets the number only (no registry).
    void setModuleNumber(int number) { m_moduleNumber = number; }

    // The port symbols the system's port queries take as inputs and outputs of a module.
    static QVector<Symbol> getInputPortTypes();
    static QVector<Symbol> getOutputPortTypes();
    // The module's slot on its rail, -1 when it stands on none.
    int getSlot() const;
    // Brings a component mode of an older project up to date: adds mode 110 (user currents, property 25,
    // an empty map) when the catalogue offers it for the type and the mode lacks it.
    void updateComponentMode();

private:
    int m_moduleNumber = -1;
};

} // namespace Hardware
