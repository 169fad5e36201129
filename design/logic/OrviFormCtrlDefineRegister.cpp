/*
 * Maps a definition's class record to the function that creates its page. Records are compared by
 * address, so each must stay alive and in place as long as the register.
 */
#include "OrviFormCtrlDefineRegister.h"

#include "OrviException.h"
#include "OrviFormCtrlDefine.h"

TOrviFormCtrlDefineRegister &TOrviFormCtrlDefineRegister::Instance()
{
    static TOrviFormCtrlDefineRegister instance;
    return instance;
}

void TOrviFormCtrlDefineRegister::Add(const TOrviClassRecord &AFormCtrlDefineClass,
                                      TOrviFormCtrlDefineViewClass AViewClass)
{
    // The map is tried first: a duplicate raises before FRows is touched, so the map and the
    // ordered rows stay in step.
    if (!FMapList.emplace(&AFormCtrlDefineClass, AViewClass).second)
        RaiseOrviError(QStringLiteral("Duplicates not allowed"));
    FRows.emplace_back(&AFormCtrlDefineClass, AViewClass);
}

TOrviFormCtrlDefineViewClass TOrviFormCtrlDefineRegister::GetViewClass(const TOrviFormCtrlDefine &AFormCtrlDefine) const
{
    const TOrviClassRecord &defineClass = AFormCtrlDefine.ClassRecord();
    const auto found = FMapList.find(&defineClass);
    if (found == FMapList.end())
        RaiseOrviErrorFmt(QStringLiteral("FormCtrlDefineViewClass[%1]没有找到，请联系开发人员检查!"),
                          QString::fromLatin1(defineClass.Name));
    return found->second;
}

std::unique_ptr<TOrviFormCtrlDefineBaseView> TOrviFormCtrlDefineRegister::CreateDefineView(
    const TOrviFormCtrlDefine &AFormCtrlDefine, QWidget *AOwner)
{
    // The page has both a Qt parent and a unique_ptr, so the holder must destroy or release it
    // before AOwner is destroyed.
    return Instance().GetViewClass(AFormCtrlDefine)(AOwner);
}
