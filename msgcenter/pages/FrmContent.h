#pragma once
// The messages of one conversation: a vertical scroll view that paints its
// cards and time separators (oldest at the top) and, above the first item,
// the pull panel that loads older messages when the user pulls past the top
// (wheel or drag) or clicks it. Clicks on a card's "详情 " run its action;
// the context menu of a card's text offers "复制". Main thread only.

#include "OrviFrameLinkList.h"

#include <QtWidgets/QAbstractScrollArea>

class IDataArray;
class IDataObject;
class QLabel;
class QListWidgetItem;
class TfrmMain;

class TFrmContent final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int PullHeight = 30;
    static constexpr int BottomSpace = 60;

    // A new content for the conversation item AItem on AOwner; the item's Tag becomes it.
    static TFrmContent *CreateContent(QListWidgetItem *AItem, QWidget *AOwner);

    void SetMainForm(TfrmMain *AForm) { FMainForm = AForm; }
    QString SessionID() const { return FSessionID; }

    // AMsgs newest first; they are appended oldest first and the view scrolls to the end.
    void AddMsgs(IDataObject *ASession, IDataArray *AMsgs);
    // Older messages (newest first) put above the present ones; the pull panel stops.
    void PrevMsgs(IDataObject *ASession, IDataArray *AMsgs);
    // The pull panel stops loading and shows AText.
    void StopLoad(const QString &AText);

    const TOrviFrameLinkList &Frames() const { return FFrames; }
    // The height of the scrolled content, the pull panel not counted.
    int ContentHeight() const { return FContentHeight; }
    QLabel *PullPanel() const { return pullLoadPanelAppend; }
    // Viewport coordinates of an item.
    QRect ItemRect(int AIndex) const;

    // The item under a viewport point, or -1; AInItem gets the point within it.
    int ItemAt(QPoint APoint, QPoint *AInItem = nullptr) const;

    void FrameResize();
    void pullLoadPanelAppendExecuteLoad();
    void lblDetailsClick(int AIndex);
    void MenuItem1Click(int AIndex);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void scrollContentsBy(int ADx, int ADy) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;

private:
    explicit TFrmContent(QWidget *AOwner);

    void FillContent(IDataArray *AMsgs);
    void SetContentHeight(int AHeight);
    void ScrollToEnd();
    void PlacePullPanel();
    int ContentWidth() const;

    TfrmMain *FMainForm = nullptr;
    QString FSessionID;
    TOrviFrameLinkList FFrames;
    int FContentHeight = 0;
    QLabel *pullLoadPanelAppend = nullptr;
    bool FLoading = false;
    int FDragStart = -1;
};
