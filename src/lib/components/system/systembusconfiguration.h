#pragma once

namespace Hardware {

// How the nodes of a system are joined.
enum SystemBusConfiguration : int
{
    BusRing = 1, // a closed ring: every node has two neighbours
    BusLine = 2, // an open bus: the two end nodes have one neighbour each
};

} // namespace Hardware
