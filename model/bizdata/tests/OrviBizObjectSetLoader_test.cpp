#include "OrviBizObjectSetLoader.h"

#include "BizObjectFixture.h"
#include "OrviBizObject.h"
#include "OrviDataRow.h"
#include "OrviFieldMap.h"
#include "OrviDataTable.h"

#include <gtest/gtest.h>

using bizobjecttest::RaisedText;
using bizobjecttest::TNoticeRecorder;

// Named after the file: fixtures bear the names of the classes they test.
namespace OrviBizObjectSetLoader_test {

std::unique_ptr<TOrviDataTable> Table(const char *AJson)
{
    auto table = std::make_unique<TOrviDataTable>();
    table->InitDataTable(plat::TJsonNode::Parse(QString::fromUtf8(AJson)));
    return table;
}

// A record whose placed cells may hold a formula result: empty only when
// formulas are ignored.
class TFormulaCell : public TOrviFormCell
{
public:
    using TOrviFormCell::TOrviFormCell;
    bool HasFormula = false;

    void SetFormula(const QString &AFormula, bool &AIsSameValue) override
    {
        HasFormula = !AFormula.isEmpty();
        AIsSameValue = false;
    }
    bool IsValueEmpty(bool IsIngoreFormula) const override
    {
        return (IsIngoreFormula || !HasFormula) && TOrviFormCell::IsValueEmpty(IsIngoreFormula);
    }
};

class TFormulaObject : public TOrviFormObject
{
public:
    using TOrviFormObject::TOrviFormObject;

protected:
    std::unique_ptr<TOrviBizCell> CreateCtrlBizCell(TOrviBizField *AField) override
    {
        return std::make_unique<TFormulaCell>(AField, this);
    }
};

class TFormulaSet : public TOrviFormObjectSet
{
public:
    std::unique_ptr<TOrviFormObject> CreateBizObject() override { return std::make_unique<TFormulaObject>(this); }
};

class TOrviBizObjectSetLoader : public bizobjecttest::TSalesOrderForm
{
protected:
    QString Orders() const
    {
        QStringList orders;
        for (int i = 0; i < Detail().GetObjectCount(); ++i)
            orders << QString::number(Detail().GetBizObject(i)->GetRecOrder());
        return orders.join(u',');
    }
    QString Goods() const
    {
        QStringList goods;
        for (int i = 0; i < Detail().GetObjectCount(); ++i)
            goods << Detail().GetBizObject(i)->GetStrValue(QStringLiteral("商品"));
        return goods.join(u',');
    }
};

TEST_F(TOrviBizObjectSetLoader, init_numbers_the_rows_and_the_records_kept_after_them)
{
    Detail().AddBizObject(5);
    auto table = Table(R"({"tableCaption":"订单明细","fieldList":["f1","orviId","x"],
                          "valueList":[["A","1",0],["B","2",0],["C","3",0]]})");

    ::TOrviBizObjectSetLoader::ExecuteInit(Detail(), *table, true);

    EXPECT_EQ(Goods(), "A,B,C,,");
    EXPECT_EQ(Orders(), "1,2,3,4,5");
    EXPECT_EQ(Detail().GetBizObject(0)->State(), ldsNone);
    EXPECT_EQ(Detail().GetBizObject(3)->State(), ldsNew);
    EXPECT_EQ(Detail().GetBizObject(2)->Data, table->DataRows(2));
    EXPECT_EQ(Detail().State(), bssOpen);
}

TEST_F(TOrviBizObjectSetLoader, append_continues_after_the_last_order)
{
    LoadForm();
    auto table = Table(R"({"tableCaption":"订单明细","fieldList":["f1"],"valueList":[["D"],["E"]]})");

    ::TOrviBizObjectSetLoader::ExecuteAppned(Detail(), *table, false);

    EXPECT_EQ(Goods(), "笔记本,鼠标,键盘,D,E");
    EXPECT_EQ(Orders(), "1,2,3,4,5");
    EXPECT_EQ(Detail().GetBizObject(4)->Data, nullptr);
}

TEST_F(TOrviBizObjectSetLoader, empty_table_opens_no_bracket)
{
    LoadForm();
    TNoticeRecorder recorder;
    Detail().RegiesterObserver(&recorder);
    auto table = Table(R"({"tableCaption":"订单明细","fieldList":["f1"],"valueList":[]})");

    ::TOrviBizObjectSetLoader::ExecuteInit(Detail(), *table, false);
    ::TOrviBizObjectSetLoader::ExecuteAppned(Detail(), *table, false);

    EXPECT_TRUE(recorder.Notices.isEmpty());
    EXPECT_EQ(Goods(), "笔记本,鼠标,键盘");
    Detail().FreeRegiesterObserver(&recorder);
}

TEST_F(TOrviBizObjectSetLoader, field_without_column_keeps_its_value)
{
    LoadForm();
    auto table = Table(R"({"tableCaption":"订单明细","fieldList":["f2","unknown"],"valueList":[[9,"z"]]})");

    ::TOrviBizObjectSetLoader::ExecuteInit(Detail(), *table, false);

    EXPECT_EQ(Goods(), "笔记本,鼠标,键盘");
    EXPECT_EQ(Detail().GetBizObject(0)->GetCell(1)->AsInteger(), 9);
}

TEST_F(TOrviBizObjectSetLoader, built_table_skips_wholly_empty_records_but_not_formula_results)
{
    TFormulaSet set;
    set.Init(Template.GetTableMapByCaption(QStringLiteral("订单明细")));
    set.AddBizObject(3);
    set.GetBizObject(0)->SetValue(QStringLiteral("商品"), TextValue(QStringLiteral("A")));
    bool same = false;
    set.GetBizObject(2)->SetValueTemp(3, latFormula, TextValue(QStringLiteral("=1+1")), same);

    const std::unique_ptr<TOrviDataTable> table = TOrviBizObjectDataBuilder::BuildDataTable(set);

    EXPECT_EQ(table->GetTableCaption(), "订单明细");
    EXPECT_EQ(table->GetFieldNameListJo()->AsJson(), R"(["f1","f2","f3","f4"])");
    ASSERT_EQ(table->GetDataRowCount(), 2);
    EXPECT_EQ(table->DataRows(0)->SaveToJsonStr(), R"(["A",null,null,null])");
}

TEST_F(TOrviBizObjectSetLoader, build_failure_names_the_table)
{
    LoadForm();

    const QString message = RaisedText([&] {
        TOrviBizObjectDataBuilder::BuildDataTable(Detail(), [](TOrviBizObject &) -> bool {
            RaiseOrviError(QStringLiteral("坏了"));
        });
    });

    EXPECT_EQ(message, "构建数据表[订单明细]时出错，错误原因:坏了");
}

} // namespace OrviBizObjectSetLoader_test
