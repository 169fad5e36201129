#pragma once
// A grid cell's value read and written as business data holds it. Integers
// are 64-bit: the cell's own integer is 32 bits, so a larger value is kept
// as the cell's number, which holds every 64-bit integer exactly, and read
// back whole. Date-times are read without raising for a text that is none.

#include <cstdint>

class TGxValue;

class TOrviCellValue
{
public:
    TOrviCellValue() = delete;

    // The cell's number rounded (ties to even), its integer or Boolean, or
    // its text read as a 64-bit integer; 0 for null. Anything else raises
    // the grid's conversion error, as the cell's own integer read does.
    static std::int64_t AsInt64(const TGxValue &ACell);
    static void SetAsInt64(TGxValue &ACell, std::int64_t AValue);
    // A number, or a text in the client's date-time formats; false otherwise.
    static bool TryAsDateTime(const TGxValue &ACell, double &AValue);
};
