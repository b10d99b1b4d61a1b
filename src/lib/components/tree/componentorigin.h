#pragma once

#include <QSharedPointer>
#include <QString>

namespace Hardware {

class AbstractComponent;
class IOPort;

// Where a component sits in the physical tree: its system, node, module (or power module), the port
// below the module on the way to it, its line element, submodule and the port below those. The
// component itself counts as the first of its ancestors. The pointers are not owned and are valid while
// the tree is unchanged.
class ComponentOrigin
{
public:
    explicit ComponentOrigin(const AbstractComponent* component);

    const AbstractComponent* system() const { return m_system; }
    const AbstractComponent* node() const { return m_node; }
    const AbstractComponent* module() const { return m_module; }
    const AbstractComponent* modulePort() const { return m_modulePort; }
    const AbstractComponent* lineElement() const { return m_lineElement; }
    const AbstractComponent* submodule() const { return m_submodule; }
    const AbstractComponent* elementPort() const { return m_elementPort; }

    // Whether a lies before b: by node number, module (Symbol text, then number), module port (Symbol,
    // then number), line element position, submodule number, element port. A missing member sorts first.
    // A strict weak ordering: never true both ways.
    static bool sortComponentsOrigin(const ComponentOrigin& a, const ComponentOrigin& b);
    // The origins of two components (ports) compared.
    static bool sortPorts(const AbstractComponent* a, const AbstractComponent* b);
    static bool sortPorts(const IOPort* a, const IOPort* b);
    static bool sortPortsQsp(const QSharedPointer<IOPort>& a, const QSharedPointer<IOPort>& b);
    // A missing port sorts first; two missing ports are equal. Else by Symbol, then logical number.
    static bool sortLineElementIoPort(const AbstractComponent* a, const AbstractComponent* b);

    // The catalogue CSV codes of module, module port, line element, submodule, element port and submodule;
    // the code of Symbol 4096 for each missing member.
    QString createCsvId() const;

private:
    const AbstractComponent* m_system = nullptr;
    const AbstractComponent* m_node = nullptr;
    const AbstractComponent* m_module = nullptr;
    const AbstractComponent* m_modulePort = nullptr;
    const AbstractComponent* m_lineElement = nullptr;
    const AbstractComponent* m_submodule = nullptr;
    const AbstractComponent* m_elementPort = nullptr;
};

} // namespace Hardware
