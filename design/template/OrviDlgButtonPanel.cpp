#include "OrviDlgButtonPanel.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

TOrviDlgButtonPanel::TOrviDlgButtonPanel(QWidget *AParent, const QString &AName) : QWidget(AParent)
{
    setObjectName(AName);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addStretch();
}

QPushButton *TOrviDlgButtonPanel::AddButton(const QString &AName, const QString &ACaption)
{
    auto *button = new QPushButton(ACaption, this);
    button->setObjectName(AName);
    button->setAutoDefault(false);
    layout()->addWidget(button);
    return button;
}
