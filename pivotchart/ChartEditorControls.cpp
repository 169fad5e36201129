#include "ChartEditorControls_p.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace ChartEditorControls {

QToolButton *AddToolButton(QToolBar &ABar, const char *AName, const QString &ACaption)
{
    auto *button = new QToolButton(&ABar);
    button->setObjectName(QString::fromLatin1(AName));
    button->setText(ACaption);
    ABar.addWidget(button);
    return button;
}

TButtonPair AddButtonPanel(QWidget &AParent, QBoxLayout &ALayout, const char *APanelName,
                           std::pair<const char *, QString> AFirst, std::pair<const char *, QString> ASecond)
{
    auto *panel = new QWidget(&AParent);
    panel->setObjectName(QString::fromLatin1(APanelName));
    auto *row = new QHBoxLayout(panel);
    row->addStretch();
    TButtonPair buttons{new QPushButton(AFirst.second, panel), new QPushButton(ASecond.second, panel)};
    buttons.first->setObjectName(QString::fromLatin1(AFirst.first));
    buttons.second->setObjectName(QString::fromLatin1(ASecond.first));
    row->addWidget(buttons.first);
    row->addWidget(buttons.second);
    ALayout.addWidget(panel);
    return buttons;
}

} // namespace ChartEditorControls
