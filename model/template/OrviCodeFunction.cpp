#include "OrviCodeFunction.h"

#include "OrviExpressionHelper.h"
#include "OrviModelJson_p.h"

#include <array>
#include <typeinfo>
#include <utility>
#include <vector>

namespace OrviCodeFunctionP {

const QString ProcessTemplateCaption = QStringLiteral("流程模板名称");
const QString ProcessTemplateWord = QStringLiteral("processTemplateName");

struct TSignWord
{
    const char16_t *Shown;
    const char16_t *Stored;
};

// The stored forms are string literals of the expression language.
constexpr std::array<TSignWord, 3> SignWords{{
    {u"审批", u"\"review\""},
    {u"会签", u"\"counterSign\""},
    {u"通知", u"\"notify\""},
}};

struct TRegisteredFunc
{
    QString Name;
    TOrviCodeFuncManager::TFactory Factory;
};

std::vector<TRegisteredFunc> &Register()
{
    static std::vector<TRegisteredFunc> registered;
    return registered;
}

int ReadVersion(const plat::TJsonNode &AFuncParamJO)
{
    return int(AFuncParamJO.GetInteger(QStringLiteral("version")));
}

} // namespace OrviCodeFunctionP

void TOrviPropExpression::Assign(const TOrviPropExpression &ASrc)
{
    TOrviConditionExpressionList::Assign(ASrc);
    DestProp = ASrc.DestProp;
    OnlyExecuteWhenInsert = ASrc.OnlyExecuteWhenInsert;
}

plat::JsonPtr TOrviPropExpression::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("destProp"), DestProp.trimmed());
    result->SetBoolean(QStringLiteral("onlyExecuteWhenInsert"), OnlyExecuteWhenInsert);
    result->Set(QStringLiteral("expressionList"), TOrviConditionExpressionList::SaveToJson());
    return result;
}

void TOrviPropExpression::ReadFromJson(const plat::JsonPtr &APropExpressionJo, int AVersion)
{
    if (!APropExpressionJo || !APropExpressionJo->IsKind(plat::TJsonKind::Object))
        return;
    const plat::TJsonNode &json = *APropExpressionJo;
    DestProp = json.GetString(QStringLiteral("destProp")).trimmed();
    OnlyExecuteWhenInsert = true;
    json.ReadBoolean(QStringLiteral("onlyExecuteWhenInsert"), OnlyExecuteWhenInsert);
    if (AVersion == 2) {
        TOrviConditionExpressionList::ReadFromJson(json.Get(QStringLiteral("expressionList")));
        return;
    }
    QString expression;
    if (json.ReadString(QStringLiteral("expression"), expression))
        AddItem(QStringLiteral("true"), expression);
}

void TOrviPropExpression::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    for (TOrviConditionExpression *item : *this) {
        item->Condition = TOrviExpressionHelper::ReplaceObjName(item->Condition, AOldObjName, ANewObjName);
        item->Expression = TOrviExpressionHelper::ReplaceObjName(item->Expression, AOldObjName, ANewObjName);
    }
}

void TOrviObjExpressionManager::ReadFromJson(const plat::JsonPtr &AObjExpressionJo, int AVersion)
{
    Clear();
    if (!OrviIsArray(AObjExpressionJo))
        return;
    for (const plat::JsonPtr &element : AObjExpressionJo->Elements())
        AddExpress()->ReadFromJson(element, AVersion);
}

void TOrviObjExpressionManager::Assign(const TOrviObjExpressionManager &ASrc)
{
    Clear();
    for (const TOrviPropExpression *expression : ASrc)
        AddExpress()->Assign(*expression);
}

plat::JsonPtr TOrviObjExpressionManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviPropExpression *expression : *this)
        result->Append(expression->SaveToJson());
    return result;
}

TOrviPropExpression *TOrviObjExpressionManager::AddExpress()
{
    return Add(std::make_unique<TOrviPropExpression>());
}

TOrviPropExpression *TOrviObjExpressionManager::FindByDestProp(const QString &ADestProp) const
{
    for (TOrviPropExpression *expression : *this)
        if (expression->DestProp == ADestProp)
            return expression;
    return nullptr;
}

void TOrviObjExpressionManager::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    for (TOrviPropExpression *expression : *this)
        expression->ReplaceObjName(AOldObjName, ANewObjName);
}

TOrviWorkflowPropManager::TOrviWorkflowPropExpression::TOrviWorkflowPropExpression(const QString &ADestProp,
                                                                                   const QString &APropWord)
    : FPropWord(APropWord)
{
    DestProp = ADestProp;
}

plat::JsonPtr TOrviWorkflowPropManager::TOrviWorkflowPropExpression::SaveToJson() const
{
    plat::JsonPtr items = plat::TJsonNode::Array();
    for (const TOrviConditionExpression *item : *this) {
        plat::JsonPtr pair = plat::TJsonNode::Object();
        pair->SetString(QStringLiteral("condition"), item->Condition);
        pair->SetString(QStringLiteral("expression"), StoredExpression(item->Expression));
        items->Append(pair);
    }
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("destProp"), FPropWord);
    result->Set(QStringLiteral("expressionList"), items);
    return result;
}

void TOrviWorkflowPropManager::TOrviWorkflowPropExpression::ReadFromJson(const plat::JsonPtr &APropExpressionJo, int)
{
    const plat::JsonPtr items = OrviMember(APropExpressionJo, QStringLiteral("expressionList"));
    if (!OrviIsArray(items))
        return;
    for (const plat::JsonPtr &item : items->Elements())
        AddItem(item->GetString(QStringLiteral("condition")),
                ShownExpression(item->GetString(QStringLiteral("expression"))));
}

TOrviWorkflowPropManager::TOrviActionTypePropExpression::TOrviActionTypePropExpression()
    : TOrviWorkflowPropExpression(QStringLiteral("执行方式"), QStringLiteral("actionType"))
{
}

void TOrviWorkflowPropManager::TOrviActionTypePropExpression::ReadFromJson(const plat::JsonPtr &APropExpressionJo,
                                                                           int AVersion)
{
    Clear();
    TOrviWorkflowPropExpression::ReadFromJson(APropExpressionJo, AVersion);
}

void TOrviWorkflowPropManager::TOrviActionTypePropExpression::AddDefActionType()
{
    AddItem(QStringLiteral("true"), QStringLiteral("审批"));
}

QString TOrviWorkflowPropManager::TOrviActionTypePropExpression::StoredExpression(const QString &AShown) const
{
    for (const auto &word : OrviCodeFunctionP::SignWords)
        if (AShown == QStringView(word.Shown))
            return QString::fromUtf16(word.Stored);
    return AShown;
}

QString TOrviWorkflowPropManager::TOrviActionTypePropExpression::ShownExpression(const QString &AStored) const
{
    for (const auto &word : OrviCodeFunctionP::SignWords)
        if (AStored == QStringView(word.Stored))
            return QString::fromUtf16(word.Shown);
    return AStored;
}

TOrviWorkflowPropManager::TOrviWorkflowPropManager()
{
    FActionType = static_cast<TOrviActionTypePropExpression *>(Add(std::make_unique<TOrviActionTypePropExpression>()));
    FOpearteMan = static_cast<TOrviWorkflowPropExpression *>(
        Add(std::make_unique<TOrviWorkflowPropExpression>(QStringLiteral("执行人"), QStringLiteral("operator"))));
    FCarbonCopy = static_cast<TOrviWorkflowPropExpression *>(
        Add(std::make_unique<TOrviWorkflowPropExpression>(QStringLiteral("抄送"), QStringLiteral("carbonCopy"))));
    FActionType->AddDefActionType();
}

void TOrviWorkflowPropManager::ReadFromJson(const plat::JsonPtr &AObjExpressionJo, int AVersion)
{
    for (TOrviPropExpression *expression : *this)
        expression->Clear();
    if (!OrviIsArray(AObjExpressionJo))
        return;
    const std::array<TOrviWorkflowPropExpression *, 3> expressions{FActionType, FOpearteMan, FCarbonCopy};
    for (const plat::JsonPtr &element : AObjExpressionJo->Elements()) {
        const QString word = element->GetString(QStringLiteral("destProp"));
        for (TOrviWorkflowPropExpression *expression : expressions)
            if (expression->PropWord() == word)
                expression->ReadFromJson(element, AVersion);
    }
}

void TOrviWorkflowPropManager::Assign(const TOrviObjExpressionManager &ASrc)
{
    const auto *source = dynamic_cast<const TOrviWorkflowPropManager *>(&ASrc);
    if (!source)
        return;
    FActionType->Assign(source->ActionType());
    FOpearteMan->Assign(source->OpearteMan());
    FCarbonCopy->Assign(source->CarbonCopy());
}

void TOrviWorkflowPropManager::Reset()
{
    for (TOrviPropExpression *expression : *this)
        expression->Clear();
    FActionType->AddDefActionType();
}

plat::JsonPtr TOrviCodeFunction::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("functionName"), GetName());
    plat::JsonPtr params = plat::TJsonNode::Object();
    SaveFuncParamData(params);
    result->Set(QStringLiteral("functionParam"), params);
    return result;
}

void TOrviCodeFunction::ReadFromJson(const plat::JsonPtr &AFuncJO)
{
    if (!AFuncJO)
        return Clear();
    if (const plat::JsonPtr params = OrviMember(AFuncJO, QStringLiteral("functionParam")))
        LoadFuncParamData(*params);
}

void TOrviCodeFunction::Assign(const TOrviCodeFunction &ASrc)
{
    if (typeid(ASrc) == typeid(*this))
        AssignSame(ASrc);
}

void TOrviCodeFunction::ReplaceObjName(const QString &, const QString &) {}

void TOrviCodeFunction::SaveFuncParamData(const plat::JsonPtr &) const {}

void TOrviCodeFunction::LoadFuncParamData(const plat::TJsonNode &) {}

void TOrviDestMatchFunc::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    DestMatch = TOrviExpressionHelper::ReplaceObjName(DestMatch, AOldObjName, ANewObjName);
}

void TOrviDestMatchFunc::SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const
{
    AFuncParamJO->SetString(QStringLiteral("destMatch"), DestMatch);
}

void TOrviDestMatchFunc::LoadFuncParamData(const plat::TJsonNode &AFuncParamJO)
{
    DestMatch = AFuncParamJO.GetString(QStringLiteral("destMatch"));
}

void TOrviDestMatchFunc::AssignSame(const TOrviCodeFunction &ASrc)
{
    DestMatch = static_cast<const TOrviDestMatchFunc &>(ASrc).DestMatch;
}

void TOrviInsertObjFunc::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    FCreatePropManager.ReplaceObjName(AOldObjName, ANewObjName);
}

void TOrviInsertObjFunc::SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const
{
    AFuncParamJO->SetString(QStringLiteral("destMatch"), QString());
    AFuncParamJO->Set(QStringLiteral("setValue"), FCreatePropManager.SaveToJson());
    AFuncParamJO->SetInteger(QStringLiteral("version"), 2);
}

void TOrviInsertObjFunc::LoadFuncParamData(const plat::TJsonNode &AFuncParamJO)
{
    TOrviDestMatchFunc::LoadFuncParamData(AFuncParamJO);
    FCreatePropManager.ReadFromJson(AFuncParamJO.Get(QStringLiteral("setValue")),
                                    OrviCodeFunctionP::ReadVersion(AFuncParamJO));
}

void TOrviInsertObjFunc::AssignSame(const TOrviCodeFunction &ASrc)
{
    FCreatePropManager.Assign(static_cast<const TOrviInsertObjFunc &>(ASrc).FCreatePropManager);
}

void TOrviModifyObjFunc::Clear()
{
    TOrviDestMatchFunc::Clear();
    FModifyPropManager.Clear();
    IsInsertWhenNotExist = false;
}

void TOrviModifyObjFunc::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    TOrviDestMatchFunc::ReplaceObjName(AOldObjName, ANewObjName);
    FModifyPropManager.ReplaceObjName(AOldObjName, ANewObjName);
}

void TOrviModifyObjFunc::SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const
{
    TOrviDestMatchFunc::SaveFuncParamData(AFuncParamJO);
    AFuncParamJO->SetBoolean(QStringLiteral("isInsertWhenNotExist"), IsInsertWhenNotExist);
    AFuncParamJO->Set(QStringLiteral("setValue"), FModifyPropManager.SaveToJson());
    AFuncParamJO->SetInteger(QStringLiteral("version"), 2);
}

void TOrviModifyObjFunc::LoadFuncParamData(const plat::TJsonNode &AFuncParamJO)
{
    TOrviDestMatchFunc::LoadFuncParamData(AFuncParamJO);
    AFuncParamJO.ReadBoolean(QStringLiteral("isInsertWhenNotExist"), IsInsertWhenNotExist);
    FModifyPropManager.ReadFromJson(AFuncParamJO.Get(QStringLiteral("setValue")),
                                    OrviCodeFunctionP::ReadVersion(AFuncParamJO));
}

void TOrviModifyObjFunc::AssignSame(const TOrviCodeFunction &ASrc)
{
    const auto &source = static_cast<const TOrviModifyObjFunc &>(ASrc);
    IsInsertWhenNotExist = source.IsInsertWhenNotExist;
    TOrviDestMatchFunc::AssignSame(source);
    FModifyPropManager.Assign(source.FModifyPropManager);
}

void TOrviPromptFunc::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    Msg = TOrviExpressionHelper::ReplaceObjName(Msg, AOldObjName, ANewObjName);
}

void TOrviPromptFunc::SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const
{
    AFuncParamJO->SetString(QStringLiteral("msg"), Msg);
}

void TOrviPromptFunc::LoadFuncParamData(const plat::TJsonNode &AFuncParamJO)
{
    Msg = AFuncParamJO.GetString(QStringLiteral("msg"));
}

void TOrviPromptFunc::AssignSame(const TOrviCodeFunction &ASrc)
{
    Msg = static_cast<const TOrviPromptFunc &>(ASrc).Msg;
}

void TOrviStartWorkflowFunc::Clear()
{
    TOrviDestMatchFunc::Clear();
    FWorkflowPropManager.Reset();
}

void TOrviStartWorkflowFunc::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    TOrviDestMatchFunc::ReplaceObjName(AOldObjName, ANewObjName);
    FWorkflowPropManager.ReplaceObjName(AOldObjName, ANewObjName);
}

void TOrviStartWorkflowFunc::SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const
{
    TOrviDestMatchFunc::SaveFuncParamData(AFuncParamJO);
    AFuncParamJO->Set(QStringLiteral("setValue"), FWorkflowPropManager.SaveToJson());
}

void TOrviStartWorkflowFunc::LoadFuncParamData(const plat::TJsonNode &AFuncParamJO)
{
    TOrviDestMatchFunc::LoadFuncParamData(AFuncParamJO);
    FWorkflowPropManager.ReadFromJson(AFuncParamJO.Get(QStringLiteral("setValue")), 0);
}

void TOrviStartWorkflowFunc::AssignSame(const TOrviCodeFunction &ASrc)
{
    const auto &source = static_cast<const TOrviStartWorkflowFunc &>(ASrc);
    TOrviDestMatchFunc::AssignSame(source);
    FWorkflowPropManager.Assign(source.FWorkflowPropManager);
}

TOrviStartProcessFunc::TOrviStartProcessFunc()
{
    Clear();
}

void TOrviStartProcessFunc::ResetExpressions()
{
    FPropExpressionManager.Clear();
    FPropExpressionManager.AddExpress()->DestProp = OrviCodeFunctionP::ProcessTemplateCaption;
}

void TOrviStartProcessFunc::Clear()
{
    TOrviDestMatchFunc::Clear();
    ResetExpressions();
}

void TOrviStartProcessFunc::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    TOrviDestMatchFunc::ReplaceObjName(AOldObjName, ANewObjName);
    FPropExpressionManager.ReplaceObjName(AOldObjName, ANewObjName);
}

void TOrviStartProcessFunc::SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const
{
    TOrviDestMatchFunc::SaveFuncParamData(AFuncParamJO);
    AFuncParamJO->SetInteger(QStringLiteral("version"), 2);
    plat::JsonPtr expressions = plat::TJsonNode::Array();
    for (const TOrviPropExpression *expression : FPropExpressionManager) {
        plat::JsonPtr json = expression->SaveToJson();
        if (expression->DestProp == OrviCodeFunctionP::ProcessTemplateCaption)
            json->SetString(QStringLiteral("destProp"), OrviCodeFunctionP::ProcessTemplateWord);
        expressions->Append(json);
    }
    AFuncParamJO->Set(QStringLiteral("setValue"), expressions);
}

void TOrviStartProcessFunc::LoadFuncParamData(const plat::TJsonNode &AFuncParamJO)
{
    TOrviDestMatchFunc::LoadFuncParamData(AFuncParamJO);
    FPropExpressionManager.ReadFromJson(AFuncParamJO.Get(QStringLiteral("setValue")),
                                        OrviCodeFunctionP::ReadVersion(AFuncParamJO));
    if (TOrviPropExpression *name = FPropExpressionManager.FindByDestProp(OrviCodeFunctionP::ProcessTemplateWord))
        name->DestProp = OrviCodeFunctionP::ProcessTemplateCaption;
    else
        ResetExpressions();
}

void TOrviStartProcessFunc::AssignSame(const TOrviCodeFunction &ASrc)
{
    const auto &source = static_cast<const TOrviStartProcessFunc &>(ASrc);
    TOrviDestMatchFunc::AssignSame(source);
    FPropExpressionManager.Assign(source.FPropExpressionManager);
}

void TOrviCodeFuncManager::RegisterClass(const QString &AFuncName, TFactory AFactory)
{
    OrviCodeFunctionP::Register().push_back({AFuncName, std::move(AFactory)});
}

std::unique_ptr<TOrviCodeFunction> TOrviCodeFuncManager::CreateFunc(const QString &AFuncName)
{
    for (const auto &registered : OrviCodeFunctionP::Register())
        if (registered.Name == AFuncName)
            return registered.Factory();
    return nullptr;
}

void TOrviCodeFuncManager::ReadFromJson(const plat::JsonPtr &AFuncManagerJO)
{
    Clear();
    if (!OrviIsArray(AFuncManagerJO))
        return;
    for (const plat::JsonPtr &element : AFuncManagerJO->Elements())
        if (std::unique_ptr<TOrviCodeFunction> function =
                CreateFunc(element->GetString(QStringLiteral("functionName"))))
            Add(std::move(function))->ReadFromJson(element);
}

plat::JsonPtr TOrviCodeFuncManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviCodeFunction *function : *this)
        result->Append(function->SaveToJson());
    return result;
}

void TOrviCodeFuncManager::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    for (TOrviCodeFunction *function : *this)
        function->ReplaceObjName(AOldObjName, ANewObjName);
}
