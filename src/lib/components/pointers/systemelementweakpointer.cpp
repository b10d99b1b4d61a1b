/*
 * Computes the identifier text that references compare by, with one overload per target class.
 * Line ports give their logical line number, and other components give their design identifier
 * when their kind has one. Device states give their state number and detection zones their zone
 * id; a kind code that does not fit the class gives empty text.
 */
#include "systemelementweakpointer.h"

#include <components/logic/detectionzone.h>
#include <components/system/devicestate.h>
#include <components/tree/abstractcomponent.h>

namespace Hardware {

QString elementIdText(const AbstractComponent& target, AbstractWeakPointer::Part part)
{
    if (AbstractWeakPointer::isLinePortPart(part)) {
        // Detection and conventional lines are named by their line number.
        return QString::number(target.getLogicalNumber());
    }
    return AbstractWeakPointer::hasDesignIdText(part) ? target.getKorvanId() : QString();
}

QString elementIdText(const DeviceState& target, AbstractWeakPointer::Part part)
{
    return part == ComponentsData::Parts::DevicesState ? QString::number(static_cast<int>(target.getState()))
                                                       : QString();
}

QString elementIdText(const DetectionZone& target, AbstractWeakPointer::Part part)
{
    return part == ComponentsData::Parts::DetectionZone ? QString::number(target.getId()) : QString();
}

} // namespace Hardware
