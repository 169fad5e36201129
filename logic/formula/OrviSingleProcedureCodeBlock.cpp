/*
 * Runs, saves and loads a code block through the one procedure that GetExecuteProcedure answers;
 * the derived classes differ in where that procedure comes from. The base class passes the
 * template, the run and the JSON on to it and falls back to the plain client block when there is
 * none. A save lets the procedure write first and the block last, and a load follows the same
 * order. The single-execute block drops and recreates its procedure on each read, while the fixed
 * kinds keep the one made in their constructor.
 */
#include "OrviSingleProcedureCodeBlock.h"

#include "OrviCodeBlockContext.h"
#include "OrviFormulaJson_p.h"
#include "OrviProcedureRegister.h"

namespace {

// A new block of class T with ASource's settings; its procedure gets a
// template when the copy is next given one.
template <class T>
std::unique_ptr<TOrviClientCodeBlock> CopyWithoutTemplate(const T &ASource)
{
    // T needs a default constructor, and Assign must accept a T. Unlike CloneCodeBlock, no
    // template is passed on here.
    auto result = std::make_unique<T>();
    result->Assign(ASource);
    return result;
}

} // namespace

void TOrviSingleProcedureCodeBlock::InitBizTemplate(IOrviBizTemplate *ABizTemplate)
{
    TOrviClientCodeBlock::InitBizTemplate(ABizTemplate);
    if (TOrviClientProcedure *procedure = GetExecuteProcedure())
        procedure->InitBizTemplate(ABizTemplate);
}

bool TOrviSingleProcedureCodeBlock::Execute(TOrviProcedureHandler &AProcedureHandler, IOrviCodeBlockContext &AContext)
{
    TOrviClientProcedure *procedure = GetExecuteProcedure();
    if (!procedure)
        return true;
    // A step made for this run only, so that it never outlives the procedure
    // a later read replaces.
    return TOrviExecuteWraper(BizTemplate(), *procedure).Execute(AProcedureHandler, AContext, {});
}

plat::JsonPtr TOrviSingleProcedureCodeBlock::SaveToJson() const
{
    const TOrviClientProcedure *procedure = GetExecuteProcedure();
    if (!procedure)
        return TOrviClientCodeBlock::SaveToJson();
    plat::JsonPtr result = procedure->SaveToJson();
    // Has to follow the procedure's save: the block's keys go into the object the procedure has
    // just made, so the block's caption ends up in it.
    WriteCodeBlockKeys(result);
    return result;
}

void TOrviSingleProcedureCodeBlock::ReadFromJson(const plat::JsonPtr &ACodeBlockJo)
{
    if (TOrviClientProcedure *procedure = GetExecuteProcedure()) {
        // The procedure gets the block's current template before it reads, so the template is
        // already set while its JSON is read.
        procedure->InitBizTemplate(BizTemplate());
        procedure->ReadFromJson(ACodeBlockJo);
    }
    TOrviClientCodeBlock::ReadFromJson(ACodeBlockJo);
}

TOrviSingleExecuteCodeBlock::TOrviSingleExecuteCodeBlock() = default;

TOrviSingleExecuteCodeBlock::~TOrviSingleExecuteCodeBlock() = default;

void TOrviSingleExecuteCodeBlock::SetExecuteProcedure(std::unique_ptr<TOrviClientProcedure> AProcedure)
{
    // Frees the procedure held before, so pointers from GetExecuteProcedure are invalid after
    // this. Null is allowed and leaves the block empty.
    FExecuteProcedure = std::move(AProcedure);
    if (FExecuteProcedure)
        FExecuteProcedure->InitBizTemplate(BizTemplate());
}

std::unique_ptr<TOrviClientCodeBlock> TOrviSingleExecuteCodeBlock::Clone() const
{
    return CopyWithoutTemplate(*this);
}

plat::JsonPtr TOrviSingleExecuteCodeBlock::SaveToJson() const
{
    plat::JsonPtr result = TOrviSingleProcedureCodeBlock::SaveToJson();
    result->SetString(QStringLiteral("condition"), Conidtion);
    if (FExecuteProcedure)
        result->Set(QStringLiteral("procedure"), FExecuteProcedure->SaveToJson());
    return result;
}

void TOrviSingleExecuteCodeBlock::ReadFromJson(const plat::JsonPtr &ACodeBlockJo)
{
    // Must come before the base read: with no procedure held, that read handles only the block's
    // own keys and does not load this JSON into the old procedure.
    FExecuteProcedure.reset();
    TOrviSingleProcedureCodeBlock::ReadFromJson(ACodeBlockJo);
    if (!IsFormulaJsonKind(ACodeBlockJo, plat::TJsonKind::Object)) {
        Conidtion.clear();
        return;
    }
    Conidtion = ACodeBlockJo->GetString(QStringLiteral("condition"));
    const plat::JsonPtr procedureJson = ACodeBlockJo->Get(QStringLiteral("procedure"));
    if (!IsFormulaJsonKind(procedureJson, plat::TJsonKind::Object))
        return;
    SetExecuteProcedure(
        TOrviProcedureRegister::Instance().CreateProcedure(procedureJson->GetString(QStringLiteral("name"))));
    // The procedure already has its template here, from SetExecuteProcedure. It is null when the
    // register has no such kind.
    if (FExecuteProcedure)
        FExecuteProcedure->ReadFromJson(procedureJson);
}

TOrviFixedProcedureCodeBlock::TOrviFixedProcedureCodeBlock(const QString &AProcedureName)
{
    if (const TOrviProcedureRegisterItem *item = TOrviProcedureRegister::Instance().Find(AProcedureName))
        FProcedure = item->ProcedureClass.Create();
}

TOrviFixedProcedureCodeBlock::~TOrviFixedProcedureCodeBlock() = default;

std::unique_ptr<TOrviClientCodeBlock> TOrviOpenFormBlock::Clone() const
{
    return CopyWithoutTemplate(*this);
}

std::unique_ptr<TOrviClientCodeBlock> TOrviNewFormCodeBlock::Clone() const
{
    return CopyWithoutTemplate(*this);
}

std::unique_ptr<TOrviClientCodeBlock> TOrviAddFormAttachmentCodeBlock::Clone() const
{
    return CopyWithoutTemplate(*this);
}
