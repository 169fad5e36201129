/*
 * Upgrades older assignment procedures in a template's client formula so that their fill carries
 * an explicit update or insert mode. Fixed reads the formula from the template's JSON, lets a
 * TFormulaFixer run over it, and writes the JSON back if anything changed. The fixer goes from
 * field event handlers to their code blocks to the procedures in them; FixProcedure decides on one
 * procedure and changes it in place. A result of fprCancelFixed ends the walk at once and travels
 * up to the caller of Fixed.
 */
#include "OrviUserTemplateDesignHelper.h"

#include "OrviAssignValueProcedure.h"
#include "OrviBizClass.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientEventHandler.h"
#include "OrviClientEventInfo.h"
#include "OrviClientFormula.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviReporter.h"
#include "OrviSingleProcedureCodeBlock.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <QtCore/QStringList>

#include <typeinfo>
#include <vector>

namespace OrviFixedClientFormulaModule {

// One run of Fixed over one formula.
class TFormulaFixer
{
public:
    TFormulaFixer(TOrviUserTemplate &ATemplate, TOrviClientFormula &AFormula, TOrviFixedTime AFixedTime)
        : FTemplate(ATemplate), FFormula(AFormula), FFixedTime(AFixedTime)
    {
    }

    TOrviFixedAssignProcedureResult Run();

private:
    TOrviFixedAssignProcedureResult FixHandler(const TOrviFieldsEventHandler &AHandler);
    TOrviFixedAssignProcedureResult FixProcedure(const TOrviFieldsEventHandler &AHandler,
                                                 const TOrviClientCodeBlock &ABlock, TOrviAssignValueProcedure &AProcedure);
    bool IsTriggeredFrom(const TOrviFieldsEventHandler &AHandler, const IOrviBizClass &ATable) const;
    // The captions of the handlers of other kinds that run ABlock, joined by ",".
    QString SharingCaptions(const TOrviClientEventHandler &AHandler, const TOrviClientCodeBlock &ABlock) const;
    bool ReportConflict(const TOrviClientEventHandler &AHandler, const TOrviClientCodeBlock &ABlock,
                        const QString &ASharing) const;

    // Borrowed references: the template and the formula must outlive the fixer, which Fixed
    // ensures by using it as a temporary.
    TOrviUserTemplate &FTemplate;
    TOrviClientFormula &FFormula;
    TOrviFixedTime FFixedTime;
};

// The procedures a block contributes: its own, or those of its steps.
std::vector<TOrviClientProcedure *> ContributedProcedures(const TOrviClientCodeBlock &ABlock)
{
    // The type name selects the branch and the cast confirms the class; a block of any other type
    // contributes nothing. The pointers are passed on unchecked, as the caller's dynamic_cast
    // turns a null into a skip.
    const QString type = ABlock.GetCodeTemplateType();
    std::vector<TOrviClientProcedure *> result;
    if (type == u"singleProcedureBlock" || type == u"assignValue") {
        if (const auto *single = dynamic_cast<const TOrviSingleProcedureCodeBlock *>(&ABlock))
            result.push_back(single->GetExecuteProcedure());
    } else if (type == u"conditionBlock") {
        if (const auto *condition = dynamic_cast<const TOrviConditionCodeBlock *>(&ABlock))
            for (const TOrviExecute *item : condition->ExecuteList())
                result.push_back(item->ExecuteProcedure());
    }
    return result;
}

// A list query that shows its dialog and fills from one chosen record.
bool ChoosesOneRecord(const TOrviDataSrcDefine *ADataSrc)
{
    // With the dialog shown, a single-select list qualifies, and so does a multi-select list that
    // composes its records into one. A multi-select list without composing does not, nor does a
    // missing source, since the cast of null is null.
    const auto *list = dynamic_cast<const TOrviListSelectDataSrc *>(ADataSrc);
    return list && list->IsShowDlg() && (!list->IsMultiSelect || list->IsComposeMultiRecAsOne());
}

void UpgradeToUpdate(TOrviCustomFillManager &AFill)
{
    AFill.SetDestTableFuncType(ldtUpdate);
    // Backwards, because Delete moves the later items down. With matching items at 0 and 1, a
    // forward loop would delete 0, find the second one moved to 0, and go on to 1 past it.
    for (int i = AFill.Count() - 1; i >= 0; --i)
        if (AFill.Items(i)->AssignType == latRowColMatch)
            AFill.Delete(i);
}

void UpgradeToInsert(TOrviCustomFillManager &AFill)
{
    AFill.SetDestTableFuncType(ldtInsert);
    AFill.IsClearDataBeforeInsert = true;
    // Unlike UpgradeToUpdate, this keeps the latRowColMatch items and turns them into plain
    // values, so the columns they fill are still written in the inserted rows.
    for (TOrviCustomFillItem *item : AFill)
        if (item->AssignType == latRowColMatch)
            item->AssignType = latValue;
}

TOrviFixedAssignProcedureResult TFormulaFixer::Run()
{
    // One fixed procedure is enough for fprFixed, and a later fprNoChanged does not take it back.
    // FixHandler gathers its results the same way.
    TOrviFixedAssignProcedureResult result = fprNoChanged;
    for (const TOrviClientEventHandler *handler : FFormula) {
        const auto *fields = dynamic_cast<const TOrviFieldsEventHandler *>(handler);
        // Handlers that are not field event handlers have no trigger fields to compare with the
        // filled table, so they are left as they are.
        if (!fields)
            continue;
        const TOrviFixedAssignProcedureResult fixed = FixHandler(*fields);
        if (fixed == fprCancelFixed)
            return fprCancelFixed;
        if (fixed == fprFixed)
            result = fprFixed;
    }
    return result;
}

TOrviFixedAssignProcedureResult TFormulaFixer::FixHandler(const TOrviFieldsEventHandler &AHandler)
{
    TOrviFixedAssignProcedureResult result = fprNoChanged;
    for (int i = 0; i < AHandler.GetCount(); ++i) {
        const TOrviClientCodeBlock &block = *AHandler.GetCodeBlock(i);
        for (TOrviClientProcedure *procedure : ContributedProcedures(block)) {
            // Other kinds of procedure, and a null one, fail the cast and stay untouched.
            auto *assign = dynamic_cast<TOrviAssignValueProcedure *>(procedure);
            if (!assign)
                continue;
            const TOrviFixedAssignProcedureResult fixed = FixProcedure(AHandler, block, *assign);
            if (fixed == fprCancelFixed)
                return fprCancelFixed;
            if (fixed == fprFixed)
                result = fprFixed;
        }
    }
    return result;
}

TOrviFixedAssignProcedureResult TFormulaFixer::FixProcedure(const TOrviFieldsEventHandler &AHandler,
                                                            const TOrviClientCodeBlock &ABlock,
                                                            TOrviAssignValueProcedure &AProcedure)
{
    TOrviCustomFillManager &fill = AProcedure.CustomFillManager();
    // Both marks are needed to count as upgraded: a fill with a mode but no version still goes
    // through the checks below. This test also makes a repeated run harmless, and keeps a
    // procedure shared by two handlers from being converted twice.
    if (!fill.DestTableFuncTypeStr().isEmpty() && fill.HasVersion)
        return fprNoChanged;
    // Left unchanged are a fill without a table or business class, a table without a fill
    // direction, and a fill whose trigger fields all lie outside the filled table. The order
    // matters, as the later tests dereference table.
    const IOrviBizClass *table = fill.FillTable() ? fill.FillTable()->BizClass() : nullptr;
    if (!table || table->GetFillDirection() == lfdNone || !IsTriggeredFrom(AHandler, *table))
        return fprNoChanged;
    // A changed cell, or one record picked in a dialog, fills the row it came from, hence update.
    // For example, another field event with a multi-select list that does not compose its records
    // gets insert, while the same list under a cell-value-changed event gets update.
    if (dynamic_cast<const TOrviCellValueChangedEventHandler *>(&AHandler) || ChoosesOneRecord(AProcedure.DataSrc()))
        UpgradeToUpdate(fill);
    else
        UpgradeToInsert(fill);
    // Written with a version, so that the next open leaves it alone; the
    // number stays, as it tells whether the source expressions are upgraded.
    fill.HasVersion = true;
    // The conflict is looked for after the conversion, so the procedure is already changed when
    // the user is asked. At design time ReportConflict returns false and the result is fprFixed.
    const QString sharing = SharingCaptions(AHandler, ABlock);
    if (!sharing.isEmpty() && ReportConflict(AHandler, ABlock, sharing))
        return fprCancelFixed;
    return fprFixed;
}

bool TFormulaFixer::IsTriggeredFrom(const TOrviFieldsEventHandler &AHandler, const IOrviBizClass &ATable) const
{
    // One trigger field owned by the filled table is enough. The table maps are compared by
    // address through their common base, so ATable must be the very object the template holds, not
    // an equal copy.
    const TOrviEventFieldManager &fields = AHandler.FieldList();
    for (int i = 0; i < fields.Count(); ++i) {
        const TOrviTableMap *owner = FTemplate.TableMaps().FindByField(fields.Items(i));
        if (owner && static_cast<const IOrviBizClass *>(owner) == &ATable)
            return true;
    }
    return false;
}

QString TFormulaFixer::SharingCaptions(const TOrviClientEventHandler &AHandler, const TOrviClientCodeBlock &ABlock) const
{
    QStringList captions;
    // typeid compares the exact classes: a second handler of the same class is no conflict, since
    // the class is part of what chooses between update and insert. A handler of another class
    // running the same block might have called for the other mode.
    for (const TOrviClientEventHandler *other : FFormula)
        if (typeid(*other) != typeid(AHandler) && other->Contains(&ABlock))
            captions << TOrviClientEventInfoList::Instance().GetEventCaption(other);
    return captions.join(u',');
}

// True when the user stops the form.
bool TFormulaFixer::ReportConflict(const TOrviClientEventHandler &AHandler, const TOrviClientCodeBlock &ABlock,
                                   const QString &ASharing) const
{
    // The designer gets a message naming the event, the block and the sharing events, and the
    // upgrade goes on. The return value false means "do not stop", not "no conflict".
    if (FFixedTime == TOrviFixedTime::DesignTime) {
        OrviReporter().ShowMessage(
            TOrviMsgKind::Information,
            QStringLiteral("升级【填表公式】的【%1】事件中的赋值操作【%2】时,出现冲突！\r\n【%3】事件同时引用了此公式，"
                           "可能会导制表单在运行此公式时，结果不一致，请手动调整！")
                .arg(TOrviClientEventInfoList::Instance().GetEventCaption(&AHandler), ABlock.Caption, ASharing));
        return false;
    }
    // Yes stops the form and becomes fprCancelFixed; the prompt tells the user that No carries on.
    return OrviReporter().AskYesNo(QStringLiteral("表单的填表公式中存在冲突，有可能会影响您的操作，请联系设计人员检查! "
                                                  "或者点击\"否\"继续操作表单")) == TOrviAnswer::Yes;
}

} // namespace OrviFixedClientFormulaModule

TOrviFixedAssignProcedureResult TOrviFixedClientFormulaAssignProcedure::Fixed(TOrviUserTemplate &ATemplate,
                                                                              TOrviFixedTime AFixedTime)
{
    TOrviClientFormula formula;
    formula.InitTableMapHelper(&ATemplate, &ATemplate, &ATemplate);
    formula.ReadFromJson(ATemplate.ClientFormulaJo());
    const TOrviFixedAssignProcedureResult result =
        OrviFixedClientFormulaModule::TFormulaFixer(ATemplate, formula, AFixedTime).Run();
    // Everything but fprNoChanged is written back, so after a cancel the template also holds the
    // conversions made up to the question.
    if (result != fprNoChanged)
        ATemplate.SetClientFormulaJo(formula.SaveToJson());
    return result;
}
