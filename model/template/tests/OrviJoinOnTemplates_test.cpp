// Join-on data sources over real templates.

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviFieldMap.h"
#include "OrviJoinOnChecker.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviTemplate.h"

#include <gtest/gtest.h>

using modeltest::MessageOf;

namespace {

// The template P with the field 金额 (f1) and the detail table 明细.
class TOrviJoinOnTemplatesTest : public ::testing::Test
{
protected:
    // FDetail is a plain pointer into the template that AddNewTableMap returns, while the field is
    // handed over with std::move, so it must be named and captioned before that line.
    void SetUp() override
    {
        FTemplate.SetName(QStringLiteral("P"));
        auto field = FTemplate.GetMasterTableMap()->CreateDataField();
        field->SetName(QStringLiteral("f1"));
        field->BareSetCaption(QStringLiteral("金额"));
        FTemplate.GetMasterTableMap()->Add(std::move(field));
        FDetail = FTemplate.AddNewTableMap(QStringLiteral("明细"));
    }
    TOrviTableJoin &LoadedJoin(const char *APath, IOrviBizClass *ABizClass)
    {
        return *FDefine.AddTableJoin(&FTemplate, ABizClass, QString::fromUtf8(APath));
    }
    // Binds a fresh side that carries nothing but a path, so the returned text depends on the path
    // and the join alone.
    QString AssociateMessage(const char *ASidePath, const TOrviTableJoin &AJoin)
    {
        TJoinOnFieldAssociated side;
        side.TablePath = QString::fromUtf8(ASidePath);
        return MessageOf([&] { side.Associated(AJoin); });
    }

    TOrviTemplate FTemplate;
    TOrviTableMap *FDetail = nullptr;
    // Declared after FTemplate and therefore destroyed before it, so joins that point at the
    // template or its table go first.
    TOrviJoinOnDataSrcDefine FDefine;
};

} // namespace

TEST_F(TOrviJoinOnTemplatesTest, a_side_binds_by_path_by_the_tables_own_path_and_by_the_local_alias)
{
    // This reference is still used after the second join is added, so adding a join must not move
    // the earlier ones in memory.
    const TOrviTableJoin &detailJoin = LoadedJoin("P.明细", FDetail);
    const TOrviTableJoin &localJoin = LoadedJoin("本模板.明细", FDetail);
    const struct
    {
        const char *Side;
        const TOrviTableJoin *Join;
        const IOrviBizClass *Bound;
    } cases[] = {
        {"P.明细", &detailJoin, FDetail},
        {"P.明细", &localJoin, FDetail},
        {"本模板", &localJoin, &FTemplate},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.Side);
        TJoinOnFieldAssociated side;
        side.TablePath = QString::fromUtf8(example.Side);

        side.Associated(*example.Join);

        EXPECT_EQ(side.BizClass(), example.Bound);
        EXPECT_EQ(side.Template, &FTemplate);
    }
}

TEST_F(TOrviJoinOnTemplatesTest, a_foreign_or_unknown_side_is_refused)
{
    const TOrviTableJoin &join = LoadedJoin("P.明细", FDetail);

    // Q.x fails on ownership because its template is not that of the join. P.其他 has the right
    // template but no such table, so it fails later, on loading.
    EXPECT_EQ(AssociateMessage("Q.x", join), "业务对象 \"Q.x\" 不属于被关联的 TableJoin \"P.明细\".");
    EXPECT_EQ(AssociateMessage("P.其他", join), "无法载入的 \"P.其他\" 业务对象。");
}

TEST_F(TOrviJoinOnTemplatesTest, joins_are_found_by_the_local_alias_and_by_template_name)
{
    // This join has neither template nor class, so its path is all it can be found by. It takes
    // index 0, which leaves index 1 for the loaded join.
    FDefine.AddTableJoin(nullptr, nullptr, QStringLiteral("T.明细"));
    LoadedJoin("P.明细", FDetail);
    FDefine.LocalTemplate = &FTemplate;

    // With P as the local template, 本模板.明细 matches the join stored as P.明细, whichever value the
    // last argument has.
    EXPECT_EQ(FDefine.Find(QStringLiteral("本模板.明细"), 0, true), 1);
    EXPECT_EQ(FDefine.Find(QStringLiteral("本模板.明细"), 0, false), 1);
    EXPECT_EQ(FDefine.Locate(QStringLiteral("T"), 0, false), 0);
}

TEST_F(TOrviJoinOnTemplatesTest, a_condition_joining_a_table_to_itself_is_reported)
{
    TOrviTableJoin &join = LoadedJoin("P", &FTemplate);
    TOrviJoinOn *joinOn = join.OnList().Add(std::make_unique<TOrviJoinOn>());
    // Both sides are bound by hand to the same template, so the checker has a complete condition
    // to compare and reports the shared table.
    for (TJoinOnFieldAssociated *side : {&joinOn->LeftTable(), &joinOn->RightTable()}) {
        side->TablePath = QStringLiteral("P");
        side->FieldName = QStringLiteral("f1");
        side->Template = &FTemplate;
        side->SetBizClass(&FTemplate);
    }
    TOrviJoinOnDataSrcDefineErrorChecker checker(FDefine);
    QString text;

    checker.Check(text);

    EXPECT_EQ(text, "[P]表1和表2是同一个表 [P]\r\n");
}
