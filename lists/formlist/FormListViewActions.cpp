// What the form list page does with its rows: deleting forms, the state
// buttons, quick edit and the lock field.
#include "FormListView.h"

#include "ErrorView.h"
#include "Exception.h"
#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviBizViewTask.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFormListEventAnalyser.h"
#include "OrviFormPersister.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviMessageLayer.h"
#include "OrviPageInfo.h"
#include "OrviPageService.h"
#include "OrviRangeForm.h"
#include "OrviSetFormOptionHelper.h"
#include "OrviTableMap.h"
#include "OrviToolBar.h"
#include "OrviToolbarDycBtnUpdateHelper.h"
#include "OrviVertExBizTable.h"

#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>

using OrviSheetFormIOLoad::TOrviListBizObjectSetLoader;

namespace {

// The delete loop counts its index down and lets messages run whenever that index is a multiple of
// this step. With 12 selected rows, index 11 to 0, that is after indexes 10, 5 and 0.
constexpr int DeleteMessageStep = 5;

QString RowRefName(TOrviBizObject &ARow)
{
    // The name a message shows for a row. A row that is not a detail object has no reference name,
    // so its form id stands in.
    auto *row = dynamic_cast<TOrviDetailBizObject *>(&ARow);
    return row ? row->RefName() : ARow.GetObjectID();
}

// The posted body's form list: each row's id and version.
QString BatchStateJson(const QString &AFieldName, bool AValue, int AVersionFieldIndex,
                       const std::vector<TOrviBizObject *> &ARows)
{
    // The cells below are written by position, so the id must stay column 0 and the version column
    // 1.
    TOrviDataTable forms;
    forms.AddColumn(QStringLiteral("orviId"), lftString);
    forms.AddColumn(QStringLiteral("orviVersion"), lftInteger);
    std::vector<TOrviDataRow *> rows;
    for (TOrviBizObject *row : ARows) {
        TOrviDataRow *entry = forms.AddDataRow();
        entry->SetAsString(0, row->GetObjectID());
        // A list without a version field sends 0 for each row.
        entry->SetAsInt64(1, AVersionFieldIndex < 0 ? 0 : row->GetCell(AVersionFieldIndex)->AsInteger());
        rows.push_back(entry);
    }
    // The last two arguments are the first and last row index, both inclusive: three rows give 0
    // and 2. StateBtnClick returns early when no row is checked, so the range is not empty here.
    return TOrviSetFormOptionHelper::GetBatchSetFormOptionJson(AFieldName, AValue, 1, rows, 0, int(rows.size()) - 1);
}

} // namespace

// Deleting.

void TFormListView::DeleteSelected()
{
    // The deletion runs the message loop, during which the view can be destroyed. The guard holds
    // its own reference to the context and enables the view again on every way out, but only if
    // the view still exists.
    const auto context = spNew<TOrviBizViewTaskContext>(*this, QStringLiteral("删除表单"));
    setEnabled(false);
    const auto enable = qScopeGuard([this, context] {
        if (!context->GetBizViewIsFreed())
            setEnabled(true);
    });
    if (IsTreeList())
        DeleteTreeNode();
    else
        DeleteSelectedRows();
}

// True means the caller may go on, and a null row counts as that. False is only returned for a
// locked row, after its hint. A failed deletion leaves by exception instead, with the row's name
// added to the text.
bool TFormListView::DeleteRow(TOrviBizObject *ARow)
{
    if (!ARow)
        return true;
    TOrviVertExBizTable &list = *GetDataListSet();
    const QString lockName = list.LockedFieldName();
    // The lock can only be read when the list really has that column, so the name and the field
    // are tested before the value.
    if (!lockName.isEmpty() && list.FindField(lockName) && ARow->GetBoolValueByName(lockName)) {
        LocateRow(*ARow);
        ShowHintMsg(QStringLiteral("%1对应的记录已锁定，要删除，请先解锁！").arg(RowRefName(*ARow)),
                    QStringLiteral("提示"));
        return false;
    }
    try {
        DeleteRowOnServer(*ARow);
    } catch (std::exception &E) {
        LocateRow(*ARow);
        ReraiseWithContextFmt(QStringLiteral("%1对应的记录, 删除失败!"), E, TOrviAppend::NoAppend,
                              RowRefName(*ARow));
    }
    // Reached only after the server and the list have both dropped the form. ARow has left the
    // list by now and must not be used here. The total stops at 0 even if it was already 0.
    TOrviPageInfo &page = GetPageInfo();
    page.Total = std::max(page.Total - 1, 0);
    ShowStatusText();
    return true;
}

void TFormListView::DeleteRowOnServer(TOrviBizObject &ARow)
{
    // The server comes first: if DelForm throws, nothing is broadcast and the row stays in the
    // list. The row is removed last because its id is needed until then.
    const QString formId = ARow.GetObjectID();
    TOrviFormSaver::DelForm(*this, TemplateName(), formId);
    // Created at the first deletion and kept for later ones. Without a page service the view's
    // plain address is used.
    if (!FMsgBroadcaster) {
        FMsgBroadcaster = std::make_unique<TOrviBizViewMsgBroadcaster>();
        TOrviPageService *service = GetPageService();
        FMsgBroadcaster->Init(service, service ? service->GetFullTargetUrl(GetUrl()) : GetUrl());
    }
    FMsgBroadcaster->BroadcastDelForm(TemplateName(), formId);
    GetDataListSet()->RemoveObject(&ARow);
}

// From the last selected row to the first; the first refused row ends it.
void TFormListView::DeleteSelectedRows()
{
    TOrviVertExBizTable *list = GetDataListSet();
    if (!list || list->GetObjectCount() == 0
        || !QueryYesNoMsg(QStringLiteral("确定删除选中表单吗?"), QStringLiteral("询问")))
        return;
    TOrviGridBizObjectList selected;
    // The selection is copied into a local list of row pointers, so removing one row does not
    // shift the others still to be deleted.
    list->GetSelects(selected);
    std::int32_t current = FActiveFormListGrid->CurRow();
    const auto context = spNew<TOrviBizViewTaskContext>(*this, QStringLiteral("删除表单"));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor if the function returns early. Before a message is shown the guard is
    // dismissed and the cursor restored by hand, so the override is undone exactly once and no
    // message appears under a wait cursor.
    auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    int deleted = 0;
    try {
        bool isAll = true;
        for (int i = int(selected.size()) - 1; i >= 0 && isAll; --i) {
            isAll = DeleteRow(selected[std::size_t(i)]);
            // Example: of five selected rows the third is locked. Indexes 4 and 3 are deleted,
            // index 2 is refused, the loop ends with a count of 2, and the success hint is not
            // shown.
            deleted += isAll ? 1 : 0;
            if (i % DeleteMessageStep == 0) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                // Once the view is gone no member may be touched, so this leaves at once and skips
                // the repaint and row selection below.
                if (context->GetBizViewIsFreed())
                    return;
            }
        }
        cursor.dismiss();
        QGuiApplication::restoreOverrideCursor();
        if (isAll)
            ShowHintMsg(QStringLiteral("删除成功"), QStringLiteral("提示"));
    } catch (const std::exception &E) {
        cursor.dismiss();
        QGuiApplication::restoreOverrideCursor();
        ShowExceptionWithText(QStringLiteral("删除表单出错: "), E, false);
    }
    // Also runs after a refusal or an exception, since rows deleted before it are already out of
    // the list.
    if (deleted > 0)
        UpdateRender();
    // The row number dates from before the deletion and may now lie beyond the last row, hence the
    // clipped call. The selection is then handled again for whichever row is current.
    SetCurRowClipped(current);
    DoRowSelected(GetSelect());
}

void TFormListView::DeleteTreeNode()
{
    // Covers both no selection and a selected object that is not a tree row.
    auto *node = dynamic_cast<TOrviVertExBizObject *>(GetSelect());
    if (!node)
        return;
    // A parent is refused here, before the user is asked and before any request goes out, so its
    // children cannot lose their parent.
    if (node->HasChildren()) {
        ShowWarningMsg(QStringLiteral("该节点下有子节点，不允许删除"), QStringLiteral("警告"));
        return;
    }
    if (!QueryYesNoMsg(QStringLiteral("确定删除选中节点吗?"), QStringLiteral("询问")))
        return;
    try {
        // False means the node is locked and DeleteRow has already told the user, so nothing more
        // is shown.
        if (DeleteRow(node)) {
            DoRowSelected(GetSelect());
            UpdateRender();
        }
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

// State buttons.

std::vector<TOrviBizObject *> TFormListView::CheckedRows() const
{
    // These are the rows ticked in the multi-check column, not the grid selection that
    // DeleteSelectedRows uses. Without a list the result is empty.
    TOrviGridBizObjectList checked;
    if (TOrviVertExBizTable *list = GetDataListSet())
        list->GetSelectCol().GetSelects(&checked);
    return {checked.begin(), checked.end()};
}

void TFormListView::StateBtnClick(QAction *AButton)
{
    // Buttons that are not tied to a state field are ignored.
    TOrviBizField *field = AButton ? FCustomBtnUpdateHelper->StateField(AButton) : nullptr;
    TOrviVertExBizTable *list = GetDataListSet();
    if (!field || !list)
        return;
    const QString caption = AButton->text();
    if (!QueryYesNoMsg(QStringLiteral("确定执行%1吗").arg(caption), QStringLiteral("询问")))
        return;
    try {
        // A visible check column means multi-selection mode: the ticked rows count and the current
        // row is ignored.
        if (list->GetSelectCol().Visible()) {
            const std::vector<TOrviBizObject *> rows = CheckedRows();
            if (rows.empty())
                return;
            // The first ticked row decides the new value for all of them. If it is set, every row
            // is sent false. UpdateStateBtnsByChecks disables the button for mixed rows, so
            // normally they agree.
            SetStateOfRows(*field, caption, !rows.front()->GetBoolValueByName(field->FieldName()), rows);
            UpdateStateBtnsByChecks();
        } else if (TOrviBizObject *row = GetSelect()) {
            SetStateOfRows(*field, caption, !row->GetBoolValueByName(field->FieldName()), {row});
            // The changed row goes through selection handling again and is restyled with a
            // repaint, as its style may depend on the state just set.
            DoRowSelected(row);
            ApplyRowStyle(*row, true);
        } else {
            ShowHintMsg(QStringLiteral("请选择一行再进行【%1】").arg(caption), QStringLiteral("提示"));
        }
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void TFormListView::SetStateOfRows(TOrviBizField &AField, const QString &ACaption, bool AValue,
                                   const std::vector<TOrviBizObject *> &ARows)
{
    QString answer;
    // All rows go out in one request, and the answer can report changed rows and failed rows
    // together.
    TOrviFormSaver::BatchSetFormOptions(*this, TemplateName(),
                                        BatchStateJson(AField.FieldName(), AValue, FVersionFieldIndex, ARows), answer);
    const plat::JsonPtr answerJo = plat::TJsonNode::Parse(answer);
    const plat::JsonPtr tablesJo = answerJo ? answerJo->Get(QStringLiteral("dataTableList")) : plat::JsonPtr();
    // An answer without a table array counts as a failure; StateBtnClick catches the exception and
    // shows it.
    if (!tablesJo || !tablesJo->IsKind(plat::TJsonKind::Array))
        throw Exception(QStringLiteral("服务器返回数据为空，请联系开发人员检查！"));
    TOrviFormDataTableList tables;
    tables.InitDataTableList(tablesJo);
    TOrviVertExBizTable &list = *GetDataListSet();
    // Changed rows are applied before the errors are looked at, so a partly failed batch still
    // updates the rows that succeeded.
    if (TOrviFormDeltDataTable *changed = tables.Find(TemplateName()))
        TOrviListBizObjectSetLoader::UpdateBizObjects(list, *changed, RowLoadedObserver());
    TOrviFormDeltDataTable *errors = tables.Find(QStringLiteral("错误数据"));
    // One error row is enough for the warning, even for a single form. Success is announced only
    // for two or more rows.
    if (errors && errors->GetDataRowCount() > 0) {
        TOrviListBizObjectSetLoader::UpdateErrorInfo(list, *errors);
        ShowWarningMsg(ACaption + QStringLiteral("完成, 黄色行记录为出错行，请检查!"), QStringLiteral("警告"));
    } else if (ARows.size() > 1) {
        ShowHintMsg(ACaption + QStringLiteral("成功"), QStringLiteral("提示"));
    }
}

void TFormListView::UpdateStateBtn(QAction &AButton, TOrviBizField &AField, bool IsEnabled, bool IsDone)
{
    AButton.setEnabled(IsEnabled);
    // The caption names what the next click will do: a row already in the state offers the cancel
    // caption, matching the negated value StateBtnClick sends.
    AButton.setText(IsDone ? AField.CancelCaption() : AField.DoCaption());
}

void TFormListView::UpdateStateBtnsByRow(TOrviBizObject *ABizObject)
{
    TOrviBizFormToolDycBtnUpdateHelper &helper = *FCustomBtnUpdateHelper;
    for (int i = 0; i < helper.Count(); ++i) {
        QAction *button = helper.GetDycBtn(i);
        TOrviBizField *field = helper.StateField(button);
        if (!field)
            continue;
        // Without a current row the button is only disabled; its caption stays as it was.
        if (!ABizObject)
            button->setEnabled(false);
        else
            UpdateStateBtn(*button, *field, field->CanEdit(), ABizObject->GetBoolValueByName(field->FieldName()));
    }
}

void TFormListView::UpdateStateBtnsByChecks()
{
    const std::vector<TOrviBizObject *> rows = CheckedRows();
    TOrviBizFormToolDycBtnUpdateHelper &helper = *FCustomBtnUpdateHelper;
    for (int i = 0; i < helper.Count(); ++i) {
        QAction *button = helper.GetDycBtn(i);
        TOrviBizField *field = helper.StateField(button);
        if (!field || !field->CanEdit())
            continue;
        // Handled before the first row is read below, which needs a non-empty list.
        if (rows.empty()) {
            UpdateStateBtn(*button, *field, false, false);
            continue;
        }
        const bool first = rows.front()->GetBoolValueByName(field->FieldName());
        const bool isSame = std::all_of(rows.begin(), rows.end(), [&](TOrviBizObject *ARow) {
            return ARow->GetBoolValueByName(field->FieldName()) == first;
        });
        // Rows set/set give an enabled button with the cancel caption, unset/unset an enabled one
        // with the do caption, and set/unset a disabled one with the do caption.
        UpdateStateBtn(*button, *field, isSame, isSame && first);
    }
}

// Quick edit and edited cells.

TOrviToolBarBtn *TFormListView::ToolBarBtn(const QString &AName) const
{
    TOrviToolbarManager *toolBar = FClientEventAnalyser->ToolBarManager();
    return toolBar ? toolBar->FindBtn(AName) : nullptr;
}

void TFormListView::QuickEdit()
{
    TOrviToolBarBtn *button = ToolBarBtn(QStringLiteral("s_quickEdit"));
    // Quick edit sends the form's version with each save, so a list without that field is refused
    // and the button is unchecked.
    if (FVersionFieldIndex < 0) {
        ShowWarningMsg(QStringLiteral("当前总表不支持快捷修改, 因为没有表单版本号数据项!"), QStringLiteral("警告"));
        if (button)
            button->SetChecked(false);
        return;
    }
    // The check is flipped here and read again at the end, so calling this twice switches editing
    // on and off.
    if (button)
        button->SetChecked(!button->Checked());
    // The save form is built once, at the first use, and serves all later cells.
    if (!FQuickSaveForm && !InitQuickSaveForm()) {
        if (button)
            button->SetChecked(false);
        return;
    }
    // Without the toolbar button editing is switched off.
    if (TOrviVertExBizTable *list = GetDataListSet())
        list->SetAllowEdit(button && button->Checked());
}

bool TFormListView::InitQuickSaveForm()
{
    try {
        FQuickSaveForm = std::make_unique<TOrviQuickEditForm>();
        FQuickSaveForm->SetClassTemplateName(TemplateName());
        FQuickSaveForm->DataTableList().Clear();
        // The table is owned by the save form's table list, and this member only points to it.
        // Both must be set and dropped together, as the error path does.
        FQuickEditMasterDataTable = FQuickSaveForm->DataTableList().AddDataTable();
        FQuickEditMasterDataTable->SetTableCaption(FMainTableMap->Caption());
        return true;
    } catch (const std::exception &E) {
        LogException(&E);
        FQuickEditMasterDataTable = nullptr;
        FQuickSaveForm.reset();
        ShowWarningMsg(QStringLiteral("打开表单出错，请重新打开!"), QStringLiteral("警告"));
        return false;
    }
}

void TFormListView::DoValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *AField)
{
    DoCellValueChanged(ABizObjectSet, ABizObject, AField);
}

void TFormListView::DoCellValueChanged(TOrviBizObjectSet *, TOrviBizObject *ABizObject, TOrviBizField *AField)
{
    TOrviToolBarBtn *button = ToolBarBtn(QStringLiteral("s_quickEdit"));
    // The lock field is saved even while quick edit is off; other fields need the checked button.
    const bool isLockField = AField && AField->FieldName() == GetLockedFieldName();
    if (!ABizObject || !AField || (!(button && button->Checked()) && !isLockField))
        return;
    const QString formId = ABizObject->GetObjectID();
    // State and lock fields go out as form options, other fields as a small form save. A
    // page-closing exception is swallowed without touching the view again; any other error is
    // shown and the row reloaded.
    try {
        if (AField->IsStateField() || isLockField)
            SaveStateCell(*ABizObject, *AField);
        else if (!FQuickSaveForm) {
            ShowHintMsg(QStringLiteral("未调用快捷方式代码块操作，请联系设计人员检查!"), QStringLiteral("提示"));
            return;
        } else
            SaveQuickEditCell(*ABizObject, *AField);
        ApplyRowStyle(*ABizObject, false);
    } catch (const EOrviClosePageException &) {
    } catch (const std::exception &E) {
        HandleException(E);
        ReloadFailedRow(formId);
    }
}

void TFormListView::SaveStateCell(TOrviBizObject &ARow, TOrviBizField &AField)
{
    // The cell already holds the edited value, so it is sent as it is, unlike a state button,
    // which sends the opposite of the current value.
    const std::int64_t version = FVersionFieldIndex < 0 ? 0 : ARow.GetCell(FVersionFieldIndex)->AsInteger();
    QString answer;
    TOrviFormSaver::SetFormOptions(
        *this, TemplateName(), ARow.GetObjectID(),
        TOrviSetFormOptionHelper::GetSetFormOptionJson(AField.FieldName(),
                                                       ARow.GetBoolValueByName(AField.FieldName()), version),
        answer);
    TOrviListBizObjectSetLoader::UpdateBizObject(ARow, FVersionFieldIndex, answer, false);
    DoRowSelected(&ARow);
}

// The one edited cell as the only column of the quick-edit table, beside
// the form id.
void TFormListView::SaveQuickEditCell(TOrviBizObject &ARow, TOrviBizField &AField)
{
    TOrviFormDeltDataTable &table = *FQuickEditMasterDataTable;
    // The table is reused for each edit, and the previous one may have been another field, so the
    // columns are cleared as well as the rows.
    table.Clear();
    table.ClearColumn();
    // The value must stay column 0 and the form id column 1, because the row below is filled by
    // position.
    table.AddColumn(AField.FieldName(), AField.FieldType());
    table.AddColumn(FMainTableMap->ObjIdFieldName, lftString);
    const QString formId = ARow.GetObjectID();
    FQuickSaveForm->SetFormKeys(
        formId, std::int32_t(FVersionFieldIndex < 0 ? 0 : ARow.GetCell(FVersionFieldIndex)->AsInteger()));
    TOrviDataRow &row = *table.AddDataRow();
    row.SetState(ldsModify);
    ARow.GetCellByField(&AField)->AssignTo(row, 0);
    row.SetAsString(1, formId);
    // The same string carries the request into SaveForm and is read afterwards as the server's
    // answer to update the row.
    QString json = FQuickSaveForm->ToCommitJsonStr();
    QString contentType;
    TOrviFormSaver::SaveForm(*this, TemplateName(), formId, json, contentType);
    TOrviListBizObjectSetLoader::UpdateBizObject(ARow, FVersionFieldIndex, json, true);
    DoRowSelected(&ARow);
    UpdateRender();
}

// The row shows the server's values again.
void TFormListView::ReloadFailedRow(const QString &AFormId)
{
    if (AFormId.isEmpty())
        return;
    // The id joins the list of forms changed elsewhere, without duplicates, so the one reload path
    // serves both cases.
    if (!FModifiedFormIDList.contains(AFormId))
        FModifiedFormIDList << AFormId;
    try {
        UpdateModifiedForms();
    } catch (const std::exception &E) {
        // Only logged, because the user has already been shown the save error that led here.
        LogException(&E);
    }
}
