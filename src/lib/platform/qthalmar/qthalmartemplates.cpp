/*
 * Keeps one static list of template objects built from the panel data's templates, and rebuilds it
 * whenever PanelData::instance() returns a different object.
 */
#include "qthalmartemplates.h"

#include <memory>
#include <vector>

QList<QtHalmarWariantAlarmowania*> QtHalmarTemplates::getWariantyAlarmowaniaSzablony()
{
    static const PanelData* builtFrom = nullptr;
    static std::vector<std::unique_ptr<QtHalmarWariantAlarmowania>> templates;
    const PanelData* data = PanelData::instance();
    if (data != builtFrom) {
        // Clearing destroys the old objects, so pointers handed out earlier dangle.
        templates.clear();
        builtFrom = data;
        // A null instance leaves the list empty until a later call sees data.
        if (data) {
            for (const PanelData::AlarmVariant& t : data->templates()) {
                templates.push_back(std::make_unique<QtHalmarWariantAlarmowania>(t));
                // Overwrites the number in this copy only; the panel data itself keeps its stored
                // number.
                templates.back()->setNumer(t.marker);
            }
        }
    }
    QList<QtHalmarWariantAlarmowania*> result;
    for (const auto& t : templates) {
        result.append(t.get());
    }
    return result;
}
