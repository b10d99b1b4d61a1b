#pragma once

#include <QLoggingCategory>

// The log category of the component catalogue, "components.catalogue": a host filters it with
// QLoggingCategory::setFilterRules.
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)
