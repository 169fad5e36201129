#include "NumberBadge.h"

TOrviNumberBadge::TOrviNumberBadge(QWidget *AParent) : QLabel(AParent)
{
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("background: #F04134; color: white; border-radius: 8px; padding: 0 4px;"));
    setMinimumSize(16, 16);
    hide();
}

void TOrviNumberBadge::SetValue(int AValue)
{
    FValue = AValue;
    setText(AValue > MaxNumber ? QString::number(MaxNumber) + QLatin1Char('+') : QString::number(AValue));
    setVisible(AValue > 0);
}
