/*
 * Indexes a variant's entities by Part when it is built and adds up the quantities of its parallel
 * components, so that look-ups by type only scan the entities of that type's Part. Quantities are
 * resolved through allowedQuantity: a fixed entity gives its own quantity, and a USE_CAPACITY
 * entity gets what the fixed entities of its Part leave of the capacity. canBeAdded builds on the
 * type-based allowedQuantity, and configurationDetailsToString shows each entity of a Part with
 * its resolved quantity.
 */
#include "componentconfiguration.h"

#include <QStringList>

namespace ComponentsData {

ComponentConfiguration::ComponentConfiguration(const Definition& definition)
    : m_def(definition)
{
    // Entities are appended in definition order, so each Part's list keeps catalogue order.
    for (const ComponentConfigurationEntity& entity : m_def.entities) {
        m_byPart[entity.getPart()].append(entity);
    }
    for (const ParallelComponent& parallel : m_def.parallel) {
        m_parallelQuantity += parallel.getQuantity();
    }
}

QVector<ComponentConfigurationEntity>
ComponentConfiguration::getConfigurationDetailsCopy(const ComponentType& type) const
{
    QVector<ComponentConfigurationEntity> accepting;
    for (const ComponentConfigurationEntity& entity : m_byPart.value(type.getPart())) {
        if (entity.accepts(type)) {
            accepting.append(entity);
        }
    }
    return accepting;
}

int ComponentConfiguration::allowedQuantity(const ComponentConfigurationEntity& entity) const
{
    if (entity.getQuantity() != ComponentConfigurationEntity::USE_CAPACITY) {
        return entity.getQuantity();
    }
    // Clamped at zero: capacity 8 with fixed entities taking 5 and 4 gives 0, not -1.
    return qMax(0, m_def.capacity - calculateQuantity(entity.getPart()));
}

int ComponentConfiguration::allowedQuantity(const ComponentType& type) const
{
    const QVector<ComponentConfigurationEntity> accepting = getConfigurationDetailsCopy(type);
    // An ambiguous match counts as a refusal: zero or two accepting entities both give -1.
    return accepting.size() == 1 ? allowedQuantity(accepting.first()) : -1;
}

bool ComponentConfiguration::canBeAdded(const ComponentType& type, int count) const
{
    // For an unmatched type the limit is -1, so no count passes. Count 0 against 2 allowed gives
    // true, and count 2 gives false.
    return count < allowedQuantity(type);
}

int ComponentConfiguration::calculateQuantity(Part part) const
{
    int taken = 0;
    for (const ComponentConfigurationEntity& entity : m_byPart.value(part)) {
        // USE_CAPACITY entities are skipped so their -1 is not subtracted from the total.
        if (entity.getQuantity() != ComponentConfigurationEntity::USE_CAPACITY) {
            taken += entity.getQuantity();
        }
    }
    return taken;
}

QString ComponentConfiguration::configurationDetailsToString(Part part) const
{
    QStringList lines;
    for (const ComponentConfigurationEntity& entity : m_byPart.value(part)) {
        lines << entity.toString(allowedQuantity(entity));
    }
    return lines.join(QLatin1Char('\n'));
}

bool ComponentConfiguration::meetConditions(const ComponentType& type,
                                            const QHash<qint32, qint32>& facts) const
{
    for (const ParallelComponent& parallel : m_def.parallel) {
        // The first parallel component of the same type whose conditions hold on the facts settles
        // it.
        if (parallel.getComponentType() == type && parallel.meetConditions(facts)) {
            return true;
        }
    }
    return false;
}

} // namespace ComponentsData
