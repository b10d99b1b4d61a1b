#pragma once

#include <components/tree/abstractcomponent.h>
#include <components/tree/componentlink.h>

#include <QString>
#include <QStringList>
#include <QVector>

namespace Hardware {

// A cable of a node: it joins the component that feeds it (the first connector) with the components it
// leads to (the second connectors). Components with cable slots keep the cable on one of their connector
// positions; the cable keeps the components.
//
// Both ends are held weakly: a destroyed component reads as absent and is never reached again. A component
// is on at most one end of a cable.
class Cable : public AbstractComponent
{
public:
    static constexpr Part PART = ComponentsData::Parts::Cable;
    static const QString JSON_FIRST_CONNECTOR;   // "firstConnector"
    static const QString JSON_SECOND_CONNECTORS; // "secondConnectors"

    Cable(const QString& id, Symbol symbol, AbstractComponent* parent);
    // First pass of a copy: the copy remembers its ends by identifier and connector position and connects
    // the copies of the same components in its second pass.
    Cable(const Cable& other, ComponentModeHelper* helper, AbstractComponent* parent);
    // Every connected component lets go of the cable.
    ~Cable() override;

    // "Cable".
    static QString getDefaultName();

    AbstractComponent* createMemento(ComponentModeHelper* helper, AbstractComponent* parent) override;
    void createMementoSecondStep(AbstractComponent& root, AbstractComponent* parentCopy) override;
    // The cable type, its connections in use out of its maximum, and both ends.
    QString toStringSpecificValues() const override;
    // The first connector's identifier, the number of second connectors and their identifiers.
    void serialize(QDataStream& out) const override;
    void deserialize(QDataStream& in, const Version& version) override;
    void convertToJson(QJsonObject& obj) const override;
    void parseFromJson(const QJsonObject& obj, const Version& version,
                       DeserializationHelper* helper) override;
    // The ends read from a document: each is connected when it names a component of the cable's node that
    // is not yet on the cable and has a free connector for it (or awaits this cable on one).
    bool resolveDeferredField(ComponentField field, const QVariant& value, SystemConfig& config) override;

    // Becomes a cable of type (PART, symbol) when symbol differs; the maximum is read again.
    void setCableType(Symbol symbol);
    // The number of connections of the first connection variant of the type; unchanged when the type has
    // no variants.
    void setMaxConnections();
    int getMaxConnections() const { return m_maxConnections; }
    bool isSplitter() const;

    // component takes the cable at position (when it has a cable slot there) and becomes the first
    // connector; a former first connector lets go. Null only disconnects the former first connector.
    void connectToFirstConnector(AbstractComponent* component, ConnectorPosition position);
    // component takes the cable at position and joins the second connectors; null is ignored. The
    // maximum is not tested here.
    void connectToSecondConnector(AbstractComponent* component, ConnectorPosition position);
    AbstractComponent* getComponentOnFirstConnector() const { return m_first.get(); }
    QVector<AbstractComponent*> getComponentsOnSecondConnector() const;
    // The components at the other end as seen from component: for the first connector all second
    // connectors; for a second connector the first connector followed by the other second connectors;
    // empty for any other component.
    QVector<AbstractComponent*> getConnectedComponents(const AbstractComponent* component) const;
    bool isConnectedTo(const AbstractComponent* component) const;
    // component lets go of the cable and leaves it; a component not on the cable changes nothing.
    void disconnectComponent(AbstractComponent* component);
    void disconnectAllComponents();
    // Takes component off the ends without calling it back: for a component that empties its slot itself
    // (destroyed, re-read, or given another cable).
    void forgetComponent(const AbstractComponent* component);
    // Every component of the subtree of root lets go of its cables, and a cable in it of its ends: for a
    // subtree that leaves the tree.
    static void disconnectSubtree(AbstractComponent* root);

    // Whether the cable, read from a document, still waits to be connected to component.
    bool awaits(const AbstractComponent* component) const;
    // The component with identifier id in the node of component (or its whole tree outside a node).
    static AbstractComponent* findInNode(const AbstractComponent* component, const QString& id);

private:
    using Link = ComponentLink<AbstractComponent>;
    struct CopiedEnd
    {
        QString id;
        ConnectorPosition position;
    };

    // Drops the links of destroyed components.
    void purge();
    void take(AbstractComponent* component, ConnectorPosition position, bool first);
    QString firstId() const;
    QStringList secondIds() const;
    void defer(const QString& first, const QStringList& second, DeserializationHelper* helper);

    int m_maxConnections = 0;
    Link m_first;
    QVector<Link> m_second;
    // Ends read from a document that the load fix-up has not connected yet.
    QString m_pendingFirst;
    QStringList m_pendingSecond;
    // Ends a copy connects in its second pass.
    QVector<CopiedEnd> m_copyFirst;
    QVector<CopiedEnd> m_copySecond;
};

} // namespace Hardware
