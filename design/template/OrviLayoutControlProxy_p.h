/*
 * Registers, reads and writes a window's properties from one span of rows, so the three share the
 * same names. RegisterRows walks the span in order; ReadRow and WriteRow look up a row through
 * FindRow and call its function on the target. A failed lookup ends in an
 * EOrviPropNotFindException that carries the operation and the property name.
 */
#pragma once
// One proxy's properties as a table: the registration order, the type code
// and choice items, and how each reads and writes its window. A row without
// a writer is read-only and not handled on writing.

#include "OrviException.h"
#include "OrviPtyEditors.h"
#include "OrviPtysRegister.h"
#include "OrviVariant.h"

#include <QtCore/QStringList>

#include <functional>
#include <span>

namespace OrviLayoutPty {

inline constexpr int Text = 1;
inline constexpr int Integer = 2;
inline constexpr int Boolean = 3;
inline constexpr int Choice = 5;
inline constexpr int Set = 11;
inline constexpr int Font = 13;
inline constexpr int Color = 10002;

template <typename TTarget>
struct TRow
{
    const char16_t *Name;
    int Type;
    // Empty for a plain property; any entry makes RegisterRows register it as an enumeration.
    QStringList Items;
    // Must be set in each row that can be read, as ReadRow calls it without a test.
    std::function<TOrviVariant(TTarget &)> Read;
    std::function<void(TTarget &, const TOrviVariant &)> Write;
};

template <typename TTarget>
void RegisterRows(IClassInfoRegister *AInfo, std::span<const TRow<TTarget>> ARows)
{
    for (const TRow<TTarget> &row : ARows) {
        const QString name = QString::fromUtf16(row.Name);
        if (row.Items.isEmpty())
            AddClassProperty(AInfo, name, row.Type, !row.Write);
        else
            AddClassEnumProperty(AInfo, name, row.Items, !row.Write, row.Type);
    }
}

// Compares case-sensitively; of two rows with the same name the first wins.
template <typename TTarget>
const TRow<TTarget> *FindRow(std::span<const TRow<TTarget>> ARows, const QString &AName)
{
    for (const TRow<TTarget> &row : ARows)
        if (AName == QString::fromUtf16(row.Name))
            return &row;
    return nullptr;
}

template <typename TTarget>
TOrviVariant ReadRow(std::span<const TRow<TTarget>> ARows, TTarget &ATarget, const QString &AName)
{
    const TRow<TTarget> *row = FindRow(ARows, AName);
    if (!row)
        throw EOrviPropNotFindException(QStringLiteral("GetProperty"), AName);
    return row->Read(ATarget);
}

template <typename TTarget>
void WriteRow(std::span<const TRow<TTarget>> ARows, TTarget &ATarget, const QString &AName,
              const TOrviVariant &AValue)
{
    const TRow<TTarget> *row = FindRow(ARows, AName);
    if (!row || !row->Write)
        throw EOrviPropNotFindException(QStringLiteral("SetProperty"), AName);
    row->Write(ATarget, AValue);
}

// Colour properties hold 0xAARRGGBB with alpha FF.
inline TOrviVariant ColorValue(plat::TColor AColor)
{
    // Widened to 64 bits because alpha FF exceeds a signed 32-bit integer: 0xFF000000 is
    // 4278190080.
    return std::int64_t(ColorToAlphaColor(AColor));
}

inline plat::TColor ValueColor(const TOrviVariant &AValue)
{
    // The cast keeps the low 32 bits, so -16777216 is also read as 0xFF000000.
    return AlphaColorToColor(std::uint32_t(AValue.ToInt64()));
}

} // namespace OrviLayoutPty
