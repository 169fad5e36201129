/*
 * Keeps Qt's two background attributes opposite to each other and in step with the flag,
 * repainting after a change.
 */
#include "OrviNoPaintBgPanel.h"

TOrviNoPaintBgPanel::TOrviNoPaintBgPanel(QWidget *AParent) : QFrame(AParent)
{
    SetIsNoPaint(true);
}

void TOrviNoPaintBgPanel::SetIsNoPaint(bool AValue)
{
    FIsNoPaint = AValue;
    setAttribute(Qt::WA_NoSystemBackground, AValue);
    setAutoFillBackground(!AValue);
    update();
}
