#pragma once

#include "qthalmarwariantalarmowania.h"

#include <QList>

// The factory templates of alarm variants: each is numbered by its base-variant marker.
class QtHalmarTemplates
{
public:
    QtHalmarTemplates() = delete;

    // The templates of the panel data in use (empty when the panel data could not be loaded). The objects
    // stay valid until the panel data is pointed elsewhere.
    static QList<QtHalmarWariantAlarmowania*> getWariantyAlarmowaniaSzablony();
};
