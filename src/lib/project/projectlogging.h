#pragma once

#include <QLoggingCategory>

// The log category of the host support (project documents, work dispatcher), "components.project": a host
// filters it with QLoggingCategory::setFilterRules.
Q_DECLARE_LOGGING_CATEGORY(lcProject)
