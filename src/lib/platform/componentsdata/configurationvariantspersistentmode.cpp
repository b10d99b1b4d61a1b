/*
 * Tests a position against the listed positions; the argument must contain a listed position, not
 * the reverse.
 */
#include "configurationvariantspersistentmode.h"

namespace ComponentsData {

bool ConfigurationVariantsPersistentMode::contains(const ComponentPosition& position) const
{
    for (const ComponentPosition& listed : m_positions) {
        if (position.contains(listed)) {
            return true;
        }
    }
    return false;
}

} // namespace ComponentsData
