/*
 * Builds a TXlsBook from the bytes of an .xlsx package. Load finds the workbook through the
 * package's relationships, then reads styles and shared strings before the sheets, because cells
 * refer to both by index. For each worksheet a fresh TSheetContext carries those tables, the sheet
 * being filled and its shared formulas through ReadSheet, which reads column and row sizes before
 * pictures, whose corners are computed from them. Rows and columns are zero-based once parsed. A
 * bad row number or cell name raises the damaged-file exception, while missing optional parts and
 * unknown style values fall back to defaults.
 */
#include "XlsxReader.h"

#include "XlsBook.h"
#include "XlsxPackage_p.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtGui/QColor>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string_view>

namespace plat {

namespace XlsxReaderImpl {

using namespace XlsxPackage;

constexpr int kMaxRow = 1048575;
constexpr int kMaxCol = 16383;
constexpr int kFirstCustomNumFmt = 164;

// "_xHHHH_" escapes of characters XML cannot carry ("_x000D_" is CR).
QString Unescape(const QString &AText)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    if (!AText.contains(QStringLiteral("_x")))
        return AText;
    QString text;
    qsizetype last = 0;
    // Matches do not overlap, which makes the escaped underscore work: in "_x005F_x000D_" the
    // first match turns into "_", the remaining "x000D_" has no leading underscore left to match,
    // and the result is the literal "_x000D_". Four hex digits fit a char16_t, so the conversion
    // cannot overflow.
    for (auto it = escape.globalMatch(AText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += AText.mid(last, match.capturedStart() - last);
        text += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        last = match.capturedEnd();
    }
    return text + AText.mid(last);
}

QString NodeText(const pugi::xml_node &ANode)
{
    return QString::fromUtf8(ANode.child_value());
}

// The text of a string item: its plain <t> and its rich runs' texts in
// document order (phonetic runs are no part of it).
QString ItemText(const pugi::xml_node &AItem)
{
    QString joined;
    for (const pugi::xml_node &part : AItem.children()) {
        if (IsNamed(part, "t"))
            joined += NodeText(part);
        else if (IsNamed(part, "r"))
            joined += NodeText(Child(part, "t"));
    }
    return Unescape(joined);
}

// "B3" (or "$B$3") as row 2, column 1; false for anything else.
bool ParseCellName(const char *AName, int &ARow, int &ACol)
{
    const char *c = AName;
    if (*c == '$')
        ++c;
    int col = 0;
    int letters = 0;
    // Each loop may take one character more than is allowed, so that an overlong name is noticed
    // and refused below while the numbers stay far inside an int. Letters count in base 26 with A
    // as 1: "AA" is 1 * 26 + 1 = 27, so column 26.
    for (; std::isalpha(static_cast<unsigned char>(*c)) && letters < 4; ++c, ++letters)
        col = col * 26 + (std::toupper(static_cast<unsigned char>(*c)) - 'A' + 1);
    if (*c == '$')
        ++c;
    int row = 0;
    int digits = 0;
    for (; std::isdigit(static_cast<unsigned char>(*c)) && digits < 8; ++c, ++digits)
        row = row * 10 + (*c - '0');
    if (letters == 0 || letters > 3 || digits == 0 || digits > 7 || *c != 0)
        return false;
    ACol = col - 1;
    ARow = row - 1;
    return ARow >= 0 && ARow <= kMaxRow && ACol >= 0 && ACol <= kMaxCol;
}

bool ParseCellName(const QString &AName, int &ARow, int &ACol)
{
    return ParseCellName(AName.toLatin1().constData(), ARow, ACol);
}

// The colours a style's colour elements name besides "rgb": the theme's
// (theme index 0 is lt1, 1 dk1, 2 lt2, 3 dk2, then the accents and links in
// the theme's order) and the palette, which the styles part may replace.
struct TStyleColors
{
    std::vector<std::uint32_t> Theme;
    std::vector<std::uint32_t> Indexed;
};

std::uint32_t HexColor(const QString &AText)
{
    bool ok = false;
    // The last six digits are the colour, so an alpha prefix is dropped: "FF1F497D" gives 1F497D.
    // Fewer than six digits, or other characters among them, give NoColor.
    const std::uint32_t value = AText.right(6).toUInt(&ok, 16);
    return ok && AText.size() >= 6 ? value : TXlsFormat::NoColor;
}

// A tint moves the luminance towards black (below 0) or white (above 0), on
// Excel's luminance scale of 0–255 and cut to a whole step as Excel does
// (black lightened by half is 7F7F7F).
std::uint32_t Tinted(std::uint32_t AColor, double ATint)
{
    // Returning early keeps an untinted colour exact, without a round trip through HSL, and keeps
    // NoColor from being computed with as if it were a colour.
    if (ATint == 0 || AColor == TXlsFormat::NoColor)
        return AColor;
    float hue, saturation, lightness;
    QColor::fromRgb(QRgb(AColor)).getHslF(&hue, &saturation, &lightness);
    const double tint = std::clamp(ATint, -1.0, 1.0);
    const double luminance = lightness * 255.0;
    // White with tint -0.25 goes from 255 to 191.25 and is cut to 191, BFBFBF. The 1e-9 below
    // keeps a product that should be whole from dropping a step through rounding, and the mask
    // removes the alpha byte that rgb() sets.
    const double tinted = tint < 0 ? luminance * (1 + tint) : luminance * (1 - tint) + 255.0 * tint;
    return QColor::fromHslF(hue, saturation, float(std::floor(tinted + 1e-9) / 255.0)).rgb() & 0xFFFFFF;
}

std::uint32_t ColorOf(const TStyleColors &AColors, const pugi::xml_node &AColor)
{
    std::uint32_t color = TXlsFormat::NoColor;
    // The first of rgb, theme and indexed that is present decides; an index outside its table
    // leaves NoColor. A null AColor has none of them, so callers may pass a colour element that
    // was not found.
    if (Attr(AColor, "rgb")) {
        color = HexColor(AttrText(AColor, "rgb"));
    } else if (Attr(AColor, "theme")) {
        const unsigned index = Attr(AColor, "theme").as_uint(~0u);
        if (index < AColors.Theme.size())
            color = AColors.Theme[index];
    } else if (Attr(AColor, "indexed")) {
        const unsigned index = Attr(AColor, "indexed").as_uint(~0u);
        if (index < AColors.Indexed.size())
            color = AColors.Indexed[index];
    }
    return Tinted(color, Attr(AColor, "tint").as_double());
}

// The palette by index: 0–7 and 8–63 as Excel's, or as the styles part's indexedColors say.
std::vector<std::uint32_t> IndexedColors(const pugi::xml_node &AStyleSheet)
{
    std::vector<std::uint32_t> colors(XlsStandardPalette.begin(), XlsStandardPalette.begin() + 8);
    colors.insert(colors.end(), XlsStandardPalette.begin(), XlsStandardPalette.end());
    const std::vector<pugi::xml_node> custom = Children(Child(Child(AStyleSheet, "colors"), "indexedColors"), "rgbColor");
    for (std::size_t i = 0; i < custom.size() && i < colors.size(); ++i)
        colors[i] = HexColor(AttrText(custom[i], "rgb"));
    return colors;
}

std::vector<std::uint32_t> ThemeColors(TPackage &APackage, const QString &APath)
{
    static const char *const order[] = {"lt1", "dk1", "lt2", "dk2", "accent1", "accent2", "accent3",
                                        "accent4", "accent5", "accent6", "hlink", "folHlink"};
    const pugi::xml_document document = APackage.Xml(APath);
    const pugi::xml_node scheme = Child(Child(Child(document, "theme"), "themeElements"), "clrScheme");
    std::vector<std::uint32_t> colors;
    // Each name adds an entry even when the theme lacks it (NoColor then), because a colour's
    // theme index is a position in this list. A missing theme part gives twelve NoColor entries.
    for (const char *name : order) {
        const pugi::xml_node entry = Child(scheme, name);
        const pugi::xml_node rgb = Child(entry, "srgbClr");
        const pugi::xml_node system = Child(entry, "sysClr");
        colors.push_back(rgb ? HexColor(AttrText(rgb, "val")) : HexColor(AttrText(system, "lastClr")));
    }
    return colors;
}

std::uint8_t BorderStyle(const QString &AName)
{
    static const QStringList names = {"thin", "medium", "dashed", "dotted", "thick", "double", "hair",
                                      "mediumDashed", "dashDot", "mediumDashDot", "dashDotDot",
                                      "mediumDashDotDot", "slantDashDot"};
    // The list's order is the numbering: thin is 1 and slantDashDot 13. A missing or unknown name,
    // "none" included, is -1 + 1 = 0, no border.
    return std::uint8_t(names.indexOf(AName) + 1);
}

void ReadFont(const TStyleColors &AColors, const pugi::xml_node &AFont, TXlsFormat &AFormat)
{
    if (const pugi::xml_node name = Child(AFont, "name"))
        AFormat.FontName = AttrText(name, "val");
    if (const pugi::xml_node size = Child(AFont, "sz"))
        AFormat.FontSize = Attr(size, "val").as_double(11);
    // The element's presence alone switches the flag on: a b element without val is true, one with
    // val 0 is false, and so is a missing element.
    const auto flag = [&](const char *AName) {
        const pugi::xml_node node = Child(AFont, AName);
        return node && Attr(node, "val").as_bool(true);
    };
    AFormat.Bold = flag("b");
    AFormat.Italic = flag("i");
    AFormat.StrikeOut = flag("strike");
    const pugi::xml_node underline = Child(AFont, "u");
    AFormat.Underline = underline && AttrText(underline, "val") != QStringLiteral("none");
    if (const pugi::xml_node color = Child(AFont, "color"))
        AFormat.FontColor = ColorOf(AColors, color);
}

void ReadBorder(const TStyleColors &AColors, const pugi::xml_node &ABorder, TXlsFormat &AFormat)
{
    // The order fixes which array slot each side takes in BorderStyle and BorderColor: 0 left, 1
    // top, 2 right, 3 bottom.
    static const char *sides[] = {"left", "top", "right", "bottom"};
    for (std::size_t i = 0; i < 4; ++i) {
        const pugi::xml_node side = Child(ABorder, sides[i]);
        AFormat.BorderStyle[i] = BorderStyle(AttrText(side, "style"));
        if (const pugi::xml_node color = Child(side, "color"))
            AFormat.BorderColor[i] = ColorOf(AColors, color);
    }
    const pugi::xml_node diagonal = Child(ABorder, "diagonal");
    // Bit 1 is down and bit 2 is up, so both together make 3; the result is cast straight to
    // TXlsDiagonal, whose values must match. Without a direction or a line style the format's
    // diagonal fields stay as they were.
    const int directions = (Attr(ABorder, "diagonalDown").as_bool() ? 1 : 0) | (Attr(ABorder, "diagonalUp").as_bool() ? 2 : 0);
    const std::uint8_t style = BorderStyle(AttrText(diagonal, "style"));
    if (!directions || !style)
        return;
    AFormat.Diagonal = TXlsDiagonal(directions);
    AFormat.DiagonalStyle = style;
    if (const pugi::xml_node color = Child(diagonal, "color"))
        AFormat.DiagonalColor = ColorOf(AColors, color);
}

void ReadAlignment(const pugi::xml_node &AAlignment, TXlsFormat &AFormat)
{
    // Positions in these lists are cast to TXlsHorzAlign and TXlsVertAlign, so their order must
    // follow the enums. A missing or unknown name gives -1 and keeps the format's default.
    static const QStringList horz = {"general", "left", "center", "right", "fill", "justify", "centerContinuous",
                                     "distributed"};
    static const QStringList vert = {"top", "center", "bottom", "justify", "distributed"};
    const int h = horz.indexOf(AttrText(AAlignment, "horizontal"));
    const int v = vert.indexOf(AttrText(AAlignment, "vertical"));
    if (h >= 0)
        AFormat.HorzAlign = TXlsHorzAlign(h);
    if (v >= 0)
        AFormat.VertAlign = TXlsVertAlign(v);
    AFormat.WrapText = Attr(AAlignment, "wrapText").as_bool();
    AFormat.ShrinkToFit = Attr(AAlignment, "shrinkToFit").as_bool();
}

// The book's format index of every cell XF.
std::vector<int> ReadStyles(TPackage &APackage, const QString &APath, const QString &AThemePath, TXlsBook &ABook)
{
    // The node lists below are handles into this document, so it has to outlive the loop. A
    // missing styles part gives no XFs and an empty result.
    const pugi::xml_document document = APackage.Xml(APath);
    const pugi::xml_node sheet = Child(document, "styleSheet");
    const TStyleColors colors{ThemeColors(APackage, AThemePath), IndexedColors(sheet)};
    std::map<int, QString> numFmts;
    for (const pugi::xml_node &format : Children(Child(sheet, "numFmts"), "numFmt"))
        numFmts[Attr(format, "numFmtId").as_int()] = AttrText(format, "formatCode");
    const std::vector<pugi::xml_node> fonts = Children(Child(sheet, "fonts"), "font");
    const std::vector<pugi::xml_node> fills = Children(Child(sheet, "fills"), "fill");
    const std::vector<pugi::xml_node> borders = Children(Child(sheet, "borders"), "border");
    std::vector<int> indexes;
    for (const pugi::xml_node &xf : Children(Child(sheet, "cellXfs"), "xf")) {
        TXlsFormat format;
        const int numFmt = Attr(xf, "numFmtId").as_int();
        // A format code defined in the file wins even for an id below 164, and NumFmtId then keeps
        // its default, because the id alone would no longer tell which code applies.
        if (const auto own = numFmts.find(numFmt); own != numFmts.end()) {
            format.NumberFormat = own->second;
        } else {
            format.NumberFormat = XlsBuiltInNumberFormat(numFmt);
            if (numFmt >= 0 && numFmt < kFirstCustomNumFmt)
                format.NumFmtId = numFmt;
        }
        // An index past its list gives a null node, which the readers below take as an element
        // without settings; a missing id attribute reads as 0, the first entry.
        const auto at = [](const std::vector<pugi::xml_node> &AList, unsigned AIndex) {
            return AIndex < AList.size() ? AList[AIndex] : pugi::xml_node();
        };
        ReadFont(colors, at(fonts, Attr(xf, "fontId").as_uint()), format);
        const pugi::xml_node pattern = Child(at(fills, Attr(xf, "fillId").as_uint()), "patternFill");
        if (pattern && AttrText(pattern, "patternType") != QStringLiteral("none"))
            format.FillColor = ColorOf(colors, Child(pattern, "fgColor"));
        ReadBorder(colors, at(borders, Attr(xf, "borderId").as_uint()), format);
        ReadAlignment(Child(xf, "alignment"), format);
        // One index per xf, in file order, so a cell's style number can be used directly as a
        // position in the result.
        indexes.push_back(ABook.AddFormat(format));
    }
    return indexes;
}

std::vector<QString> ReadSharedStrings(TPackage &APackage, const QString &APath)
{
    std::vector<QString> strings;
    const pugi::xml_document document = APackage.Xml(APath);
    for (const pugi::xml_node &item : Children(Child(document, "sst"), "si"))
        strings.push_back(ItemText(item));
    return strings;
}

// What one sheet's reading shares: the book's strings and formats and the
// anchors of its shared formulas.
struct TSheetContext
{
    // References, not copies: the context must not outlive the tables and the sheet that Load
    // passes in.
    const std::vector<QString> &Strings;
    const std::vector<int> &Formats;
    TXlsSheet &Sheet;
    std::map<QString, std::tuple<QString, int, int>> SharedFormulas; // si → (text, row, col)
};

int FormatAt(const TSheetContext &AContext, unsigned AIndex)
{
    return AIndex < AContext.Formats.size() ? AContext.Formats[AIndex] : 0;
}

int FormatOf(const TSheetContext &AContext, const pugi::xml_node &ANode)
{
    return FormatAt(AContext, Attr(ANode, "s").as_uint());
}

int StyleOf(const TSheetContext &AContext, const pugi::xml_node &ANode)
{
    return FormatAt(AContext, Attr(ANode, "style").as_uint());
}

// A day serial for an ISO date-time text ("d" cells); a time of day alone
// is the day's fraction.
double SerialOf(const QString &AText)
{
    const QDateTime time = QDateTime::fromString(AText, Qt::ISODateWithMs);
    if (!time.isValid()) {
        const QTime dayTime = QTime::fromString(AText, Qt::ISODateWithMs);
        return dayTime.isValid() ? dayTime.msecsSinceStartOfDay() / 86400000.0 : 0;
    }
    // The epoch takes the text's own time spec, so a text ending in Z is measured from midnight
    // UTC and not from local midnight. 2024-01-01T12:00:00 gives 45292.5.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), time.timeSpec());
    return double(epoch.msecsTo(time)) / 86400000.0;
}

QString FormulaOf(TSheetContext &AContext, const pugi::xml_node &AFormula, int ARow, int ACol)
{
    QString text = NodeText(AFormula);
    if (AttrText(AFormula, "t") != QStringLiteral("shared"))
        return text;
    const QString index = AttrText(AFormula, "si");
    // A shared formula is written out once, at its anchor; the other cells carry only the si. The
    // anchor therefore has to come first in the file, otherwise the formula comes back empty and
    // ReadCell keeps just the value. With the anchor "A2*2" in B2, a member in B5 is 3 rows down
    // and gets "A5*2".
    if (!text.isEmpty()) {
        AContext.SharedFormulas[index] = {text, ARow, ACol};
        return text;
    }
    const auto anchor = AContext.SharedFormulas.find(index);
    if (anchor == AContext.SharedFormulas.end())
        return {};
    const auto &[formula, row, col] = anchor->second;
    return TXlsxReader::MoveFormula(formula, ARow - row, ACol - col);
}

// A number as XML writes it, surrounding blanks ignored; 0 when it is none.
template <typename T>
T NumberOf(const char *AText)
{
    std::string_view text(AText);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The text must be used up to its end: "12abc", an overflow or, for an unsigned T, "-1" gives
    // 0.
    return error == std::errc() && end == text.data() + text.size() ? value : T{};
}

void SetValue(TXlsCell &ACell, const char *AType, const pugi::xml_node &ANode, const TSheetContext &AContext)
{
    const auto is = [&](const char *AName) { return std::strcmp(AType, AName) == 0; };
    const pugi::xml_node valueNode = Child(ANode, "v");
    const char *value = valueNode.child_value();
    // A number, Boolean, error or shared-string cell whose value element is
    // missing or empty has no value; a formula's text result may well be the
    // empty text (=""), and an inline string keeps its text elsewhere.
    if (!is("inlineStr") && !is("str") && !*value)
        return;
    if (is("s")) {
        const auto index = NumberOf<std::size_t>(value);
        ACell.Kind = TXlsCellKind::String;
        ACell.Text = index < AContext.Strings.size() ? AContext.Strings[index] : QString();
    } else if (is("inlineStr")) {
        ACell.Kind = TXlsCellKind::String;
        ACell.Text = ItemText(Child(ANode, "is"));
    } else if (is("str")) {
        ACell.Kind = TXlsCellKind::String;
        ACell.Text = Unescape(QString::fromUtf8(value));
    } else if (is("b")) {
        const QByteArray flag = QByteArray(value).trimmed();
        ACell.Kind = TXlsCellKind::Bool;
        ACell.Bool = flag == "1" || flag == "true";
    } else if (is("e")) {
        ACell.Kind = TXlsCellKind::Error;
        ACell.Text = QString::fromUtf8(value);
    } else if (is("d")) {
        ACell.Kind = TXlsCellKind::Float;
        ACell.Value = SerialOf(QString::fromUtf8(value));
    } else {
        ACell.Kind = TXlsCellKind::Float;
        ACell.Value = NumberOf<double>(value);
    }
}

void ToFormula(TXlsCell &ACell, QString AFormula)
{
    static const TXlsCellKind formulaKinds[] = {TXlsCellKind::FormulaFloat, TXlsCellKind::FormulaBool,
                                                TXlsCellKind::FormulaError, TXlsCellKind::FormulaFloat,
                                                TXlsCellKind::FormulaString};
    // The plain kind is the position in formulaKinds, so the cell must hold one of those five
    // kinds and not yet be a formula. Blank becomes FormulaFloat with HasCachedResult false, which
    // has to be worked out before Kind is overwritten.
    const int kind = int(ACell.Kind); // Blank, Bool, Error, Float, String
    ACell.HasCachedResult = ACell.Kind != TXlsCellKind::Blank;
    ACell.Formula = std::move(AFormula);
    ACell.Kind = formulaKinds[kind];
}

void ReadCell(TSheetContext &AContext, const pugi::xml_node &ANode, int ARow, int &ACol)
{
    int row = ARow;
    // ACol comes in as the column of the previous cell, -1 at the start of a row, and goes out as
    // this one's. A cell without a name takes the next column: after B1 comes C1. A name, where
    // given, decides both row and column, even against the row element's number.
    int col = ACol + 1;
    const char *name = Attr(ANode, "r").value();
    if (*name && !ParseCellName(name, row, col))
        RaiseDamaged();
    // Only an unnamed cell after the last column can fail this test, since ParseCellName has
    // checked the named ones.
    if (col > kMaxCol)
        RaiseDamaged();
    ACol = col;
    TXlsCell cell;
    cell.Format = FormatOf(AContext, ANode);
    SetValue(cell, Attr(ANode, "t").value(), ANode, AContext);
    if (const pugi::xml_node formula = Child(ANode, "f")) {
        const QString text = FormulaOf(AContext, formula, row, col);
        if (!text.isEmpty())
            ToFormula(cell, text);
    }
    // A blank cell in format 0 carries nothing and is not stored, which keeps the map sparse. If
    // an address occurs twice, the later stored cell replaces the earlier.
    if (cell.Kind != TXlsCellKind::Blank || cell.Format != 0)
        AContext.Sheet.Cells[{row, col}] = std::move(cell);
}

int RowPixels(double APoints)
{
    return int(std::lround(APoints / 0.75));
}

void ReadRows(TSheetContext &AContext, const pugi::xml_node &AData)
{
    int row = -1;
    for (const pugi::xml_node &node : Children(AData, "row")) {
        // A row without a number follows the previous one: the default row + 2 is the next row's
        // one-based number, so the first such row becomes 0.
        const int number = Attr(node, "r").as_int(row + 2) - 1;
        if (number < 0 || number > kMaxRow)
            RaiseDamaged();
        row = number;
        if (Attr(node, "ht") && Attr(node, "customHeight").as_bool())
            AContext.Sheet.RowHeights[row] = RowPixels(Attr(node, "ht").as_double());
        if (Attr(node, "hidden").as_bool())
            AContext.Sheet.HiddenRows.insert(row);
        if (Attr(node, "customFormat").as_bool())
            AContext.Sheet.RowFormats[row] = FormatOf(AContext, node);
        int col = -1;
        for (const pugi::xml_node &cell : Children(node, "c"))
            ReadCell(AContext, cell, row, col);
    }
}

// Excel's pixels for a width in characters of the maximum digit width 7.
int ColPixels(double AWidth)
{
    // Adding 18/256 of a character, about half a pixel, before the cut to an int makes it round:
    // 9.140625 gives (2340 + 18) / 256 * 7 = 64.48, so 64 pixels.
    return int((256 * AWidth + 18) / 256 * 7);
}

// Column ranges of a sheet's <col> elements, a later element over an earlier
// one: the elements are walked from the last back, each column is claimed by
// the first range that reaches it, and a claimed column is stepped over at
// once (a skip list with path halving), so that however the ranges overlap,
// they cost the sheet's columns plus the ranges.
class TColumnClaims
{
public:
    // Calls AClaim(col) for each column of [AFirst, ALast] that no earlier
    // call claimed.
    template <typename TClaim>
    void Claim(int AFirst, int ALast, TClaim AClaim)
    {
        if (AFirst > ALast)
            return;
        // The table is made on first use, so a property that no column sets costs nothing. Each
        // entry points to itself while its column is free; the extra one past kMaxCol stays
        // unclaimed as long as ALast is at most kMaxCol, so NextFree(col + 1) stays inside the
        // table and stops there.
        if (FNext.empty()) {
            FNext.resize(kMaxCol + 2);
            std::iota(FNext.begin(), FNext.end(), 0);
        }
        // If 3–5 was claimed first, a call for 1–10 visits 1, 2 and then 6 to 10. A claimed column
        // points to its right neighbour, so a search from it moves on to the next free one.
        for (int col = NextFree(AFirst); col <= ALast; col = NextFree(col + 1)) {
            AClaim(col);
            FNext[col] = col + 1;
        }
    }

private:
    int NextFree(int ACol)
    {
        while (FNext[ACol] != ACol) {
            FNext[ACol] = FNext[FNext[ACol]];
            ACol = FNext[ACol];
        }
        return ACol;
    }

    // A column at or after each column that may still be free; the one past
    // the last column always is.
    std::vector<int> FNext;
};

void ReadCols(TSheetContext &AContext, const pugi::xml_node &ACols)
{
    TXlsSheet &sheet = AContext.Sheet;
    // Width, hidden and style are claimed separately, because a later element that sets only a
    // style must leave the width of an earlier one in force.
    TColumnClaims widths, hidden, formats;
    const std::vector<pugi::xml_node> nodes = Children(ACols, "col");
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        // min and max are one-based and inclusive: 2 to 4 becomes 1 to 3, and without max the
        // range is the one column. After the clamping first can lie beyond last, for example with
        // min 20000; Claim then does nothing.
        const int first = std::max(Attr(*node, "min").as_int(1), 1) - 1;
        const int last = std::min(Attr(*node, "max").as_int(first + 1), kMaxCol + 1) - 1;
        if (Attr(*node, "width")) {
            const int pixels = ColPixels(Attr(*node, "width").as_double());
            widths.Claim(first, last, [&](int col) { sheet.ColWidths[col] = pixels; });
        }
        if (Attr(*node, "hidden").as_bool())
            hidden.Claim(first, last, [&](int col) { sheet.HiddenCols.insert(col); });
        if (Attr(*node, "style")) {
            const int format = StyleOf(AContext, *node);
            formats.Claim(first, last, [&](int col) { sheet.ColFormats[col] = format; });
        }
    }
}

void ReadView(TXlsSheet &ASheet, const pugi::xml_node &AView)
{
    if (const pugi::xml_node pane = Child(AView, "pane")) {
        const QString state = AttrText(pane, "state");
        ASheet.Pane.Kind = state == QStringLiteral("frozen")        ? TXlsPaneKind::Frozen
                           : state == QStringLiteral("frozenSplit") ? TXlsPaneKind::FrozenSplit
                                                                    : TXlsPaneKind::Split;
        int row = 0;
        int col = 0;
        if (ParseCellName(AttrText(pane, "topLeftCell"), row, col)) {
            ASheet.Pane.TopRow = row;
            ASheet.Pane.LeftCol = col;
        }
        // In a frozen pane xSplit and ySplit count the frozen columns and rows and replace what
        // topLeftCell gave, which moves with scrolling: ySplit 2 with topLeftCell A40 gives TopRow
        // 2, not 39. A missing attribute keeps the value from topLeftCell.
        if (ASheet.Pane.Kind != TXlsPaneKind::Split) {
            ASheet.Pane.LeftCol = Attr(pane, "xSplit").as_int(ASheet.Pane.LeftCol);
            ASheet.Pane.TopRow = Attr(pane, "ySplit").as_int(ASheet.Pane.TopRow);
        }
    }
    const std::vector<pugi::xml_node> selections = Children(AView, "selection");
    if (!selections.empty())
        ParseCellName(AttrText(selections.back(), "activeCell"), ASheet.SelectionRow, ASheet.SelectionCol);
}

void ReadMerges(TXlsSheet &ASheet, const pugi::xml_node &AMerges)
{
    for (const pugi::xml_node &node : Children(AMerges, "mergeCell")) {
        const QStringList corners = AttrText(node, "ref").split(QLatin1Char(':'));
        TXlsRange range;
        // "B2:D5" becomes rows 1 to 4 and columns 1 to 3. A reference that is not two valid
        // corners is skipped without an error.
        if (corners.size() == 2 && ParseCellName(corners[0], range.FirstRow, range.FirstCol) &&
            ParseCellName(corners[1], range.LastRow, range.LastCol))
            ASheet.Merges.push_back(range);
    }
}

// Drawings measure in EMU, 9525 to a pixel at 96 dpi.
int EmuPixels(const pugi::xml_node &ANode)
{
    return int(std::clamp<qint64>(std::llround(QByteArray(ANode.child_value()).trimmed().toDouble() / 9525),
                                  0, std::numeric_limits<int>::max()));
}

int EmuPixels(const pugi::xml_attribute &AAttribute)
{
    return int(std::clamp<qint64>(std::llround(AAttribute.as_double() / 9525), 0, std::numeric_limits<int>::max()));
}

// The cell APixels past the start of cell AFirst, and the offset into it;
// runs of default-sized cells are stepped over in one go.
std::pair<int, int> Locate(const std::map<int, int> &ASizes, int ADefault, int AFirst, qint64 APixels, int AMax)
{
    int index = AFirst;
    qint64 left = APixels;
    // custom stays on the first listed size at or after index, so the cells between them have the
    // default size. With default 64, a listed size of 100 at index 2 and 250 pixels from 0: two
    // default cells leave 122, the listed one leaves 22, and the result is index 3, offset 22.
    auto custom = ASizes.lower_bound(AFirst);
    while (index < AMax) {
        const int runEnd = custom == ASizes.end() ? AMax : std::min(custom->first, AMax);
        // A default of 0 would divide by zero; such cells take no room and are passed over.
        if (ADefault > 0) {
            const qint64 steps = std::min<qint64>(left / ADefault, runEnd - index);
            index += int(steps);
            left -= steps * ADefault;
            if (index < runEnd)
                return {index, int(left)};
        }
        index = runEnd;
        // This also protects the use of custom below: when no listed size is left, runEnd is AMax,
        // so the loop ends before the end iterator is read.
        if (index >= AMax)
            break;
        if (left < custom->second)
            return {index, int(left)};
        left -= custom->second;
        ++index;
        ++custom;
    }
    return {AMax, 0};
}

struct TMarker
{
    int Col = 0;
    int Dx = 0;
    int Row = 0;
    int Dy = 0;
};

TMarker ReadMarker(const pugi::xml_node &AMarker)
{
    const auto number = [&](const char *AName) {
        return std::clamp(QByteArray(Child(AMarker, AName).child_value()).trimmed().toInt(), 0, kMaxRow);
    };
    return {std::min(number("col"), kMaxCol), EmuPixels(Child(AMarker, "colOff")), number("row"),
            EmuPixels(Child(AMarker, "rowOff"))};
}

// The marker APixels right of and below AFrom.
TMarker MarkerPast(const TXlsSheet &ASheet, const TMarker &AFrom, int AWidth, int AHeight)
{
    // The sum is taken in 64 bits because offset and size can each reach the largest int. The
    // sheet's sizes must be read already, or the corner is computed from the defaults.
    const auto [col, dx] = Locate(ASheet.ColWidths, ASheet.DefaultColWidth, AFrom.Col, qint64(AFrom.Dx) + AWidth, kMaxCol);
    const auto [row, dy] = Locate(ASheet.RowHeights, ASheet.DefaultRowHeight, AFrom.Row, qint64(AFrom.Dy) + AHeight, kMaxRow);
    return {col, dx, row, dy};
}

// Where an anchor puts its picture: between two cells, from a cell with a
// size, or at a position with a size.
std::pair<TMarker, TMarker> AnchorCorners(const TXlsSheet &ASheet, const pugi::xml_node &AAnchor)
{
    const pugi::xml_node extent = Child(AAnchor, "ext");
    const int width = EmuPixels(Attr(extent, "cx"));
    const int height = EmuPixels(Attr(extent, "cy"));
    if (IsNamed(AAnchor, "twoCellAnchor"))
        return {ReadMarker(Child(AAnchor, "from")), ReadMarker(Child(AAnchor, "to"))};
    if (IsNamed(AAnchor, "oneCellAnchor")) {
        const TMarker from = ReadMarker(Child(AAnchor, "from"));
        return {from, MarkerPast(ASheet, from, width, height)};
    }
    const pugi::xml_node position = Child(AAnchor, "pos");
    const TMarker from = MarkerPast(ASheet, {}, EmuPixels(Attr(position, "x")), EmuPixels(Attr(position, "y")));
    return {from, MarkerPast(ASheet, from, width, height)};
}

// The pictures of the sheet's drawing part; linked pictures, groups and
// charts are skipped.
void ReadPictures(TPackage &APackage, const QString &ASheetPath, const pugi::xml_node &ARoot, TXlsSheet &ASheet)
{
    const pugi::xml_node drawing = Child(ARoot, "drawing");
    if (!drawing)
        return;
    const std::map<QString, TRelationship> sheetLinks = APackage.Relationships(ASheetPath);
    const auto part = sheetLinks.find(AttrText(drawing, "id"));
    if (part == sheetLinks.end() || !APackage.Has(part->second.Target))
        return;
    const QString drawingPath = part->second.Target;
    const std::map<QString, TRelationship> links = APackage.Relationships(drawingPath);
    const pugi::xml_document document = APackage.Xml(drawingPath);
    for (const pugi::xml_node &anchor : Child(document, "wsDr").children()) {
        if (!IsNamed(anchor, "twoCellAnchor") && !IsNamed(anchor, "oneCellAnchor") && !IsNamed(anchor, "absoluteAnchor"))
            continue;
        // Lookups on a null node give null, so an anchor holding a chart or a group ends with no
        // blip and is passed over; a linked picture has no embed id to find.
        const pugi::xml_node blip = Child(Child(Child(anchor, "pic"), "blipFill"), "blip");
        const auto image = links.find(AttrText(blip, "embed"));
        if (!blip || image == links.end() || !APackage.Has(image->second.Target))
            continue;
        const auto [from, to] = AnchorCorners(ASheet, anchor);
        // An image used by several anchors is read anew for each, and each reading counts towards
        // the package's inflated size.
        ASheet.Pictures.push_back({APackage.Read(image->second.Target), from.Col, from.Row, from.Dx, from.Dy, to.Col,
                                   to.Row, to.Dx, to.Dy});
    }
}

void ReadSheet(TPackage &APackage, const QString &APath, TSheetContext &AContext)
{
    const pugi::xml_document document = APackage.Xml(APath);
    const pugi::xml_node root = Child(document, "worksheet");
    if (const pugi::xml_node format = Child(root, "sheetFormatPr")) {
        if (Attr(format, "defaultRowHeight"))
            AContext.Sheet.DefaultRowHeight = RowPixels(Attr(format, "defaultRowHeight").as_double());
        if (Attr(format, "defaultColWidth"))
            AContext.Sheet.DefaultColWidth = ColPixels(Attr(format, "defaultColWidth").as_double());
    }
    ReadCols(AContext, Child(root, "cols"));
    ReadRows(AContext, Child(root, "sheetData"));
    ReadView(AContext.Sheet, Child(Child(root, "sheetViews"), "sheetView"));
    ReadMerges(AContext.Sheet, Child(root, "mergeCells"));
    const pugi::xml_node protection = Child(root, "sheetProtection");
    AContext.Sheet.Protected = protection && (Attr(protection, "password") || Attr(protection, "hashValue"));
    ReadPictures(APackage, APath, root, AContext.Sheet);
}

QString WorkbookPath(TPackage &APackage)
{
    // The empty path stands for the package itself. Types are compared by their ending because the
    // transitional and strict formats use different prefixes before it. Ids are tried in map
    // order, and the first target that exists is taken.
    for (const auto &[id, relationship] : APackage.Relationships(QString()))
        if (relationship.Type.endsWith(QStringLiteral("/officeDocument")) && APackage.Has(relationship.Target))
            return relationship.Target;
    RaiseDamaged();
}

// Callers may pass an empty result on: Xml gives an empty document for it, so a package without
// styles, theme or shared strings still loads.
QString TargetOfType(const std::map<QString, TRelationship> &ARelationships, const QString &ATypeEnd)
{
    for (const auto &[id, relationship] : ARelationships)
        if (relationship.Type.endsWith(ATypeEnd))
            return relationship.Target;
    return {};
}

} // namespace XlsxReaderImpl

TXlsBook TXlsxReader::Load(const QByteArray &APackage)
{
    using namespace XlsxReaderImpl;
    TPackage package(APackage);
    const QString workbookPath = WorkbookPath(package);
    const std::map<QString, TRelationship> relationships = package.Relationships(workbookPath);
    TXlsBook book;
    const std::vector<int> formats =
        ReadStyles(package, TargetOfType(relationships, "/styles"), TargetOfType(relationships, "/theme"), book);
    const std::vector<QString> strings = ReadSharedStrings(package, TargetOfType(relationships, "/sharedStrings"));
    const pugi::xml_document workbook = package.Xml(workbookPath);
    const pugi::xml_node root = Child(workbook, "workbook");
    book.Date1904 = Attr(Child(root, "workbookPr"), "date1904").as_bool();
    book.ActiveTab = Attr(Child(Child(root, "bookViews"), "workbookView"), "activeTab").as_int();
    for (const pugi::xml_node &node : Children(Child(root, "sheets"), "sheet")) {
        // Sheet entries that are not worksheets, such as chart sheets, and those whose part is
        // missing are left out of the book.
        const auto relationship = relationships.find(AttrText(node, "id"));
        if (relationship == relationships.end() || !relationship->second.Type.endsWith(QStringLiteral("/worksheet")) ||
            !package.Has(relationship->second.Target))
            continue;
        TXlsSheet &sheet = book.Sheets.emplace_back();
        sheet.Name = AttrText(node, "name");
        const QString state = AttrText(node, "state");
        sheet.Visibility = state == QStringLiteral("hidden")       ? TXlsVisibility::Hidden
                           : state == QStringLiteral("veryHidden") ? TXlsVisibility::VeryHidden
                                                                   : TXlsVisibility::Visible;
        // Shared formula numbers belong to one sheet, so each starts with an empty map.
        TSheetContext context{strings, formats, sheet, {}};
        ReadSheet(package, relationship->second.Target, context);
    }
    return book;
}

QString TXlsxReader::MoveFormula(const QString &AFormula, int ARowDelta, int AColDelta)
{
    using namespace XlsxReaderImpl;
    static const QRegularExpression reference(QStringLiteral("^(\\$?)([A-Za-z]{1,3})(\\$?)([0-9]{1,7})$"));
    QString moved;
    qsizetype i = 0;
    const qsizetype size = AFormula.size();
    while (i < size) {
        const QChar c = AFormula[i];
        if (c == u'"' || c == u'\'') {
            // A quoted text or sheet name, doubled quotes included, stays as it is.
            qsizetype end = i + 1;
            // Two quotes in a row are stepped over together and do not end the text. Without a
            // closing quote the rest of the formula is copied and the loop ends.
            while (end < size && (AFormula[end] != c || (end + 1 < size && AFormula[end + 1] == c)))
                end += AFormula[end] == c ? 2 : 1;
            moved += AFormula.mid(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        if (!(c.isLetterOrNumber() || c == u'$' || c == u'_' || c == u'.')) {
            moved += c;
            ++i;
            continue;
        }
        // The whole word is taken before it is tested, so that part of a longer name, such as the
        // A1 in Rate_A1, is not moved.
        qsizetype end = i;
        while (end < size && (AFormula[end].isLetterOrNumber() || AFormula[end] == u'$' || AFormula[end] == u'_' ||
                              AFormula[end] == u'.'))
            ++end;
        const QString token = AFormula.mid(i, end - i);
        const QRegularExpressionMatch match = reference.match(token);
        // LOG10( and Q1! look like references but are a function and a sheet name, which the next
        // character tells.
        const bool isReference = match.hasMatch() && (end >= size || (AFormula[end] != u'(' && AFormula[end] != u'!'));
        int row = 0;
        int col = 0;
        if (!isReference || !ParseCellName(token, row, col)) {
            moved += token;
        } else {
            const bool fixedCol = !match.captured(1).isEmpty();
            const bool fixedRow = !match.captured(3).isEmpty();
            row += fixedRow ? 0 : ARowDelta;
            col += fixedCol ? 0 : AColDelta;
            if (row < 0 || row > kMaxRow || col < 0 || col > kMaxCol) {
                moved += QStringLiteral("#REF!");
            } else {
                const QString name = XlsCellName(row, col);
                // The new name is split at its first digit to put the dollar signs back: A$1 moved
                // by 3 rows and 2 columns becomes C1, then C$1.
                const qsizetype digits = name.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
                moved += match.captured(1) + name.left(digits) + match.captured(3) + name.mid(digits);
            }
        }
        i = end;
    }
    return moved;
}

} // namespace plat
