/*
 * Models what a code block does as a tree: a block owns one object process, a process owns its
 * actions and nested sub-processes, an action owns ordered cases, and a case owns its sources and
 * functions. Copying, JSON reading, JSON writing and renaming walk down this tree, one level
 * handing its part to the next. Assign and ReadFromJson on a process replace its contents: they
 * clear first, then restore the three standard actions. Because the old contents go before the
 * source is read, the source must not be the target itself or lie inside it.
 */
#include "OrviBizCodeBlock.h"

#include "OrviCodeFunction.h"
#include "OrviExpressionHelper.h"
#include "OrviModelJson_p.h"
#include "OrviObjPathName_p.h"
#include "OrviSrcObjectFinder.h"

#include <array>

namespace OrviBizCodeBlockP {

// Word is the text stored as "actionType"; Caption is what GetCodeActionTypeCaption answers for
// it.
struct TActionWord
{
    const char16_t *Word;
    const char16_t *Caption;
};

// The three record actions in the order a process holds them.
constexpr std::array<TActionWord, 3> ActionWords{{
    {u"onCreate", u"新建"},
    {u"onUpdate", u"更新"},
    {u"onDelete", u"删除"},
}};

} // namespace OrviBizCodeBlockP

QString GetCodeActionTypeCaption(const QString &AActionType)
{
    // The match is exact: "onCreate" gives "新建", while "oncreate" falls through and comes back as
    // it is.
    for (const auto &action : OrviBizCodeBlockP::ActionWords)
        if (AActionType == QStringView(action.Word))
            return QString::fromUtf16(action.Caption);
    return AActionType;
}

TOrviCodeCase::TOrviCodeCase()
    : FDataSrcManager(std::make_unique<TOrviDataSrcManager>()), FExecuteList(std::make_unique<TOrviCodeFuncManager>())
{
}

// Defined here because the unique_ptr members need the complete manager types to delete them, and
// the header only declares those types.
TOrviCodeCase::~TOrviCodeCase() = default;

TOrviCodeFunction *TOrviCodeCase::ExecuteFunc() const
{
    return FExecuteList->Count() > 0 ? FExecuteList->First() : nullptr;
}

void TOrviCodeCase::SetExecuteFunc(std::unique_ptr<TOrviCodeFunction> AValue)
{
    // Clearing first keeps the list at one function at most; a null AValue therefore just empties
    // it.
    FExecuteList->Clear();
    if (AValue)
        FExecuteList->Add(std::move(AValue));
}

void TOrviCodeCase::Assign(const TOrviCodeCase &ASrc)
{
    Caption = ASrc.Caption;
    PreCondtion = ASrc.PreCondtion;
    Condtion = ASrc.Condtion;
    IsBreak = ASrc.IsBreak;
    FDataSrcManager->Assign(*ASrc.FDataSrcManager);
    // When the source has no function, this case keeps the one it had. AssignData does not notice
    // this, as it assigns to newly added cases. Cloning gives both cases a function of their own.
    if (const TOrviCodeFunction *function = ASrc.ExecuteFunc())
        SetExecuteFunc(function->Clone());
}

void TOrviCodeCase::ReadFromJson(const plat::JsonPtr &ACaseJo)
{
    // A value that is no object leaves the case as it was; for one just added by
    // TOrviCodeAction::ReadFromJson that means empty.
    if (!ACaseJo || !ACaseJo->IsKind(plat::TJsonKind::Object))
        return;
    const plat::TJsonNode &json = *ACaseJo;
    Caption = json.GetString(QStringLiteral("caption"));
    // Unlike the caption and the condition, which are assigned in either case, this keeps its old
    // value when the key is absent.
    json.ReadString(QStringLiteral("preCondition"), PreCondtion);
    Condtion = json.GetString(QStringLiteral("condition"));
    IsBreak = json.GetBoolean(QStringLiteral("break"));
    FDataSrcManager->ReadFromJson(json.Get(QStringLiteral("srcObjectList")));
    FExecuteList->ReadFromJson(json.Get(QStringLiteral("executeList")));
}

void TOrviCodeCase::ReadFromJsonStr(const QString &ACaseJoStr)
{
    ReadFromJson(plat::TJsonNode::Parse(ACaseJoStr));
}

plat::JsonPtr TOrviCodeCase::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("caption"), Caption);
    result->SetString(QStringLiteral("condition"), Condtion);
    result->SetString(QStringLiteral("preCondition"), PreCondtion);
    result->SetBoolean(QStringLiteral("break"), IsBreak);
    result->Set(QStringLiteral("srcObjectList"), FDataSrcManager->SaveToJson());
    result->Set(QStringLiteral("executeList"), FExecuteList->SaveToJson());
    return result;
}

void TOrviCodeCase::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    Condtion = TOrviExpressionHelper::ReplaceObjName(Condtion, AOldObjName, ANewObjName);
    FExecuteList->ReplaceObjName(AOldObjName, ANewObjName);
    FDataSrcManager->ReplaceObjName(AOldObjName, ANewObjName);
}

TOrviCodeCase *TOrviCodeAction::AddCase()
{
    return Add(std::make_unique<TOrviCodeCase>());
}

void TOrviCodeAction::Assign(const TOrviCodeAction *ASrc)
{
    // A null source keeps the type here but still costs the cases, because AssignData clears
    // before it checks for null.
    if (ASrc)
        FActionType = ASrc->FActionType;
    AssignData(ASrc);
}

void TOrviCodeAction::AssignData(const TOrviCodeAction *ASrc)
{
    // TOrviObjectProcess::Assign relies on null being accepted: it passes on what GetAction finds,
    // which is null when the source lacks that action.
    Clear();
    if (!ASrc)
        return;
    for (const TOrviCodeCase *codeCase : *ASrc)
        AddCase()->Assign(*codeCase);
}

void TOrviCodeAction::ReadFromJson(const plat::JsonPtr &AActionJo)
{
    // Cleared before the check, so a value that is no object leaves an action without cases but
    // with its former type.
    Clear();
    if (!AActionJo || !AActionJo->IsKind(plat::TJsonKind::Object))
        return;
    FActionType = AActionJo->GetString(QStringLiteral("actionType"));
    const plat::JsonPtr cases = OrviMember(AActionJo, QStringLiteral("caseList"));
    if (!OrviIsArray(cases))
        return;
    // An element that is no object still adds a case, which stays empty: a list of one object and
    // the number 5 gives two cases.
    for (const plat::JsonPtr &element : cases->Elements())
        AddCase()->ReadFromJson(element);
}

void TOrviCodeAction::ReadFromJsonStr(const QString &AActionJoStr)
{
    ReadFromJson(plat::TJsonNode::Parse(AActionJoStr));
}

plat::JsonPtr TOrviCodeAction::SaveToJson() const
{
    plat::JsonPtr cases = plat::TJsonNode::Array();
    for (const TOrviCodeCase *codeCase : *this)
        cases->Append(codeCase->SaveToJson());
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("actionType"), FActionType);
    result->Set(QStringLiteral("caseList"), cases);
    return result;
}

void TOrviCodeAction::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    for (TOrviCodeCase *codeCase : *this)
        codeCase->ReplaceObjName(AOldObjName, ANewObjName);
}

TOrviObjectProcess::TOrviObjectProcess()
{
    InitAction();
}

// Appends without looking at what is there, so the list must be empty beforehand. On a process
// that has its three actions it would make six, and GetAction would go on finding the first three.
void TOrviObjectProcess::InitAction()
{
    for (const auto &action : OrviBizCodeBlockP::ActionWords)
        FActionList.Add(std::make_unique<TOrviCodeAction>(QString::fromUtf16(action.Word)));
}

void TOrviObjectProcess::AddMissingActions()
{
    // Missing actions go to the end, so the order can differ from ActionWords: a stored list with
    // just "onDelete" becomes "onDelete", "onCreate", "onUpdate".
    for (const auto &action : OrviBizCodeBlockP::ActionWords) {
        const QString word = QString::fromUtf16(action.Word);
        if (!GetAction(word))
            FActionList.Add(std::make_unique<TOrviCodeAction>(word));
    }
}

// Removes even the standard actions, so the callers here follow it with InitAction or
// AddMissingActions. The final Clear is the inherited one and drops the sub-processes.
void TOrviObjectProcess::ClearData()
{
    DestObject.clear();
    SrcObject.clear();
    FActionList.Clear();
    Clear();
}

TOrviCodeAction *TOrviObjectProcess::GetAction(const QString &AActionType) const
{
    for (TOrviCodeAction *action : FActionList)
        if (action->ActionType() == AActionType)
            return action;
    return nullptr;
}

TOrviObjectProcess *TOrviObjectProcess::AddSuObjProcess(bool IsInitAction)
{
    // The constructor has already added the three actions, so false means taking them out again.
    // For a process then filled by Assign or ReadFromJson the flag makes no difference, as both
    // clear it first.
    TOrviObjectProcess *process = Add(std::make_unique<TOrviObjectProcess>());
    if (!IsInitAction)
        process->FActionList.Clear();
    return process;
}

void TOrviObjectProcess::Assign(const TOrviObjectProcess &ASrc, bool IsAssignChild)
{
    ClearData();
    InitAction();
    // Goes by the target's own three actions and looks up their counterparts, so a source action
    // of another type is not copied, and of two with the same type the first counts.
    for (TOrviCodeAction *action : FActionList)
        action->AssignData(ASrc.GetAction(action->ActionType()));
    DestObject = ASrc.DestObject;
    SrcObject = ASrc.SrcObject;
    if (!IsAssignChild)
        return;
    // The nested call leaves IsAssignChild at its default, so the copy reaches the full depth.
    for (const TOrviObjectProcess *child : ASrc)
        AddSuObjProcess(false)->Assign(*child);
}

void TOrviObjectProcess::ReadFromJson(const plat::JsonPtr &AObjProcessJO)
{
    ClearData();
    // Anything but an object counts as an empty process; the actions still come from
    // AddMissingActions below.
    const bool present = AObjProcessJO && AObjProcessJO->IsKind(plat::TJsonKind::Object);
    if (present) {
        DestObject = AObjProcessJO->GetString(QStringLiteral("destObject"));
        SrcObject = AObjProcessJO->GetString(QStringLiteral("srcObject"));
        const plat::JsonPtr actions = OrviMember(AObjProcessJO, QStringLiteral("actionList"));
        if (OrviIsArray(actions))
            for (const plat::JsonPtr &element : actions->Elements())
                FActionList.Add(std::make_unique<TOrviCodeAction>())->ReadFromJson(element);
    }
    // Has to run after the stored actions are in, otherwise a stored action would stand beside an
    // empty one of the same type.
    AddMissingActions();
    const plat::JsonPtr children = OrviMember(AObjProcessJO, QStringLiteral("subObjectProcessList"));
    if (OrviIsArray(children))
        for (const plat::JsonPtr &element : children->Elements())
            AddSuObjProcess(true)->ReadFromJson(element);
}

plat::JsonPtr TOrviObjectProcess::SaveToJson() const
{
    plat::JsonPtr actions = plat::TJsonNode::Array();
    for (const TOrviCodeAction *action : FActionList)
        actions->Append(action->SaveToJson());
    plat::JsonPtr children = plat::TJsonNode::Array();
    for (const TOrviObjectProcess *child : *this)
        children->Append(child->SaveToJson());
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("destObject"), DestObject);
    result->SetString(QStringLiteral("srcObject"), SrcObject);
    result->Set(QStringLiteral("actionList"), actions);
    result->Set(QStringLiteral("subObjectProcessList"), children);
    return result;
}

void TOrviObjectProcess::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    DestObject = OrviReplaceObjPathName(DestObject, AOldObjName, ANewObjName);
    SrcObject = OrviReplaceObjPathName(SrcObject, AOldObjName, ANewObjName);
    for (TOrviCodeAction *action : FActionList)
        action->ReplaceObjName(AOldObjName, ANewObjName);
    for (TOrviObjectProcess *child : *this)
        child->ReplaceObjName(AOldObjName, ANewObjName);
}

void TOrviBizCodeBlock::Assign(const TOrviBizCodeBlock &ASrc)
{
    Caption = ASrc.Caption;
    EventName = ASrc.EventName;
    Enabled = ASrc.Enabled;
    FObjectProcess.Assign(ASrc.FObjectProcess);
}

void TOrviBizCodeBlock::Clear()
{
    Caption.clear();
    // ClearData takes the standard actions too, so InitAction must follow. The event name and the
    // enabled flag stay.
    FObjectProcess.ClearData();
    FObjectProcess.InitAction();
}

void TOrviBizCodeBlock::ClearEmptyProcess()
{
    // Runs backwards so that Delete shifts no index still to be visited: of three items, deleting
    // 2 leaves 0 and 1 in place. A removed process takes its nested ones along; nested ones of a
    // kept process are not checked.
    for (int i = FObjectProcess.Count() - 1; i >= 0; --i) {
        const TOrviObjectProcess *child = FObjectProcess.Items(i);
        if (child->SrcObject.trimmed().isEmpty() || child->DestObject.trimmed().isEmpty())
            FObjectProcess.Delete(i);
    }
}

plat::JsonPtr TOrviBizCodeBlock::SaveToJson() const
{
    plat::JsonPtr result = TOrviCodeBlock::SaveToJson();
    result->Set(QStringLiteral("objectProcess"), FObjectProcess.SaveToJson());
    return result;
}

void TOrviBizCodeBlock::ReadFromJson(const plat::JsonPtr &ACodeBlockJo)
{
    TOrviCodeBlock::ReadFromJson(ACodeBlockJo);
    // Runs even when the block has no "objectProcess", so a reused block does not keep its former
    // process.
    FObjectProcess.ReadFromJson(OrviMember(ACodeBlockJo, QStringLiteral("objectProcess")));
}

std::unique_ptr<TOrviBizCodeBlock> TOrviBizEditCodeBlock::Clone() const
{
    auto result = std::make_unique<TOrviBizEditCodeBlock>();
    result->Assign(*this);
    return result;
}

std::unique_ptr<TOrviBizCodeBlock> TOrviBizCheckCodeBlock::Clone() const
{
    auto result = std::make_unique<TOrviBizCheckCodeBlock>();
    result->Assign(*this);
    return result;
}
