#include "OrviFrameLinkList.h"

#include "DataSupport.h"

#include <QtGui/QFont>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

void TfrmSystemMsg::LoadMessage(IDataObject *AMsg)
{
    if (FData || !AMsg)
        return;
    FData = AMsg;
    FText = AMsg->GetS(QStringLiteral("content"));
    FTitle = AMsg->GetS(QStringLiteral("title"));
    FMsgHeight = MeasureText(FText, CardWidth - MsgLeft - MsgRight - 10, MsgMaxHeight) + 6;
    Geometry.setSize({CardWidth, DetailsTop() + DetailsHeight + BottomMargin});
}

QFont TfrmSystemMsg::MsgFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSize(11);
    return font;
}

QFont TfrmSystemMsg::NameFont()
{
    QFont font = MsgFont();
    font.setPointSize(14);
    return font;
}

int TfrmSystemMsg::MeasureText(const QString &AText, int AWidth, int AMaxHeight)
{
    QTextLayout layout(AText, MsgFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && height < AMaxHeight; line = layout.createLine()) {
        line.setLineWidth(AWidth);
        height += line.height();
    }
    layout.endLayout();
    return std::min(AMaxHeight, int(std::ceil(height)));
}

TfrmTalkTime::TfrmTalkTime(const QDateTime &ATime) : TOrviFrame(TKind::Time), FTime(ATime)
{
    Geometry.setHeight(FrameHeight);
}

QDateTime TOrviFrameLinkList::MsgTime(IDataObject *AMsg)
{
    return QDateTime::fromString(AMsg->GetS(QStringLiteral("created_at")).left(23),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

void TOrviFrameLinkList::AddMessage(int AContentWidth, IDataObject *AMsg)
{
    if (!AMsg)
        return;
    const QDateTime time = MsgTime(AMsg);
    const bool farApart = !FLastDateTime.isValid() || !time.isValid()
                          || std::llabs(FLastDateTime.msecsTo(time)) / 60000 > MinutesPerTime;
    if (FCount >= MaxCardsPerTime || farApart) {
        FLastDateTime = time;
        auto separator = std::make_unique<TfrmTalkTime>(time);
        separator->Geometry.setWidth(AContentWidth);
        AddLastNode(std::move(separator));
        FCount = 0;
    }
    auto card = std::make_unique<TfrmSystemMsg>();
    card->Geometry.moveLeft((AContentWidth - TfrmSystemMsg::CardWidth) / 2);
    card->LoadMessage(AMsg);
    AddLastNode(std::move(card));
    ++FCount;
}

void TOrviFrameLinkList::AddLastNode(std::unique_ptr<TOrviFrame> AFrame)
{
    FNodes.push_back(std::move(AFrame));
}

void TOrviFrameLinkList::AddFirstNodes(TOrviFrameLinkList &AList)
{
    FNodes.insert(FNodes.begin(), std::make_move_iterator(AList.FNodes.begin()),
                  std::make_move_iterator(AList.FNodes.end()));
    AList.FNodes.clear();
}

int TOrviFrameLinkList::CalculatePos(int AAfter)
{
    if (AAfter < 0)
        return AdjustPos(FNodes, 0, 0);
    const QRect &after = FNodes[std::size_t(AAfter)]->Geometry;
    return AdjustPos(FNodes, std::size_t(AAfter) + 1, after.top() + after.height());
}

int TOrviFrameLinkList::AdjustPos(std::deque<std::unique_ptr<TOrviFrame>> &ANodes, std::size_t AFrom, int APosition)
{
    for (std::size_t i = AFrom; i < ANodes.size(); ++i) {
        QRect &geometry = ANodes[i]->Geometry;
        geometry.moveTop(APosition + Gap);
        APosition = geometry.top() + geometry.height();
    }
    return APosition;
}

void TOrviFrameLinkList::AdjustWidth(int AWidth)
{
    for (const auto &node : FNodes) {
        if (node->Kind() == TOrviFrame::TKind::Message)
            node->Geometry.moveLeft((AWidth - TfrmSystemMsg::CardWidth) / 2);
        else
            node->Geometry.setWidth(AWidth);
    }
}

int TOrviFrameLinkList::FirstBelow(int AY) const
{
    const auto found = std::partition_point(FNodes.begin(), FNodes.end(),
                                            [AY](const auto &ANode) { return ANode->Geometry.bottom() < AY; });
    return int(found - FNodes.begin());
}

int TOrviFrameLinkList::IndexAt(QPoint APoint) const
{
    const int index = FirstBelow(APoint.y());
    return index < Count() && At(index).Geometry.contains(APoint) ? index : -1;
}
