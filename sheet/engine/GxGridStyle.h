#pragma once
// A cell, row, column or grid style: a handle onto an interned style record.

#include "GxGridResObject.h"
#include "GxStyleRecord.h"

#include <QtCore/QString>
#include <QtGui/QFont>

#include <functional>
#include <memory>

class TGxFont;
enum TGxFormatFlag : std::uint8_t;
class TGxGridStyle;

// Supplies the style a still-default style starts from when first changed.
using TGxGridStyleGetDefaultStyleEvent = std::function<void(TGxGridStyle *&ADefaultStyle)>;

// Styles never change a shared record: every setter copies the effective
// record, changes the copy and re-interns it, so two styles are equal exactly
// when they hold the same record. Each setter re-interns the whole record;
// bulk changes should use the combined setters (SetBorder, SetOptions).
class TGxGridStyle : public TGxGridResObject
{
public:
    TGxGridStyle();
    // A clone sharing AStyle's record, its font a copy of AStyle's.
    TGxGridStyle(const TGxGridStyle &AStyle);
    TGxGridStyle &operator=(const TGxGridStyle &) = delete;
    ~TGxGridStyle() override;

    void Assign(const TGxGridStyle &ASource);
    void Clear();
    bool Equal(const TGxGridStyle &AStyle) const { return IsEqual(AStyle); }
    bool IsDefault() const;

    // A copy of this style's own record.
    TGxStyleRecord Record() const;

    TGxStyleUsedAttribs UseAttributes() const;
    void SetUseAttributes(TGxStyleUsedAttribs AValue);
    TColor BgColor() const { return Record().BgColor; }
    void SetBgColor(TColor AValue);
    TGxGridHorzAlign HorzAlign() const { return Record().HorzAlign; }
    void SetHorzAlign(TGxGridHorzAlign AValue);
    TGxGridVertAlign VertAlign() const { return Record().VertAlign; }
    void SetVertAlign(TGxGridVertAlign AValue);
    int Indent() const { return Record().Indent; }
    void SetIndent(int AValue);
    int Pattern() const { return Record().Pattern; }
    void SetPattern(int AValue);
    TGxCellImageAlign ImageAlign() const { return Record().ImageAlign; }
    void SetImageAlign(TGxCellImageAlign AValue);
    int EdgeWidth() const { return Record().EdgeWidth; }
    void SetEdgeWidth(int AValue);

    int FormatIndex() const { return Record().FormatIndex; }
    void SetFormatIndex(int AValue);
    QString FormatString() const;
    void SetFormatString(const QString &AValue);

    TGxCellOptions Options() const;
    void SetOptions(TGxCellOptions AValue);
    void IncludeOptions(TGxCellOptions AOptions);
    void IncludeOptions(TGxCellOption AOption);
    void ExcludeOptions(TGxCellOptions AOptions);
    void ExcludeOptions(TGxCellOption AOption);
    bool WrapText() const { return Options().Contains(gcoWrapText); }
    void SetWrapText(bool AValue);
    bool Locked() const { return Options().Contains(gcoLocked); }
    void SetLocked(bool AValue) { SetOption(gcoLocked, AValue); }
    bool Hidden() const { return Options().Contains(gcoHidden); }
    void SetHidden(bool AValue) { SetOption(gcoHidden, AValue); }
    bool NotPrint() const { return Options().Contains(gcoNotPrint); }
    void SetNotPrint(bool AValue) { SetOption(gcoNotPrint, AValue); }
    bool ShrinkToFit() const { return Options().Contains(gcoShrinkToFit); }
    void SetShrinkToFit(bool AValue) { SetOption(gcoShrinkToFit, AValue); }
    bool DisableEditBox() const { return Options().Contains(gcoDisableEditBox); }
    void SetDisableEditBox(bool AValue) { SetOption(gcoDisableEditBox, AValue); }

    TColor GetBorderColor(TGxGridBorderSide ASide) const { return Record().BorderColor[ASide]; }
    TGxGridBorderStyle GetBorderStyle(TGxGridBorderSide ASide) const { return Record().BorderStyle[ASide]; }
    void SetBorderColor(TGxGridBorderSide ASide, TColor AColor);
    void SetBorderStyle(TGxGridBorderSide ASide, TGxGridBorderStyle AStyle);
    void SetBorder(TGxGridBorderSides ASides, TGxGridBorderStyle AStyle);
    void SetBorder(TGxGridBorderSides ASides, TColor AColor);
    void SetBorder(TGxGridBorderSides ASides, TGxGridBorderStyle AStyle, TColor AColor);
    void SetBorder(TGxGridBorderSide ASide, TGxGridBorderStyle AStyle, TColor AColor);

    TGxFont &Font() const { return *FFontWrapper; }
    void SetFont(const TGxFont &AFont);
    void SetFont(const QFont &AFont);
    QString FontName() const;
    void SetFontName(const QString &AValue);
    int FontSize() const { return Record().FontSize; }
    void SetFontSize(int AValue);
    TFontStyles FontStyle() const;
    void SetFontStyle(TFontStyles AValue);
    TColor FontColor() const { return Record().FontColor; }
    void SetFontColor(TColor AValue);
    int FontCharset() const { return Record().FontCharset; }
    void SetFontCharset(int AValue);
    // The drawing font, kept in step with the record's font fields.
    const QFont &VclFont() const { return FVclFont; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int AValue) { FPixelsPerInch = AValue; }
    void AssignFontTo(QFont &AFont) const { AFont = FVclFont; }

    const TGxGridStyleGetDefaultStyleEvent &OnGetDefaultStyle() const { return FOnGetDefaultStyle; }
    void SetOnGetDefaultStyle(TGxGridStyleGetDefaultStyleEvent AHandler) { FOnGetDefaultStyle = std::move(AHandler); }

    // Formatting through the process-wide format list.
    QString FormatNumber(TColor &AColor, double AValue) const;
    QString FormatNumber(double AValue) const;
    QString FormatEditDateTime(double AValue) const;
    bool IsDateTimeFormat() const;
    bool IsDateTimeFormatEx(bool &AHasDate) const;
    bool IsPercentFormat() const;
    bool IsScientificFormat() const;
    bool IsThousandFormat() const;

private:
    friend class TGxFont;

    template <class F>
    void Modify(F AChange);
    template <class F, class G>
    void ModifyFont(F AChangeRecord, G AChangeFont);
    TGxStyleRecord GetStyleData();
    void SetStyleData(const TGxStyleRecord &AData);
    void SetOption(TGxCellOption AOption, bool AValue);
    bool FirstSectionHas(TGxFormatFlag AFlag) const;

    QFont FVclFont;
    int FPixelsPerInch;
    std::unique_ptr<TGxFont> FFontWrapper;
    TGxGridStyleGetDefaultStyleEvent FOnGetDefaultStyle;
};

// The style that holds the default record; IsDefault compares with it.
TGxGridStyle &DefaultGridStyle();
