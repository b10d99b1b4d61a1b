#pragma once

#include "statusmessage.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>

class QDebug;

namespace Hardware {

class AbstractComponent;

// The outcome of an operation: a status id, the component the outcome concerns (not owned) and a note.
// Operations receive it as an out-parameter or return it. A status counts as success exactly when it lies
// in InProgress..Warning (2..6).
class ExecutionStatus
{
public:
    enum Status : int
    {
        UnknownStatus = 0,
        NO_ERRORS = 1,
        InProgress = 2,
        NoError = 3,
        NoErrorComponentNull = 4,
        WARNINGS = 5,
        Warning = 6,
        ERRORS = 7,
        UnknownError = 8,
        InternalError = 9,
        UnableFindParentComponent = 10,
        UnableFindRootComponent = 11,
        ComponentCreationError = 12,
        CannotGetFromDB = 13,
        UnknownId = 14,
        UnknownComponentType = 15,
        ComponentAlreadyExists = 16,
        CannotBeAdded = 17,
        CannotFindAlternativeInstallationPath = 18,
        WrongComponentId = 19,
        WrongLocation = 20,
        WrongLocationSecondBranch = 21,
        NoFreeSlots = 22,
        PreviousElementIsNotLineElement = 23,
        LineElementsNumberExceeded = 24,
        LineElementsNumberInSystemExceeded = 25,
        LineElementsInBranchExceeded = 26,
        DetectionLineContainsBranch = 27,
        BEXsInBranchExceeded = 28,
        MaxCurrentExceeded = 29,
        MaxLineCurrentExceeded = 30,
        NodeNumberExceeded = 31,
        OperatorPanelNumberExceeded = 32,
        SerialNumberIsInvalid = 33,
        SerialNumberAlreadyExists = 34,
        SerialNumberAndComponentTypeDifferent = 35,
        BadProtocol = 36,
        CannotChangeComponentMode = 37,
        WrongConfiguration = 38,
        ComponentNotFound = 39,
        WrongConfigurationInParamsFile = 40,
        TooManyComponents = 41,
        WrongIOPortType = 42,
        NoInstallationPath = 43,
        ConfigurationDoesNotAllowToAdd = 44,
        InvalidStartDescriptor = 45,
        InvalidEndDescriptor = 46,
        FileReadError = 47,
        FileWriteError = 48,
        WrongSlotConfiguration = 49,
        SecondBranchAttemptingToAttach = 50,
        NoBatteriesWithSufficientCapacity = 51,
        ModuleNumberExceeded = 52,
        ComponentIsUndefined = 53,
        SetDetectionZoneFail = 54,
        MoveComponentError = 55,
        NoPowerSupplyWithSuchCurrent = 56,
        ComponentsDoNotCooperate = 57,
        RequiredFieldError = 58,
        UnableToDelete = 59,
        Exception = 60,
        CannotChangeElement = 61,
        SetNumberInZoneFail = 62,
    };

    // Status value -> name ("NoError", ...): all 63 values.
    static const QHash<int, QString> s_StatusIdNames;
    // Status value -> untranslated description; WARNINGS has none.
    static const QHash<int, const char*> s_StatusIdDescriptions;

    ExecutionStatus() = default;
    explicit ExecutionStatus(AbstractComponent* component);
    ExecutionStatus(Status status);
    ExecutionStatus(Status status, const QString& note);
    ExecutionStatus(Status status, StatusMessage::Id id);

    // Whether status counts as success (2..6).
    static bool isSuccess(Status status) { return status >= InProgress && status <= Warning; }
    bool isSuccess() const { return isSuccess(m_status); }
    bool isError() const { return m_status >= ERRORS; }

    Status getStatus() const { return m_status; }
    QString getNote() const { return m_note; }
    AbstractComponent* getComponent() const { return m_component; }
    // The design identifier of the component, or the catalogue's no-id text without one.
    QString getId() const;

    // Stores the component; a component that is not null makes the status NoError.
    void setComponent(AbstractComponent* component);
    void setComponent(const QSharedPointer<AbstractComponent>& component);
    // Status UnknownStatus without component; the note stays.
    void setInitialStatus();
    // Clears the component and stores status (NoError is stored as NoErrorComponentNull).
    void setStatus(const Status& status);
    // As setStatus(status) with note as the note, except on a Warning: a success status then only appends
    // the note, so the warning and its component survive; an error replaces the warning and the note is
    // appended, so the warning text survives beside the error.
    void setStatus(const Status& status, const QString& note);
    void setStatus(const Status& status, StatusMessage::Id id);
    void setNote(const QString& note) { m_note = note; }
    void setNote(StatusMessage::Id id);
    // Appends text, after a line feed when the note is not empty.
    void appendNote(const QString& text);

    // The translated description of the status; empty for a value without one.
    QString statusToString() const;
    static QString statusToString(Status status);
    // Description, the component (", <symbol text> id: <identifier>") and the note on a new line.
    QString toString() const;
    // Writes "{ExecutionStatus: Status::<name> (<value>)[, <type>, id: <id>][, note:<note>]}" to debug.
    void getDebugData(QDebug* debug) const;

private:
    Status m_status = UnknownStatus;
    AbstractComponent* m_component = nullptr;
    QString m_note;
};

} // namespace Hardware
