#pragma once
// The logic designer in a test: the templates a designer edits, a caller
// whose faces can each be switched off, and a harness that runs a
// procedure's configuration view the way a code block page hosts it.
//
// Templates (TemplateJson, then MakeTemplate): the fixture 销售订单 (master
// with the state field 状态, vertical 订单明细, horizontal 收款计划), grown
// on request by
//   - tvTreeDetail: a tree-structured vertical table 物料清单 (物料编码, 物料名称,
//     上级物料, 用量; tree key 物料编码, parent key 上级物料);
//   - tvChild: a parent link on the master (field 上级订单; tree key 订单编号,
//     parent key 上级订单), so the template is a child template whose master
//     is a tree;
//   - tvReport, tvStatics, tvTempateFunc: the template types "report",
//     "statics" and "tempateFunc".
//
// The caller (TTestCaller) answers from its public data: IOrviFormLayoutInfo
// the grids "sheet1" 主表格 and "sheet2" 明细表格, IOrviToolBarList the tool
// bars "tb1" 工具栏1 and "tb2" 工具栏2, IOrviFormDesignerInfo the scripted
// component classes (none at first). Caller(faces) hands out an object that
// offers only the faces asked for, so dynamic_cast finds exactly those.
//
// The harness (TLogicDesignFixture): Open(procedure JSON) reads the
// procedure of the JSON's "name" for the template (CreateProcedure, then
// ReadFromJson), asks the program's view register for its view (a child of
// Page), then InitCmd, InitParamByView with Host (caller, formula,
// privileges and template; event and form-list flag as set on Host), and
// ShowView; OpenDefine does the same for a form-control definition's page
// (InitEvent with the event and form-list flag given, InitParamByView,
// InitDefine, ShowView), and the page opened last is Shown. Edits go by
// object name: Type (keys, as a user types), Choose (a combo item), Click,
// TypeCell (grid cells through the grid, so its value-changed events fire
// as for typing). SaveView does what the host does
// (CheckSave only when the view reports Changed; then Save); SavedJson is the
// procedure's compact SaveToJson text.
//
// Modal things: yes/no questions of OrviReporter go to Reporter; dialogs to
// Spy (netviewstest::TModalSpy; message layers are recorded in Spy.Shown).
// An expression editor that opens is handed to OnExpressView, then answered
// with ExpressAnswer (confirmed with that text; cancelled while it holds no
// value). A table or template picker is handed to OnTablePicker, which
// answers it. An error view records its message in Errors. Views run
// offscreen.

#include "ErrorView.h"
#include "ExpressView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "LogicDesignerRegistration.h"
#include "LogicRegistration.h"
#include "OrviCallerIntf.h"
#include "OrviClientDefineBaseView.h"
#include "OrviClientFormula.h"
#include "OrviClientProcedure.h"
#include "OrviClientProcedureView.h"
#include "OrviControlIntfs.h"
#include "OrviFormCtrlDefineRegister.h"
#include "OrviModalForm.h"
#include "OrviProcedureRegister.h"
#include "OrviProcedureViewRegister.h"
#include "OrviReporter.h"
#include "OrviSelectListView.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "TableSelectView.h"
#include "TestFiles.h"
#include "../../net/views/tests/NetViewsModalSpy.h"

#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace logicdesigntest {

// What the fixture template is grown by, a bit each.
enum TTemplateVariant : unsigned {
    tvSalesOrder = 0,
    tvTreeDetail = 1,
    tvChild = 2,
    tvReport = 4,
    tvStatics = 8,
    tvTempateFunc = 16,
};

inline plat::JsonPtr Json(const QString &AText)
{
    return plat::TJsonNode::Parse(AText);
}

inline void AddTreeDetailTable(const plat::JsonPtr &ATemplate)
{
    ATemplate->Get(QStringLiteral("tableMapList"))->Append(Json(QStringLiteral(R"({
        "name": "tableDefine3", "tableCaption": "物料清单", "fillDirection": 1, "version": 1,
        "isAllowExtendData": true, "gridRange": "1;14;4;18",
        "treeKeyField": "物料编码", "treeParentKeyField": "上级物料", "treeColumnField": "物料名称",
        "fieldMapList": [
            {"caption": "物料编码", "name": "f1", "type": 0, "col": 1, "row": 14},
            {"caption": "物料名称", "name": "f2", "type": 0, "col": 2, "row": 14},
            {"caption": "上级物料", "name": "f3", "type": 0, "col": 3, "row": 14},
            {"caption": "用量", "name": "f4", "type": 2, "col": 4, "row": 14}]})")));
    ATemplate->SetInteger(QStringLiteral("tableMapNameSeed"), 4);
}

inline void AddParentLink(const plat::JsonPtr &ATemplate)
{
    const plat::JsonPtr master = ATemplate->Get(QStringLiteral("tableMapList"))->At(0);
    master->Get(QStringLiteral("fieldMapList"))
        ->Append(Json(QStringLiteral(
            R"({"caption": "上级订单", "name": "f7", "type": 0, "fieldKind": "dataField", "col": 4, "row": 3})")));
    master->SetString(QStringLiteral("treeKeyField"), QStringLiteral("订单编号"));
    master->SetString(QStringLiteral("treeParentKeyField"), QStringLiteral("上级订单"));
}

// The fixture's JSON grown by the variants; of the types the last one asked for wins.
inline plat::JsonPtr TemplateJson(unsigned AVariants = tvSalesOrder)
{
    const QString fileName =
        quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json");
    plat::JsonPtr result = plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(fileName));
    if (AVariants & tvTreeDetail)
        AddTreeDetailTable(result);
    if (AVariants & tvChild)
        AddParentLink(result);
    const std::pair<TTemplateVariant, const char16_t *> types[] = {
        {tvReport, u"report"}, {tvStatics, u"statics"}, {tvTempateFunc, u"tempateFunc"}};
    for (const auto &[variant, type] : types)
        if (AVariants & variant)
            result->SetString(QStringLiteral("type"), QString::fromUtf16(type));
    return result;
}

inline std::unique_ptr<TOrviUserTemplate> MakeTemplate(unsigned AVariants = tvSalesOrder)
{
    auto result = std::make_unique<TOrviUserTemplate>();
    result->ReadFromJson(TemplateJson(AVariants));
    return result;
}

// The caller's faces, a bit each.
enum TCallerFace : unsigned { cfNone = 0, cfDesigner = 1, cfLayout = 2, cfToolBar = 4, cfAll = 7 };

// A component class the designer face knows.
struct TTestComponentClass
{
    QString ClassName;
    // Listed after the name and "="; the name when empty.
    QString Caption;
    bool IsSingleton = false;
    // Borrowed from the test.
    std::vector<IOrviCtrlSupport *> Components;
    IOrviBizClass *BizClass = nullptr;
    // The designer answers an empty list of components instead of none.
    bool IsListedWhenEmpty = false;
};

// What the faces answer; the test may change it before opening a view.
struct TTestCallerData
{
    std::vector<std::pair<QString, QString>> Grids{{QStringLiteral("sheet1"), QStringLiteral("主表格")},
                                                   {QStringLiteral("sheet2"), QStringLiteral("明细表格")}};
    std::vector<std::pair<QString, QString>> ToolBars{{QStringLiteral("tb1"), QStringLiteral("工具栏1")},
                                                      {QStringLiteral("tb2"), QStringLiteral("工具栏2")}};
    std::vector<TTestComponentClass> ComponentClasses;
    // (id, name) of the components the ids name.
    std::vector<std::pair<QString, QString>> ComponentIDs;
    // What the component picker answers per class; a class without an entry is cancelled.
    std::vector<std::pair<QString, QStringList>> PickedIDs;

    const TTestComponentClass *FindClass(const QString &AClassName) const
    {
        for (const TTestComponentClass &item : ComponentClasses)
            if (item.ClassName == AClassName)
                return &item;
        return nullptr;
    }
};

class TTestDesignerFace : public IOrviFormDesignerInfo
{
public:
    explicit TTestDesignerFace(TTestCallerData &AData) : FData(AData) {}

    bool SelectComponnetID(const QString &AClassName, QStringList &AIDList) override
    {
        for (const auto &[className, ids] : FData.PickedIDs)
            if (className == AClassName) {
                AIDList = ids;
                return true;
            }
        return false;
    }
    QString GetComponentIDByName(const QString &AName) override
    {
        for (const auto &[id, name] : FData.ComponentIDs)
            if (name == AName)
                return id;
        return QString();
    }
    QString GetComponentNameByID(const QString &AID) override
    {
        for (const auto &[id, name] : FData.ComponentIDs)
            if (id == AID)
                return name;
        return QString();
    }
    void GetComponentClasses(bool, QStringList &AClassList) override
    {
        for (const TTestComponentClass &item : FData.ComponentClasses)
            AClassList << item.ClassName + u'=' + (item.Caption.isEmpty() ? item.ClassName : item.Caption);
    }
    bool GetComponentsFromClassName(const QString &AClassName, std::vector<IOrviCtrlSupport *> &AList,
                                    bool &IsSingleton) override
    {
        const TTestComponentClass *found = FData.FindClass(AClassName);
        if (!found || (found->Components.empty() && !found->IsListedWhenEmpty))
            return false;
        AList.insert(AList.end(), found->Components.begin(), found->Components.end());
        IsSingleton = found->IsSingleton;
        return true;
    }
    IOrviCtrlSupport *FindComponent(const QString &AClassName, const QString &AName) override
    {
        const TTestComponentClass *found = FData.FindClass(AClassName);
        for (IOrviCtrlSupport *component : found ? found->Components : std::vector<IOrviCtrlSupport *>())
            if (component->GetName() == AName)
                return component;
        return nullptr;
    }
    IOrviBizClass *GetComponentBizClass(const QString &AClassName) override
    {
        const TTestComponentClass *found = FData.FindClass(AClassName);
        return found ? found->BizClass : nullptr;
    }

private:
    TTestCallerData &FData;
};

class TTestLayoutFace : public IOrviFormLayoutInfo
{
public:
    explicit TTestLayoutFace(TTestCallerData &AData) : FData(AData) {}

    void GetGridNameList(const TGridNameCaptionProc &AProc) override
    {
        for (const auto &[name, caption] : FData.Grids)
            AProc(name, caption);
    }
    bool HasGrid(const QString &AGridName) override
    {
        for (const auto &grid : FData.Grids)
            if (grid.first == AGridName)
                return true;
        return false;
    }

private:
    TTestCallerData &FData;
};

class TTestToolBarFace : public IOrviToolBarList
{
public:
    explicit TTestToolBarFace(TTestCallerData &AData) : FData(AData) {}

    int ToolBarCount() override { return int(FData.ToolBars.size()); }
    QString GetToolBarName(int AIndex) override { return FData.ToolBars.at(std::size_t(AIndex)).first; }
    QString GetToolBarCaption(int AIndex) override { return FData.ToolBars.at(std::size_t(AIndex)).second; }
    int IndexOfToolBar(const QString &AName) override
    {
        for (std::size_t i = 0; i < FData.ToolBars.size(); ++i)
            if (FData.ToolBars[i].first == AName)
                return int(i);
        return -1;
    }

private:
    TTestCallerData &FData;
};

// Stands where a face is switched off; one class per face, so that a
// caller can lack several.
template <unsigned AFace>
class TNoFace
{
public:
    explicit TNoFace(TTestCallerData &) {}
};

template <unsigned AFaces, unsigned AFace, class TFace>
using TFaceIf = std::conditional_t<(AFaces & AFace) != 0, TFace, TNoFace<AFace>>;

// A caller with the faces of the bits of AFaces.
template <unsigned AFaces>
class TTestCallerOf : public IOrviCaller,
                      public TFaceIf<AFaces, cfDesigner, TTestDesignerFace>,
                      public TFaceIf<AFaces, cfLayout, TTestLayoutFace>,
                      public TFaceIf<AFaces, cfToolBar, TTestToolBarFace>
{
public:
    explicit TTestCallerOf(TTestCallerData &AData)
        : TFaceIf<AFaces, cfDesigner, TTestDesignerFace>(AData), TFaceIf<AFaces, cfLayout, TTestLayoutFace>(AData),
          TFaceIf<AFaces, cfToolBar, TTestToolBarFace>(AData)
    {
    }
};

class TTestCaller : public TTestCallerData
{
public:
    // A caller offering the faces of AFaces, answering from this data; it
    // lives until the next call or the caller's end.
    IOrviCaller *Caller(unsigned AFaces = cfAll)
    {
        FCaller = Make(AFaces & cfAll, std::make_integer_sequence<unsigned, cfAll + 1>());
        return FCaller.get();
    }

private:
    template <unsigned... AAll>
    std::unique_ptr<IOrviCaller> Make(unsigned AFaces, std::integer_sequence<unsigned, AAll...>)
    {
        std::unique_ptr<IOrviCaller> result;
        ((AFaces == AAll ? (result = std::make_unique<TTestCallerOf<AAll>>(*this), true) : false) || ...);
        return result;
    }

    std::unique_ptr<IOrviCaller> FCaller;
};

class TLogicDesignFixture : public ::testing::Test
{
protected:
    TLogicDesignFixture()
    {
        RegisterLogic();
        RegisterLogicDesigner();
        Spy.OnView = [this](TApiView &AView) { AnswerView(AView); };
        UseTemplate(MakeTemplate());
    }

    // The template and a new formula of it that the host works with from now on.
    void UseTemplate(std::unique_ptr<TOrviUserTemplate> ATemplate)
    {
        DefineView.reset();
        View.reset();
        Procedure.reset();
        Template = std::move(ATemplate);
        Formula = std::make_unique<TOrviClientFormula>();
        Formula->InitTableMapHelper(Template.get(), Template.get(), Template.get());
        Formula->InitPrivilegeManager(&Template->PrivilegeManager());
        SetCallerFaces(cfAll);
    }
    // The host's caller offers the faces of ACallerFaces to the views opened next.
    void SetCallerFaces(unsigned ACallerFaces)
    {
        Host.InitParam(Caller.Caller(ACallerFaces), nullptr, Formula.get(), &Template->PrivilegeManager(),
                       Template.get());
    }

    // The procedure of the JSON's "name" for the template, read from the JSON.
    std::unique_ptr<TOrviClientProcedure> ReadProcedure(const QString &AProcedureJson) const
    {
        const plat::JsonPtr json = Json(AProcedureJson);
        std::unique_ptr<TOrviClientProcedure> result =
            TOrviProcedureRegister::Instance().CreateProcedure(json->GetString(QStringLiteral("name")));
        EXPECT_TRUE(result) << AProcedureJson.toStdString();
        if (result) {
            result->InitBizTemplate(Template.get());
            result->ReadFromJson(json);
        }
        return result;
    }
    // Opens the program's view of the procedure; the fixture keeps both.
    TOrviClientProcedureView &Open(const QString &AProcedureJson, const QString &ACmd = QStringLiteral("SingeBlock"))
    {
        View.reset();
        Procedure = ReadProcedure(AProcedureJson);
        Embed(TOrviProcedureViewRegister::CreateProcedureView(*Procedure, &Page), ACmd);
        return *View;
    }
    template <class TView>
    TView &OpenAs(const QString &AProcedureJson, const QString &ACmd = QStringLiteral("SingeBlock"))
    {
        auto *view = dynamic_cast<TView *>(&Open(AProcedureJson, ACmd));
        EXPECT_TRUE(view);
        return *view;
    }
    // Hosts a view that is bound already: context, change count, showing.
    void Embed(std::unique_ptr<TOrviClientProcedureView> AView, const QString &ACmd)
    {
        DefineView.reset();
        View = std::move(AView);
        View->InitCmd(ACmd);
        View->InitParamByView(Host);
        Notified = 0;
        View->OnNotifyChanged = [this](QObject *) { ++Notified; };
        View->ShowView();
    }
    // The program's page of the definition, shown as the editor's tree shows it.
    TOrviFormCtrlDefineBaseView &OpenDefine(TOrviFormCtrlDefine &ADefine, TOrviClientEventHandler *AEvent = nullptr,
                                            bool IsFormList = false)
    {
        View.reset();
        DefineView.reset();
        Host.InitEvent(AEvent, IsFormList);
        DefineView = TOrviFormCtrlDefineRegister::CreateDefineView(ADefine, &Page);
        DefineView->InitParamByView(Host);
        DefineView->InitDefine(&ADefine);
        Notified = 0;
        DefineView->OnNotifyChanged = [this](QObject *) { ++Notified; };
        DefineView->ShowView();
        return *DefineView;
    }
    // The view or page opened last.
    TOrviClientDefineBaseView &Shown() const
    {
        if (DefineView)
            return *DefineView;
        return *View;
    }
    // As the host saves its block or definition: false when the check refused.
    bool SaveView()
    {
        TOrviClientDefineBaseView &shown = Shown();
        if (shown.Changed() && !shown.CheckSave())
            return false;
        shown.Save();
        return true;
    }
    QString SavedJson() const { return Procedure->SaveToJson()->AsJson(); }
    // Answers the list picker with the rows of AChecks ticked, or cancels
    // it; its caption and texts are kept in PickerCaption and PickerTexts.
    void AnswerPicker(const QList<int> &AChecks, bool AConfirm)
    {
        Spy.OnView = [this, AChecks, AConfirm](TApiView &AView) {
            auto &picker = dynamic_cast<TOrviSelectListView &>(AView);
            PickerCaption = picker.windowTitle();
            PickerTexts.clear();
            for (int row = 0; row < picker.CheckList().count(); ++row)
                PickerTexts << picker.CheckList().item(row)->text();
            for (int row : AChecks)
                picker.CheckList().item(row)->setCheckState(Qt::Checked);
            AView.findChild<QPushButton *>(QString::fromLatin1(AConfirm ? "btnOK" : "btnCancel"))->click();
        };
    }

    template <class T>
    T &Control(const char *AName) const
    {
        T *found = Shown().findChild<T *>(QString::fromLatin1(AName));
        if (!found)
            throw std::runtime_error(std::string("no control ") + AName);
        return *found;
    }
    // Replaces the text of a line edit or memo key by key.
    void Type(const char *AEdit, const QString &AText)
    {
        QWidget &edit = Control<QWidget>(AEdit);
        PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        PressKey(edit, Qt::Key_Delete);
        for (const QChar ch : AText)
            PressKey(edit, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    }
    static void PressKey(QWidget &AWidget, int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier,
                         const QString &AText = QString())
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, AKey, AModifiers, AText);
            QCoreApplication::sendEvent(&AWidget, &event);
        }
    }
    void Choose(const char *ABox, const QString &AItem)
    {
        QComboBox &box = Control<QComboBox>(ABox);
        const int index = box.findText(AItem);
        EXPECT_GE(index, 0) << AItem.toStdString();
        box.setCurrentIndex(index);
    }
    void Click(const char *AButton) { Control<QAbstractButton>(AButton).click(); }
    void TypeCell(const char *AGrid, int ACol, int ARow, const QString &AText)
    {
        Control<TGxCustomDataGrid>(AGrid).GetCells(ACol, ARow).SetText(AText);
    }

    // Declared first: freed after the procedure and view that point at them.
    std::unique_ptr<TOrviUserTemplate> Template;
    std::unique_ptr<TOrviClientFormula> Formula;
    TTestCaller Caller;
    TOrviRecordingReporter Reporter;
    TOrviReporterScope ReporterScope{Reporter};
    netviewstest::TModalSpy Spy;
    std::optional<QString> ExpressAnswer;
    std::function<void(TExpressView &)> OnExpressView;
    std::function<void(TTableSelectView &)> OnTablePicker;
    QStringList Errors;
    QString PickerCaption;
    QStringList PickerTexts;

    TOrviClientDefineBaseView Host;
    QWidget Page;
    std::unique_ptr<TOrviClientProcedure> Procedure;
    std::unique_ptr<TOrviClientProcedureView> View;
    std::unique_ptr<TOrviFormCtrlDefineBaseView> DefineView;
    int Notified = 0;

private:
    void AnswerView(TApiView &AView)
    {
        if (auto *express = dynamic_cast<TExpressView *>(&AView)) {
            if (OnExpressView)
                OnExpressView(*express);
            if (ExpressAnswer)
                express->SetExpressStr(*ExpressAnswer);
            express->SetModalResult(ExpressAnswer ? mrOk : mrCancel);
            return;
        }
        if (auto *picker = dynamic_cast<TTableSelectView *>(&AView); picker && OnTablePicker) {
            OnTablePicker(*picker);
            return;
        }
        if (dynamic_cast<TErrorView *>(&AView))
            Errors << AView.findChild<QPlainTextEdit *>(QStringLiteral("mmoHint"))->toPlainText();
    }
};

} // namespace logicdesigntest
