/*
 * An old definition is converted at once if possible; when that fails, a view with two grids lets
 * the user repair it. Rows of the upper grid point to items of the table tree, rows of the lower
 * one to field pairs, and a row whose Data is null counts as deleted. Init fills both grids with
 * names only, and loading starts when the view is shown. Pair sides take their classes from the
 * table rows, so tables are refreshed before pairs. The repaired state is written out as a version
 * 2 definition, which can then be converted again.
 */
#include "JoinOnDataSrcOldVersionFixView.h"

#include "BizClassSelectView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "JoinOnDataSrcOldVersionConverter_p.h"
#include "JoinOnDataTableBuilder.h"
#include "JoinOnViewParts_p.h"
#include "OrviBizClass.h"
#include "OrviExceptionMessage.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviMessageLayer.h"
#include "OrviOldJoinOnDataSrcDefine.h"
#include "OrviPropDefine.h"
#include "OrviTemplateTableLoader.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace JoinOnDataSrcOldVersionFixViewP {

// Pair grid columns: each side's table, then its field (named apart from
// the sibling views', which may share a translation unit).
constexpr int OldLeftTableCol = 1;
constexpr int OldRightTableCol = 3;
// Also serves as the end of the side columns: loops and tests that stay below it cover columns 1
// to 4.
constexpr int OldJoinOnStateCol = 5;

// Two ideographic spaces per level of the tree.
QString Indent(int ALevel)
{
    return QString(2 * ALevel, QChar(0x3000));
}

// The note keeps the full path while the cell shows the display text. The font is put back to
// plain window text because RefreshJoinOnRow may have written a state over these same cells.
void WriteSideCells(TGxCell &ATable, TGxCell &AField, const QString &ATableText, const TJoinOnFieldAssociated &ASide)
{
    const QString field = ASide.GetDisplayFieldCaption();
    ATable.SetNote(ASide.TablePath);
    ATable.SetAsString(ATableText);
    AField.SetNote(field);
    AField.SetAsString(field);
    for (TGxCell *cell : {&ATable, &AField}) {
        cell->GetStyle().SetFontColor(clWindowText);
        cell->GetStyle().SetFontStyle(TFontStyles{});
    }
}

// Refuses a master table where a detail table of ATemplate is wanted.
TOnAcceptSelectEvent DetailTableOnly(IOrviBizTemplate *ATemplate)
{
    // The chosen class is compared with the captured template, not with the one passed to the
    // handler. A detail table of some other template therefore gets through here, and
    // ReplaceChildItem tests for that after the selection. The template is held as a bare pointer
    // and must outlive the handler.
    return [ATemplate](QObject *, IOrviBizTemplate *, IOrviBizClass *ABizClass, bool &AAllow) {
        if (!ATemplate->IsSame(ABizClass))
            return;
        ShowWarningMsg(QStringLiteral("请从 \"%1\" 中选择一个明细表。").arg(ATemplate->GetCaption()),
                       QStringLiteral("警告"));
        AAllow = false;
    };
}

// The counterpart of DetailTableOnly: the class must be the template itself. It compares with the
// template chosen in the dialog, so any template will do as long as its master table is picked.
void MasterTableOnly(QObject *, IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass, bool &AAllow)
{
    if (ATemplate->IsSame(ABizClass))
        return;
    ShowWarningMsg(QStringLiteral("您只能选择一个主表，不能选择明细表。"), QStringLiteral("警告"));
    AAllow = false;
}

} // namespace JoinOnDataSrcOldVersionFixViewP

using namespace JoinOnDataSrcOldVersionFixViewP;
using namespace JoinOnViewParts;

// Only the controls and empty containers are made here. InitBizLoader and Init have to run before
// the view is shown, since showEvent uses the loader.
TJoinOnDataSrcOldVersionFixView::TJoinOnDataSrcOldVersionFixView(QWidget *AOwner)
    : TOrviBizClassDlg(AOwner), FJoinOnDataSrcDefine(std::make_unique<TOrviOldJoinOnDataSrcDefineV1_2>()),
      FJoinOnDataTableBuilder(std::make_unique<TOrviJoinOnDataTableBuilder>())
{
    setWindowTitle(QStringLiteral("JoinOnDataSrcOldVersionFixView"));
    CreateControls();
    SetClientWidth(655);
    SetClientHeight(506);
}

TJoinOnDataSrcOldVersionFixView::~TJoinOnDataSrcOldVersionFixView() = default;

void TJoinOnDataSrcOldVersionFixView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const TTableListControls tables = JoinOnViewParts::CreateTableList(
        *AddPanel(*this, *layout, "pnlTableList", 1), *this, 514, TGridOptions{goRowSizing, goColSizing},
        {[this] { DeleteTableItem(); },
         [this](const TOrviPopupObject &APopupAt, TCommandOrigin) { ReplaceTableItem(APopupAt); },
         [this] { ReloadTableItem(); }});
    gridTableList = tables.gridTableList;
    // Cells of this grid are not typed into; its rows change only through the delete, replace and
    // reload handlers given above.
    gridTableList->SetAllowEdit(false);
    QWidget *pnlJoinOnList = AddPanel(*this, *layout, "pnlJoinOnList", 1);
    auto *joinOnLayout = new QVBoxLayout(pnlJoinOnList);
    joinOnLayout->setContentsMargins(0, 0, 0, 0);
    gridJoinOnList =
        JoinOnViewParts::CreateJoinOnList(*pnlJoinOnList, *joinOnLayout, *this, [this] { DeleteJoinOn(); }).gridJoinOnList;
    CreateJoinOnColumns();
}

void TJoinOnDataSrcOldVersionFixView::CreateJoinOnColumns()
{
    TVornDataGrid &grid = *gridJoinOnList;
    grid.SetColCount(6);
    // Row 0 is the heading, so data rows start at 1 in both grids.
    grid.SetRowCount(1);
    AddColumn(grid, OldLeftTableCol, QStringLiteral("表1"), 130, cellEllipsisBtn);
    AddColumn(grid, OldLeftTableCol + 1, QStringLiteral("数据项"), 120, cellDropDownList);
    AddColumn(grid, OldRightTableCol, QStringLiteral("表2"), 130, cellEllipsisBtn);
    AddColumn(grid, OldRightTableCol + 1, QStringLiteral("数据项"), 120, cellDropDownList);
    AddColumn(grid, OldJoinOnStateCol, QStringLiteral("加载情况"), 80, cellTextBox);
    grid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([this, ACol, ARow] { JoinOnTableButtonClick(ACol, ARow); });
    };
    grid.OnCellGetComboItems = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow, QStringList &AItems) {
        // Fields are offered only when the side has its class and no remaining table row is still
        // unloaded. Otherwise FieldCaptions is given a null class.
        const TJoinOnFieldAssociated *side = CellSide(ACol, ARow);
        AItems = FieldCaptions(side && side->IsBizClassLoaded() && AllItemsLoaded() ? side->BizClass() : nullptr);
    };
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([this, ACol, ARow] { JoinOnFieldChanged(ACol, ARow); });
    };
}

// Null means that the conversion worked and AJoinOnDataSrcDefine holds the result. A view means
// that it did not, and the user has to repair the old definition first.
TJoinOnDataSrcOldVersionFixView *TJoinOnDataSrcOldVersionFixView::Build(QWidget &AOwner,
                                                                         IOrviBizTemplate *ALocalTemplate,
                                                                         TOrviJoinOnDataSrcDefine &AJoinOnDataSrcDefine,
                                                                         TOrviTemplateTableLoader &ALoader,
                                                                         bool AFullTablePath)
{
    if (!AJoinOnDataSrcDefine.Old())
        RaiseOrviError(QStringLiteral("加载旧数据源视图时出错:没有旧格式的数据源"));
    AJoinOnDataSrcDefine.LocalTemplate = ALocalTemplate;
    try {
        TJoinOnDataSrcOldVersionConverter(ALocalTemplate, ALoader)
            .ConvertToNewVersion(AFullTablePath, *AJoinOnDataSrcDefine.Old(), AJoinOnDataSrcDefine);
        return nullptr;
    } catch (const std::exception &) {
        // Whatever failed is shown by the view's rows.
    }
    // The view stays owned here until it is fully set up. If InitBizLoader or Init raises, it is
    // destroyed on the way out, and the caller gets the error instead of a half-filled view.
    auto view = std::make_unique<TJoinOnDataSrcOldVersionFixView>();
    EmbedClientAligned(AOwner, *view);
    try {
        view->InitBizLoader(&ALoader);
        // The failed conversion may already have rewritten pair paths or exchanged sides in the
        // old definition, so the view starts from that state.
        view->Init(ALocalTemplate, *AJoinOnDataSrcDefine.Old());
    } catch (const std::exception &E) {
        RaiseOrviErrorFmt(QStringLiteral("加载旧数据源视图时出错:%1"), ExceptionMessage(E));
    }
    return view.release();
}

void TJoinOnDataSrcOldVersionFixView::InitBizLoader(TOrviTemplateTableLoader *ABizClassLoader)
{
    FBizClassLoader = ABizClassLoader;
}

// The given definition is only read. Later edits live in the tree items and in the list of pairs
// until OutputFixedJoinOnSrcDefine writes them out.
void TJoinOnDataSrcOldVersionFixView::Init(IOrviBizTemplate *ALocalTemplate,
                                           const TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersionJoinOnDataSrc)
{
    // The guard closes the bracket on every way out, exceptions included. Inside the bracket
    // JoinOnFieldChanged ignores cell changes, so texts written by the code are not taken for user
    // input.
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    SetLocalTemplate(ALocalTemplate);
    FJoinOnDataSrcDefine->Assign(AOldVersionJoinOnDataSrc);
    // The list holds bare pointers to items of the builder, so it is emptied together with the
    // tree. A leftover address could otherwise match a new item and show it as deleted.
    FDeletedItems.clear();
    FJoinOnDataTableBuilder->Clear();
    for (const TOrviDataSrcTable *table : FJoinOnDataSrcDefine->LinkedFormTableList())
        FJoinOnDataTableBuilder->AppendTablePath(table->TablePath);
    FillTableList();
    FJoinOnFieldAssociatedLinkList.Clear();
    for (const TOrviTableJoinOn *pair : FJoinOnDataSrcDefine->JoinOnManager()) {
        // The list owns the pair, and the pointer is used only to fill it. The sides get names
        // alone here; template and class follow from BindSide when the rows are refreshed.
        TOrviJoinOn *joinOn = FJoinOnFieldAssociatedLinkList.Add(std::make_unique<TOrviJoinOn>());
        joinOn->LeftTable().TablePath = pair->LeftTablePath;
        joinOn->LeftTable().FieldName = pair->LeftTableField;
        joinOn->RightTable().TablePath = pair->RightTablePath;
        joinOn->RightTable().FieldName = pair->RightTableField;
    }
    FillJoinOnList();
}

// One row per item of the tree, depth first; an item deleted before stays unbound.
void TJoinOnDataSrcOldVersionFixView::FillTableList()
{
    // This keeps every item, deleted ones too, with row r at index r - 1. Three items give four
    // grid rows, and row 2 belongs to FTableRows[1]. DeleteTableItem relies on that to reach items
    // whose row is no longer bound.
    FTableRows.clear();
    FJoinOnDataTableBuilder->TableList().ForEach(
        [this](TOrviJoinOnDataTableItem &AItem) { FTableRows.push_back(&AItem); });
    TVornDataGrid &grid = *gridTableList;
    grid.SetRowCount(int(FTableRows.size()) + 1);
    for (int row = 1; row < grid.RowCount(); ++row) {
        TOrviJoinOnDataTableItem *item = FTableRows[std::size_t(row - 1)];
        const bool isDeleted = std::find(FDeletedItems.begin(), FDeletedItems.end(), item) != FDeletedItems.end();
        // Null is the mark of deletion: RowItem then returns null, and loading, matching and
        // output pass over the row.
        grid.GetRowObject(row).Data = isDeleted ? nullptr : item;
        grid.GetCells(TableCol, row).SetAsString(ItemText(*item));
    }
}

// Each row holds a bare pointer to a pair owned by the list, so pairs must stay in the list as
// long as rows refer to them. Every row is bound anew, which suits Init, where the list has just
// been rebuilt.
void TJoinOnDataSrcOldVersionFixView::FillJoinOnList()
{
    TVornDataGrid &grid = *gridJoinOnList;
    grid.SetRowCount(1);
    grid.SetRowCount(FJoinOnFieldAssociatedLinkList.Count() + 1);
    for (int i = 0; i < FJoinOnFieldAssociatedLinkList.Count(); ++i) {
        TOrviJoinOn &joinOn = *FJoinOnFieldAssociatedLinkList.Items(i);
        grid.GetRowObject(i + 1).Data = &joinOn;
        WriteJoinOnTexts(i + 1, joinOn);
    }
}

void TJoinOnDataSrcOldVersionFixView::showEvent(QShowEvent *AEvent)
{
    TOrviBizClassDlg::showEvent(AEvent);
    Guarded([this] {
        // Root templates come first, then the table rows, then the pairs, because BindSide reads
        // its classes from the table items. The sequence runs on each show, not just the first.
        FJoinOnDataTableBuilder->LoadRootTableTemplate(*FBizClassLoader);
        RefreshTableRows(1, TLoading::With);
        RefreshJoinOnRows();
    });
}

// Rows are in depth-first order, so starting at an item's row covers all its descendants, along
// with the roots that follow.
void TJoinOnDataSrcOldVersionFixView::RefreshTableRows(int AFromRow, TLoading ALoading)
{
    for (int row = AFromRow; row < gridTableList->RowCount(); ++row)
        RefreshTableRow(row, ALoading);
}

// A load that got no answer reads "加载失败" and, outside the update
// bracket, raises on.
void TJoinOnDataSrcOldVersionFixView::RefreshTableRow(int ARow, TLoading ALoading)
{
    TGxCell &state = gridTableList->GetCells(TableStateCol, ARow);
    TOrviJoinOnDataTableItem *item = RowItem(ARow);
    if (!item) {
        WriteStateCell(state, lsDeleted, TStateWeight::Bold);
        return;
    }
    // The text is written again because the item may have been given another table since the last
    // refresh.
    gridTableList->GetCells(TableCol, ARow).SetAsString(ItemText(*item));
    if (ALoading == TLoading::With) {
        try {
            item->LoadBizClass(*FBizClassLoader, false);
        } catch (...) {
            // The state is written before the exception goes on, so the row shows the failure in
            // both cases.
            WriteStateCell(state, lsLoadFailed, TStateWeight::Bold);
            if (!IsUpdating())
                throw;
            return;
        }
    }
    // A class decides first, whatever the load state says. Without one, a recorded failure reads
    // as failed, and anything else as missing.
    const TJoinOnLoadState loadState = item->BizClass()                            ? lsLoaded
                                       : item->LoadState() == ltlsLoadedFailed ? lsLoadFailed
                                                                               : lsMissing;
    WriteStateCell(state, loadState, TStateWeight::Bold);
}

void TJoinOnDataSrcOldVersionFixView::RefreshJoinOnRows()
{
    for (int row = 1; row < gridJoinOnList->RowCount(); ++row)
        RefreshJoinOnRow(row);
}

void TJoinOnDataSrcOldVersionFixView::RefreshJoinOnRow(int ARow)
{
    // Writing cells can raise the value-changed event, whose handler calls this method again.
    // IsUpdating stops it there as long as the bracket is open.
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    TOrviJoinOn *joinOn = RowJoinOn(ARow);
    if (!joinOn) {
        for (int col = OldLeftTableCol; col < OldJoinOnStateCol; ++col)
            WriteStateCell(gridJoinOnList->GetCells(col, ARow), lsDeleted, TStateWeight::Regular);
        return;
    }
    const TJoinOnLoadState left = BindSide(joinOn->LeftTable());
    const TJoinOnLoadState right = BindSide(joinOn->RightTable());
    // A field cannot be judged without its table, so it repeats the table's state. Only with a
    // loaded table does a null Field() mean that the field itself is missing.
    const auto fieldState = [](const TJoinOnFieldAssociated &ASide, TJoinOnLoadState ASideState) {
        return ASideState != lsLoaded ? ASideState : ASide.Field() ? lsLoaded : lsMissing;
    };
    // The order follows the grid columns, so index i belongs to column OldLeftTableCol + i:
    // states[3], the right field, goes to column 4.
    const TJoinOnLoadState states[] = {left, fieldState(joinOn->LeftTable(), left), right,
                                       fieldState(joinOn->RightTable(), right)};
    // Texts go in first and states are written over the cells in trouble, so a cell that has
    // recovered shows its name again.
    WriteJoinOnTexts(ARow, *joinOn);
    bool anyError = false;
    for (int i = 0; i < 4; ++i) {
        if (states[i] == lsLoaded)
            continue;
        WriteStateCell(gridJoinOnList->GetCells(OldLeftTableCol + i, ARow), states[i], TStateWeight::Regular);
        anyError = true;
    }
    // One bad cell is enough to mark the whole pair as failed, also when the cell itself reads
    // deleted or missing.
    WriteStateCell(gridJoinOnList->GetCells(OldJoinOnStateCol, ARow), anyError ? lsLoadFailed : lsLoaded,
                   TStateWeight::Bold);
}

// FillJoinOnList calls this before any side is bound, so the class may be null and the path is
// passed along for the display text.
void TJoinOnDataSrcOldVersionFixView::WriteJoinOnTexts(int ARow, const TOrviJoinOn &AJoinOn)
{
    for (const auto &[col, side] : {std::pair{OldLeftTableCol, &AJoinOn.LeftTable()},
                                    std::pair{OldRightTableCol, &AJoinOn.RightTable()}})
        WriteSideCells(gridJoinOnList->GetCells(col, ARow), gridJoinOnList->GetCells(col + 1, ARow), GetDisplayText(side->BizClass(), side->TablePath),
                       *side);
}

// The side takes the table of the row it names; a table that no row holds
// any more reads "已删除".
TJoinOnLoadState TJoinOnDataSrcOldVersionFixView::BindSide(TJoinOnFieldAssociated &ASide)
{
    TOrviJoinOnDataTableItem *item = FindSideItem(ASide);
    if (!item) {
        // Clearing both keeps the side from holding on to the class of a deleted table.
        // IsBizClassLoaded then tells OutputFixedJoinOnSrcDefine to refuse the pair.
        ASide.Template = nullptr;
        ASide.SetBizClass(nullptr);
        return lsDeleted;
    }
    // Any item not yet loaded is tried again on each refresh. An exception stays here, so one
    // broken table does not keep the remaining pairs from being refreshed.
    if (item->LoadState() != ltlsLoaded) {
        try {
            item->LoadBizClass(*FBizClassLoader, true);
        } catch (const std::exception &) {
            // The item reads as failed.
        }
    }
    // Copied even when the item has no class, so the side always agrees with its table row.
    ASide.Template = item->Template();
    ASide.SetBizClass(item->BizClass());
    if (ASide.IsBizClassLoaded())
        return lsLoaded;
    return item->LoadState() == ltlsLoadedFailed ? lsLoadFailed : lsMissing;
}

// Deleted rows are passed over and the first match wins. A table of the local template can be
// named in two ways, by the item's own path or by a path that starts from LocalTitle, and both
// have to be recognised, without regard to case.
TOrviJoinOnDataTableItem *TJoinOnDataSrcOldVersionFixView::FindSideItem(const TJoinOnFieldAssociated &ASide) const
{
    const auto named = [&ASide](const QString &APath) {
        return APath.compare(ASide.TablePath, Qt::CaseInsensitive) == 0;
    };
    for (int row = 1; row < gridTableList->RowCount(); ++row) {
        TOrviJoinOnDataTableItem *item = RowItem(row);
        if (!item)
            continue;
        if (named(item->Path()) ||
            (IsLocalTemplate(item->Template()) && item->BizClass() && named(item->BizClass()->GetPath(LocalTitle))))
            return item;
    }
    return nullptr;
}

// Only a table that did not load can be deleted. The question is asked before anything changes, so
// a refusal leaves the grid as it was.
void TJoinOnDataSrcOldVersionFixView::DeleteTableItem()
{
    const int row = gridTableList->CurRow();
    const TOrviJoinOnDataTableItem *item = RowItem(row);
    if (!item)
        return;
    if (item->IsLoaded()) {
        ShowHintMsg(QStringLiteral("[%1] 表的业务对象已经加载，您不能删除它。").arg(item->Name()), QStringLiteral("提示"));
        return;
    }
    if (!QueryYesNoMsg(QStringLiteral("您确实要删除 [%1] 表吗？").arg(item->Name()), QStringLiteral("询问")))
        return;
    // Descendants follow their item directly, so the loop ends at the first row that is not below
    // it. With rows A, A.X, A.X.Y and B, deleting row 2 clears rows 2 and 3 and stops at 4.
    // FTableRows is read rather than Data, which may already be null for a descendant deleted
    // earlier.
    for (int next = row; next < gridTableList->RowCount(); ++next) {
        const TOrviJoinOnDataTableItem *deleted = FTableRows[std::size_t(next - 1)];
        if (next > row && !deleted->IsAncestor(item))
            break;
        FDeletedItems.push_back(deleted);
        gridTableList->GetRowObject(next).Data = nullptr;
        WriteStateCell(gridTableList->GetCells(TableStateCol, next), lsDeleted, TStateWeight::Regular);
    }
    // Pairs that name a deleted table have to show it at once.
    RefreshJoinOnRows();
}

void TJoinOnDataSrcOldVersionFixView::ReloadTableItem()
{
    const int row = gridTableList->CurRow();
    const TOrviJoinOnDataTableItem *item = RowItem(row);
    if (row < 1 || !item)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // RefreshTableRow may raise outside an update bracket, and the guard gives the cursor back
    // then too.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // The earlier failure has to be forgotten before the row is loaded again, not after.
    FBizClassLoader->ForgetLoadFailure(item->Path());
    RefreshTableRow(row, TLoading::With);
}

void TJoinOnDataSrcOldVersionFixView::ReplaceTableItem(const TOrviPopupObject &APopupAt)
{
    const int row = gridTableList->CurRow();
    TOrviJoinOnDataTableItem *item = RowItem(row);
    if (!item)
        return;
    if (item->IsLoaded()) {
        ShowHintMsg(QStringLiteral("[%1] 表的业务对象已经加载，您不需要更换它。").arg(item->Name()),
                    QStringLiteral("提示"));
        return;
    }
    // The two cases differ in what may be chosen: a child must stay within its master's template,
    // while a root may move to another one.
    if (item->Parent())
        ReplaceChildItem(*item, row, APopupAt);
    else
        ReplaceRootItem(*item, row, APopupAt);
}

void TJoinOnDataSrcOldVersionFixView::ReplaceChildItem(TOrviJoinOnDataTableItem &AItem, int ARow,
                                                       const TOrviPopupObject &APopupAt)
{
    IOrviBizTemplate *itemTemplate = AItem.Template();
    // Without a template there is nothing to choose a detail table from, so the master has to be
    // repaired first.
    if (!itemTemplate) {
        ShowWarningMsg(QStringLiteral("请先修正主表，然后才能修改明细表。"), QStringLiteral("警告"));
        return;
    }
    // Taken before the item changes, because RepointSides finds the affected sides by the path
    // they still carry.
    const QString oldPath = AItem.Path();
    TBizClassSelectView picker;
    picker.InitLocalTemplate(FLocalTemplate, LocalTitle);
    picker.AddBizClass(itemTemplate, IsLocalTemplate(itemTemplate) ? LocalTitle : QString());
    IOrviBizTemplate *bizTemplate = nullptr;
    IOrviBizClass *bizClass = nullptr;
    QString path;
    if (!picker.Select(APopupAt, bizTemplate, bizClass, path, DetailTableOnly(itemTemplate)))
        return;
    // DetailTableOnly rejects only the master table itself, so the template is compared here
    // before the item is touched.
    if (!bizTemplate->IsSame(itemTemplate)) {
        ShowWarningMsg(QStringLiteral("模板不是相同路径。"), QStringLiteral("警告"));
        return;
    }
    AItem.SetTemplate(bizTemplate);
    AItem.SetBizClass(bizClass);
    // Table rows are refreshed before the sides are repointed, since the pair refresh at the end
    // of RepointSides looks at the items again.
    RefreshTableRows(ARow, TLoading::With);
    RepointSides(oldPath, path, bizTemplate, bizClass);
}

void TJoinOnDataSrcOldVersionFixView::ReplaceRootItem(TOrviJoinOnDataTableItem &AItem, int ARow,
                                                      const TOrviPopupObject &APopupAt)
{
    const QString oldPath = AItem.Path();
    IOrviBizTemplate *bizTemplate = nullptr;
    IOrviBizClass *bizClass = nullptr;
    QString path;
    // A root with detail tables below it accepts only a master table, as its children need one to
    // hang from. A root without children may be replaced by any table, so no handler is set.
    const TOnAcceptSelectEvent accept = AItem.Childrens().Count() > 0 ? MasterTableOnly : TOnAcceptSelectEvent();
    if (!FBizClassLoader->Select(APopupAt, bizTemplate, bizClass, path, accept))
        return;
    AItem.ReAssign(bizTemplate, bizClass);
    // Binds the rows to the tree again after the reassignment; items in FDeletedItems stay
    // deleted.
    FillTableList();
    // States are only read here, without loading, since the root was just given its template and
    // class.
    RefreshTableRows(ARow, TLoading::Without);
    RepointSides(oldPath, path, bizTemplate, bizClass);
}

// Every pair side that named the replaced table names the chosen one.
void TJoinOnDataSrcOldVersionFixView::RepointSides(const QString &AOldPath, const QString &APath,
                                                   IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass)
{
    for (TOrviJoinOn *joinOn : FJoinOnFieldAssociatedLinkList)
        for (TJoinOnFieldAssociated *side : {&joinOn->LeftTable(), &joinOn->RightTable()})
            if (side->TablePath == AOldPath) {
                // The field name is left alone. If the new table yields no field for the side, the
                // refresh below marks that cell as missing and the user can pick another.
                side->TablePath = APath;
                side->Template = ATemplate;
                side->SetBizClass(ABizClass);
            }
    RefreshJoinOnRows();
}

void TJoinOnDataSrcOldVersionFixView::JoinOnTableButtonClick(int ACol, int ARow)
{
    // All remaining tables must be loaded first, because the choice is offered from the classes of
    // their items.
    if ((ACol != OldLeftTableCol && ACol != OldRightTableCol) || !WarnUnlessTablesLoaded(AllItemsLoaded()))
        return;
    TJoinOnFieldAssociated *side = CellSide(ACol, ARow);
    if (!side)
        return;
    // Deleted rows give no entry, so a pair cannot be pointed at a deleted table from here.
    TBizClassList tables;
    for (int row = 1; row < gridTableList->RowCount(); ++row)
        if (const TOrviJoinOnDataTableItem *item = RowItem(row))
            tables.emplace_back(item->Template(), item->BizClass());
    if (!PickSideTable(FLocalTemplate, tables, gridJoinOnList->GetCells(ACol, ARow), *side))
        return;
    RefreshJoinOnRows();
}

void TJoinOnDataSrcOldVersionFixView::JoinOnFieldChanged(int ACol, int ARow)
{
    // Changes made by the code itself arrive while updating and are dropped. Of the user's changes
    // only those in columns 2 and 4, the field columns, matter.
    if (IsUpdating() || (ACol != OldLeftTableCol + 1 && ACol != OldRightTableCol + 1))
        return;
    TJoinOnFieldAssociated *side = CellSide(ACol, ARow);
    if (!side)
        return;
    const QString caption = gridJoinOnList->GetCells(ACol, ARow).GetAsString();
    // A side without a class has its field cleared, and the row refresh then shows the trouble.
    side->SetField(side->BizClass() ? side->BizClass()->FindBasePropDefineByCaption(caption) : nullptr);
    RefreshJoinOnRow(ARow);
}

// The pair stays in the list and only its row is unbound, which is enough for the output to leave
// it out. A heading or an already deleted row ends here without a question.
void TJoinOnDataSrcOldVersionFixView::DeleteJoinOn()
{
    const int row = gridJoinOnList->CurRow();
    if (!RowJoinOn(row) || !QueryYesNoMsg(QStringLiteral("您确定要关联项吗？"), QStringLiteral("询问")))
        return;
    gridJoinOnList->GetRowObject(row).Data = nullptr;
    RefreshJoinOnRow(row);
}

void TJoinOnDataSrcOldVersionFixView::OutputFixedJoinOnSrcDefine(
    TOrviOldJoinOnDataSrcDefineV1_2 &AOutputJoinOnDataSrcDefine) const
{
    // The result is built apart and assigned at the very end, so an error on the way leaves the
    // caller's definition untouched.
    TOrviOldJoinOnDataSrcDefineV1_2 fixed;
    // The converter rewrites paths only for version 1, so these paths are taken as they stand.
    fixed.Version = 2;
    for (int row = 1; row < gridTableList->RowCount(); ++row) {
        const TOrviJoinOnDataTableItem *item = RowItem(row);
        // Only items without children are listed: for a master A with a detail A.X, both rows
        // bound, the one path A.X is written. Deleted rows are passed over before the load test,
        // so deleting a table that cannot load lets the output go on.
        if (!item || item->Childrens().Count() > 0)
            continue;
        if (!item->IsLoaded())
            RaiseOrviErrorFmt(QStringLiteral("\"%1\" 没有加载完毕。"), item->Name());
        fixed.LinkedFormTableList().Add(std::make_unique<TOrviDataSrcTable>(TOrviDataSrcTable{item->Path()}));
    }
    for (int row = 1; row < gridJoinOnList->RowCount(); ++row) {
        const TOrviJoinOn *joinOn = RowJoinOn(row);
        if (!joinOn)
            continue;
        for (const TJoinOnFieldAssociated *side : {&joinOn->LeftTable(), &joinOn->RightTable()}) {
            // The table is tested before the field, so the message names the first cause. A pair
            // that still names a deleted table fails here until it is given another table or
            // deleted.
            if (!side->IsBizClassLoaded())
                RaiseOrviErrorFmt(QStringLiteral("关联数据缺少 \"%1\" 业务对象。"), side->TablePath);
            if (!side->Field())
                RaiseOrviErrorFmt(QStringLiteral("关联数据 \"%1\" 缺少字段 \"%2\"。"), side->TablePath,
                                  side->GetDisplayFieldCaption());
        }
        auto pair = std::make_unique<TOrviTableJoinOn>();
        pair->LeftTablePath = joinOn->LeftTable().TablePath;
        pair->LeftTableField = joinOn->LeftTable().FieldName;
        pair->RightTablePath = joinOn->RightTable().TablePath;
        pair->RightTableField = joinOn->RightTable().FieldName;
        fixed.JoinOnManager().Add(std::move(pair));
    }
    AOutputJoinOnDataSrcDefine.Assign(fixed);
}

// Unlike in Build, errors are not caught and reach the caller. AOldVersion may come back with
// sides exchanged.
void TJoinOnDataSrcOldVersionFixView::ConvertToNewVersion(bool AFullTablePath,
                                                          TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersion,
                                                          TOrviJoinOnDataSrcDefine &ANewVersion) const
{
    TJoinOnDataSrcOldVersionConverter(FLocalTemplate, *FBizClassLoader)
        .ConvertToNewVersion(AFullTablePath, AOldVersion, ANewVersion);
}

TOrviJoinOnDataTableItem *TJoinOnDataSrcOldVersionFixView::RowItem(int ARow) const
{
    // The heading row and a row outside the grid give null, just as a deleted row does, so callers
    // need a single test. The cast holds because FillTableList stores nothing but items in this
    // grid's rows.
    if (ARow < 1 || ARow >= gridTableList->RowCount())
        return nullptr;
    return static_cast<TOrviJoinOnDataTableItem *>(gridTableList->GetRowObject(ARow).Data);
}

TOrviJoinOn *TJoinOnDataSrcOldVersionFixView::RowJoinOn(int ARow) const
{
    if (ARow < 1 || ARow >= gridJoinOnList->RowCount())
        return nullptr;
    return static_cast<TOrviJoinOn *>(gridJoinOnList->GetRowObject(ARow).Data);
}

// Columns 1 and 2 belong to the left side, 3 and 4 to the right. Other columns and deleted rows
// give null.
TJoinOnFieldAssociated *TJoinOnDataSrcOldVersionFixView::CellSide(int ACol, int ARow) const
{
    TOrviJoinOn *joinOn = RowJoinOn(ARow);
    if (!joinOn || ACol < OldLeftTableCol || ACol >= OldJoinOnStateCol)
        return nullptr;
    return ACol < OldRightTableCol ? &joinOn->LeftTable() : &joinOn->RightTable();
}

// Deleted rows do not count, so deleting the tables that fail is one way to make this true. It is
// also true for a grid without data rows.
bool TJoinOnDataSrcOldVersionFixView::AllItemsLoaded() const
{
    for (int row = 1; row < gridTableList->RowCount(); ++row)
        if (const TOrviJoinOnDataTableItem *item = RowItem(row); item && !item->IsLoaded())
            return false;
    return true;
}

QString TJoinOnDataSrcOldVersionFixView::ItemText(const TOrviJoinOnDataTableItem &AItem) const
{
    return Indent(AItem.Level()) + GetDisplayTablePath(AItem.Name());
}
