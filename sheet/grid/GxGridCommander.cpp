/*
 * Hooks up the entries of the data grid's popup menu and turns a click into a call on the grid or
 * its selection. FillPopupMenu binds entries to member functions, and the handlers fetch the grid
 * through GetGrid when they run, so an override of GetGrid decides which grid is changed. The
 * show-column submenu works differently: ShowCol refreshes its children whenever it is about to
 * open and stores a column index in them, which ToggleColVisible reads back on a click.
 */
#include "GxGridCommander.h"

#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridPasteFromClipboard.h"

#include <QtWidgets/QMenu>

void TGxGridCommander::FillPopupMenu()
{
    TGxCustomDataGrid &grid = GetGrid();
    // The call goes through a member pointer, so a virtual handler overridden in a derived
    // commander is the one that runs. A null action gives an empty function, as for the separators
    // and the submenu's parent.
    const auto add = [&grid](const char16_t *APath, void (TGxGridCommander::*AAction)(QAction *), TGxGridCommander *ASelf) {
        return grid.AddPopupMenu(QString::fromUtf16(APath),
                                 AAction ? [ASelf, AAction](QAction *AItem) { (ASelf->*AAction)(AItem); }
                                         : std::function<void(QAction *)>(),
                                 0, false);
    };
    add(u"剪切(&T)", &TGxGridCommander::Cut, this);
    add(u"复制(&C)", &TGxGridCommander::Copy, this);
    add(u"粘贴(&P)", &TGxGridCommander::Paste, this);
    add(u"选择性粘贴(&V)", &TGxGridCommander::SelectivePaste, this);
    add(u"-", nullptr, this);
    add(u"插入行", &TGxGridCommander::InsertRow, this);
    add(u"插入列", &TGxGridCommander::InsertCol, this);
    add(u"删除行", &TGxGridCommander::DeleteRow, this);
    add(u"删除列", &TGxGridCommander::DeleteCol, this);
    add(u"-", nullptr, this);
    add(u"合并单元格", &TGxGridCommander::MergeSelection, this);
    add(u"取消合并单元格", &TGxGridCommander::UnMergeSelection, this);
    add(u"-", nullptr, this);
    QAction *showCol = add(u"显示列", nullptr, this);
    // Has to stand before the connect below, which needs showCol->menu() to exist. ShowCol later
    // reuses whatever child it finds there for column 0.
    add(u"显示列\\dump", nullptr, this);
    // The connection ends with showCol, its context object, but the lambda keeps this, so the
    // commander has to live as long as the menu can open.
    QObject::connect(showCol->menu(), &QMenu::aboutToShow, showCol, [this, showCol] { ShowCol(showCol); });
    add(u"冻结行列", &TGxGridCommander::LockColRow, this)->setCheckable(true);
}

// The new state is the opposite of what the grid reports, not of the check mark, which is then set
// to match. An item without data reads as column 0.
void TGxGridCommander::ToggleColVisible(QAction *ASender)
{
    const std::int32_t col = ASender->data().toInt();
    const bool visible = !GetGrid().GetColVisible(col);
    GetGrid().SetColVisible(col, visible);
    ASender->setChecked(visible);
}

void TGxGridCommander::InsertRow(QAction *)
{
    GetGrid().InsertRow(GetGrid().CurRow(), 1, false);
}

void TGxGridCommander::DeleteRow(QAction *)
{
    GetGrid().Selection().DeleteRow();
}

void TGxGridCommander::InsertCol(QAction *)
{
    GetGrid().InsertCol(GetGrid().CurCol(), 1);
}

void TGxGridCommander::DeleteCol(QAction *)
{
    GetGrid().Selection().DeleteCol();
}

// Existing children are reused in order, surplus ones dropped, missing
// ones appended.
void TGxGridCommander::ShowCol(QAction *ASender)
{
    QMenu *menu = ASender->menu();
    if (!menu)
        return;
    TGxCustomDataGrid &grid = GetGrid();
    QList<QAction *> items = menu->actions();
    // The list is a snapshot taken before items are appended. With 2 items and 4 columns, columns
    // 0 and 1 reuse items and 2 and 3 get new ones.
    for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
        QAction *item = col < items.size() ? items[col] : menu->addAction(QString());
        const QString title = grid.Columns(col).Title();
        // The fallback name carries the zero-based index, so an untitled first column reads 第0列.
        item->setText(title.isEmpty() ? QStringLiteral("第%1列").arg(col) : title);
        item->setData(col);
        item->setCheckable(true);
        item->setChecked(grid.GetColVisible(col));
        // Reused items still hold the handler of the last opening. Without this a click would
        // toggle the column twice and change nothing.
        QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
        QObject::connect(item, &QAction::triggered, item, [this, item] { ToggleColVisible(item); });
    }
    // With 5 items and 3 columns, items 3 and 4 go. The unique_ptr deletes the action at the end
    // of each pass, and a deleted QAction leaves its menu by itself.
    for (qsizetype i = grid.ColCount(); i < items.size(); ++i)
        std::unique_ptr<QAction> surplus(items[i]);
}

void TGxGridCommander::HideCurrentCol(QAction *)
{
    GetGrid().SetColVisible(GetGrid().CurCol(), false);
}

void TGxGridCommander::LockColRow(QAction *ASender)
{
    TGxCustomDataGrid &grid = GetGrid();
    // Qt flips a checkable action before it emits triggered, so this is already the state after
    // the click.
    if (ASender->isChecked())
        grid.SetViewLockCoord(grid.CurColRow());
    else
        grid.SetViewLockCoord(QPoint(grid.FixedColCount(), grid.FixedRowCount()));
}

void TGxGridCommander::MergeSelection(QAction *)
{
    GetGrid().Selection().Merge();
}

void TGxGridCommander::UnMergeSelection(QAction *)
{
    GetGrid().Selection().Split();
}

void TGxGridCommander::Cut(QAction *)
{
    GetGrid().Selection().Cut();
}

void TGxGridCommander::Copy(QAction *)
{
    GetGrid().Selection().Copy();
}

void TGxGridCommander::Paste(QAction *)
{
    GetGrid().Selection().Paste();
}

void TGxGridCommander::InsertCopy(QAction *)
{
    GetGrid().Selection().InsertCopy(pmPasteNormal);
}

void TGxGridCommander::SelectivePaste(QAction *)
{
    GridPasteFromClipboard().Execute(GetGrid(), GetGrid().Selection().Bounds(), true);
}
