#pragma once
// The query parameter bar: a data interface's or a statistics page's query
// parameters as input controls on a toolbar, each after a label " caption ".
// A parameter bound to a data interface known to the catalogue gets the
// control of the interface's kind (a drop list that runs the interface when
// it drops down, a box whose "..." opens the list-select or tree dialog, or
// only its label for system variables and auto numbers); any other gets the
// control of its field type (check box, date, time, date-time, text; none
// for images and files). Each control is followed by a spacer 20 wide, and
// the bar ends with "查询" when a query procedure is given.
//
// BuildQueryInfo checks the must-fill parameters first and only then fills
// the value list, under each parameter's name. The bar owns nothing it
// shows: the toolbar owns the controls, the caller the parameters (which
// must outlive the bar's controls) and the run-spec manager. Main thread.

#include "OrviResourceRule.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QToolBar;
class QToolButton;
class QWidget;
class TOrviButtonEdit;
class TOrviFieldParam;
class TOrviFieldParamManager;
class TOrviParamValueList;
class TOrviRunSpecManager;
struct TOrviDataSpecItem;

class TOrviParamManagerToolBarHelper : public TOrviBizPageServiceWrapper
{
public:
    using TDoQueryProc = std::function<void()>;

    TOrviParamManagerToolBarHelper();
    ~TOrviParamManagerToolBarHelper() override;
    TOrviParamManagerToolBarHelper(const TOrviParamManagerToolBarHelper &) = delete;
    TOrviParamManagerToolBarHelper &operator=(const TOrviParamManagerToolBarHelper &) = delete;

    // Both borrowed; without a procedure the bar has no query button.
    void Init(QToolBar &AToolBar, TOrviRunSpecManager &ARunSpecManager, TDoQueryProc AQueryProc);
    // Removes the removable items, last first, with their controls.
    void Clear();
    // True for every item here.
    virtual bool CanRemoveItem(QAction &AItem);
    virtual void InitQueryButton(QToolButton &AItem);
    virtual bool HasDoQueryProc() const { return bool(FDoQueryProc); }
    // The bar anew for the parameters, borrowed while the controls live.
    virtual void UpdateToolBar(const TOrviFieldParamManager &AFieldParamManager);
    // False, with the hint "查询参数[<caption>]为空，请检查" and the focus on
    // the control, when a must-fill text control is blank; the list then
    // keeps what it held. Otherwise the list holds the entered values.
    bool BuildQueryInfo(TOrviParamValueList &AParamValueList);
    void StoreParamValue() {}

    // The input controls in creation order; the labels and spacers are
    // not among them.
    std::vector<QWidget *> ParamCtrlList() const;
    // The parameter of an input control of the bar, none for another widget.
    const TOrviFieldParam *ParamOf(const QWidget *ACtrl) const;

private:
    struct TParamCtrl
    {
        QPointer<QWidget> Ctrl;
        const TOrviFieldParam *Param;
    };

    const TOrviDataSpecItem *FindSpecItem(const TOrviFieldParam &AParam) const;
    QWidget *CreateSpecCtrl(const TOrviFieldParam &AParam, const TOrviDataSpecItem &AItem);
    QWidget *CreateFieldCtrl(const TOrviFieldParam &AParam);
    QWidget *CreateDropList(const TOrviFieldParam &AParam);
    QWidget *CreatePickEdit(const TOrviFieldParam &AParam);
    void AddLabel(const TOrviFieldParam &AParam);
    void AddCtrl(QWidget *ACtrl, const TOrviFieldParam &AParam);
    void AddQueryButton();
    void FillDropList(QWidget &ACombo, const TOrviFieldParam &AParam);
    void PickValue(TOrviButtonEdit &AEdit, const TOrviFieldParam &AParam);
    bool PickTreeValue(const TOrviFieldParam &AParam, QString &AValue);
    bool PickListValue(const TOrviFieldParam &AParam, QString &AValue);
    bool CheckMustFill() const;
    void StoreValue(const TParamCtrl &AItem, TOrviParamValueList &AParamValueList) const;

    std::vector<TParamCtrl> FParamCtrlList;
    QToolBar *FToolBar = nullptr;
    TOrviRunSpecManager *FRunSpecManager = nullptr;
    TDoQueryProc FDoQueryProc;
};
