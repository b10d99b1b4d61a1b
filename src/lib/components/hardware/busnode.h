#pragma once

namespace Hardware {

class AbstractComponent;

// What a control-panel node tells about its place on the inter-node bus: its neighbours and whether the
// bus is a closed ring. Nodes implement it; sorting by connection relies on it.
class BusNode
{
public:
    virtual ~BusNode() = default;

    virtual AbstractComponent* getEastNode() const = 0;
    virtual AbstractComponent* getWestNode() const = 0;
    // Whether the bus of the node's system is the closed ring (also when the node has no system).
    virtual bool busIsClosedRing() const = 0;

protected:
    BusNode() = default;
    BusNode(const BusNode&) = default;
    BusNode& operator=(const BusNode&) = default;
};

} // namespace Hardware
