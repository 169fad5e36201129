#include "FrmContent.h"

#include "DataSupport.h"
#include "DateTimes.h"
#include "OrviLoginInfo.h"
#include "OrviTaskMsgOpenURL.h"
#include "frmMain.h"
#include "frmMsgPage.h"
#include "spSvcTask.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidgetItem>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace {

const QColor kCardColor(0xFF, 0xFF, 0xFF);
const QColor kPageColor(0xF3, 0xF4, 0xF6);
const QColor kTextColor(0x33, 0x33, 0x33);
const QColor kDimColor(0x99, 0x99, 0x99);

int ContentSerial()
{
    static int serial = 0;
    return ++serial;
}

void PaintCard(QPainter &APainter, const TfrmSystemMsg &ACard, QPoint AAt)
{
    const QRect card(AAt, ACard.Geometry.size());
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(kCardColor);
    APainter.drawRoundedRect(card, 4, 4);
    APainter.setPen(kTextColor);
    APainter.setFont(TfrmSystemMsg::NameFont());
    APainter.drawText(QRect(card.left() + TfrmSystemMsg::MsgLeft, card.top() + 10, card.width() - 32, 26),
                      Qt::AlignLeft | Qt::AlignVCenter, ACard.Title());
    const QRect msg = ACard.MsgRect().translated(AAt);
    APainter.save();
    APainter.setClipRect(msg);
    APainter.setFont(TfrmSystemMsg::MsgFont());
    APainter.drawText(msg.adjusted(0, 0, -10, 0), Qt::TextWrapAnywhere, ACard.Text());
    APainter.restore();
    const int line = card.top() + ACard.DetailsTop() - 8;
    APainter.setPen(QColor(0xE5, 0xE5, 0xE5));
    APainter.drawLine(card.left() + TfrmSystemMsg::MsgLeft, line, card.right() - TfrmSystemMsg::MsgRight, line);
    APainter.setPen(kDimColor);
    APainter.setFont(TfrmSystemMsg::MsgFont());
    APainter.drawText(ACard.DetailsRect().translated(AAt), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("详情 "));
    APainter.drawText(QRect(card.right() - 30, card.top() + ACard.DetailsTop(), 20, TfrmSystemMsg::DetailsHeight),
                      Qt::AlignRight | Qt::AlignVCenter, QStringLiteral(">"));
}

void PaintTime(QPainter &APainter, const TfrmTalkTime &ATime, QPoint AAt)
{
    APainter.setPen(kDimColor);
    APainter.setFont(TfrmSystemMsg::MsgFont());
    APainter.drawText(QRect(AAt, ATime.Geometry.size()), Qt::AlignCenter, TDateTimes::Display(ATime.Time()));
}

} // namespace

TFrmContent *TFrmContent::CreateContent(QListWidgetItem *AItem, QWidget *AOwner)
{
    auto *content = new TFrmContent(AOwner);
    content->setObjectName(QStringLiteral("Content_MsgPage_%1").arg(ContentSerial()));
    content->FSessionID = AItem->data(orviMsgItem::Name).toString();
    content->setVisible(AItem->isSelected());
    AItem->setData(orviMsgItem::Tag, QVariant::fromValue<QObject *>(content));
    return content;
}

TFrmContent::TFrmContent(QWidget *AOwner) : QAbstractScrollArea(AOwner)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, kPageColor);
    viewport()->setPalette(palette);
    pullLoadPanelAppend = new QLabel(QStringLiteral("加载更多"), viewport());
    pullLoadPanelAppend->setObjectName(QStringLiteral("pullLoadPanelAppend"));
    pullLoadPanelAppend->setAlignment(Qt::AlignCenter);
    verticalScrollBar()->setSingleStep(20);
    PlacePullPanel();
}

void TFrmContent::AddMsgs(IDataObject *, IDataArray *AMsgs)
{
    if (FFrames.Count() == 0) {
        FillContent(AMsgs);
        return;
    }
    setUpdatesEnabled(false);
    const int last = FFrames.Count() - 1;
    for (int i = AMsgs ? AMsgs->Length() - 1 : -1; i >= 0; --i)
        FFrames.AddMessage(ContentWidth(), AMsgs->GetO(i).get());
    SetContentHeight(FFrames.CalculatePos(last) + BottomSpace);
    ScrollToEnd();
    setUpdatesEnabled(true);
}

void TFrmContent::PrevMsgs(IDataObject *, IDataArray *AMsgs)
{
    if (FFrames.Count() == 0) {
        FillContent(AMsgs);
    } else {
        setUpdatesEnabled(false);
        TOrviFrameLinkList older;
        for (int i = AMsgs ? AMsgs->Length() - 1 : -1; i >= 0; --i)
            older.AddMessage(ContentWidth(), AMsgs->GetO(i).get());
        FFrames.AddFirstNodes(older);
        SetContentHeight(FFrames.CalculatePos() + BottomSpace);
        setUpdatesEnabled(true);
    }
    StopLoad(QStringLiteral("刷新成功!"));
}

void TFrmContent::FillContent(IDataArray *AMsgs)
{
    setUpdatesEnabled(false);
    for (int i = AMsgs ? AMsgs->Length() - 1 : -1; i >= 0; --i)
        FFrames.AddMessage(ContentWidth(), AMsgs->GetO(i).get());
    SetContentHeight(FFrames.CalculatePos() + BottomSpace);
    ScrollToEnd();
    setUpdatesEnabled(true);
}

void TFrmContent::StopLoad(const QString &AText)
{
    FLoading = false;
    pullLoadPanelAppend->setText(AText);
}

QRect TFrmContent::ItemRect(int AIndex) const
{
    return FFrames.At(AIndex).Geometry.translated(0, PullHeight - verticalScrollBar()->value());
}

void TFrmContent::FrameResize()
{
    if (FFrames.Count() == 0)
        return;
    // A content that followed its newest card keeps following it when the
    // page gets its size after the cards came.
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    FFrames.AdjustWidth(ContentWidth());
    SetContentHeight(FFrames.CalculatePos() + BottomSpace);
    if (atEnd)
        ScrollToEnd();
}

void TFrmContent::pullLoadPanelAppendExecuteLoad()
{
    if (FLoading)
        return;
    FLoading = true;
    pullLoadPanelAppend->setText(QStringLiteral("加载更多"));
    int card = 0;
    while (card < FFrames.Count() && FFrames.At(card).Kind() != TOrviFrame::TKind::Message)
        ++card;
    TspRef<IThreadTask> task;
    if (card < FFrames.Count() && FMainForm) {
        const auto &first = static_cast<const TfrmSystemMsg &>(FFrames.At(card));
        task = FMainForm->MsgService()->GetLoginInfo()->GetHistoryMsgsTask(
            FSessionID, std::int32_t(first.Data()->GetI(QStringLiteral("ID"))), 10);
    }
    if (task)
        FMainForm->TaskService()->PushTask(task.get(), spTaskType::Append);
    else
        StopLoad(QStringLiteral("刷新成功!"));
}

void TFrmContent::lblDetailsClick(int AIndex)
{
    if (!FMainForm || AIndex < 0 || AIndex >= FFrames.Count()
        || FFrames.At(AIndex).Kind() != TOrviFrame::TKind::Message)
        return;
    const auto &card = static_cast<const TfrmSystemMsg &>(FFrames.At(AIndex));
    FMainForm->TaskService()->PushTask(spNew<TOrviTaskMsgAction>(card.Data()->GetS(QStringLiteral("desc")),
                                                                 FMainForm->Service(),
                                                                 FMainForm->MsgService()->GetLoginInfo().get())
                                           .get(),
                                       spTaskType::Append);
}

void TFrmContent::MenuItem1Click(int AIndex)
{
    if (AIndex < 0 || AIndex >= FFrames.Count() || FFrames.At(AIndex).Kind() != TOrviFrame::TKind::Message)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(static_cast<const TfrmSystemMsg &>(FFrames.At(AIndex)).Text());
}

void TFrmContent::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const int offset = PullHeight - verticalScrollBar()->value();
    for (int i = FFrames.FirstBelow(-offset); i < FFrames.Count(); ++i) {
        const TOrviFrame &frame = FFrames.At(i);
        const QPoint at = frame.Geometry.topLeft() + QPoint(0, offset);
        if (at.y() > viewport()->height())
            break;
        if (frame.Kind() == TOrviFrame::TKind::Message)
            PaintCard(painter, static_cast<const TfrmSystemMsg &>(frame), at);
        else
            PaintTime(painter, static_cast<const TfrmTalkTime &>(frame), at);
    }
}

void TFrmContent::resizeEvent(QResizeEvent *AEvent)
{
    QAbstractScrollArea::resizeEvent(AEvent);
    FrameResize();
    PlacePullPanel();
}

void TFrmContent::scrollContentsBy(int, int)
{
    PlacePullPanel();
    viewport()->update();
}

void TFrmContent::wheelEvent(QWheelEvent *AEvent)
{
    if (AEvent->angleDelta().y() > 0 && verticalScrollBar()->value() == verticalScrollBar()->minimum())
        pullLoadPanelAppendExecuteLoad();
    QAbstractScrollArea::wheelEvent(AEvent);
}

void TFrmContent::mousePressEvent(QMouseEvent *AEvent)
{
    FDragStart = verticalScrollBar()->value() == 0 ? int(AEvent->position().y()) : -1;
    QAbstractScrollArea::mousePressEvent(AEvent);
}

void TFrmContent::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (FDragStart >= 0 && AEvent->position().y() - FDragStart > PullHeight) {
        FDragStart = -1;
        pullLoadPanelAppendExecuteLoad();
    }
    QAbstractScrollArea::mouseMoveEvent(AEvent);
}

void TFrmContent::mouseReleaseEvent(QMouseEvent *AEvent)
{
    FDragStart = -1;
    const QPoint point = AEvent->position().toPoint();
    QPoint inItem;
    const int index = ItemAt(point, &inItem);
    if (AEvent->button() == Qt::LeftButton && pullLoadPanelAppend->geometry().contains(point))
        pullLoadPanelAppendExecuteLoad();
    else if (AEvent->button() == Qt::LeftButton && index >= 0 && FFrames.At(index).Kind() == TOrviFrame::TKind::Message
             && static_cast<const TfrmSystemMsg &>(FFrames.At(index)).DetailsRect().contains(inItem))
        lblDetailsClick(index);
    QAbstractScrollArea::mouseReleaseEvent(AEvent);
}

void TFrmContent::contextMenuEvent(QContextMenuEvent *AEvent)
{
    QPoint inItem;
    const int index = ItemAt(AEvent->pos(), &inItem);
    if (index < 0 || FFrames.At(index).Kind() != TOrviFrame::TKind::Message
        || !static_cast<const TfrmSystemMsg &>(FFrames.At(index)).MsgRect().contains(inItem))
        return;
    QMenu pm1(this);
    pm1.setObjectName(QStringLiteral("pm1"));
    pm1.addAction(QStringLiteral("复制"), this, [this, index] { MenuItem1Click(index); });
    pm1.exec(AEvent->globalPos());
}

void TFrmContent::SetContentHeight(int AHeight)
{
    FContentHeight = AHeight;
    verticalScrollBar()->setRange(0, std::max(0, PullHeight + AHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

// Cards that fit below the pull panel leave it shown whole: only the bottom
// space would scroll, and it would slide "加载更多" half under the header.
void TFrmContent::ScrollToEnd()
{
    const bool fits = PullHeight + FContentHeight - BottomSpace <= viewport()->height();
    verticalScrollBar()->setValue(fits ? verticalScrollBar()->minimum() : verticalScrollBar()->maximum());
}

void TFrmContent::PlacePullPanel()
{
    pullLoadPanelAppend->setGeometry(0, -verticalScrollBar()->value(), viewport()->width(), PullHeight);
}

int TFrmContent::ItemAt(QPoint APoint, QPoint *AInItem) const
{
    const QPoint content = APoint + QPoint(0, verticalScrollBar()->value() - PullHeight);
    const int index = FFrames.IndexAt(content);
    if (index >= 0 && AInItem)
        *AInItem = content - FFrames.At(index).Geometry.topLeft();
    return index;
}

int TFrmContent::ContentWidth() const
{
    return viewport()->width();
}
