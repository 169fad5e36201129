#pragma once
// An in-memory workbook, free of grids: what the Excel bridge reads from and
// writes to .xlsx and .xls files. Rows and columns count from 0; sizes are
// pixels. Cells are kept per sheet in a map ordered by (row, column), so a
// sheet costs only what it holds; formats are shared by index into the
// book's list (index 0 is the default format).

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace plat {

enum class TXlsCellKind : std::uint8_t {
    Blank, Bool, Error, Float, String, FormulaFloat, FormulaString, FormulaBool, FormulaError
};

// Formula texts are kept without the leading "="; a formula's Value,
// Text or Bool holds its cached result, as its kind says.
struct TXlsCell
{
    TXlsCellKind Kind = TXlsCellKind::Blank;
    double Value = 0;
    QString Text; // strings, error texts ("#DIV/0!") and string results
    bool Bool = false;
    QString Formula;
    int Format = 0;
    // False for a formula stored without its result, as some writers store
    // them: its value here is no result.
    bool HasCachedResult = true;

    bool IsFormula() const { return Kind >= TXlsCellKind::FormulaFloat; }
};

enum class TXlsHorzAlign : std::uint8_t { General, Left, Center, Right, Fill, Justify, CenterAcross, Distributed };
enum class TXlsVertAlign : std::uint8_t { Top, Center, Bottom, Justify, Distributed };
// Which diagonals a cell's diagonal line draws: top left to bottom right (Down), bottom left to top right (Up).
enum class TXlsDiagonal : std::uint8_t { None, Down, Up, Both };

// Colours are 0xRRGGBB; NoColor means none.
struct TXlsFormat
{
    static constexpr std::uint32_t NoColor = 0xFFFFFFFF;

    QString NumberFormat; // empty: General
    // The built-in number format (0–163) the cell style names by id alone,
    // without a format text of the book's own; −1 for none.
    int NumFmtId = -1;
    QString FontName = QStringLiteral("Calibri");
    double FontSize = 11;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::uint32_t FontColor = NoColor;
    std::uint32_t FillColor = NoColor;
    TXlsHorzAlign HorzAlign = TXlsHorzAlign::General;
    TXlsVertAlign VertAlign = TXlsVertAlign::Bottom;
    bool WrapText = false;
    bool ShrinkToFit = false;
    // Left, top, right, bottom: a line style (0 none, 1 thin, 2 medium...) and a colour.
    std::array<std::uint8_t, 4> BorderStyle{};
    std::array<std::uint32_t, 4> BorderColor{NoColor, NoColor, NoColor, NoColor};
    TXlsDiagonal Diagonal = TXlsDiagonal::None;
    std::uint8_t DiagonalStyle = 0;
    std::uint32_t DiagonalColor = NoColor;

    bool operator==(const TXlsFormat &) const = default;
};

struct TXlsRange
{
    int FirstRow = 0;
    int FirstCol = 0;
    int LastRow = 0;
    int LastCol = 0;

    bool operator==(const TXlsRange &) const = default;
};

enum class TXlsPaneKind : std::uint8_t { None, Frozen, FrozenSplit, Split };

struct TXlsPane
{
    TXlsPaneKind Kind = TXlsPaneKind::None;
    int LeftCol = 0;
    int TopRow = 0;
};

// A picture between two cells: each corner is a cell and an offset in pixels into it.
struct TXlsPicture
{
    QByteArray Bytes;
    int FromCol = 0;
    int FromRow = 0;
    int FromDx = 0;
    int FromDy = 0;
    int ToCol = 0;
    int ToRow = 0;
    int ToDx = 0;
    int ToDy = 0;
};

enum class TXlsVisibility : std::uint8_t { Visible, Hidden, VeryHidden };

struct TXlsSheet
{
    QString Name;
    TXlsVisibility Visibility = TXlsVisibility::Visible;
    std::map<std::pair<int, int>, TXlsCell> Cells; // by (row, column)
    int DefaultColWidth = 64;
    int DefaultRowHeight = 20;
    std::map<int, int> ColWidths;
    std::map<int, int> RowHeights;
    std::map<int, int> ColFormats;
    std::map<int, int> RowFormats;
    std::set<int> HiddenCols;
    std::set<int> HiddenRows;
    std::vector<TXlsRange> Merges;
    TXlsPane Pane;
    int SelectionRow = 0;
    int SelectionCol = 0;
    bool Protected = false;
    std::vector<TXlsPicture> Pictures;
    // Link targets of cells by (row, column); the cell's text is the link's text.
    std::map<std::pair<int, int>, QString> Links;

    TXlsCell &Cell(int ARow, int ACol) { return Cells[{ARow, ACol}]; }
    const TXlsCell *FindCell(int ARow, int ACol) const;
    int ColWidth(int ACol) const;
    int RowHeight(int ARow) const;
    // The last row and column that hold a cell; −1 when the sheet is empty.
    int LastRow() const;
    int LastCol() const;
};

enum class TXlsFileFormat : std::uint8_t { Excel97, Excel2007 };

struct TXlsBook
{
    TXlsBook() : Formats(1) {}

    std::vector<TXlsSheet> Sheets;
    std::vector<TXlsFormat> Formats;
    bool Date1904 = false;
    TXlsFileFormat Format = TXlsFileFormat::Excel2007;
    int ActiveTab = 0;

    // The index of an equal format, added when new.
    int AddFormat(const TXlsFormat &AFormat);
    // A sheet named by Excel's rules (below); an empty name is "Sheet" and
    // the count after the add.
    TXlsSheet &AddSheet(const QString &AName);
    // The last sheet of that name, letter case ignored; −1 when none.
    int IndexOfSheet(const QString &AName) const;

    // At most 31 characters, each of []:*?/\ as "_", and " (2)", " (3)"...
    // after a name equal to an earlier one, letter case ignored.
    static QString ExcelSheetName(const QString &AName, const std::vector<QString> &AEarlier);
};

// Excel's standard palette: the colours of indexes 8–63, as 0xRRGGBB
// (indexes 0–7 repeat its first eight).
extern const std::array<std::uint32_t, 56> XlsStandardPalette;

// The text of a built-in number format id: the common ones, and the
// Chinese (China) date and time formats of ids 27–36 and 50–58; empty for
// ids without one (General).
QString XlsBuiltInNumberFormat(int AId);
// The format text a cell is shown with: the stored text, except that ids 14
// and 22, the system's short date (and time) formats, show as the Chinese
// (China) system shows them: "yyyy/m/d" and "yyyy/m/d h:mm".
QString XlsDisplayNumberFormat(const TXlsFormat &AFormat);

// "A1" for row 0, column 0.
QString XlsCellName(int ARow, int ACol);

} // namespace plat
