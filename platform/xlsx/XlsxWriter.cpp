/*
 * Turns a book model into an .xlsx file through libxlsxwriter, then patches the finished package
 * with libzip. Save first checks the positions and text lengths of each sheet, so an oversized
 * book raises before any file is created. WriteBook then fills a workbook sheet by sheet, with one
 * TFormats shared by the whole book and a list collecting the cells whose link was dropped.
 * MarkBooleanResults has to run after the workbook is closed, because only then does the package
 * exist on disk. All of this works on a temporary file beside the target, which is renamed over
 * the target as the last step.
 */
#include "XlsxWriter.h"

#include "Exception.h"
#include "XlsBook.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <functional>
#include <set>
#include <map>

namespace plat {

namespace XlsxWriterImpl {

// These are counts, while the model's positions start at zero: the last valid row is 1048575 and
// the last valid column 16383.
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;
constexpr int kMaxText = 32767;

[[noreturn]] void RaiseRange()
{
    throw Exception(QStringLiteral("超出Excel工作表范围(最多1048576行、16384列)"));
}

// Has to run before positions are cast to the library's unsigned types. lxw_col_t has 16 bits, so
// column 65536 would otherwise wrap to 0 and land silently in the first column.
void CheckPosition(int ARow, int ACol)
{
    if (ARow < 0 || ARow >= kMaxRows || ACol < 0 || ACol >= kMaxCols)
        RaiseRange();
}

// Serves two kinds of container: a std::set<int> holds the indexes themselves, while a map holds
// them as keys. The choice is made at compile time, since an int has no member "first" and the
// other branch would not compile for a set.
template <class TMap>
void CheckIndexes(const TMap &AMap, int ALimit)
{
    for (const auto &entry : AMap) {
        const int index = [&] {
            if constexpr (std::is_same_v<TMap, std::set<int>>)
                return entry;
            else
                return entry.first;
        }();
        if (index < 0 || index >= ALimit)
            RaiseRange();
    }
}

// Raises at the first entry that does not fit. Format indexes are not looked at here, because
// TFormats::Get turns one out of range into the default format.
void CheckSheet(const TXlsSheet &ASheet)
{
    for (const auto &[position, cell] : ASheet.Cells) {
        CheckPosition(position.first, position.second);
        // Counts UTF-16 units of the text as the model holds it, before PackageText adds escapes:
        // 32767 units pass, 32768 raise an error that names the cell.
        if (cell.Text.size() > kMaxText)
            throw Exception(QStringLiteral("单元格%1的文本超过32767个字符")
                                .arg(XlsCellName(position.first, position.second)));
    }
    CheckIndexes(ASheet.RowHeights, kMaxRows);
    CheckIndexes(ASheet.RowFormats, kMaxRows);
    CheckIndexes(ASheet.HiddenRows, kMaxRows);
    CheckIndexes(ASheet.ColWidths, kMaxCols);
    CheckIndexes(ASheet.ColFormats, kMaxCols);
    CheckIndexes(ASheet.HiddenCols, kMaxCols);
    // Testing two opposite corners is enough, as the cells of the rectangle lie between them.
    for (const TXlsRange &range : ASheet.Merges) {
        CheckPosition(range.FirstRow, range.FirstCol);
        CheckPosition(range.LastRow, range.LastCol);
    }
    for (const TXlsPicture &picture : ASheet.Pictures) {
        CheckPosition(picture.FromRow, picture.FromCol);
        CheckPosition(picture.ToRow, picture.ToCol);
    }
}

// Keeps the low 24 bits, so 0xFF112233 becomes 0x112233. Callers test for NoColor first, because
// after the mask it could not be told from an ordinary colour.
lxw_color_t Color(std::uint32_t AColor)
{
    return lxw_color_t(AColor & 0xFFFFFF);
}

// The library's formats for the book's, made once each.
class TFormats
{
public:
    // Holds the model by reference and the library's formats as plain pointers. The workbook owns
    // those formats and frees them in workbook_close, so nothing may be fetched from here after
    // that call.
    TFormats(lxw_workbook *ABook, const TXlsBook &AModel) : FBook(ABook), FModel(AModel) {}

    // Index 0, a negative index and one past the end all give a null pointer, which the library
    // takes as its default cell format. Other indexes are made on first use, so formats that no
    // cell, row or column asks for never reach the file.
    lxw_format *Get(int AIndex)
    {
        if (AIndex <= 0 || AIndex >= int(FModel.Formats.size()))
            return nullptr;
        // operator[] adds a null entry for a new index, and the reference then lets Make's result
        // be stored without a second lookup.
        auto &made = FMade[AIndex];
        if (!made)
            made = Make(FModel.Formats[std::size_t(AIndex)]);
        return made;
    }

private:
    lxw_format *Make(const TXlsFormat &AFormat)
    {
        lxw_format *format = workbook_add_format(FBook);
        // An empty number format is not passed on, which leaves the library's General format in
        // place.
        if (!AFormat.NumberFormat.isEmpty())
            format_set_num_format(format, TXlsxWriter::ExcelColorNames(AFormat.NumberFormat).toUtf8().constData());
        format_set_font_name(format, AFormat.FontName.toUtf8().constData());
        format_set_font_size(format, AFormat.FontSize);
        if (AFormat.Bold)
            format_set_bold(format);
        if (AFormat.Italic)
            format_set_italic(format);
        if (AFormat.Underline)
            format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (AFormat.StrikeOut)
            format_set_font_strikeout(format);
        if (AFormat.FontColor != TXlsFormat::NoColor)
            format_set_font_color(format, Color(AFormat.FontColor));
        // A solid pattern is painted in the foreground colour, so the fill goes there and not into
        // the background colour. Without the pattern the colour would not show.
        if (AFormat.FillColor != TXlsFormat::NoColor) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_fg_color(format, Color(AFormat.FillColor));
        }
        SetAlignment(format, AFormat);
        SetBorders(format, AFormat);
        return format;
    }

    static void SetAlignment(lxw_format *AFormat, const TXlsFormat &AModel)
    {
        // Both tables are indexed by the enum's numeric value, so their order has to follow the
        // enums: a value added or moved there needs the same change here.
        static const std::uint8_t horz[] = {LXW_ALIGN_NONE,    LXW_ALIGN_LEFT,    LXW_ALIGN_CENTER,
                                            LXW_ALIGN_RIGHT,   LXW_ALIGN_FILL,    LXW_ALIGN_JUSTIFY,
                                            LXW_ALIGN_CENTER_ACROSS, LXW_ALIGN_DISTRIBUTED};
        static const std::uint8_t vert[] = {LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER,
                                            LXW_ALIGN_VERTICAL_BOTTOM, LXW_ALIGN_VERTICAL_JUSTIFY,
                                            LXW_ALIGN_VERTICAL_DISTRIBUTED};
        // General and Bottom are what a cell has when no alignment is set, so they are left unset.
        if (AModel.HorzAlign != TXlsHorzAlign::General)
            format_set_align(AFormat, horz[std::size_t(AModel.HorzAlign)]);
        if (AModel.VertAlign != TXlsVertAlign::Bottom)
            format_set_align(AFormat, vert[std::size_t(AModel.VertAlign)]);
        if (AModel.WrapText)
            format_set_text_wrap(AFormat);
        if (AModel.ShrinkToFit)
            format_set_shrink(AFormat);
    }

    static void SetBorders(lxw_format *AFormat, const TXlsFormat &AModel)
    {
        using TSetStyle = void (*)(lxw_format *, uint8_t);
        using TSetColor = void (*)(lxw_format *, lxw_color_t);
        // Setters by side: left, top, right, bottom. BorderStyle and BorderColor are read with the
        // same index, so the three orders must stay alike. The style number goes to the library
        // unmapped, with 0 meaning no line.
        static const TSetStyle styles[] = {format_set_left, format_set_top, format_set_right, format_set_bottom};
        static const TSetColor colors[] = {format_set_left_color, format_set_top_color, format_set_right_color,
                                           format_set_bottom_color};
        for (std::size_t side = 0; side < 4; ++side) {
            if (AModel.BorderStyle[side])
                styles[side](AFormat, AModel.BorderStyle[side]);
            if (AModel.BorderColor[side] != TXlsFormat::NoColor)
                colors[side](AFormat, Color(AModel.BorderColor[side]));
        }
        static const std::uint8_t diagonals[] = {0, LXW_DIAGONAL_BORDER_DOWN, LXW_DIAGONAL_BORDER_UP,
                                                 LXW_DIAGONAL_BORDER_UP_DOWN};
        // A diagonal needs both a direction and a line style; with either one missing, nothing is
        // set, not even its colour.
        if (AModel.Diagonal == TXlsDiagonal::None || !AModel.DiagonalStyle)
            return;
        format_set_diag_type(AFormat, diagonals[std::size_t(AModel.Diagonal)]);
        format_set_diag_border(AFormat, AModel.DiagonalStyle);
        if (AModel.DiagonalColor != TXlsFormat::NoColor)
            format_set_diag_color(AFormat, Color(AModel.DiagonalColor));
    }

    lxw_workbook *FBook;
    const TXlsBook &FModel;
    std::map<int, lxw_format *> FMade;
};

// "_xHHHH_" at AAt, the shape of the package's character escapes.
bool IsEscapeShaped(const QString &AText, qsizetype AAt)
{
    const auto isHex = [](QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); };
    // The shape takes seven characters, so the length is tested first and the indexing after it
    // stays inside the text. For a text of exactly seven characters only AAt = 0 can match.
    if (AAt + 7 > AText.size() || AText[AAt] != u'_' || AText[AAt + 1] != u'x' || AText[AAt + 6] != u'_')
        return false;
    return std::all_of(AText.begin() + AAt + 2, AText.begin() + AAt + 6, isHex);
}

// A text as the package keeps it: a control character XML cannot carry (or
// that a reader would fold, as CR) becomes "_xHHHH_", and the "_" that starts
// a literal "_xHHHH_" becomes "_x005F_", so that every text reads back as written.
QByteArray PackageText(const QString &AText)
{
    // Worked through: CR is 13, "d" in hex, upper-cased and padded to "_x000D_". The literal text
    // "_x0041_" becomes "_x005F_x0041_": only its first "_" is replaced, and the other characters
    // are copied as the loop reaches them. Tab and line feed pass unchanged.
    QString text;
    text.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText[i];
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n')
            text += QStringLiteral("_x%1_").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
        else if (IsEscapeShaped(AText, i))
            text += QStringLiteral("_x005F_");
        else
            text += c;
    }
    return text.toUtf8();
}

// Turns a library error code into an exception with the library's own message. Calls that return
// an lxw_error go through here, so a failed write ends the save and does not leave a gap in the
// sheet.
void Check(lxw_error AError)
{
    if (AError != LXW_NO_ERROR)
        throw Exception(QString::fromUtf8(lxw_strerror(AError)));
}

void WriteError(lxw_worksheet *ASheet, int ARow, int ACol, const QString &AFormula, const QString &AError,
                lxw_format *AFormat)
{
    // The library has no error cells: a formula that gives the error stands in.
    const QByteArray error = AError.toUtf8();
    // With no formula the error text itself is the formula, so "#DIV/0!" is written as a formula
    // that evaluates to #DIV/0!. The error is also stored as the result, for readers that do not
    // recalculate.
    Check(worksheet_write_formula_str(ASheet, lxw_row_t(ARow), lxw_col_t(ACol),
                                      AFormula.isEmpty() ? error.constData() : AFormula.toUtf8().constData(), AFormat,
                                      error.constData()));
}

// AFormat may be null, meaning the default format. The cell kind decides which fields of ACell are
// read; Value, for instance, counts only for the two numeric kinds.
void WriteCell(lxw_worksheet *ASheet, int ARow, int ACol, const TXlsCell &ACell, lxw_format *AFormat)
{
    const auto row = lxw_row_t(ARow);
    const auto col = lxw_col_t(ACol);
    const QByteArray formula = ACell.Formula.toUtf8();
    // Infinity and NaN have no number form in a sheet, so a non-finite Value is written below as
    // the error #NUM!. A formula cell keeps its formula in that case.
    const bool finite = std::isfinite(ACell.Value);
    switch (ACell.Kind) {
    case TXlsCellKind::Blank:
        // A blank cell is worth writing only for its format; without one it would add nothing to
        // the sheet.
        if (AFormat)
            Check(worksheet_write_blank(ASheet, row, col, AFormat));
        break;
    case TXlsCellKind::Bool:
        Check(worksheet_write_boolean(ASheet, row, col, ACell.Bool, AFormat));
        break;
    case TXlsCellKind::Error:
        WriteError(ASheet, ARow, ACol, QString(), ACell.Text, AFormat);
        break;
    case TXlsCellKind::Float:
        if (finite)
            Check(worksheet_write_number(ASheet, row, col, ACell.Value, AFormat));
        else
            WriteError(ASheet, ARow, ACol, QString(), QStringLiteral("#NUM!"), AFormat);
        break;
    case TXlsCellKind::String:
        Check(worksheet_write_string(ASheet, row, col, PackageText(ACell.Text).constData(), AFormat));
        break;
    case TXlsCellKind::FormulaFloat:
    case TXlsCellKind::FormulaBool:
        // A Boolean result goes out as the number 1 or 0, because the library offers no Boolean
        // result for a formula. MarkBooleanResults gives it its type later. The finite test is
        // limited to FormulaFloat, since a Boolean result does not use Value.
        if (ACell.Kind == TXlsCellKind::FormulaFloat && !finite)
            WriteError(ASheet, ARow, ACol, ACell.Formula, QStringLiteral("#NUM!"), AFormat);
        else
            Check(worksheet_write_formula_num(ASheet, row, col, formula.constData(), AFormat,
                                              ACell.Kind == TXlsCellKind::FormulaBool ? double(ACell.Bool) : ACell.Value));
        break;
    case TXlsCellKind::FormulaString:
        Check(worksheet_write_formula_str(ASheet, row, col, formula.constData(), AFormat,
                                          PackageText(ACell.Text).constData()));
        break;
    case TXlsCellKind::FormulaError:
        WriteError(ASheet, ARow, ACol, ACell.Formula, ACell.Text, AFormat);
        break;
    }
}

// The library takes the target itself ("file:///folder/b0_0.PNG" stays a
// file link, spaces escaped) with the cell's text shown. A link beyond the
// library's limits (its length, the links of a sheet) is left out and the
// cell written as it is; false then.
bool WriteLink(lxw_worksheet *ASheet, int ARow, int ACol, const QString &AUrl, const TXlsCell &ACell,
               lxw_format *AFormat)
{
    const lxw_error error = worksheet_write_url_opt(ASheet, lxw_row_t(ARow), lxw_col_t(ACol),
                                                    AUrl.toUtf8().constData(), AFormat,
                                                    PackageText(ACell.Text).constData(), nullptr);
    // Only these three limits are tolerated. Any other error goes to Check and raises, so false
    // tells the caller precisely that the link was dropped while the cell's content was written.
    if (error != LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED && error != LXW_ERROR_255_STRING_LENGTH_EXCEEDED &&
        error != LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED) {
        Check(error);
        return true;
    }
    WriteCell(ASheet, ARow, ACol, ACell, AFormat);
    return false;
}

void WriteRowsAndCols(lxw_worksheet *ASheet, const TXlsSheet &AModel, TFormats &AFormats)
{
    // The model's heights are in pixels and this call takes points; at 96 pixels to the inch a
    // pixel is 0.75 point, so 20 pixels become 15. The calls for single rows and columns below
    // take pixels directly.
    worksheet_set_default_row(ASheet, AModel.DefaultRowHeight * 0.75, LXW_FALSE);
    // Width, format and hidden flag come from three containers but are set by one library call,
    // and a second call for the same column would replace the first. The set joins the three, so a
    // column found in several is still written once, with everything it has. Rows are handled the
    // same way below.
    std::set<int> cols;
    for (const auto &entry : AModel.ColWidths)
        cols.insert(entry.first);
    for (const auto &entry : AModel.ColFormats)
        cols.insert(entry.first);
    cols.insert(AModel.HiddenCols.begin(), AModel.HiddenCols.end());
    for (const int col : cols) {
        lxw_row_col_options options{};
        options.hidden = AModel.HiddenCols.count(col) ? 1 : 0;
        const auto format = AModel.ColFormats.find(col);
        // ColWidth is asked even for a column that is listed only for its format or for being
        // hidden, since the call always needs a width.
        Check(worksheet_set_column_pixels_opt(ASheet, lxw_col_t(col), lxw_col_t(col),
                                              uint32_t(AModel.ColWidth(col)),
                                              format == AModel.ColFormats.end() ? nullptr : AFormats.Get(format->second),
                                              &options));
    }
    std::set<int> rows;
    for (const auto &entry : AModel.RowHeights)
        rows.insert(entry.first);
    for (const auto &entry : AModel.RowFormats)
        rows.insert(entry.first);
    rows.insert(AModel.HiddenRows.begin(), AModel.HiddenRows.end());
    for (const int row : rows) {
        lxw_row_col_options options{};
        options.hidden = AModel.HiddenRows.count(row) ? 1 : 0;
        const auto format = AModel.RowFormats.find(row);
        Check(worksheet_set_row_pixels_opt(ASheet, lxw_row_t(row), uint32_t(AModel.RowHeight(row)),
                                           format == AModel.RowFormats.end() ? nullptr : AFormats.Get(format->second),
                                           &options));
    }
}

// The bytes as the library takes them: PNG, JPEG, GIF or BMP, else PNG made
// by Qt; empty when Qt cannot decode them either.
QByteArray PictureBytes(const QByteArray &ABytes, QSize &ASize)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    QImageReader reader(&buffer);
    // The format has to be asked for before read(): once the image has been read, QImageReader
    // reports an empty format, and every picture would then be re-encoded as PNG.
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    // The picture is decoded even when its bytes are passed on unchanged, because the caller needs
    // its size in pixels and a broken picture has to be noticed here.
    ASize = image.size();
    if (format == "png" || format == "jpeg" || format == "gif" || format == "bmp")
        return ABytes;
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

// Distance in pixels between two anchors, each a cell index plus an offset into that cell. From
// column 2 offset 10 to column 4 offset 5, with columns 64 wide: 5 - 10 + 64 + 64 = 123. Within a
// single cell the loop does not run and only the offsets count.
int Span(int AFrom, int AFromOffset, int ATo, int AToOffset, const std::function<int(int)> &ASize)
{
    int total = AToOffset - AFromOffset;
    for (int i = AFrom; i < ATo; ++i)
        total += ASize(i);
    return total;
}

void WritePictures(lxw_worksheet *ASheet, const TXlsSheet &AModel)
{
    for (const TXlsPicture &picture : AModel.Pictures) {
        QSize natural;
        const QByteArray bytes = PictureBytes(picture.Bytes, natural);
        // An undecodable picture is skipped without an error, so one bad image does not stop the
        // save. The size test also keeps the divisions below away from zero.
        if (bytes.isEmpty() || natural.isEmpty())
            continue;
        const int width = Span(picture.FromCol, picture.FromDx, picture.ToCol, picture.ToDx,
                               [&](int c) { return AModel.ColWidth(c); });
        const int height = Span(picture.FromRow, picture.FromDy, picture.ToRow, picture.ToDy,
                                [&](int r) { return AModel.RowHeight(r); });
        lxw_image_options options{};
        options.x_offset = picture.FromDx;
        options.y_offset = picture.FromDy;
        // The library takes a scale and not a target size: a span of 123 pixels over an image 246
        // pixels wide gives 0.5. The minimum of 1 keeps the scale positive when the anchors
        // coincide or are reversed.
        options.x_scale = double(std::max(width, 1)) / natural.width();
        options.y_scale = double(std::max(height, 1)) / natural.height();
        Check(worksheet_insert_image_buffer_opt(ASheet, lxw_row_t(picture.FromRow), lxw_col_t(picture.FromCol),
                                                reinterpret_cast<const unsigned char *>(bytes.constData()),
                                                std::size_t(bytes.size()), &options));
    }
}

// The cells whose link was left out are added to ALostLinks ("Sheet!B2").
void WriteSheet(lxw_worksheet *ASheet, const QString &AName, const TXlsSheet &AModel, TFormats &AFormats,
                QStringList &ALostLinks)
{
    // ASheet must be a sheet of the workbook that AFormats was built for, as the formats handed
    // out belong to that workbook.
    WriteRowsAndCols(ASheet, AModel, AFormats);
    for (const auto &[position, cell] : AModel.Cells) {
        const auto link = AModel.Links.find(position);
        if (link == AModel.Links.end())
            WriteCell(ASheet, position.first, position.second, cell, AFormats.Get(cell.Format));
        else if (!WriteLink(ASheet, position.first, position.second, link->second, cell, AFormats.Get(cell.Format)))
            ALostLinks << AName + u'!' + XlsCellName(position.first, position.second);
    }
    // Merges come after the cells. With neither text nor format given, the call records the range
    // and leaves the cells already written as they are.
    for (const TXlsRange &range : AModel.Merges)
        Check(worksheet_merge_range(ASheet, lxw_row_t(range.FirstRow), lxw_col_t(range.FirstCol),
                                    lxw_row_t(range.LastRow), lxw_col_t(range.LastCol), nullptr, nullptr));
    // Only the two frozen kinds are written; for any other pane kind the sheet is left without
    // panes.
    if (AModel.Pane.Kind == TXlsPaneKind::Frozen || AModel.Pane.Kind == TXlsPaneKind::FrozenSplit)
        worksheet_freeze_panes(ASheet, lxw_row_t(AModel.Pane.TopRow), lxw_col_t(AModel.Pane.LeftCol));
    worksheet_set_selection(ASheet, lxw_row_t(AModel.SelectionRow), lxw_col_t(AModel.SelectionCol),
                            lxw_row_t(AModel.SelectionRow), lxw_col_t(AModel.SelectionCol));
    if (AModel.Protected)
        worksheet_protect(ASheet, nullptr, nullptr);
    WritePictures(ASheet, AModel);
}

// Returns the cells whose links were dropped. The library gathers the sheets in memory and writes
// the package in workbook_close, so a full disk, for example, shows up only at the end.
QStringList WriteBook(const TXlsBook &ABook, const QString &AFileName)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(AFileName).constData());
    if (!book)
        throw Exception(QStringLiteral("cannot create %1").arg(AFileName));
    lxw_doc_properties properties{};
    properties.created = 0; // the time of writing
    workbook_set_properties(book, &properties);
    TFormats formats(book, ABook);
    std::vector<QString> names;
    QStringList lostLinks;
    try {
        for (std::size_t i = 0; i < ABook.Sheets.size(); ++i) {
            const TXlsSheet &model = ABook.Sheets[i];
            // The names given so far are passed along with the wanted one, and the result joins
            // them. What comes back may differ from model.Name, so names.back() is used from here
            // on, also for the lost links.
            names.push_back(TXlsBook::ExcelSheetName(model.Name, names));
            lxw_worksheet *sheet = workbook_add_worksheet(book, names.back().toUtf8().constData());
            if (!sheet)
                throw Exception(QStringLiteral("cannot add the sheet %1").arg(names.back()));
            WriteSheet(sheet, names.back(), model, formats, lostLinks);
            // The active tab is tested first, so it stays visible whatever its Visibility says: a
            // workbook cannot open on a hidden sheet. On the other sheets, anything but Visible
            // becomes hidden.
            if (int(i) == ABook.ActiveTab)
                worksheet_activate(sheet);
            else if (model.Visibility != TXlsVisibility::Visible)
                worksheet_hide(sheet);
        }
    } catch (...) {
        // workbook_close is also what frees the workbook, so it is needed on failure too. Its
        // result is dropped to let the first error reach the caller; the file it may leave behind
        // is the temporary one that Save removes.
        workbook_close(book);
        throw;
    }
    Check(workbook_close(book));
    return lostLinks;
}

struct TZipDiscard
{
    void operator()(zip_t *AZip) const { zip_discard(AZip); }
};

// The entry's bytes; none when it cannot be read.
std::optional<QByteArray> ReadEntry(zip_t *AZip, zip_uint64_t AIndex, const zip_stat_t &AStat)
{
    // The buffer starts uninitialized, so it is returned only if zip_fread filled all of it; a
    // short read or an error, reported as a negative count, gives no value.
    QByteArray bytes(qsizetype(AStat.size), Qt::Uninitialized);
    zip_file_t *file = zip_fopen_index(AZip, AIndex, 0);
    if (!file)
        return std::nullopt;
    const zip_int64_t count = zip_fread(file, bytes.data(), AStat.size);
    zip_fclose(file);
    return count == zip_int64_t(AStat.size) ? std::optional(bytes) : std::nullopt;
}

// The names of the cells whose formula gives a Boolean.
std::vector<QByteArray> BooleanResults(const TXlsSheet &ASheet)
{
    std::vector<QByteArray> names;
    for (const auto &[position, cell] : ASheet.Cells)
        if (cell.Kind == TXlsCellKind::FormulaBool)
            names.push_back(XlsCellName(position.first, position.second).toLatin1());
    return names;
}

// The library writes every formula result as a number or a text: once the
// file is written, each Boolean result gets its type t="b" in its sheet part.
void MarkBooleanResults(const TXlsBook &ABook, const QString &AFileName)
{
    int error = 0;
    // Until zip_close succeeds, every way out of this function discards the archive, which leaves
    // the file as it was.
    std::unique_ptr<zip_t, TZipDiscard> zip(zip_open(QFile::encodeName(AFileName).constData(), 0, &error));
    if (!zip)
        throw Exception(QStringLiteral("cannot open %1").arg(AFileName));
    bool changed = false;
    for (std::size_t i = 0; i < ABook.Sheets.size(); ++i) {
        const std::vector<QByteArray> names = BooleanResults(ABook.Sheets[i]);
        const QByteArray part = "xl/worksheets/sheet" + QByteArray::number(qulonglong(i + 1)) + ".xml";
        // A sheet without Boolean formulas gets -1 and is passed over, so its part is neither read
        // nor rewritten.
        const zip_int64_t index = names.empty() ? -1 : zip_name_locate(zip.get(), part.constData(), 0);
        zip_stat_t stat;
        if (index < 0 || zip_stat_index(zip.get(), zip_uint64_t(index), 0, &stat) != 0)
            continue;
        std::optional<QByteArray> xml = ReadEntry(zip.get(), zip_uint64_t(index), stat);
        if (!xml)
            throw Exception(QStringLiteral("cannot read %1").arg(QString::fromLatin1(part)));
        for (const QByteArray &name : names) {
            // The closing quote belongs to the search: without it, B2 would also match B20. The
            // type goes in directly after that quote, ahead of whatever attributes follow.
            const QByteArray start = "<c r=\"" + name + '"';
            if (const qsizetype at = xml->indexOf(start); at >= 0)
                xml->insert(at + start.size(), " t=\"b\"");
        }
        // The copy has two reasons. libzip reads the source only in zip_close, when xml is long
        // gone, and the last argument of zip_source_buffer makes libzip release the data with
        // free(), so it has to come from malloc.
        void *data = std::malloc(std::size_t(xml->size()));
        std::memcpy(data, xml->constData(), std::size_t(xml->size()));
        zip_source_t *source = zip_source_buffer(zip.get(), data, zip_uint64_t(xml->size()), 1);
        if (!source || zip_file_replace(zip.get(), zip_uint64_t(index), source, 0) < 0) {
            // Ownership decides the cleanup: once the source exists it owns the data, and freeing
            // it frees both; before that the data is still ours. After a successful
            // zip_file_replace the archive owns the source and neither may be freed here.
            if (source)
                zip_source_free(source);
            else
                std::free(data);
            throw Exception(QStringLiteral("cannot write %1").arg(QString::fromLatin1(part)));
        }
        // The entry keeps its time, so the same book still gives the same bytes.
        zip_file_set_mtime(zip.get(), zip_uint64_t(index), stat.mtime, 0);
        changed = true;
    }
    if (!changed)
        return;
    if (zip_close(zip.get()) != 0)
        throw Exception(QStringLiteral("cannot write %1").arg(AFileName));
    // A successful zip_close has already freed the handle, so the deleter must not see it again.
    // After a failed one the handle is still valid, and the deleter discards it.
    zip.release();
}

} // namespace XlsxWriterImpl

QStringList TXlsxWriter::Save(const TXlsBook &ABook, const QString &AFileName)
{
    for (const TXlsSheet &sheet : ABook.Sheets)
        XlsxWriterImpl::CheckSheet(sheet);
    const QFileInfo target(AFileName);
    // Placed in the target's own directory because a rename works only within one file system. For
    // "book.xlsx" the name is ".book.xlsx." plus six random characters.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw Exception(temporary.errorString());
    // Only the reserved name is needed from here on, since both steps open the file by its path.
    // Closing does not delete it; the QTemporaryFile object does that when destroyed, so an
    // exception in either step leaves no stray file and the old target untouched.
    temporary.close();
    const QStringList lostLinks = XlsxWriterImpl::WriteBook(ABook, temporary.fileName());
    XlsxWriterImpl::MarkBooleanResults(ABook, temporary.fileName());
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw Exception(QStringLiteral("cannot replace %1").arg(AFileName));
    // After the rename the temporary name no longer exists, so there is nothing left to remove.
    // This stays below the rename so that a failed one still cleans up.
    temporary.setAutoRemove(false);
    return lostLinks;
}

// Changes only the eight bracketed colour names and copies the rest: "0;[红色]-0" becomes
// "0;[Red]-0". A format that already uses the English names comes back unchanged.
QString TXlsxWriter::ExcelColorNames(const QString &AFormat)
{
    static const std::pair<const char16_t *, const char16_t *> names[] = {
        {u"[红色]", u"[Red]"},   {u"[黑色]", u"[Black]"}, {u"[蓝色]", u"[Blue]"},    {u"[青色]", u"[Cyan]"},
        {u"[绿色]", u"[Green]"}, {u"[洋红]", u"[Magenta]"}, {u"[白色]", u"[White]"}, {u"[黄色]", u"[Yellow]"},
    };
    QString format = AFormat;
    for (const auto &[chinese, excel] : names)
        format.replace(QString::fromUtf16(chinese), QString::fromUtf16(excel));
    return format;
}

} // namespace plat
