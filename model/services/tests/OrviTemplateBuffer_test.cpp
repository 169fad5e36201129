/*
 * Checks the buffer that loads user templates by name from the server, keeps them and resolves
 * table paths within them. A lookup goes to the server when the name is not yet held, and a failed
 * load leaves the buffer unchanged. The recorded request paths show which lookups were answered
 * from memory. Two further tests cover opening a template's form in the browser and the templates
 * shared by the whole process.
 */
#include "OrviTemplateBuffer.h"

#include "OrviFieldMap.h"
#include "OrviSystemTemplate.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "ServicesFixture.h"

using namespace servicestest;

namespace {

class TTemplateBufferTest : public TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        FBuffer.InitBizPageService(FBizPageService);
    }

    TOrviUserTemplateBuffer FBuffer;
};

} // namespace

TEST_F(TTemplateBufferTest, names_differing_in_case_are_loaded_apart_and_each_once)
{
    // The server gets two templates whose names differ in case alone, so a buffer that ignored
    // case would hand out the wrong one.
    Hook("addTemplate=Order&addTemplate=order");

    TOrviUserTemplate *upper = FBuffer.GetTemplate("Order");
    TOrviUserTemplate *lower = FBuffer.GetTemplate("order");
    TOrviUserTemplate *again = FBuffer.GetTemplate("Order");

    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(again, upper);
    EXPECT_EQ(upper->GetName(), "Order");
    EXPECT_EQ(upper->GetMasterTableMap()->Caption(), "Order");
    EXPECT_EQ(Paths(), (QStringList{"GET /app/Order/template", "GET /app/order/template"}));
    EXPECT_EQ(FBuffer.GetTemplate(""), nullptr);
}

TEST_F(TTemplateBufferTest, a_failed_load_raises_with_context_caches_nothing_and_is_tried_again)
{
    // The server does not know Order yet. The hook on the next line adds it, so the second attempt
    // can succeed, and the two equal paths show that it was really sent.
    const QString error = quilltest::RaisedMessage<Exception>([&] { FBuffer.GetTemplate("Order"); });
    Hook("addTemplate=Order");
    TOrviUserTemplate *loaded = FBuffer.GetTemplate("Order");

    EXPECT_TRUE(error.contains("加载模板信息出错Order")) << error.toStdString();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(FBuffer.Count(), 1);
    EXPECT_EQ(Paths(), (QStringList{"GET /app/Order/template", "GET /app/Order/template"}));
}

TEST_F(TTemplateBufferTest, find_template_shows_the_load_error_and_answers_none)
{
    EXPECT_EQ(FBuffer.FindTemplate("Order"), nullptr);

    // FindTemplate reports the failure as a shown message and returns null, where GetTemplate
    // raises.
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].contains("加载模板信息出错Order")) << FShown[0].toStdString();
    EXPECT_EQ(FBuffer.Count(), 0);
}

TEST_F(TTemplateBufferTest, table_paths_name_a_table_or_the_master)
{
    struct TCase
    {
        QString Path;
        QString Table;
    };
    // Both 本表单 and 基本信息 stand for the master table, as does a path without a dot. For an unknown
    // table the lookup answers false, but the template it did find is still handed out.
    const TCase cases[] = {{"销售订单.订单明细", "订单明细"},
                           {"销售订单.本表单", "销售订单"},
                           {"销售订单.基本信息", "销售订单"},
                           {"销售订单", "销售订单"},
                           {"销售订单.没有", ""}};
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Path.toStdString());
        TOrviUserTemplate *templ = nullptr;
        TOrviTableMap *table = nullptr;

        const bool found = FBuffer.GetTableMapByPath(test.Path, templ, table);

        EXPECT_EQ(found, !test.Table.isEmpty());
        EXPECT_EQ(table ? table->Caption() : QString(), test.Table);
        ASSERT_NE(templ, nullptr);
        if (table) {
            // The way back yields one fixed form: the master's path is the bare template name, so
            // 销售订单.本表单 does not come back as it went in.
            EXPECT_EQ(FBuffer.GetTablePath(table), test.Table == u"销售订单" ? "销售订单" : "销售订单.订单明细");
        }
    }
    // Five lookups in the same template cost one request.
    EXPECT_EQ(Paths().size(), 1);
    // The clipboard template is not held by this buffer, so its table has no path here.
    EXPECT_EQ(FBuffer.GetTablePath(TOrviSystemTemplate::GetClipboardTemplate().GetMasterTableMap()), "");
}

TEST_F(TTemplateBufferTest, the_opener_opens_the_form_of_the_class_template_and_form_id)
{
    TOrviTemplateViewOpener opener(FBizPageService);

    opener.OpenTemplateView("销售订单");

    const QStringList opened = OpenedPages(1);
    ASSERT_EQ(opened.size(), 1);
    // The opened address is percent-encoded and has to be decoded before comparing. Its last
    // segment is the form id 1001, although just the name was passed in.
    EXPECT_EQ(QUrl::fromPercentEncoding(opened[0].toUtf8()), FServer.Url("/app/销售订单/1001"));
}

TEST(TOrviUserTemplateBuffer, the_process_wide_templates_are_made_once)
{
    TOrviUserTemplate &clipboard = TOrviUserTemplateBuffer::GetClipboardTemplate();
    TOrviTreeTemplate &tree = TOrviUserTemplateBuffer::GetTreeFuncTemplate();

    // Comparing addresses proves that later calls return the same object. The checks after that
    // show these are not the objects TOrviSystemTemplate hands out.
    EXPECT_EQ(&TOrviUserTemplateBuffer::GetClipboardTemplate(), &clipboard);
    EXPECT_EQ(&TOrviUserTemplateBuffer::GetTreeFuncTemplate(), &tree);
    EXPECT_NE(&clipboard, &TOrviSystemTemplate::GetClipboardTemplate());
    EXPECT_NE(&tree, &TOrviSystemTemplate::GetTreeFuncTemplate());
    EXPECT_TRUE(tree.GetIsTreeStruct());
    EXPECT_EQ(tree.GetTemplateType(), "tempateFunc");
    EXPECT_EQ(TOrviUserTemplateBuffer::CreateEventDataTemplate()->GetMasterTableMap()->Items(0)->Name(),
              "数据项请手工填写");
}
