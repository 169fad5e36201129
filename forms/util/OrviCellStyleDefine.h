#pragma once
// Partial cell styles that client procedures apply to the cells of matching
// rows, stored as JSON in templates. Only the parts whose IsApply flag is
// set take effect; the rest of a cell's style stays as it is.

#include "GxStyleRecord.h"
#include "OrviBean.h"

#include <memory>

class TGxCell;
class TGxFont;

class TOrviRuleStyleDefine : public TOrviItemBean
{
public:
    virtual void Apply(TGxCell &ACell) const = 0;
};

class TOrviCellStyleDefine : public TOrviRuleStyleDefine
{
public:
    // Copies every field; a missing source changes nothing.
    void Assign(const TOrviCellStyleDefine *ASource);
    std::unique_ptr<TOrviCellStyleDefine> Clone() const;

    // Every field goes back to its default before the keys are read; a
    // colour text that is no number raises EConvertError.
    void ReadFromJson(const plat::JsonPtr &ABeanJo) override;
    plat::JsonPtr SaveToJson() const override;

    // On the cell's own style; bold and italic change only when they apply.
    void Apply(TGxCell &ACell) const override;
    // For drawing outside a grid: bold and italic are always cleared first.
    void ApplyFont(TGxFont &AFont) const;

    TColor BgColor() const { return FBgColor; }
    void SetBgColor(TColor AValue) { FBgColor = AValue; }
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor AValue) { FFontColor = AValue; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool AValue) { FLocked = AValue; }
    TFontStyles FontCommStyles() const { return FFontCommStyles; }
    void SetFontCommStyles(TFontStyles AValue) { FFontCommStyles = AValue; }
    bool IsFontStrikeOut() const { return FStrikeOut; }
    void SetIsFontStrikeOut(bool AValue) { FStrikeOut = AValue; }
    bool IsFontUnderLine() const { return FUnderLine; }
    void SetIsFontUnderLine(bool AValue) { FUnderLine = AValue; }
    bool IsApplyFontCommStyle() const { return FIsApplyFontCommStyle; }
    void SetIsApplyFontCommStyle(bool AValue) { FIsApplyFontCommStyle = AValue; }
    bool IsApplyFontStrikeOut() const { return FIsApplyFontStrikeOut; }
    void SetIsApplyFontStrikeOut(bool AValue) { FIsApplyFontStrikeOut = AValue; }
    bool IsApplyFontUnderline() const { return FIsApplyFontUnderline; }
    void SetIsApplyFontUnderline(bool AValue) { FIsApplyFontUnderline = AValue; }
    bool IsApplyBgColor() const { return FIsApplyBgColor; }
    void SetIsApplyBgColor(bool AValue) { FIsApplyBgColor = AValue; }
    bool IsApplyFontColor() const { return FIsApplyFontColor; }
    void SetIsApplyFontColor(bool AValue) { FIsApplyFontColor = AValue; }
    bool IsApplyLocked() const { return FIsApplyLocked; }
    void SetIsApplyLocked(bool AValue) { FIsApplyLocked = AValue; }

private:
    // Strike-out, underline and, when they apply, bold and italic.
    TFontStyles AppliedFontStyle(TFontStyles AStyle) const;
    void ReadFont(const plat::JsonPtr &AFontJo);
    plat::JsonPtr SaveFont() const;

    TColor FBgColor = clNone;
    TColor FFontColor = clNone;
    bool FIsApplyFontStrikeOut = false;
    bool FIsApplyFontUnderline = false;
    bool FIsApplyFontCommStyle = false;
    bool FIsApplyBgColor = false;
    bool FIsApplyFontColor = false;
    bool FIsApplyLocked = false;
    TFontStyles FFontCommStyles;
    bool FStrikeOut = false;
    bool FUnderLine = false;
    bool FLocked = false;
};
