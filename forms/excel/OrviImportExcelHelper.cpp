/*
 * Turns a form template into layout elements for reading a worksheet, and copies worksheets into a
 * grid for display. Analyse makes an element for each placed field and each free text, in
 * coordinates relative to the client range, then sorts them, reduces extendable bands to as few
 * lines as possible and hands the list to the row analyser. The steps share FElements and depend
 * on their order: labels need the fields in place, and collapsing walks the sorted list.
 * SheetToGrid is independent of this and works on a copy of the sheet only when something exceeds
 * the grid's limits.
 */
#include "OrviImportExcelHelper.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "OrviDataTable.h"
#include "OrviExcelElement.h"
#include "OrviExcelSheet.h"
#include "OrviFieldMap.h"
#include "OrviRangeForm.h"
#include "OrviRowAnalyser.h"
#include "OrviTableMap.h"
#include "OrviTemplate.h"
#include "OrviXlsxGridImport_p.h"
#include "XlsBook.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <optional>

namespace OrviImportExcelHelperImpl {

// A negative column or row means the field has no place on a grid; such fields get neither an
// element nor a data column.
bool HasGridPosition(const TOrviFieldMap &AField)
{
    return AField.Col >= 0 && AField.Row >= 0;
}

plat::TRect CellRect(int AX, int AY)
{
    return {AX, AY, AX, AY};
}

TOrviDataColumn *AddColumn(TOrviDataTable &ATable, const TOrviFieldMap &AField)
{
    return ATable.AddColumn(AField.Name(), AField.Caption(), AField.FieldType());
}

// Start and End pick the edges along one axis, so the band code is written once for rows and
// columns. They return references, so callers holding a const range work on a copy.
int &Start(plat::TRect &ARange, bool AColumns)
{
    return AColumns ? ARange.Left : ARange.Top;
}

int &End(plat::TRect &ARange, bool AColumns)
{
    return AColumns ? ARange.Right : ARange.Bottom;
}

bool InGrid(int ARow, int ACol)
{
    return ARow >= 0 && ARow < TOrviImportExcelHelper::MaxGridRows && ACol >= 0 &&
           ACol < TOrviImportExcelHelper::MaxGridCols;
}

// A picture counts as inside only if both its corners are; one that straddles the limit is dropped
// whole.
bool PictureInGrid(const plat::TXlsPicture &APicture)
{
    return InGrid(APicture.FromRow, APicture.FromCol) && InGrid(APicture.ToRow, APicture.ToCol);
}

// The sheet without what lies beyond the grid's limits, or none when all of it fits.
std::optional<plat::TXlsSheet> CutToGrid(const plat::TXlsSheet &ASheet)
{
    // The cell key is row first, then column.
    const auto outside = [](const auto &ACell) { return !InGrid(ACell.first.first, ACell.first.second); };
    const auto cells = std::count_if(ASheet.Cells.begin(), ASheet.Cells.end(), outside);
    const auto pictures = std::count_if(ASheet.Pictures.begin(), ASheet.Pictures.end(),
                                        [](const auto &APicture) { return !PictureInGrid(APicture); });
    const bool pane = !InGrid(ASheet.Pane.TopRow, ASheet.Pane.LeftCol);
    // The usual sheet fits and is used without a copy.
    if (!cells && !pictures && !pane)
        return std::nullopt;
    qWarning().noquote() << QStringLiteral("工作表【%1】超出表格的范围(%2行、%3列)，已截去其外的%4个单元格、%5张图片%6")
                                .arg(ASheet.Name)
                                .arg(TOrviImportExcelHelper::MaxGridRows)
                                .arg(TOrviImportExcelHelper::MaxGridCols)
                                .arg(cells)
                                .arg(pictures)
                                .arg(pane ? QStringLiteral("和冻结窗格") : QString());
    plat::TXlsSheet cut = ASheet;
    // The same tests as in the counts above, so the warning's numbers are what is removed here.
    std::erase_if(cut.Cells, outside);
    std::erase_if(cut.Pictures, [](const auto &APicture) { return !PictureInGrid(APicture); });
    if (pane)
        cut.Pane = plat::TXlsPane();
    return cut;
}

} // namespace OrviImportExcelHelperImpl

using namespace OrviImportExcelHelperImpl;

TOrviImportExcelHelper::TOrviImportExcelHelper() = default;
TOrviImportExcelHelper::~TOrviImportExcelHelper() = default;

void TOrviImportExcelHelper::Analyse(const TOrviTableMapManager &ATableMap, const TGxCustomGrid &AGrid,
                                     TOrviFormDataTableList &AData, const TOrviExcelSheet &ASheet)
{
    // Elements point at columns of the tables they were made for, so tables and elements are
    // renewed together.
    AData.Clear();
    FElements.clear();
    const QRect client = AGrid.GetClientRange();
    const QString gridName = AGrid.objectName();
    const TOrviTableMap *master = ATableMap.MasterTableMap();
    AddMasterElements(*master, gridName, client.topLeft(), AData);
    std::vector<const TOrviTableMap *> tables(ATableMap.begin(), ATableMap.end());
    // The master came first and is skipped here, as are tables shown on other grids.
    for (auto it = tables.rbegin(); it != tables.rend(); ++it)
        if (*it != master && (*it)->GridName == gridName)
            AddTableElements(**it, client.topLeft(), AData);
    AddLabels(AGrid, client);
    // Without elements no table has received a column either, so there is nothing to read.
    if (FElements.empty())
        return;
    SortElements();
    CollapseBands();
    TOrviRowAnalyser analyser(FElements, ASheet);
    // Passes the analyser's errors on with this helper as the sender; the handler is looked up at
    // each error and may be unset.
    analyser.FOnError = [this](TOrviRowAnalyser &, const QString &AMessage, const QPoint &APos) {
        if (FOnError)
            FOnError(*this, AMessage, APos);
    };
    analyser.Execute();
}

void TOrviImportExcelHelper::AddMasterElements(const TOrviTableMap &ATable, const QString &AGridName, QPoint AOrigin,
                                               TOrviFormDataTableList &AData)
{
    TOrviDataTable &data = *AData.AddDataTable();
    data.SetTableCaption(ATable.Caption());
    // Runs backwards, so the data columns are created in reverse field order as well. FindElement
    // searches from the back, so of two fields of this table on one cell the one with the lower
    // index is found.
    for (int i = ATable.Count() - 1; i >= 0; --i) {
        const TOrviFieldMap &field = *ATable.Items(i);
        // Master fields may lie on several grids, so each one's grid is tested; for a detail table
        // Analyse has tested the table's.
        if (!HasGridPosition(field) || field.GridName() != AGridName)
            continue;
        FElements.push_back(std::make_unique<TOrviExcelElement>(
            AddColumn(data, field), CellRect(field.Col - AOrigin.x(), field.Row - AOrigin.y()), lfdNone, false));
    }
}

void TOrviImportExcelHelper::AddTableElements(const TOrviTableMap &ATable, QPoint AOrigin,
                                              TOrviFormDataTableList &AData)
{
    TOrviDataTable &data = *AData.AddDataTable();
    data.SetTableCaption(ATable.Caption());
    // With the client range starting at (1, 1), grid rows 5 to 7 become template rows 4 to 6.
    const plat::TRect range{ATable.GridRange.Left - AOrigin.x(), ATable.GridRange.Top - AOrigin.y(),
                            ATable.GridRange.Right - AOrigin.x(), ATable.GridRange.Bottom - AOrigin.y()};
    for (int i = ATable.Count() - 1; i >= 0; --i) {
        const TOrviFieldMap &field = *ATable.Items(i);
        if (!HasGridPosition(field))
            continue;
        const int x = field.Col - AOrigin.x();
        const int y = field.Row - AOrigin.y();
        plat::TRect cells = CellRect(x, y);
        // A vertical band stretches each field over all its rows: in that example a field in grid
        // column 3 covers column 2, rows 4 to 6. A horizontal band does the same along columns;
        // otherwise the field keeps its single cell.
        if (ATable.FillDirection == lfdVect)
            cells = {x, range.Top, x, range.Bottom};
        else if (ATable.FillDirection == lfdHorz)
            cells = {range.Left, y, range.Right, y};
        FElements.push_back(std::make_unique<TOrviExcelElement>(AddColumn(data, field), cells, ATable.FillDirection,
                                                                ATable.IsAllowExtendData()));
    }
}

TOrviExcelElement *TOrviImportExcelHelper::FindElement(int AX, int AY) const
{
    // The newest element wins, so a detail field is found before a master field on the same cell.
    // Labels added so far are found too, which keeps the other cells of a merged label from adding
    // it again.
    const auto found = std::find_if(FElements.rbegin(), FElements.rend(), [AX, AY](const auto &AElement) {
        return AElement->InRect(AX, AY);
    });
    return found == FElements.rend() ? nullptr : found->get();
}

// Bottom row first, each row from its right column: a text no element
// covers is a label over its merged area; the main cell of a merged area
// under an element widens the element to the area.
void TOrviImportExcelHelper::AddLabels(const TGxCustomGrid &AGrid, const QRect &AClient)
{
    for (int row = AClient.bottom(); row >= AClient.top(); --row)
        for (int col = AClient.right(); col >= AClient.left(); --col) {
            TGxCell *cell = nullptr;
            if (!AGrid.SeekCell(col, row, cell) || !cell)
                continue;
            const QRect bounds = AGrid.GetCellBounds(*cell).translated(-AClient.topLeft());
            const plat::TRect area{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()};
            TOrviExcelElement *element = FindElement(col - AClient.left(), row - AClient.top());
            if (!element) {
                const QString text = cell->GetText();
                if (!text.isEmpty())
                    FElements.push_back(std::make_unique<TOrviExcelElement>(text, area));
            } else if (AGrid.IsUnionMainCell(*cell)) {
                // The area is already in template coordinates, hence no offset. A band in column
                // 2, rows 4 to 6, whose first cell is merged over columns 2 and 3, becomes columns
                // 2 to 3, rows 4 to 6.
                element->ExtendCell(area, 0, 0);
            }
        }
}

void TOrviImportExcelHelper::SortElements()
{
    // The top-left element ends up last: (column, row) positions (0, 0), (3, 0), (1, 2) are
    // ordered (1, 2), (3, 0), (0, 0). Elements with the same corner keep their order of insertion.
    std::stable_sort(FElements.begin(), FElements.end(), [](const auto &A, const auto &B) {
        return A->FRange.Top != B->FRange.Top ? A->FRange.Top > B->FRange.Top : A->FRange.Left > B->FRange.Left;
    });
}

// An extendable detail band shown over several template rows (columns)
// reads as one: the worksheet decides how many it has.
void TOrviImportExcelHelper::CollapseBands()
{
    // Walks from the top-left element on. Collapsing changes ranges but not the list, so the
    // iterators stay valid. Once one field's band has shrunk, its table's other fields have shrunk
    // with it and find little or nothing left to do.
    for (auto it = FElements.rbegin(); it != FElements.rend(); ++it) {
        const TOrviExcelElement &element = **it;
        if (!element.FIsAllowExtendData || !element.IsMergedCell() || element.IsLabel())
            continue;
        if (element.FFillDirection == lfdVect)
            CollapseBand(element, TAxis::Rows);
        else if (element.FFillDirection == lfdHorz)
            CollapseBand(element, TAxis::Columns);
    }
}

void TOrviImportExcelHelper::CollapseBand(const TOrviExcelElement &AElement, TAxis AAxis)
{
    const bool columns = AAxis == TAxis::Columns;
    plat::TRect range = AElement.FRange;
    // Works from the last line towards the first, which always stays. Rows 4 to 6 lose 6, then 5,
    // and end as row 4, while a label in row 7 moves up to row 5.
    for (int line = End(range, columns); line > Start(range, columns); --line) {
        // A line shared with a label or another table must stay, and so must the lines before it:
        // a caption merged alongside the whole band keeps it at full length.
        if (!OnlyTableAt(AElement, line, AAxis))
            break;
        RemoveLayoutLine(AElement, line, AAxis);
        // The removal has shortened AElement itself, so its range is read again.
        range = AElement.FRange;
    }
}

bool TOrviImportExcelHelper::OnlyTableAt(const TOrviExcelElement &AElement, int AIndex, TAxis AAxis) const
{
    const bool columns = AAxis == TAxis::Columns;
    return std::all_of(FElements.begin(), FElements.end(), [&](const auto &AOther) {
        plat::TRect range = AOther->FRange;
        // Elements that miss the line have no say. A label belongs to no table, so any label on
        // the line makes this false.
        return AIndex < Start(range, columns) || AIndex > End(range, columns) || AOther->IsSameTable(AElement);
    });
}

// Elements past the line move back over it; elements across it, or of the
// band's table, lose one line.
void TOrviImportExcelHelper::RemoveLayoutLine(const TOrviExcelElement &AElement, int AIndex, TAxis AAxis)
{
    const bool columns = AAxis == TAxis::Columns;
    for (const auto &element : FElements) {
        plat::TRect range = element->FRange;
        // The start decides first, so an element wholly past the line moves and keeps its size.
        // One that starts exactly on the line is left as it is.
        if (Start(range, columns) > AIndex)
            columns ? element->MoveCols(-1) : element->MoveRows(-1);
        else if (Start(range, columns) < AIndex && (End(range, columns) > AIndex || element->IsSameTable(AElement)))
            columns ? element->ShrinkCol() : element->ShrinkRow();
    }
}

void TOrviImportExcelHelper::SheetToGrid(const TOrviExcelSheet &ASheet, TGxCustomGrid &AGrid)
{
    const std::optional<plat::TXlsSheet> cut = CutToGrid(ASheet.Sheet());
    // Refers either to the local copy, which lives until the end of this function, or to the
    // caller's sheet.
    const plat::TXlsSheet &sheet = cut ? *cut : ASheet.Sheet();
    // The last indexes count from 0 and are taken after the cut: one fixed column and a last
    // column of 4 make 6 columns. A sheet without cells gives −1 and leaves just the fixed part.
    AGrid.SetColCount(AGrid.FixedColCount() + sheet.LastCol() + 1);
    AGrid.SetRowCount(AGrid.FixedRowCount() + sheet.LastRow() + 1);
    OrviReadXlsSheet(ASheet.Book(), sheet, AGrid, QPoint(AGrid.FixedColCount(), AGrid.FixedRowCount()));
}
