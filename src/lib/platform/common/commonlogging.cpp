/*
 * Defines the lcCommon logging category that the header declares.
 */
#include "commonlogging.h"

Q_LOGGING_CATEGORY(lcCommon, "components.common")
