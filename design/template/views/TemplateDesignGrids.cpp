// The template design view's sheets: how each design grid is readied, which
// grid is active, the grids' current cell as the page shows it, the drag
// hint, the title editor state and the veto on deleting a bound grid.

#include "TemplateDesignView.h"

#include "FixedRowColDesigner.h"
#include "GxCell.h"
#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviComponent.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTableMarkPainter.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"
#include "OrviUserTemplateDragControllor.h"
#include "OrviUpdateController.h"
#include "SheetSettingView.h"
#include "TemplateDesignStyleLayout.h"
#include "VornTreeView.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <algorithm>

namespace TemplateDesignGridsParts {

// The hint shows while the counter has not passed this many ticks.
constexpr int DragTipTicks = 3;

// Looks at the menu's own entries only: a submenu counts by its entry, whatever it holds, and an
// empty menu gives false. The flag is the action's own, so the test works before the menu is
// shown.
bool HasVisibleItem(const QMenu &AMenu)
{
    const QList<QAction *> actions = AMenu.actions();
    return std::any_of(actions.begin(), actions.end(), [](const QAction *AItem) { return AItem->isVisible(); });
}

} // namespace TemplateDesignGridsParts

using namespace TemplateDesignGridsParts;

void TTemplateDesignView::SetActiveGrid(TGxCustomDataGrid *AGrid)
{
    // Null clears the active grid without a call to the style layout.
    FActiveGrid = AGrid;
    if (AGrid)
        FStyleLayout->ActiveGrid(AGrid);
}

void TTemplateDesignView::PrepareDesignGrid(TGxCustomDataGrid &AGrid)
{
    // The grid's own menus are turned off because the right button opens pmTemplate through
    // ShowSheetPopup instead.
    AGrid.SetShowHeaderMenu(false);
    AGrid.SetShowDefaultPopupMenu(false);
    AGrid.SetIsDesignMode(true);
    AGrid.SetPopupMenu(nullptr);
    // The prepared grids share one history, so undo steps back through the changes of all of them
    // in the order they were made.
    AGrid.SetCommandHistory(FCommandHistory.get());
    AGrid.setFont(QFont(QStringLiteral("Tahoma"), 9));
    // Reports a cell's link as handled without opening anything.
    AGrid.OnCellOpenHref = [](TGxCustomGrid *, TGxCell *, bool &AHandled) { AHandled = true; };
    AGrid.OnMouseUp = [this, grid = &AGrid](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState, int X, int Y) {
        if (AButton == Qt::RightButton)
            ShowSheetPopup(*grid, QPoint(X, Y));
        if (AButton != Qt::LeftButton)
            return;
        // Runs after the user has finished marking the target, so the brush gets the whole range
        // and not just the cell where the drag began.
        ApplyFormatBrush(*grid);
        // The selection is done: the box shows the current cell again.
        const QPoint current = grid->Selection().Current();
        comboSelection->setEditText(grid->GetCellRefName(current.x(), current.y()));
    };
    // An editor opened in the grid itself switches the input bar too: its two buttons become
    // usable and the selection box is locked until the editor closes.
    AGrid.OnShowEditor = [this](TGxCustomGrid *) { ShowInputEditing(true); };
    AGrid.OnHideEditor = [this](TGxCustomGrid *) { ShowInputEditing(false); };
    // Text typed in the input bar also changes the editor; FIsSyncingInput keeps GridEditChanged
    // from writing that text back.
    AGrid.OnEditChange = [this, grid = &AGrid](TGxCustomGrid *) { GridEditChanged(*grid); };
    AGrid.OnDrawCell = [this](TGxCustomGrid *Sender, TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord,
                              TGqCustomDrawStage AStage, bool &ADefaultDraw) {
        FTableMarkPainter->DoDrawCell(Sender, ACanvas, ARect, ACoord, AStage, ADefaultDraw);
    };
    AGrid.SetOnCurrentChanged(
        [this](TGxCustomGrid *Sender, std::int32_t ACol, std::int32_t ARow) { gridTempStyleCurrentChanged(Sender, ACol, ARow); });
    AGrid.OnSelectionChange = [this](TGxCustomGrid *, const QRect &ARange) {
        // A range three rows high and two columns wide shows as "3R x 2C" until the mouse button
        // is released.
        comboSelection->setEditText(QStringLiteral("%1R x %2C").arg(ARange.height()).arg(ARange.width()));
    };
    AGrid.OnCellValueChanged2 = [this, grid = &AGrid](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        // Values set within an update bracket are not user edits, so they neither mark the
        // template changed nor touch the input box.
        if (GetUpdateCtrl().IsUpdating())
            return;
        SetIsChanged(true);
        if (grid->Selection().Current() == QPoint(ACol, ARow))
            edtCellInput->setText(grid->GetCells(ACol, ARow).GetEditText());
    };
    // The three drag handlers look up FDragControllor at each call, so a grid may be prepared
    // before the controller exists. Without one, the arguments stay as the grid passed them.
    AGrid.OnSelectionCalcDragDestRange = [this](TGxCustomGrid *Sender, QRect &ADestRange) {
        if (FDragControllor)
            FDragControllor->DoSelectionCalcDragDestRange(Sender, ADestRange);
    };
    AGrid.OnSelectionDragMove = [this](TGxCustomGrid *Sender, const QRect &ADestRange, bool &AAccept) {
        if (FDragControllor)
            FDragControllor->DoSelectionDragMove(Sender, ADestRange, AAccept);
    };
    AGrid.OnSelectionDragDrop = [this](TGxCustomGrid *Sender, const QRect &ADestRange, bool &AHandled) {
        if (FDragControllor)
            FDragControllor->DoSelectionDragDrop(Sender, ADestRange, AHandled);
    };
}

// The design grid that holds the widget (a grid, or its editor), or none.
TGxCustomDataGrid *TTemplateDesignView::DesignGridOf(QWidget *AWidget) const
{
    // Walks up from the widget and stops at the view. A data grid counts only if the layout finds
    // this same object under its name, so other grids inside the view are passed over.
    for (QWidget *widget = AWidget; widget && widget != this; widget = widget->parentWidget())
        if (auto *grid = dynamic_cast<TGxCustomDataGrid *>(widget);
            grid && FStyleLayout->FindGrid(grid->objectName()) == grid)
            return grid;
    return nullptr;
}

// Entering a grid makes it the active grid; leaving it ends its editing.
void TTemplateDesignView::FocusChanged(QWidget *AOld, QWidget *ANow)
{
    TGxCustomDataGrid *left = DesignGridOf(AOld);
    TGxCustomDataGrid *entered = DesignGridOf(ANow);
    // Moving between a grid and its own editor gives the same grid on both sides, so the edit goes
    // on. Otherwise it ends with its text kept, as when EndCellInput saves.
    if (left && left != entered && left->Editing())
        left->HideEditor(true);
    // Focus going to a tool bar or panel gives no entered grid, so the active grid stays and
    // commands still have their target. The field is set directly, without calling the style
    // layout.
    if (entered && entered != ActiveGrid())
        FActiveGrid = entered;
    // Must come after the hiding above: going from a grid's editor to the input box first closes
    // that editor, and CellInputEntered then opens it again for typing in the box.
    if (ANow == edtCellInput)
        CellInputEntered();
}

void TTemplateDesignView::BuildSheetPopup()
{
    // The popup holds the same QAction objects as the view's other commands, so enabling or
    // disabling one, as UpdateTitleEditorState does, takes effect here as well.
    pmTemplate->insertAction(mniExtendFunc, btnDelField);
    QMenu *rows = pmTemplate->addMenu(QStringLiteral("行"));
    mniSetFixedRow = rows->addAction(QStringLiteral("设置表头"), this, [this] {
        if (FActiveGrid && TSheetSettingView::Execute(FActiveGrid))
            SetIsChanged(true);
    });
    mniSetFixedRow->setObjectName(QStringLiteral("mniSetFixedRow"));
    rows->addActions({btnInserToptRow, btnInsertBomRow, MnLockRow, btnDelRow, btnDelBottomAllRow});
    pmTemplate->addMenu(QStringLiteral("列"))
        ->addActions({btnInsertLeftCol, btnInsertRightCol, MnLockCol, btnDelCol, btnDelRightAllCol});
    pmTemplate->addMenu(QStringLiteral("单元格背景图片"))->addActions({btnAddCellBgImg, btnDeleCellBgImg});
    pmTemplate->addMenu(QStringLiteral("浮动图片"))->addActions({actAddFloatImg, actDelFloatImg});
    pmTemplate->addAction(actSetCellStyle);
}

void TTemplateDesignView::ShowSheetPopup(TGxCustomDataGrid &AGrid, const QPoint &AAt)
{
    // The content adjusts the menu first, so that the visibility test below sees the result; a
    // menu with nothing visible is not opened.
    if (TOrviFormContent *content = FStyleLayout->ContentLayout())
        content->UpdatePopupMenu(mniExtendFunc);
    if (HasVisibleItem(*pmTemplate))
        pmTemplate->popup(AGrid.mapToGlobal(AAt));
}

void TTemplateDesignView::DoDeletingGrid(TGxCustomDataGrid *AGrid, bool &AAllow)
{
    const TOrviUserTemplate *templ = TemplateForm();
    const QString gridName = AGrid ? AGrid->objectName() : QString();
    // One bound table map is enough to forbid the deletion. System tables and those of type
    // lttFileList do not count, even when they match the grid.
    AAllow = !templ || std::none_of(templ->TableMaps().begin(), templ->TableMaps().end(), [&](const TOrviTableMap *ATable) {
        return !TOrviUserTemplateDesignHelper::IsSysTable(*templ, ATable) && ATable->TableType != lttFileList &&
               TOrviTableMapSetHelper::IsMatchGrid(*ATable, gridName);
    });
    if (!AAllow)
        ShowDragHint(QStringLiteral("要删除视图前，请先删除绑定的数据项定义"));
    else if (AGrid == ActiveGrid())
        FActiveGrid = nullptr;
}

void TTemplateDesignView::DoGridTitleEditorOperation(TOrviGridTitleEditor *AEditor, TOperation AOperation)
{
    // Any operation other than opInsert clears the editor. While it is set, the row and column
    // commands work on the title instead of the active grid.
    FGridTitleEditor = AOperation == TOperation::opInsert ? AEditor : nullptr;
    UpdateTitleEditorState();
}

void TTemplateDesignView::UpdateTitleEditorState()
{
    const TOrviGridTitleEditor *editor = FGridTitleEditor;
    for (QAction *action : {btnSum, btnDelField, btnViewLock, btnBorderLine, btnBorderLineStyle, btnAddCellBgImg,
                            btnDeleCellBgImg, btnUndo, btnRedo, btnDelBottomAllRow, btnDelRightAllCol})
        action->setEnabled(!editor);
    toolBarTemplate->setEnabled(!editor);
    pnlSize->setEnabled(!editor);
    // False also without an editor, which is why both conditions below test for the editor first.
    // An open column title allows inserting rows but not columns, a row title the reverse, and no
    // editor allows both.
    const bool isColTitle = editor && editor->IsHandlingColTitie();
    for (QAction *action : {btnInsertBomRow, btnInserToptRow})
        action->setEnabled(!editor || isColTitle);
    for (QAction *action : {btnInsertLeftCol, btnInsertRightCol})
        action->setEnabled(!editor || !isColTitle);
}

// The drag hint: about five seconds, one tick a second.

void TTemplateDesignView::ShowDragHint(const QString &AHint)
{
    lblDrag->setText(AHint);
    // The size is taken after the new text is set, since the text determines it.
    pnlDragTip->adjustSize();
    pnlDragTip->move(8, 8);
    pnlDragTip->raise();
    pnlDragTip->show();
    // A second hint during the first starts the count again and so gets its full time.
    FDragTipTicks = 0;
    tmrDragInfo->start();
}

void TTemplateDesignView::tmrDragInfoTimer()
{
    // The ticks find the counter at 0, 1, 2, 3 and 4; the fifth is the first to exceed
    // DragTipTicks and hides the hint.
    if (FDragTipTicks > DragTipTicks) {
        pnlDragTip->hide();
        tmrDragInfo->stop();
    }
    ++FDragTipTicks;
}

// The current cell.

void TTemplateDesignView::gridTempStyleCurrentChanged(TGxCustomGrid *Sender, int ACol, int ARow)
{
    TGxCustomDataGrid *grid = ActiveGrid();
    // Only the active grid feeds the page's boxes. IsUpdating also stops this handler from
    // entering itself again through the changes it makes below.
    if (!grid || Sender != grid || FIsPreviewIng || GetUpdateCtrl().IsUpdating())
        return;
    GetUpdateCtrl().BeginUpdate();
    // The guard closes the bracket even if showing the cell throws; otherwise later cell changes
    // would be ignored.
    const auto endUpdate = qScopeGuard([this] { GetUpdateCtrl().EndUpdate(); });
    ShowCellFontInfo(*grid, ACol, ARow);
    ShowCellField(*grid, ACol, ARow);
}

void TTemplateDesignView::ShowCellFontInfo(TGxCustomDataGrid &AGrid, int ACol, int ARow)
{
    TGxCell &cell = AGrid.GetCells(ACol, ARow);
    const TGxGridStyle &style = cell.GetStyle();
    const QString size = QString::number(style.FontSize());
    const int sizeIndex = cbbFontSize->findText(size);
    // A size missing from the list, say 13, gives index -1, which empties the box; the text is
    // therefore set afterwards.
    cbbFontSize->setCurrentIndex(sizeIndex);
    if (sizeIndex < 0)
        cbbFontSize->setEditText(size);
    comboFontName->setCurrentIndex(comboFontName->findText(style.FontName()));
    ShowStyleActions(cell);
    comboSelection->setEditText(AGrid.GetCellRefName(ACol, ARow));
    edtCellInput->setText(cell.GetEditText());
}

void TTemplateDesignView::ShowCellField(TGxCustomDataGrid &AGrid, int ACol, int ARow)
{
    TOrviUserTemplate &templ = *TemplateForm();
    // The first table with a field at this cell wins and ends the search.
    for (TOrviTableMap *table : templ.TableMaps()) {
        if (TOrviUserTemplateDesignHelper::IsSysTable(templ, table))
            continue;
        if (TOrviFieldMap *field = table->FindFieldMap(AGrid.objectName(), ACol, ARow)) {
            const TGxTree &tree = tvTableMap->Tree();
            // Finds the field's node by pointer. The cast yields the TOrviField address, which can
            // differ from that of the derived object.
            for (int i = 0; i < tree.Count(); ++i)
                if (TGxTreeNode *node = tree.Items(i); node->Data() == static_cast<TOrviField *>(field))
                    tvTableMap->ChangeCurrent(QPoint(tvTableMap->TreeColumn(), node->RowIndex()), true, true);
            ShowFieldProperty(table, field);
            return;
        }
    }
    // Reached only when no table searched has a field at the cell.
    ShowFieldProperty(nullptr, nullptr);
}
