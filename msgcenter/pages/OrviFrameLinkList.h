#pragma once
// The items of one conversation's content, oldest first: message cards and
// the time separators between them. Items are records painted by the
// content view, not widgets, so a conversation of ten thousand messages
// costs one measured text layout per card and nothing per paint beyond the
// visible ones. Items keep their content position (top) and size; the list
// places them one below the other, 20 pixels apart.

#include "spInterface.h"

#include <QtCore/QDateTime>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <deque>
#include <memory>

class IDataObject;
class QFont;

class TOrviFrame
{
public:
    enum class TKind { Message, Time };

    virtual ~TOrviFrame() = default;
    TKind Kind() const { return FKind; }

    QRect Geometry;

protected:
    explicit TOrviFrame(TKind AKind) : FKind(AKind) {}

private:
    TKind FKind;
};

// A message card: the title, the text measured within the card (at most
// 250 pixels high, wrapped anywhere), a line and the "详情 >" link.
class TfrmSystemMsg final : public TOrviFrame
{
public:
    static constexpr int CardWidth = 452;
    static constexpr int MsgLeft = 16;
    static constexpr int MsgRight = 16;
    static constexpr int MsgTop = 44;
    static constexpr int MsgMaxHeight = 250;
    static constexpr int DetailsHeight = 20;
    static constexpr int BottomMargin = 10;

    TfrmSystemMsg() : TOrviFrame(TKind::Message) {}

    // Ignored once the card has its message.
    void LoadMessage(IDataObject *AMsg);

    IDataObject *Data() const { return FData.get(); }
    QString Title() const { return FTitle; }
    QString Text() const { return FText; }
    // Within the card.
    QRect MsgRect() const { return {MsgLeft, MsgTop, CardWidth - MsgLeft - MsgRight, FMsgHeight}; }
    QRect DetailsRect() const { return {MsgLeft, DetailsTop(), 60, DetailsHeight}; }
    int DetailsTop() const { return MsgTop + FMsgHeight + 18; }

    static QFont MsgFont();
    static QFont NameFont();
    // The height the text takes within AWidth, wrapped anywhere, at most AMaxHeight.
    static int MeasureText(const QString &AText, int AWidth, int AMaxHeight);

private:
    TspRef<IDataObject> FData;
    QString FTitle;
    QString FText;
    int FMsgHeight = 0;
};

// A time separator, as wide as the content.
class TfrmTalkTime final : public TOrviFrame
{
public:
    static constexpr int FrameHeight = 18;

    explicit TfrmTalkTime(const QDateTime &ATime);
    QDateTime Time() const { return FTime; }

private:
    QDateTime FTime;
};

class TOrviFrameLinkList
{
public:
    static constexpr int Gap = 20;
    static constexpr int MaxCardsPerTime = 8;
    static constexpr int MinutesPerTime = 5;

    // Appends the message's card, after a time separator when eight cards
    // followed the last one or the message is more than five minutes from it.
    void AddMessage(int AContentWidth, IDataObject *AMsg);
    void AddLastNode(std::unique_ptr<TOrviFrame> AFrame);
    // Moves AList's items before the first one; AList is left empty.
    void AddFirstNodes(TOrviFrameLinkList &AList);

    // Places the items after the item AAfter (from the start with -1); the last bottom.
    int CalculatePos(int AAfter = -1);
    // Cards centred in AWidth, separators as wide as it.
    void AdjustWidth(int AWidth);

    int Count() const { return int(FNodes.size()); }
    const TOrviFrame &At(int AIndex) const { return *FNodes[std::size_t(AIndex)]; }
    // The bottom of the last item; 0 when empty.
    int Height() const { return FNodes.empty() ? 0 : FNodes.back()->Geometry.bottom() + 1; }
    // The item covering the content point, or -1.
    int IndexAt(QPoint APoint) const;
    // The first item whose bottom is below AY.
    int FirstBelow(int AY) const;

    // The time of a stored message ("created_at"); invalid when it has none.
    static QDateTime MsgTime(IDataObject *AMsg);

private:
    static int AdjustPos(std::deque<std::unique_ptr<TOrviFrame>> &ANodes, std::size_t AFrom, int APosition);

    std::deque<std::unique_ptr<TOrviFrame>> FNodes;
    QDateTime FLastDateTime;
    int FCount = 0;
};
