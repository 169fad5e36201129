/*
 * Gives script-visible objects their fallback behaviour: formula values become text or a type
 * name, and properties, default values and methods that a subclass does not override raise an
 * error. The list proxy forwards the same calls to one selected item of a borrowed list.
 * UpdateIndex has to select an item before a call is forwarded; without a selection, Current
 * raises an error instead of following a null pointer.
 */
#include "OrviScriptObject.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "OrviException.h"

QString TOrviScriptObject::GetValueStr(const TGxFormulaValue &AValue)
{
    switch (AValue.ValueType) {
    case fvNull:
        return QStringLiteral("NULL");
    case fvNumber:
        return plat::FormatGeneral(AValue.VNumber);
    case fvString:
        return AValue.VString;
    case fvBoolean:
        return AValue.VBoolean ? QStringLiteral("-1") : QStringLiteral("0");
    case fvDate:
        return plat::DateToStr(double(AValue.VNumber));
    case fvDateTime:
        return plat::DateTimeToStr(double(AValue.VNumber));
    default:
        // References, areas, arrays, errors and objects have no text of their own here, so their
        // type name stands in for it.
        return GetValueTypeStr(AValue);
    }
}

QString TOrviScriptObject::GetValueTypeStr(const TGxFormulaValue &AValue)
{
    switch (AValue.ValueType) {
    case fvNull:
        return QStringLiteral("空值");
    case fvNumber:
        return QStringLiteral("数字");
    case fvString:
        return QStringLiteral("字符串");
    case fvBoolean:
        return QStringLiteral("Boolean");
    case fvRef:
        return QStringLiteral("表格引用");
    case fvArea:
        return QStringLiteral("表格区域");
    case fvArray:
        return QStringLiteral("数组对象");
    case fvError:
        return QStringLiteral("错误对象");
    case fvObject:
        return QStringLiteral("对象");
    case fvDate:
        return QStringLiteral("日期");
    case fvDateTime:
        return QStringLiteral("日期时间");
    }
    return QStringLiteral("未知类型");
}

void TOrviScriptObject::GetPropValue(const QString &APropCaption, TGxFormulaValue &)
{
    RaiseOrviErrorFmt(QStringLiteral("%1属性无实现,请联系开发人员检查"), APropCaption);
}

void TOrviScriptObject::GetDefaultPropValue(TGxFormulaValue &)
{
    RaiseOrviError(QStringLiteral("没有默认值"));
}

void TOrviScriptObject::Invoke(const QString &AMethodName, std::span<const TGxFormulaValue>, TGxFormulaValue &)
{
    RaiseOrviErrorFmt(QStringLiteral("对象未实现方法[%1],请检查"), AMethodName);
}

void TOrviScriptObject::Invoke(const QString &AMethodName, const TGxFormulaValue &AValue, TGxFormulaValue &AResult)
{
    // The span covers just AValue and is valid during this call, so an override must not keep it.
    // The call is virtual and lands in the subclass's span version.
    Invoke(AMethodName, std::span<const TGxFormulaValue>(&AValue, 1), AResult);
}

TOrviScriptObjectIntfListProxy::TOrviScriptObjectIntfListProxy(const std::vector<IInterface *> &AScriptObjectList)
    : FScriptObjectList(AScriptObjectList)
{
}

void TOrviScriptObjectIntfListProxy::UpdateIndex(std::int32_t AIndex)
{
    // A bad index throws before anything is changed, so the earlier selection stays in force.
    if (AIndex < 0 || std::size_t(AIndex) >= FScriptObjectList.size())
        throw EListError(AIndex);
    IInterface *item = FScriptObjectList[std::size_t(AIndex)];
    // The old selection is dropped before the new item is tested, so a failed selection leaves no
    // current item rather than the previous one.
    FCurScrintObj.reset();
    FCurScrintObjIntf = nullptr;
    auto *access = Supports<IGxFormulaObjectPropAccess>(item);
    if (!access)
        RaiseOrviError(QStringLiteral("当前控件不支持IOrviScriptObject, 请联系开发人员检查！"));
    // The counted reference keeps the item alive while the raw property-access pointer beside it
    // is in use; the two must be set and cleared together.
    FCurScrintObj = item;
    FCurScrintObjIntf = access;
}

IGxFormulaObjectPropAccess &TOrviScriptObjectIntfListProxy::Current() const
{
    if (!FCurScrintObjIntf)
        RaiseOrviError(QStringLiteral("当前控件不支持IOrviScriptObject, 请联系开发人员检查！"));
    return *FCurScrintObjIntf;
}

void TOrviScriptObjectIntfListProxy::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    Current().GetPropValue(APropCaption, AResult);
}

void TOrviScriptObjectIntfListProxy::GetDefaultPropValue(TGxFormulaValue &AResult)
{
    Current().GetDefaultPropValue(AResult);
}

void TOrviScriptObjectIntfListProxy::Invoke(const QString &AMethodName, std::span<const TGxFormulaValue> AArgs,
                                            TGxFormulaValue &AResult)
{
    Current().Invoke(AMethodName, AArgs, AResult);
}
