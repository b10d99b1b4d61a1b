/*
 * Defines the virtual destructor outside the header, in one place.
 */
#include "abstractmanager.h"

namespace Hardware {

AbstractManager::~AbstractManager() = default;

} // namespace Hardware
