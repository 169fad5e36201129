#pragma once
// The space layout at design time ("treeSpace" and "panel"): the layout's
// unit views docked in the five panels, as tabs, split in host windows or
// floating, with a side panel of the structure tree and a property grid for
// the node selected in it. The designer adds views as splits or tab pages,
// floats and deletes them, each change a step of the designer's history,
// and writes the layout JSON of itself and of every floating window.
//
// Deletions and tree rebuilds that a docking operation causes are posted to
// the designer's own receiver and run after that operation; windows hidden
// by undocking come back floating one tick of the 300 ms timer later. The
// designer owns its side panel, grabber, receiver, tree controller and
// proxies. Main thread only.

#include "ContentLayoutSelector.h"
#include "OrviDockIntf.h"
#include "OrviSpaceBaseLayout.h"

#include <QtCore/QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class TDockViewGrabber;
class TOrviDockPanel;
enum class TOrviDockPanelSide;
class TGxCustomTreeGrid;
class TOrviFormControlProxy;
class TOrviGridRuler;
class TOrviGridTitleEditor;
class TOrviPageAppEvents;
class TOrviSpaceDesignTreeControllor;
class TOrviWindowControlProxy;

class TSpaceDesignLayout : public TOrviSpaceBaseLayout, public IOrviSpaceLayoutInit
{
public:
    static constexpr int ShowUnDockInterval = 300;
    static constexpr int UnDockedSize = 300;
    static constexpr int UnDockedStep = 40;

    // Always a design-time layout, whatever AIsDesignTime says.
    TSpaceDesignLayout(QWidget *AOwner, bool AIsDesignTime);
    ~TSpaceDesignLayout() override;

    // The presets: one data grid view in the main panel; a view in the top
    // panel and one with zebra rows in the main panel; and with that a tab
    // page of another zebra view next to the main one.
    void InitDef() override;
    void InitMainAndDetail() override;
    void InitMainAndPage() override;
    // The conversion from a one-grid form: the first sheet's grid docked in
    // the main panel without its fixed row and column.
    void BuildByGrid(const QSize &AViewClientSize, const QSize &ADlgClientSize);

    // Also the designer's grid events.
    TGxCustomDataGrid *CreateGrid(const QString &AName, const QString &ASheetType) override;
    void InitCommandManager(TOrviCommandManager *ACommandManager) override;
    plat::JsonPtr GetData() const override;
    void SaveAlignInfoToJson(const plat::JsonPtr &AJson) const override;
    void InitPropertyPage(QWidget *AParent) override;
    // "布局": the view's style file items and the five buttons.
    void UpdatePopupMenu(QAction *ALoadMenuItem) override;
    void ActivateView() override;
    void DeActivateView() override;
    void FixupPosition() override;
    bool IsOneGrid() const override { return false; }
    QString GetExportFileFiler() const override;
    QString GetImportFileFiler() const override;
    // Only for a template of at most one table whose master table has no
    // field; otherwise a hint.
    bool CheckImportFile() const override;
    void ReleaseSheetUnitView(TDockSheetUnitView *AView) override;
    void UpdateCtrls() override;

    void ViewHidden(QWidget *AView) override;
    void ViewClosed(QWidget *AView) override;
    void ViewActivated(QWidget *AView) override;
    void ViewDeactivated(QWidget *AView) override;
    void ViewDocked(QWidget *AView) override;
    void ViewCaptionChanged(QWidget *AView) override;

    // The floating windows that hold unit views, each once, in view order.
    std::vector<QWidget *> FloatingWindows() const;
    QWidget *ActivatedView() const { return FActivatedView; }
    TOrviSpaceDesignTreeControllor &SpaceTreeControllor() const { return *FSpaceTreeControllor; }
    TOrviFormControlProxy &FormControlProxy() const { return *FFormControlProxy; }
    TOrviWindowControlProxy &WindowProxy() const { return *FWindowProxy; }
    TDockViewGrabber &ViewGrabber() const;
    QTimer &tmrShowUnDock() const { return *FShowUnDockTimer; }
    // The re-show timer's tick.
    void ShowUnDockTimerTick();
    // Both made on first need; none before.
    TOrviGridRuler *GridRuler() const;
    TOrviGridTitleEditor *GridTitleEditor() const;
    // The designer's grid events: near a hidden header the ruler, a double
    // click on a title cell the title editor (once the click is over).
    void AttachGridEvents(TGxCustomDataGrid &AGrid);

    // The buttons' actions; each needs an activated window or a selected
    // panel and does nothing without one.
    void btnAddHorzClick() { SplitView(TOrviDockAlign::Right, DataGridType()); }
    void btnAddVertClick() { SplitView(TOrviDockAlign::Bottom, DataGridType()); }
    void btnAddPageClick() { AddTabPage(DataGridType()); }
    void btnFloatClick();
    void btnDelViewClick();
    void btnAddViewClick();
    void btnAddFileListClick();
    void SplitView(TOrviDockAlign AAlign, const QString &ASheetType);
    void AddTabPage(const QString &ASheetType);

    QWidget *pnlProp() const { return FPnlProp; }
    QToolButton *btnAddHorz = nullptr;
    QToolButton *btnAddHorzMenu = nullptr;
    QToolButton *btnAddVert = nullptr;
    QToolButton *btnAddVertMenu = nullptr;
    QToolButton *btnAddPage = nullptr;
    QToolButton *btnAddPageMenu = nullptr;
    QToolButton *btnFloat = nullptr;
    QToolButton *btnAddView = nullptr;
    QToolButton *btnDelView = nullptr;
    QToolButton *btnAddFileList = nullptr;
    QMenu *popupMenuAddHorz = nullptr;
    QMenu *popupMenuAddVert = nullptr;
    QMenu *popupMenuAddPage = nullptr;
    TGxCustomTreeGrid *tvSpace = nullptr;
    QLabel *pnlPropTitle = nullptr;
    TGxCustomTreeGrid *treeGridProperty = nullptr;

protected:
    void AfterBuild() override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void moveEvent(QMoveEvent *AEvent) override;

private:
    class TOrviCmdMsgReceiver;

    static QString DataGridType();
    void CreateSidePanel();
    QToolButton *AddToolButton(QWidget *ABar, const char *AName, const char *ACaption);
    QMenu *AddKindMenu(QToolButton *AButton, const char *AName, const std::array<const char *, 3> &ACaptions,
                       const std::function<void(const QString &)> &AAction);
    void StartPreset();
    TDockSheetUnitView *AddViewIntoPanel(TOrviDockPanelSide ASide, bool AZebra);
    void DockIntoPanel(TOrviDockPanel &APanel, TDockSheetUnitView &AView);
    // A new view of the kind through the history; none when refused.
    TDockSheetUnitView *AddViewOfKind(const QString &ASheetType);
    TDockSheetUnitView *AddViewCommand(const QString &ASheetType);
    void AddTabOverDocked(TDockSheetUnitView &ADocked, TDockSheetUnitView &ANew);
    void ShowGrabberFor(QWidget *AView);
    // The closed window leaves through the history.
    void RecordDeleteView(QWidget *AClosedView);
    void GridMouseMove(TGxCustomDataGrid &AGrid, int X, int Y);
    void GridDblClick(TGxCustomDataGrid &AGrid, int X, int Y);
    // Message 3041's work: the title editor on that title cell.
    void EditGridTitle(TGxCustomDataGrid *AGrid, bool IsRowTitle, const QPoint &ACell);
    void AddFileMenuItems(QMenu &AMenu);
    void ExportUnitStyle();
    void ImportUnitStyle();

    QPointer<QWidget> FActivatedView;
    std::unique_ptr<TOrviCmdMsgReceiver> FCmdSynsHandler;
    std::unique_ptr<TOrviSpaceDesignTreeControllor> FSpaceTreeControllor;
    std::unique_ptr<TOrviFormControlProxy> FFormControlProxy;
    std::unique_ptr<TOrviWindowControlProxy> FWindowProxy;
    std::vector<QPointer<QWidget>> FUnDockHideFormList;
    QPointer<TDockViewGrabber> FViewGrabber;
    QPointer<TOrviGridRuler> FGridRuler;
    QPointer<TOrviGridTitleEditor> FGridTitleEditor;
    TOrviPageAppEvents *FPageAppEvents = nullptr;
    QTimer *FShowUnDockTimer = nullptr;
    QPointer<QWidget> FPnlProp;
};

// The design-time space layout for "treeSpace" and "panel", and the
// conversion of a one-grid form into it.
void RegisterSpaceDesignLayout();
