/*
 * Binds a grid, a check box, two radio buttons and three buttons to the "custom" item of a filter
 * definition. InitView builds one grid row per data field, with the field's pointer kept in the
 * row, and ticks and lifts the stored ones. User edits then live in the controls until Save reads
 * the rows back, except the shown/hidden state, which goes into the item at once. FUpdating is
 * above zero while code sets ticks, so that those changes are not reported one by one.
 */
#include "OrviFieldMap.h"
#include "OrviAdvanceFilterController.h"

#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "OrviFilterDefine.h"
#include "OrviGridHelper.h"
#include "OrviPropDefine.h"
#include "OrviTableMap.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

TOrviAdvanceFilterController::TOrviAdvanceFilterController(QObject *AOwner,
                                                           const TOrviAdvanceFilterControls &AControls,
                                                           TOrviFilterDefine &AFilterDefine,
                                                           const TOrviTableMap &AMasterTable)
    : QObject(AOwner), FControls(AControls), FFilterDefine(AFilterDefine), FMasterTable(AMasterTable)
{
    // Setting a tick from code also comes through here, hence the FUpdating test. The buttons
    // below use clicked, which Qt does not emit for setChecked, so InitView can set them without
    // reporting an edit.
    FControls.Grid->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t) {
        if (ACol == ColChecked && FUpdating == 0)
            Changed();
    };
    connect(FControls.btnDelete, &QAbstractButton::clicked, this, [this] { UntickSelected(); });
    connect(FControls.btnMoveUp, &QAbstractButton::clicked, this, [this] { MoveRow(-1); });
    connect(FControls.btnMoveDown, &QAbstractButton::clicked, this, [this] { MoveRow(1); });
    for (QRadioButton *radio : {FControls.rbPanel, FControls.rbDialog})
        connect(radio, &QRadioButton::clicked, this, [this] { Changed(); });
    connect(FControls.chkCustomFilter, &QCheckBox::clicked, this, [this] { CustomFilterClicked(); });
}

TOrviAdvanceFilterController::~TOrviAdvanceFilterController() = default;

TOrviCustomFilterDefine *TOrviAdvanceFilterController::CustomItem() const
{
    return static_cast<TOrviCustomFilterDefine *>(FFilterDefine.Find(TOrviCustomFilterDefine::ItemType()));
}

// Creates the item on the first click of the check box; until then CustomItem returns null and the
// definition stays untouched.
TOrviCustomFilterDefine &TOrviAdvanceFilterController::EnsureCustomItem()
{
    TOrviCustomFilterDefine *item = CustomItem();
    return item ? *item : *FFilterDefine.CreateAndAdd<TOrviCustomFilterDefine>();
}

void TOrviAdvanceFilterController::InitView()
{
    // A second fill would rebuild the rows and discard ticks and moves that are not saved yet.
    if (FHasInit)
        return;
    FHasInit = true;
    ++FUpdating;
    const auto done = qScopeGuard([this] { --FUpdating; });
    FillGrid();
    TOrviCustomFilterDefine *item = CustomItem();
    if (item)
        ShowChosenFields(*item);
    (item && item->ShowStyle == cssDlg ? FControls.rbDialog : FControls.rbPanel)->setChecked(true);
    FControls.chkCustomFilter->setChecked(item && !item->Disabled);
    UpdateDetails();
}

void TOrviAdvanceFilterController::FillGrid()
{
    TVornDataGrid &grid = *FControls.Grid;
    // Row 0 is the header, so data rows run from 1 to RowCount() - 1 throughout this class.
    grid.SetRowCount(1);
    for (const auto &field : FMasterTable) {
        if (field->GetFieldKind() != lfkData)
            continue;
        const int row = grid.RowCount();
        grid.SetRowCount(row + 1);
        // This pointer is the row's identity: RowOf and Save read it after rows have moved, so it
        // must travel with its row.
        grid.GetRowObject(row).Data = field.get();
        grid.GetCells(ColField, row).SetAsString(field->DisplayName());
        grid.GetCheckBoxCells(ColChecked, row).SetChecked(false);
    }
}

// The chosen fields lead, in their stored order.
void TOrviAdvanceFilterController::ShowChosenFields(TOrviCustomFilterDefine &AItem)
{
    if (!AItem.HasFieldList())
        return;
    TOrviCustomFilterFieldList &fields = AItem.FieldList();
    // Runs backwards because each field is put at row 1 and pushes the earlier ones down. With
    // rows D, B, C, A and stored A, B: B moves first (B, D, C, A), then A (A, B, D, C).
    for (int index = fields.Count() - 1; index >= 0; --index) {
        const int row = RowOf(fields.Items(index));
        if (row < 0)
            continue;
        FControls.Grid->GetCheckBoxCells(ColChecked, row).SetChecked(true);
        FControls.Grid->MoveRow(row, 1);
    }
}

void TOrviAdvanceFilterController::UpdateDetails()
{
    const bool shown = FControls.chkCustomFilter->isChecked();
    for (QWidget *widget : FControls.Details)
        widget->setVisible(shown);
    // The casts give the braced list a single element type; the grid and the radio buttons are
    // different classes.
    for (QWidget *widget : {static_cast<QWidget *>(FControls.rbPanel), static_cast<QWidget *>(FControls.rbDialog),
                            static_cast<QWidget *>(FControls.Grid)})
        widget->setVisible(shown);
}

void TOrviAdvanceFilterController::CustomFilterClicked()
{
    EnsureCustomItem().Disabled = !FControls.chkCustomFilter->isChecked();
    UpdateDetails();
    Changed();
}

void TOrviAdvanceFilterController::UntickSelected()
{
    ++FUpdating;
    const auto done = qScopeGuard([this] { --FUpdating; });
    std::vector<std::int32_t> rows;
    TGridBaseImp::GetSelectRows(*FControls.Grid, rows);
    // The header can be part of the selection but has no field to untick. The raised FUpdating
    // turns many cell changes into the one Changed call below.
    for (std::int32_t row : rows)
        if (row > 0)
            FControls.Grid->GetCheckBoxCells(ColChecked, row).SetChecked(false);
    Changed();
}

void TOrviAdvanceFilterController::MoveRow(int AOffset)
{
    TVornDataGrid &grid = *FControls.Grid;
    const int row = grid.CurRow();
    const int target = row + AOffset;
    // Keeps the header in place and the target inside the grid: with 4 rows, row 1 cannot go up to
    // 0 and row 3 cannot go down to 4.
    if (grid.RowCount() < 3 || row < 1 || target < 1 || target >= grid.RowCount())
        return;
    grid.MoveRow(row, target);
    // The current cell follows the moved field, so repeated clicks carry the same field further.
    grid.ChangeCurrent(QPoint(grid.CurCol(), target), true, true);
    Changed();
}

void TOrviAdvanceFilterController::Save()
{
    TOrviCustomFilterDefine *item = CustomItem();
    // Ticks can only be edited while the check box is on, and by then the item exists: it was
    // either loaded or created by the click.
    if (!item)
        return;
    item->FieldList().Clear();
    for (int row = 1; row < FControls.Grid->RowCount(); ++row)
        if (FControls.Grid->GetCheckBoxCells(ColChecked, row).Checked())
            item->FieldList().Add(RowField(row));
    item->ShowStyle = FControls.rbDialog->isChecked() ? cssDlg : cssPanel;
}

int TOrviAdvanceFilterController::RowOf(const TOrviField *AField) const
{
    for (int row = 1; row < FControls.Grid->RowCount(); ++row)
        if (RowField(row) == AField)
            return row;
    return -1;
}

TOrviField *TOrviAdvanceFilterController::RowField(int ARow) const
{
    return static_cast<TOrviField *>(FControls.Grid->GetRowObject(ARow).Data);
}

void TOrviAdvanceFilterController::Changed()
{
    if (OnChanged)
        OnChanged();
}
