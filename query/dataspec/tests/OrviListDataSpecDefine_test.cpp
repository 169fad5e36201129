/*
 * Checks list select definitions from field naming through reading and saving to their use as a
 * one-table business template. Fields get generated names from a seed, and BuildTableMap turns
 * them into a table map that AssignToTableMap then copies out. Size bounds, app view settings and
 * the conversion of aggregate words are checked with small tables of cases. Error texts are
 * compared exactly, so a change of wording breaks these tests.
 */
#include "OrviListDataSpecDefine.h"

#include "../../../model/bizdata/tests/OrviModelTest.h"
#include "OrviException.h"
#include "OrviReporter.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

TEST(TOrviListFieldManager, new_names_follow_the_seed_past_taken_names)
{
    TOrviListFieldManager fields;
    // "F2" blocks "f2" because taken names are compared without regard to case. The seed therefore
    // runs 1, 2, 3 and stops at the first free name, "f3".
    fields.Add(std::make_unique<TOrviListField>())->SetName(QStringLiteral("f1"));
    fields.Add(std::make_unique<TOrviListField>())->SetName(QStringLiteral("F2"));

    TOrviListField *added = fields.AddField();

    EXPECT_EQ(added->Name(), QStringLiteral("f3"));
    EXPECT_EQ(fields.NameSeed, 3);
    EXPECT_EQ(added->FieldType(), lftString);
}

TEST(TOrviListDataSpecDefine, a_refused_name_is_reported_and_replaced_when_saved)
{
    TOrviRecordingReporter reporter;
    // The scope must exist before the reading starts, so that the warning lands in the recording
    // reporter where the test can count it.
    TOrviReporterScope scope(reporter);
    TOrviListSelectDefine define;

    // "1a" begins with a digit and is refused with a warning, not an exception. The field itself
    // survives with its aggregate word, and saving gives it the generated name "f1", which moves
    // the seed to 1.
    define.ReadFromJson(Json(R"({"type":3,"fieldList":[{"name":"1a","caption":"c","aggFunc":"sum"}]})"));
    const plat::JsonPtr saved = define.SaveToJson();

    ASSERT_EQ(reporter.Messages().size(), 1u);
    EXPECT_EQ(reporter.Messages()[0].Kind, TOrviMsgKind::Warning);
    EXPECT_EQ(reporter.Messages()[0].Text, QStringLiteral("无效数据项名[1a],请联系开发人员检查!"));
    const plat::JsonPtr field = saved->Get(QStringLiteral("fieldList"))->At(0);
    EXPECT_EQ(field->GetString(QStringLiteral("name")), QStringLiteral("f1"));
    EXPECT_EQ(field->GetString(QStringLiteral("aggFunc")), QStringLiteral("sum"));
    EXPECT_EQ(saved->GetInteger(QStringLiteral("fieldNameSeed")), 1);
    EXPECT_FALSE(saved->Contains(QStringLiteral("permissionList")));
}

TEST(TOrviAggFuncConvertor, words_are_exact_and_formulas_span_the_column)
{
    // "Sum" with a capital is not a known word, so the second argument comes back as the fallback.
    // "none" is a known word and wins over the fallback afSum.
    EXPECT_EQ(TOrviAggFuncConvertor::ToAggFunc(QStringLiteral("Sum"), afSum), afSum);
    EXPECT_EQ(TOrviAggFuncConvertor::ToAggFunc(QStringLiteral("Sum"), afNone), afNone);
    EXPECT_EQ(TOrviAggFuncConvertor::ToAggFunc(QStringLiteral("none"), afSum), afNone);
    EXPECT_EQ(TOrviAggFuncConvertor::ToFormula(afAvg, QStringLiteral("C")), QStringLiteral("average(C:C)"));
    EXPECT_EQ(TOrviAggFuncConvertor::ToFormula(afNone, QStringLiteral("C")), QString());
    EXPECT_EQ(TOrviAggFuncConvertor::ToStr(afCount), QStringLiteral("count"));
    // A value outside the enum raises an error that contains its number, so a newly added
    // aggregate cannot be saved silently without a word of its own.
    EXPECT_EQ(MessageOf([] { TOrviAggFuncConvertor::ToStr(TOrviAggFunc(9)); }),
              QStringLiteral("在保存汇总类型时未处理9枚举变量，请联系开发人员检查"));
}

TEST(TOrviListSelectDefine, view_size_and_app_view_settings_take_their_bounds)
{
    // A missing size gives the default 860 by 564, but zeros that are present are raised to the
    // minimum 590 by 200. Grouping is kept for the content style and dropped for the report style.
    // A column count of 0 falls back to 2, while a row count of 4 is taken as given.
    const struct
    {
        const char *Json;
        int Width, Height;
        TOrviAppListViewStyle Style;
        bool GroupBy;
        int Rows, Cols;
    } cases[] = {
        {R"({"type":3})", 860, 564, avsAuto, false, 3, 2},
        {R"({"type":3,"viewSize":{"width":0,"height":0},"appViewStyle":"report","appViewAutoGroupBy":true})", 590,
         200, avsReport, false, 3, 2},
        {R"({"type":3,"appViewStyle":"content","appViewAutoGroupBy":true,"appViewItemRowCount":4,)"
         R"("appViewItemColCount":0})",
         860, 564, avsContent, true, 4, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Json);
        TOrviListSelectDefine define;

        define.ReadFromJson(Json(c.Json));

        EXPECT_EQ(define.ViewSize, QPoint(c.Width, c.Height));
        EXPECT_EQ(define.AppViewStyle, c.Style);
        EXPECT_EQ(define.AppViewAutoGroupBy, c.GroupBy);
        EXPECT_EQ(define.AppViewItemRowCount, c.Rows);
        EXPECT_EQ(define.AppViewItemColCount, c.Cols);
        // None of the cases gives a limit, so -1 is the value for an absent one.
        EXPECT_EQ(define.LimitCount, -1);
    }
}

TEST(TOrviListSelectDefine, builds_a_one_row_table_map_of_its_fields)
{
    TOrviListSelectDefine define;
    define.SetName(QStringLiteral("客户"));
    TOrviTableMap empty;
    // Building without fields is allowed and yields an empty map.
    define.BuildTableMap();
    define.AssignToTableMap(empty);
    EXPECT_EQ(empty.Count(), 0);
    for (const char *caption : {"编号", "名称", "电话"})
        define.FieldList().AddField()->BareSetCaption(QString::fromUtf8(caption));

    // The map does not follow the field list by itself. It has to be built again after the three
    // fields were added, before it is assigned.
    define.BuildTableMap();
    TOrviTableMap tableMap;
    define.AssignToTableMap(tableMap);

    EXPECT_EQ(tableMap.Name(), QStringLiteral("dataList"));
    ASSERT_EQ(tableMap.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Grid columns count from 1 while the items count from 0.
        EXPECT_EQ(tableMap.Items(i)->Col, i + 1);
        EXPECT_EQ(tableMap.Items(i)->Row, 1);
    }
    EXPECT_EQ(define.SaveToJson()->Get(QStringLiteral("tableMapList"))->At(0)->GetString(QStringLiteral("gridRange")),
              QStringLiteral("1,1,3,2"));
}

TEST(TOrviListSelectDefine, answers_as_a_one_table_business_template)
{
    TOrviListSelectDefine define;
    define.SetName(QStringLiteral("func_list2"));
    define.Caption = QStringLiteral("客户");
    TOrviListField *field = define.FieldList().AddField();
    field->BareSetCaption(QStringLiteral("名称"));
    IOrviBizTemplate &biz = define;

    EXPECT_EQ(biz.GetBasePropDefineCount(), 1);
    EXPECT_EQ(biz.FindBasePropDefineByCaption(QStringLiteral("名称")), field);
    // The generated name is "f1", and this lookup respects case, unlike the check for taken names
    // in AddField.
    EXPECT_EQ(define.FindFieldByName(QStringLiteral("F1")), nullptr);
    EXPECT_EQ(define.FindFieldByExpress(QStringLiteral("名称")), field);
    EXPECT_EQ(biz.GetPath(QString()), QStringLiteral("func_list2"));
    EXPECT_EQ(biz.FindBizClassByCaption(QStringLiteral("客户")), &biz);
    // The cast picks the overload or base that compares business classes, so the object is
    // compared with itself through that interface.
    EXPECT_TRUE(biz.IsSame(static_cast<const IOrviBizClass *>(&biz)));
    EXPECT_EQ(biz.GetBizClassPropDefine()->ObjClassName(), QStringLiteral("func_list2"));
    EXPECT_EQ(biz.GetTemplateType(), QStringLiteral("tempateFunc"));
    // Some interface methods have no meaning for this definition and raise an error that names the
    // class and method.
    EXPECT_EQ(MessageOf([&] { biz.GetBasePropPath(field); }),
              QStringLiteral("TOrviListSelectDefine的方法GetBasePropPath未实现，请联系开发人员检查!"));
}
