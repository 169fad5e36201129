#include "OrviException.h"

#include <JsonNode.h>

EOrviException::EOrviException(const QString &AMsg, bool AIsShowMsg)
    : Exception(AMsg), FIsShowMsg(AIsShowMsg)
{
}

EOrviException::EOrviException(const QString &AMsg, const EOrviException &APrevious)
    : Exception(AMsg), FMsgList(APrevious.FMsgList.value_or(QStringList()))
{
    FMsgList->prepend(APrevious.Message());
}

EOrviException EOrviException::CreateWithDetail(const QString &AMsg, const QString &ADetail)
{
    EOrviException result(AMsg);
    result.AddDetail(ADetail);
    return result;
}

EOrviException EOrviException::CreateAssign(const EOrviException &E)
{
    EOrviException result(E.Message(), E.IsShowMsg());
    result.AssignMsgList(E);
    return result;
}

void EOrviException::AddDetail(const QString &ADetail)
{
    if (ADetail.isEmpty())
        return;
    if (!FMsgList)
        FMsgList.emplace();
    FMsgList->append(ADetail);
}

void EOrviException::AssignMsgList(const EOrviException &E)
{
    if (E.FMsgList)
        FMsgList = E.FMsgList;
}

void EOrviException::GetDetailMsg(QStringList &ATarget, bool AIsAddMsgToDetail) const
{
    if (!FMsgList) {
        ATarget.append(Message());
        return;
    }
    ATarget = *FMsgList;
    if (AIsAddMsgToDetail)
        ATarget.append(Message());
}

bool EOrviException::GetDetailMsgStr(QString &AText) const
{
    if (!FMsgList)
        return false;
    AText.clear();
    for (const QString &line : *FMsgList)
        AText += line + QStringLiteral("\r\n");
    return true;
}

std::unique_ptr<EOrviException> EOrviException::Clone() const
{
    return std::make_unique<EOrviException>(Message(), *this);
}

EOrviIgnoreException::EOrviIgnoreException() : TOrviRaisable(QString())
{
}

std::unique_ptr<EOrviException> EOrviIgnoreException::Clone() const
{
    return std::make_unique<EOrviIgnoreException>();
}

EOrviTopException::EOrviTopException(const QString &AMsg, bool AIsWarnning)
    : TOrviRaisable(AMsg), FIsWarnning(AIsWarnning)
{
}

EOrviTopException EOrviTopException::CreateAppend(const QString &AContext, EOrviException &E)
{
    EOrviTopException result(QStringLiteral("%1,%2").arg(AContext, E.Message()), false);
    result.MsgList() = E.TakeMsgList();
    return result;
}

std::unique_ptr<EOrviException> EOrviTopException::Clone() const
{
    auto result = std::make_unique<EOrviTopException>(Message(), FIsWarnning);
    result->FCanAppend = FCanAppend;
    result->AssignMsgList(*this);
    return result;
}

EOrviNullParamException::EOrviNullParamException(const QString &AMethodName, const QString &AParamName)
    : TOrviRaisable(QStringLiteral("%1方法的参数%2为空, 请联系开发人员检查!").arg(AMethodName, AParamName), false),
      FMethodName(AMethodName), FParamName(AParamName)
{
    SetIsShowMsg(true);
}

std::unique_ptr<EOrviException> EOrviNullParamException::Clone() const
{
    return std::make_unique<EOrviNullParamException>(FMethodName, FParamName);
}

EOrviLoadJsonErrorException::EOrviLoadJsonErrorException(const QString &AMsg, const QString &AJson)
    : TOrviRaisable(AMsg, true), JSONStr(AJson)
{
}

EOrviLoadJsonErrorException EOrviLoadJsonErrorException::CreateAsJSON(const QString &AMsg, const QString &AJson)
{
    return EOrviLoadJsonErrorException(AMsg, AJson);
}

EOrviLoadJsonErrorException EOrviLoadJsonErrorException::CreateAsJSON(const QString &AMsg,
                                                                      const plat::JsonPtr &AJsonJo)
{
    return EOrviLoadJsonErrorException(AMsg, AJsonJo ? AJsonJo->AsJson() : QString());
}

std::unique_ptr<EOrviException> EOrviLoadJsonErrorException::Clone() const
{
    return std::unique_ptr<EOrviException>(new EOrviLoadJsonErrorException(Message(), JSONStr));
}

EOrviDevIntfNoImpException::EOrviDevIntfNoImpException(const QString &AClassName, const QString &AIntfName)
    : TOrviRaisable(QStringLiteral("%1未实现接口%2，请联系开发人员检查!").arg(AClassName, AIntfName), true)
{
}

EOrviDevMethodNoImpException::EOrviDevMethodNoImpException(const QString &AClassName, const QString &AMethodName)
    : TOrviRaisable(QStringLiteral("%1的方法%2未实现，请联系开发人员检查!").arg(AClassName, AMethodName), true)
{
}

EOrviDevMethodNoSupportException::EOrviDevMethodNoSupportException(const QString &AClassName,
                                                                   const QString &AMethodName)
    : TOrviRaisable(QStringLiteral("%1的方法%2暂不支持，如果需要请联系开发人员!").arg(AClassName, AMethodName), true)
{
}

EOrviPropNotFindException::EOrviPropNotFindException(const QString &APlace, const QString &APropName)
    : TOrviRaisable(QStringLiteral("%1的属性%2未实现，请联系开发人员检查!").arg(APlace, APropName), true)
{
}

EOrviPropValueNotHandleException::EOrviPropValueNotHandleException(const QString &APropName,
                                                                   const QString &APropValue)
    : TOrviRaisable(QStringLiteral("%1的属性的值%2未处理，请联系开发人员检查!").arg(APropName, APropValue), true)
{
}

EOrviErrorInvokeMethodException::EOrviErrorInvokeMethodException(const QString &AClassName,
                                                                 const QString &AMethodName)
    : TOrviRaisable(QStringLiteral("%1的方法%2不应该被调用，请联系开发人员检查!").arg(AClassName, AMethodName), true)
{
}

EOrviDevMethodParamIsNullException::EOrviDevMethodParamIsNullException(const QString &AClassName,
                                                                       const QString &AMethodName,
                                                                       const QString &AParamName)
    : TOrviRaisable(QStringLiteral("%1中方法%2的参数%3不能为空, 联系开发人员检查!")
                        .arg(AClassName, AMethodName, AParamName),
                    true)
{
}

void RaiseOrviError(const QString &AMsg)
{
    throw EOrviException(AMsg);
}

void RaiseOrviErrorDetail(const QString &AMsg, const QString &ADetail)
{
    throw EOrviException::CreateWithDetail(AMsg, ADetail);
}

namespace {

QString MessageOf(const std::exception &E)
{
    if (const auto *ours = dynamic_cast<const Exception *>(&E))
        return ours->Message();
    return QString::fromUtf8(E.what());
}

} // namespace

void ReraiseWithContext(const QString &AContext, std::exception &E, TOrviAppend AAppend)
{
    if (dynamic_cast<EOrviIgnoreException *>(&E))
        RaiseIgnore();
    if (auto *top = dynamic_cast<EOrviTopException *>(&E)) {
        if (AAppend == TOrviAppend::Append && top->CanAppend())
            throw EOrviTopException::CreateAppend(AContext, *top);
        top->Clone()->Raise();
    }
    if (auto *family = dynamic_cast<EOrviException *>(&E))
        throw EOrviException(AContext, *family);
    throw EOrviException(QStringLiteral("%1 错误信息:%2").arg(AContext, MessageOf(E)));
}

void RaiseIgnore()
{
    throw EOrviIgnoreException();
}
