#pragma once

#include <QLoggingCategory>

// The log category of the fasdesign host, "fasdesign": a host filters it with
// QLoggingCategory::setFilterRules.
Q_DECLARE_LOGGING_CATEGORY(lcHost)
