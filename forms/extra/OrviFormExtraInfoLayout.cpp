/*
 * Docks a borrowed panel along the bottom edge of its parent and tells the page container when the
 * space it needs changes. An event filter on the parent docks the panel again after each resize,
 * while changes of the panel's own height come in through UpdateVisible,
 * ChangedAttachmentPnlHeight and ExplandChanged. Panel, parent, splitter and timer are held by
 * QPointer, so one destroyed elsewhere reads as null and is skipped. The page container is a plain
 * pointer and must outlive the layout's use of it.
 */
#include "OrviFormExtraInfoLayout.h"

#include "FormExtraInfoPnl.h"
#include "OrviPageContainerIntf.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QTabWidget>

namespace OrviFormExtraInfoLayoutParts {

constexpr int ShowBelowParent = 10;
constexpr int SplitterBelowTop = 5;
constexpr int SplitterHeight = 3;

} // namespace OrviFormExtraInfoLayoutParts

using namespace OrviFormExtraInfoLayoutParts;

// Keeps the docked panel at the parent's bottom when the parent is resized.
class TOrviFormExtraInfoLayout::TParentWatch : public QObject
{
public:
    explicit TParentWatch(TOrviFormExtraInfoLayout &ALayout) : FLayout(ALayout) {}

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        // Qt has already stored the new size when it sends this event, so DockAtBottom reads the
        // new height. The event is passed on, and the parent still handles it itself.
        if (AEvent->type() == QEvent::Resize)
            FLayout.DockAtBottom();
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    TOrviFormExtraInfoLayout &FLayout;
};

TOrviFormExtraInfoLayout::TOrviFormExtraInfoLayout(QWidget *AParent, IOrviPageContainer *APageContainer,
                                                   const TOrviBizPageService &APageService,
                                                   const QString &ATemplateName, TFormExtraInfoPnl *AExtraInfoPnl)
    : FPageContainer(APageContainer), FParent(AParent), FTemplateName(ATemplateName), FBizPageService(APageService),
      FExtraInfoPnl(AExtraInfoPnl)
{
    // Without a panel there is no splitter and no filter; the other methods test the pointer and
    // do nothing or return empty values.
    if (!AExtraInfoPnl)
        return;
    AExtraInfoPnl->FOnExplandedEvent = [this](bool AIsExpland, int AIncSize) { ExplandChanged(AIsExpland, AIncSize); };
    // Qt takes a visible widget off the screen when its parent changes; UpdateVisible(true) shows
    // it again.
    AExtraInfoPnl->setParent(AParent);
    auto *splitter = new QFrame(AParent);
    splitter->setObjectName(QStringLiteral("splitterExtraInfo"));
    splitter->setFrameShape(QFrame::HLine);
    splitter->hide();
    FSplitter = splitter;
    FParentWatch = std::make_unique<TParentWatch>(*this);
    if (AParent)
        AParent->installEventFilter(FParentWatch.get());
    DockAtBottom();
}

TOrviFormExtraInfoLayout::~TOrviFormExtraInfoLayout()
{
    if (FExtraInfoPnl) {
        // The callback captures this layout, so it must not stay in a panel that lives on.
        FExtraInfoPnl->FOnExplandedEvent = nullptr;
        FExtraInfoPnl->hide();
        // Leaving the parent keeps the borrowed panel from being deleted with it. If the parent
        // went first, it took panel and splitter along and both pointers are null here.
        FExtraInfoPnl->setParent(nullptr);
    }
    delete FSplitter.data();
}

TFormExtraInfoPnl *TOrviFormExtraInfoLayout::GetExtraInfoPnl() const
{
    return FExtraInfoPnl;
}

void TOrviFormExtraInfoLayout::SetSaveLayoutHabitTimer(QTimer *ATimer)
{
    FSaveLayoutHabitTimer = ATimer;
}

bool TOrviFormExtraInfoLayout::GetVisible() const
{
    return FExtraInfoPnl && !FExtraInfoPnl->isHidden();
}

int TOrviFormExtraInfoLayout::GetHeight() const
{
    return GetVisible() ? FExtraInfoPnl->height() + 1 : 0;
}

TVornDataGrid *TOrviFormExtraInfoLayout::GetAttachmentGrid() const
{
    return FExtraInfoPnl ? FExtraInfoPnl->gridAttachment : nullptr;
}

void TOrviFormExtraInfoLayout::UpdateVisible(bool AVisible)
{
    if (!FExtraInfoPnl)
        return;
    if (AVisible) {
        // The panel is shown outside the parent's area, sized, and docked last, because docking
        // needs the final height. With a parent 600 high and a panel of 220 it goes to y = 610 and
        // then to y = 380.
        if (FParent)
            FExtraInfoPnl->move(0, FParent->height() + ShowBelowParent);
        FExtraInfoPnl->show();
        FExtraInfoPnl->AdjustHeight();
        DockAtBottom();
        FHasInitExtraInfo = true;
    } else {
        FExtraInfoPnl->hide();
    }
    if (FPageContainer)
        FPageContainer->UpdateAlign();
}

void TOrviFormExtraInfoLayout::SetSplitterMode(bool AOn)
{
    FIsNoSplitterMode = !AOn;
    // Hidden in both modes; with the mode on, the next expansion shows it again.
    if (FSplitter)
        FSplitter->hide();
}

void TOrviFormExtraInfoLayout::ChangedAttachmentPnlHeight(int AHeight, int APositionChange)
{
    if (!FExtraInfoPnl || FExtraInfoPnl->pgcAttachment->height() == AHeight)
        return;
    FExtraInfoPnl->pgcAttachment->resize(FExtraInfoPnl->pgcAttachment->width(), AHeight);
    FExtraInfoPnl->AdjustHeight();
    DockAtBottom();
    if (!FPageContainer)
        return;
    // The container aligns to the new height before the scroll position moves. Attachments growing
    // from 100 to 140 with a change of 40 take a position of 300 to 340.
    FPageContainer->UpdateAlign();
    if (APositionChange != 0)
        FPageContainer->SetScrollBarPostion(true, FPageContainer->GetScrollBarPostion(true) + APositionChange);
}

void TOrviFormExtraInfoLayout::ExplandChanged(bool AIsExpland, int AIncSize)
{
    if (!FIsNoSplitterMode && FSplitter && FExtraInfoPnl) {
        FSplitter->setGeometry(0, FExtraInfoPnl->y() + SplitterBelowTop, FExtraInfoPnl->width(), SplitterHeight);
        FSplitter->setVisible(AIsExpland);
    }
    // In client mode the parent keeps its size. Otherwise an increase of 120 takes a parent of 600
    // to 720 and scrolls on by 120; a change reported as not expanded resizes the parent but
    // leaves the scroll position alone.
    if (!FIsClientMode && FParent && FPageContainer) {
        FParent->resize(FParent->width(), FParent->height() + AIncSize);
        if (AIsExpland)
            FPageContainer->SetScrollBarPostion(true, FPageContainer->GetScrollBarPostion(true) + AIncSize);
        FPageContainer->UpdateAlign();
    }
    if (FSaveLayoutHabitTimer) {
        // Restarting counts the interval from the latest change, so a quick series ends in one
        // timeout.
        FSaveLayoutHabitTimer->stop();
        FSaveLayoutHabitTimer->start();
    }
}

// Docked at the bottom: as wide as the parent, its bottom on the parent's.
void TOrviFormExtraInfoLayout::DockAtBottom()
{
    if (!FParent || !FExtraInfoPnl)
        return;
    FExtraInfoPnl->setGeometry(0, FParent->height() - FExtraInfoPnl->height(), FParent->width(),
                               FExtraInfoPnl->height());
}
