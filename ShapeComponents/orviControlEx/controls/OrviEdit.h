#pragma once
// The label the user types into at run time: a press (the left button
// alone) or SetFocus on a selected edit asks the graphic context for an
// input over its content box, and the hosting panel places an editor box
// there; the text entered replaces the edit's and tells its data monitor.
// An empty edit shows its hint in silver; with a mask the text shows as
// the mask repeated once per character, and the editor box echoes as a
// password. A colour of 0 is written, so that it reads back as 0 rather
// than the default white.

#include "OrviLabel.h"

class TOrviEdit : public TOrviLabel
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    const QString &HintText() const { return FHintText; }
    // Repaints only while the text is empty.
    void SetHintText(const QString &AValue);
    const QString &PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(const QString &AValue);
    // False when disabled; true without effect for a content box under
    // 2 × 2; otherwise the edit's input tool becomes the scene's active
    // tool, and the input begins when the edit was selected: the answer is
    // whether it was.
    bool SetFocus();
    // Begins the input over the content box unless it is under 2 × 2.
    void BeginInput();
    // The text entered: a different one is taken and the monitor is told.
    void TakeInput(const QString &AText);

    void InitDefault() override;
    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    void CreatePressTool(TJitToolRef &ATool) override;
    bool IsMaskedInput() override { return !FPasswordChar.isEmpty(); }
    void DrawText(TOrviCanvas *ACanvas, const QString &AText) override;
    void DrawEmpty(TOrviCanvas *ACanvas) override;

protected:
    bool TakesPointer() override { return true; }
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;

private:
    QString FHintText;
    QString FPasswordChar;
};
