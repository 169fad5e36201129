// The dialog, its template step and its log; the form step and the saves
// are in BatchImportFormFromExcelForms.cpp.

#include "BatchImportFormFromExcelView.h"

#include "BatchImportFormFromExcel_p.h"
#include "ExcelSheetView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviCatalogTree.h"
#include "OrviDlgButtons.h"
#include "OrviExcelSheet.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviExceptionMessage.h"
#include "OrviFileDlg.h"
#include "OrviGridHelper.h"
#include "OrviNameValueItem.h"
#include "OrviRegEx.h"
#include "OrviReporter.h"
#include "XlsBook.h"

#include <QtCore/QTimer>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace BatchImportFormFromExcelImpl {

// Drives a dialog that imports forms from an Excel workbook, pairing each visible worksheet with a
// form template before handing over to the form step. Execute sets up the view and loads the
// workbook, and the first show triggers TemplateStep, which reads the catalogue, fills the
// template grid and goes straight on to NextStep. NextStep turns the grid rows into import items
// once all of them are valid. Grid rows, log lines and import items hold plain pointers to the
// worksheets in FSheets, so rows must be dropped before the workbook is replaced. The log keeps
// its records and grid rows in step, and a double-click leads back to the tab and source cell.
const QString ExcelFilter = QStringLiteral("所有Excel文件|*.xls;*.xlsx;*.xlsq|Excel97-2003文件(*.xls)|*.xls|"
                                           "Excel文件(*.xlsx)|*.xlsx|栖格表格文件(*.xlsq)|*.xlsq");
constexpr int ShowDelayMs = 200;

void Inform(const QString &AText)
{
    OrviReporter().ShowMessage(TOrviMsgKind::Information, AText);
}

// Compares without regard to case and returns the first hit, so duplicates resolve to the lowest
// index. With the list {"Invoice", "Order"}, "order" gives 1 and "Orders" gives -1.
int IndexOfText(const QStringList &AList, const QString &AText)
{
    for (int i = 0; i < AList.size(); ++i)
        if (AList[i].compare(AText, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void SetColumn(TVornDataGrid &AGrid, int ACol, const QString &ATitle, int AWidth)
{
    AGrid.Columns(ACol).SetTitle(ATitle);
    AGrid.SetColWidths(ACol, AWidth);
}

// There is no default branch, so a compiler can warn when a level is added to the enum but not
// handled here. A value without its own return falls through to the information text.
QString LevelText(TOrviMsgType ALevel)
{
    switch (ALevel) {
    case lmtWarning: return QStringLiteral("警告");
    case lmtError: return QStringLiteral("错误");
    case lmtInfo: break;
    }
    return QStringLiteral("信息");
}

QString TargetText(TBatchImportFormFromExcelView::TLogTarget AKind)
{
    switch (AKind) {
    case TBatchImportFormFromExcelView::ltSheetLoadInfo: return QStringLiteral("工作表");
    case TBatchImportFormFromExcelView::ltTab: return QStringLiteral("表单");
    case TBatchImportFormFromExcelView::ltNone: break;
    }
    return QString();
}

TColor LevelColor(TOrviMsgType ALevel)
{
    switch (ALevel) {
    case lmtWarning: return TBatchImportFormFromExcelView::WarningColor;
    case lmtError: return TBatchImportFormFromExcelView::ErrorColor;
    case lmtInfo: break;
    }
    return clWindowText;
}

} // namespace BatchImportFormFromExcelImpl

using namespace BatchImportFormFromExcelImpl;

// CreateControls has to run before InitTemplateGrid, which dereferences gridTemplateMap.
// FOriginCaption keeps the bare title, so that TemplateStep can run again after another file is
// loaded and append its suffix to the original instead of to an already extended title.
TBatchImportFormFromExcelView::TBatchImportFormFromExcelView(QWidget *AOwner)
    : TOrviBaseDlg(AOwner), FXLSLoader(std::make_unique<TOrviExcelXlsxHelper>())
{
    setObjectName(QStringLiteral("batchImportFormFromExcel"));
    setWindowTitle(QStringLiteral("从Excel中导入表单"));
    resize(900, 620);
    FOriginCaption = windowTitle();
    CreateControls();
    InitTemplateGrid();
}

// The destructor body runs before the members are destroyed, while Qt would delete child widgets
// only later, in the base class. Without the explicit delete the pages would outlive FSheets and
// the load records. Deleting a child also takes it off its parent's list, so it is not deleted
// twice.
TBatchImportFormFromExcelView::~TBatchImportFormFromExcelView()
{
    // The views go before the worksheets and records they point to.
    delete pgcForm;
}

// The view is a local object, so its worksheets, tabs and log end when this method returns. Setup
// comes first because the later steps read the pointers it stores. When loading fails, LoadFile
// has already told the user and the dialog is not shown.
void TBatchImportFormFromExcelView::Execute(IOrviBizView &ABizView,
                                            const TOrviNameValueItemManager *ATemplateNameMatcher,
                                            const QString &ANewFormUrlParams, const QString &AFileName)
{
    TBatchImportFormFromExcelView view;
    view.Setup(ABizView, ATemplateNameMatcher, ANewFormUrlParams);
    if (view.LoadFile(AFileName))
        view.ShowDlg();
}

// Only pointers to the first two arguments are kept, so both objects must outlive the view.
// ATemplateNameMatcher may be null, which makes MatchTemplate compare names instead; the business
// view is required, because ReadCatalog uses it unchecked.
void TBatchImportFormFromExcelView::Setup(IOrviBizView &ABizView,
                                          const TOrviNameValueItemManager *ATemplateNameMatcher,
                                          const QString &ANewFormUrlParams)
{
    FBizView = &ABizView;
    FTemplateNameMatcher = ATemplateNameMatcher;
    FNewFormUrlParams = ANewFormUrlParams;
}

// Controls.

void TBatchImportFormFromExcelView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    progressBar1 = new QProgressBar(this);
    progressBar1->setObjectName(QStringLiteral("progressBar1"));
    progressBar1->hide();
    layout->addWidget(progressBar1);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitterLog"));
    pgcForm = new QTabWidget(splitter);
    pgcForm->setObjectName(QStringLiteral("pgcForm"));
    pgcForm->setTabPosition(QTabWidget::South);
    tabTemplateMap = CreateTemplatePage();
    pgcForm->addTab(tabTemplateMap, QStringLiteral("模板校验"));
    pgcForm->tabBar()->hide();
    splitter->addWidget(pgcForm);
    CreateLogGrid(*splitter);
    layout->addWidget(splitter, 1);
    layout->addWidget(CreateButtons());
    // The source sheet window belongs to the tab it was opened for, so a page change hides it. It
    // is created on demand by SrcSheetView, hence the null test.
    connect(pgcForm, &QTabWidget::currentChanged, this, [this] {
        if (FSrcSheetView)
            FSrcSheetView->hide();
    });
}

QWidget *TBatchImportFormFromExcelView::CreateTemplatePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabTemplateMap"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(page);
    btnLoadFile = OrviAddToolButton(*bar, QStringLiteral("btnLoadFile"), QStringLiteral("重新选择文件"));
    btnDeleteRow = OrviAddToolButton(*bar, QStringLiteral("btnDeleteRow"), QStringLiteral("删除行"));
    layout->addWidget(bar);
    gridTemplateMap = new TVornDataGrid(page);
    gridTemplateMap->setObjectName(QStringLiteral("gridTemplateMap"));
    layout->addWidget(gridTemplateMap, 1);
    connect(btnLoadFile, &QToolButton::clicked, this, [this] { LoadAnotherFile(); });
    connect(btnDeleteRow, &QToolButton::clicked, this, [this] { DeleteSelectedRows(); });
    return page;
}

void TBatchImportFormFromExcelView::CreateLogGrid(QSplitter &ASplitter)
{
    gridLog = new TVornDataGrid(&ASplitter);
    gridLog->setObjectName(QStringLiteral("gridLog"));
    gridLog->SetShowDefaultPopupMenu(false);
    gridLog->SetColCount(LogTextCol + 1);
    gridLog->SetRowCount(1);
    SetColumn(*gridLog, LogObjectCol, QStringLiteral("目标对象"), 150);
    SetColumn(*gridLog, LogLevelCol, QStringLiteral("类型"), 50);
    SetColumn(*gridLog, LogModuleCol, QStringLiteral("模块"), 60);
    SetColumn(*gridLog, LogTextCol, QStringLiteral("日志"), 560);
    // The log is read-only; its cells are written by ShowLogLine alone in this code.
    gridLog->OnCellCanEdit = [](TGxCustomGrid *, const QPoint &, bool &ACanEdit) { ACanEdit = false; };
    // A double-click arrives as a mouse-down with the ssDouble flag set. A single click has no
    // such flag and leaves the pages alone.
    gridLog->OnMouseDown = [this](TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            LogDblClick(AGrid->CurRow());
    };
    ASplitter.addWidget(gridLog);
    gridLog->hide();
}

QWidget *TBatchImportFormFromExcelView::CreateButtons()
{
    auto *panel = new QWidget(this);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    btnNextStep = OrviAddPushButton(*panel, QStringLiteral("btnNextStep"), QStringLiteral("下一步"));
    btnBatchSave = OrviAddPushButton(*panel, QStringLiteral("btnBatchSave"), QStringLiteral("批量保存"));
    btnExit = OrviAddPushButton(*panel, QStringLiteral("btnExit"), QStringLiteral("退出"));
    connect(btnNextStep, &QPushButton::clicked, this, [this] { NextStep(); });
    connect(btnBatchSave, &QPushButton::clicked, this, [this] { BatchSave(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { close(); });
    return panel;
}

void TBatchImportFormFromExcelView::InitTemplateGrid()
{
    TVornDataGrid &grid = *gridTemplateMap;
    grid.SetShowDefaultPopupMenu(false);
    // Range selection lets DeleteSelectedRows remove several rows at once.
    grid.SetOptions(grid.Options() + TGridOptions{goRangeSelect});
    grid.SetColCount(ValidCol + 1);
    grid.SetRowCount(1);
    SetColumn(grid, SheetNameCol, QStringLiteral("Excel工作表名称"), 160);
    SetColumn(grid, ArrowCol, QString(), 30);
    // A title text starting with "=" would be taken for a formula.
    grid.GetCells(ArrowCol, grid.FixedRowCount() - 1).SetAsString(QStringLiteral("=>"));
    SetColumn(grid, TemplateNameCol, QStringLiteral("模板名称"), 160);
    SetColumn(grid, TemplateCaptionCol, QStringLiteral("新建表单的模板显示标题"), 200);
    SetColumn(grid, ValidCol, QStringLiteral("有效性"), 60);
    grid.Columns(ValidCol).SetCellType(cellCheckBox);
    // The caption is the single editable cell of a row. The template name and the validity mark
    // are derived from it, so editing them directly could make the row contradict itself.
    grid.OnCellCanEdit = [](TGxCustomGrid *, const QPoint &ACoord, bool &ACanEdit) {
        ACanEdit = ACoord.x() == TemplateCaptionCol;
    };
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == TemplateCaptionCol)
            TemplateCaptionChanged(ARow);
    };
}

// The first show starts the template step once its window is up.
void TBatchImportFormFromExcelView::showEvent(QShowEvent *AEvent)
{
    TOrviBaseDlg::showEvent(AEvent);
    // std::exchange sets the flag and returns its former value: false on the first show, which
    // goes on to the timer, and true on later ones, which stop here. Showing the dialog again
    // therefore does not restart the template step and discard the user's edits.
    if (std::exchange(FIsShown, true))
        return;
    // Passing this as the context object cancels the call if the dialog is destroyed within the
    // delay.
    QTimer::singleShot(ShowDelayMs, this, [this] { TemplateStep(); });
}

// Loading.

bool TBatchImportFormFromExcelView::LoadFile(const QString &AFileName)
{
    // The worksheet objects were built on the helper's book, so they are dropped before that book
    // is reloaded. After a failure the list stays empty, and callers must not keep pointers from
    // the previous file.
    FSheets.clear();
    try {
        FXLSLoader->LoadFromFile(AFileName);
    } catch (const std::exception &E) {
        // Replacing the book discards whatever the failed load had read, leaving an empty workbook
        // behind.
        FXLSLoader->Book() = plat::TXlsBook();
        Inform(QStringLiteral("加载Excel文件出错:") + ExceptionMessage(E));
        return false;
    }
    if (FXLSLoader->SheetCount() == 0) {
        Inform(QStringLiteral("加载的Excel文件的工作薄为空!"));
        return false;
    }
    for (int i = 0; i < FXLSLoader->SheetCount(); ++i)
        FSheets.push_back(std::make_unique<TOrviExcelSheet>(FXLSLoader->Book(), i));
    return true;
}

void TBatchImportFormFromExcelView::LoadAnotherFile()
{
    QString fileName;
    if (!TOrviFileDlg::GetOpenFile(QString(), ExcelFilter, fileName))
        return;
    // The rows carry raw pointers to the worksheets that LoadFile is about to free, so they go
    // first. Cancelling the file dialog returns before this point and keeps the current rows; a
    // failed load leaves just the title row.
    gridTemplateMap->SetRowCount(1);
    if (LoadFile(fileName))
        TemplateStep();
}

// The template step.

void TBatchImportFormFromExcelView::TemplateStep()
{
    btnNextStep->show();
    btnBatchSave->show();
    pgcForm->setCurrentWidget(tabTemplateMap);
    setWindowTitle(FOriginCaption + QStringLiteral("- 确定导入表单所属模板"));
    ReadCatalog();
    FillTemplateGrid();
    // If every worksheet found a template, the user passes to the form step without having to
    // press the button. Otherwise NextStep reports the invalid rows and the grid stays open for
    // correction.
    NextStep();
}

// A catalogue that cannot be read leaves the import without one.
void TBatchImportFormFromExcelView::ReadCatalog()
{
    // The name and caption lists are parallel: index i in both describes the same template. They
    // are cleared and appended to together, since the matching code uses one index for both.
    FTemplateNameList.clear();
    FTemplatCaptionList.clear();
    try {
        TOrviCatalogTree catalog;
        catalog.Init(FBizView->CreateBizPageService());
        catalog.SetTemplateName(QStringLiteral("folder"));
        catalog.SetIsFullLoad(true);
        catalog.LoadTree();
        for (int i = 0; i < catalog.Count(); ++i) {
            const TOrviCatalogNode &node = *catalog.CatalogItems(i);
            // Folders and other nodes that are not templates are left out, as are templates of the
            // lctDev catalogue type.
            if (node.IsTemplate && node.CatalogType != lctDev) {
                FTemplateNameList << node.TemplateName;
                FTemplatCaptionList << node.Caption();
            }
        }
    } catch (const std::exception &E) {
        AddLog(lmtWarning, ltNone, nullptr, QStringLiteral("读取模板目录出错:") + ExceptionMessage(E), QStringLiteral("folder"));
    }
    // This flag switches the whole step between two modes. With a catalogue, a row must resolve to
    // a known template name; without one, the caption is free text and serves as the template name
    // itself.
    FHasTemplateChecker = !FTemplateNameList.isEmpty();
}

void TBatchImportFormFromExcelView::FillTemplateGrid()
{
    TVornDataGrid &grid = *gridTemplateMap;
    grid.BeginUpdate();
    grid.SetRowCount(1);
    // Without a catalogue the validity column is hidden and the caption becomes a plain text box,
    // as there is no list to choose from.
    grid.SetColVisible(ValidCol, FHasTemplateChecker);
    TGxDataGridColumn &caption = grid.Columns(TemplateCaptionCol);
    caption.SetCellType(FHasTemplateChecker ? cellComboBox : cellTextBox);
    caption.CellItems() = FTemplatCaptionList;
    for (const auto &sheet : FSheets) {
        // Hidden worksheets get no row, so row numbers do not follow worksheet indexes. With three
        // sheets of which the second is hidden, row 2 stands for the third sheet.
        if (sheet->Sheet().Visibility != plat::TXlsVisibility::Visible)
            continue;
        const int row = grid.RowCount();
        grid.SetRowCount(row + 1);
        const QString name = sheet->Sheet().Name;
        const int match = MatchTemplate(name);
        grid.GetCells(SheetNameCol, row).SetAsString(name);
        // The cell stores a non-owning pointer that ties the row to its worksheet, even after
        // other rows are deleted. RowSheet casts it back to const, and FSheets remains the owner.
        grid.GetCells(SheetNameCol, row).SetData(const_cast<TOrviExcelSheet *>(sheet.get()));
        grid.GetCells(ArrowCol, row).SetAsString(QStringLiteral("=>"));
        grid.GetCells(TemplateNameCol, row).SetAsString(match < 0 ? QString() : FTemplateNameList[match]);
        // An unmatched sheet offers its own trimmed name as the caption: " Order " becomes
        // "Order", beside an empty template name.
        grid.GetCells(TemplateCaptionCol, row).SetAsString(match < 0 ? name.trimmed() : FTemplatCaptionList[match]);
        // Without a catalogue there is no match, so the row starts out marked invalid.
        // ValidateRows, reached through NextStep, then marks it again by whether its caption is
        // empty.
        SetRowValid(row, match >= 0);
    }
    grid.EndUpdate();
}

// The catalogue index of the worksheet's template, or −1.
int TBatchImportFormFromExcelView::MatchTemplate(const QString &ASheetName)
{
    const QString name = ASheetName.trimmed();
    if (name.isEmpty())
        return -1;
    // A matcher with at least one item takes over completely. Otherwise a template name wins over
    // a caption: a sheet called "Order" picks the template named "Order" even if an earlier one
    // has that caption.
    if (FTemplateNameMatcher && FTemplateNameMatcher->Count() > 0)
        return MatchPattern(name);
    const int byName = IndexOfText(FTemplateNameList, name);
    return byName >= 0 ? byName : IndexOfText(FTemplatCaptionList, name);
}

// The first item whose template is in the catalogue and whose pattern
// finds a match; there is no falling back to names here.
int TBatchImportFormFromExcelView::MatchPattern(const QString &ASheetName)
{
    // The order of the items sets the priority. Each item's Value is a template name and its Name
    // is the pattern, and the catalogue is checked first, so a pattern for an unknown template is
    // not tried. Empty matches count, so a pattern such as "x*" accepts any sheet name.
    for (int i = 0; i < FTemplateNameMatcher->Count(); ++i) {
        const TOrviNameValueItem &item = FTemplateNameMatcher->Items(i);
        const int index = IndexOfText(FTemplateNameList, item.Value);
        if (index >= 0 && PatternRegEx(i).IsMatch(ASheetName, TOrviRegEx::TEmptyMatch::Counts))
            return index;
    }
    return -1;
}

// Compiled on first use; a pattern that does not compile matches nothing.
const TOrviRegEx &TBatchImportFormFromExcelView::PatternRegEx(int AIndex)
{
    // All patterns are compiled in one pass, so that position i here belongs to matcher item i. A
    // filled cache is not rebuilt by this method; changing the matcher's items afterwards would
    // break that pairing.
    if (FRegEx.empty()) {
        for (int i = 0; i < FTemplateNameMatcher->Count(); ++i) {
            FRegEx.push_back(std::make_unique<TOrviRegEx>());
            FRegEx.back()->Compile(FTemplateNameMatcher->Items(i).Name);
        }
    }
    return *FRegEx.at(std::size_t(AIndex));
}

// Sets the check mark and the caption's background together so the two cannot disagree. The colour
// is what the user sees in both modes, because the check column is hidden when there is no
// catalogue.
void TBatchImportFormFromExcelView::SetRowValid(int ARow, bool IsValid)
{
    gridTemplateMap->GetCells(ValidCol, ARow).SetAsBoolean(IsValid);
    gridTemplateMap->GetCells(TemplateCaptionCol, ARow).GetStyle().SetBgColor(IsValid ? ValidColor : InvalidColor);
    gridTemplateMap->update();
}

void TBatchImportFormFromExcelView::TemplateCaptionChanged(int ARow)
{
    if (!FHasTemplateChecker)
        return;
    // The edited caption is turned back into a template name through the shared index. If two
    // templates have the same caption, the first in the catalogue is taken; an unknown caption
    // clears the name and turns the row invalid.
    const int index = IndexOfText(FTemplatCaptionList, CellText(TemplateCaptionCol, ARow).trimmed());
    gridTemplateMap->GetCells(TemplateNameCol, ARow).SetAsString(index < 0 ? QString() : FTemplateNameList[index]);
    SetRowValid(ARow, index >= 0);
}

// Deleting a row leaves its worksheet in FSheets and merely excludes it from the import, because
// NextStep collects items from the grid. The count test skips the call when just the title row
// remains.
void TBatchImportFormFromExcelView::DeleteSelectedRows()
{
    if (gridTemplateMap->RowCount() > 1)
        TOrviGridHelper::DeleteSelectedDataRows(*gridTemplateMap);
}

QString TBatchImportFormFromExcelView::CellText(int ACol, int ARow) const
{
    return gridTemplateMap->GetCells(ACol, ARow).GetAsString();
}

const TOrviExcelSheet *TBatchImportFormFromExcelView::RowSheet(int ARow) const
{
    return static_cast<const TOrviExcelSheet *>(gridTemplateMap->GetCells(SheetNameCol, ARow).Data());
}

// With a catalogue the stored template name decides, not the caption the user sees. Without one,
// any non-empty caption will do.
bool TBatchImportFormFromExcelView::IsRowValid(int ARow) const
{
    if (!FHasTemplateChecker)
        return !CellText(TemplateCaptionCol, ARow).isEmpty();
    const QString name = CellText(TemplateNameCol, ARow);
    return !name.isEmpty() && FTemplateNameList.contains(name, Qt::CaseInsensitive);
}

bool TBatchImportFormFromExcelView::ValidateRows()
{
    bool allValid = true;
    for (int row = 1; row < gridTemplateMap->RowCount(); ++row) {
        // The loop does not stop at the first bad row, so each row gets its current colour and the
        // user sees all the problems at once. A grid with no data rows counts as valid.
        const bool valid = IsRowValid(row);
        SetRowValid(row, valid);
        allValid = allValid && valid;
    }
    return allValid;
}

void TBatchImportFormFromExcelView::NextStep()
{
    // Prevents the step from being entered again while a run is in progress.
    if (FIsRunning)
        return;
    if (!ValidateRows()) {
        Inform(QStringLiteral("请检查红色行的模板，不合法或者不存在！"));
        return;
    }
    std::vector<TImportItem> items;
    // Without a catalogue the name column stays empty, so the template is taken from the caption
    // text.
    const int templateCol = FHasTemplateChecker ? TemplateNameCol : TemplateCaptionCol;
    for (int row = 1; row < gridTemplateMap->RowCount(); ++row)
        if (const TOrviExcelSheet *sheet = RowSheet(row))
            items.push_back({CellText(templateCol, row), sheet});
    FormStep(items);
}

// Closing.

void TBatchImportFormFromExcelView::DoCloseQuery(TOrviBaseDlg *, bool &ACanClose)
{
    // A running loop still works on the tabs and worksheets, so closing is refused outright,
    // without a question.
    if (FIsRunning) {
        ACanClose = false;
        return;
    }
    QString question;
    // While the template page is still among the tabs, leaving always asks for confirmation. Once
    // it is gone, the question appears if at least one form tab is not in the saved state; with
    // all of them saved, or none present, the text stays empty and the dialog closes at once.
    if (pgcForm->indexOf(tabTemplateMap) >= 0)
        question = QStringLiteral("确定要退出吗？");
    else if (const QList<TOrviFormTab *> tabs = FormTabs();
             std::any_of(tabs.begin(), tabs.end(),
                         [](const TOrviFormTab *ATab) { return ATab->Tag != TOrviFormTab::ftsSaved; }))
        question = QStringLiteral("还未表单未提交，确定要退出吗？");
    ACanClose = question.isEmpty() || OrviReporter().AskYesNo(question) == TOrviAnswer::Yes;
}

// The log.

void TBatchImportFormFromExcelView::AddLog(TOrviMsgType ALevel, TLogTarget ATargetKind, TOrviFormTab *ATab,
                                          const QString &AText, const QString &AObjectName)
{
    TLogLine line;
    line.Level = ALevel;
    line.TargetKind = ATargetKind;
    line.Tab = ATab;
    line.Text = AText;
    line.ObjectName = AObjectName;
    // The line takes the most recently added load record, so that record must be pushed before
    // this call. AddLoadInfoLog does this, and passing ltSheetLoadInfo with an empty list would be
    // invalid.
    if (ATargetKind == ltSheetLoadInfo)
        line.LoadInfo = FSheetErrorInfoList.back().get();
    // New lines go to the front while the grid inserts at row 1, just below the titles, so the
    // newest is on top and grid row n always shows FLogLines[n - 1]. Changing one insertion
    // without the other would make double-clicks open the wrong entry.
    FLogLines.push_front(line);
    gridLog->InsertRow(1, 1, false);
    ShowLogLine(1, FLogLines.front());
}

// A line tied to the worksheet cell at APos (none: no position).
void TBatchImportFormFromExcelView::AddLoadInfoLog(TOrviMsgType ALevel, TOrviFormTab &ATab,
                                                  const TOrviExcelSheet &ASheet, const QString &AText,
                                                  const QPoint *APos)
{
    auto info = std::make_unique<TOrviSheetLoadInfo>();
    info->TabSheet = &ATab;
    info->WorkSheet = &ASheet;
    info->BizView = ATab.View;
    if (APos) {
        // The record counts from 1 where APos counts from 0: a point (2, 4) is stored as column 3,
        // row 5. Without a point, both fields keep the record's initial values.
        info->Col = APos->x() + 1;
        info->Row = APos->y() + 1;
    }
    // The record is stored before AddLog is called, because AddLog picks up the last element. The
    // list owns the records through unique pointers, so those held by earlier log lines stay valid
    // as it grows.
    FSheetErrorInfoList.push_back(std::move(info));
    AddLog(ALevel, ltSheetLoadInfo, &ATab, AText, ASheet.Sheet().Name);
}

void TBatchImportFormFromExcelView::ShowLogLine(int ARow, const TLogLine &ALine)
{
    const auto put = [&](int ACol, const QString &AText, bool IsColoured) {
        TGxCell &cell = gridLog->GetCells(ACol, ARow);
        cell.SetAsString(AText);
        if (IsColoured)
            cell.GetStyle().SetFontColor(LevelColor(ALine.Level));
    };
    put(LogObjectCol, ALine.ObjectName, true);
    put(LogLevelCol, LevelText(ALine.Level), false);
    put(LogModuleCol, TargetText(ALine.TargetKind), false);
    put(LogTextCol, ALine.Text, true);
}

void TBatchImportFormFromExcelView::LogDblClick(int ARow)
{
    // Row 0 holds the titles. With three log lines, rows 1 to 3 map to indexes 0 to 2, and any
    // other row is ignored.
    if (ARow < 1 || ARow > int(FLogLines.size()))
        return;
    const TLogLine &line = FLogLines[std::size_t(ARow - 1)];
    // A line may refer to a tab that has since been closed, so HasTab confirms that it is still a
    // page before the pointer is used.
    if (line.TargetKind == ltNone || !HasTab(line.Tab))
        return;
    // The page is switched before the source sheet is shown, because the currentChanged handler
    // hides that window. In the opposite order it could vanish as soon as it appeared.
    pgcForm->setCurrentWidget(line.Tab);
    if (line.TargetKind != ltSheetLoadInfo)
        return;
    TExcelSheetView &view = SrcSheetView();
    view.ShowSheet(*line.LoadInfo->WorkSheet);
    view.MarkCell(line.LoadInfo->Col, line.LoadInfo->Row);
}

TExcelSheetView &TBatchImportFormFromExcelView::SrcSheetView()
{
    if (!FSrcSheetView)
        FSrcSheetView = std::make_unique<TExcelSheetView>(this);
    return *FSrcSheetView;
}

bool TBatchImportFormFromExcelView::HasTab(const TOrviFormTab *ATab) const
{
    // The pointer is looked up among the current pages without reading the tab itself. A null
    // pointer counts as not present.
    return ATab && pgcForm->indexOf(const_cast<TOrviFormTab *>(ATab)) >= 0;
}

QList<TOrviFormTab *> TBatchImportFormFromExcelView::FormTabs() const
{
    QList<TOrviFormTab *> tabs;
    for (int i = 0; i < pgcForm->count(); ++i)
        if (auto *tab = qobject_cast<TOrviFormTab *>(pgcForm->widget(i)))
            tabs << tab;
    return tabs;
}

// The loops.

void TBatchImportFormFromExcelView::SetButtonsEnabled(bool IsEnabled)
{
    // The element type is spelled out because the list mixes push buttons and tool buttons, from
    // which no common type could be deduced.
    for (QWidget *button : std::initializer_list<QWidget *>{btnNextStep, btnBatchSave, btnExit, btnLoadFile, btnDeleteRow})
        button->setEnabled(IsEnabled);
}

void TBatchImportFormFromExcelView::StartProgress(int ACount)
{
    // A count of 0 gives the range 0 to 0, which Qt displays as a busy indicator instead of a
    // percentage.
    progressBar1->setRange(0, ACount);
    progressBar1->setValue(0);
    progressBar1->show();
}

void TBatchImportFormFromExcelView::StepProgress()
{
    // Advances by one from the bar's own value, so no separate counter is needed. With a non-zero
    // count, QProgressBar ignores values beyond the maximum, and surplus steps leave the bar full.
    progressBar1->setValue(progressBar1->value() + 1);
}

void TBatchImportFormFromExcelView::EndProgress()
{
    progressBar1->hide();
}
