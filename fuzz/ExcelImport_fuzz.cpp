// fuzz-libraries: client
//
// Builds a workbook model from the input (cells of every kind near the
// "销售订单" layout and far beyond the grid's limits, formats, merged areas,
// a pane, pictures), analyses it against the layout and renders it into a
// grid. The analysis may raise its position and completeness errors;
// nothing may crash, hang or allocate by a number the input gives.

#include "Exception.h"
#include "GridShapesRegistration.h"
#include "JsonNode.h"
#include "OrviDataGrid.h"
#include "OrviExcelSheet.h"
#include "OrviImportExcelHelper.h"
#include "OrviRangeForm.h"
#include "OrviUserTemplate.h"
#include "XlsBook.h"

#include "FuzzApplication.h"
#include "FuzzGrid.h"

#include <cstdint>
#include <cstring>

namespace {

// Three tables that differ in fillDirection (0, 1 and 2) and between them use field types 0 to 7.
// The col and row numbers must agree with the labels LabelGrid writes: the field "订单编号" at column
// 2, row 1 has its label one cell to the left, "商品" at column 1, row 5 has its label one row
// above.
const char *const TemplateJson = R"({"tableMapList": [
 {"name": "tableDefine0", "tableCaption": "销售订单", "fillDirection": 0, "fieldMapList": [
  {"caption": "订单编号", "name": "f1", "type": 0, "col": 2, "row": 1},
  {"caption": "下单日期", "name": "f4", "type": 4, "col": 4, "row": 1},
  {"caption": "是否", "name": "f5", "type": 3, "col": 2, "row": 2},
  {"caption": "金额合计", "name": "f6", "type": 2, "col": 4, "row": 2}]},
 {"name": "tableDefine1", "tableCaption": "订单明细", "fillDirection": 1, "isAllowExtendData": true,
  "gridRange": "1;5;4;9", "fieldMapList": [
  {"caption": "商品", "name": "f1", "type": 0, "col": 1, "row": 5},
  {"caption": "数量", "name": "f2", "type": 1, "col": 2, "row": 5},
  {"caption": "单价", "name": "f3", "type": 2, "col": 3, "row": 5},
  {"caption": "金额", "name": "f4", "type": 7, "col": 4, "row": 5}]},
 {"name": "tableDefine2", "tableCaption": "收款计划", "fillDirection": 2, "gridRange": "2;11;6;12",
  "fieldMapList": [
  {"caption": "期数", "name": "f1", "type": 6, "col": 2, "row": 11},
  {"caption": "收款金额", "name": "f2", "type": 5, "col": 2, "row": 12}]}]})";

// Turns the raw input into a stream of small values. Reading past the end yields zeros instead of
// failing, so callers need no length checks. The bytes are not copied and must outlive the object.
class TFuzzBytes
{
public:
    TFuzzBytes(const std::uint8_t *AData, std::size_t ASize) : FData(AData), FLeft(ASize) {}

    bool Empty() const { return FLeft == 0; }
    std::uint8_t Byte()
    {
        if (!FLeft)
            return 0;
        --FLeft;
        return *FData++;
    }
    int Word() { return Byte() | (Byte() << 8); }
    // Assembles eight bytes, lowest first, into the bit pattern of a double, so NaN, infinities
    // and denormals can all come out. The bytes 00 00 00 00 00 00 F0 3F give 1.0.
    double Number()
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= std::uint64_t(Byte()) << (8 * i);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Gives at most 23 characters, fewer when the input ends. A length byte of 26 asks for 2.
    // Bytes from 0x80 up become ideographs, 0x80 giving U+4E80, so the text is not only ASCII.
    QString Text()
    {
        QString text;
        for (int length = Byte() % 24; length > 0 && FLeft; --length) {
            const std::uint8_t c = Byte();
            text += c < 0x80 ? QChar(c) : QChar(char16_t(0x4E00 + c));
        }
        return text;
    }
    QByteArray Bytes()
    {
        // std::min takes FLeft by reference and compares after Word() has consumed its two bytes.
        // With 5 bytes left and a length of 10, FLeft is 3 by then and 3 bytes are taken. A copy
        // of FLeft made beforehand would let the read run past the end.
        const std::size_t count = std::min<std::size_t>(FLeft, std::size_t(Word()));
        QByteArray bytes(reinterpret_cast<const char *>(FData), qsizetype(count));
        FData += count;
        FLeft -= count;
        return bytes;
    }

private:
    const std::uint8_t *FData;
    std::size_t FLeft;
};

// Mostly rows and columns of the layout, sometimes far past the grid.
std::pair<int, int> Position(TFuzzBytes &AInput)
{
    const std::uint8_t kind = AInput.Byte();
    if (kind < 0xF0)
        return {kind % 24, AInput.Byte() % 10};
    // Reached by 16 of the 256 values of kind. Rows go up to 65535 * 40 = 2621400 and columns up
    // to 65535.
    return {AInput.Word() * 40, AInput.Word()};
}

// AFormats is used as a divisor and must be greater than zero.
void AddCell(TFuzzBytes &AInput, plat::TXlsSheet &ASheet, int AFormats)
{
    const auto [row, col] = Position(AInput);
    plat::TXlsCell &cell = ASheet.Cell(row, col);
    cell.Kind = plat::TXlsCellKind(AInput.Byte() % 9);
    cell.Format = AInput.Byte() % AFormats;
    cell.Bool = AInput.Byte() & 1;
    // Only the two float kinds get a number; every other kind gets a text, whether or not it would
    // normally hold one.
    if (cell.Kind == plat::TXlsCellKind::Float || cell.Kind == plat::TXlsCellKind::FormulaFloat)
        cell.Value = AInput.Byte() & 1 ? AInput.Number() : AInput.Word();
    else
        cell.Text = AInput.Text();
    if (cell.IsFormula())
        cell.Formula = AInput.Text();
}

void AddPicture(TFuzzBytes &AInput, plat::TXlsSheet &ASheet)
{
    plat::TXlsPicture picture;
    std::tie(picture.FromRow, picture.FromCol) = Position(AInput);
    // Drawn independently of the first corner, so the picture may end before it starts.
    std::tie(picture.ToRow, picture.ToCol) = Position(AInput);
    picture.FromDx = AInput.Byte();
    picture.ToDy = AInput.Byte();
    picture.Bytes = AInput.Bytes();
    ASheet.Pictures.push_back(picture);
}

plat::TXlsBook MakeBook(TFuzzBytes &AInput)
{
    plat::TXlsBook book;
    for (int formats = AInput.Byte() % 6; formats > 0; --formats) {
        plat::TXlsFormat format;
        // Ranges from -1 to 58. A byte of 60 gives -1, which takes the number format's text from
        // the input instead of the built-in table.
        format.NumFmtId = AInput.Byte() % 60 - 1;
        format.NumberFormat = format.NumFmtId >= 0 ? plat::XlsBuiltInNumberFormat(format.NumFmtId) : AInput.Text();
        format.FillColor = AInput.Byte() & 1 ? 0xFF0000 : plat::TXlsFormat::NoColor;
        format.WrapText = AInput.Byte() & 1;
        book.AddFormat(format);
    }
    plat::TXlsSheet &sheet = book.AddSheet(QStringLiteral("S"));
    // Taken from the book after the loop, so the indexes drawn below match what it really holds.
    const int formatCount = int(book.Formats.size());
    // Each pass consumes at least the selector byte, so the loop ends with the input.
    while (!AInput.Empty()) {
        switch (AInput.Byte() % 8) {
        case 0: {
            const auto [row, col] = Position(AInput);
            // The last row and column lie 0 to 2 past the first, so single-cell areas occur, and
            // nothing keeps areas from overlapping.
            sheet.Merges.push_back({row, col, row + AInput.Byte() % 3, col + AInput.Byte() % 3});
            break;
        }
        case 1: sheet.Pane = {plat::TXlsPaneKind(AInput.Byte() % 4), AInput.Byte() % 12, AInput.Byte() % 30}; break;
        case 2: AddPicture(AInput, sheet); break;
        case 3: sheet.HiddenRows.insert(AInput.Byte() % 24); break;
        // The right side of an assignment is evaluated first, so the format byte is read before
        // the row byte.
        case 4: sheet.RowFormats[AInput.Byte() % 24] = AInput.Byte() % formatCount; break;
        // Selectors 5, 6 and 7 land here, which makes cells the most frequent part.
        default: AddCell(AInput, sheet, formatCount); break;
        }
    }
    return book;
}

void LabelGrid(TOrviDataGrid &AGrid)
{
    AGrid.SetFixedColCount(0);
    AGrid.SetFixedRowCount(0);
    AGrid.SetColCount(8);
    AGrid.SetRowCount(16);
    // Some labels match no caption of the template ("客 户", "备注"), and some captions, such as "是否",
    // have no label here, so the analysis also meets incomplete layouts.
    const std::pair<QPoint, const char *> labels[] = {
        {{1, 1}, "订单编号"}, {{3, 1}, "下单日期"}, {{1, 2}, "客 户"}, {{1, 4}, "商品"}, {{2, 4}, "数量"},
        {{1, 10}, "收款计划"}, {{1, 11}, "期数"}, {{1, 13}, "备注"}};
    for (const auto &[cell, text] : labels)
        AGrid.GetCells(cell.x(), cell.y()).SetText(QString::fromUtf8(text));
    AGrid.Merge(QRect(QPoint(1, 13), QPoint(2, 14)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    // Must come before the grids below, which need the application object.
    FuzzApplication();
    RegisterGridShapesLibrary();
    TFuzzBytes input(AData, ASize);
    const plat::TXlsBook book = MakeBook(input);
    const TOrviExcelSheet sheet(book, 0);
    TOrviUserTemplate userTemplate;
    userTemplate.ReadFromJson(plat::TJsonNode::ParseUtf8(QByteArray(TemplateJson)));
    TOrviDataGrid grid;
    LabelGrid(grid);
    TOrviFormDataTableList data;
    TOrviImportExcelHelper helper;
    helper.FOnError = [](TOrviImportExcelHelper &, const QString &, const QPoint &) {};
    try {
        helper.Analyse(userTemplate.TableMaps(), grid, data, sheet);
    } catch (const Exception &) {
    }
    // Runs even when the analysis raised, and into a fresh grid, so nothing Analyse did to the
    // labelled grid carries over.
    FuzzReadIntoGrid<TOrviDataGrid>([&](TOrviDataGrid &AGrid) { TOrviImportExcelHelper::SheetToGrid(sheet, AGrid); });
    return 0;
}
