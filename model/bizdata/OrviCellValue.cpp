/*
 * Moves integers and date-times between grid cells and plain values, picking the path by the
 * cell's value type and falling back on the cell's own GetAsInteger where no conversion here fits.
 */
#include "OrviCellValue.h"

#include "GxValue.h"
#include "OrviFormatDateTime.h"

#include <cmath>
#include <limits>

namespace OrviCellValueP {

// Beyond this a long double no longer converts to std::int64_t.
constexpr long double Int64Limit = 9223372036854775808.0L;

} // namespace OrviCellValueP

std::int64_t TOrviCellValue::AsInt64(const TGxValue &ACell)
{
    if (ACell.ValueType() == zvtString) {
        bool ok = false;
        // The text "3000000000" is read whole here, though it exceeds 32 bits.
        const std::int64_t number = ACell.GetAsString().trimmed().toLongLong(&ok);
        return ok ? number : ACell.GetAsInteger();
    }
    if (!ACell.IsNumberValue())
        return ACell.GetAsInteger();
    const long double rounded = std::nearbyint(ACell.GetAsFloat());
    // 2^63 itself is refused while -2^63 still fits, hence >= above and < below.
    if (rounded >= OrviCellValueP::Int64Limit || rounded < -OrviCellValueP::Int64Limit)
        return ACell.GetAsInteger(); // raises: no integer holds it
    return std::int64_t(rounded);
}

void TOrviCellValue::SetAsInt64(TGxValue &ACell, std::int64_t AValue)
{
    // 2147483647 is stored as an integer, 2147483648 as the cell's number.
    if (AValue >= std::numeric_limits<std::int32_t>::min() && AValue <= std::numeric_limits<std::int32_t>::max())
        ACell.SetAsInteger(std::int32_t(AValue));
    else
        ACell.SetAsFloat(static_cast<long double>(AValue));
}

bool TOrviCellValue::TryAsDateTime(const TGxValue &ACell, double &AValue)
{
    if (ACell.IsNumberValue()) {
        AValue = ACell.GetAsDateTime();
        return true;
    }
    return ACell.ValueType() == zvtString && TOrviFormatDateTime::TryStrToDateTime(ACell.GetAsString(), AValue);
}
