#include "frmMsgPage.h"

#include "DataSupport.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace {

QWidget *NamedPanel(const char *AName, QWidget *AParent)
{
    auto *panel = new QWidget(AParent);
    panel->setObjectName(QLatin1String(AName));
    return panel;
}

// The first element of the array that is an object: the newest message.
TspRef<IDataObject> FirstMsg(IDataArray *AMsgs)
{
    for (int i = 0; AMsgs && i < AMsgs->Length(); ++i)
        if (const TspDataRef item = AMsgs->GetItem(i); item && item->GetDataType() == dtObject)
            return item->AsObject();
    return nullptr;
}

} // namespace

TfrmMsgPage::TfrmMsgPage(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmMsgPage"));
    resize(921, 593);
    auto *spl1 = new QSplitter(this);
    spl1->setObjectName(QStringLiteral("spl1"));
    spl1->setChildrenCollapsible(false);

    QWidget *pnlList = NamedPanel("pnlList", spl1);
    pnlList->setFixedWidth(249);
    auto *listLayout = new QVBoxLayout(pnlList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    QWidget *pnlLeftHead = NamedPanel("pnlLeftHead", pnlList);
    pnlLeftHead->setFixedHeight(70);
    lstIMessage = new QListWidget(pnlList);
    lstIMessage->setObjectName(QStringLiteral("lstIMessage"));
    listLayout->addWidget(pnlLeftHead);
    listLayout->addWidget(lstIMessage);

    QWidget *pnlMain = NamedPanel("pnlMain", spl1);
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    pnlRightHead = NamedPanel("pnlRightHead", pnlMain);
    pnlRightHead->setFixedHeight(45);
    lblTheme = new QLabel(pnlRightHead);
    lblTheme->setObjectName(QStringLiteral("lblTheme"));
    QFont font = lblTheme->font();
    font.setPointSize(18);
    lblTheme->setFont(font);
    lblTheme->move(10, 8);
    mainLayout->addWidget(pnlRightHead);
    mainLayout->addWidget(NamedPanel("pnlContent", pnlMain), 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(spl1);
}

void TfrmMsgPage::AddMsgs(IDataObject *ASession, IDataArray *AMsgs)
{
    MergeMsgs(ASession, AMsgs);
}

void TfrmMsgPage::NewMsgs(IDataObject *ASession, IDataArray *AMsgs)
{
    MergeMsgs(ASession, AMsgs);
}

void TfrmMsgPage::PrevMsgs(IDataObject *ASession, IDataArray *AMsgs)
{
    MergeMsgs(ASession, AMsgs);
}

void TfrmMsgPage::EmptyMsgs(const QString &)
{
    // Only a conversation's content frame reacts (its pull panel stops);
    // the list stays as it is.
}

void TfrmMsgPage::ClearMsgs()
{
    lstIMessage->clear();
}

QListWidgetItem *TfrmMsgPage::FindItem(const QString &AName) const
{
    for (int i = 0; i < lstIMessage->count(); ++i)
        if (QListWidgetItem *item = lstIMessage->item(i); item->data(orviMsgItem::Name).toString() == AName)
            return item;
    return nullptr;
}

void TfrmMsgPage::MergeMsgs(IDataObject *ASession, IDataArray *AMsgs)
{
    const TspRef<IDataObject> first = FirstMsg(AMsgs);
    if (!ASession || !first)
        return;
    const QString id = ASession->GetS(QStringLiteral("ID"));
    if (id.isEmpty())
        return;
    lstIMessage->setUpdatesEnabled(false);
    QListWidgetItem *item = TopItem(id);
    const QString caption = ASession->GetS(QStringLiteral("session_caption"));
    item->setData(orviMsgItem::Detail1, caption);
    item->setData(orviMsgItem::Detail2, first->GetS(QStringLiteral("content")).trimmed());
    item->setData(orviMsgItem::Picture, qint64(ASession->GetI(QStringLiteral("icon"))));
    item->setText(caption + QLatin1Char('\n') + item->data(orviMsgItem::Detail2).toString());
    lstIMessage->setUpdatesEnabled(true);
}

// The item named AName moved to the top, or a new one inserted there.
QListWidgetItem *TfrmMsgPage::TopItem(const QString &AName)
{
    QListWidgetItem *item = FindItem(AName);
    if (item)
        lstIMessage->takeItem(lstIMessage->row(item));
    else {
        item = new QListWidgetItem;
        item->setData(orviMsgItem::Name, AName);
    }
    lstIMessage->insertItem(0, item);
    return item;
}
