#include "OrviClientCodeBlock.h"

#include "OrviCodeBlockContext.h"
#include "OrviFormulaJson_p.h"

namespace {

struct TScopeWord
{
    TOrviScope Scope;
    const char16_t *Word;
};

// In the order "scopeList" is written.
constexpr TScopeWord ScopeWords[] = {
    {lsForm, u"form"}, {lsFormList, u"formList"}, {lsTempateFunc, u"tempateFunc"}, {lsStatList, u"statics"}};

} // namespace

void TOrviClientCodeBlock::Assign(const TOrviClientCodeBlock &ASource)
{
    ReadFromJson(ASource.SaveToJson());
}

plat::JsonPtr TOrviClientCodeBlock::SaveToJson() const
{
    plat::JsonPtr result = TOrviCodeBlock::SaveToJson();
    WriteScopes(result);
    return result;
}

void TOrviClientCodeBlock::ReadFromJson(const plat::JsonPtr &ACodeBlockJo)
{
    TOrviCodeBlock::ReadFromJson(ACodeBlockJo);
    ReadScopes(ACodeBlockJo);
}

void TOrviClientCodeBlock::WriteScopes(const plat::JsonPtr &AJson) const
{
    plat::JsonPtr words = plat::TJsonNode::Array();
    for (const TScopeWord &entry : ScopeWords)
        if (ScopesContain(Scopes, entry.Scope))
            words->Append(plat::TJsonNode::String(QString::fromUtf16(entry.Word)));
    AJson->Set(QStringLiteral("scopeList"), words);
}

void TOrviClientCodeBlock::ReadScopes(const plat::JsonPtr &AJson)
{
    const plat::JsonPtr words =
        IsFormulaJsonKind(AJson, plat::TJsonKind::Object) ? AJson->Get(QStringLiteral("scopeList")) : nullptr;
    if (!IsFormulaJsonKind(words, plat::TJsonKind::Array)) {
        Scopes = ScopesOf({lsForm});
        return;
    }
    Scopes = 0;
    for (const plat::JsonPtr &word : words->Elements())
        for (const TScopeWord &entry : ScopeWords)
            if (word->IsKind(plat::TJsonKind::String) && word->AsString() == QStringView(entry.Word))
                Scopes |= ScopesOf({entry.Scope});
}

TOrviConditionCodeBlock::TOrviConditionCodeBlock() : FExecuteList(std::make_unique<TOrviExecuteManager>()) {}

TOrviConditionCodeBlock::~TOrviConditionCodeBlock() = default;

void TOrviConditionCodeBlock::InitBizTemplate(IOrviBizTemplate *ABizTemplate)
{
    TOrviClientCodeBlock::InitBizTemplate(ABizTemplate);
    FExecuteList->InitBizTemplate(ABizTemplate);
}

bool TOrviConditionCodeBlock::HasAddAttachment() const
{
    for (const TOrviExecute *execute : *FExecuteList) {
        const QString kind = execute->GetExcuteProcedureName();
        if (kind == u"addFormAttachment" || kind == u"addAttachment")
            return true;
    }
    return false;
}

std::unique_ptr<TOrviClientCodeBlock> TOrviConditionCodeBlock::Clone() const
{
    return CloneCodeBlock(*this);
}

bool TOrviConditionCodeBlock::Execute(TOrviProcedureHandler &AProcedureHandler, IOrviCodeBlockContext &AContext)
{
    if (!PreConditionHolds(AContext))
        return true;
    for (TOrviExecute *execute : *FExecuteList)
        if (!execute->Execute(AProcedureHandler, AContext, {}))
            return false;
    return true;
}

TOrviExecute *TOrviConditionCodeBlock::AddProcedure(std::unique_ptr<TOrviClientProcedure> AProcedure)
{
    return FExecuteList->AddByProcedure(std::move(AProcedure));
}

plat::JsonPtr TOrviConditionCodeBlock::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientCodeBlock::SaveToJson();
    result->SetString(QStringLiteral("preCondition"), PreConidition);
    result->Set(QStringLiteral("executeList"), FExecuteList->SaveToJson());
    return result;
}

void TOrviConditionCodeBlock::ReadFromJson(const plat::JsonPtr &ACodeBlockJo)
{
    TOrviClientCodeBlock::ReadFromJson(ACodeBlockJo);
    const bool isObject = IsFormulaJsonKind(ACodeBlockJo, plat::TJsonKind::Object);
    PreConidition = isObject ? ACodeBlockJo->GetString(QStringLiteral("preCondition")) : QString();
    FExecuteList->ReadFromJson(isObject ? ACodeBlockJo->Get(QStringLiteral("executeList")) : nullptr);
}

bool TOrviConditionCodeBlock::PreConditionHolds(IOrviCodeBlockContext &AContext) const
{
    return PreConidition.isEmpty() || AContext.CalcBool(PreConidition);
}
