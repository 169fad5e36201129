#pragma once
// A container that reacts to the pointer as a whole, so that the labels
// and pictures inside it behave like one button or menu item: it paints a
// fill and a border in the colours of its look (0 normal, 1 hover, 2
// pressed) and of its checked state, fires "onClick", "onDoubleClick" and
// "onPopup", opens its address after "onClick", and hands hover and press
// to its children's hover tools. With JitEvent off its presses go on to
// the child under the pointer. A plain container ("div") gives up all of
// that: no looks, and its children take the pointer. The bound value is
// the address.

#include "GxNewJitToolBases.h"
#include "OrviCustomDBControl.h"

#include <functional>
#include <vector>

class TOrviHotControl : public TOrviCustomDBControl
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    TOrviColor DefaultColor() const { return FDefault; }
    void SetDefaultColor(TOrviColor AValue);
    TOrviColor OverColor() const { return FOver; }
    void SetOverColor(TOrviColor AValue);
    TOrviColor HintColor() const { return FHint; }
    void SetHintColor(TOrviColor AValue);
    TOrviColor CheckedColor() const { return FCheckedColor; }
    void SetCheckedColor(TOrviColor AValue);
    TOrviColor BorderDefaultColor() const { return FBorderDefault; }
    void SetBorderDefaultColor(TOrviColor AValue);
    TOrviColor BorderOverColor() const { return FBorderOver; }
    void SetBorderOverColor(TOrviColor AValue);
    TOrviColor BorderHintColor() const { return FBorderHint; }
    void SetBorderHintColor(TOrviColor AValue);
    TOrviColor BorderCheckedColor() const { return FBorderChecked; }
    void SetBorderCheckedColor(TOrviColor AValue);
    float BorderSize() const { return FBorderSize; }
    void SetBorderSize(float AValue);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float AValue);
    TOrviCorners Corners() const { return FCorners; }
    void SetCorners(TOrviCorners AValue);
    bool HandCursor() const { return FHandCursor; }
    void SetHandCursor(bool AValue) { FHandCursor = AValue; }
    bool JitEvent() const { return FJitEvent; }
    void SetJitEvent(bool AValue) { FJitEvent = AValue; }
    bool AsPanel() const { return FAsPanel; }
    void SetAsPanel(bool AValue) { FAsPanel = AValue; }
    const QString &URL() const { return FURL; }
    void SetURL(const QString &AValue) { FURL = AValue; }
    int Look() const { return FType; }
    // Repaints on a change.
    void SetLook(int AValue);
    // ALook and AAlso inside one update bracket.
    void ShowLook(int ALook, const std::function<void()> &AAlso);
    // "onClick", then the address opened unless it is empty.
    void Click();
    void DoubleClick() { DoEventEx(QStringLiteral("onDoubleClick"), OnDoubleClick); }
    void Popup() { DoEventEx(QStringLiteral("onPopup"), OnPopup); }
    // The tool of the child under a point of the control's own space,
    // whatever the control hands to its children; null for none.
    TJitToolRef ChildToolAt(TOrviPoint ALocal);

    void InitDefault() override;
    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    bool IsContainer() override { return true; }
    bool CanResizeWidth() override;
    bool CanResizeHeight() override;
    void CreatePressTool(TJitToolRef &ATool) override;
    void GetHotJitTool(TJitToolRef &ATool) override;
    void CheckedChanged() override;
    TOrviVariant GetValue() override { return TOrviVariant(FURL); }
    void SetValue(const TOrviVariant &AValue) override { FURL = OrviVarToStr(AValue, QString()); }

    TOrviNotifyEvent OnClick;
    TOrviNotifyEvent OnDoubleClick;
    TOrviNotifyEvent OnPopup;

protected:
    void PaintControl(TOrviCanvas *ACanvas) override;
    bool HitTestChildren(TJitToolRef &ATool, float X, float Y) override;
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    // The run-time press tool of an enabled control that is no plain container.
    virtual TJitToolRef NewPressTool();
    // The checked-state step of the hot control: children follow the state.
    void ApplyChecked();
    // The events and properties the navigation buttons do without.
    static void RemoveNavigationItems(IClassInfoRegister *AInfo);
    // Writes without "div" and "onEvent", with "panel" when named.
    void SaveNavigationJson(const plat::JsonPtr &AJson, const QString &APanelName);
    // The control named so under the parent, shown or hidden; nothing for none.
    void ShowPanel(const QString &AName, bool AVisible);

private:
    void RepaintIfLook(int ALook);
    void RepaintBorderIfLook(int ALook);
    void FillAndBorder(TOrviCanvas *ACanvas, TOrviColor AFill, TOrviColor ABorder);

    QString FURL;
    TOrviColor FDefault = 0;
    TOrviColor FOver = 0;
    TOrviColor FHint = 0;
    TOrviColor FCheckedColor = 0;
    TOrviColor FBorderDefault = 0;
    TOrviColor FBorderOver = 0;
    TOrviColor FBorderHint = 0;
    TOrviColor FBorderChecked = 0;
    float FBorderSize = 0;
    float FCornerRadius = 0;
    TOrviCorners FCorners = OrviAllCorners;
    bool FHandCursor = false;
    bool FJitEvent = true;
    bool FAsPanel = false;
    int FType = 0;
};

// The hover tools of a control's visible children, told what the control's
// own tool hears.
class TOrviHotChildTools
{
public:
    explicit TOrviHotChildTools(TGxShape *AControl);

    void LeftDown(TShiftState Shift, float X, float Y);
    void LeftUp(TShiftState Shift, float X, float Y);
    void MouseEnter();
    void MouseLeave();

private:
    std::vector<GxNewShapeIntfs::TJitToolRef> FJitTools;
};

// The run-time press tool.
class TOrviEventHotJitTool : public TGxJitToolBase
{
public:
    explicit TOrviEventHotJitTool(TOrviHotControl *AControl);

    void LeftDown(TShiftState Shift, float X, float Y) override;
    void LeftUp(TShiftState Shift, float X, float Y) override;
    void LeftDoubleClick(TShiftState Shift, float X, float Y) override;
    void RightUp(TShiftState Shift, float X, float Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void SetCursor(TShiftState Shift, float X, float Y) override;
    bool GetCompleted() override { return !FDown; }

protected:
    // Passes a left press to every child hover tool.
    virtual void ChildrenLeftDown(TShiftState Shift, float X, float Y);
    virtual void Clicked();
    // The child tool under the world point, or null.
    TJitToolRef ChildTool(float X, float Y);
    bool Inside(float X, float Y);

    TOrviHotControl *FControl;
    TOrviHotChildTools FJitTools;
    bool FDown = false;
    bool FHandCursor;
    bool FJitEvent;
};

class TOrviHotHotJitTool : public TGxJitToolBase
{
public:
    explicit TOrviHotHotJitTool(TOrviHotControl *AControl);

    void MouseEnter() override;
    void MouseLeave() override;
    void LeftDown(TShiftState Shift, float X, float Y) override;
    void LeftUp(TShiftState Shift, float X, float Y) override;

private:
    TOrviHotControl *FControl;
    TOrviHotChildTools FJitTools;
};
