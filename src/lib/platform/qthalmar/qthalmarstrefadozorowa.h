/*
 * Holds a zone's number, its normal variant, its personnel-absent variant and its description. All
 * are fixed at construction, and the getters only read them.
 */
#pragma once

#include <QString>

// A detection zone of the panel configuration.
class QtHalmarStrefaDozorowa
{
public:
    QtHalmarStrefaDozorowa(int id, int variant, int personnelAbsentVariant, const QString& description)
        : m_id(id)
        , m_variant(variant)
        , m_personnelAbsentVariant(personnelAbsentVariant)
        , m_description(description)
    {
    }

    int getId() const { return m_id; }
    int getWariant() const { return m_variant; }
    // The variant that applies while personnel are absent.
    int getWariantPN() const { return m_personnelAbsentVariant; }
    const QString& getOpis() const { return m_description; }

private:
    int m_id;
    int m_variant;
    int m_personnelAbsentVariant;
    QString m_description;
};
