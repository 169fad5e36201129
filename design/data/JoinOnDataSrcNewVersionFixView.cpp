/*
 * Repairs a join definition on a private copy and writes it back only after a full check. Init
 * copies the definition, loads its tables and condition sides, binds one grid row to each table
 * join, and ends in Revalidate. Revalidate ties the condition sides to the bound rows, runs the
 * loading checks and rebuilds the error tabs, which decide what the lower grid shows. Commands
 * that change tables end in Revalidate, while edits of a single condition refill its row and run
 * Announce. The row's Data pointer is the link between grid and copy, so code that walks rows sees
 * only tables that have not been deleted.
 */
#include "JoinOnDataSrcNewVersionFixView.h"

#include "JoinOnViewParts_p.h"

#include "GxCell.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviBizClass.h"
#include "OrviException.h"
#include "OrviGridController.h"
#include "OrviGridUpdateBracket.h"
#include "OrviJoinOnChecker.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviTemplateTableLoader.h"
#include "GxCustomDataGrid.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace JoinOnDataSrcNewVersionFixViewP {

constexpr TColor FailedColor = 0x0000FF;

const QString JoinOnListCaption = QStringLiteral("错误的关联数据:");

// The condition grid's state column, after the join-condition columns.
constexpr int JoinOnStateCol = 6;

// "A.B" gives "A"; a path without a dot comes back whole, and an empty path stays empty.
QString Head(const QString &APath)
{
    return APath.section(u'.', 0, 0);
}

void SetText(TGxCell &ACell, const QString &AText, bool IsLoaded)
{
    // The failure prefix becomes part of the cell's text, so reading the cell back returns it too.
    // Text and colour are both written on either branch, which clears the failed look once a side
    // is repaired.
    ACell.SetAsString(IsLoaded ? AText : QStringLiteral("[加载失败]") + AText);
    ACell.GetStyle().SetFontColor(IsLoaded ? clWindowText : FailedColor);
}

// "<left path>.<field>" = "<right path>.<field>" as the deletion texts show a condition.
QString JoinOnText(const TOrviJoinOn &AJoinOn)
{
    const TJoinOnFieldAssociated &left = AJoinOn.LeftTable();
    const TJoinOnFieldAssociated &right = AJoinOn.RightTable();
    return QStringLiteral("[\"%1.%2\" = \"%3.%4\"]")
        .arg(left.TablePath, left.GetDisplayFieldCaption(), right.TablePath, right.GetDisplayFieldCaption());
}

// Compares only the part before the first dot: for the template part "A", sides at "A", "A.B" and
// "A.C" all match, while "AB.C" does not.
bool UsesTemplate(const TJoinOnFieldAssociated &ASide, const QString &ATemplatePart)
{
    return Head(ASide.TablePath) == ATemplatePart;
}

// A description of the table itself wins over those of its conditions. The last line is a
// fallback, so an item without descriptions still yields a text for its tab.
QString ErrorText(const TOrviTableJoinErrorItem &AError)
{
    if (!AError.ErrorDescriptions.isEmpty())
        return AError.ErrorDescriptions.first();
    QString joinOnText;
    // The loop does not stop at a hit: with descriptions on conditions 0 and 2, the text of
    // condition 2 is the one used.
    for (int i = 0; i < AError.OnListError.Count(); ++i)
        if (const QStringList &descriptions = AError.OnListError.Items(i)->ErrorDescription; !descriptions.isEmpty())
            joinOnText = descriptions.first();
    const QString &path = AError.TableJoin->TablePath;
    if (!joinOnText.isEmpty())
        return QStringLiteral("[%1] 表的关联项").arg(path) + joinOnText;
    return QStringLiteral("[%1] 有错误未修正.").arg(path);
}

// Skips items whose text is empty, so the result is empty when the checker holds no error with a
// text.
QString FirstErrorText(const TOrviJoinOnDataSrcDefineErrorChecker &AChecker)
{
    for (int i = 0; i < AChecker.Error().Count(); ++i)
        if (QString text = ErrorText(*AChecker.Error().Items(i)); !text.isEmpty())
            return text;
    return QString();
}

} // namespace JoinOnDataSrcNewVersionFixViewP

using namespace JoinOnDataSrcNewVersionFixViewP;
using namespace JoinOnViewParts;

TJoinOnDataSrcNewVersionFixView::TJoinOnDataSrcNewVersionFixView(QWidget *AOwner) : TOrviBizClassDlg(AOwner)
{
    setWindowTitle(QStringLiteral("加载时出现异常，请修复"));
    CreateControls();
    SetClientWidth(715);
    SetClientHeight(501);
    // Comes after CreateControls, because gridJoinOnList is null until then. ShowJoinOnList uses
    // the controller without a null check, so no table may be shown before this point.
    FOnListCtrlor = std::make_unique<TOrviGridRowController<TOrviJoinOn>>(gridJoinOnList);
}

// Defaulted here and not in the header, where the classes held by unique_ptr are only declared;
// deleting them needs their full definitions.
TJoinOnDataSrcNewVersionFixView::~TJoinOnDataSrcNewVersionFixView() = default;

void TJoinOnDataSrcNewVersionFixView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateTableList(*AddPanel(*this, *layout, "pnlTableList", 2));
    CreateJoinOnList(*AddPanel(*this, *layout, "pnlJoinOnList", 3));
    // Set once the condition grid exists: the grid reports its current cell at once.
    gridTableList->SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([this, ACol, ARow] { TableListCurrentChanged(ACol, ARow); });
    });
    const TButtonPanel buttons = AddButtonPanel(*this, *layout, QStringLiteral("确定"));
    pnlButtons = buttons.pnlButtons;
    // Hidden at first; CheckFix shows the panel after Init has returned.
    pnlButtons->hide();
    connect(buttons.btnOk, &QPushButton::clicked, this, [this] { Guarded([this] { Ok(); }); });
    // Cancelling discards the working copy: nothing has been written to the caller's definition by
    // then.
    connect(buttons.btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TJoinOnDataSrcNewVersionFixView::CreateTableList(QWidget &AParent)
{
    const TTableListControls controls = JoinOnViewParts::CreateTableList(
        AParent, *this, 583, TGridOptions{goRangeSelect, goRowSizing, goColSizing},
        {[this] { DeleteTableJoin(); },
         [this](const TOrviPopupObject &APopupAt, TCommandOrigin AOrigin) {
             // A replacement started from the menu skips the closing message about all errors
             // being fixed; any other origin asks for it.
             ReplaceTableJoin(APopupAt, AOrigin != TCommandOrigin::Menu);
         },
         [this] { ReloadTableJoin(); }});
    gridTableList = controls.gridTableList;
}

void TJoinOnDataSrcNewVersionFixView::CreateJoinOnList(QWidget &AParent)
{
    auto *layout = new QVBoxLayout(&AParent);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *pnlLabel = new QWidget(&AParent);
    pnlLabel->setObjectName(QStringLiteral("pnlLabel"));
    auto *labelLayout = new QHBoxLayout(pnlLabel);
    labelLayout->setContentsMargins(4, 2, 4, 2);
    lblJoinOnList = new QLabel(JoinOnListCaption, pnlLabel);
    lblJoinOnList->setObjectName(QStringLiteral("lblJoinOnList"));
    labelLayout->addWidget(lblJoinOnList);
    layout->addWidget(pnlLabel);
    tabctlJoinOnList = new QTabBar(&AParent);
    tabctlJoinOnList->setObjectName(QStringLiteral("tabctlJoinOnList"));
    tabctlJoinOnList->setExpanding(false);
    layout->addWidget(tabctlJoinOnList);
    // Each tab carries its table join as an untyped pointer. When the bar becomes empty the index
    // is -1, the variant stays invalid, and the null pointer read from it empties the condition
    // grid.
    connect(tabctlJoinOnList, &QTabBar::currentChanged, this, [this](int AIndex) {
        Guarded([this, AIndex] {
            lblJoinOnList->setText(JoinOnListCaption);
            const QVariant data = AIndex >= 0 ? tabctlJoinOnList->tabData(AIndex) : QVariant();
            ShowJoinOnList(static_cast<TOrviTableJoin *>(data.value<void *>()));
        });
    });
    QWidget *pnlJoinOnListEditor = AddPanel(AParent, *layout, "pnlJoinOnListEditor", 1);
    auto *editor = new QVBoxLayout(pnlJoinOnListEditor);
    editor->setContentsMargins(0, 0, 0, 0);
    gridJoinOnList =
        JoinOnViewParts::CreateJoinOnList(*pnlJoinOnListEditor, *editor, *this, [this] { DeleteJoinOn(); }).gridJoinOnList;
    TVornDataGrid &grid = *gridJoinOnList;
    // Column 0 plus the six columns added below; JoinOnStateCol is the last, at index 6. The
    // single row is the header, so conditions start at row 1.
    grid.SetColCount(7);
    grid.SetRowCount(1);
    AddColumn(grid, LeftTableCol, QStringLiteral("表1[左侧]"), 130, cellEllipsisBtn);
    AddColumn(grid, LeftFieldCol, QStringLiteral("数据项"), 120, cellDropDownList);
    AddColumn(grid, RelationCol, QStringLiteral("关系"), 73, cellTextBox);
    AddColumn(grid, RightTableCol, QStringLiteral("表2[右侧]"), 130, cellEllipsisBtn);
    AddColumn(grid, RightFieldCol, QStringLiteral("数据项"), 120, cellDropDownList);
    AddColumn(grid, JoinOnStateCol, QStringLiteral("加载情况"), 80, cellTextBox);
    // One bound table that is not loaded blocks editing of all conditions, not only of those that
    // use it.
    grid.OnCellCanEdit = [this](TGxCustomGrid *, const QPoint &, bool &ACanEdit) { ACanEdit = AllBoundLoaded(); };
    grid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([this, ACol, ARow] { JoinOnTableButtonClick(ACol, ARow); });
    };
    // Offers the captions of the class bound to the cell's side. JoinOnFieldChanged later turns
    // the chosen caption back into a field of that same class.
    grid.OnCellGetComboItems = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow, QStringList &AItems) {
        const TJoinOnFieldAssociated *side = CellSide(ACol, ARow);
        AItems = FieldCaptions(side ? side->BizClass() : nullptr);
    };
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([this, ACol, ARow] { JoinOnFieldChanged(ACol, ARow); });
    };
}

// The view lives on the stack for this one call. InitBizLoader has to run before Init, which
// dereferences the loader while loading the tables.
bool TJoinOnDataSrcNewVersionFixView::CheckFix(IOrviBizTemplate *ALocalTemplate,
                                               TOrviTemplateTableLoader &ABizClassLoader,
                                               TOrviJoinOnDataSrcDefine &AJoinOnDataSrc)
{
    TJoinOnDataSrcNewVersionFixView view;
    bool needsRepair = false;
    try {
        view.InitBizLoader(&ABizClassLoader);
        view.Init(ALocalTemplate, AJoinOnDataSrc);
        view.pnlButtons->show();
        // Counts only what Revalidate checked, which is loading. Errors of other kinds do not open
        // the dialog and come up in OutputFixedJoinOnSrcDefine below.
        needsRepair = view.FJoinOnDataErrorChecker->Error().Count() > 0;
    } catch (const std::exception &) {
        // Whatever failed is shown by the rows and tabs of the dialog.
        needsRepair = true;
    }
    if (needsRepair && !view.ShowDlg())
        return false;
    // Reached both without a dialog and after a confirmed one. In the second case Ok has already
    // written the result, and the same rows are written again.
    view.OutputFixedJoinOnSrcDefine(AJoinOnDataSrc);
    return true;
}

void TJoinOnDataSrcNewVersionFixView::InitBizLoader(TOrviTemplateTableLoader *ABizClassLoader)
{
    FBizClassLoader = ABizClassLoader;
}

// Can be called again on the same view: the copy and the checker are created once, then refilled.
// The three closing steps depend on their order, since Revalidate works through the grid rows and
// would find nothing to bind before FillTableList.
void TJoinOnDataSrcNewVersionFixView::Init(IOrviBizTemplate *ALocalTemplate, TOrviJoinOnDataSrcDefine &AJoinOnDataSrc)
{
    SetLocalTemplate(ALocalTemplate);
    FDefJoinOnDataSrc = &AJoinOnDataSrc;
    if (!FOperateJoinOnDataSrc)
        FOperateJoinOnDataSrc = std::make_unique<TOrviJoinOnDataSrcDefine>();
    FOperateJoinOnDataSrc->Assign(AJoinOnDataSrc);
    if (!FJoinOnDataErrorChecker) {
        // The checker is built on this very copy, so FOperateJoinOnDataSrc must not be replaced by
        // another object while the checker exists; hence the Assign above.
        FJoinOnDataErrorChecker = std::make_unique<TOrviJoinOnDataSrcDefineErrorChecker>(*FOperateJoinOnDataSrc);
        // A deleted table stays in the copy and only loses its row. Without this filter the
        // checker would go on reporting it.
        FJoinOnDataErrorChecker->OnCanCheck = [this](TOrviJoinOnDataSrcDefineErrorChecker &, TOrviTableJoin &ATableJoin,
                                                     bool &ACanCheck) { ACanCheck = RowOfTableJoin(&ATableJoin) > 0; };
    }
    LoadTableJoins();
    FillTableList();
    Revalidate();
}

// Loads each table join and both sides of its conditions. The outcome is not looked at here:
// FillTableList asks the table joins for it and BindSide the sides.
void TJoinOnDataSrcNewVersionFixView::LoadTableJoins()
{
    for (TOrviTableJoin *tableJoin : *FOperateJoinOnDataSrc) {
        tableJoin->LoadBizClass(*FBizClassLoader);
        for (TOrviJoinOn *joinOn : tableJoin->OnList()) {
            joinOn->LeftTable().LoadBizClass(*FBizClassLoader);
            joinOn->RightTable().LoadBizClass(*FBizClassLoader);
        }
    }
}

void TJoinOnDataSrcNewVersionFixView::FillTableList()
{
    TVornDataGrid &grid = *gridTableList;
    const TOrviGridUpdateBracket bracket(grid);
    grid.SetRowCount(1);
    // One row more than there are table joins, for the header: three joins give four rows, with
    // join i at row i + 1.
    grid.SetRowCount(FOperateJoinOnDataSrc->Count() + 1);
    for (int i = 0; i < FOperateJoinOnDataSrc->Count(); ++i) {
        TOrviTableJoin &tableJoin = *FOperateJoinOnDataSrc->Items(i);
        const int row = i + 1;
        grid.GetRowObject(row).Data = &tableJoin;
        grid.GetCells(TableCol, row).SetAsString(GetDisplayText(tableJoin.BizClass, tableJoin.TablePath));
        // IsLoad alone cannot tell a missing table from an unanswered request, so a table that is
        // not loaded is tried again to learn which state to show.
        SetRowState(row, tableJoin.IsLoad() ? lsLoaded : LoadTableJoin(tableJoin));
    }
}

// Tables still not loaded get another attempt each time the dialog is shown. Deleted rows have no
// table join and keep their state text.
void TJoinOnDataSrcNewVersionFixView::showEvent(QShowEvent *AEvent)
{
    TOrviBizClassDlg::showEvent(AEvent);
    for (int row = 1; row < gridTableList->RowCount(); ++row)
        if (TOrviTableJoin *tableJoin = RowTableJoin(row))
            SetRowState(row, tableJoin->IsLoad() ? lsLoaded : LoadTableJoin(*tableJoin));
}

// The loader's true becomes loaded, its false missing, and an exception failed; no std::exception
// leaves this method.
TJoinOnLoadState TJoinOnDataSrcNewVersionFixView::LoadTableJoin(TOrviTableJoin &ATableJoin)
{
    ATableJoin.BizTempalte = nullptr;
    ATableJoin.BizClass = nullptr;
    try {
        return FBizClassLoader->LoadBizClass(ATableJoin.TablePath, ATableJoin.BizTempalte, ATableJoin.BizClass)
                   ? lsLoaded
                   : lsMissing;
    } catch (const std::exception &) {
        // Cleared again because the call may have filled one of the two before it threw, and a
        // failed table must not keep half a result.
        ATableJoin.BizTempalte = nullptr;
        ATableJoin.BizClass = nullptr;
        return lsLoadFailed;
    }
}

bool TJoinOnDataSrcNewVersionFixView::SetRowState(int ARow, TJoinOnLoadState AState)
{
    return WriteStateCell(gridTableList->GetCells(TableStateCol, ARow), AState, TStateWeight::Bold);
}

// Null covers three cases alike: the header row, a row outside the grid, and the row of a deleted
// table. Callers need no range check of their own.
TOrviTableJoin *TJoinOnDataSrcNewVersionFixView::RowTableJoin(int ARow) const
{
    if (ARow < 1 || ARow >= gridTableList->RowCount())
        return nullptr;
    return static_cast<TOrviTableJoin *>(gridTableList->GetRowObject(ARow).Data);
}

// Rows are counted from 1, so 0 is never returned; null and deleted table joins give -1.
int TJoinOnDataSrcNewVersionFixView::RowOfTableJoin(const TOrviTableJoin *ATableJoin) const
{
    for (int row = 1; ATableJoin && row < gridTableList->RowCount(); ++row)
        if (RowTableJoin(row) == ATableJoin)
            return row;
    return -1;
}

// Deleted rows do not count, so removing the last table that fails to load makes the conditions
// editable. With no bound row the answer is true.
bool TJoinOnDataSrcNewVersionFixView::AllBoundLoaded() const
{
    for (int row = 1; row < gridTableList->RowCount(); ++row)
        if (const TOrviTableJoin *tableJoin = RowTableJoin(row); tableJoin && !tableJoin->IsLoad())
            return false;
    return true;
}

// Brings sides, error list, tabs and condition grid in line with the bound rows. The update
// bracket keeps the cell writes made on the way from being taken for user edits, and the guard
// closes it even if a step throws.
void TJoinOnDataSrcNewVersionFixView::Revalidate()
{
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    for (int row = 1; row < gridTableList->RowCount(); ++row)
        if (TOrviTableJoin *tableJoin = RowTableJoin(row))
            for (TOrviJoinOn *joinOn : tableJoin->OnList()) {
                BindSide(joinOn->LeftTable());
                BindSide(joinOn->RightTable());
            }
    using TCheck = TOrviJoinOnDataSrcDefineErrorCheckType;
    FJoinOnDataErrorChecker->Check({TCheck::ectCheckTableJoinBizClassLoading, TCheck::ectCheckJoinOnBizClassLoading});
    RebuildTabs();
}

// Ties a side to the first bound row that matches it. If there is none, or that table is not
// loaded, the side loses its template and class but keeps its path, so a later pass can find the
// table again.
void TJoinOnDataSrcNewVersionFixView::BindSide(TJoinOnFieldAssociated &ASide)
{
    const bool isLoaded = ASide.Template && ASide.BizClass();
    const TOrviTableJoin *found = nullptr;
    for (int row = 1; !found && row < gridTableList->RowCount(); ++row) {
        const TOrviTableJoin *tableJoin = RowTableJoin(row);
        if (!tableJoin)
            continue;
        // A loaded side is matched by its class, any other by path. The side path "A" finds a
        // table at "A" or "A.B", but the side path "A.B" does not find a table at "A".
        const bool matches = isLoaded ? tableJoin->IsMyBusiness(ASide.BizClass())
                                      : tableJoin->TablePath == ASide.TablePath ||
                                            Head(tableJoin->TablePath) == ASide.TablePath;
        if (matches)
            found = tableJoin;
    }
    if (found && found->IsLoad()) {
        ASide.Associated(*found);
        return;
    }
    ASide.Template = nullptr;
    ASide.SetBizClass(nullptr);
}

void TJoinOnDataSrcNewVersionFixView::RebuildTabs()
{
    // Searched from the bottom up, so that deleted rows at the end are passed over.
    const TOrviTableJoin *lastBound = nullptr;
    for (int row = gridTableList->RowCount() - 1; !lastBound && row >= 1; --row)
        lastBound = RowTableJoin(row);
    {
        // Without the blocker each removed or added tab could raise currentChanged and refill the
        // condition grid from a half-built bar. The grid is filled once, explicitly, after the
        // block.
        const QSignalBlocker batch(tabctlJoinOnList);
        while (tabctlJoinOnList->count() > 0)
            tabctlJoinOnList->removeTab(0);
        const TOrviTableJoinErrorList &errors = FJoinOnDataErrorChecker->Error();
        for (int i = 0; i < errors.Count(); ++i) {
            const TOrviTableJoinErrorItem &error = *errors.Items(i);
            // The last bound table gets a tab only for errors in its conditions. With three bound
            // rows, a pure loading error gives a tab on row 2 but none on row 3, where only the
            // state cell tells of it.
            if (RowOfTableJoin(error.TableJoin) < 0 || (error.TableJoin == lastBound && error.OnListError.Count() == 0))
                continue;
            const int tab = tabctlJoinOnList->addTab(ErrorText(error));
            tabctlJoinOnList->setTabData(tab, QVariant::fromValue<void *>(error.TableJoin));
        }
        if (tabctlJoinOnList->count() > 0)
            tabctlJoinOnList->setCurrentIndex(0);
    }
    lblJoinOnList->setText(JoinOnListCaption);
    ShowJoinOnList(tabctlJoinOnList->count() > 0
                       ? static_cast<TOrviTableJoin *>(tabctlJoinOnList->tabData(0).value<void *>())
                       : nullptr);
}

// Has an effect only while there are no tabs; as long as errors are listed, the chosen tab decides
// which conditions are shown.
void TJoinOnDataSrcNewVersionFixView::TableListCurrentChanged(int ACol, int ARow)
{
    TOrviTableJoin *tableJoin = RowTableJoin(ARow);
    if (tabctlJoinOnList->count() > 0 || ACol != TableCol || !tableJoin)
        return;
    lblJoinOnList->setText(QStringLiteral("[%1] 的关联项:").arg(tableJoin->TablePath));
    ShowJoinOnList(tableJoin);
}

void TJoinOnDataSrcNewVersionFixView::ShowJoinOnList(TOrviTableJoin *ATableJoin)
{
    // JoinOnTableButtonClick reads this to find the table's row, so it has to change together with
    // the grid's content.
    FShownTableJoin = ATableJoin;
    TVornDataGrid &grid = *gridJoinOnList;
    const TOrviGridUpdateBracket bracket(grid);
    grid.SetRowCount(1);
    if (!ATableJoin) {
        FOnListCtrlor->InitObjManager(nullptr);
        return;
    }
    // The rows must exist before FillJoinOnRow binds conditions to them; two conditions need a row
    // count of 3.
    grid.SetRowCount(ATableJoin->OnList().Count() + 1);
    FOnListCtrlor->InitObjManager(&ATableJoin->OnList());
    for (int i = 0; i < ATableJoin->OnList().Count(); ++i)
        FillJoinOnRow(i + 1, *ATableJoin->OnList().Items(i));
}

void TJoinOnDataSrcNewVersionFixView::FillJoinOnRow(int ARow, TOrviJoinOn &AJoinOn)
{
    // Writing the field cells can raise the value-changed event. JoinOnFieldChanged returns while
    // an update is open; otherwise it would call this method again from within.
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    FOnListCtrlor->BindObjItem(ARow, &AJoinOn);
    FillSide(LeftTableCol, ARow, AJoinOn.LeftTable());
    gridJoinOnList->GetCells(RelationCol, ARow).SetAsString(QStringLiteral("="));
    FillSide(RightTableCol, ARow, AJoinOn.RightTable());
    WriteStateCell(gridJoinOnList->GetCells(JoinOnStateCol, ARow), AJoinOn.HasLoad() ? lsLoaded : lsLoadFailed,
                   TStateWeight::Bold);
}

// ACol is the side's table column, and the field cell is taken to be the one right after it. The
// two load flags are separate, so a loaded table with a missing field marks only the field cell.
void TJoinOnDataSrcNewVersionFixView::FillSide(int ACol, int ARow, const TJoinOnFieldAssociated &ASide)
{
    TGxCell &table = gridJoinOnList->GetCells(ACol, ARow);
    table.SetData(const_cast<TJoinOnFieldAssociated *>(&ASide));
    SetText(table, GetDisplayText(ASide.BizClass(), ASide.TablePath), ASide.IsBizClassLoaded());
    SetText(gridJoinOnList->GetCells(ACol + 1, ARow), ASide.GetDisplayFieldCaption(), ASide.IsFieldLoaded());
}

// Null for a row without a condition and for columns that belong to neither side, such as the
// relation and the state.
TJoinOnFieldAssociated *TJoinOnDataSrcNewVersionFixView::CellSide(int ACol, int ARow) const
{
    TOrviJoinOn *joinOn = FOnListCtrlor->FindBindData(ARow);
    if (!joinOn)
        return nullptr;
    if (ACol == LeftTableCol || ACol == LeftFieldCol)
        return &joinOn->LeftTable();
    if (ACol == RightTableCol || ACol == RightFieldCol)
        return &joinOn->RightTable();
    return nullptr;
}

void TJoinOnDataSrcNewVersionFixView::Announce()
{
    // Runs the checker's default set instead of the two loading checks of Revalidate. The tabs are
    // not rebuilt, so the conditions being edited stay on screen.
    FJoinOnDataErrorChecker->Check();
    if (FJoinOnDataErrorChecker->Error().Count() == 0)
        ShowHintMsg(QStringLiteral("所有错误已修正！"), QStringLiteral("提示"));
}

void TJoinOnDataSrcNewVersionFixView::JoinOnTableButtonClick(int ACol, int ARow)
{
    // The column is tested first, so the warning about unloaded tables cannot appear for a click
    // in another column.
    if ((ACol != LeftTableCol && ACol != RightTableCol) || !WarnUnlessTablesLoaded(AllBoundLoaded()))
        return;
    TOrviJoinOn *joinOn = FOnListCtrlor->FindBindData(ARow);
    const int tableRow = RowOfTableJoin(FShownTableJoin);
    if (!joinOn || tableRow < 0)
        return;
    // A condition joins its table to the tables before it.
    const bool isLeft = ACol == LeftTableCol;
    TBizClassList tables;
    // With the shown table at row 3, the left side is offered rows 1 and 2 and the right side row
    // 3 alone. For a table at row 1 the left list is empty.
    for (int row = isLeft ? 1 : tableRow; row < (isLeft ? tableRow : tableRow + 1); ++row)
        if (const TOrviTableJoin *tableJoin = RowTableJoin(row); tableJoin && tableJoin->IsLoad())
            tables.emplace_back(tableJoin->BizTempalte, tableJoin->BizClass);
    TJoinOnFieldAssociated &side = isLeft ? joinOn->LeftTable() : joinOn->RightTable();
    if (!PickSideTable(FLocalTemplate, tables, gridJoinOnList->GetCells(ACol, ARow), side))
        return;
    FillJoinOnRow(ARow, *joinOn);
    Announce();
}

void TJoinOnDataSrcNewVersionFixView::JoinOnFieldChanged(int ACol, int ARow)
{
    if (IsUpdating() || (ACol != LeftFieldCol && ACol != RightFieldCol))
        return;
    TJoinOnFieldAssociated *side = CellSide(ACol, ARow);
    if (!side)
        return;
    const QString caption = gridJoinOnList->GetCells(ACol, ARow).GetAsString();
    // Without a class there is nothing to look the caption up in, so the field is cleared.
    side->SetField(side->BizClass() ? side->BizClass()->FindBasePropDefineByCaption(caption) : nullptr);
    // The lookup cannot give null here, because CellSide has just found a condition for the same
    // row. Refilling also updates the state cell.
    FillJoinOnRow(ARow, *FOnListCtrlor->FindBindData(ARow));
    Announce();
}

void TJoinOnDataSrcNewVersionFixView::DeleteJoinOn()
{
    FOnListCtrlor->DelSelectRow();
    // Only the header is left, so the table's last condition is gone and its tab may be out of
    // date. While other conditions remain, the tabs stay as they are.
    if (gridJoinOnList->RowCount() <= 1)
        Revalidate();
}

void TJoinOnDataSrcNewVersionFixView::ReplaceTableJoin(const TOrviPopupObject &APopupAt, bool IsAnnounce)
{
    const int row = gridTableList->CurRow();
    TOrviTableJoin *tableJoin = RowTableJoin(row);
    if (!tableJoin)
        return;
    // Refused only if the table and all its conditions are loaded; a loaded table with a broken
    // condition can still be replaced.
    if (tableJoin->IsLoad() && tableJoin->OnList().AllItemsLoaded()) {
        ShowHintMsg(QStringLiteral("[%1] 表不包含任何错误，您不须要替换它。").arg(tableJoin->TablePath),
                    QStringLiteral("提示"));
        return;
    }
    // Select fills local variables, so backing out of the selection leaves the table join as it
    // was.
    IOrviBizTemplate *bizTemplate = nullptr;
    IOrviBizClass *bizClass = nullptr;
    QString path;
    if (!FBizClassLoader->Select(APopupAt, bizTemplate, bizClass, path, {}))
        return;
    // Kept before the path is overwritten, since the loop below recognises the affected sides by
    // it.
    const QString oldPath = tableJoin->TablePath;
    tableJoin->BizTempalte = bizTemplate;
    tableJoin->BizClass = bizClass;
    tableJoin->TablePath = path;
    gridTableList->GetCells(TableCol, row).SetAsString(GetDisplayText(tableJoin->BizClass, tableJoin->TablePath));
    SetRowState(row, lsLoaded);
    // If "A.X" is replaced by "B.X", sides at "A.X" move to "B.X" and sides already there are tied
    // to this table join as well. The paths must be equal in full. The join's new template and
    // class have to be set by now, because Associated takes the join as its source.
    for (TOrviTableJoin *other : *FOperateJoinOnDataSrc)
        for (TOrviJoinOn *joinOn : other->OnList())
            for (TJoinOnFieldAssociated *side : {&joinOn->LeftTable(), &joinOn->RightTable()})
                if (side->TablePath == oldPath || side->TablePath == path) {
                    side->TablePath = path;
                    side->Associated(*tableJoin);
                }
    Revalidate();
    if (IsAnnounce)
        Announce();
}

void TJoinOnDataSrcNewVersionFixView::DeleteTableJoin()
{
    const int row = gridTableList->CurRow();
    const TOrviTableJoin *tableJoin = RowTableJoin(row);
    if (!tableJoin)
        return;
    const QString path = tableJoin->TablePath;
    // Only a table that is not loaded can be deleted, even if a loaded one has broken conditions.
    if (tableJoin->IsLoad()) {
        ShowHintMsg(QStringLiteral("[%1] 表不包含任何错误，您不能删除它。").arg(path), QStringLiteral("提示"));
        return;
    }
    const QString templatePart = Head(path);
    QStringList affected;
    for (int r = 1; r < gridTableList->RowCount(); ++r)
        if (const TOrviTableJoin *bound = RowTableJoin(r))
            for (const TOrviJoinOn *joinOn : bound->OnList())
                if (UsesTemplate(joinOn->LeftTable(), templatePart) || UsesTemplate(joinOn->RightTable(), templatePart))
                    affected << QStringLiteral("[%1] 的关联项 ").arg(path) + JoinOnText(*joinOn);
    QString question = QStringLiteral("您确定要删除 [%1] 吗？").arg(path);
    if (!affected.isEmpty())
        question += QStringLiteral("\r\n\r\n如果执行删除，将会自动删除下列关联项：\r\n\r\n") + affected.join(QStringLiteral("\r\n"));
    if (!QueryYesNoMsg(question, QStringLiteral("询问")))
        return;
    // This is the actual deletion: the table join stays in the copy, but without a row it drops
    // out of checks, pickers and the result.
    gridTableList->GetRowObject(row).Data = nullptr;
    gridTableList->GetCells(TableCol, row).SetAsString(QString());
    SetRowState(row, lsDeleted);
    QStringList records;
    for (TOrviTableJoin *other : *FOperateJoinOnDataSrc)
        for (int i = other->OnList().Count() - 1; i >= 0; --i) {
            TOrviJoinOn &joinOn = *other->OnList().Items(i);
            bool isUsing = false;
            for (TJoinOnFieldAssociated *side : {&joinOn.LeftTable(), &joinOn.RightTable()})
                if (UsesTemplate(*side, templatePart)) {
                    side->Template = nullptr;
                    side->SetBizClass(nullptr);
                    isUsing = true;
                }
            if (!isUsing)
                continue;
            // The text is taken before Delete, while the condition still exists. Prepending undoes
            // the backward walk: conditions a and b of one table are listed as a, b, though those
            // of a later table come before them.
            records.prepend(QStringLiteral("[%1] 关联项 ").arg(other->TablePath) + JoinOnText(joinOn));
            other->OnList().Delete(i);
        }
    if (!records.isEmpty())
        ShowHintMsg(QStringLiteral("已经删除下列关联项：\r\n\r\n") + records.join(QStringLiteral("\r\n")),
                    QStringLiteral("提示"));
    // Also refills the condition grid, whose rows may still be bound to conditions deleted above.
    Revalidate();
}

void TJoinOnDataSrcNewVersionFixView::ReloadTableJoin()
{
    const int row = gridTableList->CurRow();
    TOrviTableJoin *tableJoin = RowTableJoin(row);
    if (!tableJoin)
        return;
    FBizClassLoader->ForgetLoadFailure(tableJoin->TablePath);
    // A reload that ends in the same state as before changes no text, and the tabs are left alone;
    // going from failed to loaded rebinds the sides and rebuilds them.
    if (SetRowState(row, LoadTableJoin(*tableJoin)))
        Revalidate();
}

// Needs Init to have set FDefJoinOnDataSrc. A loading error keeps the dialog open with its first
// text.
void TJoinOnDataSrcNewVersionFixView::Ok()
{
    Revalidate();
    if (FJoinOnDataErrorChecker->Error().Count() > 0) {
        ShowWarningMsg(QStringLiteral("尚有错误未修正。\r\n") + FirstErrorText(*FJoinOnDataErrorChecker),
                       QStringLiteral("警告"));
        return;
    }
    // Raises if the full check finds more than the loading checks did; done is then not reached
    // and the dialog stays open.
    OutputFixedJoinOnSrcDefine(*FDefJoinOnDataSrc);
    done(mrOk);
}

void TJoinOnDataSrcNewVersionFixView::OutputFixedJoinOnSrcDefine(TOrviJoinOnDataSrcDefine &AJoinOnDataSrc)
{
    TOrviJoinOnDataSrcDefine fixed;
    fixed.ChangedVersionToNew();
    // Clones are added, so the result shares no table join with the working copy, which stays
    // usable if the check below raises.
    for (int row = 1; row < gridTableList->RowCount(); ++row)
        if (const TOrviTableJoin *tableJoin = RowTableJoin(row))
            fixed.Add(tableJoin->Clone());
    TOrviJoinOnDataSrcDefineErrorChecker checker(fixed);
    checker.Check();
    if (checker.Error().Count() > 0)
        RaiseOrviError(FirstErrorText(checker));
    // The last step on purpose of order: when the check raises, the caller's definition has not
    // been touched.
    AJoinOnDataSrc.Assign(fixed);
}
