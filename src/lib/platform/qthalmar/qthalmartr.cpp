/*
 * Looks up numbered phrases in the panel data through a singleton that is rebuilt when
 * PanelData::instance() returns a different object.
 */
#include "qthalmartr.h"

#include "paneldata.h"
#include "panellogging.h"

#include <QtDebug>

#include <memory>

QtHalmarTr* QtHalmarTr::instance()
{
    static std::unique_ptr<QtHalmarTr> tr;
    const PanelData* data = PanelData::instance();
    if (!data) {
        return nullptr;
    }
    // The previous object is deleted on a rebuild, so pointers to it must not be kept.
    if (!tr || tr->m_data != data) {
        tr.reset(new QtHalmarTr(data));
    }
    return tr.get();
}

QString QtHalmarTr::phrase(int k) const
{
    const auto it = m_data->phrases().constFind(k);
    if (it == m_data->phrases().constEnd()) {
        qCWarning(lcPanel) << "No panel phrase" << k;
        return {};
    }
    return it.value();
}

bool QtHalmarTr::hasPhrase(int k) const
{
    // Unlike phrase(), a miss here logs nothing.
    return m_data->phrases().contains(k);
}
