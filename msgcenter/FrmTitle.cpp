#include "FrmTitle.h"

#include "frmMain.h"

#include <QtWidgets/QToolButton>

TFrmTitle::TFrmTitle(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("FrmTitle1"));
    resize(98, 25);
    const QToolButton *min = AddButton("btnMin", QStringLiteral("—"), 0);
    btnMax = AddButton("btnMax", QStringLiteral("□"), 32);
    btnRestore = AddButton("btnRestore", QStringLiteral("❐"), 32);
    const QToolButton *close = AddButton("btnClose", QStringLiteral("✕"), 64);
    btnRestore->hide();
    connect(min, &QToolButton::clicked, this, [this] { FMainForm->showMinimized(); });
    connect(btnMax, &QToolButton::clicked, this, [this] { FMainForm->Maximize(); });
    connect(btnRestore, &QToolButton::clicked, this, [this] { FMainForm->Restore(); });
    // The program keeps running in the tray.
    connect(close, &QToolButton::clicked, this, [this] { FMainForm->hide(); });
}

void TFrmTitle::SetMaxLook(bool AMaximized)
{
    btnRestore->setVisible(AMaximized);
    btnMax->setVisible(!AMaximized);
}

QToolButton *TFrmTitle::AddButton(const char *AName, const QString &AText, int ALeft)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(AName));
    button->setText(AText);
    button->setAutoRaise(true);
    button->setGeometry(ALeft, 0, 32, 24);
    button->setStyleSheet(QStringLiteral("color: #666666; border: none;"));
    return button;
}
