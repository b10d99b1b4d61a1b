#pragma once

#include "qthalmaractionelement.h"

// A scenario of the panel configuration: an action on a list of elements when a criterion is fulfilled
// or expires, each after its own delay.
class QtHalmarScenariusz : public QtHalmarActionElement
{
public:
    QtHalmarScenariusz(const QtHalmarConfig* config, int id, Hardware::EventType action)
        : QtHalmarActionElement(config, id, action)
    {
    }

    int getCriterion() const { return m_criterion; }
    unsigned short getDelayTimeConditionFulfilled() const { return m_delayFulfilled; }
    unsigned short getDelayTimeConditionExpired() const { return m_delayExpired; }

    // 0 (none) or a criterion of the configuration; an unknown one is refused with a warning.
    void setCriterion(const QtHalmarConfig* config, int criterion);
    void setDelayTimeConditionFulfilled(unsigned short seconds) { m_delayFulfilled = seconds; }
    void setDelayTimeConditionExpired(unsigned short seconds) { m_delayExpired = seconds; }

private:
    int m_criterion = 0;
    unsigned short m_delayFulfilled = 0;
    unsigned short m_delayExpired = 0;
};
