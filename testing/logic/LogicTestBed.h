#pragma once
// The client logic in a test: a small business view that records what the
// executors did to it, three test kinds of procedure (an action, a data
// source of n rows, and one that runs the rest of its block n times), a
// procedure handler that performs them through RunPerformer, and a fixture
// that reads the sales-order template and fills the procedure register.
//
// The test kinds are not in the register: blocks holding them are built in
// code, and their copies come from their own classes.

#include "LogicRegistration.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizField.h"
#include "OrviBizObjectSet.h"
#include "OrviBizObjectSetList.h"
#include "OrviBizTableFuncs.h"
#include "CurrentPrinter.h"
#include "OrviCellStyleDefine.h"
#include "OrviCtrlPropProcedures.h"
#include "OrviFormCtrl.h"
#include "OrviBizView.h"
#include "OrviClientProcedure.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFormListProcedures.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviParamBindManager.h"
#include "OrviParamValueList.h"
#include "OrviProcedureHandler.h"
#include "OrviProcedurePerformer.h"
#include "OrviRunTimePrintItem.h"
#include "OrviPropValueConvert.h"
#include "OrviScriptEngine.h"
#include "OrviUserFormBizObject.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace logictest {

// "本表单" of the view's contexts: its "表名" is the template's name; used as
// a value it stays the form object.
class TSelfFormObject : public TOrviScriptObject
{
public:
    QString TableName;

    void GetDefaultPropValue(TGxFormulaValue &AResult) override
    {
        ClearFormulaValue(AResult);
        AResult.ValueType = fvObject;
        AResult.VObject = this;
    }

    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override
    {
        if (APropCaption != u"表名")
            return TOrviScriptObject::GetPropValue(APropCaption, AResult);
        ClearFormulaValue(AResult);
        AResult.ValueType = fvString;
        AResult.VString = TableName;
    }
};

// A business view of one template whose data are a map and whose contexts
// bind "本表单"; executors of the test kinds record their runs in Records.
class TLogicTestView : public TOrviBizView
{
public:
    explicit TLogicTestView(const QString &ATemplateName) { FSelfForm.TableName = ATemplateName; }

    std::map<QString, TGxFormulaValue> Data;
    QStringList Records;
    // The view's parameter values; none while empty.
    TOrviParamValueList Params;

    static TLogicTestView &Of(IOrviCodeBlockContext &AContext)
    {
        return dynamic_cast<TLogicTestView &>(*AContext.GetBizForm());
    }

    QString TemplateName() override { return FSelfForm.TableName; }
    bool FindData(const QString &AName, TGxFormulaValue &AData) override
    {
        const auto found = Data.find(AName);
        if (found == Data.end())
            return false;
        AData = found->second;
        return true;
    }
    std::unique_ptr<TOrviParamValueList> GetDefulatParamList() override
    {
        if (Params.GetCount() == 0)
            return nullptr;
        auto result = std::make_unique<TOrviParamValueList>();
        result->Assign(Params);
        return result;
    }
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) override
    {
        const auto context = spNew<TOrviCodeBlockContext>(this, AEventArgs, TOrviEventArgsInEngine::Yes);
        context->GetScriptEngine().AddObject(QStringLiteral("本表单"), &FSelfForm);
        return context;
    }

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}

private:
    TSelfFormObject FSelfForm;
};

// A control of a recording view: its property "名称" is its name, and what
// is set on it goes to the view's Records as "SetProp <name> <property>=<value>".
class TLogicTestCtrl : public TspInterfacedObject, public IGxFormulaObjectPropAccess, public IOrviFormCtrl
{
public:
    TLogicTestCtrl(QStringList &ARecords, const QString &AClassName, const QString &AName)
        : ClassName(AClassName), Name(AName), FRecords(ARecords)
    {
    }

    const QString ClassName;
    const QString Name;

    QString GetName() override { return Name; }
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override
    {
        FRecords << QStringLiteral("SetProp %1 %2=%3").arg(Name, APropName, TOrviPropValueConvert::ToStr(AValue));
    }
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override
    {
        if (APropCaption != u"名称")
            throw Exception(QStringLiteral("no property ") + APropCaption);
        SetFormulaString(AResult, Name);
    }
    void GetDefaultPropValue(TGxFormulaValue &AResult) override { SetFormulaString(AResult, Name); }
    void Invoke(const QString &AMethodName, std::span<const TGxFormulaValue>, TGxFormulaValue &) override
    {
        throw Exception(QStringLiteral("no method ") + AMethodName);
    }

private:
    QStringList &FRecords;
};

// A view of a template that offers every table function interface the
// procedures ask for and records each call in Records as "<operation>
// <table> <arguments>"; a record is shown by its index in RecordSet (its
// own set without one), or "-" for none. ActiveSet is the table that has
// the focus. The record controls are those of the records themselves; their
// calls go to CtrlCalls ("InitCtrl <record>", "AutoSize <record>"), and the
// assign-value notices to Records ("StartAssign <table>", "Changed <field>
// <record> silent=<0|1>", "EndAssign <table>"). The sets are those of Sets.
// As a list it is on CurRecord, its lock field is LockFieldName, and its
// multi-check column, custom filter and quick editor record
// "ToggleMultiCheck", "ShowCustomFilter" and "QuickEdit". Its controls are
// those of Ctrls, found by class and name.
class TLogicTableFuncView : public TLogicTestView,
                            public IOrviFormListRowFunc,
                            public IOrviCustomFilter,
                            public IOrviBizObjectCtrlFunc,
                            public IOrviDetailTableRowFunc,
                            public IOrviDetailTableColFunc,
                            public IOrviBizTableFilterFunc,
                            public IOrviRowPagebreakFunc,
                            public IOrviAutoRowHeightFunc,
                            public IOrviBizTableHorzMergeFunc,
                            public IOrviBizTableMergeSameValueFunc,
                            public IOrviBizTableStyleFunc,
                            public IOrviBizTableTreeFunc,
                            public IOrviGridFieldMapVisibleFunc,
                            public IOrviFieldPositionVisibleFunc,
                            public IOrviBizTableLocateFunc,
                            public IOrviCtrlFinder
{
public:
    using TLogicTestView::TLogicTestView;

    TOrviBizObjectSet *ActiveSet = nullptr;
    // The set the records of the calls belong to.
    TOrviBizObjectSet *RecordSet = nullptr;

    // The form's sets by class name; none without it.
    TOrviBizObjectSetList *Sets = nullptr;
    QStringList CtrlCalls;
    TOrviBizObject *CurRecord = nullptr;
    QString LockFieldName;
    std::vector<TspRef<TLogicTestCtrl>> Ctrls;

    TLogicTestCtrl &AddCtrl(const QString &AClassName, const QString &AName)
    {
        return *Ctrls.emplace_back(spNew<TLogicTestCtrl>(Records, AClassName, AName));
    }
    IOrviFormCtrl *FindFormCtrl(const QString &AClassName, const QString &AName) override
    {
        for (const TspRef<TLogicTestCtrl> &ctrl : Ctrls)
            if (ctrl->ClassName == AClassName && ctrl->Name == AName)
                return ctrl.get();
        return nullptr;
    }
    bool FindCtrl(const QString &AClassName, const QString &AName, TspRef<IInterface> &ACtrl) override
    {
        IOrviFormCtrl *found = FindFormCtrl(AClassName, AName);
        if (found)
            ACtrl = TspRef<IInterface>(found);
        return found;
    }
    // The controls of the class whose name the condition accepts, each in
    // turn under AObjName.
    void FindFormCtrls(IOrviBizObjectExceuteContext &AContext, const QString &AClassName, const QString &AObjName,
                       const QString &ACondition, std::vector<TspRef<IInterface>> &AList) override
    {
        std::vector<IInterface *> candidates;
        for (const TspRef<TLogicTestCtrl> &ctrl : Ctrls)
            if (ctrl->ClassName == AClassName)
                candidates.push_back(static_cast<IOrviFormCtrl *>(ctrl.get()));
        TOrviScriptObjectIntfListProxy proxy(candidates);
        AContext.GetScriptEngine().AddObject(AObjName, &proxy);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            proxy.UpdateIndex(std::int32_t(i));
            if (AContext.CalcBool(ACondition))
                AList.emplace_back(candidates[i]);
        }
        AContext.GetScriptEngine().RemoveObject(AObjName);
    }

    TOrviBizObject *GetCurBizObject() override { return CurRecord; }
    QString GetLockedFieldName() override { return LockFieldName; }
    void ToggleMultiCheck() override { Records << QStringLiteral("ToggleMultiCheck"); }
    void ShowCustomFilter() override { Records << QStringLiteral("ShowCustomFilter"); }
    void QuickEdit() override { Records << QStringLiteral("QuickEdit"); }

    // The form's main set; none without it.
    TOrviBizObjectSet *MainSet = nullptr;
    // The template whose tables FindBizClassByField answers; none without it.
    IOrviBizTemplate *ClassTemplate = nullptr;
    // The view's areas by name, with their captions.
    std::map<QString, QString> ViewAreas;

    bool GetContentViewAreaCaption(const QString &AName, QString &ACaption) override
    {
        const auto found = ViewAreas.find(AName);
        if (found != ViewAreas.end())
            ACaption = found->second;
        return found != ViewAreas.end();
    }
    // "Print <document> dlg=<0|1> printer=<current printer> <area>:<first page or "series">..."
    void Print(IOrviCodeBlockContext *, const QString &ADocName, const std::vector<TOrviRunTimePrintItem> &AItems,
               bool IsShowDlg) override
    {
        QStringList items;
        for (const TOrviRunTimePrintItem &item : AItems)
            items << item.ViewAreaName + u':' + (item.IsSeries ? QStringLiteral("series") : QString::number(item.PageNumber));
        Records << QStringLiteral("Print %1 dlg=%2 printer=%3 %4")
                       .arg(ADocName)
                       .arg(IsShowDlg)
                       .arg(plat::CurrentPrinter::PrinterName(), items.join(u' '));
    }
    void Preview(IOrviCodeBlockContext *, const QString &ADocName, const QString &AViewAreaName) override
    {
        Records << QStringLiteral("Preview %1 %2").arg(ADocName, AViewAreaName);
    }

    IOrviBizClass *FindBizClassByField(const TOrviField *AField) override
    {
        return ClassTemplate ? ClassTemplate->FindBizClassOfField(AField) : nullptr;
    }

    TOrviBizObjectSet *GetMainBizObjectSet() override { return MainSet; }
    TOrviBizObjectSet *ActiveBizObjectSet() override { return ActiveSet; }
    TOrviBizObjectSet *FindBizObjectSet(const QString &ABizClassName) override
    {
        return Sets ? Sets->Find(ABizClassName) : nullptr;
    }

    void AutoSize(TOrviBizObject *ABizObject) override
    {
        CtrlCalls << QStringLiteral("AutoSize ") + RecordText(ABizObject);
        if (auto *record = dynamic_cast<TOrviGridBizObject *>(ABizObject))
            record->AutoSize();
    }
    void InitCtrl(TOrviBizObject *ABizObject, bool IsInitDataSpecMap, bool IsAutoCalcFormula) override
    {
        CtrlCalls << QStringLiteral("InitCtrl ") + RecordText(ABizObject);
        if (auto *record = dynamic_cast<TOrviUserFormBizObject *>(ABizObject))
            record->InitCtrl(IsInitDataSpecMap, IsAutoCalcFormula);
    }
    bool HasInitedCtrl(TOrviBizObject *ABizObject) override
    {
        auto *record = dynamic_cast<TOrviUserFormBizObject *>(ABizObject);
        return record && record->HasInitedCtrl();
    }
    void DoStartAssignValueToBizTable(TOrviBizObjectSet *ABizTable) override
    {
        Records << QStringLiteral("StartAssign ") + ABizTable->GetBizClassCaption();
    }
    void DoAssignValueChanged(TOrviBizObjectSet *, TOrviBizObject *ABizObject, TOrviBizField *AField,
                              bool IsSilent) override
    {
        Records << QStringLiteral("Changed %1 %2 silent=%3").arg(AField->FieldCaption(), RecordText(ABizObject)).arg(IsSilent);
    }
    void DoEndAssignValueToBizTable(TOrviBizObjectSet *ABizTable) override
    {
        Records << QStringLiteral("EndAssign ") + ABizTable->GetBizClassCaption();
    }

    void InsertRowsAtSelected(const QString &ATable, bool IsUpInsert, int ACount) override
    {
        Records << QStringLiteral("InsertRows %1 up=%2 count=%3").arg(ATable).arg(IsUpInsert).arg(ACount);
    }
    void DeleSelectRow(const QString &ATable) override { Records << QStringLiteral("DeleteSelectedRow ") + ATable; }
    void ClearRows(const QString &ATable) override { Records << QStringLiteral("ClearRows ") + ATable; }
    void DeleRowByCondition(const QString &ATable, IOrviBizObjectExceuteContext &, const QString &ACondition) override
    {
        Records << QStringLiteral("DeleteRowsWhere %1 %2").arg(ATable, ACondition);
    }
    void RemoveEmptyObject(const QString &ATable) override { Records << QStringLiteral("DeleteEmptyRows ") + ATable; }
    void InsertColsAtSelected(const QString &ATable, bool IsLeftInsert, int ACount) override
    {
        Records << QStringLiteral("InsertCols %1 left=%2 count=%3").arg(ATable).arg(IsLeftInsert).arg(ACount);
    }
    void DeleSelectCol(const QString &ATable) override { Records << QStringLiteral("DeleteSelectedCol ") + ATable; }
    void SetFilterRowVisible(const QString &ATable, bool AVisible) override
    {
        Records << QStringLiteral("FilterRow %1 %2").arg(ATable).arg(AVisible);
    }
    void SetCurRowPagebreak(bool APageBreak) override
    {
        Records << QStringLiteral("CurRowPagebreak %1").arg(APageBreak);
    }
    void SetAllRowPagebreak(bool APageBreak) override
    {
        Records << QStringLiteral("AllRowPagebreak %1").arg(APageBreak);
    }
    void SetRowPagebreak(int ARowNo, bool APageBreak) override
    {
        Records << QStringLiteral("RowPagebreak %1 %2").arg(ARowNo).arg(APageBreak);
    }
    void AutoRowHeight(const QString &ATable, TOrviBizObject *ABizObject) override
    {
        Records << QStringLiteral("AutoRowHeight %1 %2").arg(ATable, RecordText(ABizObject));
    }
    void AutoRowHeightByCondition(const QString &ATable, IOrviBizObjectExceuteContext &,
                                  const QString &ACondition) override
    {
        Records << QStringLiteral("AutoRowHeightWhere %1 %2").arg(ATable, ACondition);
    }
    void AutoAllRowHeight(const QString &ATable) override { Records << QStringLiteral("AutoAllRowHeight ") + ATable; }
    void HorzMergeCells(const QString &ATable, TOrviBizObject *ABizObject, bool IsTriggerValueChanged, int ASpan,
                        int AStartCol) override
    {
        Records << QStringLiteral("HorzMerge %1 %2 changes=%3 span=%4 col=%5")
                       .arg(ATable, RecordText(ABizObject))
                       .arg(IsTriggerValueChanged)
                       .arg(ASpan)
                       .arg(AStartCol);
    }
    void HorzMergeCellsByCondition(const QString &ATable, IOrviBizObjectExceuteContext &, bool IsTriggerValueChanged,
                                   int ASpan, int AStartCol, const QString &ACondition) override
    {
        Records << QStringLiteral("HorzMergeWhere %1 changes=%2 span=%3 col=%4 %5")
                       .arg(ATable)
                       .arg(IsTriggerValueChanged)
                       .arg(ASpan)
                       .arg(AStartCol)
                       .arg(ACondition);
    }
    void HorzMergeAllRowCells(const QString &ATable, int AStartCol, bool IsTriggerValueChanged, int ASpan) override
    {
        Records << QStringLiteral("HorzMergeAll %1 changes=%2 span=%3 col=%4")
                       .arg(ATable)
                       .arg(IsTriggerValueChanged)
                       .arg(ASpan)
                       .arg(AStartCol);
    }
    void MergeSameValue(const QString &ATable) override { Records << QStringLiteral("MergeSameValue ") + ATable; }

    // Styles show by their background colour.
    void BeginUpdateStyle(const QString &ATable) override { Records << QStringLiteral("BeginStyle ") + ATable; }
    void EndUpdateStyle(const QString &ATable) override { Records << QStringLiteral("EndStyle ") + ATable; }
    void SetBizObjectStyle(TOrviBizObject *ABizObject, const TOrviCellStyleDefine *AStyle) override
    {
        Records << QStringLiteral("RowStyle %1 %2").arg(RecordText(ABizObject), StyleText(AStyle));
    }
    void SetBizObjectSetStyle(IOrviBizObjectExceuteContext &, const QString &ATable, const TOrviCellStyleDefine *AStyle,
                              const QString &ACondition) override
    {
        Records << QStringLiteral("RowsStyle %1 %2 %3").arg(ATable, StyleText(AStyle), ACondition);
    }
    void SetBizCellStyle(TOrviBizObject *ABizObject, TOrviBizField *AField, const TOrviCellStyleDefine *AStyle) override
    {
        Records << QStringLiteral("CellStyle %1 %2 %3").arg(AField->FieldCaption(), RecordText(ABizObject), StyleText(AStyle));
    }
    void AddChildNode(const QString &ATable) override { Records << QStringLiteral("AddChildNode ") + ATable; }
    void AddSlibingNode(const QString &ATable) override { Records << QStringLiteral("AddSlibingNode ") + ATable; }
    void UpSelectNodeLevel(const QString &ATable) override { Records << QStringLiteral("UpNodeLevel ") + ATable; }
    void DownSelectNodeLevel(const QString &ATable) override { Records << QStringLiteral("DownNodeLevel ") + ATable; }
    void UpMoveSelectNode(const QString &ATable) override { Records << QStringLiteral("UpMoveNode ") + ATable; }
    void DownMoveSelectNode(const QString &ATable) override { Records << QStringLiteral("DownMoveNode ") + ATable; }
    void SetColVisible(TOrviBizObjectSet *ASet, TOrviBizField *AField, bool AVisible) override
    {
        Records << QStringLiteral("ColVisible %1 %2 %3").arg(ASet->GetBizClassName(), AField->FieldCaption()).arg(AVisible);
    }
    void SetMasterFieldPositionVisible(const QString &AFieldName, bool AVisible, bool IsRow) override
    {
        Records << QStringLiteral("MasterFieldVisible %1 %2 row=%3").arg(AFieldName).arg(AVisible).arg(IsRow);
    }
    void SetDetailFieldColVisible(const QString &ATable, const QString &AFieldName, bool AVisible) override
    {
        Records << QStringLiteral("DetailFieldColVisible %1 %2 %3").arg(ATable, AFieldName).arg(AVisible);
    }
    void LocateBizField(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject, bool IsSetFocus,
                        std::optional<int> ATopRowOffset, TOrviBizField *AField) override
    {
        Records << QStringLiteral("Locate %1 %2 focus=%3 offset=%4 %5")
                       .arg(ASet->GetBizClassName(), RecordText(ABizObject))
                       .arg(IsSetFocus)
                       .arg(ATopRowOffset ? QString::number(*ATopRowOffset) : QStringLiteral("-"), AField->FieldCaption());
    }

private:
    static QString StyleText(const TOrviCellStyleDefine *AStyle)
    {
        return AStyle ? QStringLiteral("bg=%1").arg(AStyle->BgColor(), 0, 16) : QStringLiteral("none");
    }
    QString RecordText(TOrviBizObject *ABizObject) const
    {
        if (!ABizObject)
            return QStringLiteral("-");
        const TOrviBizObjectSet *set = RecordSet ? RecordSet : ABizObject->OwnerSet();
        for (int i = 0; set && i < set->GetObjectCount(); ++i)
            if (set->GetBizObject(i) == ABizObject)
                return QString::number(i);
        return QStringLiteral("?");
    }
};

// A modal form as a test sees it: its title and the texts of its labels and
// text boxes, joined by "|".
inline QString ModalTexts(const QDialog &AForm)
{
    QStringList texts{AForm.windowTitle()};
    for (const QLabel *label : AForm.findChildren<QLabel *>())
        texts << label->text();
    for (const QPlainTextEdit *edit : AForm.findChildren<QPlainTextEdit *>())
        texts << edit->toPlainText();
    return texts.join(u'|');
}

// The member names of a JSON object, in order.
inline QStringList JsonKeys(const plat::JsonPtr &AJson)
{
    QStringList result;
    for (const plat::TJsonMember &member : AJson->Members())
        result << member.Key;
    return result;
}

// The message and detail lines of the client error that AAction raised, one
// a line; "(nothing raised)" when it raised none.
inline QString RaisedLines(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const EOrviException &E) {
        QStringList lines{E.Message()};
        if (E.DetailMsgList())
            lines += *E.DetailMsgList();
        return lines.join(u'\n');
    }
    return QStringLiteral("(nothing raised)");
}

inline TGxFormulaValue Text(const QString &AText)
{
    TGxFormulaValue value;
    value.ValueType = fvString;
    value.VString = AText;
    return value;
}

// "name=value" for each parameter, the value as JSON, joined by ",".
inline QString ParamText(const TOrviParamValueList *AParams)
{
    QStringList items;
    for (int i = 0; AParams && i < AParams->GetCount(); ++i) {
        const plat::JsonPtr value = AParams->GetValueJo(i);
        items << AParams->GetName(i) + u'=' + (value ? value->AsJson() : QStringLiteral("null"));
    }
    return items.join(u',');
}

// The procedure's caption, with its parameters after ":" when it has any.
inline QString RecordOf(const QString &ACaption, const TOrviParamValueList *AParams)
{
    const QString params = ParamText(AParams);
    return params.isEmpty() ? ACaption : ACaption + u':' + params;
}

// Counts the executors its procedures made.
template <class TSelf>
class TTestKind : public TOrviProcedureKind<TSelf>
{
public:
    TOrviScopes Scopes() const override { return 0; }
    int ExecutorsMade = 0;
};

// "testAction": records its caption and parameters, then answers what
// OnExecute answers (it may raise), or Answer without it. Its parameters are
// bound by expressions.
class TTestActionProcedure : public TTestKind<TTestActionProcedure>, public IProcedureParamConfig
{
public:
    bool Answer = true;
    std::function<bool()> OnExecute;
    TOrviParamBindManager Params;

    QString ClassName() const override { return QStringLiteral("TTestActionProcedure"); }
    QString GetName() const override { return QStringLiteral("testAction"); }
    TOrviParamBindManager &GetParamBindList() override { return Params; }
    plat::JsonPtr SaveToJson() const override
    {
        plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
        result->SetBoolean(QStringLiteral("answer"), Answer);
        result->Set(QStringLiteral("params"), Params.SaveToJson());
        return result;
    }
    void ReadFromJson(const plat::JsonPtr &AJson) override
    {
        TOrviClientProcedure::ReadFromJson(AJson);
        if (!AJson)
            return;
        Answer = AJson->GetBoolean(QStringLiteral("answer"));
        Params.ReadFromJson(AJson->Get(QStringLiteral("params")));
    }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override
    {
        ++ExecutorsMade;
        return spNew<TExecutor>(*this);
    }

private:
    class TExecutor : public TOrviBizProcessBaseExecutor
    {
    public:
        explicit TExecutor(TTestActionProcedure &AProcedure) : FProcedure(AProcedure) {}

    protected:
        bool DoExecute(TOrviParamValueList *AParamList) override
        {
            TLogicTestView::Of(*FContext).Records << RecordOf(FProcedure.Caption, AParamList);
            return FProcedure.OnExecute ? FProcedure.OnExecute() : FProcedure.Answer;
        }

    private:
        TTestActionProcedure &FProcedure;
    };
};

// "testSource": a table of RowCount rows under VarName, whose column "数量"
// holds 1, 2, ... (no table at all with MakesTable false).
class TTestSourceProcedure : public TTestKind<TTestSourceProcedure>
{
public:
    int RowCount = 0;
    bool MakesTable = true;
    QString VarName = QStringLiteral("q");

    QString ClassName() const override { return QStringLiteral("TTestSourceProcedure"); }
    QString GetName() const override { return QStringLiteral("testSource"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override
    {
        ++ExecutorsMade;
        return spNew<TExecutor>(*this);
    }

private:
    class TExecutor : public TOrviDataSrcBaseExecutor
    {
    public:
        explicit TExecutor(TTestSourceProcedure &AProcedure) : FProcedure(AProcedure) {}

    protected:
        QString GetDataSrcVarName() override { return FProcedure.VarName; }
        bool DoExecute(TOrviParamValueList *, std::unique_ptr<TOrviDataTable> &ADataTable) override
        {
            TLogicTestView::Of(*FContext).Records << FProcedure.Caption;
            if (!FProcedure.MakesTable)
                return true;
            ADataTable = std::make_unique<TOrviDataTable>();
            ADataTable->AddColumn(QStringLiteral("qty"), QStringLiteral("数量"), lftInteger);
            for (int row = 1; row <= FProcedure.RowCount; ++row)
                ADataTable->AddDataRow()->SetAsInt64(0, row);
            return true;
        }

    private:
        TTestSourceProcedure &FProcedure;
    };
};

// "testRepeat": runs the rest of its block Times times, stopping at the
// first false.
class TTestRepeatProcedure : public TTestKind<TTestRepeatProcedure>
{
public:
    int Times = 1;

    QString ClassName() const override { return QStringLiteral("TTestRepeatProcedure"); }
    QString GetName() const override { return QStringLiteral("testRepeat"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override
    {
        ++ExecutorsMade;
        return spNew<TExecutor>(*this);
    }

private:
    class TExecutor : public TOrviBizFormProcedureBaseExecutor
    {
    public:
        explicit TExecutor(TTestRepeatProcedure &AProcedure) : FProcedure(AProcedure) {}

        bool Execute(TOrviParamValueList *) override
        {
            TLogicTestView::Of(*FContext).Records << FProcedure.Caption;
            for (int i = 0; i < FProcedure.Times; ++i)
                if (!RunNextExecute(*FContext))
                    return false;
            return true;
        }

    private:
        TTestRepeatProcedure &FProcedure;
    };
};

// Runs an executor without parameters.
class TTestPerformer : public TOrviProcedurePerformer
{
public:
    bool Execute(TOrviClientProcedure &AProcedure) override { return PrepareExecutor(AProcedure)->Execute(nullptr); }
};

// Performs procedures with bound parameters through the parameter-bound
// performer, the others through TTestPerformer.
class TLogicTestHandler : public TOrviProcedureHandler
{
public:
    int Performed = 0;

    bool ExecuteProcedure(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                          const TOrviNextExecuteEvent &ANextProc) override
    {
        ++Performed;
        std::unique_ptr<TOrviProcedurePerformer> performer;
        if (dynamic_cast<IProcedureParamConfig *>(&AProcedure))
            performer = std::make_unique<TOrviParamBindProceudrePerformer>();
        else
            performer = std::make_unique<TTestPerformer>();
        return RunPerformer(std::move(performer), AProcedure, ANextProc, AContext);
    }
};

// The sales-order template, the register filled, a view of the template
// and a context of it.
class TLogicFixture : public ::testing::Test
{
protected:
    TLogicFixture()
    {
        RegisterLogic();
        const QString fileName = quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json");
        Template.ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(fileName)));
    }

    // A test kind of the template with that caption.
    template <class T>
    std::unique_ptr<T> Make(const QString &ACaption)
    {
        auto result = std::make_unique<T>();
        result->Caption = ACaption;
        result->InitBizTemplate(&Template);
        return result;
    }

    TOrviUserTemplate Template;
    TLogicTestView View{QStringLiteral("销售订单")};
    TspRef<IOrviCodeBlockContext> Context = View.CreateExceuteContext(nullptr);
    TLogicTestHandler Handler;
};

} // namespace logictest
