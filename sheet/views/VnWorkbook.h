#pragma once
// The workbook as the grid exchange sees it: worksheets to which cells, row
// and column information and merged ranges are added in grid terms (pixels,
// cell formats), and .xls files as compound files with the stream
// "Workbook". Before its first write a new workbook is seeded with the
// fonts, XFs, styles and number formats every workbook written here has.
//
// Sheets hold at most 65,536 rows and 256 columns: adding beyond raises
// EPlainError("超出Excel工作表范围(最多65536行、256列)").

#include "GxStyleRecord.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
class TCellRecord;
class TGxFont;
class TGxGridStyle;

namespace VnXlsClasses {
class TWorkbook;
class TWorkSheet;
struct TColInfo;
} // namespace VnXlsClasses

// The palette index of the system colour: window text for fonts and borders,
// no fill for a pattern's background.
constexpr std::uint8_t VnSystemColorIndex = 64;

// Excel's twips (1/1440 inch) as screen pixels.
int VnTwipsToPixels(int ATwips);

enum TVnHorzAlign : std::uint8_t {
    ehaGeneral, ehaLeft, ehaCenter, ehaRight, ehaFill, ehaJustify, ehaCenterAcrossSelection
};
enum TVnVertAlign : std::uint8_t { evaTop, evaCenter, evaBottom, evaJustify };

// One cell format. Border sides: left, top, right, bottom, diagonal down,
// diagonal up. 0x1FFFFFFF is "no colour".
struct TVnXFormat
{
    static constexpr TColor NoColor = 0x1FFFFFFF;

    TVnXFormat();
    TVnXFormat(const TVnXFormat &AOther);
    TVnXFormat &operator=(const TVnXFormat &) = delete;
    ~TVnXFormat();

    // Name, height in pixels (negative), colour and style.
    TGxFont &Font() const;

    TColor Color = NoColor;
    TVnHorzAlign HorzAlign = ehaGeneral;
    TVnVertAlign VertAlign = evaBottom;
    std::array<std::uint8_t, 6> BorderStyle{};
    std::array<TColor, 6> BorderColor{NoColor, NoColor, NoColor, NoColor, NoColor, NoColor};
    TGxCellOptions Options;
    int FormatIndex = 0;
    bool Locked = true;
    bool Hidden = false;
    bool WrapText = false;
    bool ShrinkToFit = false;
    std::uint8_t Rotation = 0;
    std::uint8_t Indent = 0;
    std::uint16_t ParentStyleIndex = 0;
    std::uint8_t UseAttribData = 0;

private:
    std::unique_ptr<TGxGridStyle> FFontStyle;
};

class TVnWorkbook;

class TVnWorksheet
{
public:
    TVnWorksheet(TVnWorkbook &AWorkbook, VnXlsClasses::TWorkSheet &ASheet) : FWorkbook(AWorkbook), FXlsSheet(ASheet) {}

    VnXlsClasses::TWorkSheet &XlsSheet() const { return FXlsSheet; }
    QString SheetName() const;
    void SetSheetName(const QString &AName);
    int DefaultColWidth() const;
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int APixels);

    void AddCell(int ACol, int ARow, bool AValue, int AXFIndex);
    void AddCell(int ACol, int ARow, double AValue, int AXFIndex);
    // An empty text gives a BLANK record.
    void AddCell(int ACol, int ARow, const QString &AValue, int AXFIndex);
    // An error cell ("#N/A"); a text that names no error is added as text.
    void AddErrorCell(int ACol, int ARow, const QString &AError, int AXFIndex);
    void MergeCell(int AFirstCol, int AFirstRow, int ALastCol, int ALastRow);
    VnXlsClasses::TColInfo &AddColInfo(int ACol);
    void AddRowInfo(int ARow, int AHeight, int AXF, bool AAutoHeight, bool AVisible);
    // Adds the cell record and widens (or makes) its row's ROW record.
    void AddRecord(int ACol, int ARow, std::unique_ptr<TCellRecord> ARecord);

private:
    TVnWorkbook &FWorkbook;
    VnXlsClasses::TWorkSheet &FXlsSheet;
};

class TVnWorksheets
{
public:
    explicit TVnWorksheets(TVnWorkbook &AWorkbook) : FWorkbook(AWorkbook) {}

    int Count() const { return int(FList.size()); }
    TVnWorksheet &Items(int AIndex) const { return *FList[std::size_t(AIndex)]; }
    // A sheet at AIndex (−1 appends).
    TVnWorksheet &AddSheet(int AIndex = -1);
    // The first sheet of that name, A-Z compared without case.
    bool FindSheet(const QString &AName, TVnWorksheet *&ASheet) const;
    void RebuildSheets();

private:
    TVnWorkbook &FWorkbook;
    std::vector<std::unique_ptr<TVnWorksheet>> FList;
};

class TVnWorkbook
{
public:
    TVnWorkbook();
    ~TVnWorkbook();

    // Damage, no compound file or no "Workbook" stream raise
    // EReadError("读取记录失败. 文件无效").
    void LoadFromExcel(const QString &AFileName);
    // A compound file in memory.
    void LoadFromStorage(const QByteArray &AStorage);
    void LoadFromStream(QIODevice &AStream);
    // Replaces the file only once the whole new file is written.
    void SaveToExcel(const QString &AFileName);
    void SaveToStream(QIODevice &AStream);

    // The XF index of the format, adding FONT, XF and palette entries as needed.
    int AddXFormat(const TVnXFormat &AXF);
    // Seeds a new workbook once; a loaded workbook is left as it is.
    void InitWorkbook();

    TVnWorksheets &Sheets() { return FSheets; }
    VnXlsClasses::TWorkbook &XlsWorkbook() const { return *FXlsWorkbook; }
    int ZeroWidth() const { return FZeroWidth; }

private:
    void LoadWorkbookStream(const std::optional<QByteArray> &AStream);
    void AddDefaultFonts();
    void AddDefaultXFs();
    void AddDefaultStyles();
    void AddDefaultFormats();
    int AddFont(const TGxFont &AFont);

    std::unique_ptr<VnXlsClasses::TWorkbook> FXlsWorkbook;
    TVnWorksheets FSheets;
    int FZeroWidth = 0;
    bool FWorkbookInited = false;
};
