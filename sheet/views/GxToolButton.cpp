/*
 * A left press on the arrow part of a button in MenuButtonPopup mode goes to OnDropDown and ends
 * there; other presses get the usual QToolButton handling, and setting a different colour calls
 * ColorChanged, which repaints the colour button.
 */
#include "GxToolButton.h"

#include "Screen.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionToolButton>

TGxToolButton::TGxToolButton(QWidget *AParent) : QToolButton(AParent) {}

void TGxToolButton::SetColor(TColor AValue)
{
    if (AValue == FColor)
        return;
    FColor = AValue;
    ColorChanged();
}

bool TGxToolButton::CheckMenuDropdown()
{
    if (OnDropDown)
        OnDropDown(this);
    return true;
}

bool TGxToolButton::OnDropDownArrow(const QPoint &APos) const
{
    if (popupMode() != QToolButton::MenuButtonPopup)
        return false;
    QStyleOptionToolButton option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this).contains(APos);
}

void TGxToolButton::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::LeftButton && OnDropDownArrow(AEvent->position().toPoint())) {
        CheckMenuDropdown();
        return;
    }
    QToolButton::mousePressEvent(AEvent);
}

void TGxColorToolButton::paintEvent(QPaintEvent *AEvent)
{
    TGxToolButton::paintEvent(AEvent);
    QPainter painter(this);
    // Drawn over the finished button: columns 3 to 18 and, at height 24, rows 19 to 21.
    painter.fillRect(QRect(QPoint(3, height() - 5), QPoint(18, height() - 3)), plat::ToQColor(Color()));
}
