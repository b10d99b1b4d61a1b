#pragma once

#include "railslots.h"
#include <components/tree/abstractcomponent.h>

#include <QString>
#include <QVector>

namespace Hardware {

// A DIN rail of a cabinet (Part 82): it holds link modules (and other modules) in numbered slots; the
// slot count is the configuration's capacity less the components created with the rail (its rail bus).
class DinRail : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::DinRail;
    // The modules of these symbols stand first when the rail is arranged, in this order.
    static constexpr Symbol FIRST_ARRANGED = ComponentsData::Symbols::LinkModule::QnxW;
    static constexpr Symbol SECOND_ARRANGED = ComponentsData::Symbols::LinkModule::Qnx2;

    static const QString JSON_LOCATION; // "location"

    DinRail(const QString& id, Symbol symbol, AbstractComponent* parent);
    DinRail(const DinRail& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~DinRail() override;

    static QString getDefaultName();
    // Whether a child of type takes a slot: modules (Part 96) and link modules (Part 160).
    static bool takesSlot(const ComponentType& type);

    // ---- Component operations ----
    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    void createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy) override;
    // The slot choice of a mounting rail for the children that take a slot: the slot named at location 6
    // or the first free one (statuses 20, 22, 49 and 4); a rail without configuration has no slots.
    bool prepareSubcomponentInstallation_Task(ExecutionStatus* status, AbstractComponent* child,
                                              const ComponentPosition& position) override;
    void cleanUpBeforeDeleteSubcomponent(AbstractComponent* child) override;
    // Count of occupied slots, then (int32 slot, identifier) for each.
    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;
    bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config) override;

    // ---- Slots ----
    // With a configuration, the slots are laid out anew, all free (the modules lose their slots).
    void defaultContent();
    int getSlotSize() const { return m_slots.size(); }
    // With a negative slot: whether all slots are free; otherwise whether slot exists and is free.
    bool isEmpty(int slot) const;
    AbstractComponent* getModule(int slot) const { return m_slots.at(slot); }
    // The modules in slot order, without gaps.
    QVector<AbstractComponent*> getSlotModules() const { return m_slots.modules(); }
    QVector<AbstractComponent*> getSlotContent() const { return m_slots.content(); }
    int getModulePosition(const AbstractComponent* module) const { return m_slots.indexOf(module); }
    // Same rule as on a mounting rail: a module standing in slot swaps places with module.
    bool moveModule(AbstractComponent* module, int slot) { return m_slots.move(module, slot); }
    // Orders the rail: modules of symbol 4352, then of 4353, then the others, each group in its former
    // order, followed by the free slots.
    void arrangeModules();

private:
    void deferSlots(DeserializationHelper* helper, const QVector<QVariantList>& entries);

    RailSlots m_slots;
};

} // namespace Hardware
