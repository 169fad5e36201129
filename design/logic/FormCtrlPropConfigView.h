#pragma once
// The view of the procedure that sets properties of the form's controls at
// run time: the controls (tool bar buttons, timers, clipboard watchers and
// the controls of the designed layout) on the left, one node per entry of
// the procedure, and the property assignments of the selected entry on the
// right, a property path and a value expression per row.
//
// Controls are found by class and name, first through the designer face of
// the caller (IOrviFormDesignerInfo), then among the client formula's
// control definitions. An entry whose control is gone is dropped when the
// view opens; an entry of a layout class the view cannot see (no designer
// face, or a class the designer does not list) is kept as stored, unshown.

#include "ToolProcedureViews.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class IOrviFormDesignerInfo;
class QMenu;
class QWidget;
class TOrviClientEventHandler;
class TOrviClientFormula;
class TOrviCtrlPropConfig;
class TOrviEditCtrlPropProcedure;
class TOrviFormCtrlDefine;
class TOrviNameValueItem;
class TOrviTreeNodeActionHelper;
class TVornDataGrid;
struct TOrviPropCtrlView;
class TVornTreeGrid;
template <class T>
class TOrviGridRowController;

// Picks controls of the client formula's control event handlers.
class TOrviEventCtrlSelectView
{
public:
    using TOrviEventChecker = std::function<bool(const TOrviClientEventHandler &AEvent)>;

    // Lists, in the formula's order, every handler with a control that
    // passes AEventChecker, by its caption; OK appends the chosen handlers'
    // controls to ACtrlList. False without a dialog when none is listed.
    static bool Execute(const QString &ACaption, const TOrviClientFormula &AEventList,
                        const TOrviEventChecker &AEventChecker, std::vector<TOrviFormCtrlDefine *> &ACtrlList);
};

class TFormCtrlPropConfigView : public TCaptionedProcedureView
{
public:
    explicit TFormCtrlPropConfigView(QWidget *AOwner = nullptr);
    ~TFormCtrlPropConfigView() override;

    // Appends the designer's layout classes to the add menu.
    void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper, TOrviClientFormula *AClientFormula,
                   TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate) override;
    void InitProcedure(TOrviClientProcedure &AProcedure) override;

protected:
    void InitOwnView() override;
    // Drops the shown entries' assignments without a path or an expression.
    void SaveOwn() override;

private:
    QWidget *CreateCtrlPanel();
    QWidget *CreatePropPanel();
    void ClearLayoutItems();
    // The designer's control, else the formula's; false when neither has it.
    bool FindCtrl(const QString &AClassName, const QString &AName, TOrviPropCtrlView &AView) const;
    // Whether the view could find a control of the class if it existed.
    bool CanShowClass(const QString &AClassName) const;
    void RebuildCtrlList();
    void AddCtrlNode(TOrviCtrlPropConfig &AConfig, const TOrviPropCtrlView &AView);
    // An entry and a node each; the last becomes current and is shown.
    void AddCtrls(const std::vector<TOrviPropCtrlView> &AViews);
    void AddEventCtrls(const QString &ACaption, const TOrviEventCtrlSelectView::TOrviEventChecker &AChecker);
    void AddLayoutCtrls(const QString &AClassName);
    void DeleteCtrl();
    void MoveCtrl(bool IsUp);
    // The list becomes AOrder with the shown entries in the tree's order;
    // the entries the view does not show keep their places.
    void SyncConfigOrder(std::vector<TOrviCtrlPropConfig *> AOrder);
    void ShowConfig(TOrviCtrlPropConfig *AConfig);
    void PropCellChanged(int ACol, int ARow);
    void EditPropExpression(int ARow);

    QMenu *pmAdd;
    TVornTreeGrid *tvCtrl;
    QWidget *pnlProp;
    TVornDataGrid *gridProp;
    TOrviEditCtrlPropProcedure *FOperateProcedure = nullptr;
    IOrviFormDesignerInfo *FFormDesignerInfo = nullptr;
    // The names of the classes the designer lists.
    QStringList FLayoutClasses;
    TOrviCtrlPropConfig *FCurPropConfig = nullptr;
    std::unique_ptr<TOrviGridRowController<TOrviCtrlPropConfig>> FCtrlItemRowAdjuster;
    std::unique_ptr<TOrviGridRowController<TOrviNameValueItem>> FPropSetItemRowAdjuster;
    std::unique_ptr<TOrviTreeNodeActionHelper> FCtrlNodeActionHelper;
};
