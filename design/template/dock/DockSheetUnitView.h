#pragma once
// The unit views of the space layout: one borderless window per sheet of a
// form, docked into the layout's panels, stacked as a tab, conjoined or
// floating. A view carries its dock client, the binding to its sheet info,
// the page's services and the designer's command manager; it tells the
// layout (its dock observer) when it is activated, deactivated and hidden,
// and answers the form's control lookup under its inner name, so that client
// logic can set its properties.
//
// Views are made by sheet type through the register, owned by the layout;
// the sheet info, the sheet list, the observer and the command manager are
// borrowed. Main thread only.

#include "OrviFormCtrl.h"
#include "OrviResourceRule.h"
#include "Screen.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class IOrviFormDockObserver;
class TOrviCommandManager;
class TOrviDockClient;
class TOrviSheetInfo;
class TOrviSheetInfoList;
class TOrviToolBar;

class TDockSheetUnitView : public QWidget, public TOrviNotRefIntfObject, public IOrviFormCtrl
{
public:
    // The owner of a view takes a property over by setting AHandled.
    using TOrviHandleSetProp =
        std::function<void(const QString &APropName, const TGxFormulaValue &AValue, bool &AHandled)>;

    // A hidden borderless tool window of AOwner.
    explicit TDockSheetUnitView(QWidget *AOwner = nullptr);
    ~TDockSheetUnitView() override;

    void InitPageService(const TOrviBizPageService &APageService) { FPageService = APageService; }
    void InitSheetList(TOrviSheetInfoList *ASheetList) { FSheetList = ASheetList; }
    void InitCmdManager(TOrviCommandManager *ACommandManager) { FCommandManager = ACommandManager; }
    // Also the dock client's observer.
    void InitDockObserver(IOrviFormDockObserver *AObserver);

    TOrviSheetInfo *SheetInfo() const { return FSheetInfo; }
    IOrviFormDockObserver *DockObserver() const { return FDockObserver; }
    TOrviDockClient *DockClient() const { return FDockClient; }
    const TOrviBizPageService &PageService() const { return FPageService; }
    bool IsDesignMode() const { return FIsDesignMode; }

    // "可视" shows or hides the view; other names are ignored.
    virtual void SetPropValue(const QString &APropName, const TGxFormulaValue &AValue);
    virtual void UpdateIsDesignMode(bool IsDesignMode) { FIsDesignMode = IsDesignMode; }
    virtual void BindSheetInfo(TOrviSheetInfo *ASheetInfo) { FSheetInfo = ASheetInfo; }
    // The name client logic knows the view by; the component name here.
    virtual QString GetInnerName() const { return objectName(); }
    virtual TOrviToolBar *GetToolBar() { return nullptr; }
    virtual void SetToolBarVisible(bool) {}
    virtual QObject *FindFormCtrl(const QString &, const QString &) { return nullptr; }
    // For a control of this view: brings the view forward in its host and
    // focuses it; false for any other control.
    virtual bool SetFocusByControl(QWidget *AControl);
    // Focuses the view when it is visible, can take the focus and has not.
    virtual void SelectView();
    virtual void UpdateCaption(const QString &ACaption) { setWindowTitle(ACaption); }
    // The view may no longer float.
    virtual void UpdateToRunTimeMode();

    // Ignored at run time.
    void SetCanFloat(bool AValue);
    // The window a grabber bar follows: the tab host of a view on a tab
    // page, the view itself when docked elsewhere, none when it floats.
    QWidget *GetGrabberForm() const;
    // The window's colour.
    plat::TColor Color() const;
    void SetColor(plat::TColor AValue);

    QString GetName() override { return GetInnerName(); }
    // OnHandleSetProp first; SetPropValue unless it handled the property.
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override;

    TOrviHandleSetProp OnHandleSetProp;

protected:
    // Each tells the observer, when there is one.
    virtual void DoFormHide();
    virtual void DoActivate();
    virtual void DoDeactivate();

    TOrviCommandManager *CommandManager() const { return FCommandManager; }
    TOrviSheetInfoList *SheetList() const { return FSheetList; }

private:
    void FocusChanged(QWidget *AOld, QWidget *ANow);
    bool Holds(const QWidget *AWidget) const;

    bool FIsDesignMode = false;
    TOrviCommandManager *FCommandManager = nullptr;
    TOrviSheetInfo *FSheetInfo = nullptr;
    TOrviSheetInfoList *FSheetList = nullptr;
    IOrviFormDockObserver *FDockObserver = nullptr;
    TOrviDockClient *FDockClient;
    TOrviBizPageService FPageService;
    QMetaObject::Connection FFocusWatch;
};

using TDockSheetUnitViewClass = std::function<std::unique_ptr<TDockSheetUnitView>(QWidget *AOwner)>;

// The unit view class of each sheet type, one for the whole program, filled
// at start. Types compare exactly.
class TDockSheetUnitViewRegister
{
public:
    TDockSheetUnitViewRegister() = delete;

    // A type registered already raises EListError "Duplicates not allowed".
    static void RegistView(const QString &ASheetType, TDockSheetUnitViewClass AViewClass);
    // A type no module registered raises EListError "Item not found" and
    // makes nothing.
    static std::unique_ptr<TDockSheetUnitView> CreateView(const QString &ASheetType, QWidget *AOwner);
    static bool IsRegistered(const QString &ASheetType);
};
