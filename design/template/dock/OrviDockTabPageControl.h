#pragma once
// The tab page control of a tab host window: our painted tab strip over a
// stack of pages, each page holding one docked window. Colours are TColor
// values, fonts the records the layout JSON writes, so that a saved tab host
// reads back exactly. Pages and the strip are child widgets; the windows on
// the pages are borrowed (docked), not owned. Main thread only.

#include "OrviDockIntf.h"
#include "OrviFontRecord.h"

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

#include <functional>

class QStackedWidget;
class TOrviDockTabPanel;

enum class TOrviTabPosition { Top, Bottom, Left, Right };

class TOrviDockTabPageControl : public QWidget, public IOrviDockStruct, public IOrviDockJsonPersistent
{
public:
    static constexpr int DefaultTabHeight = 28;
    static constexpr plat::TColor DefaultHotTrackColor = 0x8DD5FF; // red 255, green 213, blue 141
    static constexpr plat::TColor DefaultInactiveColor = 0x808080;
    static constexpr plat::TColor BtnFaceColor = 0xFF00000F;

    explicit TOrviDockTabPageControl(QWidget *AParent = nullptr);
    ~TOrviDockTabPageControl() override;

    TOrviDockTabPanel *PagePanel() const { return FPagePanel; }
    // Docks AControl as a new page filling it; both are shown, and a
    // dockable window is told where it docked.
    QWidget *AddTabSheet(QWidget *AControl);
    // Takes the page's window off (hidden, parentless) and drops the page.
    void RemovePage(int AIndex);
    int PageCount() const;
    // The first window on the page; null for none.
    QWidget *PageControl(int AIndex) const;
    int IndexOfControl(const QWidget *AControl) const;
    int ActivePageIndex() const;
    // Then the change step: the active page's caption goes to the host window.
    void SetActivePageIndex(int AIndex);

    TOrviTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TOrviTabPosition AValue);
    int TabHeight() const { return FTabHeight; }
    void SetTabHeight(int AValue);
    plat::TColor BgColor() const { return FBgColor; }
    void SetBgColor(plat::TColor AValue);
    plat::TColor ActiveTabColor() const { return FActiveTabColor; }
    void SetActiveTabColor(plat::TColor AValue);
    plat::TColor HotTrackColor() const { return FHotTrackColor; }
    void SetHotTrackColor(plat::TColor AValue);
    plat::TColor InactiveTabColor() const { return FInactiveTabColor; }
    void SetInactiveTabColor(plat::TColor AValue) { FInactiveTabColor = AValue; }
    const TOrviFontRecord &ActiveFont() const { return FActiveFont; }
    const TOrviFontRecord &HotTrackFont() const { return FHotTrackFont; }
    const TOrviFontRecord &InactiveFont() const { return FInactiveFont; }
    void SetActiveFont(const TOrviFontRecord &AValue);
    void SetHotTrackFont(const TOrviFontRecord &AValue);
    void SetInactiveFont(const TOrviFontRecord &AValue);
    QMargins Padding() const { return FPadding; }
    void SetPadding(const QMargins &AValue);
    bool AllowTabDragging() const { return FAllowTabDragging; }
    void SetAllowTabDragging(bool AValue) { FAllowTabDragging = AValue; }

    // Fired when the strip is clicked outside every tab.
    std::function<void()> OnSelectPanel;
    void SelectPanel();
    void InvalidateTab();
    // Every page takes the active tab colour.
    void UpdateTabsBgColor();

    void GetStruct(TOrviDockStructNode *ASender, IOrviDockStructLoader *AStuctLoader) override;
    TOrviDockOrientation GetOrientation() const override { return TOrviDockOrientation::None; }
    void LoadFromJson(IOrviUnitDockFormList *ADockFormList, const plat::JsonPtr &AJo) override;
    plat::JsonPtr SaveToJson() override;
    // The tab object keys into APageCtrlJo.
    void SaveTabJson(const plat::JsonPtr &APageCtrlJo);

private:
    void Relayout();
    void UpdateSheetColor(QWidget &ASheet) const;
    void ReadTabStyle(const plat::TJsonNode &AJo);
    void ReadTabChildren(const plat::JsonPtr &AChildren);
    QWidget *FindDockedControl(const QString &AName) const;

    TOrviDockTabPanel *FPagePanel;
    QStackedWidget *FPages;
    IOrviUnitDockFormList *FDockFormList = nullptr;
    TOrviTabPosition FTabPosition = TOrviTabPosition::Top;
    int FTabHeight = DefaultTabHeight;
    plat::TColor FBgColor = BtnFaceColor;
    plat::TColor FActiveTabColor = BtnFaceColor;
    plat::TColor FHotTrackColor = DefaultHotTrackColor;
    plat::TColor FInactiveTabColor = DefaultInactiveColor;
    TOrviFontRecord FActiveFont;
    TOrviFontRecord FHotTrackFont;
    TOrviFontRecord FInactiveFont;
    QMargins FPadding;
    bool FAllowTabDragging = true;
};

// The painted tab strip: the strip colour, the active tab filled with the
// active colour, the tab under the mouse with the hot-track colour; captions
// on one line, ending in an ellipsis when they do not fit.
class TOrviDockTabPanel : public QWidget
{
public:
    static constexpr int CaptionLeftOffset = 5;
    static constexpr int CaptionRightOffset = 5;
    static constexpr int CaptionTopOffset = 6;
    static constexpr int SplitterWidth = 2;
    // Tabs are never wider than this; longer captions are cut.
    static constexpr int MaxTabWidth = 160;

    explicit TOrviDockTabPanel(TOrviDockTabPageControl *APageControl);

    // The tab at AIndex, in strip coordinates.
    QRect TabRect(int AIndex) const;
    int TabAt(const QPoint &APos) const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    // A press on a tab starts a docking drag of its window when tab
    // dragging is allowed.
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;

private:
    int TabWidth(int AIndex) const;
    bool Sideways() const;
    void PaintTab(QPainter &APainter, int AIndex) const;

    TOrviDockTabPageControl *FPageControl;
    int FHotIndex = -1;
};
