#pragma once
// The stored colour markers of a list: which records carry coloured cells.
// A record is known by the values of its key fields (a cell position would
// not survive a new query, sort or page), so a row definition holds the
// key values in key-list order and one marker (font and background colour)
// per coloured column. Columns are found by name: a key field's column is
// the one named like the field's caption, a marker's the one named by its
// stored column name, both ignoring case, from the first non-fixed column.
//
// The habit file (UTF-8 JSON): {"keyMetaList": [key captions],
// "rowMarkerList": [{"keyValueList": [...], "rowMarkerList":
// [{"fontColor", "bgColor", "metaInfo": column name}]}]}, written whole
// through a temporary file; a file with no definition is deleted.
//
// Key values by field type: texts and memos their text, integers and
// floats their number (null when the cell is empty), Booleans their value,
// images the cell's note, dates and times their display text, files null.
// A key field without a column stores null and matches only null.

#include "JsonNode.h"
#include "OrviList.h"
#include "OrviPropDefine.h"
#include "Screen.h"

#include <QtCore/QString>

#include <cstdint>

class TGxCell;
class TGxCustomGrid;
class TGxGridColumn;

// The colour value that means no colour, for fonts and backgrounds alike.
inline constexpr plat::TColor OrviNoMarkerColor = 0x1FFFFFFF;

// The key fields the page hands in; borrowed.
class TOrviFieldList : public TOrviList<TOrviField>
{
public:
    TOrviFieldList() : TOrviList(TOwnership::Borrow) {}
};

struct TOrviKeyField
{
    QString FieldCaption;
    TOrviField *Field = nullptr;
    TGxGridColumn *GridCol = nullptr;
    int Tag = 0;
};

class TOrviKeyFieldList : public TOrviList<TOrviKeyField>
{
public:
    void InitGrid(TGxCustomGrid *AGrid) { FGrid = AGrid; }
    // Matches the list against AFieldList by caption, ignoring case: kept
    // keys stay in order, new ones go to the end, missing ones are deleted;
    // IsMatch tells whether the captions were the same.
    void Init(const TOrviFieldList &AFieldList, bool &IsMatch);
    // Looks every key's column up again.
    void Fixed();
    plat::JsonPtr SaveJson() const;
    // Captions only, without fields and columns.
    void SimpleReadFromJson(const plat::JsonPtr &AJson);

    // The row's key values.
    plat::JsonPtr KeyValuesOf(std::int32_t AGridRow) const;
    // Every key matches its stored value; no keys match every row.
    bool IsSameRow(std::int32_t AGridRow, const plat::JsonPtr &AKeyValues) const;
    // The first column from the first non-fixed one named AName, ignoring case.
    TGxGridColumn *FindColumn(const QString &AName) const;

private:
    TGxCell *KeyCell(const TOrviKeyField &AKey, std::int32_t AGridRow) const;

    TGxCustomGrid *FGrid = nullptr;
};

struct TOrviMarkerDefine
{
    TGxGridColumn *GridCol = nullptr;
    QString FixedGridColName;
    plat::TColor FontColor = OrviNoMarkerColor;
    plat::TColor BgColor = OrviNoMarkerColor;
};

class TOrviRowMarkerDefine
{
public:
    explicit TOrviRowMarkerDefine(const TOrviKeyFieldList &AKeyFieldList) : FKeyFieldList(AKeyFieldList) {}

    plat::JsonPtr KeyValueData;
    TOrviList<TOrviMarkerDefine> MarkerManager;

    bool IsSameRowInKeys(std::int32_t AGridRow) const { return FKeyFieldList.IsSameRow(AGridRow, KeyValueData); }
    TOrviMarkerDefine *Add(TGxGridColumn *ACol, plat::TColor AFontColor, plat::TColor ABgColor);
    TOrviMarkerDefine *Find(const TGxGridColumn *ACol) const;
    // Find, else add one with no colours.
    TOrviMarkerDefine *Get(TGxGridColumn *ACol);
    void Remove(TOrviMarkerDefine *AMarkerDefine) { MarkerManager.Remove(AMarkerDefine); }
    // Looks every marker's column up again by its name.
    void Fixed();
    plat::JsonPtr SaveJson() const;
    // False for an entry without key values; markers whose column is
    // missing are skipped.
    bool ReadFromJson(const plat::JsonPtr &AJson);

private:
    const TOrviKeyFieldList &FKeyFieldList;
};

class TOrviGridMarkerDefine : public TOrviList<TOrviRowMarkerDefine>
{
public:
    void InitGrid(TGxCustomGrid *AGrid) { FKeyFieldList.InitGrid(AGrid); }
    TOrviKeyFieldList &KeyFieldList() { return FKeyFieldList; }
    void Fixed();
    // Matches the key list; IsMatch as TOrviKeyFieldList::Init.
    void UpdateKeyFiledList(const TOrviFieldList &AFieldList, bool &IsMatch) { FKeyFieldList.Init(AFieldList, IsMatch); }
    TOrviRowMarkerDefine *Find(std::int32_t AGridRow) const;
    TOrviRowMarkerDefine *AddByGridRow(std::int32_t AGridRow);
    // Deletes the file when no definition has a marker.
    void SaveToFile(const QString &AFileName) const;
    // A stored key list that differs from AFieldList loads nothing; a file
    // that cannot be read loads nothing and keys by AFieldList.
    void LoadFormFile(const QString &AFileName, const TOrviFieldList &AFieldList);
    plat::JsonPtr SaveJson() const;

private:
    void ReadRowMarkers(const plat::JsonPtr &ARowMarkers);

    TOrviKeyFieldList FKeyFieldList;
};
