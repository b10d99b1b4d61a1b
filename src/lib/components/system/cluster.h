#pragma once

#include <components/tree/abstractcomponent.h>

#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

namespace Hardware {

// The top container above fire alarm systems (Part 17). It has no parent; the host owns it through a
// shared pointer and tells it so with setRootQsp, of which the cluster keeps a weak copy.
class Cluster : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::Cluster;

    Cluster(const QString& id, Symbol symbol);
    Cluster(const Cluster& other, ComponentModeHelper* helper, AbstractComponent* parent);
    ~Cluster() override;

    // "FasCluster".
    static QString getDefaultName();

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    // A copy of the whole cluster, owned by *out, which the copy knows as its root pointer. Run
    // createMementoSecondStep on the copy afterwards.
    AbstractComponent* createMemento(QSharedPointer<AbstractComponent>* out, ComponentModeHelper* helper,
                                     AbstractComponent* parent);
    void setRootQsp(const QSharedPointer<AbstractComponent>* rootQsp) override;
    QSharedPointer<AbstractComponent> getRootQsp() const override { return m_rootQsp.toStrongRef(); }
    // Before a load: a fresh deserialization helper is registered for the cluster.
    void prepareSettingsDependingOnType(const Version& version) override;

private:
    QWeakPointer<AbstractComponent> m_rootQsp;
};

} // namespace Hardware
