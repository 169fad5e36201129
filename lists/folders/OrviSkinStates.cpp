/*
 * Reads a state's colour from the child object under its key, with the caller's default.
 */
#include "OrviSkinStates.h"

void TOrviSkinStateColor::LoadFromJson(const plat::JsonPtr &AParentJo, const QString &AStatusPropName,
                                       plat::TColor ADefColor)
{
    SetColor(SkinReadChildBgColor(AParentJo, AStatusPropName, ADefColor));
}
