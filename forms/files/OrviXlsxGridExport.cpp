// Grid rectangles written into the bridge's workbook model.

#include "OrviExcelXlsxHelper.h"

#include "Cells.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridShapes.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "OrviExcelParams.h"
#include "OrviXlsxGridStyle_p.h"
#include "XlsBook.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QHashFunctions>
#include <QtCore/QSaveFile>
#include <QtGui/QImageReader>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace OrviXlsxGridExport {

constexpr std::uint32_t kLinkColor = 0x0000FF; // blue, as 0xRRGGBB

// A picture as it goes out: its bytes and the format name its file is named with.
struct TOutPicture
{
    QByteArray Bytes;
    QString Format;
};

// PNG, JPEG, GIF and BMP go out as they are; the other formats the picture
// detection knows go out as PNG when they decode; anything else not at all.
std::optional<TOutPicture> OutPicture(const TGxGraphic *AGraphic)
{
    // Every way of failing here returns nothing instead of throwing, so one bad picture does not
    // stop the export.
    if (!AGraphic)
        return std::nullopt;
    QByteArray bytes = GxGraphicFileBytes(*AGraphic);
    // The buffer reads straight from bytes, which must stay alive and unchanged while it is in
    // use.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString format;
    try {
        format = TOrviExcelXlsxHelper::GetPicFormat(&buffer);
    } catch (const Exception &) {
        return std::nullopt;
    }
    static const QStringList embeddable{QStringLiteral("PNG"), QStringLiteral("JPEG"), QStringLiteral("GIF"),
                                        QStringLiteral("BMP")};
    if (embeddable.contains(format))
        return TOutPicture{bytes, format};
    // Qt keeps this limit for the whole process, not for this one reader.
    QImageReader::setAllocationLimit(TGxImageRecord::AllocationLimitMB);
    const QImage image = QImageReader(&buffer).read();
    if (image.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return TOutPicture{png, QStringLiteral("PNG")};
}

// The cell APixels right of the left edge of ACol, and the offset into it,
// by the sheet's column widths (AColumns true) or row heights.
std::pair<int, int> Past(const plat::TXlsSheet &ASheet, bool AColumns, int AFirst, int APixels)
{
    // With widths 64, 64 and 80 from column 2 on, 150 pixels use up two columns and give column 4,
    // offset 22. Exactly 64 pixels give column 3, offset 0. A size of zero ends the walk, as
    // stepping over such columns or rows uses up no pixels and might never end.
    int index = AFirst;
    int left = APixels;
    for (int size = 0; (size = AColumns ? ASheet.ColWidth(index) : ASheet.RowHeight(index)) > 0 && left >= size;
         ++index)
        left -= size;
    return {index, left};
}

// A picture at (ACol, ARow) plus the offsets, of the given size.
plat::TXlsPicture PlacedPicture(const plat::TXlsSheet &ASheet, const QByteArray &ABytes, int ACol, int ARow,
                                QPoint AOffset, QSize ASize)
{
    // The far corner is found from the sheet's own sizes, so column widths and row heights must be
    // in the sheet before a picture is placed.
    plat::TXlsPicture picture{ABytes, ACol, ARow, AOffset.x(), AOffset.y()};
    std::tie(picture.ToCol, picture.ToDx) = Past(ASheet, true, ACol, AOffset.x() + ASize.width());
    std::tie(picture.ToRow, picture.ToDy) = Past(ASheet, false, ARow, AOffset.y() + ASize.height());
    return picture;
}

// A picture file written under a temporary name and renamed into place.
void SavePictureFile(const QString &AFileName, const QByteArray &ABytes)
{
    QSaveFile file(AFileName);
    // Without a successful commit, a file already under that name stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size() || !file.commit())
        throw Exception(QStringLiteral("%1: %2").arg(AFileName, file.errorString()));
}

// Formats that compare equal must hash alike, so hash only fields that the comparison also looks
// at. A compared field left out here costs no more than an extra comparison in TBookFormats::Add.
std::size_t FormatHash(const plat::TXlsFormat &AFormat)
{
    std::size_t seed = qHashMulti(0, AFormat.NumberFormat, AFormat.FontName, AFormat.FontSize, AFormat.Bold,
                                  AFormat.Italic, AFormat.Underline, AFormat.StrikeOut, AFormat.FontColor,
                                  AFormat.FillColor, int(AFormat.HorzAlign), int(AFormat.VertAlign), AFormat.WrapText,
                                  AFormat.ShrinkToFit);
    for (std::size_t side = 0; side < 4; ++side)
        seed = qHashMulti(seed, AFormat.BorderStyle[side], AFormat.BorderColor[side]);
    return qHashMulti(seed, int(AFormat.Diagonal), AFormat.DiagonalStyle, AFormat.DiagonalColor);
}

// The book's formats behind a hash index, so that finding an equal one
// costs the same however many there are; equal formats share one index.
class TBookFormats
{
public:
    explicit TBookFormats(plat::TXlsBook &ABook) : FBook(ABook)
    {
        // Takes in the formats already in the book, so a further grid written to it reuses those
        // of earlier ones.
        for (std::size_t i = 0; i < ABook.Formats.size(); ++i)
            FIndex.emplace(FormatHash(ABook.Formats[i]), int(i));
    }

    int Add(const plat::TXlsFormat &AFormat)
    {
        const std::size_t hash = FormatHash(AFormat);
        const auto [first, last] = FIndex.equal_range(hash);
        // Different formats can share a hash, so the comparison decides and the hash merely
        // narrows the search.
        for (auto entry = first; entry != last; ++entry)
            if (FBook.Formats[std::size_t(entry->second)] == AFormat)
                return entry->second;
        FBook.Formats.push_back(AFormat);
        // Positions are stored rather than pointers, because push_back may move the formats.
        FIndex.emplace(hash, int(FBook.Formats.size()) - 1);
        return int(FBook.Formats.size()) - 1;
    }

private:
    plat::TXlsBook &FBook;
    std::unordered_multimap<std::size_t, int> FIndex;
};

// Filled by position in AddSheet, so the order of the fields matters. An empty PicFolder means
// that cell pictures are embedded in the sheet; a header colour of NoColor leaves the cells their
// own fill.
struct TExportOptions
{
    bool ExportHiddenRow;
    QString PicFolder;
    QString PicFolderCaption;
    bool ShowGridLines;
    TColor RowHeaderColor;
    TColor ColHeaderColor;
};

// One grid rectangle written into a sheet of the model. Grid rows map to
// consecutive sheet rows, hidden ones left out unless they are exported;
// formats are made once per style (and fill) and shared by index.
class TOrviXlsxGridExport
{
public:
    // An object is good for one Run, as the row map and merged regions are added to and never
    // cleared. AOptions is held by reference and must outlive the object.
    TOrviXlsxGridExport(plat::TXlsBook &ABook, TGxCustomGrid &AGrid, const QRect &ARange, QPoint ADest,
                        const TExportOptions &AOptions)
        : FBook(ABook), FGrid(AGrid), FRange(ARange), FDest(ADest), FOptions(AOptions), FBookFormats(ABook)
    {
    }

    void Run(const QString &AName);

private:
    // Looked up by index on each call, since adding a sheet may move the others. PrepareSheet must
    // have set the index first.
    plat::TXlsSheet &Sheet() { return FBook.Sheets[std::size_t(FSheetIndex)]; }
    void PrepareSheet(const QString &AName);
    void MapRows();
    // The sheet row of a grid row, or of the next exported one in the range; −1 when none.
    int SheetRowOf(int ARow) const;
    // The last exported row's sheet row among the rows of the range from ATop to ABottom; −1 when none.
    int LastSheetRowIn(int ATop, int ABottom) const;
    // Columns map one to one, hidden ones included, unlike rows. With the range starting at column
    // 2 and the destination at 5, grid column 4 lands in column 7.
    int SheetCol(int ACol) const { return ACol - FRange.left() + FDest.x(); }
    void WriteRows();
    void WriteColumns();
    void WriteMerges();
    void WriteCells();
    void WriteCell(int ACol, int ARow, int ASheetRow);
    void WriteValue(TGxCell &ACell, plat::TXlsCell &ATarget);
    int CellFormat(TGxCell &ACell, int ACol, int ARow);
    void WriteCellPicture(TGxCell &ACell, int ASheetCol, int ASheetRow);
    QSize CellPictureSize(const TGxCell &ACell) const;
    void WritePictureFile(int ASheetCol, int ASheetRow, TGxCell &ACell, const TOutPicture &APicture);
    void WriteShapes();
    int GridX(QPoint ACoord, QPoint AOffset) const;
    int GridY(QPoint ACoord, QPoint AOffset) const;
    void WritePane();
    void WriteSelection();
    int FormatOf(const TGxGridStyle &AStyle, std::optional<TColor> AFill = std::nullopt, bool ALink = false);

    plat::TXlsBook &FBook;
    TGxCustomGrid &FGrid;
    const QRect FRange;
    const QPoint FDest;
    const TExportOptions &FOptions;
    int FSheetIndex = 0;
    // True when this export created the sheet, false when it writes into one that was already
    // there.
    bool FNewSheet = false;
    std::vector<int> FRowMap; // per range row: its sheet row, −1 when left out
    // Merged regions by their top-left cell. QPoint has no ordering of its own, so the map gets
    // one by row, then column.
    std::map<QPoint, QRect, bool (*)(const QPoint &, const QPoint &)> FMerged{
        [](const QPoint &A, const QPoint &B) { return std::pair(A.y(), A.x()) < std::pair(B.y(), B.x()); }};
    TBookFormats FBookFormats;
    // Style handle, pixels per inch, fill (−1 for none) and link flag, leading to the book's
    // format index.
    std::map<std::tuple<const void *, int, qint64, bool>, int> FFormats;
    // Counts the cell pictures written; it numbers their files and tells when the folder still has
    // to be made.
    int FCellPictures = 0;
};

// The order matters. The row map and the merged regions come first because the later steps look
// things up in them, and row and column sizes must be in the sheet before cells and shapes, whose
// pictures are placed by those sizes.
void TOrviXlsxGridExport::Run(const QString &AName)
{
    PrepareSheet(AName);
    MapRows();
    for (std::int32_t i = 0; i < FGrid.GetMergedCellCount(); ++i)
        FMerged.emplace(FGrid.GetMergedRange(i).topLeft(), FGrid.GetMergedRange(i));
    WriteRows();
    WriteColumns();
    WriteMerges();
    WriteCells();
    // Shapes are taken from the whole grid, not just the range, so a second rectangle written into
    // the same sheet does not place them again.
    if (FNewSheet)
        WriteShapes();
    WritePane();
    WriteSelection();
}

void TOrviXlsxGridExport::PrepareSheet(const QString &AName)
{
    FSheetIndex = FBook.IndexOfSheet(AName);
    FNewSheet = FSheetIndex < 0;
    if (FNewSheet) {
        FBook.AddSheet(AName);
        FSheetIndex = int(FBook.Sheets.size()) - 1;
    }
    // Must equal the height that WriteRows compares against, since rows of that height get no
    // entry of their own.
    Sheet().DefaultRowHeight = FGrid.DefaultRowHeight();
}

void TOrviXlsxGridExport::MapRows()
{
    // With destination row 10 and the second of four rows hidden, the map is 10, −1, 11, 12; when
    // hidden rows are exported it is 10 to 13.
    int sheetRow = FDest.y();
    for (int row = FRange.top(); row <= FRange.bottom(); ++row)
        FRowMap.push_back(FOptions.ExportHiddenRow || FGrid.GetRowVisible(row) ? sheetRow++ : -1);
}

int TOrviXlsxGridExport::LastSheetRowIn(int ATop, int ABottom) const
{
    // The map is indexed without a check, so both rows must lie in the range; WriteMerges sees to
    // that before calling.
    for (int row = ABottom; row >= ATop; --row)
        if (const int sheetRow = FRowMap[std::size_t(row - FRange.top())]; sheetRow >= 0)
            return sheetRow;
    return -1;
}

int TOrviXlsxGridExport::SheetRowOf(int ARow) const
{
    // A row above the range counts as its first row, and one below it finds nothing. In a map of
    // 10, −1, 11, 12 the left-out second row gives 11, the row that moved up into its place.
    for (int row = std::max(ARow, FRange.top()); row <= FRange.bottom(); ++row)
        if (const int sheetRow = FRowMap[std::size_t(row - FRange.top())]; sheetRow >= 0)
            return sheetRow;
    return -1;
}

void TOrviXlsxGridExport::WriteRows()
{
    plat::TXlsSheet &sheet = Sheet();
    for (int row = FRange.top(); row <= FRange.bottom(); ++row) {
        const int sheetRow = FRowMap[std::size_t(row - FRange.top())];
        if (sheetRow < 0)
            continue;
        // Hidden rows get this far only when they are exported, and they stay hidden in the sheet.
        if (!FGrid.GetRowVisible(row))
            sheet.HiddenRows.insert(sheetRow);
        if (FGrid.GetRowHeights(row) != FGrid.DefaultRowHeight())
            sheet.RowHeights[sheetRow] = FGrid.GetViewRowHeight(row);
        const TGqGridRow *storage = FGrid.CellStorage().RowIfAny(row);
        // Only a row with a style of its own gets a row format.
        if (TGxGridRow *object = storage ? storage->RowObjectIfAny() : nullptr; object && !object->IsDefaultStyle())
            sheet.RowFormats[sheetRow] = FormatOf(object->Style());
    }
}

void TOrviXlsxGridExport::WriteColumns()
{
    plat::TXlsSheet &sheet = Sheet();
    for (int col = FRange.left(); col <= FRange.right(); ++col) {
        // Hidden columns get a width as well, because they keep their place in the sheet.
        sheet.ColWidths[SheetCol(col)] = FGrid.GetViewColWidth(col);
        if (!FGrid.GetColVisible(col))
            sheet.HiddenCols.insert(SheetCol(col));
        if (TGxGridColumn *column = FGrid.ColumnIfAny(col); column && column->HasOwnStyle())
            sheet.ColFormats[SheetCol(col)] = FormatOf(column->Style());
    }
}

// Regions wholly inside the range, over the sheet rows their exported rows got.
void TOrviXlsxGridExport::WriteMerges()
{
    for (const auto &[corner, region] : FMerged) {
        // A region cut by the edge of the range is not merged at all; its cells go out singly.
        if (!FRange.contains(region))
            continue;
        const int firstRow = SheetRowOf(region.top());
        const int lastRow = LastSheetRowIn(region.top(), region.bottom());
        // If all rows of a region are left out, lastRow is −1 although firstRow may have found a
        // row below the region. If only one cell remains there is nothing to merge. In a map of
        // 10, −1, 11, 12 a region over the last three rows becomes sheet rows 11 to 12.
        if (firstRow < 0 || lastRow < firstRow || (lastRow == firstRow && region.width() == 1))
            continue;
        Sheet().Merges.push_back({firstRow, SheetCol(region.left()), lastRow, SheetCol(region.right())});
    }
}

void TOrviXlsxGridExport::WriteCells()
{
    for (int row = FRange.top(); row <= FRange.bottom(); ++row)
        if (const int sheetRow = FRowMap[std::size_t(row - FRange.top())]; sheetRow >= 0)
            for (int col = FRange.left(); col <= FRange.right(); ++col)
                WriteCell(col, row, sheetRow);
}

// An empty cell of the default style is left out except at the corners,
// which are written blank so that the sheet spans the whole range.
void TOrviXlsxGridExport::WriteCell(int ACol, int ARow, int ASheetRow)
{
    TGxCell *cell = nullptr;
    // A cell with an image index goes out as its picture alone; its value is not written.
    if (FGrid.SeekCell(ACol, ARow, cell) && cell->GetImageIndex() >= 0)
        return WriteCellPicture(*cell, SheetCol(ACol), ASheetRow);
    // In this mode the content may not be there yet, so the cell is loaded first and then looked
    // up again.
    if (FGrid.DelayLoadMode())
        FGrid.GetCells(ACol, ARow).CheckLoad();
    if (!FGrid.SeekCell(ACol, ARow, cell))
        return;
    const bool corner = QPoint(ACol, ARow) == FRange.topLeft() || QPoint(ACol, ARow) == FRange.bottomRight();
    const bool ownStyle = !cell->IsDefaultStyle();
    if (!ownStyle && cell->IsEmpty() && !corner)
        return;
    // A blank corner takes the grid's own style. If its value is null the next test ends the work
    // there; an empty value of another type is still written below.
    if (!ownStyle && cell->IsEmpty())
        Sheet().Cell(ASheetRow, SheetCol(ACol)).Format = FormatOf(FGrid.Style());
    if (cell->ValueType() == zvtNull && !ownStyle)
        return;
    plat::TXlsCell &target = Sheet().Cell(ASheetRow, SheetCol(ACol));
    WriteValue(*cell, target);
    // A cell of the default style leaves the target's format as it is.
    if (ownStyle)
        target.Format = CellFormat(*cell, ACol, ARow);
}

// Integers and floats both become Float, and a formula goes out as the cell's text. The target's
// format is left to the caller.
void TOrviXlsxGridExport::WriteValue(TGxCell &ACell, plat::TXlsCell &ATarget)
{
    switch (ACell.ValueType()) {
    case zvtNull: ATarget.Kind = plat::TXlsCellKind::Blank; break;
    case zvtNumber:
        ATarget.Kind = plat::TXlsCellKind::Float;
        ATarget.Value = double(ACell.GetAsFloat());
        break;
    case zvtInteger:
        ATarget.Kind = plat::TXlsCellKind::Float;
        ATarget.Value = ACell.GetAsInteger();
        break;
    case zvtBoolean:
        ATarget.Kind = plat::TXlsCellKind::Bool;
        ATarget.Bool = ACell.GetAsBoolean();
        break;
    case zvtString:
    case zvtFormula:
        ATarget.Kind = plat::TXlsCellKind::String;
        ATarget.Text = ACell.GetText();
        break;
    }
}

// The cell's style with its fill: a header colour given for the fixed rows
// (columns), else the cell's own.
int TOrviXlsxGridExport::CellFormat(TGxCell &ACell, int ACol, int ARow)
{
    TColor fill = ACell.GetStyle().BgColor();
    // Fixed rows are tested first, so a cell in both the fixed rows and the fixed columns takes
    // ColHeaderColor, and RowHeaderColor only if the former is NoColor. The counts run from the
    // grid's edge, not from the range.
    if (ARow < FGrid.FixedRowCount() && FOptions.ColHeaderColor != IVnGridExcelHelper::NoColor)
        fill = FOptions.ColHeaderColor;
    else if (ACol < FGrid.FixedColCount() && FOptions.RowHeaderColor != IVnGridExcelHelper::NoColor)
        fill = FOptions.RowHeaderColor;
    return FormatOf(ACell.GetStyle(), fill);
}

void TOrviXlsxGridExport::WriteCellPicture(TGxCell &ACell, int ASheetCol, int ASheetRow)
{
    const std::optional<TOutPicture> picture = OutPicture(FGrid.GetImages(ACell.GetImageIndex()));
    if (!picture)
        return;
    // A picture folder turns the picture into a file with a link in the cell; without one it is
    // embedded at the cell's corner.
    if (!FOptions.PicFolder.isEmpty())
        WritePictureFile(ASheetCol, ASheetRow, ACell, *picture);
    else
        Sheet().Pictures.push_back(
            PlacedPicture(Sheet(), picture->Bytes, ASheetCol, ASheetRow, QPoint(), CellPictureSize(ACell)));
    // Counted only after a picture went out, so skipped ones leave no gaps in the numbering.
    ++FCellPictures;
}

// The cell's size; a merged region's top-left cell gives the region's,
// less 5 pixels across and plus one per inner row line down.
QSize TOrviXlsxGridExport::CellPictureSize(const TGxCell &ACell) const
{
    // Only the top-left cell of a region is found here; any other cell gets its own size.
    const auto merged = FMerged.find(ACell.Coord());
    const QRect cells = merged == FMerged.end() ? QRect(ACell.Coord(), QSize(1, 1)) : merged->second;
    int width = 0;
    int height = 0;
    for (int col = cells.left(); col <= cells.right(); ++col)
        width += FGrid.GetViewColWidth(col);
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        height += FGrid.GetViewRowHeight(row);
    if (merged == FMerged.end())
        return QSize(width, height);
    // Two columns of 64 and three rows of 20 give 123 by 62: 128 less 5, and 60 plus the two inner
    // lines.
    return QSize(width - 5, height + cells.height() - 1);
}

void TOrviXlsxGridExport::WritePictureFile(int ASheetCol, int ASheetRow, TGxCell &ACell, const TOutPicture &APicture)
{
    QString folder = FOptions.PicFolder;
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    // The folder is made once, before the first picture of this export; a failure ends the export
    // with an exception.
    if (FCellPictures == 0 && !QDir().mkpath(folder))
        throw Exception(QStringLiteral("无法创建目录%1").arg(folder));
    // The third picture of the first sheet, a PNG, is named b0_2.PNG. The sheet index keeps the
    // files of different sheets apart.
    const QString name = QStringLiteral("b%1_%2.%3").arg(FSheetIndex).arg(FCellPictures).arg(APicture.Format);
    SavePictureFile(folder + name, APicture.Bytes);
    plat::TXlsCell &target = Sheet().Cell(ASheetRow, ASheetCol);
    target.Kind = plat::TXlsCellKind::String;
    // The cell shows the caption joined directly to the file name, while the link below uses the
    // real folder.
    target.Text = FOptions.PicFolderCaption + name;
    // No fill is passed, so the style's own fill stays under the link's colour and underline.
    target.Format = FormatOf(ACell.IsDefaultStyle() ? FGrid.Style() : ACell.GetStyle(), std::nullopt, true);
    QString path = folder + name;
    Sheet().Links[{ASheetRow, ASheetCol}] = QStringLiteral("file://") + path.replace(u'\\', u'/');
}

// Measured from the grid's first column, not the range's. WriteShapes uses only differences of two
// such positions, so the starting point cancels out.
int TOrviXlsxGridExport::GridX(QPoint ACoord, QPoint AOffset) const
{
    int x = AOffset.x();
    for (int col = 0; col < ACoord.x(); ++col)
        x += FGrid.GetViewColWidth(col);
    return x;
}

int TOrviXlsxGridExport::GridY(QPoint ACoord, QPoint AOffset) const
{
    int y = AOffset.y();
    for (int row = 0; row < ACoord.y(); ++row)
        y += FGrid.GetViewRowHeight(row);
    return y;
}

// Floating pictures land one column left and one row above their anchor
// cell, at the same fraction of that cell.
void TOrviXlsxGridExport::WriteShapes()
{
    for (std::int32_t i = 0; i < FGrid.ShapeCount(); ++i) {
        const auto shape = std::dynamic_pointer_cast<IGxImageShape>(FGrid.GetShapes(i));
        // Shapes that are not images and pictures that cannot go out are passed over.
        const std::optional<TOutPicture> picture = shape ? OutPicture(shape->GetPicture()) : std::nullopt;
        if (!picture)
            continue;
        const QPoint anchor = shape->GetAnchorLeftTopCoord();
        const QPoint offset = shape->GetAnchorLeftTopOffset();
        // The size is the distance between the two anchor points in grid pixels, so it does not
        // depend on the sheet's sizes.
        const QSize size(GridX(shape->GetAnchorRightBottomCoord(), shape->GetAnchorRightBottomOffset()) -
                             GridX(anchor, offset),
                         GridY(shape->GetAnchorRightBottomCoord(), shape->GetAnchorRightBottomOffset()) -
                             GridY(anchor, offset));
        // An anchor at column 3, row 2 goes to column 2, row 1; one already in the first column or
        // row stays there.
        const int col = std::max(0, anchor.x() - 1);
        const int row = std::max(0, anchor.y() - 1);
        // An offset of 30 in a column 60 wide is one half, which becomes 40 in a sheet column 80
        // wide. The lower limit of 1 avoids dividing by zero when the anchor's column or row has
        // no size.
        const double fx = double(offset.x()) / std::max(1, FGrid.GetViewColWidth(anchor.x()));
        const double fy = double(offset.y()) / std::max(1, FGrid.GetViewRowHeight(anchor.y()));
        const QPoint sheetOffset(int(std::lround(fx * Sheet().ColWidth(col))),
                                 int(std::lround(fy * Sheet().RowHeight(row))));
        // Anchors that coincide or are swapped would give an empty or negative size, so at least
        // one pixel is kept each way.
        Sheet().Pictures.push_back(PlacedPicture(Sheet(), picture->Bytes, col, row, sheetOffset,
                                                 size.expandedTo(QSize(1, 1))));
    }
}

void TOrviXlsxGridExport::WritePane()
{
    const int lockCol = FGrid.ViewLockCol();
    const int lockRow = FGrid.ViewLockRow();
    const bool colInside = lockCol >= FRange.left() && lockCol <= FRange.right();
    // The row also needs an exported row at or below it in the range, otherwise there is no sheet
    // row to freeze at.
    const bool rowInside = lockRow >= FRange.top() && lockRow <= FRange.bottom() && SheetRowOf(lockRow) >= 0;
    if (!colInside && !rowInside)
        return;
    plat::TXlsPane &pane = Sheet().Pane;
    pane.Kind = plat::TXlsPaneKind::Frozen;
    // Zero leaves that direction unfrozen, so locking rows alone or columns alone works too.
    pane.LeftCol = colInside ? SheetCol(lockCol) : 0;
    pane.TopRow = rowInside ? SheetRowOf(lockRow) : 0;
}

// The current cell, held inside the sheet.
void TOrviXlsxGridExport::WriteSelection()
{
    const int row = SheetRowOf(FGrid.CurRow());
    Sheet().SelectionCol = std::clamp(SheetCol(FGrid.CurCol()), 0, 16383);
    // If no exported row is found at or below the current one, the selection falls back to the
    // first destination row. The limits are the last zero-based column and row of an .xlsx sheet.
    Sheet().SelectionRow = std::clamp(row < 0 ? FDest.y() : row, 0, 1048575);
}

int TOrviXlsxGridExport::FormatOf(const TGxGridStyle &AStyle, std::optional<TColor> AFill, bool ALink)
{
    // FFormats saves converting the same style again; FBookFormats then joins styles that have
    // different handles but convert to equal formats. ShowGridLines affects the result too, but
    // needs no place in the key because it is fixed for the object.
    const auto key = std::tuple(AStyle.ResHandle(), AStyle.PixelsPerInch(), AFill ? qint64(*AFill) : qint64(-1), ALink);
    if (const auto found = FFormats.find(key); found != FFormats.end())
        return found->second;
    plat::TXlsFormat format = OrviStyleToXlsFormat(AStyle, FOptions.ShowGridLines);
    // Fill and link settings come after the conversion because they override what the style gave.
    if (AFill)
        format.FillColor = OrviXlsxColor(*AFill);
    if (ALink) {
        format.FontColor = kLinkColor;
        format.Underline = true;
    }
    return FFormats[key] = FBookFormats.Add(format);
}

} // namespace OrviXlsxGridExport

// Each call makes a new exporter, so row map, caches and picture count start afresh, while the
// book's formats are indexed again and reused.
void TOrviExcelXlsxHelper::AddSheet(const QString &AName, TGxCustomGrid &AGrid, const QRect &ASourceRange,
                                    int ADestCol, int ADestRow, const QString &APicFolder,
                                    const QString &APicFolderCaption, bool AShowGridLines, TColor ARowHeaderColor,
                                    TColor AColHeaderColor)
{
    // The caption is the folder's name beside the workbook; a name that
    // leaves that folder is refused before anything is written.
    if (!APicFolder.isEmpty())
        TOrviExportExcelContentParams::CheckImageDirName(APicFolderCaption);
    const OrviXlsxGridExport::TExportOptions options{FIsExportHiddenRow, APicFolder,      APicFolderCaption,
                                                     AShowGridLines,     ARowHeaderColor, AColHeaderColor};
    // Cells outside the grid are cut off: a request for 8 by 20 on a grid of 5 by 10 gives 5 by
    // 10. The first remaining cell goes to the destination, even if the cut was on the left or
    // top. If nothing remains the loops over rows and columns do nothing, but the sheet is still
    // created.
    const QRect range = ASourceRange.intersected(QRect(0, 0, AGrid.ColCount(), AGrid.RowCount()));
    OrviXlsxGridExport::TOrviXlsxGridExport(*FXLSReadWrite, AGrid, range, QPoint(ADestCol, ADestRow), options)
        .Run(AName);
}
