/*
 * Runs a settings dialog for a sheet grid: its row and column counts, its fixed rows and columns,
 * the title cells and a list of columns. Execute loads the source grid, opens the wanted page,
 * shows the dialog and calls SaveSetting once it is accepted. A page's grid is filled when the
 * page comes up, not at load time, so PageChanged has to run for the first page as well. The two
 * title pages share one format toolbar, which moves to the page in front and is pointed at its
 * grid.
 */
#include "GridOutlookView.h"

#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviGridCopyHelper.h"
#include "OrviGridFormatToolBar.h"
#include "OrviGridHelper.h"
#include "WidgetKit.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QSignalBlocker>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

TVornDataGrid *OutlookTitleGrid(const char *AName, QWidget *AParent)
{
    auto *grid = new TVornDataGrid(AParent);
    grid->setObjectName(QString::fromLatin1(AName));
    grid->SetShowHeaderMenu(false);
    grid->SetShowDefaultPopupMenu(false);
    // Only the header until the page is prepared.
    grid->SetRowCount(1);
    grid->SetColCount(1);
    return grid;
}

QLabel *OutlookHintLabel(const char *AName, const QString &AText, QWidget *AParent)
{
    auto *label = WidgetKit::Captioned<QLabel>(*AParent, AName, AText);
    // Unwrapped, the long hint would force the page to the full width of its text.
    label->setWordWrap(true);
    return label;
}

} // namespace

TGridOutlookView::TGridOutlookView(QWidget *AOwner) : TApiView(AOwner)
{
    setObjectName(QStringLiteral("GridOutlookView"));
    SetCaption(QStringLiteral("工作表设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(771, 456);
    CreateControls();
}

TGridOutlookView::~TGridOutlookView() = default;

void TGridOutlookView::CreateControls()
{
    auto *counts = new QFormLayout;
    edtRowCount = CreateCountEdit("edtRowCount", this);
    edtColCount = CreateCountEdit("edtColCount", this);
    counts->addRow(QStringLiteral("行数"), edtRowCount);
    counts->addRow(QStringLiteral("列数"), edtColCount);
    pgcTable = new QTabWidget(this);
    pgcTable->setObjectName(QStringLiteral("pgcTable"));
    // Has to exist before the title pages are built, because they register their grids with it
    // through Follow.
    tlb1 = new TOrviGridFormatToolBar(ftkGridOutlook, this);
    pgcTable->addTab(CreateColTitlePage(), QStringLiteral("表头设置"));
    pgcTable->addTab(CreateRowTitlePage(), QStringLiteral("行头设置"));
    pgcTable->addTab(CreateColSetPage(), QStringLiteral("列设置"));
    btn1 = new QPushButton(QStringLiteral("确定"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("取消"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addWidget(pgcTable, 1);
    layout->addLayout(buttons);
    // Runs after the pages are built, as the two fixed count edits are created there.
    ConnectCountEdits();
    // Connected after the tabs are added, since adding the first tab already changes the current
    // one and would report it.
    connect(pgcTable, &QTabWidget::currentChanged, this, &TGridOutlookView::PageChanged);
    // If CheckSave refuses, the dialog stays open with the input as it is.
    connect(btn1, &QPushButton::clicked, this, [this] {
        if (CheckSave())
            CloseDlg(1);
    });
    connect(btn2, &QPushButton::clicked, this, [this] { CloseDlg(2); });
}

QWidget *TGridOutlookView::CreateColTitlePage()
{
    // Created without a parent; addTab in CreateControls hands it to the tab widget, which owns it
    // from then on.
    tsGridColTitle = new QWidget;
    tsGridColTitle->setObjectName(QStringLiteral("tsGridColTitle"));
    gridColTitle = OutlookTitleGrid("gridColTitle", tsGridColTitle);
    tlb1->Follow(*gridColTitle);
    gridColTitle->OnCellTextChanged = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        ColTitleTextChanged(ACol, ARow);
    };
    edtFixedRowCount = CreateCountEdit("edtFixedRowCount", tsGridColTitle);
    auto *fixed = new QFormLayout;
    fixed->addRow(QStringLiteral("固定行数量"), edtFixedRowCount);
    // MoveToolBar casts the page's layout to QVBoxLayout and inserts at the top, so both title
    // pages must keep this layout type.
    auto *layout = new QVBoxLayout(tsGridColTitle);
    layout->addWidget(gridColTitle, 1);
    layout->addLayout(fixed);
    layout->addWidget(OutlookHintLabel(
        "lbl5", QStringLiteral("用户可以设置表头固定行数量，可以设置表头单元格的字体，文本对齐方式,也可以对多个单元格进行合并，拆分。"),
        tsGridColTitle));
    return tsGridColTitle;
}

QWidget *TGridOutlookView::CreateRowTitlePage()
{
    tsGridRowTitle = new QWidget;
    tsGridRowTitle->setObjectName(QStringLiteral("tsGridRowTitle"));
    gridRowTitle = OutlookTitleGrid("gridRowTitle", tsGridRowTitle);
    tlb1->Follow(*gridRowTitle);
    edtFixedColCount = CreateCountEdit("edtFixedColCount", tsGridRowTitle);
    auto *fixed = new QFormLayout;
    fixed->addRow(QStringLiteral("固定列数量"), edtFixedColCount);
    auto *layout = new QVBoxLayout(tsGridRowTitle);
    layout->addLayout(fixed);
    layout->addWidget(OutlookHintLabel(
        "lbl6", QStringLiteral("用户可以设置行头固定列的数量，可以设置行头单元格的字体，文本对齐方式, 也可以对多个单元格进行合并拆分。"),
        tsGridRowTitle));
    layout->addWidget(gridRowTitle, 1);
    return tsGridRowTitle;
}

QWidget *TGridOutlookView::CreateColSetPage()
{
    tsGridColSet = new QWidget;
    tsGridColSet->setObjectName(QStringLiteral("tsGridColSet"));
    gridColSet = OutlookTitleGrid("gridColSet", tsGridColSet);
    // A column formula is text here, never calculated in the list.
    gridColSet->SetOptionsEx(gridColSet->OptionsEx() - TGridOptionsEx{goxSupportFormula});
    // ColSetHidden is the last column, so its index plus one is the count.
    gridColSet->SetColCount(ColSetHidden + 1);
    const QString titles[] = {QStringLiteral("列名"), QStringLiteral("标题"), QStringLiteral("列公式"),
                              QStringLiteral("只读"), QStringLiteral("隐藏")};
    // The titles are matched by position: a column added between ColSetName and ColSetHidden needs
    // its entry in the array at the same place, or the index runs past the end.
    for (std::int32_t col = ColSetName; col <= ColSetHidden; ++col)
        gridColSet->Columns(col).SetTitle(titles[col - ColSetName]);
    gridColSet->Columns(ColSetReadOnly).SetCellType(cellCheckBox);
    gridColSet->Columns(ColSetHidden).SetCellType(cellCheckBox);
    gridColSet->OnCellTextChanged = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        ColListTextChanged(ACol, ARow);
    };
    auto *layout = new QVBoxLayout(tsGridColSet);
    layout->addWidget(gridColSet);
    return tsGridColSet;
}

// The pattern also accepts an empty text and any number of digits, so a reader of the edit still
// has to handle input that gives no number, as EditValue does.
QLineEdit *TGridOutlookView::CreateCountEdit(const char *AName, QWidget *AParent)
{
    auto *edit = WidgetKit::Named<QLineEdit>(*AParent, AName);
    // Only digits can be typed.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

bool TGridOutlookView::Execute(TGxCustomDataGrid *AGrid, TGridTableSetPage ADefPage)
{
    if (!AGrid)
        return false;
    // Lives on the stack until after SaveSetting, which runs once the dialog has closed.
    TGridOutlookView view;
    view.LoadGrid(*AGrid);
    // Must follow LoadGrid: without a source grid PageChanged returns at once and the first page
    // would stay unprepared.
    view.LocateToPage(ADefPage);
    if (!view.ShowDlg())
        return false;
    view.SaveSetting();
    return true;
}

void TGridOutlookView::LoadGrid(TGxCustomDataGrid &AGrid)
{
    // Marks the setText calls below as loading, not user input, since they fire the edits' change
    // signals too. The guard clears the mark on each way out.
    FIsLoad = true;
    const auto loaded = qScopeGuard([this] { FIsLoad = false; });
    FSrcGrid = &AGrid;
    TGridBaseImp::SetGridPasteValueMode(*gridRowTitle);
    TGridBaseImp::SetGridPasteValueMode(*gridColSet);
    edtRowCount->setText(QString::number(AGrid.RowCount()));
    edtColCount->setText(QString::number(AGrid.ColCount()));
    edtFixedRowCount->setText(QString::number(AGrid.FixedRowCount()));
    edtFixedColCount->setText(QString::number(AGrid.FixedColCount()));
}

void TGridOutlookView::LocateToPage(TGridTableSetPage ADefPage)
{
    // The index follows the addTab order in CreateControls; a page value not tested here opens the
    // column title page.
    int index = 0;
    if (ADefPage == gtsTableRowTitle)
        index = 1;
    else if (ADefPage == gtsColSet)
        index = 2;
    {
        // Choosing index 0 when it is already current emits no signal, while index 2 would emit
        // one. Blocking the signal and calling PageChanged directly prepares the page exactly once
        // in both cases.
        const QSignalBlocker blocker(pgcTable);
        pgcTable->setCurrentIndex(index);
    }
    PageChanged();
}

void TGridOutlookView::PageChanged()
{
    if (!FSrcGrid)
        return;
    QWidget *page = pgcTable->currentWidget();
    if (page == tsGridColTitle) {
        PrepareColTitles();
        MoveToolBar(*tsGridColTitle, *gridColTitle);
    } else if (page == tsGridRowTitle) {
        PrepareRowTitles();
        MoveToolBar(*tsGridRowTitle, *gridRowTitle);
    } else {
        FillColList();
        // The column list isn't formatted, so the toolbar lets go of the title grid it last
        // served.
        tlb1->SetGrid(nullptr);
    }
}

void TGridOutlookView::MoveToolBar(QWidget &APage, TVornDataGrid &AGrid)
{
    // Inserting the toolbar makes it a child of this page and takes it out of the layout of the
    // page it was on.
    static_cast<QVBoxLayout *>(APage.layout())->insertWidget(0, tlb1);
    tlb1->SetGrid(&AGrid);
    tlb1->FillFonts();
}

// "12" gives 12 and "0" gives 0, but an empty text or one beyond the 32-bit range, such as
// "99999999999", gives ADefault.
std::int32_t TGridOutlookView::EditValue(const QLineEdit &AEdit, std::int32_t ADefault) const
{
    bool isNumber = false;
    const std::int32_t value = AEdit.text().toInt(&isNumber);
    return isNumber ? value : ADefault;
}
