/*
 * Static kind-code checks that tell which element kinds are components, which are panel ports and
 * which carry a design identifier as their text.
 */
#include "abstractweakpointer.h"

namespace Hardware {

namespace {

namespace Parts = ComponentsData::Parts;

} // namespace

AbstractWeakPointer::~AbstractWeakPointer() = default;

bool AbstractWeakPointer::isPanelPortPart(Part part)
{
    return part == Parts::InputPort || part == Parts::OutputPort ||
           (part >= Parts::ModuleInputPort && part <= Parts::UniversalPort);
}

bool AbstractWeakPointer::isComponentPart(Part part)
{
    // Codes 15 through 255 count as components, and so do line ports, panel ports and the two
    // line-element references.
    return (part >= 15 && part <= 255) || isLinePortPart(part) || isPanelPortPart(part) ||
           part == Parts::LineElementRef || part == Parts::LineElementStateRef;
}

bool AbstractWeakPointer::hasDesignIdText(Part part)
{
    return (part >= 16 && part <= 254) || isPanelPortPart(part) || part == Parts::LineElementRef ||
           part == Parts::LineElementStateRef;
}

} // namespace Hardware
