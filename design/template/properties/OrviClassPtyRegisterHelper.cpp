/*
 * Adds a property whose choices are the installed font families, using one template for both kinds
 * of parent because each offers the same AddProperty call.
 */
#include "OrviClassPtyRegisterHelper.h"

#include "OrviPtysIntfs.h"

#include <QtGui/QFontDatabase>

namespace OrviClassPtyRegisterHelperImpl {

constexpr int FontNameType = 6;

template <class TParent>
IClassPtyRegister *AddFontName(TParent *AParent, const QString &AName, const QString &ACaption)
{
    if (!AParent)
        return nullptr;
    IClassPtyRegister *property = AParent->AddProperty(AName, ACaption, FontNameType, false);
    // The families are read once, at registration, so a font installed later is missing until the
    // property is registered again. QFontDatabase needs a running QGuiApplication, so registration
    // cannot come before it. If AddProperty gives null, that null goes back to the caller.
    if (property)
        property->AddDefaultItems(QFontDatabase::families());
    return property;
}

} // namespace OrviClassPtyRegisterHelperImpl

IClassPtyRegister *TOrviClassPtyRegisterHelper::AddFontNameProp(IClassPtyRegister *AParentProp,
                                                                const QString &APropName,
                                                                const QString &APropCaption)
{
    return OrviClassPtyRegisterHelperImpl::AddFontName(AParentProp, APropName, APropCaption);
}

IClassPtyRegister *TOrviClassPtyRegisterHelper::AddFontNameProp(IClassInfoRegister *AClassInfoRegister,
                                                                const QString &APropName,
                                                                const QString &APropCaption)
{
    return OrviClassPtyRegisterHelperImpl::AddFontName(AClassInfoRegister, APropName, APropCaption);
}
