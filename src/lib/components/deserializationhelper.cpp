/*
 * Defines the helper's virtual destructor, defaulted, outside its class declaration.
 */
#include "deserializationhelper.h"

namespace Hardware {

DeserializationHelper::~DeserializationHelper() = default;

} // namespace Hardware
