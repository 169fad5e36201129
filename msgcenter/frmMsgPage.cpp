#include "frmMsgPage.h"

#include "DataSupport.h"
#include "DateTimes.h"
#include "FrmContent.h"
#include "frmMain.h"
#include "frmPopup.h"
#include "WidgetKitCore.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// The first element of the array that is an object: the newest message.
TspRef<IDataObject> FirstMsg(IDataArray *AMsgs)
{
    for (int i = 0; AMsgs && i < AMsgs->Length(); ++i)
        if (const TspDataRef item = AMsgs->GetItem(i); item && item->GetDataType() == dtObject)
            return item->AsObject();
    return nullptr;
}

// A conversation item: caption and time on the first line, the newest text
// below, the unread badge at the right.
class TMsgItemDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {249, 60}; }

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override
    {
        const QRect r = AOption.rect;
        APainter->save();
        if (AOption.state & QStyle::State_Selected)
            APainter->fillRect(r, QColor(0xE6, 0xE9, 0xEE));
        QFont font = AOption.font;
        font.setPointSize(14);
        APainter->setFont(font);
        APainter->setPen(QColor(0x33, 0x33, 0x33));
        const QString caption = AIndex.data(orviMsgItem::Detail1).toString();
        APainter->drawText(QRect(r.left() + 12, r.top() + 6, r.width() - 80, 26), Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetrics(font).elidedText(caption, Qt::ElideRight, r.width() - 80));
        APainter->setFont(AOption.font);
        APainter->setPen(QColor(0x99, 0x99, 0x99));
        APainter->drawText(QRect(r.right() - 64, r.top() + 6, 56, 26), Qt::AlignRight | Qt::AlignVCenter,
                           AIndex.data(orviMsgItem::Detail3).toString());
        APainter->drawText(QRect(r.left() + 12, r.top() + 32, r.width() - 52, 22), Qt::AlignLeft | Qt::AlignVCenter,
                           AOption.fontMetrics.elidedText(AIndex.data(orviMsgItem::Detail2).toString(), Qt::ElideRight,
                                                          r.width() - 52));
        if (const QString count = AIndex.data(orviMsgItem::Detail4).toString(); !count.isEmpty()) {
            const QRect badge(r.right() - 36, r.top() + 34, 28, 18);
            APainter->setRenderHint(QPainter::Antialiasing);
            APainter->setPen(Qt::NoPen);
            APainter->setBrush(QColor(0xF5, 0x4D, 0x4F));
            APainter->drawRoundedRect(badge, 9, 9);
            APainter->setPen(Qt::white);
            APainter->drawText(badge, Qt::AlignCenter, TStringUtils::IntDisplay(count.toLongLong()));
        }
        APainter->restore();
    }
};

} // namespace

TfrmMsgPage::TfrmMsgPage(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmMsgPage"));
    resize(921, 593);
    auto *spl1 = new QSplitter(this);
    spl1->setObjectName(QStringLiteral("spl1"));
    spl1->setChildrenCollapsible(false);

    QWidget *pnlList = WidgetKit::Named<QWidget>(*spl1, "pnlList");
    pnlList->setFixedWidth(249);
    auto *listLayout = new QVBoxLayout(pnlList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    QWidget *pnlLeftHead = WidgetKit::Named<QWidget>(*pnlList, "pnlLeftHead");
    pnlLeftHead->setFixedHeight(70);
    lstIMessage = new QListWidget(pnlList);
    lstIMessage->setObjectName(QStringLiteral("lstIMessage"));
    lstIMessage->setItemDelegate(new TMsgItemDelegate(lstIMessage));
    lstIMessage->setUniformItemSizes(true);
    lstIMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listLayout->addWidget(pnlLeftHead);
    listLayout->addWidget(lstIMessage);

    QWidget *pnlMain = WidgetKit::Named<QWidget>(*spl1, "pnlMain");
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    pnlRightHead = WidgetKit::Named<QWidget>(*pnlMain, "pnlRightHead");
    pnlRightHead->setFixedHeight(45);
    lblTheme = new QLabel(pnlRightHead);
    lblTheme->setObjectName(QStringLiteral("lblTheme"));
    QFont font = lblTheme->font();
    font.setPointSize(18);
    lblTheme->setFont(font);
    lblTheme->move(10, 8);
    mainLayout->addWidget(pnlRightHead);
    pnlContent = WidgetKit::Named<QWidget>(*pnlMain, "pnlContent");
    pnlContent->installEventFilter(this);
    mainLayout->addWidget(pnlContent, 1);
    connect(lstIMessage, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *ACurrent) {
        if (ACurrent)
            lstIMessageSelectedItem(ACurrent);
    });
    FPopupForm = std::make_unique<TfrmPopup>(this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(spl1);
}

TfrmMsgPage::~TfrmMsgPage() = default;

void TfrmMsgPage::AddMsgs(IDataObject *ASession, IDataArray *AMsgs)
{
    MergeMsgs(ASession, AMsgs, TMerge::Add);
}

void TfrmMsgPage::NewMsgs(IDataObject *ASession, IDataArray *AMsgs)
{
    MergeMsgs(ASession, AMsgs, TMerge::Recreate);
}

void TfrmMsgPage::PrevMsgs(IDataObject *ASession, IDataArray *AMsgs)
{
    const QString id = ASession ? ASession->GetS(QStringLiteral("ID")) : QString();
    if (id.isEmpty() || !FirstMsg(AMsgs))
        return;
    const QListWidgetItem *item = FindItem(id);
    if (TFrmContent *content = item ? ContentOf(item) : nullptr)
        content->PrevMsgs(ASession, AMsgs);
    else
        MergeMsgs(ASession, AMsgs, TMerge::RecreateKeepCount);
}

void TfrmMsgPage::EmptyMsgs(const QString &ASessionID)
{
    const QListWidgetItem *item = FindItem(ASessionID);
    if (TFrmContent *content = item ? ContentOf(item) : nullptr)
        content->StopLoad(QStringLiteral("刷新成功!"));
}

void TfrmMsgPage::ClearMsgs()
{
    FContent = nullptr;
    FPopupForm->ClearAll();
    for (int i = 0; i < lstIMessage->count(); ++i)
        delete ContentOf(lstIMessage->item(i));
    lstIMessage->clear();
}

void TfrmMsgPage::SetSession(IDataObject *ASession)
{
    QListWidgetItem *item = ASession ? FindItem(ASession->GetS(QStringLiteral("ID"))) : nullptr;
    if (!item)
        return;
    item->setData(orviMsgItem::Detail1, ASession->GetS(QStringLiteral("session_caption")));
    item->setData(orviMsgItem::Picture, qint64(ASession->GetI(QStringLiteral("icon"))));
}

void TfrmMsgPage::SetSessions(IDataArray *ASessions)
{
    for (int i = 0; ASessions && i < ASessions->Length(); ++i)
        SetSession(ASessions->GetO(i).get());
}

void TfrmMsgPage::ShowMsgPage()
{
    if (FMainForm)
        FMainForm->ShowMsgPage();
}

void TfrmMsgPage::ReFresh()
{
    if (QListWidgetItem *item = GetSelectItem())
        lstIMessageSelectedItem(item);
    else
        FPopupForm->SelectedItem(QString());
}

void TfrmMsgPage::ChangeWindowState()
{
    if (FContent)
        FContent->FrameResize();
}

QListWidgetItem *TfrmMsgPage::GetSelectItem() const
{
    const QList<QListWidgetItem *> selected = lstIMessage->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

qint64 TfrmMsgPage::GetMsgCount() const
{
    qint64 total = 0;
    for (int i = 0; i < lstIMessage->count(); ++i)
        total += lstIMessage->item(i)->data(orviMsgItem::Tag1).toLongLong();
    return total;
}

QListWidgetItem *TfrmMsgPage::FindItem(const QString &AName) const
{
    for (int i = 0; i < lstIMessage->count(); ++i)
        if (QListWidgetItem *item = lstIMessage->item(i); item->data(orviMsgItem::Name).toString() == AName)
            return item;
    return nullptr;
}

void TfrmMsgPage::SelectItem(QListWidgetItem *AItem)
{
    if (AItem->isSelected())
        lstIMessageSelectedItem(AItem);
    else
        lstIMessage->setCurrentItem(AItem);
}

TFrmContent *TfrmMsgPage::ContentOf(const QListWidgetItem *AItem)
{
    return qobject_cast<TFrmContent *>(AItem->data(orviMsgItem::Tag).value<QObject *>());
}

void TfrmMsgPage::lstIMessageSelectedItem(QListWidgetItem *AItem)
{
    if (FContent)
        FContent->hide();
    if (TFrmContent *content = ContentOf(AItem)) {
        FContent = content;
        lblTheme->setText(AItem->data(orviMsgItem::Detail1).toString());
        lblTheme->adjustSize();
        content->setGeometry(pnlContent->rect());
        content->show();
        content->FrameResize();
    }
    if (FMainForm)
        FMainForm->BringMainToFront();
    FPopupForm->SelectedItem(AItem->data(orviMsgItem::Name).toString());
    AItem->setData(orviMsgItem::Detail4, QString());
    AItem->setData(orviMsgItem::Tag1, 0);
}

void TfrmMsgPage::MergeMsgs(IDataObject *ASession, IDataArray *AMsgs, TMerge AMerge)
{
    const TspRef<IDataObject> first = FirstMsg(AMsgs);
    const QString id = ASession ? ASession->GetS(QStringLiteral("ID")) : QString();
    if (!first || id.isEmpty())
        return;
    lstIMessage->setUpdatesEnabled(false);
    QListWidgetItem *item = TopItem(id);
    const QString caption = ASession->GetS(QStringLiteral("session_caption"));
    item->setData(orviMsgItem::Detail1, caption);
    item->setData(orviMsgItem::Detail2, first->GetS(QStringLiteral("content")).trimmed());
    item->setData(orviMsgItem::Detail3, TDateTimes::Display(first->GetS(QStringLiteral("created_at"))));
    item->setData(orviMsgItem::Picture, qint64(ASession->GetI(QStringLiteral("icon"))));
    item->setText(caption + QLatin1Char('\n') + item->data(orviMsgItem::Detail2).toString());
    lstIMessage->setUpdatesEnabled(true);

    TFrmContent *content = ContentOf(item);
    if (content && AMerge != TMerge::Add) {
        if (FContent == content)
            FContent = nullptr;
        delete content;
        content = nullptr;
    }
    if (!content) {
        content = TFrmContent::CreateContent(item, pnlContent);
        content->SetMainForm(FMainForm);
        content->setGeometry(pnlContent->rect());
        if (content->isVisible())
            FContent = content;
    }
    content->AddMsgs(ASession, AMsgs);
    if (AMerge == TMerge::RecreateKeepCount)
        item->setData(orviMsgItem::Tag1, 0);
    else
        CountNew(item, AMsgs->Length());
}

// New messages on AItem: the popup and the badges, unless the user sees them.
void TfrmMsgPage::CountNew(QListWidgetItem *AItem, int ACount)
{
    const qint64 count = AItem->data(orviMsgItem::Tag1).toLongLong() + ACount;
    AItem->setData(orviMsgItem::Tag1, count);
    const qint64 total = GetMsgCount();
    const bool pageShown = isVisible();
    if (!pageShown || !MainInFront())
        FPopupForm->Update(AItem, total);
    if (!AItem->isSelected())
        AItem->setData(orviMsgItem::Detail4, QString::number(count));
    else if (pageShown && MainInFront())
        AItem->setData(orviMsgItem::Tag1, 0);
    if (!pageShown && FMainForm)
        FMainForm->SetBadge(int(std::min<qint64>(GetMsgCount(), INT_MAX)));
}

bool TfrmMsgPage::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == pnlContent && AEvent->type() == QEvent::Resize && FContent)
        FContent->setGeometry(pnlContent->rect());
    return QWidget::eventFilter(AWatched, AEvent);
}

bool TfrmMsgPage::MainInFront() const
{
    return FMainForm && FMainForm->IsForeground();
}

// The item named AName moved to the top, or a new one inserted there.
QListWidgetItem *TfrmMsgPage::TopItem(const QString &AName)
{
    QListWidgetItem *item = FindItem(AName);
    if (item) {
        const bool selected = item->isSelected();
        const QSignalBlocker blocker(lstIMessage);
        lstIMessage->takeItem(lstIMessage->row(item));
        lstIMessage->insertItem(0, item);
        item->setSelected(selected);
        if (selected)
            lstIMessage->setCurrentItem(item);
    } else {
        item = new QListWidgetItem;
        item->setData(orviMsgItem::Name, AName);
        item->setSizeHint({249, 60});
        lstIMessage->insertItem(0, item);
    }
    return item;
}
