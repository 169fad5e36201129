#pragma once
// "表格布局单元": the unit view of a data grid sheet ("dataGrid") and of a
// file list sheet ("fileList"). It holds the sheet's grid under an optional
// title bar and tool bar. The title bar shows only while the view is docked
// in a dock site other than a tab page; in the designer it is the handle
// that drags the view into docking places, and the designer edits the view
// through its property proxy, each change of the grid an undoable grid
// property command. At run time the view applies the sheet's run-time
// settings to its grid.
//
// The grid is the sheet's, placed on the view and freed with it; freeing the
// view also drops its sheet from the form's sheets. Main thread only.

#include "DockSheetUnitView.h"
#include "GridDockSheetUnitViewIntf.h"
#include "OrviDockIntf.h"
#include "OrviFontRecord.h"
#include "OrviPageContainerIntf.h"

#include <QtCore/QPointer>

#include <memory>

class QLabel;
class QToolBar;
class QVBoxLayout;
class TGxGridCommand;
class TOrviGridUnitViewControlProxy;
class TOrviToolBar2000;

class TGridDockSheetUnitView : public TDockSheetUnitView,
                               public IGridDockSheetUnitView,
                               public IOrviLayoutAlign,
                               public IOrviDockable
{
public:
    // The title bar's drag state.
    enum class TTitleDrag { Idle, Pressed, Dragging };
    // How far the pointer moves on a pressed title bar before the view drags.
    static constexpr int DragStartDistance = 2;

    explicit TGridDockSheetUnitView(QWidget *AOwner = nullptr);
    ~TGridDockSheetUnitView() override;

    TOrviGridUnitViewControlProxy *Proxy() const { return FControlProxy.get(); }
    bool IsFileList() const { return FIsFileList; }
    QLabel *TitleBar() const { return lblTitleBar; }
    QToolBar *ToolBarControl() const { return toolBarComm; }
    TTitleDrag TitleDrag() const { return FTitleDrag; }

    // Takes the sheet's grid onto the view, filling it below the title bar.
    void BindSheetInfo(TOrviSheetInfo *ASheetInfo) override;
    // The grid's name.
    QString GetInnerName() const override;
    // Made on the first call, named by the inner name; shows the tool bar.
    TOrviToolBar *GetToolBar() override;
    void SetToolBarVisible(bool AVisible) override;
    // The view itself for the class "grid" and its inner name.
    QObject *FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName) override;
    // Also focuses the grid.
    void SelectView() override;
    // Also the sheet's caption and the title bar's text; the observer is told.
    void UpdateCaption(const QString &ACaption) override;
    // Also the sheet's run-time settings reach the grid.
    void UpdateToRunTimeMode() override;

    TVornDataGrid *Grid() const override;
    TOrviGridExInfo *GridExInfo() const override { return FGridExInfo; }
    QString Caption() const override { return windowTitle(); }
    QMargins GridMargins() const override;
    void SetGridMargins(const QMargins &AValue) override;
    QString TitleBarFontText() const override;
    void ApplyTitleBarFont(const QString &AFontText) override;
    void SetTitleBarVisible(bool AVisible) override;
    void SetTitleHorzAlign(TOrviTitleHorzAlign AHorzAlign) override;
    void SetTitleBarColor(plat::TColor AColor) override;
    void SetTitleBarHeight(int AHeight) override;
    void SetGridFixRowVisible(bool AVisible) override;
    void SetGridFixColVisible(bool AVisible) override;
    QString GetGridOptions() const override;
    void SetGridOptions(const QString &AOptions) override;
    void SetGridColor(plat::TColor AColor) override;
    void SetGridBgColor(plat::TColor AColor) override;
    void SetGridBorderVisible(bool AVisible) override;
    void SetHideGridLineAtRuneTime(bool AValue) override;
    void SetHideTreeLineAtRuneTime(bool AValue) override;

    // The view's colour and its grid's margins.
    void SetBgColor(plat::TColor AValue) override { SetColor(AValue); }
    plat::TColor GetBgColor() const override { return Color(); }
    void SetPaddingLeft(int AValue) override;
    void SetPaddingTop(int AValue) override;
    void SetPaddingRight(int AValue) override;
    void SetPaddingBottom(int AValue) override;
    int GetPaddingLeft() const override { return GridMargins().left(); }
    int GetPaddingTop() const override { return GridMargins().top(); }
    int GetPaddingRight() const override { return GridMargins().right(); }
    int GetPaddingBottom() const override { return GridMargins().bottom(); }
    // "bgColor" (black when absent) and "margins".
    void SaveAlignInfoToJson(const plat::JsonPtr &AJson) const override;
    void LoadAlignInfoFromJson(const plat::JsonPtr &AJson) override;

    // The title bar follows the new site; the observer is told.
    void DoDock(QWidget *ADockSite) override;

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void ApplyTitleBarSettings();
    bool InPlainSite() const;
    void TitleMouse(QEvent *AEvent);
    // Through the designer's history when there is one.
    void RunGridCommand(std::unique_ptr<TGxGridCommand> ACommand, const QString &ACaption);

    QLabel *lblTitleBar;
    QToolBar *toolBarComm;
    QVBoxLayout *FGridLayout;
    // The grid, forgotten when it is destroyed.
    QPointer<QWidget> FGridWidget;
    TVornDataGrid *FGrid = nullptr;
    bool FIsFileList = false;
    TOrviGridExInfo *FGridExInfo = nullptr;
    std::unique_ptr<TOrviGridUnitViewControlProxy> FControlProxy;
    std::unique_ptr<TOrviToolBar2000> FToolBar;
    TOrviFontRecord FTitleFont;
    QPoint FDragOld;
    TTitleDrag FTitleDrag = TTitleDrag::Idle;
};

// "dataGrid" and "fileList"; a second call registers nothing.
void RegisterGridDockSheetUnitView();
