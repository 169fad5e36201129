#pragma once
// Checks of one filled grid cell against its field: the typed value by the
// field type, then the field's input validation rules; before saving also
// must-fill and pictures. Each check answers true when the cell is faulty
// and then gives the message to show.

#include "OrviFieldType.h"

#include <QtCore/QString>

class TGxCell;
class TOrviFieldMap;

class TOrviFillInValidateChecker
{
public:
    TOrviFillInValidateChecker() = delete;

    // A formula passes; integers and numbers must read as such (integers
    // 64-bit), Booleans as a yes/no word, dates and times in the client's
    // formats or as a number shown in a date-time format.
    static bool CheckFillingCell(TOrviFieldMap &AFieldMap, const TGxCell &ACell, QString &AInvalidateMsg);
    // An editable must-fill field needs its picture or a value (Booleans
    // excepted); a filled cell is checked by CheckFillingCell.
    static bool CheckFilledCell(TOrviFieldMap &AFieldMap, const TGxCell &AFillCell, QString &AInvalidateMsg);
    // Whether a value of ASrcType may fill a field of ATargetType.
    static bool CheckFillType(TOrviFieldType ASrcType, TOrviFieldType ATargetType);
};
