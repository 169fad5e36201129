/*
 * Builds a picker's row of buttons: a stretch goes into the layout first and the buttons follow
 * it, and the OK/Cancel factory fills one panel and wires both buttons to the dialog. The dialog
 * is the panel's parent and so owns it, but the factory puts the panel into no layout.
 */
#include "OrviDlgButtonPanel.h"

#include "OrviMessageLayer.h"

#include <QtWidgets/QDialog>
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
    // With auto-default on, Enter pressed elsewhere in the dialog could click this button.
    button->setAutoDefault(false);
    layout()->addWidget(button);
    return button;
}

TOrviDlgButtonPanel *TOrviDlgButtonPanel::CreateOKCancel(QDialog &ADialog, const QString &AName,
                                                         std::function<void()> AOnOK)
{
    auto *buttons = new TOrviDlgButtonPanel(&ADialog, AName);
    // OK closes nothing by itself: AOnOK has to end the dialog.
    QObject::connect(buttons->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked,
                     &ADialog, std::move(AOnOK));
    QObject::connect(buttons->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked,
                     &ADialog, [&ADialog] { ADialog.done(mrCancel); });
    return buttons;
}
