/*
 * Lets the user tick departments in a tree grid, or looks one up by id without a dialog. InitView
 * has to come first: it fills the grid, finds the name and code columns and appends the check
 * column that the other methods address by index. The Select overloads all go through Run, which
 * sets the check cells from the given ids, shows the dialog and reads the same cells back, so
 * those cells are the only record of the choice. A department's id is not in a column but in the
 * Note of its row's tree node.
 */
#include "DepartmentSelectView.h"

#include "Exception.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviDataGrid.h"
#include "OrviDepartment.h"
#include "OrviDepartmentTreeFiller.h"
#include "OrviDlgButtonPanel.h"
#include "OrviListForm.h"
#include "OrviMessageLayer.h"

#include <QtWidgets/QVBoxLayout>

TDepartmentSelectView::TDepartmentSelectView(QWidget *AOwner)
    : TOrviBizPageServiceView(AOwner), FGrid(new TOrviTreeGrid(this))
{
    setWindowTitle(QStringLiteral("部门选择"));
    resize(460, 480);
    FGrid->setObjectName(QStringLiteral("gridDepartment"));
    FGrid->OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            DoDblClick();
    };
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FGrid, 1);
    layout->addWidget(TOrviDlgButtonPanel::CreateOKCancel(*this, QStringLiteral("btnToolBar"), [this] { done(mrOk); }));
}

TDepartmentSelectView::~TDepartmentSelectView() = default;

void TDepartmentSelectView::InitView()
{
    // The filler is made once and kept, so a later call uses the same one.
    if (!FFiller)
        FFiller = std::make_unique<TOrviDepartmentTreeFiller>();
    // The fill comes before InitColumns, which searches the column titles and counts the columns
    // it finds in the grid.
    OrviFillOrganizationTree(FBizPageService, FListForm, *FFiller, *FGrid);
    InitColumns();
}

void TDepartmentSelectView::InitColumns()
{
    // Both are reset because the loop takes a column only while its index is still negative. The
    // first match wins, and a second column with the same title is hidden like any other.
    FNameCol = FCodeCol = -1;
    for (int col = 1; col < FGrid->ColCount(); ++col) {
        TGxDataGridColumn &column = FGrid->Columns(col);
        column.Style().SetLocked(true);
        if (column.Title() == QStringLiteral("名称") && FNameCol < 0) {
            FNameCol = col;
            FGrid->SetColWidths(col, 246);
        } else if (column.Title() == QStringLiteral("代码") && FCodeCol < 0) {
            FCodeCol = col;
            FGrid->SetColWidths(col, 100);
        } else
            FGrid->SetColVisible(col, false);
    }
    if (FNameCol < 0)
        throw Exception(QStringLiteral("组织部门列表中未找到【名称】列"));
    if (FCodeCol < 0)
        throw Exception(QStringLiteral("组织部门列表中未找到【代码】列"));
    // Indexes start at 0, so the old count is the index of the new last column: with 6 columns,
    // the check column becomes 6 and the count 7.
    FSelectCol = FGrid->ColCount();
    FGrid->SetColCount(FSelectCol + 1);
    TGxDataGridColumn &select = FGrid->Columns(FSelectCol);
    select.SetTitle(QStringLiteral("选择"));
    select.SetCellType(cellCheckBox);
    FGrid->SetColWidths(FSelectCol, 50);
    FGrid->SetCurCol(FSelectCol);
}

TOrviDepartmentCommInfo TDepartmentSelectView::RowInfo(int ARow) const
{
    const TGxTreeNode *node = FGrid->GetRowNode(ARow);
    return TOrviDepartmentCommInfo(node ? node->Note() : QString(), FGrid->GetCells(FCodeCol, ARow).GetText(),
                                   FGrid->GetCells(FNameCol, ARow).GetText());
}

// Compares the id with each node's Note and turns the node's MajorIndex into a grid row by adding
// the first tree row. Gives -1 when no node has the id.
int TDepartmentSelectView::FindRow(const QString &AID) const
{
    for (int index = 0; index < FGrid->Tree().Count(); ++index)
        if (FGrid->Tree().FindItem(index)->Note() == AID)
            return FGrid->TreeRow() + FGrid->Tree().FindItem(index)->MajorIndex();
    return -1;
}

bool TDepartmentSelectView::Run(const QStringList &AIDs, bool IsSingleSelect, TOrviDepartmentInfoList &AResult)
{
    FIsSingleSelect = IsSingleSelect;
    const int first = FGrid->TreeRow();
    const int end = first + FGrid->Tree().Count();
    // Every row is written, not just the wanted ones, so ticks left from an earlier run are
    // cleared.
    for (int row = first; row < end; ++row) {
        const TGxTreeNode *node = FGrid->GetRowNode(row);
        FGrid->GetCells(FSelectCol, row).SetValue(node && AIDs.contains(node->Note()));
    }
    if (!ShowDlg())
        return false;
    // Cleared only after OK; a cancelled dialog leaves the caller's list as it was.
    AResult.clear();
    for (int row = first; row < end; ++row)
        if (FGrid->GetCells(FSelectCol, row).GetAsBoolean())
            AResult.push_back(std::make_unique<TOrviDepartmentCommInfo>(RowInfo(row)));
    return true;
}

bool TDepartmentSelectView::Select(const QStringList &ADepIDList, TOrviDepartmentInfoList &AResultList)
{
    return Run(ADepIDList, false, AResultList);
}

bool TDepartmentSelectView::Select(QStringList &ADepList)
{
    QStringList ids;
    // Takes the text before the first "=": "12=Sales" gives 12, and a line without "=" is taken
    // whole as the id.
    for (const QString &line : ADepList)
        ids << line.section(u'=', 0, 0);
    TOrviDepartmentInfoList chosen;
    if (!Run(ids, false, chosen))
        return false;
    ADepList.clear();
    for (const auto &info : chosen)
        ADepList << info->FID + u'=' + info->FName;
    return true;
}

bool TDepartmentSelectView::Select(const QString &ADepID, std::unique_ptr<TOrviDepartmentCommInfo> &ASelectResult)
{
    TOrviDepartmentInfoList chosen;
    if (!Run({ADepID}, true, chosen))
        return false;
    if (!chosen.empty())
        ASelectResult = std::move(chosen.front());
    return true;
}

bool TDepartmentSelectView::Get(const QString &ADepID, TOrviDepartmentCommInfo &ADepartmentInfo)
{
    const int row = FindRow(ADepID);
    if (row < 0)
        return false;
    ADepartmentInfo = RowInfo(row);
    return true;
}

// A double click on the check column only toggles its box.
void TDepartmentSelectView::DoDblClick()
{
    const int row = FGrid->CurRow();
    // A row without a tree node, such as a title row, is no department, so the double click does
    // nothing.
    if (!FGrid->GetRowNode(row))
        return;
    if (FIsSingleSelect) {
        // Single selection allows one tick, so the others are removed before the clicked row is
        // ticked. In multi-select mode they stay, and the clicked row joins them.
        for (int other = FGrid->TreeRow(); other < FGrid->TreeRow() + FGrid->Tree().Count(); ++other)
            FGrid->GetCells(FSelectCol, other).SetValue(false);
    } else if (FGrid->CurCol() == FSelectCol)
        return;
    FGrid->GetCells(FSelectCol, row).SetValue(true);
    done(mrOk);
}
