#pragma once
// The lists of the BIFF8 workbook record model.
//
// Globals lists (fonts, formats, XFs, styles, sheets) are dense: a record's
// position is its index in the file. Rows and cells are sparse: ordered maps
// by row and by column, so a sheet costs what it holds, however far apart
// its cells lie.

#include "XlsCellRecords.h"
#include "XlsFormatRecords.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TXlsWriter;

namespace VnXlsClasses {

// The largest row and column an Excel 97 sheet has.
inline constexpr int XlsMaxRow = 65535;
inline constexpr int XlsMaxCol = 255;
// ROW records per row block (each block ends with a DBCELL).
inline constexpr int XlsRowsPerBlock = 32;

// An owning list of records; a position may hold none.
class TRecordList
{
public:
    virtual ~TRecordList();

    int Count() const { return int(FItems.size()); }
    int Add(std::unique_ptr<TXlsRecord> ARecord);
    // Appends empty positions until AIndex is one.
    void EnsureCount(int AIndex);
    // None for a position outside the list.
    TXlsRecord *Items(int AIndex) const;
    void SetItems(int AIndex, std::unique_ptr<TXlsRecord> ARecord);
    void Clear() { FItems.clear(); }
    virtual void WriteTo(TXlsWriter &AWriter);
    // The position of a record with the same bytes (ARecord is dropped), or
    // of ARecord appended.
    virtual int SmartAdd(std::unique_ptr<TXlsRecord> ARecord);

private:
    std::vector<std::unique_ptr<TXlsRecord>> FItems;
};

// Font index 4 does not exist in BIFF8: positions above 3 are index + 1.
class TFontList : public TRecordList
{
public:
    int SmartAdd(std::unique_ptr<TXlsRecord> ARecord) override;
    TFontRecord *Font(int APosition) const { return static_cast<TFontRecord *>(Items(APosition)); }
};

class TFormatList : public TRecordList
{
public:
    // 0 for the empty text; the index of a FORMAT with exactly this text; else
    // a new FORMAT at the first index from Count() up that none uses.
    int AddFormatStr(const QString &AFormatString);
    // The first FORMAT's text for AIndex, else the built-in text, else "".
    QString FormatStringOf(int AIndex) const;
    // Whether a FORMAT record gives AIndex a text of the workbook's own.
    bool HasFormatRecord(int AIndex) const;
};

class TBoundSheetList : public TRecordList
{
public:
    void AddNew(const QString &ASheetName, TXlsSheetVisibility AVisibility, std::uint8_t AType);
    TBoundSheetRecord *Sheet(int AIndex) const { return static_cast<TBoundSheetRecord *>(Items(AIndex)); }
};

struct TXlsIndexInfo
{
    int FirstUsedRow = 0;
    int LastUsedRow = 0; // after the last
    int FirstUsedCol = 0;
    int LastUsedCol = 0; // after the last
    int RowBlockCount = 0;
};

// ROW records by row number.
class TRowRecordList
{
public:
    // A second ROW for one row raises EReadError("重复的ROW记录").
    void Add(std::unique_ptr<TRowRecord> ARecord);
    TRowRecord *Items(int ARow) const;
    const std::map<int, std::unique_ptr<TRowRecord>> &Rows() const { return FRows; }
    // One past the last row that has a ROW record (0 when none).
    int RowSpan() const { return FRows.empty() ? 0 : FRows.rbegin()->first + 1; }
    TXlsIndexInfo CalcIndexInfo() const;

private:
    std::map<int, std::unique_ptr<TRowRecord>> FRows;
};

// The cell records of one row by column; adding to a taken column replaces.
class TRow
{
public:
    void Add(int ACol, std::unique_ptr<TCellRecord> ARecord);
    TCellRecord *Items(int ACol) const;
    const std::map<int, std::unique_ptr<TCellRecord>> &Cells() const { return FCells; }
    void WriteTo(TXlsWriter &AWriter) const;

private:
    std::map<int, std::unique_ptr<TCellRecord>> FCells;
};

// The rows and cells of a sheet. Cells beyond column 255 cannot be part of
// an Excel 97 sheet: they are dropped and counted.
class TCells
{
public:
    // A ROW record, a cell record, or a MULRK/MULBLANK split into cells.
    // Other records are refused with EReadError(damaged file).
    void Add(std::unique_ptr<TXlsRecord> ARecord);
    void AddCell(std::unique_ptr<TCellRecord> ARecord);
    // The records Add takes: ROW, the cell records, MULRK and MULBLANK.
    static bool IsCellRecordID(std::uint16_t AID);
    TCellRecord *GetCell(int ACol, int ARow) const;
    TRowRecordList &Rows() { return FRowList; }
    const TRowRecordList &Rows() const { return FRowList; }
    const std::map<int, TRow> &CellRows() const { return FCellList; }
    int SkippedCells() const { return FSkippedCells; }

private:
    TRowRecordList FRowList;
    std::map<int, TRow> FCellList;
    int FSkippedCells = 0;
};

struct TColInfo
{
    int Col = 0;
    int XF = 0;
    int Width = 0;      // pixels
    int ExcelWidth = 0; // 1/256 of the digit zero
    int Options = 0;
    bool IsHide() const { return Options & TColInfoRecord::OptionHidden; }
};

// Column information sorted by column.
class TColInfoList
{
public:
    explicit TColInfoList(const int &AZeroWidth) : FZeroWidth(AZeroWidth) {}

    // Every column of the record's range (clamped to 0-255) takes its values.
    void Add(const TColInfoRecord &ARecord);
    // The column's entry, inserted with zeros when new.
    TColInfo &Add(int ACol);
    bool Find(int ACol, int &AIndex) const;
    int Count() const { return int(FItems.size()); }
    const TColInfo &Items(int AIndex) const { return FItems[std::size_t(AIndex)]; }
    // One COLINFO per run of neighbouring columns with equal width, XF and options.
    void WriteTo(TXlsWriter &AWriter);

private:
    std::vector<TColInfo> FItems;
    const int &FZeroWidth;
};

using TCellRange = TXlsCellRange;

class TMergedRangeList
{
public:
    void Add(std::uint16_t AFirstRow, std::uint16_t ALastRow, std::uint16_t AFirstCol, std::uint16_t ALastCol)
    {
        FRangeList.push_back({AFirstRow, ALastRow, AFirstCol, ALastCol});
    }
    int Count() const { return int(FRangeList.size()); }
    const TCellRange &Items(int AIndex) const { return FRangeList[std::size_t(AIndex)]; }

private:
    std::vector<TCellRange> FRangeList;
};

} // namespace VnXlsClasses
