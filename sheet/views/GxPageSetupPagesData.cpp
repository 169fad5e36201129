// Filling the page-setup dialog from a page setup, checking its inputs and
// writing them back.
#include "GxPageSetupPages.h"

#include "FormatSettings.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxCustomPageSetup.h"
#include "GxFont.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxPageColontitle.h"
#include "GxPageSetupDialog_p.h"
#include "GxPaperSizes.h"
#include "GxReportTitle.h"
#include "GxSheetDialogHooks.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace GxPageSetupTexts;

namespace {

// Built on first use and then kept for the rest of the run. It supplies the fallback values of the
// checks while InitPageSetup has not yet set FCurrPageSetup.
const TGxCustomPageSetup &DefaultPageSetup()
{
    static const TGxCustomPageSetup setup;
    return setup;
}

// Gives no value for empty text, letters, a decimal number such as "12.5" or a number too big for
// an int. Blanks around the number do no harm: " 7 " gives 7.
std::optional<int> IntegerOf(const QLineEdit &AEdit)
{
    bool ok = false;
    const int value = AEdit.text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Falls back without telling the user; the message for a wrong input comes from CheckInteger,
// which runs earlier in the chain of OK.
int IntegerOf(const QLineEdit &AEdit, int ADefault)
{
    return IntegerOf(AEdit).value_or(ADefault);
}

double RealOf(const QLineEdit &AEdit, double ADefault)
{
    return double(plat::TryStrToFloat(AEdit.text()).value_or(ADefault));
}

// "全部" (or nothing) is every row or column.
int CountOf(const QLineEdit &AEdit)
{
    // -1 stands for "all". Text that is no number ends there too, so "5" gives 5, while "全部", ""
    // and "abc" give -1.
    return AEdit.text() == AllRowsOrCols || AEdit.text().isEmpty() ? -1 : IntegerOf(AEdit, -1);
}

// InitPaper and InitMargins fill their edits through this. A value with more decimals is therefore
// written back rounded even when the user leaves the edit alone.
QString MillimetreText(double AValue)
{
    return plat::FormatGeneral(plat::RoundTo(AValue, 2, plat::TRounding::Bankers));
}

// The title values in the dialog's order of their edits.
constexpr std::int32_t TGxPrintGridRange::*TitleFields[8] = {
    &TGxPrintGridRange::TopTitleRow,    &TGxPrintGridRange::TopTitleRowCount,  &TGxPrintGridRange::LeftTitleCol,
    &TGxPrintGridRange::LeftTitleColCount, &TGxPrintGridRange::RightTitleCol, &TGxPrintGridRange::RightTitleColCount,
    &TGxPrintGridRange::BottomTitleRow, &TGxPrintGridRange::BottomTitleRowCount,
};

// A row's height counts only where it was set by hand.
int CustomHeight(TGxCustomGrid &AGrid, int ARow)
{
    // 0 stands for a height the grid works out itself, and SetCustomHeight takes 0 with the same
    // meaning, so a height survives being written and filled in again.
    return AGrid.GetRowObject(ARow).HasOption(roCustomHeight) ? AGrid.GetRowHeights(ARow) : 0;
}

// The counterpart of CustomHeight: 30 marks the row as set by hand and makes it 30 high, 0 only
// takes the mark away and leaves the height to the later AdjustRowHeightAuto.
void SetCustomHeight(TGxCustomGrid &AGrid, int ARow, int AHeight)
{
    AGrid.GetRowObject(ARow).SetOption(roCustomHeight, AHeight != 0);
    if (AHeight != 0)
        AGrid.SetRowHeights(ARow, AHeight);
}

// Null both for a place without a cell and for a cell without text, so the reading loops make no
// items or titles out of blank cells.
TGxCell *TextCell(const TGxCustomGrid &AGrid, int ACol, int ARow)
{
    TGxCell *cell = nullptr;
    return AGrid.SeekCell(ACol, ARow, cell) && !cell->GetText().isEmpty() ? cell : nullptr;
}

void FillColontitleGrid(TGxCustomDataGrid &AGrid, const TGxPageColontitles &AItems)
{
    // Marks left by an earlier filling or by the user go first; otherwise a row without an item
    // would keep its old fixed height.
    for (int row = AGrid.FixedRowCount(); row < AGrid.RowCount(); ++row)
        AGrid.GetRowObject(row).SetOption(roCustomHeight, false);
    for (int i = 0; i < AItems.Count(); ++i) {
        const TGxPageColontitle &item = AItems.GetItem(i);
        // Row 0 and column 0 are left free, so item (0, 0) lands in cell (1, 1). Negative
        // positions count as 0: Col 2 with Row -1 lands in cell (3, 1).
        const int col = std::max(item.Col, 0) + 1, row = std::max(item.Row, 0) + 1;
        // The grid only grows here and never shrinks. Column 3 needs a column count of 4, and the
        // counts must be raised before the cell is asked for.
        AGrid.SetColCount(std::max(AGrid.ColCount(), col + 1));
        AGrid.SetRowCount(std::max(AGrid.RowCount(), row + 1));
        TGxCell &cell = AGrid.GetCells(col, row);
        cell.SetText(item.Caption);
        cell.GetStyle().SetFont(item.Font());
        cell.GetStyle().SetHorzAlign(item.HorzAlign());
        // The height belongs to the row, not to the cell. When items share a row the last one
        // decides, and a last item with height 0 clears the height an earlier one set.
        // ReadColontitleGrid gives the items of one row the same height, so items it wrote agree.
        SetCustomHeight(AGrid, row, item.Height);
    }
    // Runs once at the end because the text and fonts of the cells must be in place before heights
    // can be fitted to them.
    AGrid.AdjustRowHeightAuto();
}

// Builds the list anew from the cells, row by row and from left to right, so the items may come
// back in another order than they were filled in.
void ReadColontitleGrid(TGxCustomDataGrid &AGrid, TGxPageColontitles &AItems)
{
    AItems.Clear();
    for (int row = AGrid.FixedRowCount(); row < AGrid.RowCount(); ++row)
        for (int col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col)
            if (TGxCell *cell = TextCell(AGrid, col, row)) {
                TGxPageColontitle &item = AItems.Add();
                // Undoes the + 1 of FillColontitleGrid: with one fixed column and one fixed row,
                // cell (3, 1) gives Col 2 and Row 0. With any other fixed counts the two would no
                // longer match.
                item.Col = col - AGrid.FixedColCount();
                item.Row = row - AGrid.FixedRowCount();
                item.Caption = cell->GetText();
                item.SetFont(cell->GetRealStyle(uaFont).Font());
                item.SetHorzAlign(cell->GetRealStyle(uaAlignment).HorzAlign());
                item.Height = CustomHeight(AGrid, row);
            }
}

} // namespace

void TGxPageSetupPages::InitPageSetup(TGxCustomPageSetup &APageSetup)
{
    // Only the address is kept, and the checks of OK take their defaults through it. The page
    // setup must therefore live as long as CheckInputs can be called.
    FCurrPageSetup = &APageSetup;
    InitPrintContent(APageSetup);
    InitPaper(APageSetup);
    InitHeadFoot(APageSetup);
    InitMargins(APageSetup);
    InitTitles(APageSetup);
}

void TGxPageSetupPages::InitPrintContent(const TGxCustomPageSetup &APageSetup)
{
    const TGxPrintGridRange &range = APageSetup.PrintRange();
    // "All" wins when both flags are set; a range with neither flag is a specific area.
    QRadioButton *area = range.IsPrintAll() ? rbPrintAll : range.IsPrintSelection() ? rbPrintSelection : rbPrintSpecific;
    area->setChecked(true);
    // setChecked emits no clicked signal, so the edits of the area are enabled or disabled here by
    // a direct call.
    SetPrintAreaControlEnable(area == rbPrintSpecific);
    edtPrintTopRow->setText(QString::number(range.TopRow));
    edtPrintLeftCol->setText(QString::number(range.LeftCol));
    edtPrintRowCount->setText(QString::number(range.RowCount));
    edtPrintColCount->setText(QString::number(range.ColCount));
    // FTitleEdits and TitleFields are matched by index alone. A change to the order of one needs
    // the same change in the other, here as well as in the check and the writing back.
    for (int i = 0; i < 8; ++i)
        FTitleEdits[i]->setText(QString::number(range.*TitleFields[i]));
    const std::pair<const char *, bool> checks[] = {
        {"chkPrintTitleRowInFirstPage", range.IsPrintTopTitleRowInFirstPage},
        {"chkPrintTitleColInFirstPage", range.IsPrintLeftTitleColInFirstPage},
        {"chkPrintTableLine", APageSetup.IsPrintGridLines},
        {"chkPrintAllCell", APageSetup.IsPrintAllCells},
        {"chkPrint3DControls", APageSetup.IsPrint3DControls},
        {"chkSingleColorPrint", APageSetup.Monochrome},
        {"chkPrintBgImage", APageSetup.IsPrintBackground},
        {"chkExtendGridToPageHeidht", APageSetup.IsExtendGridToPageHeidht},
        {"chkFitGridToPageWidth", APageSetup.IsFitGridToPageWidth},
        {"chkPrintGridBorders", APageSetup.IsPrintGridBorders},
    };
    // The result of findChild is used without a null test, so each name must be that of an
    // existing check box. GetPrintContent looks the boxes up by the same names.
    for (const auto &[name, checked] : checks)
        findChild<QCheckBox *>(QLatin1String(name))->setChecked(checked);
    udZoom->SetPosition(APageSetup.Zoom);
}

// A custom size shows the printer's paper of that size when there is one.
void TGxPageSetupPages::InitPaper(const TGxCustomPageSetup &APageSetup)
{
    // -1 leaves the combo without a choice. findText also gives -1 for a paper the printer does
    // not have, and GetPaper then refuses to write.
    int index = -1;
    if (APageSetup.PaperSize == GxCustomPaperSize) {
        // The printer's papers are measured in tenths of a millimetre, so 210 mm is compared as
        // 2100. Rounding lets 209.97 mm (2099.7) match that paper too.
        const int width = int(std::lround(APageSetup.PaperWidthMM * 10));
        const int height = int(std::lround(APageSetup.PaperHeightMM * 10));
        const auto &papers = FPaperFormList.Items();
        const auto found = std::find_if(papers.begin(), papers.end(), [&](const TPaperFormInfo &APaper) {
            return APaper.PaperWidth == width && APaper.PaperHeight == height;
        });
        // A position in FPaperFormList serves directly as a combo index, which holds only while
        // both keep the same order.
        index = int(found - papers.begin());
        if (found == papers.end()) {
            index = cbbPaperSizeStyle->findText(GxCustomPaperName);
            edtPaperWidth->setText(MillimetreText(APageSetup.PaperWidthMM));
            edtPaperHeight->setText(MillimetreText(APageSetup.PaperHeightMM));
        }
    } else {
        index = cbbPaperSizeStyle->findText(PaperSizeToIdent(APageSetup.PaperSize));
    }
    {
        // Keeps the combo from signalling the change, so that PaperChanged runs through the call
        // below. That call is also needed when the index stays the same, as the combo then signals
        // nothing. The inner block ends the blocking before it.
        const QSignalBlocker blocker(cbbPaperSizeStyle);
        cbbPaperSizeStyle->setCurrentIndex(index);
    }
    PaperChanged();
    (APageSetup.Orientation == poPortrait ? rbVert : rbHorn)->setChecked(true);
    // Called directly because setChecked on the radio buttons emits no clicked signal.
    OrientationClicked();
}

void TGxPageSetupPages::InitHeadFoot(const TGxCustomPageSetup &APageSetup)
{
    FillColontitleGrid(*gridPageHeader, APageSetup.PageHeader());
    FillColontitleGrid(*gridPageFooter, APageSetup.PageFooter());
    edtStartPage->setText(QString::number(APageSetup.StartPageNumber));
}

void TGxPageSetupPages::InitMargins(const TGxCustomPageSetup &APageSetup)
{
    // The side number indexes both the edits and the margins, so FMarginEdits must keep the order
    // of TGxMarginSide.
    for (int side = 0; side < GxMarginSideCount; ++side)
        FMarginEdits[side]->setText(MillimetreText(APageSetup.Margins().GetByIndex(TGxMarginSide(side))));
    findChild<QCheckBox *>(QStringLiteral("chkCenterVertAlign"))->setChecked(APageSetup.CenterVertAlign);
    findChild<QCheckBox *>(QStringLiteral("chkCenterHorzAlign"))->setChecked(APageSetup.CenterHorzAlign);
    // Counts below 1 show the word for automatic. GetMargins finds no number in it and writes 0,
    // so a count of -3 comes back as 0.
    const auto countText = [](int ACount) { return ACount >= 1 ? QString::number(ACount) : Automatic; };
    edtPageRowCount->setText(countText(APageSetup.PageRowCount));
    edtPageColCount->setText(countText(APageSetup.PageColCount));
    findChild<QCheckBox *>(QStringLiteral("chkAutoPageHeight"))->setChecked(APageSetup.IsAutoPageHeight);
}

void TGxPageSetupPages::InitTitles(const TGxCustomPageSetup &APageSetup)
{
    TGxCustomDataGrid &grid = *gridReportTitiles;
    const TGxReprotTitles &titles = APageSetup.ReportTitles();
    grid.BeginUpdate();
    grid.SetColVisible(2, false);
    // Title i stands in row i + 1, below row 0, so five titles need at least six rows. Rows
    // already there are kept.
    grid.SetRowCount(std::max(grid.RowCount(), titles.Count() + 1));
    for (int i = 0; i < titles.Count(); ++i) {
        const TGxReportTitle &title = titles.GetItem(i);
        TGxCell &cell = grid.GetCells(1, i + 1);
        cell.SetText(title.Caption);
        cell.GetStyle().SetFont(title.Font());
        cell.GetStyle().SetHorzAlign(title.Align);
        SetCustomHeight(grid, i + 1, title.Height);
    }
    grid.AdjustRowHeightAuto();
    grid.EndUpdate();
}

// ---- the checks of OK

bool TGxPageSetupPages::CheckInputs()
{
    // Source of the margin defaults; CheckPrintContent and CheckZoom choose theirs in the same
    // way.
    const TGxCustomPageSetup &setup = FCurrPageSetup ? *FCurrPageSetup : DefaultPageSetup();
    if (!CheckPrintContent())
        return false;
    // Disabled size edits are not checked. The || stops at the first failure, so an empty width is
    // reported without a second message about the height.
    if (edtPaperWidth->isEnabled() && (!CheckReal(edtPaperWidth, 220) || !CheckReal(edtPaperHeight, 220)))
        return false;
    if (!CheckInteger(edtStartPage, 1))
        return false;
    // Top, bottom, left and right, then the header and footer margins.
    for (TGxMarginSide side : {msTop, msBottom, msLeft, msRight, msHeader, msFooter})
        if (!CheckReal(FMarginEdits[side], setup.Margins().GetByIndex(side)))
            return false;
    return true;
}

bool TGxPageSetupPages::CheckPrintContent()
{
    const TGxPrintGridRange &range = (FCurrPageSetup ? *FCurrPageSetup : DefaultPageSetup()).PrintRange();
    // Lets through what CountOf reads as -1, so "全部" and an empty count raise no message.
    const auto checkCount = [this](QLineEdit *AEdit, int ADefault) {
        return AEdit->text() == AllRowsOrCols || AEdit->text().isEmpty() || CheckInteger(AEdit, ADefault);
    };
    // The area edits matter only for a specific area. With the other choices they stay unchecked,
    // and GetPrintContent falls back quietly where it finds no number.
    if (rbPrintSpecific->isChecked() &&
        (!CheckInteger(edtPrintTopRow, range.TopRow) || !checkCount(edtPrintRowCount, range.RowCount) ||
         !CheckInteger(edtPrintLeftCol, range.LeftCol) || !checkCount(edtPrintColCount, range.ColCount)))
        return false;
    if (!CheckZoom())
        return false;
    // The title edits are checked whichever area is chosen.
    for (int i = 0; i < 8; ++i)
        if (!CheckInteger(FTitleEdits[i], range.*TitleFields[i]))
            return false;
    return true;
}

// An empty zoom keeps the dialog open, any other zoom that is no number
// is replaced; both go back to the page setup's zoom.
bool TGxPageSetupPages::CheckZoom()
{
    const int zoom = (FCurrPageSetup ? *FCurrPageSetup : DefaultPageSetup()).Zoom;
    const bool empty = edtZoom->text().trimmed().isEmpty();
    if (!empty && IntegerOf(*edtZoom))
        return true;
    pgcPrintSet->setCurrentWidget(tsPrintContent);
    ShowSheetMessage((empty ? ZoomEmpty : ZoomNotNumber).arg(zoom));
    udZoom->SetPosition(zoom);
    edtZoom->setFocus();
    return !empty;
}

// Whole numbers only: a decimal number is replaced as letters are.
bool TGxPageSetupPages::CheckInteger(QLineEdit *AEdit, int ADefault)
{
    const bool empty = AEdit->text().trimmed().isEmpty();
    if (!empty && IntegerOf(*AEdit))
        return true;
    // The message comes while the wrong text is still in the edit; the default replaces it
    // afterwards. With a default of 1, "12.5" becomes 1 and the chain goes on. An empty edit also
    // becomes 1 but gives false, so the dialog stays open and the next OK passes this check.
    ReportInput(AEdit, (empty ? NumberEmpty : NumberWrong).arg(ADefault));
    AEdit->setText(QString::number(ADefault));
    return !empty;
}

bool TGxPageSetupPages::CheckReal(QLineEdit *AEdit, double ADefault)
{
    const bool empty = AEdit->text().trimmed().isEmpty();
    if (!empty && plat::TryStrToFloat(AEdit->text()))
        return true;
    // The message shows the default with two decimals, the edit gets it in general format. As in
    // CheckInteger, only an empty edit stops the chain.
    ReportInput(AEdit, (empty ? NumberEmpty : NumberWrong).arg(plat::FormatFixed(ADefault, 2)));
    AEdit->setText(plat::FormatGeneral(ADefault));
    return !empty;
}

void TGxPageSetupPages::ReportInput(QLineEdit *AEdit, const QString &AMessage)
{
    // The edits sit deeper than the sheet itself, hence the ancestor test. The sheet is turned
    // first so that the edit is in view while the message is up.
    for (int i = 0; i < pgcPrintSet->count(); ++i)
        if (pgcPrintSet->widget(i)->isAncestorOf(AEdit))
            pgcPrintSet->setCurrentIndex(i);
    ShowSheetMessage(AMessage);
    AEdit->setFocus();
}

// ---- writing back

void TGxPageSetupPages::GetPageSetup(TGxCustomPageSetup &APageSetup)
{
    // GetPaper must stay first: its exception for a missing paper then leaves the page setup
    // untouched.
    GetPaper(APageSetup);
    GetPrintContent(APageSetup);
    GetHeadFoot(APageSetup);
    GetMargins(APageSetup);
    GetTitles(APageSetup);
    // Looks at values that GetPaper and GetMargins have just written, so it has to follow both. It
    // only tells the user; both settings stay as chosen.
    if (APageSetup.PaperSize == GxCustomPaperSize && APageSetup.IsAutoPageHeight)
        ShowSheetMessage(AutoPageHeightOverrides);
}

void TGxPageSetupPages::GetPaper(TGxCustomPageSetup &APageSetup)
{
    if (cbbPaperSizeStyle->currentIndex() < 0)
        throw EPlainError(QStringLiteral("请选择纸张大小"));
    // The size is set before width and height so that the numbers in the edits have the last word.
    // An edit without a number keeps the value the page setup holds after SetPaperSize.
    APageSetup.SetPaperSize(IdentToPaperSize(cbbPaperSizeStyle->currentText()));
    APageSetup.PaperWidthMM = RealOf(*edtPaperWidth, APageSetup.PaperWidthMM);
    APageSetup.PaperHeightMM = RealOf(*edtPaperHeight, APageSetup.PaperHeightMM);
    APageSetup.Orientation = rbVert->isChecked() ? poPortrait : poLandscape;
}

void TGxPageSetupPages::GetPrintContent(TGxCustomPageSetup &APageSetup)
{
    const auto checked = [this](const char *AName) { return findChild<QCheckBox *>(QLatin1String(AName))->isChecked(); };
    APageSetup.IsPrintGridLines = checked("chkPrintTableLine");
    APageSetup.SetZoom(udZoom->Position());
    APageSetup.IsPrintAllCells = checked("chkPrintAllCell");
    APageSetup.IsPrint3DControls = checked("chkPrint3DControls");
    APageSetup.Monochrome = checked("chkSingleColorPrint");
    APageSetup.IsPrintBackground = checked("chkPrintBgImage");
    APageSetup.IsExtendGridToPageHeidht = checked("chkExtendGridToPageHeidht");
    APageSetup.IsFitGridToPageWidth = checked("chkFitGridToPageWidth");
    APageSetup.IsPrintGridBorders = checked("chkPrintGridBorders");
    TGxPrintGridRange &range = APageSetup.PrintRange();
    // A specific area has no flag of its own: it is written as both flags false, which is how
    // InitPrintContent recognises it.
    range.SetIsPrintAll(rbPrintAll->isChecked());
    range.SetIsPrintSelection(rbPrintSelection->isChecked());
    // Starting positions without a number keep their old value, unlike the counts below, which
    // turn into "all".
    range.TopRow = IntegerOf(*edtPrintTopRow, range.TopRow);
    range.LeftCol = IntegerOf(*edtPrintLeftCol, range.LeftCol);
    range.ColCount = CountOf(*edtPrintColCount);
    range.RowCount = CountOf(*edtPrintRowCount);
    for (int i = 0; i < 8; ++i)
        range.*TitleFields[i] = IntegerOf(*FTitleEdits[i], range.*TitleFields[i]);
    range.IsPrintTopTitleRowInFirstPage = checked("chkPrintTitleRowInFirstPage");
    range.IsPrintLeftTitleColInFirstPage = checked("chkPrintTitleColInFirstPage");
}

void TGxPageSetupPages::GetHeadFoot(TGxCustomPageSetup &APageSetup)
{
    ReadColontitleGrid(*gridPageHeader, APageSetup.PageHeader());
    ReadColontitleGrid(*gridPageFooter, APageSetup.PageFooter());
    APageSetup.StartPageNumber = IntegerOf(*edtStartPage, 1);
}

void TGxPageSetupPages::GetMargins(TGxCustomPageSetup &APageSetup)
{
    TGxPageMargins &margins = APageSetup.Margins();
    for (int side = 0; side < GxMarginSideCount; ++side)
        margins.SetByIndex(TGxMarginSide(side), RealOf(*FMarginEdits[side], margins.GetByIndex(TGxMarginSide(side))));
    APageSetup.CenterVertAlign = findChild<QCheckBox *>(QStringLiteral("chkCenterVertAlign"))->isChecked();
    APageSetup.CenterHorzAlign = findChild<QCheckBox *>(QStringLiteral("chkCenterHorzAlign"))->isChecked();
    // The word for automatic, an empty edit and negative numbers all become 0; "40" stays 40.
    APageSetup.PageRowCount = std::max(0, IntegerOf(*edtPageRowCount, 0));
    APageSetup.PageColCount = std::max(0, IntegerOf(*edtPageColCount, 0));
    APageSetup.IsAutoPageHeight = findChild<QCheckBox *>(QStringLiteral("chkAutoPageHeight"))->isChecked();
}

// Closes the gaps between lines. With text in rows 1 and 3 the second line becomes title 1
// (counted from 0) and shows in row 2 when the dialog is filled again. Existing titles are reused
// in order and new ones added only when they run out.
void TGxPageSetupPages::GetTitles(TGxCustomPageSetup &APageSetup)
{
    TGxReprotTitles &titles = APageSetup.ReportTitles();
    TGxCustomDataGrid &grid = *gridReportTitiles;
    int filled = 0;
    for (int row = 1; row < grid.RowCount(); ++row)
        if (TGxCell *cell = TextCell(grid, 1, row)) {
            TGxReportTitle &title = filled < titles.Count() ? titles.GetItem(filled) : titles.Add();
            ++filled;
            title.Align = cell->GetRealStyle(uaAlignment).HorzAlign();
            title.SetFont(cell->GetRealStyle(uaFont).Font());
            title.Caption = cell->GetText();
            title.Height = CustomHeight(grid, row);
        }
    // Removes the titles left over from a longer list, from the end so that the positions of those
    // just written do not move. A grid without text empties the list.
    while (titles.Count() > filled)
        titles.Delete(titles.Count() - 1);
}
