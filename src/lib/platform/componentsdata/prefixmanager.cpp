/*
 * Reads a type's identifier prefix from the catalogue entry of its Part. When the entry or its
 * prefix is missing, it logs a warning and falls back to "X".
 */
#include "prefixmanager.h"

#include "cataloguelogging.h"
#include "componentsdatabase.h"

#include <QtDebug>

namespace ComponentsData {

QString PrefixManager::getPrefix(const ComponentType& type)
{
    const Catalogue::PartInfo* part = ComponentsDatabase::catalogue().part(type.getPart());
    if (!part || part->prefix.isEmpty()) {
        qCWarning(lcCatalogue).noquote() << "No identifier prefix for" << type.toString(true);
        return QStringLiteral("X");
    }
    return part->prefix;
}

} // namespace ComponentsData
