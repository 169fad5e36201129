/*
 * Hosts one grid as the whole form and switches it between two places: a direct child that fills
 * the layout, or the sheet on the run-time page panel. Build takes an existing grid from the sheet
 * list, InitDef makes a new one, and both leave it in FDataGrid, which is null until then. Leaving
 * the page panel means hiding it and detaching the grid before PlaceGridInLayout takes the grid
 * back. The convert button replaces this layout with a space layout built from the same grid.
 */
#include "OneGridPageLayout.h"

#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFormExtraInfoLayout.h"
#include "OrviMessageLayer.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "VornPagePanel.h"
#include "VornSheetPageSetup.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace OneGridPageLayoutParts {

constexpr int DesignFixedRowHeight = 19;
constexpr int DesignFixedColWidth = 40;
constexpr int DefFixedColWidth = 31;
constexpr int ContentMargin = 20;
constexpr int RunTimePageInnerMargin = 25;
constexpr char ConvertQuestion[] = "转换为多表格样式后,将无法还原为现在的样式格式，确认转换吗?";

TOrviBuildByGrid &BuildByGrid()
{
    // A function-local static is constructed at the first call, so SetOrviBuildByGrid works even
    // from another file's static initialiser.
    static TOrviBuildByGrid build;
    return build;
}

void ShowScrollBars(TGxCustomGrid &AGrid, bool AShow)
{
    // The flags mean hidden, so showing the bars takes them out of the option set and hiding adds
    // them.
    const TGridOptionsEx bars{goxHideHorzScrollBar, goxHideVertScrollBar};
    AGrid.SetOptionsEx(AShow ? AGrid.OptionsEx() - bars : AGrid.OptionsEx() + bars);
}

void HideHeaderCells(TGxCustomGrid &AGrid)
{
    AGrid.SetRowHeights(0, 0);
    AGrid.SetRowVisible(0, false);
    AGrid.SetColWidths(0, 0);
    AGrid.SetColVisible(0, false);
}

} // namespace OneGridPageLayoutParts

using namespace OneGridPageLayoutParts;

void SetOrviBuildByGrid(TOrviBuildByGrid ABuild)
{
    BuildByGrid() = std::move(ABuild);
}

bool HasOrviBuildByGrid()
{
    return bool(BuildByGrid());
}

TOneGridPageLayout::TOneGridPageLayout(QWidget *AOwner, bool AIsDesignTime)
    : TOrviFormContent(AOwner, AIsDesignTime)
{
    setWindowTitle(QStringLiteral("默认布局器"));
    FPnlProp = new QWidget(this);
    FPnlProp->setObjectName(QStringLiteral("pnlProp"));
    // Stays hidden until InitPropertyPage moves it into the property page; at run time Build
    // deletes it.
    FPnlProp->hide();
    auto *props = new QVBoxLayout(FPnlProp);
    FBtnConvertToSpaceTree = new QPushButton(QStringLiteral("转换为多表格样式"), FPnlProp);
    FBtnConvertToSpaceTree->setObjectName(QStringLiteral("btnConvertToSpaceTree"));
    props->addWidget(FBtnConvertToSpaceTree);
    props->addStretch();
    connect(FBtnConvertToSpaceTree, &QPushButton::clicked, this, [this] { btnConvertToSpaceTreeClick(); });
}

TOneGridPageLayout::~TOneGridPageLayout() = default;

TGxCustomDataGrid *TOneGridPageLayout::DataGrid() const
{
    return FDataGrid;
}

TVornPagePanel *TOneGridPageLayout::RunTimePagePanel() const
{
    return FRunTimePagePanel;
}

void TOneGridPageLayout::Build(const plat::JsonPtr &)
{
    TGxCustomDataGrid *grid = nullptr;
    if (SheetInfoList() && SheetInfoList()->Count() > 0)
        if (auto *info = dynamic_cast<TOrviGridExInfo *>(SheetInfoList()->First()))
            grid = info->Grid();
    // Covers a missing or empty list, a first entry of another kind and an entry without a grid;
    // FDataGrid is not touched in these cases.
    if (!grid)
        RaiseOrviError(QStringLiteral("Error Message"));
    FDataGrid = grid;
    if (IsDesignTime()) {
        DesignFixedCells();
        PlaceGridInLayout();
        return;
    }
    // The convert button is a child and goes with the panel. FPnlProp, a QPointer, turns null by
    // itself, and DoShowLayout tests it before it uses the button.
    delete FPnlProp.data();
    grid->SetColor(grid->Style().BgColor());
    grid->SetViewModel(vmNormal);
    grid->SetDefaultPasteMode(pmPasteValue);
    grid->SetDefaultPasteFormat(pfText);
    grid->PageInnerMargin = RunTimePageInnerMargin;
    grid->setFont(QFont(QStringLiteral("Tahoma"), 9));
    grid->SetIsShowViewLockLine(false);
    EnsurePagePanel().SetGrid(grid);
    RunTimeGridLook();
}

// Every fixed row and column shows, one of each at most, none of zero size.
void TOneGridPageLayout::DesignFixedCells()
{
    TGxCustomDataGrid &grid = *FDataGrid;
    // Fixed rows and columns are shown before the counts drop to 1: of 3 fixed rows, rows 1 and 2
    // become ordinary ones and would stay hidden if they had been.
    for (int row = 0; row < grid.FixedRowCount(); ++row)
        grid.SetRowVisible(row, true);
    for (int col = 0; col < grid.FixedColCount(); ++col)
        grid.SetColVisible(col, true);
    if (grid.FixedRowCount() > 1)
        grid.SetFixedRowCount(1);
    if (grid.FixedColCount() > 1)
        grid.SetFixedColCount(1);
    // A height of 0, as HideHeaderCells leaves it, would keep the row unseen although it is marked
    // visible; it becomes 19, while another height is kept.
    if (grid.FixedRowCount() > 0 && grid.GetRowHeights(0) == 0)
        grid.SetRowHeights(0, DesignFixedRowHeight);
    if (grid.FixedColCount() > 0 && grid.GetColWidths(0) == 0)
        grid.SetColWidths(0, DesignFixedColWidth);
}

void TOneGridPageLayout::RunTimeGridLook()
{
    TGxCustomDataGrid &grid = *FDataGrid;
    const plat::TColor background = grid.Style().BgColor();
    grid.SetShowGridLine(true);
    grid.SetGridLineColor(background);
    grid.SetBgColor(background);
    grid.SetColor(plat::SystemColor(plat::COLOR_WINDOW));
    grid.SetOptions(grid.Options() + TGridOptions{goAlwaysShowSelection});
    HideHeaderCells(grid);
}

TVornPagePanel &TOneGridPageLayout::EnsurePagePanel()
{
    if (!FRunTimePagePanel) {
        FRunTimePagePanel = new TVornPagePanel(this);
        FRunTimePagePanel->setObjectName(QStringLiteral("RunTimePagePanel"));
    }
    FRunTimePagePanel->setGeometry(rect());
    FRunTimePagePanel->show();
    return *FRunTimePagePanel;
}

void TOneGridPageLayout::PlaceGridInLayout()
{
    // Changing the parent hides a widget in Qt, so show has to come last.
    FDataGrid->setParent(this);
    FillWithGrid();
    FDataGrid->show();
}

void TOneGridPageLayout::FillWithGrid()
{
    // While the grid has another parent, its geometry is not this layout's to set.
    if (FDataGrid && FDataGrid->parentWidget() == this)
        FDataGrid->setGeometry(rect());
}

void TOneGridPageLayout::resizeEvent(QResizeEvent *AEvent)
{
    TOrviFormContent::resizeEvent(AEvent);
    FillWithGrid();
    if (FRunTimePagePanel)
        FRunTimePagePanel->setGeometry(rect());
}

void TOneGridPageLayout::InitDef()
{
    TOrviSheetInfoList &list = *SheetInfoList();
    list.Clear();
    const QString main = QStringLiteral("main");
    auto *info = static_cast<TOrviGridExInfo *>(
        list.AddSheetExInfo(TOrviDataGridSheetInfo::GetSheetType(), main, QStringLiteral("主表格")));
    info->SetDockerName(main);
    // The sheet entry has to be in the list first: CreateGrid gives the plain first-sheet look
    // when the list holds one sheet. That look sets 20 rows and 11 columns and hides row and
    // column 0, so the size of 25 × 10 and the visible headers are set after it.
    TGxCustomDataGrid *grid = CreateGrid(main, TOrviDataGridSheetInfo::GetSheetType());
    info->SetGrid(grid);
    FDataGrid = grid;
    grid->PageSetup().IsPrintGridLines = false;
    grid->SetRowCount(25);
    grid->SetColCount(10);
    PlaceGridInLayout();
    grid->SetRowVisible(0, true);
    grid->SetColVisible(0, true);
    grid->SetColWidths(0, DefFixedColWidth);
    grid->SetRowHeights(0, DesignFixedRowHeight);
    grid->SetCtl3D(true);
    grid->SetOptions(grid->Options() + TGridOptions{goAlwaysShowSelection});
}

void TOneGridPageLayout::InitDlgStyle()
{
    FIsDlgStyle = true;
    if (FRunTimePagePanel) {
        FRunTimePagePanel->hide();
        FRunTimePagePanel->SetGrid(nullptr);
    }
    if (!FDataGrid)
        return;
    PlaceGridInLayout();
    ShowScrollBars(*FDataGrid, true);
    const QSize content = GetContentSize(false);
    // The request goes out through OnUpdateSize: a content of 600 × 400 asks for 600 × 402.
    DoUpdateSize(content.width(), content.height() + 2);
}

void TOneGridPageLayout::SetFormLayoutStyle(TOrviFormStyle AValue)
{
    TOrviFormContent::SetFormLayoutStyle(AValue);
    if (!FDataGrid)
        return;
    if (!IsDesignTime()) {
        RunTimeGridLook();
        return;
    }
    if (FRunTimePagePanel) {
        FRunTimePagePanel->hide();
        FRunTimePagePanel->SetGrid(nullptr);
    }
    PlaceGridInLayout();
    ShowScrollBars(*FDataGrid, true);
    TGxCustomDataGrid &grid = *FDataGrid;
    // Counts of 0 stay 0 and larger ones drop to 1; unlike in DesignFixedCells, the sizes are then
    // set whatever they were.
    grid.SetFixedRowCount(std::min(grid.FixedRowCount(), 1));
    grid.SetFixedColCount(std::min(grid.FixedColCount(), 1));
    grid.SetRowHeights(0, DesignFixedRowHeight);
    grid.SetRowVisible(0, true);
    grid.SetColWidths(0, DesignFixedColWidth);
    grid.SetColVisible(0, true);
}

void TOneGridPageLayout::AddFormExtrInfoPnl(TFormExtraInfoPnl *APnl)
{
    if (ExtraInfoLayout())
        return;
    TOrviFormContent::AddFormExtrInfoPnl(APnl);
    // The base method creates nothing for a null panel, so the layout is tested again.
    if (ExtraInfoLayout())
        ExtraInfoLayout()->SetClientMode(true);
}

void TOneGridPageLayout::InitFixedupTableMapGrid(TOrviUserTemplate *ATemplate)
{
    if (!ATemplate || !FDataGrid)
        return;
    const QString gridName = FDataGrid->objectName();
    for (TOrviTableMap *table : ATemplate->TableMaps()) {
        if (ATemplate->IsAttachmentTable(table))
            continue;
        // Such a table is bound to the grid as a whole, so its fields lose any grid name of their
        // own; a single-data table is bound field by field.
        if (!table->IsSingleData()) {
            table->GridName = gridName;
            for (const auto &field : *table)
                field->SetGridName(QString());
            continue;
        }
        for (const auto &field : *table)
            if (field->Col != -1 && field->Row != -1)
                field->SetGridName(gridName);
    }
}

void TOneGridPageLayout::DoShowLayout()
{
    TOrviFormContent::DoShowLayout();
    if (FIsDlgStyle && FDataGrid) {
        ShowScrollBars(*FDataGrid, false);
        ActiveGrid(FDataGrid);
        ShowScrollBars(*FDataGrid, true);
    }
    if (!IsDesignTime() || !FPnlProp)
        return;
    const TOrviUserTemplate *tmpl = Template();
    // Restricted needs both a restriction and the space type missing from it: a list holding just
    // "page" hides the button, while no template or no restriction shows it.
    const bool restricted = tmpl && tmpl->AllowedLayoutDesigners().HasRestrict() &&
                            !tmpl->AllowedLayoutDesigners().Contains(QString::fromLatin1(OrviSpaceLayoutType));
    FBtnConvertToSpaceTree->setVisible(!restricted);
}

void TOneGridPageLayout::InitPropertyPage(QWidget *AParent)
{
    if (!FPnlProp)
        return;
    FPnlProp->setParent(AParent);
    if (AParent)
        FPnlProp->setGeometry(AParent->rect());
    FPnlProp->show();
}

QSize TOneGridPageLayout::GetContentSize(bool AWithMargin) const
{
    if (!FDataGrid)
        return {};
    // The margin is added once per direction, not per side. Without a grid the result is an
    // invalid QSize of -1 × -1.
    const int margin = AWithMargin ? ContentMargin : 0;
    return QSize(FDataGrid->ColWidths().SummTo(0, FDataGrid->ColCount()) + margin,
                 FDataGrid->RowHeights().SummTo(0, FDataGrid->RowCount()) + margin);
}

void TOneGridPageLayout::btnConvertToSpaceTreeClick()
{
    if (!QueryYesNoMsg(QString::fromUtf8(ConvertQuestion), QStringLiteral("询问")))
        return;
    const QString spaceType = QString::fromLatin1(OrviSpaceLayoutType);
    // After a yes, the conversion still needs a form layout, an installed builder and a registered
    // space type; otherwise this layout stays as it is.
    if (!FormLayout() || !BuildByGrid() || !TOrviFormContentRegister::IsRegistered(spaceType, true))
        return;
    const QSize size = GetContentSize(true);
    std::unique_ptr<TOrviFormContent> space = TOrviFormContentRegister::Create(spaceType, true, parentWidget());
    TOrviFormContent *spaceLayout = space.release();
    hide();
    FormLayout()->ChangeContentLayout(spaceLayout, false);
    BuildByGrid()(*spaceLayout, FDataGrid, size);
    // Deletion waits for the event loop, because the button's click handler is still running in
    // this object.
    deleteLater();
}
