#pragma once
// The text a field's cell gives a filter, and grid cell positions packed
// into one number (column × 100000 + row).

#include <QtCore/QString>

#include <cstdint>

class TGxCell;
class TOrviBizCell;
class TOrviBizField;
enum TOrviFieldType : std::uint8_t;

class TOrviFillerHelper
{
public:
    static constexpr std::int64_t RowsPerColumn = 100000;

    // Rows of RowsPerColumn or more cannot be packed (asserted in debug builds).
    static void CellToPosition(std::int32_t ACol, std::int32_t ARow, std::int64_t &APosition);
    static void PositionToCell(std::int64_t APosition, std::int32_t &ACol, std::int32_t &ARow);

    // Empty for an empty cell; integers whole, floats as general float
    // texts, Booleans "True" or "False", dates, times and date-times in the
    // client's texts, anything else the cell's text. A biz cell that fails
    // to convert gives its text.
    static QString GetFieldCellStrValue(const TOrviBizField &AField, const TOrviBizCell &AValueCell);
    static QString GetFieldCellStrValue(const TOrviBizField &AField, const TGxCell &AValueCell);
    // The same for a grid cell of a field of that type.
    static QString GetFieldCellStrValue(TOrviFieldType AFieldType, const TGxCell &AValueCell);
};
