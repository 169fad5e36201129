#include "OrviSrcObjectFinder.h"

#include "OrviException.h"
#include "OrviExpressionHelper.h"
#include "OrviModelJson_p.h"
#include "OrviObjPathName_p.h"

QString OrviReplaceObjPathName(const QString &APath, const QString &AOldObjName, const QString &ANewObjName)
{
    if (AOldObjName.isEmpty())
        return APath;
    for (qsizetype at = APath.indexOf(AOldObjName, 0, Qt::CaseInsensitive); at >= 0;
         at = APath.indexOf(AOldObjName, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + AOldObjName.size();
        if ((at == 0 || APath[at - 1] == u'.') && (end == APath.size() || APath[end] == u'.'))
            return QString(APath).replace(at, AOldObjName.size(), ANewObjName);
    }
    return APath;
}

void TOrviInnerQueryFuncDataSrc::Assign(const TOrviDataSrcDefine *ASrc)
{
    TOrviQueryFuncDataSrc::Assign(ASrc);
    if (const auto *source = dynamic_cast<const TOrviInnerQueryFuncDataSrc *>(ASrc))
        DataSpecType = source->DataSpecType;
}

std::unique_ptr<TOrviDataSrcDefine> TOrviInnerQueryFuncDataSrc::Clone() const
{
    auto result = std::make_unique<TOrviInnerQueryFuncDataSrc>();
    result->Assign(this);
    return result;
}

void TOrviInnerQueryFuncDataSrc::SaveInto(const plat::JsonPtr &AJson) const
{
    AJson->SetString(SrcTypeKey(), SrcType());
    SaveJson(AJson);
}

namespace OrviSrcObjectFinderP {

// The class an element of a source array names.
std::unique_ptr<TOrviSrcObjectFinder> CreateFinder(const plat::TJsonNode &AJo)
{
    bool isFunction = false;
    if (AJo.Contains(QStringLiteral("type")))
        isFunction = AJo.GetString(QStringLiteral("type")) == TOrviQueryFuncDataSrc::SrcTypeWord();
    else if (AJo.Contains(QStringLiteral("srcObjectType")))
        isFunction = AJo.GetString(QStringLiteral("srcObjectType")) == u"dataspec";
    if (isFunction)
        return std::make_unique<TOrviQueryFuncDataSrcObjFinder>();
    return std::make_unique<TOrviTableSrcObjectFinder>();
}

bool IsObject(const plat::JsonPtr &AJo)
{
    return AJo && AJo->IsKind(plat::TJsonKind::Object);
}

} // namespace OrviSrcObjectFinderP

plat::JsonPtr TOrviSrcObjectFinder::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    GetSrcObject(result);
    result->SetString(QStringLiteral("type"), SrcObjType());
    result->SetString(QStringLiteral("varName"), VarName.trimmed());
    result->SetBoolean(QStringLiteral("isChildSource"), IsChildSrc);
    result->Set(QStringLiteral("subSrcObjectList"), SaveSubSources());
    return result;
}

void TOrviSrcObjectFinder::ReadFromJson(const plat::JsonPtr &ASrcObjectFinderJo)
{
    if (!OrviSrcObjectFinderP::IsObject(ASrcObjectFinderJo))
        return;
    const plat::TJsonNode &json = *ASrcObjectFinderJo;
    ReadSrcObject(ASrcObjectFinderJo);
    json.ReadString(QStringLiteral("varName"), VarName);
    json.ReadBoolean(QStringLiteral("isChildSource"), IsChildSrc);
    ReadSubSources(json.Get(QStringLiteral("subSrcObjectList")));
}

void TOrviSrcObjectFinder::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    for (TOrviSrcObjectFinder *source : *this)
        source->ReplaceObjName(AOldObjName, ANewObjName);
}

void TOrviSrcObjectFinder::ReadSubSources(const plat::JsonPtr &ASrcObjectListJo)
{
    Clear();
    if (!OrviIsArray(ASrcObjectListJo))
        return;
    for (const plat::JsonPtr &element : ASrcObjectListJo->Elements()) {
        std::unique_ptr<TOrviSrcObjectFinder> source = OrviSrcObjectFinderP::CreateFinder(*element);
        source->ReadFromJson(element);
        Add(std::move(source));
    }
}

plat::JsonPtr TOrviSrcObjectFinder::SaveSubSources() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviSrcObjectFinder *source : *this)
        result->Append(source->SaveToJson());
    return result;
}

void TOrviTableSrcObjectFinder::ReadSrcObject(const plat::JsonPtr &AJo)
{
    SrcObject = AJo->GetString(QStringLiteral("srcObject"));
}

void TOrviTableSrcObjectFinder::GetSrcObject(const plat::JsonPtr &AJo) const
{
    AJo->SetString(QStringLiteral("srcObject"), SrcObject);
}

plat::JsonPtr TOrviTableSrcObjectFinder::SaveToJson() const
{
    plat::JsonPtr result = TOrviSrcObjectFinder::SaveToJson();
    result->SetString(QStringLiteral("filter"), FilterStr.trimmed());
    return result;
}

void TOrviTableSrcObjectFinder::ReadFromJson(const plat::JsonPtr &ASrcObjectFinderJo)
{
    TOrviSrcObjectFinder::ReadFromJson(ASrcObjectFinderJo);
    FilterStr = OrviSrcObjectFinderP::IsObject(ASrcObjectFinderJo)
                    ? ASrcObjectFinderJo->GetString(QStringLiteral("filter"))
                    : QString();
}

void TOrviTableSrcObjectFinder::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    SrcObject = OrviReplaceObjPathName(SrcObject, AOldObjName, ANewObjName);
    FilterStr = TOrviExpressionHelper::ReplaceObjName(FilterStr, AOldObjName, ANewObjName);
    TOrviSrcObjectFinder::ReplaceObjName(AOldObjName, ANewObjName);
}

void TOrviQueryFuncDataSrcObjFinder::ReadSrcObject(const plat::JsonPtr &AJo)
{
    if (AJo->Contains(QStringLiteral("srcObjectType")))
        return ReadOlderSrcObject(*AJo);
    FDataSrc.ReadFromJson(AJo);
    std::int64_t kind = -1;
    if (TOrviQueryFuncDataSrc::GetFuncType(AJo->Get(QStringLiteral("functionType")), kind) && kind >= lrtSystemVariant &&
        kind <= lrtTreeSelect)
        FDataSrc.DataSpecType = TOrviDataSpecType(kind);
}

void TOrviQueryFuncDataSrcObjFinder::ReadOlderSrcObject(const plat::TJsonNode &AJo)
{
    FDataSrc.SetTemplateID(QStringLiteral("0"));
    FDataSrc.ParamBindManager().ReadFromJson(AJo.Get(QStringLiteral("paramBindList")));
    const QString srcObject = AJo.GetString(QStringLiteral("srcObject"));
    const bool hasDigit = !srcObject.isEmpty() && srcObject[0] >= u'0' && srcObject[0] <= u'9';
    const int digit = hasDigit ? srcObject[0].unicode() - u'0' : -1;
    // Only 0 to 4 name a kind; other digits keep the name with the default kind.
    FDataSrc.DataSpecType = digit >= lrtSystemVariant && digit <= lrtTreeSelect ? TOrviDataSpecType(digit) : lrtListSelect;
    FDataSrc.DataSpecName = hasDigit ? srcObject.mid(2) : QString();
}

void TOrviQueryFuncDataSrcObjFinder::GetSrcObject(const plat::JsonPtr &AJo) const
{
    FDataSrc.SaveInto(AJo);
}

void TOrviQueryFuncDataSrcObjFinder::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    FDataSrc.ParamBindManager().ReplaceObjName(AOldObjName, ANewObjName);
    TOrviSrcObjectFinder::ReplaceObjName(AOldObjName, ANewObjName);
}

void TOrviSrcObjectFinderRoot::ReadSrcObject(const plat::JsonPtr &)
{
    RaiseOrviError(QStringLiteral("SrcObjectFinderRoot.ReadSrcObject不应该被调用，请联系开发人员检查!"));
}

void TOrviSrcObjectFinderRoot::GetSrcObject(const plat::JsonPtr &) const
{
    RaiseOrviError(QStringLiteral("SrcObjectFinderRoot.GetSrcObject不应该被调用，请联系开发人员检查!"));
}

void TOrviDataSrcManager::ReadFromJson(const plat::JsonPtr &ASrcFinderManagerJO)
{
    FVirtualRoot.ReadSubSources(ASrcFinderManagerJO);
}

void TOrviDataSrcManager::ReadFromJsonStr(const QString &ASrcFinderManagerJoStr)
{
    ReadFromJson(plat::TJsonNode::Parse(ASrcFinderManagerJoStr));
}

plat::JsonPtr TOrviDataSrcManager::SaveToJson() const
{
    return FVirtualRoot.SaveSubSources();
}

void TOrviDataSrcManager::Assign(const TOrviDataSrcManager &ASrcObjectFinderManager)
{
    ReadFromJson(ASrcObjectFinderManager.SaveToJson());
}

void TOrviDataSrcManager::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    FVirtualRoot.ReplaceObjName(AOldObjName, ANewObjName);
}
