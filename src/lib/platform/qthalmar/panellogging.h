#pragma once

#include <QLoggingCategory>

// The log category of the panel-configuration model, "components.panel": a host filters it with
// QLoggingCategory::setFilterRules.
Q_DECLARE_LOGGING_CATEGORY(lcPanel)
