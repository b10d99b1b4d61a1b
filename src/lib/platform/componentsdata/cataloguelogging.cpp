/*
 * Defines the log category that the header declares, so every file that includes it uses this one
 * definition.
 */
#include "cataloguelogging.h"

Q_LOGGING_CATEGORY(lcCatalogue, "components.catalogue")
