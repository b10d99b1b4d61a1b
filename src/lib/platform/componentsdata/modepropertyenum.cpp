/*
 * Looks up a mode property's definition in the catalogue and returns its documentation number, or
 * 0 when the catalogue has no definition for the id.
 */
#include "modepropertyenum.h"

#include "componentsdatabase.h"

namespace ComponentsData {

int ModePropertyEnum::getIdFromDocumentation(ModePropertyId property)
{
    const Catalogue::PropertyDef* def = ComponentsDatabase::catalogue().property(property);
    return def ? def->documentationId : 0;
}

} // namespace ComponentsData
