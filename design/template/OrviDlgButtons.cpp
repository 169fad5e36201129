#include "OrviDlgButtons.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

QToolButton *OrviAddToolButton(QToolBar &ABar, const QString &AName, const QString &ACaption)
{
    auto *button = new QToolButton(&ABar);
    button->setObjectName(AName);
    button->setText(ACaption);
    ABar.addWidget(button);
    return button;
}

QPushButton *OrviAddPushButton(QWidget &APanel, const QString &AName, const QString &ACaption)
{
    auto *button = new QPushButton(ACaption, &APanel);
    button->setObjectName(AName);
    APanel.layout()->addWidget(button);
    return button;
}
