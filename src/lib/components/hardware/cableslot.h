#pragma once

#include <components/tree/componentlink.h>

#include <connectorpositionenum.h>

#include <QString>

namespace Hardware {

class AbstractComponent;
class Cable;

// One cable connector of a component (a power supply, a link module, an operator panel, a rail). The slot
// holds its cable weakly, so a destroyed cable reads as none, and keeps the cable identifier read from a
// document until the load fix-up connects that cable, so that a save in between loses nothing.
//
// The holder and the cable stay consistent: a cable that takes an occupied slot makes the former cable let
// go of the holder, and a holder that is destroyed or re-read lets go of its cables through release().
class CableSlot
{
public:
    using ConnectorPosition = ComponentsData::ConnectorPositionEnum::ConnectorPosition;

    CableSlot() = default;
    CableSlot(const CableSlot&) = delete;
    CableSlot& operator=(const CableSlot&) = delete;

    Cable* cable() const { return m_cable.get(); }
    bool isFree() const { return !m_cable; }
    bool holds(const Cable* cable) const;
    // Whether the slot is empty and waits for cable, named in a document being read.
    bool awaits(const Cable* cable) const;

    // Puts cable into the slot (null empties it). A different cable that stood there lets go of holder.
    void connect(Cable* cable, AbstractComponent* holder);
    // Empties the slot when it holds cable; the cable is not told (it is the one letting go).
    void disconnect(const Cable* cable);
    // Empties the slot and makes its cable let go of holder (holder leaves the tree or is destroyed).
    void release(AbstractComponent* holder);

    // The identifier written for the slot: the cable's, the one still awaited, or NO_ID.
    QString id() const;
    // Takes the identifier read from a document (empty or NO_ID: none); the present cable lets go.
    void defer(const QString& id, AbstractComponent* holder);
    const QString& pendingId() const { return m_pendingId; }
    // Applies the awaited identifier once the project exists: the cable with that identifier in the
    // holder's node is connected at position when it leads to holder. False, with a warning, when there
    // is no such cable, it does not lead to holder, or the holder has it on another connector already.
    bool resolve(AbstractComponent* holder, ConnectorPosition position);

private:
    ComponentLink<Cable> m_cable;
    QString m_pendingId;
};

} // namespace Hardware
