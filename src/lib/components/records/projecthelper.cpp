/*
 * Holds process-wide load state in one function-local instance. It keeps progress Data per project
 * identifier, component-to-project mappings, and the registered roots in order with their
 * DeserializationHelper. It also keeps one JSON helper and a queue of pending mode references.
 * During a load, readers find their helper through getRegisteredRoot and queue mode references.
 * Afterwards, jsonDeserializationHelperParse moves the JSON helper's records to per-root helpers
 * and drives deserializationHelperParse for each root. Each such parse is followed by queued mode
 * references and then ComponentModeHelper parameters. clear() forgets a root or recorded
 * component.
 */
#include "projecthelper.h"

#include <components/system/firealarmsystem.h>

#include "deserializationhelper.h"
#include "projecthelperdata.h"
#include <components/system/systemconfig.h>
#include <components/tree/abstractcomponent.h>
#include <components/tree/modellogging.h>

#include <componentid.h>
#include <componentmodehelper.h>

#include <QFileInfo>
#include <QtDebug>

#include <algorithm>

namespace Hardware {

ProjectHelper* ProjectHelper::instance()
{
    static ProjectHelper s_instance;
    return &s_instance;
}

void ProjectHelper::prepareSystemValues(const AbstractComponent* component, const QString& projectId,
                                        int progressBarId, ProgressMode mode, quint64 total, quint64 counter)
{
    // A null component still gets progress data, reachable only through projectId.
    if (component) {
        m_projectIds.insert(component, projectId);
    }
    // Insertion replaces any earlier Data for projectId, so a new operation starts with its last
    // posted percentage back at zero.
    m_data.insert(projectId, QSharedPointer<Data>::create(progressBarId, mode, total, counter));
}

ProjectHelper::Data* ProjectHelper::getProjectHelperData(const QString& projectId) const
{
    // An unknown projectId yields a null shared pointer and so nullptr, which every forwarding
    // method tests before use.
    return m_data.value(projectId).data();
}

ProjectHelper::Data* ProjectHelper::getProjectHelperData(const AbstractComponent* component) const
{
    const auto it = m_projectIds.constFind(component);
    return it == m_projectIds.cend() ? nullptr : getProjectHelperData(it.value());
}

void ProjectHelper::increaseProgressCounterAndPostEvent(const QString& projectId, quint64 n)
{
    if (Data* data = getProjectHelperData(projectId)) {
        data->increaseProgressCounterAndPostEvent(n);
    }
}

void ProjectHelper::setProgressCounterAndPostEvent(const QString& projectId, quint64 n)
{
    if (Data* data = getProjectHelperData(projectId)) {
        data->setProgressCounterAndPostEvent(n);
    }
}

QSharedPointer<DeserializationHelper> ProjectHelper::createDeserializationHelper(AbstractComponent* root)
{
    if (!root) {
        return {};
    }
    auto registered =
        std::find_if(m_roots.begin(), m_roots.end(), [root](const QPair<QString, AbstractComponent*>& entry) {
            return entry.second == root;
        });
    // A root already registered keeps its place in m_roots, which sets the parse order, and only
    // its stored identifier is re-read so the prefix lookup uses the current one.
    if (registered == m_roots.end()) {
        m_roots.append(qMakePair(root->getKorvanId(), root));
    } else {
        registered->first = root->getKorvanId();
    }
    const QSharedPointer<DeserializationHelper> helper(new DeserializationHelper(root));
    // insert replaces the root's earlier helper in the map; a caller still holding the earlier
    // shared pointer keeps that object alive.
    m_helpers.insert(root, helper);
    return helper;
}

AbstractComponent* ProjectHelper::getRegisteredRoot(const AbstractComponent* component) const
{
    if (!component) {
        return nullptr;
    }
    // Exact: the component's own tree leads to a registered root (a copy and its source share
    // identifiers, so the identifier alone cannot tell them apart).
    const AbstractComponent* top = component->getTopComponent();
    for (const auto& entry : m_roots) {
        if (entry.second == top) {
            return entry.second;
        }
    }
    // A component not joined to its tree yet: the longest registered identifier that prefixes its own.
    AbstractComponent* best = nullptr;
    int bestLength = -1;
    // Only a strictly longer match replaces the best, so among equal-length identifiers the first
    // registered root wins. For example, if roots "S1" and "S1.N1" both count as ancestors of
    // "S1.N1.P1", the longer "S1.N1" is chosen.
    for (const auto& entry : m_roots) {
        if (entry.first.size() > bestLength &&
            ComponentsData::ComponentId::isSameOrDescendant(component->getKorvanId(), entry.first)) {
            best = entry.second;
            bestLength = entry.first.size();
        }
    }
    return best;
}

DeserializationHelper* ProjectHelper::getDeserializationHelper(const AbstractComponent* component) const
{
    const AbstractComponent* root = getRegisteredRoot(component);
    return root ? m_helpers.value(root).data() : nullptr;
}

QSharedPointer<DeserializationHelper> ProjectHelper::createJsonDeserializationHelper()
{
    // The JSON helper has no root; its records are handed to the per-root helpers in
    // jsonDeserializationHelperParse.
    m_jsonHelper.reset(new DeserializationHelper(nullptr));
    return m_jsonHelper;
}

void ProjectHelper::appendVariantCompWeakPtr(const QString& designId, VariantCompWeakPtr* reference,
                                             const QWeakPointer<AbstractComponent>& owner)
{
    if (reference) {
        // ownerKnown records whether an owner was given at all, so an ownerless entry is not
        // mistaken for one whose owner has since died.
        m_pendingModeReferences.append({designId, *reference, owner, !owner.isNull()});
    }
}

QVector<ProjectHelper::PendingModeReference>
ProjectHelper::takeVariantCompWeakPtrs(const AbstractComponent* root)
{
    QVector<PendingModeReference> taken;
    QVector<PendingModeReference> kept;
    for (const PendingModeReference& entry : qAsConst(m_pendingModeReferences)) {
        if (entry.ownerKnown && entry.owner.isNull()) {
            // The reference lived in the mode of a component that is gone.
            continue;
        }
        // With a null root nothing is taken and all live entries stay queued; entries outside
        // root's project are kept for their own project.
        if (root && ComponentsData::ComponentId::isSameOrDescendant(entry.designId, root->getKorvanId())) {
            taken.append(entry);
        } else {
            kept.append(entry);
        }
    }
    // The queue is rebuilt from the kept entries alone, so taken entries and those of dead owners
    // both leave it.
    m_pendingModeReferences = kept;
    return taken;
}

bool ProjectHelper::deserializationHelperParse(const AbstractComponent* component,
                                               const QFileInfo& projectFile)
{
    const AbstractComponent* root = getRegisteredRoot(component);
    DeserializationHelper* helper = root ? m_helpers.value(root).data() : nullptr;
    // No helper, or a failed parse, returns false before any mode reference or mode parameter is
    // touched.
    if (!helper || !helper->parse(projectFile)) {
        return false;
    }
    // The order is fixed: the helper's deferred references first, then queued mode references,
    // then the collected mode parameters, all against the same root.
    finishModeReferences(root);
    parseComponentModeHelper(root, ComponentsData::ComponentModeHelper::instance());
    if (SystemConfig* config = helper->getSystemConfig()) {
        config->updateInputPortsConnectedToOutput();
    }
    return true;
}

bool ProjectHelper::jsonDeserializationHelperParse(const QFileInfo& projectFile,
                                                   const AbstractComponent* root)
{
    if (m_jsonHelper) {
        // Records without an owner go to the helper of root's registered root. Without a root, or
        // with one that has no helper, they are counted as dropped.
        DeserializationHelper* fallback = root ? m_helpers.value(getRegisteredRoot(root)).data() : nullptr;
        int dropped = 0;
        for (const DeserializationHelper::DeserHelpField& record : m_jsonHelper->takeRecords()) {
            DeserializationHelper* target = record.owner ? getDeserializationHelper(record.owner) : fallback;
            if (target) {
                target->append(record);
            } else {
                ++dropped;
            }
        }
        if (dropped > 0) {
            qCWarning(lcModel).noquote()
                << dropped << "deferred references belong to no project and are dropped";
        }
    }
    bool resolved = true;
    // The roots are taken first: parsing may register or drop entries.
    const QVector<QPair<QString, AbstractComponent*>> roots = m_roots;
    for (const auto& entry : roots) {
        if (m_helpers.contains(entry.second)) {
            resolved = deserializationHelperParse(entry.second, projectFile) && resolved;
        }
    }
    return resolved;
}

void ProjectHelper::parseVariantCompWeakPtr(const DeserializationHelper* helper)
{
    // A null helper, or one without a fire alarm system, resolves nothing.
    if (const AbstractComponent* system = helper ? helper->getFireAlarmSystem() : nullptr) {
        finishModeReferences(system);
    }
}

void ProjectHelper::finishModeReferences(const AbstractComponent* root)
{
    int unresolved = 0;
    for (const PendingModeReference& entry : takeVariantCompWeakPtrs(root)) {
        // A null lookup result leaves the reference as it was and is only counted for the summary
        // message.
        const QSharedPointer<AbstractComponent> target = root->getQsp(entry.designId);
        if (target) {
            entry.reference.resolve(target);
        } else {
            ++unresolved;
        }
    }
    if (unresolved > 0) {
        qCInfo(lcModel).noquote() << unresolved << "mode references of" << root->getKorvanId()
                                  << "name no component and are left empty";
    }
}

void ProjectHelper::parseComponentModeHelper(const AbstractComponent* root,
                                             ComponentsData::ComponentModeHelper* modeHelper)
{
    if (!modeHelper) {
        return;
    }
    if (!root) {
        modeHelper->clear();
        return;
    }
    VariantCompWeakPtr::registerClass();
    const QString rootId = root->getKorvanId();
    // The parameter list is copied before clear() so the helper can be refilled during the loop
    // with the parameters that belong to other projects.
    const QVector<ComponentsData::ComponentModeHelper::IOParam> params = modeHelper->getIOInOutputParamList();
    modeHelper->clear();
    int unresolved = 0;
    for (const ComponentsData::ComponentModeHelper::IOParam& param : params) {
        const QSharedPointer<ComponentsData::ComponentModeProperty> property = param.property.toStrongRef();
        // A parameter set to something else since it was collected is left as it is.
        if (!property || property->getParamValue(param.detail, param.parameter) != QVariant(param.designId)) {
            continue;
        }
        // Parameters naming components of another project are re-added unchanged, so that
        // project's own parse still finds them.
        if (!ComponentsData::ComponentId::isSameOrDescendant(param.designId, rootId)) {
            modeHelper->append(property, param.detail, param.parameter, param.designId);
            continue;
        }
        const QSharedPointer<AbstractComponent> target = root->getQsp(param.designId);
        if (!target) {
            ++unresolved;
            continue;
        }
        // The whole value set of the detail is read, one parameter is replaced by a weak pointer
        // to the target, and the set is written back.
        ComponentsData::ComponentModeParams values = property->getDetail(param.detail);
        values.insert(param.parameter, QVariant::fromValue(VariantCompWeakPtr(target.toWeakRef())));
        property->setParamsValues(param.detail, values);
    }
    if (unresolved > 0) {
        qCInfo(lcModel).noquote() << unresolved << "component references in the modes of" << rootId
                                  << "name no component and keep their identifiers";
    }
}

void ProjectHelper::clear(const AbstractComponent* component)
{
    // take() removes the mapping. A component never recorded yields a null QString, so no progress
    // data is removed for it.
    const QString projectId = m_projectIds.take(component);
    if (!projectId.isNull()) {
        m_data.remove(projectId);
    }
    m_helpers.remove(component);
    // At most one entry is removed, since createDeserializationHelper never registers the same
    // root twice.
    for (int i = 0; i < m_roots.size(); ++i) {
        if (m_roots.at(i).second == component) {
            m_roots.remove(i);
            break;
        }
    }
}

} // namespace Hardware
