/*
 * Builds the built-in blocks from a constant table and serves lookup, hiding and replacing on the
 * resulting list. Each table row gives a code name, a caption, scopes and a function that makes
 * the steps; BuildBlock turns a row into a graph block, and the constructor adds the blocks in
 * table order. The procedure kinds must be registered before any row is built, because some steps
 * are created by kind id. Hiding records only a block's address, so Replace has to keep the block
 * list and the hide list in agreement.
 */
#include "OrviSystemCodeBlockList.h"

#include "LogicRegistration.h"
#include "OrviExportProcedures.h"
#include "OrviFileProcedure.h"
#include "OrviFlowProcedures.h"
#include "OrviFormListProcedures.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviFormStateProcedures.h"
#include "OrviGraphCodeBlock.h"
#include "OrviNewFormProcedure.h"
#include "OrviOpenDudedododQueryPageProcedure.h"
#include "OrviPrintProcedures.h"
#include "OrviProcedureRegister.h"
#include "OrviRowColProcedures.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace OrviSystemCodeBlockListModule {

using TSteps = std::vector<std::unique_ptr<TOrviClientProcedure>>;

// No scope bit is set, which differs from Pages, where three scopes are named one by one.
constexpr TOrviScopes All = 0;
constexpr TOrviScopes Form = ScopesOf({lsForm});
constexpr TOrviScopes FormList = ScopesOf({lsFormList});
constexpr TOrviScopes ListAndStat = ScopesOf({lsFormList, lsStatList});
constexpr TOrviScopes Pages = ScopesOf({lsForm, lsFormList, lsStatList});

template <class T>
std::unique_ptr<T> Step(const QString &ACaption)
{
    auto result = std::make_unique<T>();
    result->Caption = ACaption;
    return result;
}

// Has the signature of TBuiltInBlock::Steps, so a row with one plain step can name &Only<T>
// without a lambda.
template <class T>
TSteps Only(const QString &ACaption)
{
    TSteps result;
    result.push_back(Step<T>(ACaption));
    return result;
}

// A kind whose class is the register's for its id.
TSteps Registered(const QString &AKindId, const QString &ACaption)
{
    // The id must be registered by now, since the result is used at once; the list's constructor
    // sees to that by calling RegisterLogic first.
    std::unique_ptr<TOrviClientProcedure> procedure = TOrviProcedureRegister::Instance().CreateProcedure(AKindId);
    procedure->Caption = ACaption;
    TSteps result;
    result.push_back(std::move(procedure));
    return result;
}

// Saves, then opens a new form of the view's own template.
TSteps SaveThenNew(const QString &ACaption, const QString &ATarget, const QString &ASysParamBindId)
{
    // Only the new-form step takes the block's caption; the save step in front of it has its own.
    auto newForm = Step<TOrviNewFormProcedure>(ACaption);
    newForm->NewFormCmd().FileName = QStringLiteral("本模板");
    newForm->SetTarget(ATarget);
    newForm->NewFormCmd().SystemParamBindID = ASysParamBindId;
    TSteps result;
    // The order in the vector is the order of the steps, so the save must be pushed first.
    result.push_back(Step<TOrviSaveFormProcedure>(QStringLiteral("保存表单")));
    result.push_back(std::move(newForm));
    return result;
}

// Sets one field through a member pointer, from which T is deduced: passing
// &TOrviNextFormProcedure::IsPreForm with true makes a TOrviNextFormProcedure step for "preForm",
// and false makes the one for "nextForm". AValue must have exactly the field's type, because
// TValue is deduced from both arguments.
template <class T, class TValue>
TSteps With(const QString &ACaption, TValue T::*AField, TValue AValue)
{
    auto procedure = Step<T>(ACaption);
    (*procedure).*AField = AValue;
    TSteps result;
    result.push_back(std::move(procedure));
    return result;
}

struct TBuiltInBlock
{
    const char16_t *CodeName;
    const char16_t *Caption;
    TOrviScopes Scopes;
    // A plain function pointer, so the lambdas in the table must not capture anything. The
    // function has to return one or two steps.
    TSteps (*Steps)(const QString &ACaption);
};

// In list order; a single step takes the block's caption.
const TBuiltInBlock BuiltInBlocks[] = {
    {u"newFormInForm", u"当前视图新建表单(本模板)", Form,
     [](const QString &ACaption) {
         return SaveThenNew(ACaption, QStringLiteral("_self"), QStringLiteral("siblingForm"));
     }},
    {u"newForm", u"新建表单(本模板)", FormList,
     [](const QString &ACaption) {
         return SaveThenNew(ACaption, QStringLiteral("auto"), QStringLiteral("siblingForm"));
     }},
    {u"newChildForm", u"新建子表单(本模板)", FormList,
     [](const QString &ACaption) {
         return SaveThenNew(ACaption, QStringLiteral("auto"), QStringLiteral("childForm"));
     }},
    {u"openFormlistForm", u"打开总表的表单", FormList,
     [](const QString &ACaption) {
         return With(ACaption, &TOrviOpenFormListFormProcedure::Target, QStringLiteral("auto"));
     }},
    {u"delFormlistForm", u"删除总表的表单", FormList, &Only<TOrviDeleteSelectRowProcedure>},
    {u"delRow", u"删除选中行", Form, &Only<TOrviDeleteSelectRowProcedure>},
    {u"delCol", u"删除选中列", Form, &Only<TOrviDeleteSelectColProcedure>},
    {u"lockFormlistForm", u"锁定总表的表单", FormList, &Only<TOrviLockFormListFormProcedure>},
    {u"refresh", u"刷新", All, &Only<TOrviRefreshProcedure>},
    {u"quickEdit", u"快捷编辑", FormList, &Only<TOrviQuickEditProcedure>},
    {u"uploadFileForm", u"上传", FormList,
     [](const QString &ACaption) { return Registered(QStringLiteral("uploadFileForm"), ACaption); }},
    {u"batchImport", u"批量导入", FormList,
     [](const QString &ACaption) { return Registered(QStringLiteral("batchImport"), ACaption); }},
    {u"toggleCheckFlagColVisible", u"开启(关闭)多选", FormList, &Only<TOrviToggleFormListMultiCheckProcedure>},
    {u"exportToExcel", u"导出Excel", All,
     [](const QString &ACaption) { return Registered(QStringLiteral("exportToExcel"), ACaption); }},
    {u"designTemplate", u"设计模板", All, &Only<TOrviDesignTemplateProcedure>},
    {u"pivotTableView", u"数据透视表", ListAndStat, &Only<TOrviPivotTableViewProcedure>},
    {u"showCustomFilter", u"显示高级查询", ListAndStat, &Only<TOrviShowCustomFilterProcedure>},
    {u"openDudedododQuery", u"打开Dudedodod问答", ListAndStat, &Only<TOrviOpenDudedododQueryPageProcedure>},
    {u"saveForm", u"保存表单", Form, &Only<TOrviSaveFormProcedure>},
    {u"preForm", u"上一张表单", Form,
     [](const QString &ACaption) { return With(ACaption, &TOrviNextFormProcedure::IsPreForm, true); }},
    {u"nextForm", u"下一张表单", Form,
     [](const QString &ACaption) { return With(ACaption, &TOrviNextFormProcedure::IsPreForm, false); }},
    {u"lockForm", u"锁定表单", Form, &Only<TOrviLockFormProcedure>},
    {u"print", u"打印", All, &Only<TOrviPrintDefine>},
    {u"preview", u"打印预览", All, &Only<TOrviPreviewProcedure>},
    {u"exit", u"退出(关闭表单)", Pages,
     [](const QString &ACaption) { return With(ACaption, &TOrviExitProcedure::ModalResult, lmrOk); }},
    {u"insertUpRow", u"向上插入行", Form,
     [](const QString &ACaption) { return With(ACaption, &TOrviInsertRowProcedure::IsUpInsert, true); }},
    {u"insertDownRow", u"向下插入行", Form,
     [](const QString &ACaption) { return With(ACaption, &TOrviInsertRowProcedure::IsUpInsert, false); }},
    {u"insertLeftCol", u"向左插入列", Form,
     [](const QString &ACaption) { return With(ACaption, &TOrviInsertColProcedure::IsLeftInsert, true); }},
    {u"insertRightCol", u"向右插入列", Form,
     [](const QString &ACaption) { return With(ACaption, &TOrviInsertColProcedure::IsLeftInsert, false); }},
    {u"addAccessory", u"添加附件", Form, &Only<TOrviAddAttachmentProcedure>},
};

std::unique_ptr<TOrviClientCodeBlock> BuildBlock(const TBuiltInBlock &ARow)
{
    auto block = std::make_unique<TOrviGraphCodeBlock>();
    block->Caption = QString::fromUtf16(ARow.Caption);
    block->SetCodeName(QString::fromUtf16(ARow.CodeName));
    block->Scopes = ARow.Scopes;
    // Called with the caption already converted, so the block and its single step show the same
    // text.
    TSteps steps = ARow.Steps(block->Caption);
    // With two steps, as from SaveThenNew, both are handed over in order. Any other count uses
    // only the first, so a row with three steps would lose the last two.
    if (steps.size() == 2)
        block->AddDefalut(std::move(steps[0]), std::move(steps[1]));
    else
        block->AddDefalut(std::move(steps[0]));
    return block;
}

} // namespace OrviSystemCodeBlockListModule

TOrviSystemCodeBlockList::TOrviSystemCodeBlockList()
{
    // Must run before the loop: the rows for "uploadFileForm", "batchImport" and "exportToExcel"
    // take their procedures from the register.
    RegisterLogic();
    for (const auto &row : OrviSystemCodeBlockListModule::BuiltInBlocks)
        Add(OrviSystemCodeBlockListModule::BuildBlock(row));
}

TOrviSystemCodeBlockList &TOrviSystemCodeBlockList::SystemCodeBlockList()
{
    // The constructor runs inside this initialisation, so nothing it calls may ask for
    // SystemCodeBlockList() again.
    static TOrviSystemCodeBlockList list;
    return list;
}

TOrviClientCodeBlock *TOrviSystemCodeBlockList::FindBlock(const QString &ACodeName) const
{
    if (ACodeName.isEmpty())
        return nullptr;
    // Scans in list order and answers the first match. A block put in by Replace is found under
    // its own code name, not under that of the block it replaced.
    for (TOrviClientCodeBlock *block : *this)
        if (block->CodeName() == ACodeName)
            return block;
    return nullptr;
}

TOrviClientCodeBlock *TOrviSystemCodeBlockList::FindByCaption(const QString &ACaption) const
{
    if (ACaption.isEmpty())
        return nullptr;
    // As in FindBlock the earliest block wins, which matters if a replacement brings a caption
    // that is already in use.
    for (TOrviClientCodeBlock *block : *this)
        if (block->Caption == ACaption)
            return block;
    return nullptr;
}

bool TOrviSystemCodeBlockList::GetBlockVisible(const TOrviClientCodeBlock *ABlock)
{
    // Compares addresses only, so null or a block that was never listed counts as visible unless
    // it was passed to HideBlock.
    const std::vector<const TOrviClientCodeBlock *> &hidden = SystemCodeBlockList().FHideList;
    return std::find(hidden.begin(), hidden.end(), ABlock) == hidden.end();
}

void TOrviSystemCodeBlockList::HideBlock(const TOrviClientCodeBlock *ABlock)
{
    // The check keeps each block in the hide list at most once.
    if (GetBlockVisible(ABlock))
        SystemCodeBlockList().FHideList.push_back(ABlock);
}

std::unique_ptr<TOrviClientCodeBlock> TOrviSystemCodeBlockList::Replace(
    std::unique_ptr<TOrviClientCodeBlock> ANewCodeBlock, TOrviClientCodeBlock *AOldCodeBlock)
{
    TOrviSystemCodeBlockList &list = SystemCodeBlockList();
    // Taken before the extraction, since the old block has no index afterwards.
    const int index = list.IndexOf(AOldCodeBlock);
    if (index < 0 || !ANewCodeBlock)
        return ANewCodeBlock;
    // Extraction moves the later blocks down one place and the insertion moves them back:
    // replacing index 3 leaves the blocks at 4 and above where they were.
    std::unique_ptr<TOrviClientCodeBlock> old = list.Extract(AOldCodeBlock);
    list.Insert(index, ANewCodeBlock.release());
    // The caller now owns the old block and may free it, so its address must not stay here. The
    // new block starts out visible even if the old one was hidden.
    std::erase(list.FHideList, AOldCodeBlock);
    return old;
}
