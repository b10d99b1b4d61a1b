#pragma once

#include <QLoggingCategory>

// The log category of the common utilities, "components.common": a host filters it with
// QLoggingCategory::setFilterRules.
Q_DECLARE_LOGGING_CATEGORY(lcCommon)
