#pragma once
// Tool buttons whose drop-down arrow raises OnDropDown (a colour popup in
// place of a menu), and the colour button that shows its colour as a bar
// under the glyph. Main thread only.

#include "GxStyleRecord.h"

#include <QtWidgets/QToolButton>

#include <functional>

class TGxToolButton : public QToolButton
{
public:
    explicit TGxToolButton(QWidget *AParent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor AValue);
    // The drop-down arrow was pressed: fires OnDropDown and answers true.
    virtual bool CheckMenuDropdown();
    std::function<void(TGxToolButton *ASender)> OnDropDown;

protected:
    void mousePressEvent(QMouseEvent *AEvent) override;
    virtual void ColorChanged() {}

private:
    bool OnDropDownArrow(const QPoint &APos) const;

    TColor FColor = 0;
};

class TGxColorToolButton : public TGxToolButton
{
public:
    using TGxToolButton::TGxToolButton;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void ColorChanged() override { update(); }
};
