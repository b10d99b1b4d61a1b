/*
 * Decides whether the subcomponents installed in a component fit a configuration variant and,
 * unless only checking, records the variant and copies position parameters into them. apply maps
 * each installed type to the one entity of the variant that accepts it and sums installed counts
 * per entity in EntityTotal rows. It then compares each sum with the allowed quantity of the
 * variant's entities of the same Part that contain that entity's symbols. All checks finish before
 * anything is written, so a failure leaves the component as it was.
 */
#include "configurationcheck.h"

#include "abstractcomponent.h"
#include "executionstatus.h"
#include "modellogging.h"

#include <QtDebug>

namespace Hardware {

using ComponentsData::ComponentConfigurationEntity;
using ComponentsData::ComponentType;

namespace {

// Running number of installed subcomponents per accepting entity.
struct EntityTotal
{
    ComponentConfigurationEntity entity;
    int total = 0;
};

// Linear search with ==, so two types accepted by the same entity share one total: 3 of one type
// and 2 of another give 5.
void addToTotal(QVector<EntityTotal>* totals, const ComponentConfigurationEntity& entity, int count)
{
    for (EntityTotal& existing : *totals) {
        if (existing.entity == entity) {
            existing.total += count;
            return;
        }
    }
    totals->append({entity, count});
}

QString entitiesText(const QVector<ComponentConfigurationEntity>& entities)
{
    QStringList texts;
    for (const ComponentConfigurationEntity& entity : entities) {
        texts.append(entity.toString(entity.getQuantity()));
    }
    return texts.join(QStringLiteral(", "));
}

void report(ExecutionStatus* status, ExecutionStatus::Status value, const QString& note)
{
    if (status) {
        status->setStatus(value, note);
    }
}

} // namespace

ConfigurationCheck::ConfigurationCheck(AbstractComponent& component,
                                       const ComponentsData::ComponentConfiguration* configuration)
    : m_component(component)
    , m_configuration(configuration)
{
}

bool ConfigurationCheck::apply(bool checkOnly, ExecutionStatus* status) const
{
    if (!m_configuration) {
        // Without a variant to apply, the check passes only when the component has no variant yet.
        if (!m_component.m_configurationVariant) {
            return true;
        }
        if (status) {
            status->setStatus(ExecutionStatus::WrongConfiguration);
        }
        return false;
    }
    // The variant already in use passes with no count check and no parameter writes.
    if (m_configuration == m_component.m_configurationVariant) {
        return true;
    }

    const QMultiHash<ComponentType, AbstractComponent*>& installed = m_component.m_currentConfiguration;
    QVector<EntityTotal> totals;
    QHash<ComponentType, ComponentConfigurationEntity> acceptedBy;
    for (const ComponentType& type : installed.uniqueKeys()) {
        // Such types are neither counted nor looked up, so at the write step acceptedBy.value
        // gives them a default-constructed entity.
        if (m_component.componentMayOccurInConfigurationInSomeSituations(type)) {
            continue;
        }
        const QVector<ComponentConfigurationEntity> entities =
            m_configuration->getConfigurationDetailsCopy(type);
        if (entities.isEmpty()) {
            report(status, ExecutionStatus::ComponentNotFound, type.getSymbolText());
            return false;
        }
        // An ambiguous mapping is logged as critical, besides the status naming the parameter
        // file.
        if (entities.size() > 1) {
            qCCritical(lcModel).noquote() << "Component configuration error:" << entitiesText(entities);
            report(status, ExecutionStatus::WrongConfigurationInParamsFile, type.getSymbolText());
            return false;
        }
        addToTotal(&totals, entities.first(), installed.count(type));
        acceptedBy.insert(type, entities.first());
    }

    const auto& details = m_configuration->getConfigurationDetails();
    for (const EntityTotal& total : totals) {
        const int part = total.entity.getPart();
        for (const ComponentConfigurationEntity& entity : details.value(part)) {
            if (!entity.containsSymbols(total.entity)) {
                continue;
            }
            // Equality passes: an allowed quantity of 4 accepts a total of 4 and rejects 5.
            if (m_configuration->allowedQuantity(entity) < total.total) {
                report(status, ExecutionStatus::TooManyComponents,
                       m_component.getComponentName() + QStringLiteral(": ") + m_configuration->getConfId() +
                           QLatin1Char('\n') + m_configuration->configurationDetailsToString(part));
                return false;
            }
        }
    }

    if (!checkOnly) {
        m_component.m_configurationVariant = m_configuration;
        for (auto it = installed.cbegin(); it != installed.cend(); ++it) {
            // The multi-hash yields every installed instance, so each subcomponent of a type gets
            // all position parameters of that type's entity.
            const ComponentConfigurationEntity entity = acceptedBy.value(it.key());
            const auto& params = entity.getPosition().params();
            for (auto param = params.cbegin(); param != params.cend(); ++param) {
                it.value()->setPositionParam(param.key(), param.value());
            }
        }
    }
    return true;
}

} // namespace Hardware
