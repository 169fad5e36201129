// The process's property register, the property-supporting base and the
// registration procedures.

#include "OrviPtysRegister.h"

#include "Exception.h"
#include "GxShapeJson.h"

#include <QtCore/QDebug>

#include <algorithm>

namespace OrviPtyEditorsRegisterImpl {

template <class T, class TPredicate>
T *Newest(const std::vector<std::unique_ptr<T>> &AList, TPredicate APredicate)
{
    const auto found = std::find_if(AList.rbegin(), AList.rend(), [&](const auto &AEntry) { return APredicate(*AEntry); });
    return found == AList.rend() ? nullptr : found->get();
}

void PrepareBelow(const TOrviPtyEditorsRegister &ARegister, TOrviClassPty *AProperty);

// Prepares, last to first, the properties AAt(0 .. ACount - 1) that have no
// sub-properties yet with the editor of their type, and what they get.
void PrepareEach(const TOrviPtyEditorsRegister &ARegister, int ACount,
                 const std::function<TOrviClassPty *(int)> &AAt)
{
    for (int i = ACount - 1; i >= 0; --i) {
        TOrviClassPty *property = AAt(i);
        TOrviClassPtyEditor *editor = ARegister.FindEditor(property->PropertyType());
        if (property->IsAggregateProperty() || !editor)
            continue;
        editor->PrepareProperty(property);
        PrepareBelow(ARegister, property);
    }
}

void PrepareBelow(const TOrviPtyEditorsRegister &ARegister, TOrviClassPty *AProperty)
{
    PrepareEach(ARegister, AProperty->SubPropertyCount(), [AProperty](int AIndex) { return AProperty->SubProperty(AIndex); });
}

void PrepareTopLevel(const TOrviPtyEditorsRegister &ARegister, TOrviClassInfo *AInfo)
{
    PrepareEach(ARegister, AInfo->PropertyCount(), [AInfo](int AIndex) { return AInfo->Property(AIndex); });
}

void UnprepareBelow(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty)
{
    for (int i = AProperty->SubPropertyCount() - 1; i >= 0; --i) {
        TOrviClassPty *sub = AProperty->SubProperty(i);
        if (!sub->IsAggregateProperty())
            continue;
        if (sub->PropertyType() == AEditor->PropertyType())
            AEditor->UnprepareProperty(sub);
        UnprepareBelow(AEditor, sub);
    }
}

} // namespace OrviPtyEditorsRegisterImpl

using namespace OrviPtyEditorsRegisterImpl;

void TOrviPtyEditorsRegister::InstallShapeClassLookups()
{
    GxShapeJson::SetShapeClassCallbacks(
        [this](const QString &AName) -> const TGxShapeClass * {
            const TOrviClassRecord *record = FindClassByName(AName);
            return record ? record->ShapeClass : nullptr;
        },
        [this](const TGxShapeClass *AClass) {
            TOrviClassInfo *info = FindShapeClassInfo(AClass);
            return info ? info->ShapeClassName() : QString();
        },
        [this](const TGxShapeClass *AClass) {
            TOrviClassInfo *info = FindShapeClassInfo(AClass);
            return info ? info->Describe() : QString();
        });
}

TOrviPtyEditorsRegister::~TOrviPtyEditorsRegister()
{
    if (EditorsManager() == this)
        GxShapeJson::SetShapeClassCallbacks(nullptr, nullptr, nullptr);
}

TOrviPtyEditorsRegister *TOrviPtyEditorsRegister::EditorsManager()
{
    static TOrviPtyEditorsRegister *manager = [] {
        static TOrviPtyEditorsRegister instance;
        instance.InstallShapeClassLookups();
        return &instance;
    }();
    return manager;
}

void TOrviPtyEditorsRegister::RegisterPtysClass(std::unique_ptr<TOrviClassInfo> AInfo)
{
    if (!AInfo)
        return;
    if (FindClassInfo(AInfo->ShapeClassName()))
        throw EPlainError(QStringLiteral("重复注册类型 [") + AInfo->ShapeClassName() + u']');
    FRegClass.push_back(std::move(AInfo));
    PrepareTopLevel(*this, FRegClass.back().get());
}

void TOrviPtyEditorsRegister::RegisterPtysClass(TOrviClassInfo *AInfo)
{
    const bool listed = std::any_of(FRegClass.begin(), FRegClass.end(),
                                    [AInfo](const auto &AListed) { return AListed.get() == AInfo; });
    if (listed)
        PrepareTopLevel(*this, AInfo);
}

void TOrviPtyEditorsRegister::UnregisterPtysClass(const QString &AName)
{
    const TOrviClassInfo *info = FindClassInfo(AName);
    std::erase_if(FRegClass, [info](const auto &AListed) { return AListed.get() == info; });
}

TOrviClassPtyEditor *TOrviPtyEditorsRegister::RegisterPropertyEditor(std::unique_ptr<TOrviClassPtyEditor> AEditor,
                                                                     int AType)
{
    if (!AEditor)
        return nullptr;
    UnregisterPropertyEditor(AType);
    AEditor->SetPropertyType(AType);
    FRegPtyEditor.push_back(std::move(AEditor));
    PrepareForEditor(FRegPtyEditor.back().get());
    return FRegPtyEditor.back().get();
}

void TOrviPtyEditorsRegister::PrepareForEditor(TOrviClassPtyEditor *AEditor)
{
    for (auto info = FRegClass.rbegin(); info != FRegClass.rend(); ++info) {
        for (int i = (*info)->PropertyCount() - 1; i >= 0; --i) {
            TOrviClassPty *property = (*info)->Property(i);
            if (property->PropertyType() != AEditor->PropertyType())
                continue;
            AEditor->PrepareProperty(property);
            PrepareBelow(*this, property);
        }
    }
}

void TOrviPtyEditorsRegister::UnregisterPropertyEditor(int AType)
{
    TOrviClassPtyEditor *editor = FindEditor(AType);
    if (!editor)
        return;
    for (auto info = FRegClass.rbegin(); info != FRegClass.rend(); ++info) {
        for (int i = (*info)->PropertyCount() - 1; i >= 0; --i) {
            TOrviClassPty *property = (*info)->Property(i);
            if (property->PropertyType() != AType)
                continue;
            editor->UnprepareProperty(property);
            UnprepareBelow(editor, property);
        }
    }
    std::erase_if(FRegPtyEditor, [editor](const auto &AListed) { return AListed.get() == editor; });
}

void TOrviPtyEditorsRegister::EnumClasses(const TOrviEnumClassProc &AProc)
{
    if (!AProc)
        return;
    for (auto info = FRegClass.rbegin(); info != FRegClass.rend(); ++info)
        AProc(info->get());
}

TOrviClassInfo *TOrviPtyEditorsRegister::FindClassInfo(const TOrviClassRecord *AClass) const
{
    return AClass ? Newest(FRegClass, [AClass](const TOrviClassInfo &AInfo) { return AInfo.ShapeClass() == AClass; })
                  : nullptr;
}

TOrviClassInfo *TOrviPtyEditorsRegister::FindClassInfo(const QString &AName) const
{
    return Newest(FRegClass, [&AName](const TOrviClassInfo &AInfo) { return AInfo.ShapeClassName() == AName; });
}

TOrviClassInfo *TOrviPtyEditorsRegister::FindShapeClassInfo(const TGxShapeClass *AClass) const
{
    return AClass ? Newest(FRegClass,
                           [AClass](const TOrviClassInfo &AInfo) {
                               return AInfo.ShapeClass() && AInfo.ShapeClass()->ShapeClass == AClass;
                           })
                  : nullptr;
}

const TOrviClassRecord *TOrviPtyEditorsRegister::FindClassByName(const QString &AName) const
{
    const TOrviClassInfo *info = FindClassInfo(AName);
    return info ? info->ShapeClass() : nullptr;
}

QString TOrviPtyEditorsRegister::GetRegClassName(const TOrviClassRecord *AClass) const
{
    const TOrviClassInfo *info = FindClassInfo(AClass);
    return info ? info->ShapeClassName() : QString();
}

QString TOrviPtyEditorsRegister::GetRegClassCaption(const TOrviClassRecord *AClass) const
{
    const TOrviClassInfo *info = FindClassInfo(AClass);
    return info ? info->Describe() : QString();
}

TOrviClassPtyEditor *TOrviPtyEditorsRegister::FindEditor(int AType) const
{
    return Newest(FRegPtyEditor, [AType](const TOrviClassPtyEditor &AEditor) { return AEditor.PropertyType() == AType; });
}

// ---- TOrviPropertySupport

TOrviPropertySupport::~TOrviPropertySupport()
{
    if (FRefCount != 0)
        qWarning("TOrviPropertySupport freed with %d references left", int(FRefCount));
}

std::int32_t TOrviPropertySupport::_AddRef()
{
    return IsRefCounted() ? ++FRefCount : -1;
}

std::int32_t TOrviPropertySupport::_Release()
{
    if (!IsRefCounted())
        return -1;
    const std::int32_t count = --FRefCount;
    if (count == 0)
        delete this;
    return count;
}

IClassInfoRegister *TOrviPropertySupport::GetClassInfo()
{
    return TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(&ClassRecord());
}

QString TOrviPropertySupport::GetCtrlClassName()
{
    return TOrviPtyEditorsRegister::EditorsManager()->GetRegClassName(&ClassRecord());
}

QString TOrviPropertySupport::GetCtrlClassCaption()
{
    return TOrviPtyEditorsRegister::EditorsManager()->GetRegClassCaption(&ClassRecord());
}

QString TOrviPropertySupport::GetPropertyText(const QString &AName)
{
    return GetPropertyValue(AName).ToText();
}

TOrviVariant TOrviPropertySupport::GetPropertyValue(const QString &)
{
    return TOrviVariant();
}

void TOrviPropertySupport::SetPropertyValue(const QString &, const TOrviVariant &) {}

// ---- registration procedures

void RegisterPropertyClass(const TOrviClassRecord *AClass, const QString &AName, const QString &ACaption,
                           const QString &AGroup)
{
    if (!AClass)
        return;
    const QString name = AName.isEmpty() ? QString::fromLatin1(AClass->Name + 1) : AName;
    auto info = std::make_unique<TOrviClassInfo>(AClass, name, ACaption.isEmpty() ? name : ACaption, AGroup);
    if (AClass->RegisterClass)
        AClass->RegisterClass(info.get());
    TOrviPtyEditorsRegister::EditorsManager()->RegisterPtysClass(std::move(info));
}

TOrviClassPtyEditor *RegisterPtyEditor(std::unique_ptr<TOrviClassPtyEditor> AEditor, int AType)
{
    return TOrviPtyEditorsRegister::EditorsManager()->RegisterPropertyEditor(std::move(AEditor), AType);
}

IClassPtyRegister *AddClassProperty(IClassInfoRegister *AInfo, const QString &AName, int AType, bool AOnlyRead)
{
    return AInfo ? AInfo->AddProperty(AName, AName, AType, AOnlyRead) : nullptr;
}

IClassPtyRegister *AddClassEnumProperty(IClassInfoRegister *AInfo, const QString &AName, const QStringList &AItems,
                                        bool AOnlyRead, int AType)
{
    IClassPtyRegister *property = AddClassProperty(AInfo, AName, AType, AOnlyRead);
    if (property)
        property->AddDefaultItems(AItems);
    return property;
}

IClassPtyRegister *AddPtyProperty(IClassPtyRegister *AProperty, const QString &AName, const QString &ADescribe,
                                  bool AOnlyRead, int AType)
{
    return AProperty ? AProperty->AddProperty(AName, ADescribe, AType, AOnlyRead) : nullptr;
}

IClassPtyRegister *AddPtyEnumProperty(IClassPtyRegister *AProperty, const QString &AName, const QString &ADescribe,
                                      bool AOnlyRead, int AType, const QStringList &AItems)
{
    IClassPtyRegister *property = AddPtyProperty(AProperty, AName, ADescribe, AOnlyRead, AType);
    if (property)
        property->AddDefaultItems(AItems);
    return property;
}
