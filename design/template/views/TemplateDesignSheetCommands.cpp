// The sheet commands of the design view that work on the active grid's
// selection without the command facade: sums, borders, freezing and the
// size panel. The grid records their changes in the page's history.

#include "TemplateDesignView.h"

#include "GxCustomDataGrid.h"
#include "FixedRowColDesigner.h"
#include "OrviMessageLayer.h"
#include "OrviUpdateController.h"
#include "TemplateDesignActions_p.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <array>

namespace TemplateDesignSheetParts {

// One item of the border button: its outer sides (TGxGridBorderSide bits)
// and whether the lines between rows and between columns are drawn.
struct TBorderKind
{
    const char *Name;
    const char *Caption;
    // The entries below use 1 for left, 2 for top, 4 for right and 8 for bottom, so 15 is the
    // whole outline; 16 to 512 are the six diagonals, and 1023 sets all ten bits.
    std::uint32_t Sides;
    bool InnerRow;
    bool InnerCol;
};

// Tags are indexes into BorderKinds, so both numbers must follow their entries when the table is
// reordered or an entry is put in before them: 8 is "无框线" and 15 the last entry, "所有框线".
constexpr int NoBorderTag = 8;
constexpr int AllBorderTag = 15;

// By tag; the tag of "无框线" clears every side instead.
constexpr std::array<TBorderKind, 16> BorderKinds{{
    {"btnBtnOuterBorder", "外侧框线", 15, false, false},
    {"btnBtnInnerBorder", "内边框", 0, true, true},
    {"btnBtnRowBorder", "行边框", 0, true, false},
    {"btnBtnColBorder", "列边框", 0, false, true},
    {"btnBtnTopRowBorder", "上框线", 2, false, false},
    {"btnBtnBottomRowBorder", "下框线", 8, false, false},
    {"btnBtnLeftColBorder", "左框线", 1, false, false},
    {"btnBtnRightColBorder", "右框线", 4, false, false},
    {"btnBtnNoBoard", "无框线", 1023, true, true},
    {"btn58", "左上对角线", 64, false, false},
    {"btn57", "左对角线", 16, false, false},
    {"btn56", "左下对角线", 128, false, false},
    {"btn55", "右上对角线", 256, false, false},
    {"btn54", "右对角线", 32, false, false},
    {"btn53", "右下对角线", 512, false, false},
    {"btnBtnAllBorder", "所有框线", 15, true, true},
}};

// One item of the line style menu. Its index in the table is the action's tag, which ApplyBorder
// turns back into Style.
struct TBorderLineStyle
{
    const char *Name;
    const char *Caption;
    TGxGridBorderStyle Style;
};

// The items of btnBorderLineStyle by tag.
constexpr std::array<TBorderLineStyle, 8> BorderLineStyles{{
    {"btn90", "细线", gbsThin},
    {"btn91", "中线", gbsMedium},
    {"btn92", "粗线", gbsThick},
    {"btn93", "虚线", gbsDashed},
    {"btn94", "点线", gbsDotted},
    {"btn95", "中虚线", gbsMedium_dashed},
    {"btn96", "中点划线", gbsMedium_dash_dot},
    {"btn97", "中双点划线", gbsMedium_dash_dot_dot},
}};

const char *const NoGridHint = "请先选择一个表格，再重试!";
const char *const TwoRowsHint = "请选择两行或者两列以上的矩形区域";
const char *const TwoColsHint = "请选择两列以上的矩形区域";

QAction *NewTaggedItem(QMenu *AMenu, const char *AName, const char *ACaption, int ATag)
{
    // The menu owns the new action. The tag must be a valid index of the table the menu is built
    // from, as it is later used for the lookup.
    QAction *item = AMenu->addAction(QString::fromUtf8(ACaption));
    item->setObjectName(QString::fromLatin1(AName));
    item->setData(ATag);
    return item;
}

// Each range of the grid's selection in turn, oldest first; false from
// AProc stops.
bool ForEachSelectedRange(TGxCustomDataGrid &AGrid, const std::function<bool(TGxGridRange &)> &AProc)
{
    TGxGridSelection &selection = AGrid.Selection();
    // RangeCount is read again on each pass, so AProc may change the selection provided it then
    // returns false, as RefuseRange does.
    for (std::int32_t i = 0; i < selection.RangeCount(); ++i)
        if (!AProc(selection.Ranges(i)))
            return false;
    return true;
}

// The bottom cell of each column gets the sum of the cells above it.
void WriteVertSums(TGxCustomDataGrid &AGrid, const TGxGridRange &ARange)
{
    // Needs at least two rows, or the formula would refer to the row above the range. With rows 3
    // to 6 selected, row 6 of each column gets the sum of rows 3 to 5 and loses what it held.
    const int top = ARange.GetTop(), bottom = ARange.GetBottom();
    for (int col = ARange.GetLeft(); col <= ARange.GetRight(); ++col)
        AGrid.GetCells(col, bottom).SetText(QStringLiteral("=SUM(%1)").arg(AGrid.GetRangeRefName(col, top, col, bottom - 1)));
}

// The last cell of each row gets the sum of the cells before it.
void WriteHorzSums(TGxCustomDataGrid &AGrid, const TGxGridRange &ARange)
{
    const int left = ARange.GetLeft(), right = ARange.GetRight();
    for (int row = ARange.GetTop(); row <= ARange.GetBottom(); ++row)
        AGrid.GetCells(right, row).SetText(QStringLiteral("=SUM(%1)").arg(AGrid.GetRangeRefName(left, row, right - 1, row)));
}

// A range too small for its sums is selected and the hint shown.
bool RefuseRange(TGxCustomDataGrid &AGrid, const TGxGridRange &ARange, const char *AHint)
{
    // The corners are copied before SelectRange runs, because ARange comes from the selection that
    // the call changes. QRect built from two points includes both, so a single cell stays one
    // cell.
    const QRect range(QPoint(ARange.GetLeft(), ARange.GetTop()), QPoint(ARange.GetRight(), ARange.GetBottom()));
    AGrid.SelectRange(range);
    ShowHintMsg(QString::fromUtf8(AHint), QStringLiteral("提示"));
    return false;
}

// Sums one selected range. False means the range was refused and the ranges after it are left
// alone; those before it keep their new formulas.
bool SumRange(TGxCustomDataGrid &AGrid, TGxGridRange &ARange, TTemplateDesignView::TSumKind AKind)
{
    const bool manyRows = ARange.RowCount() > 1, manyCols = ARange.ColCount() > 1;
    switch (AKind) {
    case TTemplateDesignView::skVert:
        if (!manyRows)
            return RefuseRange(AGrid, ARange, TwoRowsHint);
        WriteVertSums(AGrid, ARange);
        break;
    case TTemplateDesignView::skHorz:
        if (!manyCols)
            return RefuseRange(AGrid, ARange, TwoColsHint);
        WriteHorzSums(AGrid, ARange);
        break;
    case TTemplateDesignView::skBoth:
        if (!manyRows && !manyCols)
            return RefuseRange(AGrid, ARange, TwoRowsHint);
        // Columns go first, rows second, and this order decides the shared corner cell. For rows 1
        // to 3 and columns 1 to 3, cell (3, 3) first gets the sum of column 3 and then, in its
        // place, the sum of row 3.
        if (manyRows)
            WriteVertSums(AGrid, ARange);
        if (manyCols)
            WriteHorzSums(AGrid, ARange);
        break;
    }
    return true;
}

// The whole number of a size box, or the warning and hint of an invalid one.
bool ReadSizeBox(const QLineEdit &ABox, const char *ANotIntHint, const char *ANegativeHint, int &AValue)
{
    // AValue is written even when the box is refused: "abc" or an empty box leaves 0, "-5" leaves
    // -5. Callers may use it after true alone. Zero is accepted.
    bool isInt = false;
    AValue = ABox.text().trimmed().toInt(&isInt);
    if (!isInt) {
        ShowWarningMsg(QString::fromUtf8(ANotIntHint), QStringLiteral("警告"));
        return false;
    }
    if (AValue < 0) {
        ShowHintMsg(QString::fromUtf8(ANegativeHint), QStringLiteral("提示"));
        return false;
    }
    return true;
}

} // namespace TemplateDesignSheetParts

using namespace TemplateDesignSheetParts;

TGxCustomDataGrid *TTemplateDesignView::RequireActiveGrid()
{
    if (!FActiveGrid)
        ShowHintMsg(QString::fromUtf8(NoGridHint), QStringLiteral("提示"));
    return FActiveGrid;
}

// Connects the sheet controls to their handlers. The menu of btnSum, the font size box and the
// size panel with its two buttons must exist by now, since they are used at once.
void TTemplateDesignView::BuildSheetCommands()
{
    const std::array<std::pair<const char *, TSumKind>, 3> sums{
        {{"btnSumBothSide", skBoth}, {"btnHorzSum", skHorz}, {"btnVertSum", skVert}}};
    for (const auto &[name, kind] : sums)
        connect(btnSum->menu()->findChild<QAction *>(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, kind = kind] { SumSelection(kind); });
    BuildBorderCommands();
    BuildFreezeCommands();
    connect(cbbFontSize, &QComboBox::currentTextChanged, this, [this](const QString &AText) { SetFontSize(AText); });
    connect(pnlSize->findChild<QPushButton *>(QStringLiteral("btnSetColWidth")), &QPushButton::clicked, this,
            [this] { SetColWidthClick(); });
    connect(pnlSize->findChild<QPushButton *>(QStringLiteral("btnSetRowHeight")), &QPushButton::clicked, this,
            [this] { SetRowHeightClick(); });
}

void TTemplateDesignView::SumSelection(TSumKind AKind)
{
    TGxCustomDataGrid *grid = RequireActiveGrid();
    if (!grid)
        return;
    SetIsChanged(true);
    ForEachSelectedRange(*grid, [&](TGxGridRange &ARange) { return SumRange(*grid, ARange, AKind); });
}

// A size that is no whole number above 0 is ignored; nothing applies while
// the current-cell handler fills the box.
void TTemplateDesignView::SetFontSize(const QString &AText)
{
    // "12" and " 12 " pass, while "12.5", "12pt" and an empty box fail the conversion and are
    // dropped without a message.
    bool isInt = false;
    const int size = AText.trimmed().toInt(&isInt);
    if (!isInt || size <= 0 || GetUpdateCtrl().IsUpdating() || !FActiveGrid)
        return;
    if (FGridTitleEditor)
        FGridTitleEditor->SetFontSize(size);
    else
        FActiveGrid->Selection().SetFontSize(size);
    SetIsChanged(true);
}

// Borders.

void TTemplateDesignView::BuildBorderCommands()
{
    auto *kinds = new QMenu(toolBarGridRowCol);
    for (std::size_t tag = 0; tag < BorderKinds.size(); ++tag)
        NewTaggedItem(kinds, BorderKinds[tag].Name, BorderKinds[tag].Caption, int(tag));
    btnBorderLine->setMenu(kinds);
    btnBorderLine->setData(AllBorderTag);
    connect(kinds, &QMenu::triggered, this, [this](QAction *AItem) {
        // Leaves before the button changes, so that without a grid it keeps showing the kind it
        // would apply.
        if (!FActiveGrid)
            return;
        btnBorderLine->setText(AItem->text());
        // Stored before ApplyBorder, which reads the kind from here; a later click on the button
        // itself then repeats it.
        btnBorderLine->setData(AItem->data());
        ApplyBorder();
    });
    connect(btnBorderLine, &QAction::triggered, this, [this] { ApplyBorder(); });

    auto *styles = new QMenu(toolBarGridRowCol);
    for (std::size_t tag = 0; tag < BorderLineStyles.size(); ++tag)
        NewTaggedItem(styles, BorderLineStyles[tag].Name, BorderLineStyles[tag].Caption, int(tag));
    btnBorderLineStyle->setMenu(styles);
    btnBorderLineStyle->setData(0);
    connect(styles, &QMenu::triggered, this, [this](QAction *AItem) { btnBorderLineStyle->setData(AItem->data()); });
    // The colour box only keeps its colour: a click opens its palette.
    toolBarGridRowCol->findChild<QToolButton *>(QStringLiteral("btnBorderLineColor"))
        ->setPopupMode(QToolButton::InstantPopup);
}

// The kind btnBorderLine shows, in the line style of btnBorderLineStyle and
// the colour of colorBoxBorderLine, on the grid's selection.
void TTemplateDesignView::ApplyBorder()
{
    const int styleTag = btnBorderLineStyle->data().toInt();
    const int kindTag = btnBorderLine->data().toInt();
    if (!FActiveGrid || styleTag < 0 || styleTag >= int(BorderLineStyles.size()) || kindTag < 0 ||
        kindTag >= int(BorderKinds.size()))
        return;
    const TBorderKind &kind = BorderKinds[std::size_t(kindTag)];
    const auto sides = TGxGridBorderSides::FromBits(kind.Sides);
    // Clearing passes all ten sides and both inner lines with gbsNone and ignores the chosen style
    // and colour. Other kinds take the table's row: tag 4, "上框线", sets side 2 with no inner lines.
    if (kindTag == NoBorderTag)
        FActiveGrid->Selection().SetBorder(sides, gbsNone, clNone, true, true);
    else
        FActiveGrid->Selection().SetBorder(sides, BorderLineStyles[std::size_t(styleTag)].Style,
                                           colorBoxBorderLine->data().toUInt(), kind.InnerRow, kind.InnerCol);
    SetIsChanged(true);
}

// Freezing.

void TTemplateDesignView::BuildFreezeCommands()
{
    // Must be set before ShowViewLocked runs, which uses it without a test.
    actViewLock = btnViewLock->menu()->findChild<QAction *>(QStringLiteral("btnLockSelectionView"));
    actViewLock->setCheckable(true);
    connect(actViewLock, &QAction::triggered, this, [this](bool AChecked) {
        TGxCustomDataGrid *grid = RequireActiveGrid();
        if (!grid) {
            // A checkable action has already switched its mark when triggered is sent, so a
            // refused click has to switch it back.
            actViewLock->setChecked(!AChecked);
            return;
        }
        // A lock point is column first, then row. Locking uses the current cell; unlocking moves
        // the point back to the end of the fixed part, so with one fixed column and one fixed row
        // it is (1, 1) and nothing beyond these stays frozen.
        grid->SetViewLockCoord(AChecked ? grid->CurColRow() : QPoint(grid->FixedColCount(), grid->FixedRowCount()));
        ShowViewLocked(AChecked);
        SetIsChanged(true);
    });
    const auto freezeFirst = [this](bool ARow) {
        TGxCustomDataGrid *grid = RequireActiveGrid();
        if (!grid)
            return;
        // Counted from the fixed part: with one fixed row the lock goes to 2, with two to 3, so
        // the first row after the fixed ones is frozen.
        if (ARow)
            grid->SetViewLockRow(grid->FixedRowCount() + 1);
        else
            grid->SetViewLockCol(grid->FixedColCount() + 1);
        ShowViewLocked(true);
        SetIsChanged(true);
    };
    connect(btnViewLock->menu()->findChild<QAction *>(QStringLiteral("btnLockRow")), &QAction::triggered, this,
            [freezeFirst] { freezeFirst(true); });
    connect(btnViewLock->menu()->findChild<QAction *>(QStringLiteral("btnLockCol")), &QAction::triggered, this,
            [freezeFirst] { freezeFirst(false); });
    const auto popupFreeze = [this](bool ARow) {
        if (!FActiveGrid)
            return;
        if (ARow)
            FActiveGrid->SetViewLockRow(2);
        else
            FActiveGrid->SetViewLockCol(2);
        ShowViewLocked(true);
    };
    MnLockRow = TemplateDesignViewParts::NewAction(pmTemplate, "MnLockRow", "冻结首行");
    connect(MnLockRow, &QAction::triggered, this, [popupFreeze] { popupFreeze(true); });
    MnLockCol = TemplateDesignViewParts::NewAction(pmTemplate, "MnLockCol", "冻结首列");
    connect(MnLockCol, &QAction::triggered, this, [popupFreeze] { popupFreeze(false); });
}

void TTemplateDesignView::ShowViewLocked(bool ALocked)
{
    // setChecked sends toggled but not triggered, so the lock handler is not run from here. The
    // text names what the next click will do.
    actViewLock->setChecked(ALocked);
    actViewLock->setText(ALocked ? QStringLiteral("取消冻结窗格") : QStringLiteral("冻结拆分窗格"));
}

// The size panel.

void TTemplateDesignView::SetColWidthClick()
{
    TGxCustomDataGrid *grid = RequireActiveGrid();
    int width = 0;
    if (!grid || !ReadSizeBox(*edtColWidth, "请输入一个有效的整数列宽!", "请输入一个大于等于0的列宽!", width))
        return;
    ForEachSelectedRange(*grid, [&](TGxGridRange &ARange) {
        for (int col = ARange.GetLeft(); col <= ARange.GetRight(); ++col)
            grid->SetColWidths(col, width);
        return true;
    });
    SetIsChanged(true);
}

void TTemplateDesignView::SetRowHeightClick()
{
    TGxCustomDataGrid *grid = RequireActiveGrid();
    int height = 0;
    if (!grid || !ReadSizeBox(*edtRowHeight, "请输入一个有效的整数行高!", "请输入一个大于等于0的行高!", height))
        return;
    ForEachSelectedRange(*grid, [&](TGxGridRange &ARange) {
        // The qualified name calls TGxGridRange's own version even where a derived range overrides
        // it. The height goes to the range as a whole, with no loop over rows as there is for
        // columns.
        ARange.TGxGridRange::SetRowHeight(height, true);
        return true;
    });
    SetIsChanged(true);
}
