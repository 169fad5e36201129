#pragma once
// Writes business values into grid cells and reads them back, by field
// type. Integers are 64-bit; pictures keep their key and files their
// attachment information in the cell's tag text (an attachment cell shows
// the file). A cell holding a formula keeps it against row values. The
// comparing forms write only what differs and report IsSameValue false
// when they wrote.

#include "OrviFieldMap.h"
#include "OrviFieldType.h"

#include <QtCore/QString>

struct TGxFormulaValue;
class TGxCell;
class TOrviBizCell;
class TOrviDataRow;

// Whether reading an empty cell into a row leaves the row's value alone.
enum class TOrviEmptyCell { Write, Ignore };

class TOrviDataRowCellConverter
{
public:
    TOrviDataRowCellConverter() = delete;

    // latFormula writes the row's text as the formula, latFormatString as
    // the number format; other kinds write the value.
    static void SetRecValueToCell(TGxCell &AValueCell, const TOrviDataRow &ADataRow, int AColumnIndex,
                                  TOrviFieldType AFieldType, TOrviAssignType AAssignType = latValue);
    static void SetRecValueToCell(TGxCell &AValueCell, const TOrviDataRow &ADataRow, int AColumnIndex,
                                  TOrviFieldType AFieldType, bool &IsSameValue,
                                  TOrviAssignType AAssignType = latValue);
    // A formula-engine value converted to the field type; null, and an empty
    // text for a type other than lftString and lftMemo, clear the cell.
    static void SetValueToCell(TGxCell &AValueCell, const TGxFormulaValue &AValue, TOrviFieldType AFieldType,
                               TOrviAssignType AAssignType = latValue);
    static void SetValueToCell(TGxCell &AValueCell, const TGxFormulaValue &AValue, TOrviFieldType AFieldType,
                               bool &IsSameValue, TOrviAssignType AAssignType = latValue);
    static void SetCellValueToRec(const TGxCell &ACell, TOrviDataRow &ADataRow, int AColumnIndex,
                                  TOrviFieldType AFieldType, TOrviEmptyCell AEmptyCell);
    static void SetRecValueToRec(const TOrviDataRow &ASrcDataRow, int ASrcValueIndex, TOrviDataRow &ADestDataRow,
                                 int ADestValueIndex);
    // The stored text of a date, time or timestamp cell: empty for a blank
    // text, the trimmed text of a cell holding one, else its date-time.
    static QString GetDataTimeOrviValue(TOrviFieldType AFieldType, const TGxCell &ACell);
    // A business cell's floating-point value formatted, unless its text is blank.
    static QString GetDataTimeOrviValue(TOrviFieldType AFieldType, const TOrviBizCell &ACell);
};
