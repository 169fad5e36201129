#pragma once
// The base of the engine's custom-drawn controls: a scroll area whose
// viewport is the client area, with a border, a margin of its own colour and
// one free text.

#include "GxStyleRecord.h"

#include <QtCore/QString>
#include <QtWidgets/QAbstractScrollArea>

#include <cstdint>

enum TBorderStyle : std::uint8_t { bsNone, bsSingle };

class TGxBaseCustomControl : public QAbstractScrollArea
{
public:
    explicit TGxBaseCustomControl(QWidget *AParent = nullptr);

    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor AValue);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue);
    TColor BorderMarginColor() const { return FBorderMarginColor; }
    void SetBorderMarginColor(TColor AValue);
    // Note and TagStr are one text.
    const QString &TagStr() const { return FTagStr; }
    void SetTagStr(const QString &AValue) { FTagStr = AValue; }
    // The margin inside the border (the class library's BorderWidth).
    std::int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(std::int32_t AValue);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool AValue);
    // "With a window": the native side exists.
    bool HandleAllocated() const { return testAttribute(Qt::WA_WState_Created); }

protected:
    // Insets the client area by the margin and the border (2 pixels sunken
    // with Ctl3D, else 1) and repaints the frame.
    virtual void UpdateFrame();
    // The area paints its own frame: the border and the margin inside it.
    bool event(QEvent *AEvent) override;
    void PaintFrame();

private:
    std::int32_t FBorderWidth = 0;
    bool FCtl3D = true;
    TColor FBorderColor = 0xFF000006; // clWindowFrame
    TBorderStyle FBorderStyle = bsSingle;
    TColor FBorderMarginColor = 0xFF00000F; // clBtnFace
    QString FTagStr;
};
