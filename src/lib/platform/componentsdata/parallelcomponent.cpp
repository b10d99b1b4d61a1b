/*
 * Checks each condition against the facts. A missing fact, or a value outside the allowed list,
 * fails; an empty allowed list can never be met.
 */
#include "parallelcomponent.h"

namespace ComponentsData {

bool ParallelComponent::meetConditions(const QHash<qint32, qint32>& facts) const
{
    for (auto it = m_conditions.cbegin(); it != m_conditions.cend(); ++it) {
        const auto fact = facts.constFind(it.key());
        if (fact == facts.cend() || !it.value().contains(fact.value())) {
            return false;
        }
    }
    return true;
}

} // namespace ComponentsData
