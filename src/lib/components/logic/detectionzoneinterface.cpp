/*
 * Gives the zone member interface's virtual destructor its one definition.
 */
#include "detectionzoneinterface.h"

namespace Hardware {

DetectionZoneInterface::~DetectionZoneInterface() = default;

} // namespace Hardware
