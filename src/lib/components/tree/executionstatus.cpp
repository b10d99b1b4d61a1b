/*
 * Supplies the texts of the status values and the rules by which an ExecutionStatus changes. One
 * table row per Status gives the enumerator's own name and a description marked for translation.
 * Two hashes built from that table when this file's statics are initialized serve getDebugData and
 * statusToString. The setStatus overloads clear the component, the note-taking one sparing an
 * existing Warning, and toString and getDebugData turn the three fields into user and debug text.
 */
#include "executionstatus.h"

#include "abstractcomponent.h"

#include <QCoreApplication>
#include <QDebug>

namespace Hardware {

namespace {

// A row of the text table: a status value, its enumerator name and its source-language
// description.
struct StatusText
{
    ExecutionStatus::Status status;
    const char* name;
    const char* description; // null: no description
};

// #value turns the enumerator into its name, so names cannot drift from the enum;
// QT_TRANSLATE_NOOP only marks the text for extraction under the ExecutionStatus context and
// yields the plain literal, which statusToString translates later.
#define STATUS_TEXT(value, text)                                                                             \
    {                                                                                                        \
        ExecutionStatus::value, #value, QT_TRANSLATE_NOOP("Hardware::ExecutionStatus", text)                 \
    }

// One row per status value; both tables below are built from it.
const StatusText s_statusTexts[] = {
    STATUS_TEXT(UnknownStatus, "Unknown status"),
    STATUS_TEXT(NO_ERRORS, "NO_ERRORS"),
    STATUS_TEXT(InProgress, "In progress..."),
    STATUS_TEXT(NoError, "No errors"),
    STATUS_TEXT(NoErrorComponentNull, "No errors"),
    {ExecutionStatus::WARNINGS, "WARNINGS", nullptr},
    STATUS_TEXT(Warning, "Warning"),
    STATUS_TEXT(ERRORS, "ERRORS"),
    STATUS_TEXT(UnknownError, "Unknown error"),
    STATUS_TEXT(InternalError, "Internal error"),
    STATUS_TEXT(UnableFindParentComponent, "Unable to find parent component"),
    STATUS_TEXT(UnableFindRootComponent, "Unable to find main component"),
    STATUS_TEXT(ComponentCreationError, "Component creation error"),
    STATUS_TEXT(CannotGetFromDB, "Unable to read data from Database"),
    STATUS_TEXT(UnknownId, "Unknown component ID"),
    STATUS_TEXT(UnknownComponentType, "Unknown component type"),
    STATUS_TEXT(ComponentAlreadyExists, "Component already exists"),
    STATUS_TEXT(CannotBeAdded, "Unable to add"),
    STATUS_TEXT(CannotFindAlternativeInstallationPath, "Unable to locate secondary installation path"),
    STATUS_TEXT(WrongComponentId, "Incorrect component ID"),
    STATUS_TEXT(WrongLocation, "Incorrect location"),
    STATUS_TEXT(WrongLocationSecondBranch, "Incorrect location - second branch"),
    STATUS_TEXT(NoFreeSlots, "No free slots"),
    STATUS_TEXT(PreviousElementIsNotLineElement, "Previous device is not a loop device"),
    STATUS_TEXT(LineElementsNumberExceeded, "Loop devices number exceeded"),
    STATUS_TEXT(LineElementsNumberInSystemExceeded, "Exceeded Line elements qty in the system"),
    STATUS_TEXT(LineElementsInBranchExceeded, "Too many branches"),
    STATUS_TEXT(DetectionLineContainsBranch, "Detection line contains branch(es)"),
    STATUS_TEXT(BEXsInBranchExceeded, "Too many MCP's in branch"),
    STATUS_TEXT(MaxCurrentExceeded, "Maximum current exceeded"),
    STATUS_TEXT(MaxLineCurrentExceeded, "Loop current exceeded"),
    STATUS_TEXT(NodeNumberExceeded, "Maximum Node number exceeded"),
    STATUS_TEXT(OperatorPanelNumberExceeded, "VNE panel number exceeded"),
    STATUS_TEXT(SerialNumberIsInvalid, "Invalid serial number"),
    STATUS_TEXT(SerialNumberAlreadyExists, "Serial number already exists"),
    STATUS_TEXT(SerialNumberAndComponentTypeDifferent, "Serial number does not match component type !"),
    STATUS_TEXT(BadProtocol, "Incorrect protocol"),
    STATUS_TEXT(CannotChangeComponentMode, "Unable to change operation mode"),
    STATUS_TEXT(WrongConfiguration, "Incorrect configuration"),
    STATUS_TEXT(ComponentNotFound, "Component not found"),
    STATUS_TEXT(WrongConfigurationInParamsFile, "Incorrect config in parameter file"),
    STATUS_TEXT(TooManyComponents, "Too many components"),
    STATUS_TEXT(WrongIOPortType, "Incorrect IO port type"),
    STATUS_TEXT(NoInstallationPath, "Unable to find installation path"),
    STATUS_TEXT(ConfigurationDoesNotAllowToAdd, "Configuration does not allow to add a component"),
    STATUS_TEXT(InvalidStartDescriptor, "File read error - Invalid header descriptor"),
    STATUS_TEXT(InvalidEndDescriptor, "File read error - Invalid end descriptor"),
    STATUS_TEXT(FileReadError, "File read error"),
    STATUS_TEXT(FileWriteError, "File write error"),
    STATUS_TEXT(WrongSlotConfiguration, "Incorrect slot configuration"),
    STATUS_TEXT(SecondBranchAttemptingToAttach, "Attempting to attach the second branch"),
    STATUS_TEXT(NoBatteriesWithSufficientCapacity, "Unable to calculate batteries with proper capacity"),
    STATUS_TEXT(ModuleNumberExceeded, "Maximum module number exceeded"),
    STATUS_TEXT(ComponentIsUndefined, "Component is undefined"),
    STATUS_TEXT(SetDetectionZoneFail, "Cannot set detection zone"),
    STATUS_TEXT(MoveComponentError, "Move component error"),
    STATUS_TEXT(NoPowerSupplyWithSuchCurrent, "No power supply with sufficient power"),
    STATUS_TEXT(ComponentsDoNotCooperate, "Components cannot cooperate"),
    STATUS_TEXT(RequiredFieldError, "Required field missing"),
    STATUS_TEXT(UnableToDelete, "Unable to delete"),
    STATUS_TEXT(Exception, "Exception"),
    STATUS_TEXT(CannotChangeElement, "Cannot change element"),
    STATUS_TEXT(SetNumberInZoneFail, "Unable to set element number in detection zone"),
};

#undef STATUS_TEXT

// Every row is inserted, so getDebugData finds a name for each listed value; a value missing from
// the table would print an empty name.
QHash<int, QString> buildNames()
{
    QHash<int, QString> names;
    for (const StatusText& row : s_statusTexts) {
        names.insert(row.status, QLatin1String(row.name));
    }
    return names;
}

// Rows with a null description are left out, so the look-up in statusToString returns null for
// them and the text comes out empty.
QHash<int, const char*> buildDescriptions()
{
    QHash<int, const char*> descriptions;
    for (const StatusText& row : s_statusTexts) {
        if (row.description) {
            descriptions.insert(row.status, row.description);
        }
    }
    return descriptions;
}

} // namespace

const QHash<int, QString> ExecutionStatus::s_StatusIdNames = buildNames();
const QHash<int, const char*> ExecutionStatus::s_StatusIdDescriptions = buildDescriptions();

// Tied to a component, the status starts as NoError with an empty note.
ExecutionStatus::ExecutionStatus(AbstractComponent* component)
    : m_status(NoError)
    , m_component(component)
{
}

ExecutionStatus::ExecutionStatus(Status status)
    : m_status(status)
{
}

// Goes through setStatus, so NoError is stored as NoErrorComponentNull; the status starts as
// UnknownStatus, so the Warning branch there is never taken.
ExecutionStatus::ExecutionStatus(Status status, const QString& note)
{
    setStatus(status, note);
}

ExecutionStatus::ExecutionStatus(Status status, StatusMessage::Id id)
{
    setStatus(status, StatusMessage::name(id));
}

QString ExecutionStatus::getId() const
{
    return m_component ? m_component->getKorvanId() : ComponentsData::ComponentId::NO_ID;
}

void ExecutionStatus::setComponent(AbstractComponent* component)
{
    // A null component changes nothing: the earlier component, status and note stay.
    if (component) {
        m_component = component;
        // Attaching a component discards any earlier status, an error included, but not the note.
        m_status = NoError;
    }
}

void ExecutionStatus::setComponent(const QSharedPointer<AbstractComponent>& component)
{
    setComponent(component.data());
}

void ExecutionStatus::setInitialStatus()
{
    m_status = UnknownStatus;
    m_component = nullptr;
}

void ExecutionStatus::setStatus(const Status& status)
{
    m_component = nullptr;
    // Both NoError and NoErrorComponentNull lie in the success range; the note is left as it was.
    m_status = status == NoError ? NoErrorComponentNull : status;
}

void ExecutionStatus::setStatus(const Status& status, const QString& note)
{
    // Example: status Warning with note "A". setStatus(TooManyComponents, "B") gives
    // TooManyComponents, no component and note "A\nB"; setStatus(NoError, "B") keeps Warning and
    // its component, with note "A\nB".
    if (m_status == Warning) {
        if (status >= ERRORS) {
            setStatus(status);
        }
        appendNote(note);
        return;
    }
    setStatus(status);
    // Outside a warning the new note replaces the old one, and an empty note clears it.
    m_note = note;
}

void ExecutionStatus::setStatus(const Status& status, StatusMessage::Id id)
{
    setStatus(status, StatusMessage::name(id));
}

void ExecutionStatus::setNote(StatusMessage::Id id)
{
    m_note = StatusMessage::name(id);
}

void ExecutionStatus::appendNote(const QString& text)
{
    // Example: an empty note plus "x" gives "x"; "a" plus "b" gives "a\nb".
    if (!m_note.isEmpty()) {
        m_note += QLatin1Char('\n');
    }
    m_note += text;
}

QString ExecutionStatus::statusToString(Status status)
{
    // Values without a row, such as WARNINGS or an int cast to Status outside the enum, give null
    // and so an empty string; translation happens on each call, so the translator installed at
    // that moment applies.
    const char* description = s_StatusIdDescriptions.value(status, nullptr);
    return description ? QCoreApplication::translate("Hardware::ExecutionStatus", description) : QString();
}

QString ExecutionStatus::statusToString() const
{
    return statusToString(m_status);
}

QString ExecutionStatus::toString() const
{
    // Example: WrongConfiguration with note "X" and no component gives "Incorrect
    // configuration\nX" in the source language.
    QString text = statusToString();
    // This part uses the symbol text, while getDebugData uses the full type text.
    if (m_component) {
        text += QStringLiteral(", %1 id: %2")
                    .arg(m_component->getComponentType().getSymbolText(), m_component->getKorvanId());
    }
    if (!m_note.isEmpty()) {
        text += QLatin1Char('\n') + m_note;
    }
    return text;
}

void ExecutionStatus::getDebugData(QDebug* debug) const
{
    // A null stream is ignored.
    if (!debug) {
        return;
    }
    // The first arg fills %1 and %2 together and the second fills %3, giving for example
    // "{ExecutionStatus: Status::WrongConfiguration (38)".
    QString line = QStringLiteral("{ExecutionStatus: ") +
                   QStringLiteral("%1::%2 (%3)")
                       .arg(QStringLiteral("Status"), s_StatusIdNames.value(m_status))
                       .arg(static_cast<int>(m_status));
    if (m_component) {
        line += QStringLiteral(", ") + m_component->getComponentType().toString(false) +
                QStringLiteral(", id: ") + getId();
    }
    if (!m_note.isEmpty()) {
        line += QStringLiteral(", note:") + m_note;
    }
    line += QLatin1Char('}');
    // noquote prints the line without the quotes QDebug puts around a QString.
    debug->noquote() << line;
}

} // namespace Hardware
