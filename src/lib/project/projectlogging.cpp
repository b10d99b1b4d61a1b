/*
 * Registers lcProject under the category name components.project.
 */
#include "projectlogging.h"

Q_LOGGING_CATEGORY(lcProject, "components.project")
