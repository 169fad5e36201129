#include "OrviFilterDefine.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "TestFieldFinder.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;
using modeltest::TTestFieldFinder;

TEST(TOrviFilterDefine, an_unknown_type_stops_reading_and_keeps_the_items_before_it)
{
    TTestFieldFinder fields;
    fields.AddField(QStringLiteral("d"), QStringLiteral("日期"));
    TOrviFilterDefine define;

    const QString message = MessageOf([&] {
        define.ReadFromJson(Json(R"([{"type":"calendar","filterField":"D"},{"type":"foo"},{"type":"filterRow"}])"),
                            &fields);
    });

    EXPECT_EQ(message, "有分类树类型未处理，请联系开发人员检查");
    ASSERT_EQ(define.Count(), 1);
    EXPECT_EQ(define.Find(QStringLiteral("calendar")), define.First());
    EXPECT_EQ(define.Find(QStringLiteral("Calendar")), nullptr);
}

TEST(TOrviFilterDefine, empty_items_are_not_written_and_disabled_only_when_true)
{
    TTestFieldFinder fields;
    fields.AddField(QStringLiteral("a"), QStringLiteral("甲"));
    fields.AddField(QStringLiteral("b"), QStringLiteral("乙"));
    TOrviFilterDefine define;

    define.ReadFromJson(Json(R"([{"type":"custom","style":"DLG","fieldList":["b","x","a"],"disabled":false},)"
                             R"({"type":"custom","fieldList":["x"]},{"type":"calendar","filterField":"x"},)"
                             R"({"type":"filterRow","disabled":true}])"),
                        &fields);

    EXPECT_EQ(define.Count(), 4);
    EXPECT_EQ(define.SaveToJson()->AsJson(),
              R"([{"type":"custom","style":"dlg","fieldList":["b","a"]},{"type":"filterRow","disabled":true}])");
}

TEST(TOrviFilterDefine, freed_fields_leave_their_items_and_clones_alike)
{
    TTestFieldFinder fields;
    TOrviField *date = fields.AddField(QStringLiteral("d"), QStringLiteral("日期"));
    fields.AddField(QStringLiteral("a"), QStringLiteral("甲"));
    TOrviFilterDefine define;
    define.ReadFromJson(Json(R"([{"type":"calendar","filterField":"d"},{"type":"custom","fieldList":["d","a","d"]}])"),
                        &fields);
    TOrviFilterDefine copy;
    copy.Assign(&define);

    fields.FreeField(date);

    for (const TOrviFilterDefine *list : {&define, &copy}) {
        EXPECT_TRUE(list->First()->IsEmpty());
        EXPECT_EQ(list->SaveToJson()->AsJson(), R"([{"type":"custom","style":"panel","fieldList":["a"]}])");
    }
}
