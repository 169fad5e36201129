#pragma once
// Registrations of ready-made kinds of properties.

#include <QtCore/QString>

class IClassInfoRegister;
class IClassPtyRegister;

class TOrviClassPtyRegisterHelper
{
public:
    // A writable choice (type 6, free text accepted too) offering every
    // font family installed, in the system's order. Null without a parent.
    static IClassPtyRegister *AddFontNameProp(IClassPtyRegister *AParentProp, const QString &APropName,
                                              const QString &APropCaption);
    static IClassPtyRegister *AddFontNameProp(IClassInfoRegister *AClassInfoRegister, const QString &APropName,
                                              const QString &APropCaption);
};
