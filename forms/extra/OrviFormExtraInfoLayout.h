#pragma once
// Places the extra-info panel below a form inside the page container and
// keeps the page's height and scroll position right when the panel grows or
// shrinks; the docked panel follows the parent's size. The panel is borrowed: the layout docks it at creation and
// undocks it when it goes, never freeing it. Main thread only.

#include "OrviResourceRule.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class IOrviPageContainer;
class QTimer;
class QWidget;
class TFormExtraInfoPnl;
class TVornDataGrid;

class TOrviFormExtraInfoLayout
{
public:
    TOrviFormExtraInfoLayout(QWidget *AParent, IOrviPageContainer *APageContainer,
                             const TOrviBizPageService &APageService, const QString &ATemplateName,
                             TFormExtraInfoPnl *AExtraInfoPnl);
    virtual ~TOrviFormExtraInfoLayout();
    TOrviFormExtraInfoLayout(const TOrviFormExtraInfoLayout &) = delete;
    TOrviFormExtraInfoLayout &operator=(const TOrviFormExtraInfoLayout &) = delete;

    virtual bool GetVisible() const;
    // The panel's height + 1 when visible, else 0.
    virtual int GetHeight() const;
    TFormExtraInfoPnl *GetExtraInfoPnl() const;
    TVornDataGrid *GetAttachmentGrid() const;
    const QString &TemplateName() const { return FTemplateName; }
    // Shown 10 pixels below the parent's bottom, then docked at the bottom.
    void UpdateVisible(bool AVisible);
    bool IsClientMode() const { return FIsClientMode; }
    void SetClientMode(bool AOn) { FIsClientMode = AOn; }
    bool IsSplitterMode() const { return !FIsNoSplitterMode; }
    void SetSplitterMode(bool AOn);
    // The attachment pages take AHeight; a position change scrolls the page.
    void ChangedAttachmentPnlHeight(int AHeight, int APositionChange);
    // The panel's expansion changed by AIncSize pixels.
    void ExplandChanged(bool AIsExpland, int AIncSize);
    QWidget *Splitter() const { return FSplitter; }
    // Restarted on every expansion change; none until a habit store sets one.
    void SetSaveLayoutHabitTimer(QTimer *ATimer);

private:
    class TParentWatch;

    void DockAtBottom();

    QPointer<QTimer> FSaveLayoutHabitTimer;
    IOrviPageContainer *FPageContainer = nullptr;
    QPointer<QWidget> FParent;
    QPointer<QWidget> FSplitter;
    QString FTemplateName;
    TOrviBizPageService FBizPageService;
    QPointer<TFormExtraInfoPnl> FExtraInfoPnl;
    bool FHasInitExtraInfo = false;
    bool FIsClientMode = false;
    bool FIsNoSplitterMode = false;
    std::unique_ptr<TParentWatch> FParentWatch;
};
