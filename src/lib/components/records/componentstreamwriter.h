#pragma once

class QDataStream;

namespace Hardware {

class AbstractComponent;

// Writes the binary record of a component and its subtree: start marker 0x5555, version, type,
// identifier, mode, name, position, variant, the children (each preceded by its type), the fields of the
// component's class and the end marker 0xAAAA.
class ComponentStreamWriter
{
public:
    explicit ComponentStreamWriter(QDataStream& out)
        : m_out(out)
    {
    }

    void write(const AbstractComponent& component) const;

private:
    QDataStream& m_out;
};

} // namespace Hardware
