#pragma once

#include "linetopology.h"
#include <components/ports/ioport.h>

#include <modeparameterenum.h>
#include <modesfield.h>

#include <QString>
#include <QVector>
#include <QWeakPointer>

namespace ComponentsData {
class ModePropertyField;
} // namespace ComponentsData

namespace Hardware {

class LineElement;

// An addressable detection line: the port of a loop module (symbol 4208) on which addressable line
// elements hang in a chain. The port owns the elements of its line as subcomponents and keeps the start
// of the chain (its wired components); the links themselves live in the elements (west component, east
// components, loop flag 11 and branch flag 12 of their position). The port holds the catalogue's rules of
// the line: it checks every addition against the catalogue's limits (protocol, elements on the line and in
// the system, cooperation with the panel, line current, elements and call points per branch) and checks
// changes of the line's settings (loop type, protocol, current setting). How elements hang on the line is
// the work of its LineTopology: finding the place of a new element and linking it in, the walks along the
// line, positions and numbers along it, re-linking when an element leaves and the repair after loading.
// The port is the topology's host (its shape, chain starts, holder types and walk bound) and asks it
// through the operations below, which keep their names.
//
// The port's logical number is its line number in the system; the module indexes the port under an index
// number of its own. Every walk along the chain keeps a visited set and stops at an element met twice, so
// damaged links never make a walk run forever.
class DLPort : public IOPort, private LineTopology::Host
{
public:
    using ModeParameterId = ComponentsData::ModeParameterEnum::ModeParameterId;
    using ComponentFamily = ComponentsData::ComponentFamily;
    using LineElements = QVector<LineElement*>;

    static constexpr Symbol SYMBOL = ComponentsData::Symbols::Port::Ld;
    static constexpr Part LINE_ELEMENT_PART = ComponentsData::Parts::LineElement;
    static constexpr Part SYSTEM_PART = ComponentsData::Parts::System;

    // Line settings (modes of the port) and their properties.
    static constexpr ModeId PROTOCOL_MODE = ComponentsData::Modes::LineProtocol;
    static constexpr ModeId LOOP_TYPE_MODE = ComponentsData::Modes::LineTopology;
    static constexpr ModeId CURRENT_MODE = ComponentsData::Modes::LineCurrent;
    static constexpr ModePropertyId PROTOCOL_7700 = ComponentsData::Properties::Protocol7700;
    static constexpr ModePropertyId PROTOCOL_9900 = ComponentsData::Properties::Protocol9900;
    static constexpr ModePropertyId LOOP = ComponentsData::Properties::Loop;
    static constexpr ModePropertyId OPEN_LINE = ComponentsData::Properties::OpenLine;
    static constexpr ModePropertyId NO_LOOP_TYPE = -1;

    // Catalogue parameters of the loop-type property and of the current setting.
    static constexpr ModeParameterId MAX_ELEMENTS_PARAM = ComponentsData::Parameters::MaxElements;
    static constexpr ModeParameterId MAX_PER_BRANCH_PARAM = ComponentsData::Parameters::MaxPerBranch;
    static constexpr ModeParameterId MAX_CALL_POINTS_PARAM =
        ComponentsData::Parameters::MaxCallPointsPerBranch;
    static constexpr ModeParameterId OPEN_LINE_WARNING_PARAM = ComponentsData::Parameters::OpenLineWarning;
    static constexpr ModeParameterId MAX_CURRENT_PARAM = ComponentsData::Parameters::Value;

    // Position parameters of a line element.
    static constexpr Location POSITION = LineTopology::POSITION;
    static constexpr Location PREVIOUS_ID = LineTopology::PREVIOUS_ID;
    static constexpr Location NEXT_ID = LineTopology::NEXT_ID;
    static constexpr Location LOOP_FLAG = LineTopology::LOOP_FLAG;
    static constexpr Location BRANCH_FLAG = LineTopology::BRANCH_FLAG;
    static constexpr Location RENUMBER_MARK = LineTopology::RENUMBER_MARK;
    // All east components of an element.
    static constexpr Location ALL_EAST = LineTopology::ALL_EAST;

    // Symbol groups of the catalogue used on branches.
    static constexpr Part CALL_POINTS_GROUP = ComponentsData::Parts::CallPoints;
    static constexpr Part NEVER_ADJACENT_GROUP = ComponentsData::Parts::NeverAdjacent;
    static constexpr Part NEVER_ON_BRANCH_GROUP = ComponentsData::Parts::NeverOnBranch;

    static const QString JSON_KV_ID; // "kvId"

    DLPort(const QString& id, AbstractComponent* parent);
    // The factory's form; a symbol other than 4208 is kept (the placing refuses WrongIOPortType).
    DLPort(const QString& id, Symbol symbol, AbstractComponent* parent);
    // First pass of a copy: keeps the auto-update flag and remembers the wired identifiers.
    DLPort(const DLPort& other, ComponentModeHelper* helper, AbstractComponent* newParent);
    ~DLPort() override;

    // ---- Overrides of the component operations ----
    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // Re-links the wired components of the copy among its own elements.
    void createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy) override;
    // The component name + " [" + the line number + "]".
    QString getExComponentName() const override;
    // Takes the first free line number from n (null configuration: the port's own); nothing changes when
    // none is free or it is the current number.
    void setLogicalNumber(int n, SystemConfig* systemConfig) override;
    // Whether the setting (mode found by its property among the line settings) may be chosen.
    bool componentModeIsAvailable(ModePropertyId property, const QVariant& value) override;
    using IOPort::componentModeIsAvailable;
    ExecutionStatus componentModeIsAvailable(ModeId mode, ModePropertyId property,
                                             const QVariant& value) override;
    QVector<ModeId> availableRelatedModeSettings(ModePropertyId property,
                                                 ModePropertyId relatedProperty) const override;
    // int32 number of wired components and their identifiers, then the port record.
    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    // "wiredComps": [{"kvId"}], then the port keys.
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;
    // Re-links the line around an element that leaves it: its west neighbour takes over its east
    // neighbours (see checkDeleteLineElement).
    void cleanUpBeforeDeleteSubcomponent(AbstractComponent* child) override;
    // False for an element whose east neighbours its west neighbour cannot take over.
    bool subcomponentCanBeDeleted(const AbstractComponent* child) const override;
    // Wired components named by a project, once every component exists: only direct line elements of
    // this port, each once.
    bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config) override;

    // ---- Overrides of the port operations ----
    int getKorvanValue() const override;
    // Registers the port under line number n in the registry (dropping its old number) and stores it.
    void updateSystemConfigAndLogicalNum(int n, SystemConfig* systemConfig) override;

    // ---- Wired components (the start of the chain), held weakly ----
    QVector<AbstractComponent*> getWiredComponents() const;
    // False (nothing changed) for null, for a component already wired and for one without an owner.
    bool addWiredComponent(AbstractComponent* component);
    void removeWiredComponent(const AbstractComponent* component);
    void clearWiredComponents();

    bool getAutoUpdLogicalNum() const { return m_autoUpdateNumbers; }
    void setAutoUpdLogicalNum(bool on) { m_autoUpdateNumbers = on; }

    // ---- Line settings ----
    ModePropertyId getProtocol() const;
    // "7700" for 81, "9900" for 82, "-?-" otherwise; 0 names the port's own protocol.
    QString getProtocolNumberName(ModePropertyId protocol) const;
    // LOOP, OPEN_LINE, or NO_LOOP_TYPE without a mode.
    ModePropertyId getLoopType() const;
    // The maximum number of elements on a line of portType with loopType in a system of systemSymbol
    // (a system type may take the limits of another one); 0 when unknown.
    static int getMaxLineElements(Symbol systemSymbol, const ComponentType& portType,
                                  ModePropertyId loopType);
    // The symbol of the system above, NO_SYMBOL without one.
    Symbol getSystemSymbol() const;

    // ---- Checks; each fills status and returns it ----
    ExecutionStatus checkProtocol(ExecutionStatus status, const ComponentType& type, ComponentFamily family);
    ExecutionStatus checkMaxElements(ExecutionStatus status, ModePropertyId loopType, bool adding,
                                     bool countNew);
    ExecutionStatus checkCompatibility(ExecutionStatus status, const ComponentType& type);
    ExecutionStatus checkLineCurrent(ExecutionStatus status, const ComponentsData::ModesField& modes,
                                     float extra, AbstractComponent* newComponent,
                                     ModePropertyId currentSetting);
    ExecutionStatus checkNumberOfBranchElements(ExecutionStatus status, ModePropertyId loopType,
                                                AbstractComponent* previous, const ComponentType& type,
                                                const ComponentsData::ModesField& modes);
    ExecutionStatus checkLineElementsTopology(ExecutionStatus status, ModePropertyId newLoopType);
    ExecutionStatus checkLineElementsProtocol(ExecutionStatus status, ModePropertyId protocol);
    // Those of elements that do not work on protocol (in the system's family).
    QVector<AbstractComponent*>
    checkElementsToChangeProtocol(ModePropertyId protocol, const QVector<AbstractComponent*>& elements) const;
    // The types of the line's elements that do not work on the port's protocol; BadProtocol when any.
    ExecutionStatus getUnsupportedElementsTypesByProtocol(ExecutionStatus status);
    ExecutionStatus checkMode(ModeId mode, ModePropertyId property);

    // UnableToDelete (with a note) when the west neighbour of child could not take over its east
    // neighbours: more than two east links, two branches, or a second chain from the port.
    ExecutionStatus checkDeleteLineElement(const AbstractComponent* child) const;

    // ---- Placing ----
    // Places element, made under this port, on the line: after the component named by position parameter
    // 9 (before the one of 10; a branch with 12), at position 8, or at the end of the main chain. Every
    // refusal returns before anything of the line changes.
    ExecutionStatus addSubcomponentToDetectionLinePort(ComponentFamily family, LineElement* element,
                                                       const ComponentPosition& position, bool skipChecks,
                                                       bool countNew, bool checkCooperation);
    // The end of the main chain (the port itself on an empty line).
    AbstractComponent* getLastLineElement(ModePropertyId loopType) const;

    // ---- Elements ----
    // The element directly under the port with logicalNumber, null when none.
    LineElement* getLineElement(int logicalNumber) const;
    // The line elements by position (with inner, also those inside virtual-branch elements).
    LineElements getLineElementsSortedByPos(bool withInner) const;
    void getDLPElementsSortedByPos(LineElements* result, bool withInner) const;
    LineElements getLineElementsSortedByName(bool withInner) const;
    // The elements of the main chain, from the port on.
    LineElements getLineElementsOnLoop() const;
    // The elements reached from the port along the links.
    int getNumberOfWiredLineElements() const;
    // The line maximum minus the elements under the port; 0 without a maximum.
    int getNumberOfLineElementsToAdd() const;
    // The system maximum of line elements minus the line elements of the system's lines.
    int getRemainingLEQuantity() const;
    // The line elements inside elements of the port's virtual-branch types (of type when it is defined).
    LineElements getVirtualBranchesElements(const ComponentType& type) const;
    // The number of line elements this line counts: its elements and those inside virtual-branch elements.
    int countLineElements() const;

    // ---- Numbers and positions ----
    // 1 .. the line maximum without the numbers of the elements (other than except), starting at the
    // first free number at or above the last element's, then those below it.
    QVector<int> getFreeLeLogicalNumbers(const LineElement* except) const;
    bool isLineElementLogicalNumberAvailable(const LineElement* element, int number) const;
    // Positions from 1 along the line (main chain, inner elements of virtual branches, branches); with
    // renumber also the numbers: the positions, or the numbers of freeNumbers.
    void updateElementsPositions(bool renumber, bool onlyMarked, QVector<int>* freeNumbers);
    void updateLineElementLogicalNumNamePosition(AbstractComponent* component, bool renumber, int position,
                                                 bool onlyMarked, QVector<int>* freeNumbers);
    void setLineElementPosition(AbstractComponent* component, int position);

    // The maximum line current (mA) of a current setting (0: the port's own) in the catalogue; false when
    // the catalogue gives none.
    bool getMaxLineCurrent(ModePropertyId currentSetting, double* maximum) const;

    // ---- Names and warnings ----
    // "Line" followed by the line number in three digits.
    void setDefaultLineName();
    // On an open line with more wired elements than the catalogue's warning limit: that limit; else 0.
    int validateOpenElementsNumberWarning() const;
    // Whether the line as it stands breaks a limit of its settings: more elements than its loop type
    // allows, a peak current above the maximum of its current setting, or an element that does not work
    // on its protocol. A limit the catalogue does not give is not an error.
    bool hasLineParameterError() const;
    // The line's settings and use, e.g. "9900, loop, 12 elements"; with limits also the line maximum and
    // the peak current against the maximum of the current setting: "9900, loop, 12/127 elements,
    // 4.5/250 mA". A setting the port lacks reads "-?-".
    QString getParamsInfo(bool withLimits) const;
    // Brings the WZ outputs of the line's elements in line with the line: a WZ output without a usable
    // main setting (no mode, or a setting the catalogue does not let it take) gets its type's default
    // setting, so the outputs of every element on the line are exported. The number of ports changed.
    int acceptSettingsWZPortsOnDLP();
    // Re-establishes the links of the line after loading: drops wired components and links that leave the
    // line, self-links and links back to an element already met along the line, and gives every element
    // met the west component it is reached from. The number of links changed.
    int repairDetectionLine();
    // Settles the links of the line once a project is read: east links that close a cycle are dropped (with
    // a warning naming the elements), then the line is repaired as above. The number of links changed.
    int settleLinksAfterLoad();

private:
    // The maximum line current (mA) that modes give for a current setting; false when they give none.
    static bool readMaxLineCurrent(const ComponentsData::ModesField& modes, ModePropertyId setting,
                                   double* maximum);
    // The property of the port's loop-type mode for loopType, null when the catalogue has none.
    const ComponentsData::ModePropertyField* loopTypeProperty(ModePropertyId loopType) const;
    int loopTypeParam(ModePropertyId loopType, ModeParameterId parameter, bool* ok) const;
    ComponentFamily systemFamily() const;
    // Whether component is a line element directly under this port.
    bool isOwnElement(const AbstractComponent* component) const;
    // The shape of a line of loopType: an open line, else a loop (also without a loop type).
    static LineTopology::Shape shapeOf(ModePropertyId loopType);
    // The elements inside virtual-branch elements of the line, directly below the port (see
    // countLineElements).
    QVector<AbstractComponent*> virtualBranchInnerElements(const ComponentType& type) const;

    // ---- LineTopology::Host: the line as the topology reads it ----
    AbstractComponent* linePort() const override;
    LineTopology::Shape lineShape() const override;
    // One more than the elements the line counts (countLineElements).
    int lineWalkBound() const override;
    // The catalogue's virtual-branch types of the port.
    QVector<ComponentType> innerElementHolders() const override;
    // The wired components.
    QVector<AbstractComponent*> chainStarts() const override;
    bool addChainStart(AbstractComponent* component) override;
    void removeChainStart(const AbstractComponent* component) override;
    void clearChainStarts() override;

    QVector<QWeakPointer<AbstractComponent>> m_wired;
    // The links of the line; a view of this port.
    LineTopology m_topology{*this};
    // The count of countLineElements, kept between changes of the line: the number of subcomponents it was
    // taken at, the direct line elements then, and the virtual-branch elements whose inner elements count.
    mutable int m_countedAt = -1;
    mutable int m_countedElements = 0;
    mutable QVector<QWeakPointer<AbstractComponent>> m_branchHolders;
    // Wired identifiers of the source of a copy, re-linked by the second step.
    QStringList m_copyWiredIds;
    bool m_autoUpdateNumbers = false;
};

} // namespace Hardware
