#include "OrviBizViewBroadcastMsg.h"

#include "BizViewTestBed.h"

using namespace netviewstest;

namespace {

QStringList KeysOf(const TOrviBizViewBroadcastMsg &AMsg)
{
    QStringList keys;
    const plat::JsonPtr json = AMsg.SaveToJson();
    for (const plat::TJsonMember &member : json->Members())
        keys << member.Key;
    return keys;
}

// The page of a test whose broadcasts reach the recording browser window.
class TOrviBizViewMsgBroadcasterTest : public TBizViewTestBed
{
protected:
    static constexpr plat::UINT BroadcastMsg = 1204;

    // The one broadcast text the browser window got.
    QString Broadcast() const
    {
        const std::vector<QString> texts = BrowserTexts(BroadcastMsg, 1);
        return texts.size() == 1 ? texts[0] : QStringLiteral("(%1 broadcasts)").arg(texts.size());
    }
};

} // namespace

TEST(TOrviBizViewBroadcastMsg, each_message_writes_its_keys_in_order)
{
    TOrviUpdateFormBroadcastMsg update;
    TOrviDelFormBroadcastMsg del;
    TOrviUpdateTemplateBroadcastMsg updateTemplate;
    TOrviDelTempateBroadcastMsg delTemplate;
    TOrviUpdateCatalogBroadcastMsg catalog;
    const QStringList form{"type", "url", "formId", "templateName"};

    EXPECT_EQ(KeysOf(update), form);
    EXPECT_EQ(KeysOf(del), form);
    EXPECT_EQ(KeysOf(updateTemplate), form + QStringList({"catalogId", "classTemplateName", "oldTemplateName"}));
    EXPECT_EQ(KeysOf(delTemplate), form + QStringList({"classTemplateName", "catalogId"}));
    EXPECT_EQ(KeysOf(catalog), (QStringList{"type", "url", "catalogId", "templateName"}));
}

TEST(TOrviBizViewBroadcastMsg, the_type_texts_and_kinds_follow_the_class)
{
    struct TCase
    {
        std::unique_ptr<TOrviBizViewBroadcastMsg> Msg;
        QString Type;
        TOrviBizViewBroadcastMsgType Kind;
    };
    TCase cases[] = {
        {std::make_unique<TOrviUpdateFormBroadcastMsg>(), "updateForm", bctUpdateForm},
        {std::make_unique<TOrviDelFormBroadcastMsg>(), "delForm", bctDelForm},
        {std::make_unique<TOrviUpdateTemplateBroadcastMsg>(), "updateTemplate", bctUpdateTempate},
        {std::make_unique<TOrviDelTempateBroadcastMsg>(), "delTemplate", bctDelTemplate},
        {std::make_unique<TOrviUpdateCatalogBroadcastMsg>(), "updateCatalog", bctUpdateCatalog},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Type.toStdString());

        std::unique_ptr<TOrviBizViewBroadcastMsg> read;
        ASSERT_TRUE(TOrviBizViewBroadcastMsgHelper::TryToMsg(c.Msg->SaveToJsonStr(), read));

        EXPECT_EQ(c.Msg->SaveToJson()->GetString("type"), c.Type);
        EXPECT_EQ(c.Msg->GetMsgType(), c.Kind);
        EXPECT_EQ(read->GetMsgType(), c.Kind);
    }
}

TEST(TOrviBizViewBroadcastMsgHelper, texts_that_name_no_message_are_refused)
{
    const QString refused[] = {
        "", "not json", "[1]", "5", R"({"type": "UpdateForm", "url": "u"})", R"({"url": "u"})",
        R"({"type": "updateForm")",
    };
    for (const QString &text : refused) {
        SCOPED_TRACE(text.toStdString());
        std::unique_ptr<TOrviBizViewBroadcastMsg> msg;

        EXPECT_FALSE(TOrviBizViewBroadcastMsgHelper::TryToMsg(text, msg));
        EXPECT_FALSE(msg);
    }
}

TEST(TOrviBizViewBroadcastMsgHelper, the_typed_readers_take_only_their_own_type)
{
    TOrviUpdateFormBroadcastMsg update;
    update.FFormID = "7";
    TOrviUpdateTemplateBroadcastMsg updateTemplate;
    updateTemplate.OldTemplateName = "old";
    std::unique_ptr<TOrviUpdateFormBroadcastMsg> form;
    std::unique_ptr<TOrviUpdateTemplateBroadcastMsg> tpl;

    EXPECT_FALSE(TOrviBizViewBroadcastMsgHelper::TryToUpdateFormCmd(updateTemplate.SaveToJsonStr(), form));
    EXPECT_FALSE(TOrviBizViewBroadcastMsgHelper::TryToUpdateTemplateCmd(update.SaveToJsonStr(), tpl));
    ASSERT_TRUE(TOrviBizViewBroadcastMsgHelper::TryToUpdateFormCmd(update.SaveToJsonStr(), form));
    ASSERT_TRUE(TOrviBizViewBroadcastMsgHelper::TryToUpdateTemplateCmd(updateTemplate.SaveToJsonStr(), tpl));
    EXPECT_EQ(form->FFormID, "7");
    EXPECT_EQ(tpl->OldTemplateName, "old");
}

TEST_F(TOrviBizViewMsgBroadcasterTest, an_update_form_broadcast_carries_the_page_address)
{
    TOrviBizViewMsgBroadcaster::UpdateForm(FService, "http://h/app/p", u"订单"_qs, "12");

    EXPECT_EQ(Broadcast(), uR"({"type":"updateForm","url":"http:\/\/h\/app\/p","formId":"12","templateName":"订单"})"_qs);
}

TEST_F(TOrviBizViewMsgBroadcasterTest, a_del_template_broadcast_reads_back_with_its_class_template_and_catalogue)
{
    TOrviBizViewMsgBroadcaster broadcaster;
    broadcaster.Init(FService, "http://h/app/p");

    broadcaster.BroadcastDelTemplate("c9", "class", "tpl", "5");

    std::unique_ptr<TOrviBizViewBroadcastMsg> msg;
    ASSERT_TRUE(TOrviBizViewBroadcastMsgHelper::TryToMsg(Broadcast(), msg));
    const auto *del = dynamic_cast<TOrviDelTempateBroadcastMsg *>(msg.get());
    ASSERT_TRUE(del);
    EXPECT_EQ(del->ClassTemplateName, "class");
    EXPECT_EQ(del->CatalogID, "c9");
    EXPECT_EQ(del->FTemplateName, "tpl");
    EXPECT_EQ(del->FFormID, "5");
    EXPECT_EQ(del->FUrl, "http://h/app/p");
}

TEST_F(TOrviBizViewMsgBroadcasterTest, template_and_catalogue_broadcasts_carry_what_they_are_given)
{
    TOrviBizViewMsgBroadcaster::UpdateTemplate(FService, "u", "c1", "class", "new", "old", "5");
    TOrviBizViewMsgBroadcaster::UpdateCatalog(FService, "u", "tpl", "c2");

    const std::vector<QString> texts = BrowserTexts(BroadcastMsg, 2);
    ASSERT_EQ(texts.size(), 2u);
    std::unique_ptr<TOrviUpdateTemplateBroadcastMsg> updateTemplate;
    ASSERT_TRUE(TOrviBizViewBroadcastMsgHelper::TryToUpdateTemplateCmd(texts[0], updateTemplate));
    EXPECT_EQ(updateTemplate->CatalogID, "c1");
    EXPECT_EQ(updateTemplate->ClassTemplateName, "class");
    EXPECT_EQ(updateTemplate->OldTemplateName, "old");
    EXPECT_EQ(updateTemplate->FTemplateName, "new");
    EXPECT_EQ(texts[1], R"({"type":"updateCatalog","url":"u","catalogId":"c2","templateName":"tpl"})");
}

TEST_F(TOrviBizViewMsgBroadcasterTest, a_failing_broadcast_is_swallowed)
{
    TOrviPageServiceManager withoutApp;
    TOrviPageService *service = withoutApp.GetPageService("http://h/app/p", nullptr);

    EXPECT_NO_THROW(TOrviBizViewMsgBroadcaster::UpdateForm(service, "http://h/app/p", "t", "1"));
    EXPECT_NO_THROW(TOrviBizViewMsgBroadcaster::UpdateForm(nullptr, "http://h/app/p", "t", "1"));
}
