/*
 * Checks how joined tables are described, stored, searched, bound to business objects and examined
 * for errors. In memory each table holds the conditions that join it to the tables before it,
 * while the stored form puts them on the preceding entry, so saving and reading shift them by one.
 * Older stored versions stay in a separate object and are written back in their own layout. The
 * error checker walks the same tables and conditions and collects its findings per table.
 */
#include "OrviJoinOnDataSrcDefine.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviBizClass.h"
#include "OrviJoinOnChecker.h"
#include "QuillTest.h"
#include "TestBizTemplate.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;
using modeltest::TTestBizTemplate;

namespace {

// Each side is given as table and field, split at the first point: "A.a" gives table A and field
// a. A table path that itself contains a point cannot be passed this way.
void AddCondition(TOrviTableJoin &ATableJoin, const char *ALeft, const char *ARight)
{
    // The list takes ownership of the condition and returns a plain pointer for filling it in.
    TOrviJoinOn *joinOn = ATableJoin.OnList().Add(std::make_unique<TOrviJoinOn>());
    joinOn->LeftTable().TablePath = QString::fromUtf8(ALeft).section(u'.', 0, 0);
    joinOn->LeftTable().FieldName = QString::fromUtf8(ALeft).section(u'.', 1);
    joinOn->RightTable().TablePath = QString::fromUtf8(ARight).section(u'.', 0, 0);
    joinOn->RightTable().FieldName = QString::fromUtf8(ARight).section(u'.', 1);
}

// A, B joined left to A, C joined inner to B.
void FillThreeTables(TOrviJoinOnDataSrcDefine &ADefine)
{
    // The leftmost table has nothing before it to join to, so it gets no conditions. No business
    // objects are needed, since storing uses only the paths.
    ADefine.AddTableJoin(nullptr, nullptr, QStringLiteral("A"));
    TOrviTableJoin *b = ADefine.AddTableJoin(nullptr, nullptr, QStringLiteral("B"));
    b->JoinType = ljtLeft;
    AddCondition(*b, "A.a", "B.b");
    // The join type is left alone here, and the stored text shows that it defaults to inner.
    AddCondition(*ADefine.AddTableJoin(nullptr, nullptr, QStringLiteral("C")), "B.b", "C.c");
}

// The field captions are empty because these conditions are never bound to real fields.
const char *const AToB = R"({"leftTable":"A","leftField":"a","leftFieldCaption":"",)"
                         R"("rightTable":"B","rightField":"b","rightFieldCaption":""})";
const char *const BToC = R"({"leftTable":"B","leftField":"b","leftFieldCaption":"",)"
                         R"("rightTable":"C","rightField":"c","rightFieldCaption":""})";

} // namespace

TEST(TOrviJoinOnDataSrcDefine, each_stored_entry_carries_how_the_next_table_joins)
{
    TOrviJoinOnDataSrcDefine define;
    FillThreeTables(define);

    const QString written = define.SaveToJson()->AsJson();
    TOrviJoinOnDataSrcDefine read;
    read.ReadFromJson(plat::TJsonNode::Parse(written));

    // The entry of A carries "left" and the condition between A and B, both of which belong to B
    // in memory. The last entry is only a name, as no table follows it.
    EXPECT_EQ(written, QStringLiteral(R"({"version":3,"tableList":[{"table":"A","join":"left","onList":[%1]},)"
                                      R"({"table":"B","join":"inner","onList":[%2]},{"table":"C"}]})")
                           .arg(QString::fromUtf8(AToB), QString::fromUtf8(BToC)));
    // Saving must not shift anything in the object itself, so A still has no conditions and B is
    // still joined left.
    EXPECT_EQ(define.First()->OnList().Count(), 0);
    EXPECT_EQ(define.Items(1)->JoinType, ljtLeft);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.First()->OnList().Count(), 0);
    EXPECT_EQ(read.Items(1)->JoinType, ljtLeft);
    EXPECT_EQ(read.Items(1)->OnList().SaveToJson()->AsJson(), u'[' + QString::fromUtf8(AToB) + u']');
    EXPECT_EQ(read.Items(2)->JoinType, ljtInner);
    EXPECT_EQ(read.Items(2)->OnList().SaveToJson()->AsJson(), u'[' + QString::fromUtf8(BToC) + u']');
}

TEST(TOrviJoinOnDataSrcDefine, one_table_is_stored_alone_and_clones_keep_everything)
{
    TOrviJoinOnDataSrcDefine single;
    // A condition on the only table has no preceding entry to be stored on, so it is missing from
    // the JSON. The clone still has it, which means that cloning cannot go through the stored
    // form.
    AddCondition(*single.AddTableJoin(nullptr, nullptr, QStringLiteral("A")), "A.a", "B.b");
    TOrviJoinOnDataSrcDefine older;
    // Without a version key the text is taken as version 1, and the clone has to copy the older
    // object as well.
    older.ReadFromJson(Json(R"({"tableList":["X.t"]})"));

    const auto singleClone = single.Clone();
    const auto olderClone = older.Clone();

    EXPECT_EQ(single.SaveToJson()->AsJson(), QStringLiteral(R"({"version":3,"tableList":[{"table":"A"}]})"));
    EXPECT_EQ(singleClone->First()->OnList().Count(), 1);
    EXPECT_EQ(olderClone->Version(), 1);
    ASSERT_NE(olderClone->Old(), nullptr);
    EXPECT_EQ(olderClone->SaveToJson()->AsJson(), older.SaveToJson()->AsJson());
}

TEST(TOrviJoinOnDataSrcDefine, older_versions_are_kept_and_unknown_ones_refused)
{
    TOrviJoinOnDataSrcDefine define;

    // The tables of an older version do not show up in the current list, so its count stays at 0.
    // The bare "A" gives way to "A.B", and the absent second table and field are written as empty
    // texts.
    define.ReadFromJson(Json(R"({"tableList":["A","A.B"],"joinOnList":[{"table1":"A.B","field1":"x"}]})"));

    EXPECT_EQ(define.Version(), 1);
    EXPECT_EQ(define.Count(), 0);
    EXPECT_EQ(define.SaveToJson()->AsJson(),
              QStringLiteral(R"({"version":1,"tableList":["A.B"],"joinOnList":[{"table1":"A.B","table2":"",)"
                             R"("field1":"x","field2":""}]})"));
    // A version above 3 raises an error rather than being read as something it is not.
    EXPECT_EQ(MessageOf([&] { define.ReadFromJson(Json(R"({"version":4})")); }),
              QStringLiteral("JoinOnDataSrcDefine对象未实现版本4, 请联系开发人员检查"));
    define.ChangedVersionToNew();
    EXPECT_EQ(define.Version(), 3);
}

TEST(TOrviOldJoinOnDataSrcDefineV1_2, table_lists_keep_one_entry_per_template_head)
{
    struct TCase
    {
        const char *Tables;
        const char *Expected;
    };
    // A bare template name gives way to a later entry with the same head, so "A" followed by "A.B"
    // leaves "A.B". The other order keeps both, as do two full paths under one head. Names are
    // compared ignoring case with the later spelling kept, and empty names are dropped.
    const TCase cases[] = {
        {R"(["A","A.B"])", R"(["A.B"])"},
        {R"(["A.B","A.C"])", R"(["A.B","A.C"])"},
        {R"(["A.B","A"])", R"(["A.B","A"])"},
        {R"(["A","a"])", R"(["a"])"},
        {R"(["",""])", "[]"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Tables);
        TOrviOldJoinOnDataSrcDefineV1_2 older;

        // The version is passed in by the caller, since this object does not take it from the
        // JSON.
        older.ReadFromJson(Json((std::string(R"({"tableList":)") + c.Tables + "}").c_str()), 2);

        EXPECT_EQ(older.SaveToJson()->Get(QStringLiteral("tableList"))->AsJson(), QString::fromUtf8(c.Expected));
    }
    TOrviOldJoinOnDataSrcDefineV1_2 noTables;
    // Without a table list the conditions are dropped too, even though one is given.
    noTables.ReadFromJson(Json(R"({"joinOnList":[{"table1":"A"}]})"), 1);
    EXPECT_EQ(noTables.SaveToJson()->AsJson(), QStringLiteral(R"({"version":1,"tableList":[],"joinOnList":[]})"));
}

TEST(TOrviJoinOnDataSrcDefine, joins_are_found_by_path_head_or_local_alias)
{
    TTestBizTemplate local(QStringLiteral("销售"));
    TTestBizTemplate table(QStringLiteral("明细"));
    TOrviJoinOnDataSrcDefine define;
    // The local template gives the alias 本模板 its meaning: it then stands for 销售 in a search.
    define.LocalTemplate = &local;
    define.AddTableJoin(nullptr, nullptr, QStringLiteral("客户.联系人"));
    define.AddTableJoin(&local, &table, QStringLiteral("销售.明细"));

    // The second argument is the index to start from, and the third limits the comparison to the
    // part before the first point.
    EXPECT_EQ(define.Find(QStringLiteral("销售.明细"), 0, false), 1);
    EXPECT_EQ(define.Find(QStringLiteral("本模板"), 0, true), 1);
    EXPECT_EQ(define.Find(QStringLiteral("本模板.明细"), 0, false), 1);
    EXPECT_EQ(define.Find(QStringLiteral("客户.x"), 0, true), 0);
    // Find needs the full path unless told to compare heads, so 客户 does not match 客户.联系人. Locate
    // accepts it with the same arguments.
    EXPECT_EQ(define.Find(QStringLiteral("客户"), 0, false), -1);
    EXPECT_EQ(define.Locate(QStringLiteral("客户"), 0, false), 0);
    // Starting past the last table finds nothing and gives -1.
    EXPECT_EQ(define.Find(QStringLiteral("销售.明细"), 2, false), -1);
}

TEST(TJoinOnFieldAssociated, binds_to_the_table_or_template_its_path_names)
{
    // Declared before the templates because the test expects the bound field to be this very
    // object.
    TOrviField amount;
    amount.SetName(QStringLiteral("amount"));
    amount.BareSetCaption(QStringLiteral("金额"));
    TTestBizTemplate sales(QStringLiteral("销售"), QStringLiteral("销售"));
    TTestBizTemplate detail(QStringLiteral("明细"), QStringLiteral("销售.明细"));
    detail.AddField(amount);
    TOrviTableJoin join;
    join.TablePath = QStringLiteral("销售.明细");
    TJoinOnFieldAssociated side;
    // The capitals show that field names are matched ignoring case.
    side.FieldName = QStringLiteral("AMOUNT");

    // Binding before the join has its business objects raises an error, so those must be set
    // first.
    EXPECT_EQ(MessageOf([&] { side.Associated(join); }), QStringLiteral("TableJoin 业务对象尚未加载."));
    join.BizTempalte = &sales;
    join.BizClass = &detail;
    side.TablePath = QStringLiteral("销售.明细");
    // The full path binds to the table, and the name finds its field. The caption is filled in
    // from that field.
    side.Associated(join);
    EXPECT_EQ(side.BizClass(), &detail);
    EXPECT_EQ(side.Field(), &amount);
    EXPECT_EQ(side.FieldCaption, QStringLiteral("金额"));

    // The alias is not resolved at this point, although the search in the join list accepts it, so
    // a path must name the real template.
    side.TablePath = QStringLiteral("本模板");
    EXPECT_EQ(MessageOf([&] { side.Associated(join); }),
              QStringLiteral("业务对象 \"本模板\" 不属于被关联的 TableJoin \"销售.明细\"."));
    // The bare head of the join's path binds to the template instead of the table.
    side.TablePath = QStringLiteral("销售");
    side.Associated(join);
    EXPECT_EQ(side.BizClass(), static_cast<IOrviBizClass *>(&sales));
    // The head fits the join but the table does not, which gives a different error from a path
    // that belongs elsewhere.
    side.TablePath = QStringLiteral("销售.其它");
    EXPECT_EQ(MessageOf([&] { side.Associated(join); }), QStringLiteral("无法载入的 \"销售.其它\" 业务对象。"));
}

TEST(TOrviJoinOnDataSrcDefineErrorChecker, findings_per_table_and_condition)
{
    TOrviJoinOnDataSrcDefine define;
    // One condition with the same unloaded table on both sides triggers the findings for the
    // table, both sides and the equal names in one go.
    AddCondition(*define.AddTableJoin(nullptr, nullptr, QStringLiteral("B")), "X.f", "X.g");
    TOrviJoinOnDataSrcDefineErrorChecker checker(define);
    QString text;

    checker.Check(text);

    EXPECT_EQ(text, QStringLiteral("[B] 缺少业务对象\r\n[B]表1 [X] 未能加载业务对象\r\n[B]表1 [X] 缺失字段 [f]\r\n"
                                   "[B]表2 [X] 未能加载业务对象\r\n[B]表2 [X] 缺失字段 [g]\r\n"
                                   "[B]表1和表2是同一个表 [X]\r\n"));
    // The six lines of text are grouped: one entry for table B, holding one entry for its only
    // condition.
    EXPECT_EQ(checker.Error().Count(), 1);
    EXPECT_EQ(checker.Error().Items(0)->OnListError.Count(), 1);
}

TEST(TOrviJoinOnDataSrcDefineErrorChecker, the_condition_count_is_checked_only_when_asked)
{
    using TCheck = TOrviJoinOnDataSrcDefineErrorCheckType;
    TTestBizTemplate a(QStringLiteral("A"));
    TOrviJoinOnDataSrcDefine define;
    // Both mistakes are set up here: the first table has a condition it may not have, and the
    // second lacks the one it needs.
    TOrviTableJoin *first = define.AddTableJoin(&a, &a, QStringLiteral("A"));
    AddCondition(*first, "A.x", "B.y");
    define.AddTableJoin(&a, &a, QStringLiteral("C"));
    TOrviJoinOnDataSrcDefineErrorChecker checker(define);

    // Only the requested kind of check runs, so the unloaded tables of the condition are not
    // reported.
    checker.Check({TCheck::ectCheckTableJoinOnListCount});
    ASSERT_EQ(checker.Error().Count(), 2);
    EXPECT_EQ(checker.Error().Items(0)->ErrorDescriptions, QStringList{"[A] 是最左表，不能拥有关联数据"});
    EXPECT_EQ(checker.Error().Items(1)->ErrorDescriptions, QStringList{"[C] 缺少关联信息"});

    // Each run starts with an empty result, so the two earlier findings are gone.
    checker.Check({TCheck::ectCheckTableJoinBizClassLoading});
    EXPECT_EQ(checker.Error().Count(), 0);

    // The callback can exclude a table from checking. The count check would otherwise report the
    // same two tables again, so the empty result comes from the callback.
    checker.OnCanCheck = [](auto &, TOrviTableJoin &, bool &ACanCheck) { ACanCheck = false; };
    checker.Check({TCheck::ectCheckTableJoinOnListCount, TCheck::ectCheckJoinOnLeftRightSameName});
    EXPECT_EQ(checker.Error().Count(), 0);
}
