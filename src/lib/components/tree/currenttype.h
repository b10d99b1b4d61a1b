#pragma once

#include <QHash>

namespace Hardware {

// The four currents of a component, each read from one field of its catalogue record (see
// AbstractComponent::mapCurrentTypes). 0 stands for no current type.
enum CurrentType : int
{
    CurrentTypeNone = 0,
    CurrentTypeQuiescent = 1, // record field 112
    CurrentTypeAlarm = 2,     // record field 113
    CurrentTypeOutput = 3,    // record field 114
    CurrentTypePeak = 4,      // record field 512
};

using Currents = QHash<CurrentType, float>;

} // namespace Hardware
