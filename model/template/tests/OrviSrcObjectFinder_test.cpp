#include "OrviSrcObjectFinder.h"

#include "../../bizdata/tests/OrviModelTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

TOrviQueryFuncDataSrcObjFinder *FunctionSource(const TOrviDataSrcManager &AManager, int AIndex)
{
    return dynamic_cast<TOrviQueryFuncDataSrcObjFinder *>(AManager.VirtualRoot().Items(AIndex));
}

TOrviTableSrcObjectFinder *TableSource(const TOrviDataSrcManager &AManager, int AIndex)
{
    return dynamic_cast<TOrviTableSrcObjectFinder *>(AManager.VirtualRoot().Items(AIndex));
}

} // namespace

TEST(TOrviDataSrcManager, the_kind_comes_from_type_or_else_from_the_older_kind_key)
{
    TOrviDataSrcManager manager;

    manager.ReadFromJson(Json(R"([{"type":"table","srcObject":"本表单.明细"},{"srcObject":"t"},{"type":"x"},)"
                              R"({"type":"templateFunction","functionName":"f"},{"srcObjectType":"dataspec"},)"
                              R"({"srcObjectType":"other"}])"));

    ASSERT_EQ(manager.Count(), 6);
    EXPECT_TRUE(TableSource(manager, 0));
    EXPECT_EQ(TableSource(manager, 0)->SrcObject, QStringLiteral("本表单.明细"));
    EXPECT_TRUE(TableSource(manager, 1));
    EXPECT_TRUE(TableSource(manager, 2));
    EXPECT_TRUE(FunctionSource(manager, 3));
    EXPECT_TRUE(FunctionSource(manager, 4));
    EXPECT_TRUE(TableSource(manager, 5));
}

TEST(TOrviDataSrcManager, older_function_sources_carry_their_kind_digit_in_front_of_the_name)
{
    struct TCase
    {
        const char *SrcObject;
        TOrviDataSpecType Type;
        const char *Name;
    };
    const TCase cases[] = {
        {"4|kh", lrtTreeSelect, "kh"}, {"0|sv", lrtSystemVariant, "sv"}, {"x|kh", lrtListSelect, ""},
        {"", lrtListSelect, ""},       {"7|kh", lrtListSelect, "kh"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.SrcObject);
        TOrviDataSrcManager manager;

        manager.ReadFromJson(Json((std::string(R"([{"srcObjectType":"dataspec","paramBindList":[{"param":"p","value":"v"}],)"
                                               R"("srcObject":")") +
                                   c.SrcObject + R"("}])")
                                      .c_str()));

        const TOrviQueryFuncDataSrcObjFinder *source = FunctionSource(manager, 0);
        EXPECT_EQ(source->DataSpecType(), c.Type);
        EXPECT_EQ(source->DataSpecName(), QString::fromUtf8(c.Name));
        EXPECT_EQ(source->TemplateID(), QStringLiteral("0"));
        EXPECT_EQ(source->ParamBindManager().Count(), 1);
    }
}

TEST(TOrviDataSrcManager, a_written_function_source_reads_back_in_the_newer_form)
{
    TOrviDataSrcManager manager;
    manager.ReadFromJson(Json(R"([{"srcObjectType":"dataspec","srcObject":"2|dl","varName":" v ","isChildSource":true}])"));
    TOrviDataSrcManager read;

    const plat::JsonPtr saved = manager.SaveToJson();
    read.ReadFromJson(saved);

    EXPECT_EQ(saved->AsJson(), QStringLiteral(R"([{"type":"templateFunction","templateId":"0","templateName":"",)"
                                              R"("functionName":"dl","functionCaption":"","functionType":2,)"
                                              R"("varName":"v","isChildSource":true,"subSrcObjectList":[]}])"));
    EXPECT_EQ(FunctionSource(read, 0)->DataSpecType(), lrtDropList);
    EXPECT_EQ(read.SaveToJson()->AsJson(), QString(saved->AsJson()).replace(QStringLiteral(R"("functionCaption":"")"),
                                                                            QStringLiteral(R"("functionCaption":"dl")")));
}

TEST(TOrviDataSrcManager, sub_sources_and_renaming_reach_every_level)
{
    TOrviDataSrcManager manager;
    manager.ReadFromJson(Json(R"([{"type":"table","srcObject":"本表单.明细","filter":" 明细.a>1 ","subSrcObjectList":[)"
                              R"({"type":"table","srcObject":"本表单.明细1"},)"
                              R"({"type":"templateFunction","functionName":"f","functionType":3,)"
                              R"("paramBindList":[{"param":"p","value":"明细.b"}]}]}])"));
    TOrviDataSrcManager copy;
    copy.Assign(manager);

    copy.ReplaceObjName(QStringLiteral("明细"), QStringLiteral("明细表"));

    const TOrviTableSrcObjectFinder *top = TableSource(copy, 0);
    EXPECT_EQ(top->SrcObject, QStringLiteral("本表单.明细表"));
    EXPECT_EQ(top->FilterStr, QStringLiteral("明细表.a>1"));
    EXPECT_EQ(static_cast<TOrviTableSrcObjectFinder *>(top->Items(0))->SrcObject, QStringLiteral("本表单.明细1"));
    const auto *function = static_cast<TOrviQueryFuncDataSrcObjFinder *>(top->Items(1));
    EXPECT_EQ(function->ParamBindManager().First()->Value, QStringLiteral("明细表.b"));
    EXPECT_EQ(function->DataSpecType(), lrtListSelect);
    EXPECT_EQ(TableSource(manager, 0)->SrcObject, QStringLiteral("本表单.明细"));
    EXPECT_EQ(TableSource(manager, 0)->FilterStr, QStringLiteral(" 明细.a>1 "));
}

TEST(TOrviDataSrcManager, renaming_replaces_a_whole_path_segment_only)
{
    struct TCase
    {
        const char *Path;
        const char *Renamed;
    };
    const TCase cases[] = {
        {"orders.detail", "Bills.detail"}, {"orders.orders", "Bills.orders"}, {"WorkOrders.detail", "WorkOrders.detail"},
        {"WorkOrders.ORDERS", "WorkOrders.Bills"}, {"Orders", "Bills"}, {"本模板.OrdersX", "本模板.OrdersX"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Path);
        TOrviTableSrcObjectFinder source;
        source.SrcObject = QString::fromUtf8(c.Path);

        source.ReplaceObjName(QStringLiteral("Orders"), QStringLiteral("Bills"));

        EXPECT_EQ(source.SrcObject, QString::fromUtf8(c.Renamed));
    }
}

TEST(TOrviDataSrcManager, unreadable_text_reads_as_no_sources_and_the_root_is_never_read)
{
    TOrviDataSrcManager manager;
    manager.ReadFromJson(Json(R"([{"type":"table"}])"));

    manager.ReadFromJsonStr(QStringLiteral("[{"));

    EXPECT_EQ(manager.Count(), 0);
    EXPECT_EQ(MessageOf([&] { manager.VirtualRoot().ReadFromJson(Json("{}")); }),
              QStringLiteral("SrcObjectFinderRoot.ReadSrcObject不应该被调用，请联系开发人员检查!"));
    EXPECT_EQ(MessageOf([&] { manager.VirtualRoot().SaveToJson(); }),
              QStringLiteral("SrcObjectFinderRoot.GetSrcObject不应该被调用，请联系开发人员检查!"));
}
