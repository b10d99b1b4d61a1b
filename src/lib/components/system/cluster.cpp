/*
 * Implements the cluster, the top component, which is built with no parent. The host owns it
 * through a shared pointer and passes that pointer in with setRootQsp. A copy made with an output
 * pointer is handed over in the same way.
 */
#include "cluster.h"

#include <components/records/projecthelper.h>

namespace Hardware {

Cluster::Cluster(const QString& id, Symbol symbol)
    : AbstractComponent(Version(1, 1), id, getDefaultName(), PART, symbol, nullptr)
{
}

Cluster::Cluster(const Cluster& other, ComponentModeHelper* helper, AbstractComponent* parent)
    : AbstractComponent(other, helper, parent)
{
}

Cluster::~Cluster() = default;

QString Cluster::getDefaultName()
{
    return QStringLiteral("FasCluster");
}

AbstractComponent* Cluster::createMemento(ComponentModeHelper* helper, AbstractComponent* parent)
{
    return new Cluster(*this, helper, parent);
}

AbstractComponent* Cluster::createMemento(QSharedPointer<AbstractComponent>* out, ComponentModeHelper* helper,
                                          AbstractComponent* parent)
{
    AbstractComponent* copy = createMemento(helper, parent);
    if (out) {
        // The copy belongs to *out before it is told of its root pointer. Without out, the caller
        // owns the raw copy.
        out->reset(copy);
        copy->setRootQsp(out);
    }
    return copy;
}

void Cluster::setRootQsp(const QSharedPointer<AbstractComponent>* rootQsp)
{
    if (!rootQsp) {
        m_rootQsp.clear();
        return;
    }
    m_rootQsp = *rootQsp;
    // Once a root pointer owns the cluster, it is cut from any parent component.
    detachFromParent();
}

void Cluster::prepareSettingsDependingOnType(const Version& version)
{
    Q_UNUSED(version)
    ProjectHelper::instance()->createDeserializationHelper(this);
}

} // namespace Hardware
