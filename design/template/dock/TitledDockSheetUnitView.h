#pragma once
// A unit view under a title bar and an optional tool bar, its content below
// them. The title bar shows only while the view is docked in a dock site
// other than a tab page, with the title settings of the view's sheet info;
// in the designer it is the handle that drags the view into docking places.
// The tool bar is made when client logic first asks for it. A docked view
// closes as any window does; a floating one is the layout's to delete and
// never closes by itself. Main thread only.

#include "DockSheetUnitView.h"
#include "OrviDockIntf.h"
#include "OrviFontRecord.h"
#include "OrviTitledUnitViewIntf.h"

#include <memory>

class QLabel;
class QToolBar;
class QVBoxLayout;
class TOrviToolBar2000;

class TTitledDockSheetUnitView : public TDockSheetUnitView, public virtual IOrviTitledUnitView, public IOrviDockable
{
public:
    // The title bar's drag state.
    enum class TTitleDrag { Idle, Pressed, Dragging };
    // How far the pointer moves on a pressed title bar before the view drags.
    static constexpr int DragStartDistance = 2;

    // A hidden view of that caption and size.
    TTitledDockSheetUnitView(QWidget *AOwner, const QString &ACaption, const QSize &ASize);
    ~TTitledDockSheetUnitView() override;

    QLabel *TitleBar() const { return lblTitleBar; }
    QToolBar *ToolBarControl() const { return toolBarComm; }
    TTitleDrag TitleDrag() const { return FTitleDrag; }

    // Also applies the sheet's title settings.
    void BindSheetInfo(TOrviSheetInfo *ASheetInfo) override;
    QString GetInnerName() const override { return TDockSheetUnitView::GetInnerName(); }
    // Made on the first call, named by the inner name; shows the tool bar.
    TOrviToolBar *GetToolBar() override;
    void SetToolBarVisible(bool AVisible) override;
    // Also the sheet's caption and the title bar's text; the observer is told.
    void UpdateCaption(const QString &ACaption) override;

    QString Caption() const override { return windowTitle(); }
    TOrviSheetInfo *UnitSheetInfo() const override { return SheetInfo(); }
    QString TitleBarFontText() const override;
    // An empty text keeps the font as it is.
    void ApplyTitleBarFont(const QString &AFontText) override;
    // Each also stores the value in the sheet info.
    void SetTitleBarVisible(bool AVisible) override;
    void SetTitleHorzAlign(TOrviTitleHorzAlign AHorzAlign) override;
    void SetTitleBarColor(plat::TColor AColor) override;
    void SetTitleBarHeight(int AHeight) override;

    // The title bar follows the new site; the observer is told.
    void DoDock(QWidget *ADockSite) override;

protected:
    // Where subclasses put their content, below the bars.
    QVBoxLayout *ContentLayout() const { return FContentLayout; }
    // A press on the title bar or on the content selects the view.
    void SelectByPress();

    void closeEvent(QCloseEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void ApplyTitleBarSettings();
    bool InPlainSite() const;
    void TitleMouse(QEvent *AEvent);

    QLabel *lblTitleBar;
    QToolBar *toolBarComm;
    QVBoxLayout *FContentLayout;
    std::unique_ptr<TOrviToolBar2000> FToolBar;
    TOrviFontRecord FTitleFont;
    QPoint FDragOld;
    TTitleDrag FTitleDrag = TTitleDrag::Idle;
};
