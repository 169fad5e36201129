#include "frmAppPage.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

TfrmAppPage::TfrmAppPage(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmAppPage"));
    resize(767, 563);
    auto *pnlTitle = new QWidget(this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setFixedHeight(70);
    auto *titleLayout = new QVBoxLayout(pnlTitle);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    pnlRightHead = new QWidget(pnlTitle);
    pnlRightHead->setObjectName(QStringLiteral("pnlRightHead"));
    pnlRightHead->setFixedHeight(45);
    titleLayout->addWidget(pnlRightHead);
    titleLayout->addStretch();
    lblTheme = new QLabel(QStringLiteral("应用"), pnlRightHead);
    lblTheme->setObjectName(QStringLiteral("lblTheme"));
    QFont font = lblTheme->font();
    font.setPointSize(18);
    lblTheme->setFont(font);
    lblTheme->adjustSize();
    lblTheme->move(10, 8);

    auto *lstApp = new QListWidget(this);
    lstApp->setObjectName(QStringLiteral("lstApp"));
    lstApp->setViewMode(QListView::IconMode);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTitle);
    layout->addWidget(lstApp, 1);
}
