#include "frmPopup.h"

#include "DateTimes.h"
#include "frmMsgPage.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

TfrmPopup::TfrmPopup(TfrmMsgPage *APage)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), FPage(APage)
{
    setObjectName(QStringLiteral("frmPopup"));
    resize(FrameWidth, 108);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlHead = new QWidget(this);
    pnlHead->setObjectName(QStringLiteral("pnlHead"));
    pnlHead->setFixedHeight(30);
    auto *headLayout = new QHBoxLayout(pnlHead);
    headLayout->setContentsMargins(10, 0, 10, 0);
    headLayout->addWidget(new QLabel(QStringLiteral("新消息 · "), pnlHead));
    lblCount = new QLabel(pnlHead);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    headLayout->addWidget(lblCount, 1);
    lstMsg = new QListWidget(this);
    lstMsg->setObjectName(QStringLiteral("lstMsg"));
    lstMsg->setFrameShape(QFrame::NoFrame);
    lstMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstMsg->setUniformItemSizes(true);
    lstMsg->setMinimumHeight(ItemHeight);
    lstMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstMsg->setTextElideMode(Qt::ElideRight);
    connect(lstMsg, &QListWidget::itemClicked, this, &TfrmPopup::lstMsgClickItem);
    lblMsgInfo = new QLabel(QStringLiteral("关闭"), this);
    lblMsgInfo->setObjectName(QStringLiteral("lblMsgInfo"));
    lblMsgInfo->setFixedHeight(30);
    lblMsgInfo->setAlignment(Qt::AlignCenter);
    layout->addWidget(pnlHead);
    layout->addWidget(lstMsg, 1);
    layout->addWidget(lblMsgInfo);
}

void TfrmPopup::Update(QListWidgetItem *AItem, qint64 ATotal)
{
    UpsertItem(AItem);
    lblCount->setText(TStringUtils::IntDisplay(ATotal));
    if (isVisible() && isActiveWindow())
        return;
    show();
    raise();
    activateWindow();
}

void TfrmPopup::SelectedItem(const QString &AName)
{
    RemoveItem(AName);
    if (isVisible())
        hide();
}

void TfrmPopup::ClearAll()
{
    hide();
    lstMsg->clear();
}

void TfrmPopup::lblMsgInfoClick()
{
    hide();
}

void TfrmPopup::lstMsgClickItem(QListWidgetItem *AItem)
{
    const QString name = AItem ? AItem->data(orviMsgItem::Name).toString() : QString();
    if (name.isEmpty())
        return;
    FPage->ShowMsgPage();
    if (QListWidgetItem *item = FPage->FindItem(name))
        FPage->SelectItem(item);
}

void TfrmPopup::mouseReleaseEvent(QMouseEvent *AEvent)
{
    if (lblMsgInfo->geometry().contains(AEvent->position().toPoint()))
        lblMsgInfoClick();
    QWidget::mouseReleaseEvent(AEvent);
}

void TfrmPopup::UpsertItem(QListWidgetItem *AItem)
{
    const QString name = AItem->data(orviMsgItem::Name).toString();
    QListWidgetItem *item = FindItem(name);
    if (item) {
        lstMsg->takeItem(lstMsg->row(item));
        lstMsg->insertItem(0, item);
    } else {
        item = new QListWidgetItem;
        item->setSizeHint({FrameWidth, ItemHeight});
        lstMsg->insertItem(0, item);
        FitToCount(lstMsg->count());
    }
    item->setData(orviMsgItem::Name, name);
    item->setData(orviMsgItem::Detail1, AItem->data(orviMsgItem::Detail1));
    item->setData(orviMsgItem::Detail2, AItem->data(orviMsgItem::Detail2));
    item->setData(orviMsgItem::Detail3, AItem->data(orviMsgItem::Tag1).toString());
    item->setData(orviMsgItem::Picture, AItem->data(orviMsgItem::Picture));
    item->setText(AItem->data(orviMsgItem::Detail1).toString() + QStringLiteral("  ")
                  + item->data(orviMsgItem::Detail3).toString() + QLatin1Char('\n')
                  + AItem->data(orviMsgItem::Detail2).toString());
}

void TfrmPopup::RemoveItem(const QString &AName)
{
    delete FindItem(AName);
    FitToCount(lstMsg->count());
}

void TfrmPopup::FitToCount(int ACount)
{
    if (ACount > MaxFitted)
        lstMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    else if (ACount > 0)
        PlaceAtCorner(ACount);
}

void TfrmPopup::PlaceAtCorner(int ACount)
{
    lstMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int height = ACount * ItemHeight + 60;
    setGeometry(work.left() + work.width() - width() - 1, work.top() + work.height() - height - 1, width(), height);
}

QListWidgetItem *TfrmPopup::FindItem(const QString &AName) const
{
    for (int i = 0; i < lstMsg->count(); ++i)
        if (QListWidgetItem *item = lstMsg->item(i); item->data(orviMsgItem::Name).toString() == AName)
            return item;
    return nullptr;
}
