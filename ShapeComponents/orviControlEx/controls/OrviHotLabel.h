#pragma once
// Labels that react to the pointer at run time: the hot label draws in its
// hover font while hovered and in its pressed font while pressed or
// checked; the URL label also fires "onClick" when clicked and then opens
// its address with the program's opener, showing the hand cursor while the
// pointer is over it. Each change of look re-measures an ovAuto label.

#include "GxNewJitToolBases.h"
#include "OrviLabel.h"

class TOrviHotLabel : public TOrviLabel
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    const TOrviFontRecord &OverFont() const { return FOverFont; }
    void SetOverFont(const TOrviFontRecord &AFont);
    const TOrviFontRecord &HintFont() const { return FHintFont; }
    void SetHintFont(const TOrviFontRecord &AFont);
    // 0 normal, 1 hover, 2 pressed.
    int Look() const { return FType; }
    void SetLook(int AValue);

    void InitDefault() override;
    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    void CreatePressTool(TJitToolRef &ATool) override;
    void GetHotJitTool(TJitToolRef &ATool) override;
    void CheckedChanged() override;
    TOrviFontRecord *GetDrawFont() override;

protected:
    bool TakesPointer() override { return true; }
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    // The press tool at run time for an enabled label.
    virtual TJitToolRef NewPressTool();
    void SetStateFont(TOrviFontRecord &AFont, const TOrviFontRecord &AValue);

    TOrviFontRecord FOverFont;
    TOrviFontRecord FHintFont;
    int FType = 0;
};

class TOrviUrlLabel : public TOrviHotLabel
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    const QString &URL() const { return FURL; }
    // A text that showed the old address follows the new one.
    void SetURL(const QString &AValue);
    // The hover and the pressed font.
    void SetActivateFont(const TOrviFontRecord &AFont);
    // "onClick", then the address opened unless it is empty.
    void Click();

    void InitDefault() override;
    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;

    TOrviNotifyEvent OnClick;

protected:
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    TJitToolRef NewPressTool() override;

private:
    QString FURL;
};

// The hover tool: hover, press and release set the label's look.
class TOrviHotHotLabelJitTool : public TGxJitToolBase
{
public:
    explicit TOrviHotHotLabelJitTool(TOrviHotLabel *ALabel) : TGxJitToolBase(ALabel), FLabel(ALabel) {}

    void MouseEnter() override { FLabel->SetLook(1); }
    void MouseLeave() override { FLabel->SetLook(0); }
    void LeftDown(TShiftState, float, float) override { FLabel->SetLook(2); }
    void LeftUp(TShiftState, float, float) override { FLabel->SetLook(1); }

protected:
    TOrviHotLabel *FLabel;
};

// The press tool: a release inside the content box is a click.
class TOrviHotEventLabelJitTool : public TOrviHotHotLabelJitTool
{
public:
    using TOrviHotHotLabelJitTool::TOrviHotHotLabelJitTool;

    void MouseEnter() override;
    void MouseLeave() override;
    void LeftDown(TShiftState Shift, float X, float Y) override;
    void LeftUp(TShiftState Shift, float X, float Y) override;
    bool GetCompleted() override { return !FDown; }

protected:
    virtual void Clicked() {}

    bool FDown = false;
};

class TOrviEventUrlLabelJitTool : public TOrviHotEventLabelJitTool
{
public:
    using TOrviHotEventLabelJitTool::TOrviHotEventLabelJitTool;

    void MouseLeave() override;
    void SetCursor(TShiftState Shift, float X, float Y) override;

protected:
    void Clicked() override;
};
