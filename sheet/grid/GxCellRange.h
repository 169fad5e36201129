#pragma once
// The cell range other parts of the program receive by interface: the
// operations of a range in the interface's own order and the reference
// count that owns a handed-out range.

#include "GxGridRange.h"
#include "GxIntfPtr.h"

#include <atomic>
#include <cstdint>
#include <typeinfo>

class IGxCellRange
{
public:
    virtual int _AddRef() = 0;
    virtual int _Release() = 0;
    // GxS_OK and the object as AIID when it supports it, else GxE_NOINTERFACE.
    virtual std::int32_t QueryInterface(const std::type_info &AIID, void **AObj) = 0;

    virtual void SetBorder(TGxGridBorderSides ASides, TGxGridBorderStyle AStyle, TColor AColor, bool AInerRow,
                           bool AInnerCol) = 0;
    virtual void ForAll(const std::function<void(TGxCell &)> &AProc) = 0;
    virtual void SetWrapText(bool AValue) = 0;
    virtual void SetFontItalic(bool AValue) = 0;
    virtual void SetFontBold(bool AValue) = 0;
    virtual void SetFontUnderline(bool AValue) = 0;
    virtual void SetFontStrikeOut(bool AValue) = 0;
    virtual void SetFontSize(int ASize) = 0;
    virtual void SetFontName(const QString &AName) = 0;
    virtual void SetFontColor(TColor AValue) = 0;
    virtual void SetLocked(bool AValue) = 0;
    virtual void SetBgColor(TColor AValue) = 0;
    virtual void SetFontStyle(TFontStyles AValue) = 0;
    virtual void SetHorzAlign(TGxGridHorzAlign AValue) = 0;
    virtual void SetVertAlign(TGxGridVertAlign AValue) = 0;
    virtual void SetFormatString(const QString &AValue) = 0;
    virtual void SetNotPrint(bool AValue) = 0;
    virtual void Merge() = 0;
    virtual void Split() = 0;
    virtual void VertMerge() = 0;
    virtual void HorzMerge() = 0;
    virtual void ClearStyle(bool AEditMode) = 0;
    virtual void Clear(bool AEditMode) = 0;
    virtual TFontStyles GetFontStyle() = 0;
    virtual TGxGridHorzAlign GetHorzAlign() = 0;
    virtual TGxGridVertAlign GetVertAlign() = 0;

protected:
    ~IGxCellRange() = default;
};

using IGxCellRangePtr = TGxIntfPtr<IGxCellRange>;

// Gives a range class the interface: each method runs the range operation
// of the same name, through the class's own overrides where it has them.
template <class TRange>
class TGxCellRangeOf : public TRange, public IGxCellRange
{
public:
    using TRange::TRange;

    int _AddRef() override { return TRange::_AddRef(); }
    int _Release() override { return TRange::_Release(); }
    std::int32_t QueryInterface(const std::type_info &AIID, void **AObj) override
    {
        *AObj = nullptr;
        if (AIID == typeid(IGxCellRange))
            *AObj = static_cast<IGxCellRange *>(this);
        else if (AIID == typeid(TGxComObject))
            *AObj = static_cast<TGxComObject *>(this);
        if (!*AObj)
            return GxE_NOINTERFACE;
        _AddRef();
        return GxS_OK;
    }

    void SetBorder(TGxGridBorderSides ASides, TGxGridBorderStyle AStyle, TColor AColor, bool AInerRow,
                   bool AInnerCol) override
    {
        TRange::SetBorder(ASides, AStyle, AColor, AInerRow, AInnerCol);
    }
    void ForAll(const std::function<void(TGxCell &)> &AProc) override { TRange::ForAll(AProc); }
    void SetWrapText(bool AValue) override { TRange::SetWrapText(AValue); }
    void SetFontItalic(bool AValue) override { TRange::SetFontItalic(AValue); }
    void SetFontBold(bool AValue) override { TRange::SetFontBold(AValue); }
    void SetFontUnderline(bool AValue) override { TRange::SetFontUnderline(AValue); }
    void SetFontStrikeOut(bool AValue) override { TRange::SetFontStrikeOut(AValue); }
    void SetFontSize(int ASize) override { TRange::SetFontSize(ASize); }
    void SetFontName(const QString &AName) override { TRange::SetFontName(AName); }
    void SetFontColor(TColor AValue) override { TRange::SetFontColor(AValue); }
    void SetLocked(bool AValue) override { TRange::SetLocked(AValue); }
    void SetBgColor(TColor AValue) override { TRange::SetBgColor(AValue); }
    void SetFontStyle(TFontStyles AValue) override { TRange::SetFontStyle(AValue); }
    void SetHorzAlign(TGxGridHorzAlign AValue) override { TRange::SetHorzAlign(AValue); }
    void SetVertAlign(TGxGridVertAlign AValue) override { TRange::SetVertAlign(AValue); }
    void SetFormatString(const QString &AValue) override { TRange::SetFormatString(AValue); }
    void SetNotPrint(bool AValue) override { TRange::SetNotPrint(AValue); }
    void Merge() override { TRange::Merge(); }
    void Split() override { TRange::Split(); }
    void VertMerge() override { TRange::VertMerge(); }
    void HorzMerge() override { TRange::HorzMerge(); }
    void ClearStyle(bool AEditMode) override { TRange::ClearStyle(AEditMode); }
    void Clear(bool AEditMode) override { TRange::Clear(AEditMode); }
    TFontStyles GetFontStyle() override { return TRange::GetFontStyle(); }
    TGxGridHorzAlign GetHorzAlign() override { return TRange::GetHorzAlign(); }
    TGxGridVertAlign GetVertAlign() override { return TRange::GetVertAlign(); }
};

// The range handed out by interface: the first reference owns it, the last
// one frees it.
class TGxCellRange : public TGxCellRangeOf<TGxGridRange>
{
public:
    TGxCellRange(TGxCustomGrid &AGrid, std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight,
                 std::int32_t ABottom);
    ~TGxCellRange() override;

    int _AddRef() override;
    int _Release() override;
    int RefCount() const { return FRefCount.load(); }

private:
    std::atomic<int> FRefCount{1};
};
