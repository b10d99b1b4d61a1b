#pragma once

#include <QLoggingCategory>

// The log category of the component model, "components.model": a host filters it with
// QLoggingCategory::setFilterRules.
Q_DECLARE_LOGGING_CATEGORY(lcModel)
