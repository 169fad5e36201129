#pragma once
// The space layout ("treeSpace"): the content layout that gives every sheet
// of a form a unit view of its own and arranges the views with the docking
// layer, in the five panels of the layout's dock server, in tab and
// conjoined host windows or floating, as the stored space layout says. It
// is the dock observer of its views and host windows, places itself in its
// page by its size constraints, and binds the template's tables to the
// sheets' grids. The designer's space layout and the run-time one derive
// from it.
//
// The layout owns its views, floating ones included, its dock style and its
// dock server; the sheet infos and grids belong to the form layout (a grid
// unit view's grid goes with its view). Main thread only.

#include "DockSheetUnitView.h"
#include "OrviAlignInfo.h"
#include "OrviDockIntf.h"
#include "OrviFormContent.h"
#include "OrviList.h"

#include <QtCore/QPointer>

#include <map>
#include <vector>

class TOrviDockServer;
class TOrviDockStyle;
class TOrviSheetInfo;
class TOrviSpaceBaseLayout;

// The layout's views in the order made, not owned; a view leaves the list
// when it is destroyed.
class TOrviUnitViewList : public TOrviList<TDockSheetUnitView>, public IOrviUnitDockFormList
{
public:
    explicit TOrviUnitViewList(TOrviSpaceBaseLayout &AOwner) : TOrviList(TOwnership::Borrow), FOwner(AOwner) {}
    ~TOrviUnitViewList() override;

    // The view of that component name, else a host window of that name
    // holding one of the views; none when neither exists.
    QWidget *FindUnitDockForm(const QString &AFormName) override;
    IOrviFormDockObserver *GetDockObserver() override;

protected:
    void Notify(TDockSheetUnitView *AItem, TOrviListNotification AAction) override;

private:
    TOrviSpaceBaseLayout &FOwner;
    std::map<const TDockSheetUnitView *, QMetaObject::Connection> FWatches;
};

class TOrviSpaceBaseLayout : public TOrviFormContent, public IOrviLayoutAlign, public IOrviFormDockObserver
{
public:
    static QString GetLayoutType() { return QString::fromLatin1(OrviSpaceLayoutType); }

    TOrviSpaceBaseLayout(QWidget *AOwner, bool AIsDesignTime);
    // Undocks the client panel's windows and closes the floating ones, then
    // frees the views; nothing raised here leaves.
    ~TOrviSpaceBaseLayout() override;

    QString LayoutType() const override { return GetLayoutType(); }
    // With layout data a view per sheet, placed as the data says; a node
    // naming no view raises "加载布局节点控件[<name>]时出错". Without it only
    // the first sheet stays, docked in the client panel.
    void Build(const plat::JsonPtr &AData) override;
    // The stored split positions again, once the form is shown.
    void FixupPosition() override;
    bool IsCustomAlign() const override { return true; }
    void CustomAlign(const QPoint &APosOffset, const QRect &AClientRect) override;
    void InitDlgStyle() override {}

    // Every view is a tool bar, named by its inner name.
    int ToolBarCount() const override { return FUnitViewList.Count(); }
    QString GetToolBarName(int AIndex) const override;
    QString GetToolBarCaption(int AIndex) const override;
    // The position of the view the unit form list finds; -1 when none.
    int IndexOfToolBar(const QString &AName) const override;
    // None when no view has the name.
    TOrviToolBar *GetToolBar(const QString &AToolBarName) const override;
    // Except those of the views whose inner name the checker accepts.
    void HideToolBar(const std::function<bool(const QString &)> &AExceptToolBarChecker) override;
    // The first view's answer, in view order.
    QObject *FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName) const override;
    void SetFocusByControl(QWidget *AControl) override;
    // The layout's own windows (floating views and hosts) come back and
    // docking is enabled again.
    void ActivateView() override;
    // Hides the layout's own windows and disables docking.
    void DeActivateView() override;
    // Detail tables to their grids, master fields to theirs; at design time
    // a grid named but missing is warned about ("警告").
    void InitFixedupTableMapGrid(TOrviUserTemplate *ATemplate) override;

    // The view of an existing sheet, made by its sheet type.
    TDockSheetUnitView *AddSheetUnitView(TOrviSheetInfo *ASheetInfo);
    // A new sheet of that type, with a fresh name and its grid, and its view.
    TDockSheetUnitView *AddSheetUnitView(const QString &ASheetType = QStringLiteral("dataGrid"));
    // None when no view has that component name.
    TDockSheetUnitView *FindSheetUnitView(const QString &AName) const;
    // Takes the view out of the list and frees it; nothing for none.
    virtual void ReleaseSheetUnitView(TDockSheetUnitView *AView);
    // The designer shows the arrangement anew after a view command.
    virtual void UpdateCtrls() {}

    TOrviDockStyle &DockStyle() const { return *FDockStyle; }
    TOrviDockServer &DockServer() const { return *FDockServer; }
    TOrviUnitViewList &UnitViewList() { return FUnitViewList; }
    TOrviAlignInfo &CustomAlignInfo() { return FCustomAlignInfo; }
    const plat::JsonPtr &LayoutData() const { return FLayoutData; }

    // The window's colour and its contents margins.
    void SetBgColor(plat::TColor AValue) override;
    plat::TColor GetBgColor() const override;
    void SetPaddingLeft(int AValue) override;
    void SetPaddingTop(int AValue) override;
    void SetPaddingRight(int AValue) override;
    void SetPaddingBottom(int AValue) override;
    int GetPaddingLeft() const override { return contentsMargins().left(); }
    int GetPaddingTop() const override { return contentsMargins().top(); }
    int GetPaddingRight() const override { return contentsMargins().right(); }
    int GetPaddingBottom() const override { return contentsMargins().bottom(); }
    // Only the designer writes the layout's keys.
    void SaveAlignInfoToJson(const plat::JsonPtr &) const override {}
    // "borderWidth", "bgColor" (the button face when absent) and the size
    // constraints; nothing without an object.
    void LoadAlignInfoFromJson(const plat::JsonPtr &AJson) override;

    // The designer reacts to these; the base does nothing.
    void ViewHidden(QWidget *) override {}
    void ViewClosed(QWidget *) override {}
    void ViewActivated(QWidget *) override {}
    void ViewDeactivated(QWidget *) override {}
    void ViewDocked(QWidget *) override {}
    void ViewCaptionChanged(QWidget *) override {}
    // A grid view as the content's deleting-grid event says; others may close.
    bool CanCloseView(QWidget *AView) override;
    bool IsRunTime() override { return !IsDesignTime(); }

protected:
    virtual void AfterBuild() {}
    void showEvent(QShowEvent *AEvent) override;

private:
    void BuildFromLayoutData(const plat::JsonPtr &AData);
    void BuildFirstSheetOnly();
    void DeleteSheet(TOrviSheetInfo *ASheetInfo);
    void RealignDockedPanels();
    // The window of its own a view lies in; none when it lies in the layout.
    QWidget *OwnWindowOf(TDockSheetUnitView *AView) const;
    std::vector<QWidget *> OwnWindows() const;
    void CloseOwnWindows();
    void WarnMissingGrids(const TOrviUserTemplate &ATemplate) const;

    TOrviDockStyle *FDockStyle;
    TOrviDockServer *FDockServer;
    TOrviUnitViewList FUnitViewList{*this};
    plat::JsonPtr FLayoutData;
    TOrviAlignInfo FCustomAlignInfo{this};
    std::vector<QPointer<QWidget>> FDeActiveViewList;
};
