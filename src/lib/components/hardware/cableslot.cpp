/*
 * Keeps one cable connector of a component. It holds a weak link to the connected cable, plus the
 * identifier of a cable still awaited from a read document. connect, release and defer make the
 * former cable forget the holder. disconnect only empties the slot, because the cable is the side
 * letting go. After reading, resolve looks the awaited identifier up in the holder's node. It then
 * connects that cable at the given position, leaves the connection to the cable's own record, or
 * drops the identifier with a warning.
 */
#include "cableslot.h"

#include "cable.h"
#include <components/tree/modellogging.h>

#include <QtDebug>

namespace Hardware {

bool CableSlot::holds(const Cable* cable) const
{
    return cable && m_cable.pointsTo(cable);
}

bool CableSlot::awaits(const Cable* cable) const
{
    // A slot that already holds a cable, or has nothing pending, awaits no cable.
    return cable && !m_cable && !m_pendingId.isEmpty() && m_pendingId == cable->getKorvanId();
}

void CableSlot::connect(Cable* cable, AbstractComponent* holder)
{
    Cable* former = m_cable.get();
    m_cable.reset(cable);
    // Connecting ends any wait, so a later resolve finds nothing pending and only checks the
    // position of the present cable.
    m_pendingId.clear();
    // Connecting the cable that is already there keeps its link to the holder intact.
    if (former && former != cable) {
        former->forgetComponent(holder);
    }
}

void CableSlot::disconnect(const Cable* cable)
{
    if (holds(cable)) {
        m_cable.reset();
    }
}

void CableSlot::release(AbstractComponent* holder)
{
    Cable* former = m_cable.get();
    m_cable.reset();
    if (former) {
        former->forgetComponent(holder);
    }
}

QString CableSlot::id() const
{
    if (const Cable* present = m_cable.get()) {
        return present->getKorvanId();
    }
    return m_pendingId.isEmpty() ? ComponentsData::ComponentId::NO_ID : m_pendingId;
}

void CableSlot::defer(const QString& id, AbstractComponent* holder)
{
    release(holder);
    // NO_ID is stored as empty, so id() turns it back into NO_ID, and resolve treats it as nothing
    // awaited.
    m_pendingId = id == ComponentsData::ComponentId::NO_ID ? QString() : id;
}

bool CableSlot::resolve(AbstractComponent* holder, ConnectorPosition position)
{
    if (m_pendingId.isEmpty()) {
        // Connected meanwhile by the cable's own record, or nothing was awaited.
        return !m_cable.get() || holder->getConnectorPosition(m_cable.get()) == position;
    }
    const QString id = m_pendingId;
    auto* found = dynamic_cast<Cable*>(Cable::findInNode(holder, id));
    if (!found) {
        qCWarning(lcModel).noquote() << "Cable" << id << "of" << holder->getKorvanId()
                                     << "is not a cable of its node and is dropped";
        m_pendingId.clear();
        return false;
    }
    // The cable already leads to holder. The same position is accepted as is, a cable the holder
    // has on no connector is attached at position, and a cable on another connector is refused.
    if (found->isConnectedTo(holder)) {
        const ConnectorPosition present = holder->getConnectorPosition(found);
        if (present == position) {
            return true;
        }
        if (present != ComponentsData::ConnectorPositionEnum::NONE) {
            // One cable takes one connector of a component.
            qCWarning(lcModel).noquote()
                << "Cable" << id << "is on another connector of" << holder->getKorvanId();
            m_pendingId.clear();
            return false;
        }
        holder->connectCable(found, position);
        return true;
    }
    // The cable is not connected yet. The identifier is kept only while the cable itself waits for
    // holder, and dropped otherwise.
    if (!found->awaits(holder)) {
        qCWarning(lcModel).noquote() << "Cable" << id << "does not lead to" << holder->getKorvanId()
                                     << "and is dropped";
        m_pendingId.clear();
        return false;
    }
    // The cable's own record makes the connection on the right end when it is applied.
    return true;
}

} // namespace Hardware
