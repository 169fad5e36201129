#include "GxGridStyle.h"

#include "CodePage.h"
#include "FormatSettings.h"
#include "GxFont.h"
#include "GxNumberFormatMask.h"
#include "GxResourceManager.h"
#include "Screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace {

constexpr int FontNameCapacity = 31;

// Holds an optional owner lock for the scope.
class TOwnerGuard
{
public:
    explicit TOwnerGuard(std::recursive_mutex *ALock)
    {
        if (ALock)
            FGuard.emplace(*ALock);
    }

private:
    std::optional<std::lock_guard<std::recursive_mutex>> FGuard;
};

TGxStyleRecord ReadRecord(PResource AResource)
{
    TGxStyleRecord r;
    std::memcpy(&r, AResource->Data(), sizeof r);
    return r;
}

// The GBK bytes of AName, cut at a character boundary to fit 31 bytes.
QByteArray FontNameBytes(const QString &AName)
{
    // Every character takes at least one byte, a surrogate pair one "?".
    QString name = AName.left(2 * FontNameCapacity);
    QByteArray bytes = plat::ToAnsi(name);
    while (bytes.size() > FontNameCapacity) {
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
        bytes = plat::ToAnsi(name);
    }
    return bytes;
}

QString NameOf(const TGxStyleRecord &r)
{
    return plat::FromAnsi(QByteArray(reinterpret_cast<const char *>(r.FontName + 1), r.FontName[0]));
}

void ApplyStyle(QFont &AFont, TFontStyles AStyle)
{
    AFont.setBold(AStyle.Contains(fsBold));
    AFont.setItalic(AStyle.Contains(fsItalic));
    AFont.setUnderline(AStyle.Contains(fsUnderline));
    AFont.setStrikeOut(AStyle.Contains(fsStrikeOut));
}

void ApplySize(QFont &AFont, int ASize)
{
    if (ASize > 0)
        AFont.setPointSize(ASize);
}

// The drawing font of the default record, made once: fonts share their data.
const QFont &DefaultVclFont()
{
    static const QFont font = [] {
        const TGxStyleRecord r = TGxStyleRecord::Default();
        QFont f(NameOf(r));
        ApplySize(f, r.FontSize);
        ApplyStyle(f, TFontStyles::FromBits(r.FontStyle));
        return f;
    }();
    return font;
}

TGxStyleUsedAttribs Attribs(const TGxStyleRecord &r) { return TGxStyleUsedAttribs::FromBits(r.UseAttributes); }
void Mark(TGxStyleRecord &r, TGxStyleUsedAttribs AGroups) { r.UseAttributes = static_cast<std::uint8_t>((Attribs(r) + AGroups).Bits()); }
TGxCellOptions OptionsOf(const TGxStyleRecord &r) { return TGxCellOptions::FromBits(r.Options); }

} // namespace

TGxGridStyle::TGxGridStyle()
    : FPixelsPerInch(plat::PixelsPerInch())
    , FFontWrapper(std::make_unique<TGxFont>(*this))
{
    const TGxStyleRecord data = TGxStyleRecord::Default();
    FResource = GridResourceManager().AllocResource(&data);
    FVclFont = DefaultVclFont();
}

TGxGridStyle::TGxGridStyle(const TGxGridStyle &AStyle)
    : TGxGridResObject()
    , FPixelsPerInch(AStyle.FPixelsPerInch)
    , FFontWrapper(std::make_unique<TGxFont>(*this))
{
    {
        TOwnerGuard source(AStyle.OwnerCriticalSection());
        GridResourceManager().AssignResource(*this, AStyle.FResource);
    }
    FVclFont = AStyle.FVclFont;
}

TGxGridStyle::~TGxGridStyle()
{
    GridResourceManager().FreeResource(FResource);
}

void TGxGridStyle::Assign(const TGxGridStyle &ASource)
{
    {
        TOwnerGuard target(OwnerCriticalSection());
        TOwnerGuard source(ASource.OwnerCriticalSection());
        GridResourceManager().AssignResource(*this, ASource.FResource);
    }
    FVclFont = ASource.FVclFont;
    FPixelsPerInch = ASource.FPixelsPerInch;
}

void TGxGridStyle::Clear()
{
    Assign(DefaultGridStyle());
}

bool TGxGridStyle::IsDefault() const
{
    return FResource == DefaultGridStyle().FResource;
}

TGxStyleRecord TGxGridStyle::Record() const
{
    return ReadRecord(FResource);
}

// The record a change starts from: a still-default style starts from the
// style its owner names (a cell from its row, column or grid), following
// that style's own default in turn; a cycle stops the walk.
TGxStyleRecord TGxGridStyle::GetStyleData()
{
    if (!FOnGetDefaultStyle || !IsDefault())
        return Record();
    const TGxGridStyle *source = this;
    std::vector<const TGxGridStyle *> seen{this};
    while (source->IsDefault() && source->FOnGetDefaultStyle) {
        TGxGridStyle *next = nullptr;
        source->FOnGetDefaultStyle(next);
        if (!next || std::find(seen.begin(), seen.end(), next) != seen.end())
            break;
        seen.push_back(next);
        source = next;
    }
    if (source != this)
        FVclFont = source->FVclFont;
    return source->Record();
}

void TGxGridStyle::SetStyleData(const TGxStyleRecord &AData)
{
    TOwnerGuard owner(OwnerCriticalSection());
    GridResourceManager().ChangeResource(*this, &AData);
}

template <class F>
void TGxGridStyle::Modify(F AChange)
{
    TGxStyleRecord data = GetStyleData();
    AChange(data);
    SetStyleData(data);
}

// A font change sets the record field and the drawing font to the same value.
template <class F, class G>
void TGxGridStyle::ModifyFont(F AChangeRecord, G AChangeFont)
{
    Modify([&](TGxStyleRecord &r) {
        AChangeRecord(r);
        Mark(r, {uaFont});
        AChangeFont(FVclFont);
    });
    FFontWrapper->Changed();
}

TGxStyleUsedAttribs TGxGridStyle::UseAttributes() const { return Attribs(Record()); }

void TGxGridStyle::SetUseAttributes(TGxStyleUsedAttribs AValue)
{
    Modify([&](TGxStyleRecord &r) { r.UseAttributes = static_cast<std::uint8_t>(AValue.Bits()); });
}

void TGxGridStyle::SetBgColor(TColor AValue)
{
    Modify([&](TGxStyleRecord &r) {
        if (AValue == clNone) {
            r.BgColor = DefaultGridStyle().BgColor();
            return;
        }
        r.BgColor = AValue;
        Mark(r, {uaBackground});
    });
}

void TGxGridStyle::SetHorzAlign(TGxGridHorzAlign AValue)
{
    Modify([&](TGxStyleRecord &r) { r.HorzAlign = AValue; Mark(r, {uaAlignment}); });
}

void TGxGridStyle::SetVertAlign(TGxGridVertAlign AValue)
{
    Modify([&](TGxStyleRecord &r) { r.VertAlign = AValue; Mark(r, {uaAlignment}); });
}

void TGxGridStyle::SetIndent(int AValue)
{
    Modify([&](TGxStyleRecord &r) { r.Indent = static_cast<std::uint8_t>(AValue); Mark(r, {uaAlignment}); });
}

void TGxGridStyle::SetPattern(int AValue)
{
    Modify([&](TGxStyleRecord &r) { r.Pattern = AValue; });
}

void TGxGridStyle::SetImageAlign(TGxCellImageAlign AValue)
{
    Modify([&](TGxStyleRecord &r) { r.ImageAlign = AValue; Mark(r, {uaBackground}); });
}

void TGxGridStyle::SetEdgeWidth(int AValue)
{
    Modify([&](TGxStyleRecord &r) { r.EdgeWidth = AValue; Mark(r, {uaBackground}); });
}

void TGxGridStyle::SetFormatIndex(int AValue)
{
    if (AValue == FormatIndex())
        return;
    Modify([&](TGxStyleRecord &r) { r.FormatIndex = static_cast<std::uint16_t>(AValue); Mark(r, {uaFormat}); });
}

QString TGxGridStyle::FormatString() const
{
    return GridResourceManager().FormatString(FormatIndex());
}

void TGxGridStyle::SetFormatString(const QString &AValue)
{
    SetFormatIndex(GridResourceManager().AddFormatString(AValue));
}

TGxCellOptions TGxGridStyle::Options() const { return OptionsOf(Record()); }

void TGxGridStyle::SetOptions(TGxCellOptions AValue)
{
    Modify([&](TGxStyleRecord &r) {
        if (!(AValue - OptionsOf(r)).Empty())
            Mark(r, {uaOptions});
        if (AValue.Intersects({gcoWrapText, gcoShrinkToFit}))
            Mark(r, {uaAlignment});
        if (AValue.Intersects({gcoLocked, gcoDisableEditBox}))
            Mark(r, {uaProtection});
        r.Options = AValue.Bits();
    });
}

void TGxGridStyle::IncludeOptions(TGxCellOptions AOptions)
{
    Modify([&](TGxStyleRecord &r) {
        if (!(AOptions - OptionsOf(r)).Empty())
            Mark(r, {uaOptions});
        if (AOptions.Contains(gcoWrapText))
            Mark(r, {uaAlignment});
        if (AOptions.Contains(gcoLocked))
            Mark(r, {uaProtection});
        r.Options = (OptionsOf(r) + AOptions).Bits();
    });
}

void TGxGridStyle::IncludeOptions(TGxCellOption AOption)
{
    Modify([&](TGxStyleRecord &r) {
        if (AOption == gcoWrapText || AOption == gcoShrinkToFit)
            Mark(r, {uaAlignment});
        if (AOption == gcoLocked || AOption == gcoDisableEditBox)
            Mark(r, {uaProtection});
        if (!OptionsOf(r).Contains(AOption)) {
            Mark(r, {uaOptions});
            r.Options = (OptionsOf(r) + TGxCellOptions{AOption}).Bits();
        }
    });
}

void TGxGridStyle::ExcludeOptions(TGxCellOptions AOptions)
{
    Modify([&](TGxStyleRecord &r) { r.Options = (OptionsOf(r) - AOptions).Bits(); });
}

void TGxGridStyle::ExcludeOptions(TGxCellOption AOption)
{
    Modify([&](TGxStyleRecord &r) {
        r.Options = (OptionsOf(r) - TGxCellOptions{AOption}).Bits();
        if (AOption == gcoWrapText || AOption == gcoShrinkToFit)
            Mark(r, {uaAlignment});
        if (AOption == gcoLocked)
            Mark(r, {uaProtection});
    });
}

void TGxGridStyle::SetOption(TGxCellOption AOption, bool AValue)
{
    if (AValue)
        IncludeOptions(AOption);
    else
        ExcludeOptions(AOption);
}

void TGxGridStyle::SetWrapText(bool AValue)
{
    Modify([&](TGxStyleRecord &r) {
        const TGxCellOptions wrap{gcoWrapText};
        r.Options = (AValue ? OptionsOf(r) + wrap : OptionsOf(r) - wrap).Bits();
        Mark(r, {uaAlignment});
    });
}

void TGxGridStyle::SetBorderColor(TGxGridBorderSide ASide, TColor AColor)
{
    Modify([&](TGxStyleRecord &r) { r.BorderColor[ASide] = AColor; Mark(r, {uaBorder}); });
}

void TGxGridStyle::SetBorderStyle(TGxGridBorderSide ASide, TGxGridBorderStyle AStyle)
{
    Modify([&](TGxStyleRecord &r) { r.BorderStyle[ASide] = AStyle; Mark(r, {uaBorder}); });
}

void TGxGridStyle::SetBorder(TGxGridBorderSide ASide, TGxGridBorderStyle AStyle, TColor AColor)
{
    SetBorder(TGxGridBorderSides{ASide}, AStyle, AColor);
}

namespace {

template <class F>
void ForEachSide(TGxGridBorderSides ASides, F AAction)
{
    for (int side = 0; side < GxBorderSideCount; ++side) {
        if (ASides.Contains(static_cast<TGxGridBorderSide>(side)))
            AAction(side);
    }
}

} // namespace

void TGxGridStyle::SetBorder(TGxGridBorderSides ASides, TGxGridBorderStyle AStyle, TColor AColor)
{
    Modify([&](TGxStyleRecord &r) {
        ForEachSide(ASides, [&](int side) {
            r.BorderStyle[side] = AStyle;
            r.BorderColor[side] = AColor;
        });
        Mark(r, {uaBorder});
    });
}

void TGxGridStyle::SetBorder(TGxGridBorderSides ASides, TColor AColor)
{
    Modify([&](TGxStyleRecord &r) {
        ForEachSide(ASides, [&](int side) { r.BorderColor[side] = AColor; });
        Mark(r, {uaBorder});
    });
}

// Line styles alone do not mark the border group: a border only counts as
// set once it has a colour.
void TGxGridStyle::SetBorder(TGxGridBorderSides ASides, TGxGridBorderStyle AStyle)
{
    Modify([&](TGxStyleRecord &r) { ForEachSide(ASides, [&](int side) { r.BorderStyle[side] = AStyle; }); });
}

void TGxGridStyle::SetFont(const TGxFont &AFont)
{
    FFontWrapper->Assign(AFont);
}

void TGxGridStyle::SetFont(const QFont &AFont)
{
    FFontWrapper->Assign(AFont);
}

QString TGxGridStyle::FontName() const
{
    return NameOf(Record());
}

void TGxGridStyle::SetFontName(const QString &AValue)
{
    const QByteArray bytes = FontNameBytes(AValue);
    ModifyFont(
        [&](TGxStyleRecord &r) {
            std::memset(r.FontName, 0, sizeof r.FontName);
            r.FontName[0] = static_cast<std::uint8_t>(bytes.size());
            std::memcpy(r.FontName + 1, bytes.constData(), bytes.size());
        },
        [&](QFont &f) { f.setFamily(plat::FromAnsi(bytes)); });
}

void TGxGridStyle::SetFontSize(int AValue)
{
    ModifyFont([&](TGxStyleRecord &r) { r.FontSize = AValue; }, [&](QFont &f) { ApplySize(f, AValue); });
}

TFontStyles TGxGridStyle::FontStyle() const { return TFontStyles::FromBits(Record().FontStyle); }

void TGxGridStyle::SetFontStyle(TFontStyles AValue)
{
    ModifyFont([&](TGxStyleRecord &r) { r.FontStyle = static_cast<std::uint8_t>(AValue.Bits()); },
               [&](QFont &f) { ApplyStyle(f, AValue); });
}

// Colour and charset are not part of a drawing font here: only the record changes.
void TGxGridStyle::SetFontColor(TColor AValue)
{
    ModifyFont([&](TGxStyleRecord &r) { r.FontColor = AValue; }, [](QFont &) {});
}

void TGxGridStyle::SetFontCharset(int AValue)
{
    ModifyFont([&](TGxStyleRecord &r) { r.FontCharset = static_cast<std::uint8_t>(AValue); }, [](QFont &) {});
}

TGxGridStyle &DefaultGridStyle()
{
    static TGxGridStyle style;
    return style;
}

namespace {

constexpr long long MSecsPerDay = 86400000;

// The list text of AIndex when it is a format of its own (not General).
bool HasOwnFormat(int AIndex)
{
    return AIndex > 0 && GridResourceManager().HasFormatText(AIndex);
}

} // namespace

QString TGxGridStyle::FormatNumber(TColor &AColor, double AValue) const
{
    switch (const int index = FormatIndex()) {
    case 11: return GxScientificText(AValue);
    case 12: return FormatFraction(AValue, 9);
    case 13: return FormatFraction(AValue, 99);
    case 14: return plat::DateToStr(AValue);
    case 20: return plat::FormatDateTime(QStringLiteral("t"), AValue);
    default: {
        if (!HasOwnFormat(index))
            return GxGeneralText(AValue);
        const TGxNumberFormatMask &mask = GridResourceManager().FormatMask(index);
        const QString text = mask.FormatNumber(AValue);
        mask.GetColor(AColor, AValue);
        return text;
    }
    }
}

QString TGxGridStyle::FormatNumber(double AValue) const
{
    TColor unused = 0;
    return FormatNumber(unused, AValue);
}

// The text an in-place editor starts from: the full date, and the time of
// day unless it is midnight, with a four-digit year whatever the locale says.
QString TGxGridStyle::FormatEditDateTime(double AValue) const
{
    const plat::FormatSettings &fs = plat::FormatSettings::Current();
    const QString time = fs.LongTimeFormat.isEmpty() ? QStringLiteral("H:mm:ss") : fs.LongTimeFormat;
    const QString date = fs.ShortDateFormat.isEmpty() ? QStringLiteral("yyyy-m-d") : fs.ShortDateFormat;
    const long long timeOfDay = std::llround(std::fabs(AValue - std::trunc(AValue)) * MSecsPerDay) % MSecsPerDay;
    const QString format = AValue < 0 ? time : timeOfDay == 0 ? date : date + u' ' + time;
    TGxNumberFormatMask mask;
    mask.SetMask(format);
    mask.WidenFirstYear();
    return mask.FormatNumber(AValue);
}

bool TGxGridStyle::FirstSectionHas(TGxFormatFlag AFlag) const
{
    if (!HasOwnFormat(FormatIndex()))
        return false;
    const TGxFormatSection *first = GridResourceManager().FormatMask(FormatIndex()).Section(0);
    return first && first->Flags.Contains(AFlag);
}

bool TGxGridStyle::IsDateTimeFormat() const { return FirstSectionHas(ffDateTime); }
bool TGxGridStyle::IsPercentFormat() const { return FirstSectionHas(ffPercent); }
bool TGxGridStyle::IsScientificFormat() const { return FirstSectionHas(ffScientific); }
bool TGxGridStyle::IsThousandFormat() const { return FirstSectionHas(ffThousands); }

bool TGxGridStyle::IsDateTimeFormatEx(bool &AHasDate) const
{
    AHasDate = false;
    if (!HasOwnFormat(FormatIndex()))
        return false;
    return GridResourceManager().FormatMask(FormatIndex()).IsDateTimeEx(AHasDate);
}
