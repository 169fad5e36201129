#pragma once
// One proxy's properties as a table: the registration order, the type code
// and choice items, and how each reads and writes its window. A row without
// a writer is read-only and not handled on writing.

#include "OrviException.h"
#include "OrviPtyEditors.h"
#include "OrviPtysRegister.h"
#include "OrviSheetInfo.h"
#include "OrviTitledUnitViewIntf.h"
#include "OrviVariant.h"

#include <QtCore/QStringList>

#include <functional>
#include <span>
#include <vector>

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
    QStringList Items;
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
    return std::int64_t(ColorToAlphaColor(AColor));
}

inline plat::TColor ValueColor(const TOrviVariant &AValue)
{
    return AlphaColorToColor(std::uint32_t(AValue.ToInt64()));
}

// Shown and read as 0 unless centred (1) or right (2).
inline TOrviVariant TitleAlignValue(TOrviSheetInfo &AInfo)
{
    const TOrviTitleHorzAlign align = AInfo.TitleHorzAlign();
    return align == thaCenter || align == thaRight ? int(align) : 0;
}

inline TOrviTitleHorzAlign ValueTitleAlign(const TOrviVariant &AValue)
{
    const std::int64_t value = AValue.ToInt64();
    return value == 1 ? thaCenter : value == 2 ? thaRight : thaLeft;
}

// The name and title properties every titled unit view has, first, then
// AOwnRows. TView is an IOrviTitledUnitView.
template <typename TView>
std::vector<TRow<TView>> WithTitleRows(std::vector<TRow<TView>> AOwnRows)
{
    std::vector<TRow<TView>> rows{
        {u"名称", Text, {}, [](TView &V) { return TOrviVariant(V.GetInnerName()); }, {}},
        {u"标题", Text, {}, [](TView &V) { return TOrviVariant(V.Caption()); },
         [](TView &V, const TOrviVariant &A) { V.UpdateCaption(A.ToText()); }},
        {u"显示标题", Boolean, {}, [](TView &V) { return TOrviVariant(V.UnitSheetInfo()->TitleBarVisible()); },
         [](TView &V, const TOrviVariant &A) { V.SetTitleBarVisible(A.ToBoolean()); }},
        {u"标题对齐方式", Choice, {u"左对齐"_qs, u"居中对齐"_qs, u"右对齐"_qs},
         [](TView &V) { return TitleAlignValue(*V.UnitSheetInfo()); },
         [](TView &V, const TOrviVariant &A) { V.SetTitleHorzAlign(ValueTitleAlign(A)); }},
        {u"标题背景颜色", Color, {}, [](TView &V) { return ColorValue(V.UnitSheetInfo()->TitleBarColor()); },
         [](TView &V, const TOrviVariant &A) { V.SetTitleBarColor(ValueColor(A)); }},
        {u"标题高度", Integer, {}, [](TView &V) { return TOrviVariant(V.UnitSheetInfo()->TitleBarHeight()); },
         [](TView &V, const TOrviVariant &A) { V.SetTitleBarHeight(int(A.ToInt64())); }},
        {u"标题字体", Font, {}, [](TView &V) { return TOrviVariant(V.TitleBarFontText()); },
         [](TView &V, const TOrviVariant &A) {
             V.UnitSheetInfo()->SetTitleFontData(A.ToText());
             V.ApplyTitleBarFont(A.ToText());
         }},
    };
    rows.insert(rows.end(), std::make_move_iterator(AOwnRows.begin()), std::make_move_iterator(AOwnRows.end()));
    return rows;
}

} // namespace OrviLayoutPty
