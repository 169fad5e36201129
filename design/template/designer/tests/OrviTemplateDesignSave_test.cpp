#include "DesignerTestBed.h"

#include "OrviBizViewBroadcastMsg.h"
#include "OrviCopyData.h"
#include "OrviFormListConfig.h"
#include "OrviMessages.h"
#include "OrviPropDefine.h"
#include "OrviSortTreeDefine.h"

using namespace designtemplatetest;

namespace {

class TTemplateDesignSaveTest : public TDesignerTestBed
{
protected:
    std::unique_ptr<TTestDesigner> OpenSaved()
    {
        auto view = Open<TTestDesigner>(DesignPath(QStringLiteral("销售订单")));
        FServer.Reset();
        return view;
    }
    std::unique_ptr<TTestDesigner> OpenNew(const QString &AName)
    {
        auto view = Open<TTestDesigner>(DesignPath(
            AName, QStringLiteral("new=1&") + Param(QStringLiteral("extra"),
                                                    QStringLiteral(R"({"initValueList":{"catalogId":"12"}})"))));
        FServer.Reset();
        return view;
    }
    // The part of a logged request, "name|filename|type|text".
    static QStringList PartsOf(const plat::JsonPtr &ARequest)
    {
        QStringList parts;
        for (const plat::JsonPtr &part : ARequest->Get(QStringLiteral("parts"))->Elements())
            parts << QStringList{part->GetString(QStringLiteral("name")), part->GetString(QStringLiteral("filename")),
                                 part->GetString(QStringLiteral("type"))}
                         .join(u'|');
        return parts;
    }
    static plat::JsonPtr PartJson(const plat::JsonPtr &ARequest, const QString &AName)
    {
        for (const plat::JsonPtr &part : ARequest->Get(QStringLiteral("parts"))->Elements())
            if (part->GetString(QStringLiteral("name")) == AName)
                return plat::TJsonNode::Parse(part->GetString(QStringLiteral("text")));
        return {};
    }
    static QString PartText(const plat::JsonPtr &ARequest, const QString &AName)
    {
        for (const plat::JsonPtr &part : ARequest->Get(QStringLiteral("parts"))->Elements())
            if (part->GetString(QStringLiteral("name")) == AName)
                return part->GetString(QStringLiteral("text"));
        return QString();
    }
    static QString UpdateForm(const QString &AFormId)
    {
        return QStringLiteral("updateForm|用户模板|%1||").arg(AFormId);
    }
    // The update-template broadcasts among the first AAtLeast, as the pages
    // receive them.
    std::vector<std::unique_ptr<TOrviUpdateTemplateBroadcastMsg>> ReceivedUpdates(std::size_t AAtLeast) const
    {
        std::vector<std::unique_ptr<TOrviUpdateTemplateBroadcastMsg>> updates;
        for (const TProxyMessage &message : Got(FBrowser, BroadcastMsg, AAtLeast)) {
            std::unique_ptr<TOrviUpdateTemplateBroadcastMsg> received;
            if (TOrviBizViewBroadcastMsgHelper::TryToUpdateTemplateCmd(TOrviProtocol::UrlDecode(message.Text()),
                                                                       received))
                updates.push_back(std::move(received));
        }
        return updates;
    }
};

// Hears the template saves a designer passes on, as "old name|form id".
class TSavedListener : public IOrviBizViewObserver
{
public:
    void TemplateSaved(const QString &AOldTemplateName, const QString &AFormID) override
    {
        Heard << AOldTemplateName + u'|' + AFormID;
    }
    QStringList Heard;
};

} // namespace

TEST_F(TTemplateDesignSaveTest, a_first_save_posts_the_template_and_its_style_file_once)
{
    const auto view = OpenNew(QStringLiteral("销售 订单"));
    view->SetIsChanged(true);

    ASSERT_TRUE(view->Save());

    const QList<plat::JsonPtr> posts = Posts();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(QUrl::fromPercentEncoding(posts[0]->GetString(QStringLiteral("path")).toUtf8()).section(u'?', 0, 0),
              u"/design/销售 订单");
    EXPECT_EQ(PartsOf(posts[0]).join(u'\n'),
              QStringList({"formJson||", "file|销售订单.test|application/x-orvi-style-test"}).join(u'\n'));
    EXPECT_EQ(PartJson(posts[0], QStringLiteral("formJson"))->GetString(QStringLiteral("templateName")), u"销售订单");
    EXPECT_EQ(PartText(posts[0], QStringLiteral("file")), u"designer-style-bytes");
    EXPECT_EQ(Broadcasts(3).join(u'\n'), QStringList({UpdateForm("8001"), "updateCatalog|folder||12|", UpdateForm("8001")}).join(u'\n'));
    EXPECT_FALSE(view->GetIsChanged());
    EXPECT_EQ(view->OldTemplateName(), u"销售订单");
    EXPECT_EQ(QUrl::fromPercentEncoding(view->Url().toUtf8()), u"/design/销售订单");
    EXPECT_EQ(view->Calls.last(), u"UpdateAfterSave");
    EXPECT_FALSE(WasShown(QStringLiteral("模板名称已变化")));
}

TEST_F(TTemplateDesignSaveTest, a_rename_sends_the_previous_name_as_old_template_name_and_shows_the_note)
{
    const auto view = OpenSaved();
    view->TemplateForm()->SetName(QStringLiteral("销售单"));

    ASSERT_TRUE(view->Save());

    EXPECT_EQ(Broadcasts(4).join(u'\n'), QStringList({UpdateForm("7001"), "updateCatalog|folder||12|",
                                          "updateTemplate|销售单|7001|12|销售订单", UpdateForm("7001")}).join(u'\n'));
    EXPECT_TRUE(WasShown(
        QStringLiteral("提示|注意: 模板名称已变化,需要手工修改所有引用该模板的地方，否则其他模板运行时会出错！")));
    EXPECT_EQ(view->OldTemplateName(), u"销售单");
}

TEST_F(TTemplateDesignSaveTest, a_page_that_shows_a_renamed_template_hears_of_it_under_the_name_it_knows)
{
    const auto view = OpenSaved();
    view->TemplateForm()->SetName(QStringLiteral("销售单"));
    ASSERT_TRUE(view->Save());
    TSavedListener listener;
    view->SetBizViewListener(&listener);

    const std::vector<std::unique_ptr<TOrviUpdateTemplateBroadcastMsg>> updates = ReceivedUpdates(4);
    for (const auto &update : updates)
        view->DoObserveViewMsg(*update);
    view->RemoveBizViewListener();

    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]->FTemplateName, u"销售单");
    EXPECT_EQ(listener.Heard, QStringList{"销售订单|7001"});
}

TEST_F(TTemplateDesignSaveTest, changing_only_the_image_index_sends_two_catalogue_updates_for_one_catalogue)
{
    const auto view = OpenSaved();
    view->TemplateForm()->ImgIndex = 5;

    ASSERT_TRUE(view->Save());

    EXPECT_EQ(Broadcasts(5).join(u'\n'), QStringList({UpdateForm("7001"), "updateCatalog|folder||12|", "updateCatalog|folder||12|",
                                          "updateTemplate|销售订单|7001|12|销售订单", UpdateForm("7001")}).join(u'\n'));
    EXPECT_FALSE(WasShown(QStringLiteral("模板名称已变化")));
}

TEST_F(TTemplateDesignSaveTest, a_second_save_compares_with_the_values_of_the_first)
{
    const auto view = OpenSaved();
    view->TemplateForm()->ImgIndex = 5;
    ASSERT_TRUE(view->Save());
    FServer.Reset();

    ASSERT_TRUE(view->Save());

    EXPECT_EQ(Broadcasts(8).mid(5).join(u'\n'),
              QStringList({UpdateForm("7001"), "updateTemplate|销售订单|7001|12|销售订单", UpdateForm("7001")}).join(u'\n'));
}

TEST_F(TTemplateDesignSaveTest, an_answer_that_is_no_json_is_shown_and_the_page_reloads)
{
    const auto view = OpenSaved();
    view->SetIsChanged(true);
    Hook(QStringLiteral("saveAnswer=text"));

    EXPECT_FALSE(view->Save());

    EXPECT_TRUE(WasShown(QStringLiteral("保存后加载格式出错，页面将自动刷新")));
    const std::vector<TProxyMessage> reloads = Got(FBrowser, orviMsg::ActivatePage, 1);
    ASSERT_EQ(reloads.size(), 1u);
    const QStringList lines = DecodeCopyDataLines(reloads[0].Text());
    EXPECT_TRUE(QUrl::fromPercentEncoding(lines.value(0).toUtf8()).contains(QStringLiteral("/design/销售订单")));
    EXPECT_EQ(lines.value(1), u"_self");
    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TTemplateDesignSaveTest, a_failed_post_is_shown_and_leaves_the_view_changed)
{
    const auto view = OpenSaved();
    view->SetIsChanged(true);
    Hook(QStringLiteral("saveAnswer=500"));

    EXPECT_FALSE(view->Save());

    EXPECT_TRUE(WasShown(QStringLiteral("保存模板失败")));
    EXPECT_TRUE(view->GetIsChanged());
    EXPECT_EQ(Posts().size(), 1);
    EXPECT_TRUE(Broadcasts().isEmpty());
    EXPECT_FALSE(view->Calls.contains(QStringLiteral("UpdateAfterSave")));
}

TEST_F(TTemplateDesignSaveTest, a_category_tree_needing_a_name_backup_stops_the_save_before_the_post)
{
    const auto view = OpenSaved();
    view->SetIsChanged(true);
    TOrviField unnamed;
    view->TemplateForm()->FormListConfig().SortTreeDefine().AddObj()->AddItem(&unnamed, false, 0);

    EXPECT_FALSE(view->Save());

    EXPECT_TRUE(WasShown(QStringLiteral("不应该再执行一次保存模板，联系开发人员检查")));
    EXPECT_TRUE(Posts().isEmpty());
    EXPECT_TRUE(Broadcasts().isEmpty());
    EXPECT_TRUE(view->GetIsChanged());
    view->TemplateForm()->FormListConfig().SortTreeDefine().Clear();
}

TEST_F(TTemplateDesignSaveTest, a_save_while_another_waits_answers_false_and_sends_nothing)
{
    const auto view = OpenSaved();
    int nestedSaves = 0;
    bool nestedResult = true;
    view->OnPosting = [&] {
        if (nestedSaves++ == 0)
            nestedResult = view->Save();
    };

    ASSERT_TRUE(view->Save());

    EXPECT_EQ(nestedSaves, 1);
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(Posts().size(), 1);
}

TEST_F(TTemplateDesignSaveTest, a_failed_check_posts_nothing)
{
    const auto view = OpenSaved();
    view->IsFormValid = false;

    EXPECT_FALSE(view->Save());

    EXPECT_TRUE(Posts().isEmpty());
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(TTemplateDesignSaveTest, the_close_question_acts_as_it_says)
{
    struct TCase
    {
        int Answer;
        bool CanClose;
        int Posts;
    };
    for (const TCase testCase : {TCase{mrYes, true, 1}, TCase{mrNo, true, 0}, TCase{mrCancel, false, 0}}) {
        SCOPED_TRACE(testCase.Answer);
        const auto view = OpenSaved();
        FShown.clear();
        view->SetIsChanged(true);
        FAnswers = {testCase.Answer};

        EXPECT_EQ(view->CanClose(), testCase.CanClose);

        EXPECT_EQ(FShown.value(0), u"询问|已做了修改，退出前是否先进行保存?");
        EXPECT_EQ(Posts().size(), testCase.Posts);
    }
}

TEST_F(TTemplateDesignSaveTest, an_unchanged_view_closes_without_asking)
{
    const auto view = OpenSaved();

    EXPECT_TRUE(view->CanClose());

    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(TTemplateDesignSaveTest, deleting_the_saved_template_elsewhere_closes_the_view_without_asking)
{
    const auto view = OpenSaved();
    view->SetIsChanged(true);
    TOrviDelFormBroadcastMsg other;
    other.FFormID = QStringLiteral("7001");
    other.FTemplateName = QStringLiteral("销售订单");
    TOrviDelFormBroadcastMsg deleted;
    deleted.FFormID = QStringLiteral("7001");
    deleted.FTemplateName = QStringLiteral("用户模板");

    view->DoObserveViewMsg(other);
    EXPECT_FALSE(view->HasDelCmd());
    view->DoObserveViewMsg(deleted);

    EXPECT_TRUE(quilltest::WaitFor([&] { return view->Calls.contains(QStringLiteral("DoCloseView:2")); }));
    EXPECT_TRUE(view->CanClose());
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(TTemplateDesignSaveTest, an_update_template_message_reaches_the_listener)
{
    TSavedListener listener;
    const auto view = OpenSaved();
    TOrviUpdateTemplateBroadcastMsg update;
    update.OldTemplateName = QStringLiteral("销售单");
    update.FFormID = QStringLiteral("7001");

    view->DoObserveViewMsg(update);
    view->SetBizViewListener(&listener);
    view->DoObserveViewMsg(update);
    view->RemoveBizViewListener();
    view->DoObserveViewMsg(update);

    EXPECT_EQ(listener.Heard, QStringList{"销售单|7001"});
}

TEST_F(TTemplateDesignSaveTest, single_object_events_follow_the_components_by_id_on_open_and_by_name_on_save)
{
    TTestDesigner::Components = {{QStringLiteral("圆"), QStringLiteral("s1")}};
    const QString formula = QStringLiteral(
        R"({"clientFormula":{"version":1,"codeBlockList":[{"codeTemplateType":"conditionBlock","caption":"块1"}],)"
        R"("eventList":[{"triggerEvent":"onShapeClick","triggerObjList":[{"name":"圆","id":"old"}],"codeBlockList":["块1"]},)"
        R"({"triggerEvent":"onShapeClick","triggerObjList":[{"name":"方","id":"s2"}],"codeBlockList":["块1"]}]}})");
    const auto view = Open<TTestDesigner>(DesignPath(QStringLiteral("销售订单"), Param(QStringLiteral("extra"), formula)));
    ASSERT_EQ(OpenErrorText(), u"(opened)");
    const plat::JsonPtr opened = view->TemplateForm()->ClientFormulaJo()->Get(QStringLiteral("eventList"));
    ASSERT_EQ(opened->Count(), 1);
    EXPECT_EQ(opened->At(0)->Get(QStringLiteral("triggerObjList"))->At(0)->GetString(QStringLiteral("id")), u"s1");
    FServer.Reset();
    TTestDesigner::Components = {{QStringLiteral("大圆"), QStringLiteral("s1")}};

    ASSERT_TRUE(view->Save());

    const plat::JsonPtr posted = PartJson(Posts().value(0), QStringLiteral("formJson"));
    const plat::JsonPtr object =
        posted->Get(QStringLiteral("clientFormula"))->Get(QStringLiteral("eventList"))->At(0)->Get(QStringLiteral("triggerObjList"))->At(0);
    EXPECT_EQ(object->GetString(QStringLiteral("name")), u"大圆");
    EXPECT_EQ(object->GetString(QStringLiteral("id")), u"s1");
}
