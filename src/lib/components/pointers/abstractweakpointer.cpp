#include "abstractweakpointer.h"

namespace Hardware {

AbstractWeakPointer::~AbstractWeakPointer() = default;

bool AbstractWeakPointer::isComponentPart(Part part)
{
    return (part >= 15 && part <= 255) || isLinePortPart(part) || part == 261 || part == 262 ||
           (part >= 513 && part <= 517);
}

bool AbstractWeakPointer::hasDesignIdText(Part part)
{
    return (part >= 16 && part <= 254) || part == 261 || part == 262 || (part >= 513 && part <= 517);
}

} // namespace Hardware
