#pragma once
// The base of views whose form record is a data-bound shape document on a
// draw panel instead of a sheet. The view owns the panel (and through it
// the document's shape manager), the event repeater that brings the
// controls' events to DoControlEvent, the form record, its object sets,
// the shape-form layout, the control-form filler and the form's client
// event analyser; it loads, refreshes and re-activates the form and
// answers the client logic's look-ups of controls, object sets and rows.
//
// The layout is a shape form layout unless a layout maker is installed;
// the analyser comes from a maker that the form runtime installs at
// start-up, and a load without one raises. Subclasses load the document
// from the style text (UpdateShapeStyle) and fill the hooks of the load.
// Main thread.

#include "OrviCtrlPropProcedures.h"
#include "OrviDetailTableRowFunc.h"
#include "OrviFormFillBaseView.h"

#include <JsonNode.h>
#include <spInterface.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class IOrviShapeFormEventAnalyser;
class IOrviShapeFormLayout;
class IOrviUIControl;
class TOrviDrawPanel;
class TOrviEventRepeater;
class TOrviRangeForm;
class TOrviRunSpecManager;
class TOrviShapeFormCtrl;
class TOrviShapeManager;

namespace GxNewShapeIntfs {
class IShapeManager;
}
namespace OrviFillerUserForm {
class TOrviUserFormFiller;
}
namespace OrviFormBizTableManager {
class TOrviUserFormBizTableManager;
}

class TOrviBaseShapeFormView : public TOrviFormFillBaseView, public IOrviDetailTableRowFunc, public IOrviCtrlFinder
{
    Q_OBJECT
public:
    using TLayoutMaker = std::function<std::unique_ptr<IOrviShapeFormLayout>(TOrviBaseShapeFormView &AView)>;
    using TEventAnalyserMaker =
        std::function<std::unique_ptr<IOrviShapeFormEventAnalyser>(TOrviBaseShapeFormView &AView)>;

    explicit TOrviBaseShapeFormView(QWidget *AOwner = nullptr);
    ~TOrviBaseShapeFormView() override;

    // Installed by the form runtime and by tests; an empty layout maker
    // brings back the shape form layout.
    static void SetLayoutMaker(TLayoutMaker AMaker);
    static void SetEventAnalyserMaker(TEventAnalyserMaker AMaker);
    static bool HasEventAnalyserMaker();

    TOrviDrawPanel &DrawPanel() const { return *FDrawPanel; }
    TOrviShapeManager &ShapeRoot() const;
    TOrviRangeForm &ShapeForm() const { return *FShapeForm; }
    IOrviShapeFormLayout &ShapeFormLayout() const { return *FShapeFormLayout; }
    OrviFillerUserForm::TOrviUserFormFiller &FormFiller() const { return *FFormFiller; }
    // None before the first load.
    IOrviShapeFormEventAnalyser *EventAnalyser() const { return FEventAnalyser.get(); }
    const plat::JsonPtr &InitValueList() const { return FInitValueListJo; }

    // The wait cursor shows until the end. A new-form id builds an empty
    // form from the initial values; any other loads the form of the
    // template by id and renders its tables.
    virtual void LoadForm(const QString &AFormID);
    // LoadForm of the current id; a form-load error stays one, any other
    // becomes "刷新表单出错".
    void Refresh() override;
    // Raises "保存方法还未实现！".
    bool Save() override;
    QString TemplateName() override;
    QString GetFormID() override;
    // Made on first use.
    TOrviRunSpecManager &GetFuncRunManager();

    void ActivateView() override;
    void DeActivateView() override;

    // The scene's control of that name and class, wrapped; otherwise the
    // business view's own look-up. The wrapper lives until the document is
    // loaded again.
    IOrviFormCtrl *FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName) override;
    // IOrviCtrlFinder over the scene's controls. AList becomes the controls
    // of the class, in scene order, for which ACondition holds with the
    // control under AObjName.
    bool FindCtrl(const QString &ACtrlClassName, const QString &ACtrlName, TspRef<IInterface> &ACtrl) override;
    void FindFormCtrls(IOrviBizObjectExceuteContext &AContext, const QString &ACtrlClassName,
                       const QString &AObjName, const QString &ACondition,
                       std::vector<TspRef<IInterface>> &AList) override;

    // Raises "数据表[<name>]未找到!" for a name the sets do not know.
    TOrviBizObjectSet *FindBizObjectSet(const QString &ABizClassName) override;
    TOrviBizObjectSet *GetMainBizObjectSet() override;
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) override;
    std::unique_ptr<TOrviDataTable> BuildSrcDataTable(const QString &ABizClassName,
                                                      const IOrviFitlerInfo &AFitlerInfo) override;
    using TOrviBizView::BuildSrcDataTable;
    void DoStartAssignValueToBizTable(TOrviBizObjectSet *ABizTable) override;
    void DoAssignValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *AField,
                              bool IsSilent) override;
    void DoEndAssignValueToBizTable(TOrviBizObjectSet *ABizTable) override;
    void FinishEdit() override;
    void ClipboardAction(IOrviClipboardCtrl &AClipboardCtrl, const QString &AClipboardData) override;

    // IOrviDetailTableRowFunc. A shape form has no selected row: inserting
    // raises "图形表单不支持在选中行插入行", deleting "图形表单不支持删除选中行".
    void InsertRowsAtSelected(const QString &ABizClassName, bool IsUpInsert, int ACount) override;
    void DeleSelectRow(const QString &ABizClassName) override;
    // Inside the brackets of the set's detail group and of the set, both
    // closed also on failure.
    void ClearRows(const QString &ABizClassName) override;
    void DeleRowByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                            const QString &ACondition) override;
    void RemoveEmptyObject(const QString &ABizClassName) override;

protected:
    // Reads the form, its style and its analyser, then builds an empty form
    // or renders the form's tables. A close-page error goes to the view's
    // handling, a form-load error stays one, any other becomes
    // "打开表单出错，请重新打开!" with the cause as detail.
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;

    virtual void UpdateToolBar();
    // Made once per view, with the form's permissions and template.
    virtual void InitEventAnalyser();
    virtual void ApplyCatalogStyle() {}
    // The analyser runs the control's event with the record and set of the
    // control's row when it is bound to a row of a data source.
    virtual void DoControlEvent(IOrviUIControl *AControl, const QString &AEventName);
    virtual void UpdateDisplayCaption() {}
    // The form's document; a new form keeps its "initValueList".
    virtual void ReadForm(const plat::JsonPtr &AFormJo);
    // The template's style file as UTF-8 text into UpdateShapeStyle; then
    // the layout is bound to the loaded document and every control of it
    // reports to the event repeater.
    virtual void LoadStyle();
    virtual void UpdateShapeStyle(const QString &AStyleData) { (void)AStyleData; }

private:
    void ShowForm();
    // Answers true when the activation goes on to clear the flags.
    bool AskReloadTemplate();
    void BindControlEvents();
    template <class TProc>
    void InSetBrackets(const QString &ABizClassName, TProc AProc);

    std::unique_ptr<TOrviEventRepeater> FEventRepeater;
    std::unique_ptr<TOrviDrawPanel> FDrawPanel;
    TspRef<GxNewShapeIntfs::IShapeManager> FShapeManager;
    std::unique_ptr<TOrviRunSpecManager> FRunSpecManager;
    std::unique_ptr<OrviFormBizTableManager::TOrviUserFormBizTableManager> FBizTableManager;
    plat::JsonPtr FInitValueListJo;
    std::unique_ptr<TOrviRangeForm> FShapeForm;
    std::unique_ptr<IOrviShapeFormLayout> FShapeFormLayout;
    std::unique_ptr<OrviFillerUserForm::TOrviUserFormFiller> FFormFiller;
    std::unique_ptr<IOrviShapeFormEventAnalyser> FEventAnalyser;
    // The wrappers FindFormCtrl handed out, by class and name, dropped with
    // the document they wrap.
    std::map<std::pair<QString, QString>, TspRef<TOrviShapeFormCtrl>> FFoundCtrls;
};
