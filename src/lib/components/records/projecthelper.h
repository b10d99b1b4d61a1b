#pragma once

#include "progressmode.h"
#include <components/pointers/variantcompweakptr.h>

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWeakPointer>

class QFileInfo;

namespace ComponentsData {
class ComponentModeHelper;
}

namespace Hardware {

class AbstractComponent;
class DeserializationHelper;

// The process-wide registry of open projects and their load-time state: the progress data of a long
// operation (keyed by project identifier), the deserialization helper of each project root, and the mode
// references to be resolved once a project is read. Code deep in the tree finds its project through its
// root or its design identifier.
class ProjectHelper
{
public:
    class Data;

    // A mode reference read from a project, resolved once the whole project exists. The entry holds a
    // copy of the value that shares its cell with the value in the mode, never the value's address.
    struct PendingModeReference
    {
        QString designId;
        VariantCompWeakPtr reference;
        // The component whose mode holds the reference; the entry is dropped when it dies.
        QWeakPointer<AbstractComponent> owner;
        bool ownerKnown = false;
    };

    static ProjectHelper* instance();

    // Records component under projectId (replacing its earlier identifier) and gives projectId new
    // progress data.
    void prepareSystemValues(const AbstractComponent* component, const QString& projectId, int progressBarId,
                             ProgressMode mode, quint64 total, quint64 counter);
    Data* getProjectHelperData(const QString& projectId) const;
    Data* getProjectHelperData(const AbstractComponent* component) const;
    // Forgets the progress data of projectId.
    void clearProjectData(const QString& projectId) { m_data.remove(projectId); }
    // Forward to the data of projectId; nothing happens without data.
    void increaseProgressCounterAndPostEvent(const QString& projectId, quint64 n);
    void setProgressCounterAndPostEvent(const QString& projectId, quint64 n);

    // A new helper for root (a system or a cluster), replacing an earlier one of the same root.
    QSharedPointer<DeserializationHelper> createDeserializationHelper(AbstractComponent* root);
    // The helper of the project component belongs to: the helper of its registered root (found along its
    // parents), else of the registered root with the longest identifier that prefixes the component's
    // identifier; null without one.
    DeserializationHelper* getDeserializationHelper(const AbstractComponent* component) const;
    // The root whose helper getDeserializationHelper(component) returns.
    AbstractComponent* getRegisteredRoot(const AbstractComponent* component) const;
    QSharedPointer<DeserializationHelper> createJsonDeserializationHelper();
    DeserializationHelper* getJsonDeserializationHelper() const { return m_jsonHelper.data(); }

    // Queues a mode reference (a copy sharing its cell); owner is the component whose mode holds it.
    void appendVariantCompWeakPtr(const QString& designId, VariantCompWeakPtr* reference,
                                  const QWeakPointer<AbstractComponent>& owner = {});
    // Takes the queued references that lie in root's project and whose owner (when known) is alive; the
    // entries of dead owners are dropped on the way.
    QVector<PendingModeReference> takeVariantCompWeakPtrs(const AbstractComponent* root);
    int pendingVariantCompWeakPtrCount() const { return m_pendingModeReferences.size(); }
    // Drops every queued reference (a load starts or ends).
    void clearVariantCompWeakPtrs() { m_pendingModeReferences.clear(); }

    // Post-load driver of a binary project: resolves the deferred references of component's project,
    // then its mode references. False when the project has no helper or the helper has no system.
    bool deserializationHelperParse(const AbstractComponent* component, const QFileInfo& projectFile);
    // Post-load driver of a JSON document: the references the JSON helper collected move to the helper of
    // the project their owner belongs to (references without an owner to the helper of root), then every
    // project with a helper is resolved as above. False when a project could not be resolved.
    bool jsonDeserializationHelperParse(const QFileInfo& projectFile,
                                        const AbstractComponent* root = nullptr);

    // Resolves the queued mode references of the project of helper's system against its tree.
    void parseVariantCompWeakPtr(const DeserializationHelper* helper);

    // Forgets the project of component (a root, or a component recorded with prepareSystemValues): its
    // identifier and progress data, and, for a root, its registration and helper.
    void clear(const AbstractComponent* component);

    // Resolves the mode parameters modeHelper collected that name a component of root's tree by its design
    // identifier: each becomes a VariantCompWeakPtr to that component in its parameter values, so it
    // follows the component when its identifier changes and refers to nothing once it is gone. A parameter
    // naming no component of the tree keeps its identifier (logged); those naming components outside the
    // tree stay collected for their own project; the rest leave modeHelper.
    static void parseComponentModeHelper(const AbstractComponent* root,
                                         ComponentsData::ComponentModeHelper* modeHelper);

private:
    ProjectHelper() = default;

    // Resolves the mode references of root's project against root's tree (a reference whose component is
    // not found keeps referring to nothing); the queue entries are dropped.
    void finishModeReferences(const AbstractComponent* root);

    QHash<const AbstractComponent*, QString> m_projectIds;
    QHash<QString, QSharedPointer<Data>> m_data;
    // Registered roots in registration order, with their design identifiers at registration.
    QVector<QPair<QString, AbstractComponent*>> m_roots;
    QHash<const AbstractComponent*, QSharedPointer<DeserializationHelper>> m_helpers;
    QSharedPointer<DeserializationHelper> m_jsonHelper;
    QVector<PendingModeReference> m_pendingModeReferences;
};

} // namespace Hardware
