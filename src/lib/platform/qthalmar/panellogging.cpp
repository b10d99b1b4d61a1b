/*
 * Defines lcPanel, the log category of panel-model messages.
 */
#include "panellogging.h"

Q_LOGGING_CATEGORY(lcPanel, "components.panel")
