/*
 * Turns cells into the text that filters work with, and packs a column and row into one number and
 * back. Both kinds of cell go through a switch on the field's type and share the float and Boolean
 * texts, so a value should read alike from either source. A biz cell falls back to its own text
 * when conversion throws, while an exception from a grid cell reaches the caller.
 */
#include "OrviFillerHelper.h"

#include "FormatSettings.h"
#include "GxCell.h"
#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviDataRowCellConverter.h"

#include <QtCore/QtGlobal>

#include <exception>

namespace OrviFillerHelperP {

// Fifteen significant digits are within what a double keeps, so rounding noise such as
// 0.30000000000000004 comes out as 0.3.
QString FloatText(long double AValue)
{
    return plat::FloatToStrF(AValue, plat::TFloatFormat::ffGeneral, 15, 0);
}

QString BooleanText(bool AValue)
{
    return AValue ? QStringLiteral("True") : QStringLiteral("False");
}

// The cell must not be null and the conversions may throw; GetFieldCellStrValue sees to both.
QString ConvertedText(TOrviFieldType AType, const TOrviBizCell &ACell)
{
    switch (AType) {
    case lftInteger:
    case lftBigInt:
        return QString::number(ACell.AsInteger());
    case lftFloat:
    case lftDouble:
        return FloatText(ACell.AsFloat());
    case lftBoolean:
        return BooleanText(ACell.AsBoolean());
    case lftDate:
    case lftTime:
    case lftTimestamp:
        return TOrviDataRowCellConverter::GetDataTimeOrviValue(AType, ACell);
    default:
        return ACell.AsString();
    }
}

} // namespace OrviFillerHelperP

// Column 3, row 25 gives 3 × 100000 + 25 = 300025. The column is widened first, since the product
// would overflow 32 bits from column 21475 on.
void TOrviFillerHelper::CellToPosition(std::int32_t ACol, std::int32_t ARow, std::int64_t &APosition)
{
    Q_ASSERT(ARow >= 0 && ARow < RowsPerColumn);
    APosition = std::int64_t(ACol) * RowsPerColumn + ARow;
}

// 300025 gives back column 3 by division and row 25 as the remainder.
void TOrviFillerHelper::PositionToCell(std::int64_t APosition, std::int32_t &ACol, std::int32_t &ARow)
{
    ACol = std::int32_t(APosition / RowsPerColumn);
    ARow = std::int32_t(APosition % RowsPerColumn);
}

QString TOrviFillerHelper::GetFieldCellStrValue(const TOrviBizField &AField, const TOrviBizCell &AValueCell)
{
    if (AValueCell.IsNull())
        return {};
    try {
        return OrviFillerHelperP::ConvertedText(AField.FieldType(), AValueCell);
    } catch (const std::exception &) {
        return AValueCell.AsString();
    }
}

QString TOrviFillerHelper::GetFieldCellStrValue(const TOrviBizField &AField, const TGxCell &AValueCell)
{
    return GetFieldCellStrValue(AField.FieldType(), AValueCell);
}

QString TOrviFillerHelper::GetFieldCellStrValue(TOrviFieldType AFieldType, const TGxCell &AValueCell)
{
    if (AValueCell.IsEmpty())
        return {};
    switch (AFieldType) {
    case lftInteger:
    case lftBigInt:
        // Read through the float so that 64-bit integers stay whole.
        return QString::number(static_cast<qint64>(AValueCell.GetAsFloat()));
    case lftFloat:
    case lftDouble:
        return OrviFillerHelperP::FloatText(AValueCell.GetAsFloat());
    case lftBoolean:
        return OrviFillerHelperP::BooleanText(AValueCell.GetAsBoolean());
    case lftDate:
    case lftTime:
    case lftTimestamp:
        return TOrviDataRowCellConverter::GetDataTimeOrviValue(AFieldType, AValueCell);
    default:
        return AValueCell.GetAsString();
    }
}
