#pragma once

#include "componentconfigurationentity.h"
#include "configurationvariantspersistentmode.h"
#include "parallelcomponent.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace ComponentsData {

// A configuration variant of a type: which subcomponents it admits and how many, what is created with
// it, and the settings it fixes. Variants are owned by the catalogue and never change; components hold
// plain pointers to them.
class ComponentConfiguration
{
public:
    using Part = ComponentType::Part;
    using Symbol = ComponentType::Symbol;

    struct Definition
    {
        ComponentType owner;
        QString id;
        QString description;
        int capacity = 0;
        QVector<ComponentConfigurationEntity> entities;
        QVector<ParallelComponent> parallel;
        QVector<ConfigurationVariantsPersistentMode> persistentModes;
        QVector<QVector<Symbol>> possibleContents;
    };

    explicit ComponentConfiguration(const Definition& definition);

    // The type the variant belongs to.
    const ComponentType& getComponentType() const { return m_def.owner; }
    // Identifier of the variant, unique within its type ("confVariantId" of a component).
    const QString& getConfId() const { return m_def.id; }
    const QString& getDescription() const { return m_def.description; }
    int getCapacity() const { return m_def.capacity; }

    const QVector<ComponentConfigurationEntity>& getEntities() const { return m_def.entities; }
    // Part -> the entities of that Part, in catalogue order.
    const QHash<Part, QVector<ComponentConfigurationEntity>>& getConfigurationDetails() const
    {
        return m_byPart;
    }
    // The entities that accept type.
    QVector<ComponentConfigurationEntity> getConfigurationDetailsCopy(const ComponentType& type) const;

    // The number of subcomponents of the entity accepting type that the variant allows: its quantity, or
    // for USE_CAPACITY the capacity less what the fixed entities of the Part take. -1 when no entity or
    // more than one accepts the type.
    int allowedQuantity(const ComponentType& type) const;
    int allowedQuantity(const ComponentConfigurationEntity& entity) const;
    // Whether one more subcomponent of type fits when count of them are installed.
    bool canBeAdded(const ComponentType& type, int count) const;
    // What the fixed entities of part take of the capacity.
    int calculateQuantity(Part part) const;
    // The entities of part as text, one per line, for status notes.
    QString configurationDetailsToString(Part part) const;

    const QVector<ParallelComponent>& getComponentsToParallelCreation() const { return m_def.parallel; }
    // Number of components created with the variant.
    int getParallelComponentsQuantity() const { return m_parallelQuantity; }
    // Whether a component of type created with parent of the given facts belongs to the variant's
    // parallel components (and so cannot be deleted on its own).
    bool meetConditions(const ComponentType& type, const QHash<qint32, qint32>& facts) const;

    const QVector<ConfigurationVariantsPersistentMode>& getPersistentModes() const
    {
        return m_def.persistentModes;
    }
    // Possible contents of the variant: each a list of symbols, its first symbol naming it.
    const QVector<QVector<Symbol>>& getPossibleContents() const { return m_def.possibleContents; }

private:
    Definition m_def;
    QHash<Part, QVector<ComponentConfigurationEntity>> m_byPart;
    int m_parallelQuantity = 0;
};

} // namespace ComponentsData
