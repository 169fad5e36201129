#pragma once
// The cell kinds of field cells: when a table or template change binds
// fields to cells, each field's cell takes the kind its field type asks for
// (a float a text box with "0.00", a date a calendar...). A holder collects
// at creation what to apply and what the cells were, so that the command
// that owns it can apply and undo the kinds; cells are found again by grid
// name, so infos whose grid is gone are skipped.

#include "GxCellTypes.h"

#include "JsonNode.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TGxCustomDataGrid;
class TOrviFieldMap;
class TOrviSheetInfoList;
class TOrviTableMap;
class TOrviUserTemplate;

class TOrviFieldTypeCellInfo
{
public:
    TOrviFieldTypeCellInfo() = default;
    TOrviFieldTypeCellInfo(TGxCellType ACellType, const QString &AFormatString)
        : CellType(ACellType), FormatString(AFormatString)
    {
    }
    virtual ~TOrviFieldTypeCellInfo() = default;

    // Sets the kind of cell (Col, Row) and its style's format string.
    virtual void Execute(TGxCustomDataGrid &AGrid) const;
    virtual plat::JsonPtr ToJson() const;

    QString GridName;
    int Col = -1;
    int Row = -1;
    TGxCellType CellType = cellDefault;
    QString FormatString;
};

// A text box with the format "@" and a wrap-text flag.
class TOrviTextFieldTypeCellInfo : public TOrviFieldTypeCellInfo
{
public:
    explicit TOrviTextFieldTypeCellInfo(bool AIsWrapText)
        : TOrviFieldTypeCellInfo(cellTextBox, QStringLiteral("@")), IsWrapText(AIsWrapText)
    {
    }

    void Execute(TGxCustomDataGrid &AGrid) const override;
    plat::JsonPtr ToJson() const override;

    bool IsWrapText;
};

class TOrviFieldCellTypeInfoList
{
public:
    void Add(std::unique_ptr<TOrviFieldTypeCellInfo> AInfo) { FItems.push_back(std::move(AInfo)); }
    int Count() const { return int(FItems.size()); }
    const TOrviFieldTypeCellInfo &Items(int AIndex) const { return *FItems[std::size_t(AIndex)]; }
    // In list order, each on the grid of its name when the list has it.
    void Execute(const TOrviSheetInfoList *ASheetInfoList) const;
    plat::JsonPtr ToJson() const;

private:
    std::vector<std::unique_ptr<TOrviFieldTypeCellInfo>> FItems;
};

class TOrviFieldCellTypeHolder
{
public:
    virtual ~TOrviFieldCellTypeHolder() = default;

    void Execute() const { FExecuteCellTypeHolder.Execute(FSheetInfoList); }
    void UnExecute() const { FUnExecuteCellTypeHolder.Execute(FSheetInfoList); }
    const TOrviFieldCellTypeInfoList &ExecuteList() const { return FExecuteCellTypeHolder; }
    const TOrviFieldCellTypeInfoList &UnExecuteList() const { return FUnExecuteCellTypeHolder; }
    plat::JsonPtr ToJson() const;

protected:
    // The sheet list is borrowed and must outlive the holder.
    explicit TOrviFieldCellTypeHolder(const TOrviSheetInfoList *ASheetInfoList) : FSheetInfoList(ASheetInfoList) {}

    // Records the kind for the field's cell and what that cell is now;
    // nothing when the field has no cell on a grid of the list. Raises for a
    // fill direction it does not know.
    void AddFieldCell(const TOrviTableMap &ATable, const TOrviFieldMap &AField);
    // Every field of AChanged that is new to ASource, or whose type, column
    // or row changed (for a single-record source table its grid too).
    void AddChangedFields(const TOrviTableMap &AChanged, const TOrviTableMap &ASource);
    void AddAllFields(const TOrviTableMap &ATable);

private:
    const TOrviSheetInfoList *FSheetInfoList;
    TOrviFieldCellTypeInfoList FExecuteCellTypeHolder;
    TOrviFieldCellTypeInfoList FUnExecuteCellTypeHolder;
};

class TOrviNewTableCellTypeHolder : public TOrviFieldCellTypeHolder
{
public:
    TOrviNewTableCellTypeHolder(const TOrviSheetInfoList *ASheetInfoList, const TOrviTableMap &ATable);
};

class TOrviEditTableCellTypeHolder : public TOrviFieldCellTypeHolder
{
public:
    TOrviEditTableCellTypeHolder(const TOrviSheetInfoList *ASheetInfoList, const TOrviTableMap &AChangedTable,
                                 const TOrviTableMap &ASrcTable);
};

// The two master tables, then every other non-system table of the changed
// template against the source's table of the same name (every field when
// the source has none).
class TOrviEditTemplateCellTypeHolder : public TOrviFieldCellTypeHolder
{
public:
    TOrviEditTemplateCellTypeHolder(const TOrviSheetInfoList *ASheetInfoList, const TOrviUserTemplate &AChangedTemplate,
                                    const TOrviUserTemplate &ASrcTemplate);
};
