#pragma once
// Cell kinds and number formats of grid cells and data-grid columns by
// field type, and a template table laid out as the columns of a data grid.
//
//   type                  cell kind    cell format  column kind  column default format
//   lftString             text box     "@"          default      "@"
//   lftInteger, lftBigInt text box     cleared      default      none
//   lftFloat, lftDouble   default      cleared      default      none
//   lftBoolean            check box    cleared      check box    none
//   dates and times       calendar     its format   unchanged    its format
//   lftMemo, lftImage, lftFile: unchanged

#include "OrviFieldType.h"

#include <QtCore/QString>

class TGxCell;
class TGxCustomDataGrid;
class TGxDataGridColumn;
class TOrviFieldMap;
class TOrviTableMap;

enum class TOrviColumnCellType { Convert, Ignore };

class TOrviFieldTypeToCellStyle
{
public:
    TOrviFieldTypeToCellStyle() = delete;

    // "yyyy-MM-dd", "HH:mm:ss", "yyyy-MM-dd HH:mm:ss" for the date, time and
    // timestamp types; "@" otherwise.
    static QString GetDateTimeFormatStr(TOrviFieldType AFieldType);
    // A new kind replaces the cell object: the answer is the cell now at
    // ACell's position (ACell itself when the kind stayed).
    static TGxCell &ConvertCell(TOrviFieldType AFieldType, TGxCustomDataGrid &ACellGrid, TGxCell &ACell);
    // The format is set only on a column without one, the field's format
    // winning over the type's default.
    static void FieldTypeToColumn(TOrviFieldType AFieldType, const QString &AFieldFormatStr,
                                  TGxDataGridColumn &AColumn);
    // Title, name, width, visibility and the field as the column's data;
    // with Convert also the kind and format of the field's type.
    static void ConvertColumn(TOrviFieldMap &AField, TGxDataGridColumn &AColumn, TOrviColumnCellType ACellType);
    // The columns up to the map's grid range right, each field's column set
    // up and marked bound (tag "1"); the non-fixed columns that were there
    // and hold no field are deleted.
    static void TableMapToGridColumn(const TOrviTableMap &ATableMap, TGxCustomDataGrid &AGrid);
    // Saved form-list layouts set their columns up through ConvertColumn,
    // cell kinds included.
    static void RegisterFormListColumns();
};
