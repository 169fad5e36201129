#pragma once
// Assign-value fills in a test: the sales order on one offscreen grid (five
// bands of 订单明细, 收款计划 across), a recording view of its sets whose
// form tables come from Tables and whose data sources run as the form's
// procedures do (its business classes the template's), a context of the view and an assign-value procedure of the
// template, captioned "赋值".

#include "../../../model/forms/tests/DetailBandFixture.h"
#include "LogicRegistration.h"
#include "OrviAssignValueExecutor.h"
#include "OrviAssignValueProcedure.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviDataSrcProcedureExecutor.h"
#include "OrviControlUtils.h"
#include "OrviFitlerInfo.h"
#include "OrviValueChangedEventArgs.h"
#include "logic/LogicTestBed.h"

#include <functional>
#include <map>

namespace assignvaluetest {

class TAssignValueTestView : public logictest::TLogicTableFuncView
{
public:
    using TLogicTableFuncView::TLogicTableFuncView;

    std::map<QString, std::function<std::unique_ptr<TOrviDataTable>()>> Tables;
    // Whether each source table was built on the main thread.
    std::vector<bool> BuiltOnMainThread;
    TOrviBizPageService BizPageService;
    IOrviBizTemplate *Template = nullptr;

    TOrviBizPageService CreateBizPageService() override { return BizPageService; }
    IOrviBizClass *FindBizClass(const QString &ABizClassName) override
    {
        return Template->FindBizClassByName(ABizClassName);
    }
    std::unique_ptr<TOrviDataTable> BuildSrcDataTable(const QString &ABizClassName, const IOrviFitlerInfo &) override
    {
        BuiltOnMainThread.push_back(IsMainThread());
        const auto found = Tables.find(ABizClassName);
        return found == Tables.end() ? nullptr : found->second();
    }
    // As the form runs a data source: its procedure's table, rows moved over.
    bool BuildSrcDataTable(IOrviBizObjectExceuteContext &AContext, TOrviDataSrcDefine &ADataSrcDefine,
                           TOrviDataTable &ADataTable) override
    {
        const std::unique_ptr<TOrviDataSrcProcedure> procedure =
            TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(&ADataSrcDefine);
        const TspRef<IOrviProcedureExecutor> executor = procedure->CreateExecuter();
        executor->Init(dynamic_cast<IOrviCodeBlockContext &>(AContext));
        std::unique_ptr<TOrviDataTable> table;
        if (!dynamic_cast<IOrviDataSrcProcedureExecutor &>(*executor).ExecuteDataSrcTable(this, nullptr, table))
            return false;
        if (!table)
            return true;
        ADataTable.TakeOverRows(*table);
        return true;
    }
};

// A table of the columns "商品" (text) and "数量" (integer), one row per item.
inline std::unique_ptr<TOrviDataTable> GoodsTable(const std::vector<std::pair<QString, int>> &ARows)
{
    auto table = std::make_unique<TOrviDataTable>();
    table->AddColumn(QStringLiteral("goods"), QStringLiteral("商品"), lftString);
    table->AddColumn(QStringLiteral("qty"), QStringLiteral("数量"), lftInteger);
    for (const auto &[goods, qty] : ARows) {
        TOrviDataRow *row = table->AddDataRow();
        row->SetAsString(0, goods);
        row->SetAsInt64(1, qty);
    }
    return table;
}

// ACount rows "g0", "g1", ... with quantities 0, 1, ...
inline std::unique_ptr<TOrviDataTable> CountedGoods(int ACount)
{
    std::vector<std::pair<QString, int>> rows;
    for (int i = 0; i < ACount; ++i)
        rows.emplace_back(QStringLiteral("g%1").arg(i), i);
    return GoodsTable(rows);
}

class TAssignValueTest : public detailbandtest::TDetailBandTest
{
protected:
    void SetUp() override
    {
        TDetailBandTest::SetUp();
        RegisterLogic();
        SetVertRows(5, 9);
        Init();
        View.Sets = Manager.get();
        View.Template = Template.get();
        Procedure.Caption = QStringLiteral("赋值");
        Procedure.InitBizTemplate(Template.get());
    }

    TOrviTableMap &Table(const char16_t *ACaption) const
    {
        return *Template->FindTableMapByCaption(QString::fromUtf16(ACaption));
    }
    TOrviBizObjectSet &Set(const char16_t *ACaption) const
    {
        return *Manager->Find(Table(ACaption).Name());
    }
    // The procedure fills the table.
    TOrviCustomFillManager &FillInto(const char16_t *ATable, TOrviDestTableFuncType AFunc = ldtInsert)
    {
        TOrviCustomFillManager &fill = Procedure.CustomFillManager();
        fill.SetFillTable(&Table(ATable).BizClassPropDefine());
        fill.SetDestTableFuncType(AFunc);
        return fill;
    }
    // An item writing AExpression into the field of that caption of the fill's table.
    void Item(const char16_t *AField, const QString &AExpression, TOrviAssignType AType = latValue,
              bool IsSilent = false)
    {
        TOrviCustomFillManager &fill = Procedure.CustomFillManager();
        auto &table = *dynamic_cast<TOrviTableMap *>(fill.FillTable()->BizClass());
        Procedure.CustomFillManager().AddCustomFillItem(AExpression, &FieldMap(table, AField), AType, false, IsSilent);
    }

    // A context triggered by a value change of the record.
    void TriggerBy(TOrviBizObjectSet &ASet, int AIndex, const char16_t *AField)
    {
        const TOrviValueChangedEventArgs args(&ASet, ASet.FindFieldByCaption(QString::fromUtf16(AField)),
                                              ASet.GetBizObject(AIndex));
        Context = View.CreateExceuteContext(&args);
    }
    TspRef<IOrviProcedureExecutor> Executor()
    {
        const TspRef<IOrviProcedureExecutor> executor = Procedure.CreateExecuter();
        executor->Init(*Context);
        return executor;
    }
    bool Assign(TOrviDataTable *ASource)
    {
        return dynamic_cast<IOrviDoAssignValue &>(*Executor()).DoAssignValue(ASource);
    }
    bool Run() { return Executor()->Execute(nullptr); }

    static QString Value(TOrviBizObjectSet &ASet, int AIndex, const char16_t *AField)
    {
        TGxFormulaValue value;
        ASet.GetBizObject(AIndex)->FindPropValue(QString::fromUtf16(AField), value);
        return TOrviPropValueConvert::ToStr(value);
    }
    // The field's values of every record, joined by ",".
    static QString Column(TOrviBizObjectSet &ASet, const char16_t *AField)
    {
        QStringList values;
        for (int i = 0; i < ASet.GetObjectCount(); ++i)
            values << Value(ASet, i, AField);
        return values.join(u',');
    }
    static void Write(TOrviBizObjectSet &ASet, int AIndex, const char16_t *AField, const QString &AText)
    {
        ASet.GetBizObject(AIndex)->SetValue(QString::fromUtf16(AField), logictest::Text(AText));
    }

    TAssignValueTestView View{QStringLiteral("销售订单")};
    TspRef<IOrviCodeBlockContext> Context = View.CreateExceuteContext(nullptr);
    TOrviAssignValueProcedure Procedure;
};

} // namespace assignvaluetest
