/*
 * Wraps the stored data of one criterion and its display name. The logic and coincidence getters
 * cast the stored numbers straight to hardware enums, and the inputs are built once, in the
 * constructor.
 */
#pragma once

#include "hardwareenums.h"
#include "paneldata.h"
#include "qthalmarkryteriumwejscie.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

// A criterion of the panel configuration with its inputs (owned).
class QtHalmarKryterium
{
public:
    // Made by QtHalmarConfig, which owns it.
    QtHalmarKryterium(const QtHalmarConfig* config, const PanelData::Criterion& data, const QString& name);

    // The panel's own criterion number, as stored in the data.
    int GetId() const { return m_data.id; }
    const QString& GetNazwa() const { return m_name; }
    Hardware::CriterionLogic getCriterionLogic() const
    {
        return static_cast<Hardware::CriterionLogic>(m_data.logic);
    }
    Hardware::CriterionCoincidence getCriterionCoincidence() const
    {
        return static_cast<Hardware::CriterionCoincidence>(m_data.coincidence);
    }
    // The k of a k-out-of-n rule, read straight from the data.
    unsigned GetK() const { return m_data.kOutOfN; }

    QList<QtHalmarKryteriumWejscie*> inputs() const;

private:
    PanelData::Criterion m_data;
    QString m_name;
    // Held through unique_ptr so that each input keeps its address however the vector is laid out.
    std::vector<std::unique_ptr<QtHalmarKryteriumWejscie>> m_inputs;
};
