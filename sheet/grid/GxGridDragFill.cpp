// Drag fill: copying a block of cells along a line or continuing it as a
// series (numbers on a fitted straight line, texts with a running number),
// and the row and style copies built on the grid's cell copy.

#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxGridHistory_p.h"
#include "GxGridRoutines.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace GxGridDragFill {

// The cell at a position along the line being filled.
using TCellAt = std::function<TGxCell &(std::int32_t)>;

// A text around a running number: Item007a is Item, 7, width 3, a.
struct TSplitText
{
    QString Prefix;
    std::int64_t Number = 0;
    // Digit count when the number starts with a zero, otherwise 0: 007 gives 3, 7 gives 0.
    qsizetype ZeroWidth = 0;
    QString Suffix;
};

// Narrower than QChar::isDigit, which also accepts the digits of other scripts.
bool IsAsciiDigit(QChar AChar)
{
    return AChar >= u'0' && AChar <= u'9';
}

// The number text is read as a 32-bit integer, so that more digits raise
// instead of wrapping.
std::optional<TSplitText> SplitText(const QString &AText)
{
    // Searching from the end finds the last run of digits, so A1B22c splits into A1B, 22 and c. A
    // minus sign stays in the prefix: T-5 is T- and 5.
    qsizetype end = AText.size();
    while (end > 0 && !IsAsciiDigit(AText[end - 1]))
        --end;
    qsizetype start = end;
    while (start > 0 && IsAsciiDigit(AText[start - 1]))
        --start;
    if (start == end)
        return std::nullopt;
    const QString digits = AText.mid(start, end - start);
    bool ok = false;
    const int number = digits.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
    return TSplitText{AText.left(start), number, digits.startsWith(u'0') ? digits.size() : 0, AText.mid(end)};
}

// What the source cells continue as: numbers on a line, or a text series.
struct TSeries
{
    // Settled at the end of AnalyseSeries: true when no text was taken in.
    bool IsNumber = true;
    std::vector<long double> Values; // by index from the start
    // The first source text; its prefix and suffix, in their own letter case, go into the texts
    // that follow.
    TSplitText First;
    // The last number read from the source, then the last one handed out by NextText.
    std::int64_t Current = 0;
    // Stays 1 when the source is a single text, so Item007 goes on with Item008.
    std::int64_t Step = 1;
    qsizetype Width = 0;
    int TextCount = 0;

    bool AddText(const QString &AText);
    QString NextText();
};

// Takes in the next source text, or returns false when it does not fit; AnalyseSeries then drops
// the whole series.
bool TSeries::AddText(const QString &AText)
{
    const std::optional<TSplitText> split = SplitText(AText);
    if (!split)
        return false;
    if (TextCount == 0) {
        First = *split;
    } else {
        if (split->Prefix.compare(First.Prefix, Qt::CaseInsensitive) != 0 ||
            split->Suffix.compare(First.Suffix, Qt::CaseInsensitive) != 0)
            return false;
        const std::int64_t step = split->Number - Current;
        // The second text sets the step and later ones must keep it: 1, 3, 5 is a series with step
        // 2, while 1, 3, 6 is refused at the third.
        if (TextCount >= 2 && step != Step)
            return false;
        Step = step;
    }
    // The widest zero-led number decides the padding: after 08 and 09 the width is 2 and the next
    // is 10; after 007 it is 3 and the next is 008.
    Width = std::max(Width, split->ZeroWidth);
    Current = split->Number;
    ++TextCount;
    return true;
}

// A running number leaving the 32-bit range raises instead of wrapping.
QString TSeries::NextText()
{
    // Each call moves the series on by one step, so it must be called exactly once per destination
    // position, in order. The sum is held in 64 bits, which leaves room to detect a value beyond
    // 32 bits.
    Current += Step;
    if (Current < std::numeric_limits<std::int32_t>::min() || Current > std::numeric_limits<std::int32_t>::max())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Current));
    QString digits = QString::number(Current);
    if (digits.size() < Width)
        digits = QString(Width - digits.size(), u'0') + digits;
    return First.Prefix + digits + First.Suffix;
}

// Formulas, and numbers mixed with texts, form no series.
std::optional<TSeries> AnalyseSeries(const TCellAt &ACellAt, std::int32_t AStart, std::int32_t AEnd)
{
    TSeries series;
    for (std::int32_t p = AStart; p <= AEnd; ++p) {
        TGxCell &cell = ACellAt(p);
        cell.CheckLoad();
        const TGxCellValueType type = cell.ValueType();
        if (type == zvtFormula)
            return std::nullopt;
        if (type == zvtNumber || type == zvtInteger) {
            if (series.TextCount > 0)
                return std::nullopt;
            series.Values.push_back(cell.GetAsFloat());
            continue;
        }
        // Any type other than formula or number is read as text, so a cell whose text has no
        // digit, an empty one included, ends the analysis.
        if (!series.Values.empty() || !series.AddText(cell.GetText()))
            return std::nullopt;
    }
    series.IsNumber = series.TextCount == 0;
    return series;
}

// Copies the line's source cells over the destination, repeating them.
void NormalFill(const TCellAt &ACellAt, std::int32_t AStart, std::int32_t ASourEnd, std::int32_t ADestEnd,
                TGxGridPasteMode AMode)
{
    // The source position wraps on its own: with source rows 2 to 3 and a destination ending at 7,
    // rows 4, 5, 6 and 7 take 2, 3, 2 and 3.
    std::int32_t s = AStart;
    for (std::int32_t d = ASourEnd + 1; d <= ADestEnd; ++d) {
        ACellAt(d).CopyCell(ACellAt(s), AMode, true);
        s = s == ASourEnd ? AStart : s + 1;
    }
}

// One filled cell: through the history when it has the fill command.
void FillCell(TGxCustomGrid &AGrid, TGxCell &ACell, TGxCell &AStyleSource, const TSeries &ASeries,
              long double AValue, const QString &AText, TGxGridPasteMode AMode)
{
    const TGxGridCommandFactory &factory = TGxGridCommandFactory::Instance();
    // Only the entry for this kind of value is tested. Without it, or on a grid without command
    // support, the cell is written directly below.
    const bool history = AGrid.SupportCommand() &&
                         (ASeries.IsNumber ? bool(factory.FillCellNumberCommand) : bool(factory.FillCellTextCommand));
    if (history) {
        const TGxGridStyle *style = &AStyleSource.GetStyle();
        AGrid.ExecuteCommand(ASeries.IsNumber ? factory.FillCellNumberCommand(ACell, AValue, AMode, style)
                                              : factory.FillCellTextCommand(ACell, AText, AMode, style));
        return;
    }
    if (ASeries.IsNumber)
        ACell.SetAsFloat(AValue);
    else
        ACell.SetEditText(AText);
    // The command gets the mode and the style together, but the direct path has to choose here:
    // the style follows in these two modes and the cell keeps its own in others.
    if (AMode == pmPasteNormal || AMode == pmPasteStyle)
        ACell.CopyStyle(AStyleSource);
}

// False means the source forms no series and no cell was written, so the caller can fall back to a
// plain copy. Cells that refuse the edit are passed over and the result is still true.
bool IncrementFill(TGxCustomGrid &AGrid, const TCellAt &ACellAt, std::int32_t AStart, std::int32_t ASourEnd,
                   std::int32_t ADestEnd, TGxGridPasteMode AMode)
{
    std::optional<TSeries> series = AnalyseSeries(ACellAt, AStart, ASourEnd);
    if (!series)
        return false;
    long double slope = 0, intercept = 0;
    // Values are indexed from AStart, which is why the line is evaluated at d - AStart. Source
    // values 1 and 3 in rows 5 and 6 give slope 2 and intercept 1, so row 7 gets 2 * 2 + 1 = 5.
    if (series->IsNumber)
        LinearTrend(series->Values, slope, intercept);
    std::int32_t r = AStart;
    for (std::int32_t d = ASourEnd + 1; d <= ADestEnd; ++d) {
        const long double value = series->IsNumber ? (d - AStart) * slope + intercept : 0;
        // Runs before the edit check, so a refused cell still uses up its number: after Item2, if
        // the next cell is refused, the one behind it gets Item4.
        const QString text = series->IsNumber ? QString() : series->NextText();
        TGxCell &cell = ACellAt(d);
        if (cell.CanEdit() && AGrid.DoCompleteEdit(cell.Coord(), text))
            FillCell(AGrid, cell, ACellAt(r), *series, value, text, AMode);
        // Cycles through the source cells as NormalFill does, so a striped block repeats its
        // styles under the new values.
        r = r == ASourEnd ? AStart : r + 1;
    }
    return true;
}

// The returned function refers to the grid and copies the column, so it may not outlive the grid.
// It lets the same fill code run down a column or, with RowCells, along a row.
TCellAt ColumnCells(TGxCustomGrid &AGrid, std::int32_t ACol)
{
    return [&AGrid, ACol](std::int32_t ARow) -> TGxCell & { return AGrid.GetCells(ACol, ARow); };
}

TCellAt RowCells(TGxCustomGrid &AGrid, std::int32_t ARow)
{
    return [&AGrid, ARow](std::int32_t ACol) -> TGxCell & { return AGrid.GetCells(ACol, ARow); };
}

} // namespace GxGridDragFill

// Fills are allowed unless the handler clears the flag. DragFill does not ask this itself.
bool TGxCustomGrid::DoDragFill(const QRect &ASourRange, const QRect &ADestRange)
{
    bool autoFill = true;
    if (OnDragFill)
        OnDragFill(this, ASourRange, ADestRange, autoFill);
    return autoFill;
}

// The destination is the source block stretched down or to the right, so it shares the other two
// edges with it. A range stretched up or left, or in both directions, does nothing. Filling starts
// just past the source's last line.
void TGxCustomGrid::DragFill(const QRect &ASourRange, const QRect &ADestRange, bool ACtrlKey, TGxGridPasteMode AMode)
{
    const bool down = ASourRange.left() == ADestRange.left() && ASourRange.right() == ADestRange.right() &&
                      ADestRange.bottom() > ASourRange.bottom();
    const bool right = !down && ASourRange.top() == ADestRange.top() && ASourRange.bottom() == ADestRange.bottom() &&
                       ADestRange.right() > ASourRange.right();
    if (!down && !right)
        return;
    // One source line is copied and a block continued, Ctrl the other way.
    const bool series = (down ? ASourRange.height() : ASourRange.width()) == 1 ? ACtrlKey : !ACtrlKey;
    GxInCompound(CommandHistory(), QStringLiteral("自动填充"), [&] {
        if (down) {
            // Columns are judged one by one: in a block of two, one may continue as a series while
            // the other, holding a formula, is copied. The copy runs only after the series attempt
            // returned false, which is before it wrote a cell.
            for (std::int32_t col = ASourRange.left(); col <= ASourRange.right(); ++col)
                if (!series || !IncrementDragFillCol(col, ASourRange.top(), ASourRange.bottom(), ADestRange.bottom(), AMode))
                    NormalDragFillCol(col, ASourRange.top(), ASourRange.bottom(), ADestRange.bottom(), AMode);
        } else {
            for (std::int32_t row = ASourRange.top(); row <= ASourRange.bottom(); ++row)
                if (!series || !IncrementDragFillRow(row, ASourRange.left(), ASourRange.right(), ADestRange.right(), AMode))
                    NormalDragFillRow(row, ASourRange.left(), ASourRange.right(), ADestRange.right(), AMode);
        }
    });
}

bool TGxCustomGrid::NormalDragFillCol(std::int32_t ACol, std::int32_t ATop, std::int32_t ASourBottom,
                                      std::int32_t ADestBottom, TGxGridPasteMode AMode)
{
    GxGridDragFill::NormalFill(GxGridDragFill::ColumnCells(*this, ACol), ATop, ASourBottom, ADestBottom, AMode);
    return true;
}

bool TGxCustomGrid::NormalDragFillRow(std::int32_t ARow, std::int32_t ALeft, std::int32_t ASourRight,
                                      std::int32_t ADestRight, TGxGridPasteMode AMode)
{
    GxGridDragFill::NormalFill(GxGridDragFill::RowCells(*this, ARow), ALeft, ASourRight, ADestRight, AMode);
    return true;
}

bool TGxCustomGrid::IncrementDragFillCol(std::int32_t ACol, std::int32_t ATop, std::int32_t ASourBottom,
                                         std::int32_t ADestBottom, TGxGridPasteMode AMode)
{
    return GxGridDragFill::IncrementFill(*this, GxGridDragFill::ColumnCells(*this, ACol), ATop, ASourBottom,
                                         ADestBottom, AMode);
}

bool TGxCustomGrid::IncrementDragFillRow(std::int32_t ARow, std::int32_t ALeft, std::int32_t ASourRight,
                                         std::int32_t ADestRight, TGxGridPasteMode AMode)
{
    return GxGridDragFill::IncrementFill(*this, GxGridDragFill::RowCells(*this, ARow), ALeft, ASourRight,
                                         ADestRight, AMode);
}

void TGxCustomGrid::CopyRows(std::int32_t AIndex, std::int32_t ASourceIndex, std::int32_t ACount,
                             TGxGridPasteMode APasteMode)
{
    // Starts at the first column after the fixed ones, so header cells are not copied. QRect
    // corners are inclusive: 3 rows from 10 end at 10 + 3 - 1 = 12.
    const QRect source(QPoint(FFixedColCount, ASourceIndex), QPoint(FColCount - 1, ASourceIndex + ACount - 1));
    CopyCells(*this, source, source.translated(0, AIndex - ASourceIndex), APasteMode, false);
    if (AIndex == ASourceIndex)
        return;
    // The two row ranges may overlap, so the copy runs away from the rows still to be read. Moving
    // rows 5 to 7 onto 6 goes 8 from 7, 7 from 6, 6 from 5; upwards order would read row 6 after
    // it had been overwritten.
    const bool ascending = AIndex < ASourceIndex;
    for (std::int32_t i = 0; i < ACount; ++i) {
        const std::int32_t k = ascending ? i : ACount - 1 - i;
        SetRowHeights(AIndex + k, GetRowHeights(ASourceIndex + k));
        // Set after the height, so the row ends with the source's own custom-height flag whatever
        // setting the height does to it.
        GetRowObject(AIndex + k)
            .SetOption(roCustomHeight, GetRowObject(ASourceIndex + k).HasOption(roCustomHeight));
    }
}

void TGxCustomGrid::InsertCopyRow(std::int32_t ADestRow, std::int32_t ASourceRow, std::int32_t ARowCount,
                                  TGxGridPasteMode APasteMode)
{
    InsertRow(ADestRow, ARowCount, false);
    // The insertion pushes rows at or below ADestRow down. With 2 rows inserted at 5, a source at
    // 8 is now found at 10, while a source at 3 has not moved.
    CopyRows(ADestRow, ASourceRow >= ADestRow ? ASourceRow + ARowCount : ASourceRow, ARowCount, APasteMode);
}

void TGxCustomGrid::CopyStyles(TGxCustomGrid &ASource, const QRect &ASourceRange, const QRect &ADestRange)
{
    // Within one grid, overlapping ranges would read styles already overwritten. The error is
    // raised before any cell changes.
    if (&ASource == this && ASourceRange.intersects(ADestRange))
        throw EPlainError(QStringLiteral("区域重叠不能执行该操作"));
    // The tile is no larger than the destination: a source 4 wide over a destination 3 wide uses
    // its first 3 columns only.
    const std::int32_t width = std::min(ASourceRange.width(), ADestRange.width());
    const std::int32_t height = std::min(ASourceRange.height(), ADestRange.height());
    // These are also the loop steps below; a step of zero would never reach the end.
    if (width <= 0 || height <= 0)
        return;
    // Repeats the tile from the top left and cuts it at the far edges: 2 columns over 5 land as 2,
    // 2 and 1.
    for (std::int32_t y0 = ADestRange.top(); y0 <= ADestRange.bottom(); y0 += height)
        for (std::int32_t x0 = ADestRange.left(); x0 <= ADestRange.right(); x0 += width)
            for (std::int32_t dy = 0; dy < height && y0 + dy <= ADestRange.bottom(); ++dy)
                for (std::int32_t dx = 0; dx < width && x0 + dx <= ADestRange.right(); ++dx) {
                    TGxCell &cell = GetCells(x0 + dx, y0 + dy);
                    // A cell that cannot be edited keeps its style, and its neighbours still get
                    // the style of their own place in the tile.
                    if (cell.CanEdit())
                        cell.CopyStyle(ASource.GetCells(ASourceRange.left() + dx, ASourceRange.top() + dy));
                }
}
