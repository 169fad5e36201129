/*
 * Edits a list of conditional row styles in a grid, one condition with its row colour and font
 * colour per row. LoadGrid turns the manager's items into rows and Save rebuilds the manager from
 * them. Row 0 is the header and the last row is an empty input row, so the data rows run from 1 to
 * LastRow() - 1. FUpdating counts nested stretches in which the code writes cells itself and
 * CellValueChanged must stay quiet. One mode for the whole list decides whether conditions are
 * saved as RowFormula or as Expression.
 */
#include "FormlistRowStyleSetView.h"

#include "ExpressView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "OrviBizClass.h"
#include "OrviPropDefine.h"
#include "OrviConditionRowStyle.h"
#include "OrviDlgButtons.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviTextUtils.h"
#include "WidgetKit.h"

#include <CommonDialogs.h>
#include <Screen.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace FormlistRowStyleSetViewP {

// Starting colours for a row that gets a condition before a colour has been chosen.
constexpr plat::TColor White = 0xFFFFFF;
constexpr plat::TColor Black = 0;

// A colour cell shows its colour as font colour and as "(r,g,b)".
void SetColorCell(TGxCell &ACell, plat::TColor AColor)
{
    // The font colour is the stored value that the other methods read back. The text is for
    // display, though an empty text marks a cell without a chosen colour.
    ACell.GetStyle().SetFontColor(AColor);
    ACell.SetText(ColorToRGBText(AColor));
}

// Every caption of the template's fields, found in one pass (longest
// first, ignoring case), gets "本表单." before it, so that a caption inside
// another is never prefixed twice.
QString PrefixFieldCaptions(const QString &ACondition, const IOrviBizTemplate &ATemplate)
{
    QStringList captions;
    // Captions are escaped because they may hold pattern characters such as brackets. Empty ones
    // are left out, since an empty alternative matches between characters and would scatter
    // prefixes over the text.
    for (int index = 0; index < ATemplate.GetBasePropDefineCount(); ++index)
        if (const QString caption = ATemplate.GetBasePropDefine(index)->Caption(); !caption.isEmpty())
            captions << QRegularExpression::escape(caption);
    // Joining no captions would give an empty pattern, which matches at every position.
    if (captions.isEmpty())
        return ACondition;
    // The pattern takes the first alternative that fits, so longer captions must come first: with
    // captions A and AB, the text AB is then matched whole and not as A followed by a stray B.
    std::stable_sort(captions.begin(), captions.end(),
                     [](const QString &A, const QString &B) { return A.size() > B.size(); });
    const QRegularExpression pattern(captions.join(u'|'), QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype from = 0;
    // Copies the text between matches unchanged and each match as it was typed, so its letter case
    // is kept. With the caption 金额, the condition 金额>100 becomes 本表单.金额>100.
    for (const QRegularExpressionMatch &match : pattern.globalMatch(ACondition)) {
        result += ACondition.mid(from, match.capturedStart() - from) + QStringLiteral("本表单.") + match.captured();
        from = match.capturedEnd();
    }
    return result + ACondition.mid(from);
}

} // namespace FormlistRowStyleSetViewP

TFormlistRowStyleSetView::TFormlistRowStyleSetView(QWidget *AOwner) : QWidget(AOwner)
{
    resize(473, 163);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CreateGrid();
    layout->addWidget(gridFormListColor, 1);
    // Comes after the grid has been added, because it appends its panel to the same layout and so
    // ends up below the grid.
    CreateButtons();
}

TFormlistRowStyleSetView::~TFormlistRowStyleSetView() = default;

void TFormlistRowStyleSetView::CreateGrid()
{
    gridFormListColor = WidgetKit::ColumnGrid(*this, "gridFormListColor",
                                                         {{"express", u"公式", cellEllipsisBtn, 200},
                                                          {"applyRowColor", u"应用行颜色", cellCheckBox, 70},
                                                          {"rowColor", u"行颜色", cellEllipsisBtn, 80},
                                                          {"applyFontColor", u"应用", cellCheckBox, 40},
                                                          {"fontColor", u"字体颜色", cellEllipsisBtn, 80}});
    TVornDataGrid &grid = *gridFormListColor;
    // Positions are looked up by name once, so the other methods do not depend on the column order
    // given above.
    const auto col = [&grid](const char *AName) { return grid.ColumnByName(QString::fromLatin1(AName)).ColIndex(); };
    FExpressCol = col("express");
    FApplyRowBgColorCol = col("applyRowColor");
    FRowBgColorCol = col("rowColor");
    FApplyFontColorCol = col("applyFontColor");
    FFontColorCol = col("fontColor");
    // The column stays in the grid because ColorBtnClick ticks its box; the user just does not see
    // it.
    grid.SetColVisible(FApplyFontColorCol, false);
    grid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == FExpressCol)
            ExpressBtnClick(ARow);
        else if (ACol == FRowBgColorCol || ACol == FFontColorCol)
            ColorBtnClick(ACol, ARow);
    };
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellValueChanged(ACol, ARow);
    };
}

void TFormlistRowStyleSetView::CreateButtons()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlButtons"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // Kept in a member because SetMode shows and hides it. It is added before the stretch, which
    // pushes the other buttons to the right.
    btnConvert = OrviAddPushButton(*panel, QStringLiteral("btnConvert"), QStringLiteral("转换公式为表达式"));
    row->addStretch();
    // The action is copied into the connected lambda, so it lives as long as the connection and
    // not only during this call.
    const auto add = [this, panel](const char *AName, const QString &ACaption, std::function<void()> AAction) {
        QPushButton *button = OrviAddPushButton(*panel, QString::fromLatin1(AName), ACaption);
        connect(button, &QPushButton::clicked, this, [AAction] { AAction(); });
    };
    add("btnInsertRow", QStringLiteral("插入行"), [this] { InsertRow(); });
    add("btnDeleteRow", QStringLiteral("删除行"), [this] { DeleteRows(); });
    add("btnMoveUp", QStringLiteral("上移"), [this] { MoveRow(-1); });
    add("btnMoveDown", QStringLiteral("下移"), [this] { MoveRow(1); });
    connect(btnConvert, &QPushButton::clicked, this, [this] { ConvertToExpression(); });
    layout()->addWidget(panel);
}

// Either pointer may be null. Without the expression dialog the condition button and the
// conversion do nothing; without the manager the grid holds just the empty row and Save returns at
// once.
void TFormlistRowStyleSetView::InitView(TExpressView *AExpressView, TOrviConditionRowStyleManager *ARowStyleSetManager)
{
    FExpressView = AExpressView;
    FRowStyleSetManager = ARowStyleSetManager;
    LoadGrid();
}

void TFormlistRowStyleSetView::LoadGrid()
{
    // A counter and not a flag, because AppendEmptyRow raises it again inside this stretch. The
    // guard lowers it on every way out.
    ++FUpdating;
    const auto done = qScopeGuard([this] { --FUpdating; });
    TVornDataGrid &grid = *gridFormListColor;
    // Back to the header alone, so that loading again does not add to the rows already there.
    grid.SetRowCount(1);
    bool hasFormula = false;
    if (FRowStyleSetManager) {
        for (const auto &item : *FRowStyleSetManager) {
            // One item with a formula is enough to put the whole list into formula mode; a list
            // without items opens in expression mode.
            hasFormula = hasFormula || !item->RowFormula.isEmpty();
            grid.SetRowCount(grid.RowCount() + 1);
            WriteRow(grid.RowCount() - 1, item->RowFormula.isEmpty() ? item->Expression : item->RowFormula,
                     item->IsApplyBgColor, item->BgColor, item->FontColor);
        }
    }
    AppendEmptyRow();
    SetMode(hasFormula);
}

void TFormlistRowStyleSetView::WriteRow(int ARow, const QString &ACondition, bool IsApplyBgColor,
                                        plat::TColor ABgColor, plat::TColor AFontColor)
{
    TVornDataGrid &grid = *gridFormListColor;
    grid.GetCells(FExpressCol, ARow).SetText(ACondition);
    grid.GetCheckBoxCells(FApplyRowBgColorCol, ARow).SetChecked(IsApplyBgColor);
    FormlistRowStyleSetViewP::SetColorCell(grid.GetCells(FRowBgColorCol, ARow), ABgColor);
    FormlistRowStyleSetViewP::SetColorCell(grid.GetCells(FFontColorCol, ARow), AFontColor);
    // Must follow the writes above, since the preview is read from the tick and the two colour
    // cells.
    UpdatePreview(ARow);
}

void TFormlistRowStyleSetView::AppendEmptyRow()
{
    // Without this, ticking the box of the new last row would count as input in the last row and
    // append yet another row.
    ++FUpdating;
    const auto done = qScopeGuard([this] { --FUpdating; });
    TVornDataGrid &grid = *gridFormListColor;
    grid.SetRowCount(grid.RowCount() + 1);
    grid.GetCheckBoxCells(FApplyRowBgColorCol, grid.RowCount() - 1).SetChecked(true);
}

void TFormlistRowStyleSetView::SetMode(bool IsFormulaMode)
{
    FIsFormulaMode = IsFormulaMode;
    btnConvert->setVisible(IsFormulaMode);
    gridFormListColor->Columns(FExpressCol).SetTitle(IsFormulaMode ? QStringLiteral("公式")
                                                                   : QStringLiteral("条件表达式"));
}

// The condition cell takes the row colour when it applies, else the
// window colour, and the font colour.
void TFormlistRowStyleSetView::UpdatePreview(int ARow)
{
    TVornDataGrid &grid = *gridFormListColor;
    TGxGridStyle &style = grid.GetCells(FExpressCol, ARow).GetStyle();
    const bool applied = grid.GetCheckBoxCells(FApplyRowBgColorCol, ARow).Checked();
    style.SetBgColor(applied ? grid.GetCells(FRowBgColorCol, ARow).GetStyle().FontColor()
                             : plat::SystemColor(plat::COLOR_WINDOW));
    // Save takes the font colour from this cell and not from the colour column, so a changed font
    // colour is stored only once this line has run.
    style.SetFontColor(grid.GetCells(FFontColorCol, ARow).GetStyle().FontColor());
}

void TFormlistRowStyleSetView::ExpressBtnClick(int ARow)
{
    if (!FExpressView)
        return;
    TVornDataGrid &grid = *gridFormListColor;
    // The present condition and the mode are handed over before the dialog is shown; if it is
    // cancelled, the row stays as it was.
    FExpressView->SetExpressStr(grid.GetCells(FExpressCol, ARow).GetText());
    FExpressView->SetExtratFieldProp(FIsFormulaMode);
    FExpressView->SetExpressionType(etClientValue);
    if (!FExpressView->ShowDlg())
        return;
    {
        ++FUpdating;
        const auto done = qScopeGuard([this] { --FUpdating; });
        // Only cells with no text get a default, so colours chosen earlier are kept.
        for (const auto &[col, color] : {std::pair{FRowBgColorCol, FormlistRowStyleSetViewP::White},
                                         std::pair{FFontColorCol, FormlistRowStyleSetViewP::Black}})
            if (grid.GetCells(col, ARow).GetText().isEmpty())
                FormlistRowStyleSetViewP::SetColorCell(grid.GetCells(col, ARow), color);
    }
    // Written after the guarded block on purpose of order: CellValueChanged must be free to react,
    // so that a condition entered in the last row gets a new empty row below it.
    grid.GetCells(FExpressCol, ARow).SetText(FExpressView->ExpressStr());
    // Still needed here, because CellValueChanged refreshes the preview only for the tick of the
    // row colour.
    UpdatePreview(ARow);
    Changed();
}

void TFormlistRowStyleSetView::ColorBtnClick(int ACol, int ARow)
{
    TVornDataGrid &grid = *gridFormListColor;
    TGxCell &cell = grid.GetCells(ACol, ARow);
    const std::optional<QColor> chosen = plat::Dialogs().ChooseColor(plat::ToQColor(cell.GetStyle().FontColor()));
    if (!chosen)
        return;
    // FUpdating is not raised, so a colour chosen in the empty last row can turn it into a data
    // row through CellValueChanged.
    FormlistRowStyleSetViewP::SetColorCell(cell, plat::FromQColor(*chosen));
    // Choosing a colour also switches it on, by ticking the box that belongs to its column.
    grid.GetCheckBoxCells(ACol == FRowBgColorCol ? FApplyRowBgColorCol : FApplyFontColorCol, ARow).SetChecked(true);
    UpdatePreview(ARow);
    Changed();
}

void TFormlistRowStyleSetView::CellValueChanged(int ACol, int ARow)
{
    if (FUpdating > 0)
        return;
    // Input in the last row makes it a data row, so a new empty one must follow. With a header,
    // two data rows and the empty row 3, typing in row 3 adds row 4, and LastRow() goes from 3 to
    // 4.
    if (ARow == LastRow())
        AppendEmptyRow();
    else if (ACol == FApplyRowBgColorCol)
        UpdatePreview(ARow);
    Changed();
}

void TFormlistRowStyleSetView::InsertRow()
{
    TVornDataGrid &grid = *gridFormListColor;
    // Keeps the header in place: when the current row is 0 or below, the new row goes in at 1.
    const int row = std::max(grid.CurRow(), 1);
    ++FUpdating;
    const auto done = qScopeGuard([this] { --FUpdating; });
    grid.InsertRow(row, 1, false);
    // CellValueChanged is silenced during the insertion, so the change is reported here, once.
    Changed();
}

void TFormlistRowStyleSetView::DeleteRows()
{
    TVornDataGrid &grid = *gridFormListColor;
    if (!QueryYesNoMsg(QStringLiteral("是否删除选中行"), QStringLiteral("询问")) || grid.CurRow() >= LastRow())
        return;
    TGxGridSelection &selection = grid.Selection();
    // Has to be found out before the deletion, which changes the row count that LastRow() is
    // computed from.
    const bool isEmptyRowSelected = selection.Ranges(selection.RangeCount() - 1).GetBottom() >= LastRow();
    TGridBaseImp::DeleteSelectedDataRows(grid);
    // If the empty row went too, the last data row would be taken for it, and Save would leave
    // that row out.
    if (isEmptyRowSelected)
        AppendEmptyRow();
    Changed();
}

void TFormlistRowStyleSetView::MoveRow(int AOffset)
{
    TVornDataGrid &grid = *gridFormListColor;
    const int row = grid.CurRow();
    const int target = row + AOffset;
    // Both ends must be data rows, so neither the header nor the empty row can change places. With
    // 5 rows in the grid, rows 1 to 3 can move, and row 3 cannot go down to 4.
    if (row < 1 || row >= LastRow() || target < 1 || target >= LastRow())
        return;
    grid.MoveRow(row, target);
    // The current cell goes along with the moved row, so repeated clicks carry the same row
    // further.
    grid.ChangeCurrent(QPoint(grid.CurCol(), target), true, true);
    Changed();
}

void TFormlistRowStyleSetView::ConvertToExpression()
{
    const IOrviBizTemplate *selfTemplate = FExpressView ? FExpressView->SelfTemplate() : nullptr;
    // Without a template there are no captions to look up, so the question is not even asked.
    if (!selfTemplate ||
        !QueryYesNoMsg(QStringLiteral("正准备转换为表单表达式,转化完成后请注意检查!"), QStringLiteral("询问")))
        return;
    TVornDataGrid &grid = *gridFormListColor;
    ++FUpdating;
    const auto done = qScopeGuard([this] { --FUpdating; });
    for (int row = 1; row < LastRow(); ++row) {
        TGxCell &cell = grid.GetCells(FExpressCol, row);
        cell.SetText(FormlistRowStyleSetViewP::PrefixFieldCaptions(cell.GetText().trimmed(), *selfTemplate));
    }
    // From here on Save stores the texts as Expression. The convert button disappears as well, so
    // a second click cannot prefix the captions again.
    SetMode(false);
    Changed();
}

void TFormlistRowStyleSetView::Save()
{
    if (!FRowStyleSetManager)
        return;
    // Cleared first and refilled from top to bottom, so the order of the rows becomes the order of
    // the items.
    FRowStyleSetManager->Clear();
    TVornDataGrid &grid = *gridFormListColor;
    for (int row = 1; row < LastRow(); ++row) {
        const QString condition = grid.GetCells(FExpressCol, row).GetText().trimmed();
        // Rows without a condition, such as freshly inserted ones, are dropped even if they have
        // colours.
        if (condition.isEmpty())
            continue;
        auto item = std::make_unique<TOrviConditionRowStyleItem>();
        (FIsFormulaMode ? item->RowFormula : item->Expression) = condition;
        item->IsApplyBgColor = grid.GetCheckBoxCells(FApplyRowBgColorCol, row).Checked();
        item->BgColor = grid.GetCells(FRowBgColorCol, row).GetStyle().FontColor();
        item->FontColor = grid.GetCells(FExpressCol, row).GetStyle().FontColor();
        FRowStyleSetManager->Add(std::move(item));
    }
}

// Index of the empty input row, computed from the current row count. It shifts when rows are added
// or deleted, so a value taken earlier must not be reused after that.
int TFormlistRowStyleSetView::LastRow() const
{
    return gridFormListColor->RowCount() - 1;
}

// Only tells the listener, if one is set, that something was edited; the manager stays as it is
// until Save is called.
void TFormlistRowStyleSetView::Changed()
{
    if (FOnChanged)
        FOnChanged();
}
