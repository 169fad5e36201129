/*
 * Checks how a form-filling view reacts to closing, saving and broadcasts from other pages. The
 * tests drive a small subclass whose identity and save result are plain fields, while a modal spy
 * answers questions and a test browser collects sent messages. Broadcasts go straight into the
 * view's message handler, and the outcome is read from its flags. The view needs its page service,
 * address and loaded state before a test acts on it.
 */
#include "OrviFormFillBaseView.h"

#include "BizViewTestBed.h"
#include "NetViewsModalSpy.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviMessages.h"

using namespace netviewstest;

namespace {

// Save only counts its calls and returns SaveResult, so a test can tell a refused save from one
// that was never asked for.
class TTestFormFillView : public TOrviFormFillBaseView
{
public:
    using TOrviFormFillBaseView::DoObserveViewMsg;

    QString TemplateName() override { return Template; }
    QString GetFormID() override { return FormID; }
    bool Save() override
    {
        ++Saves;
        return SaveResult;
    }

    QString Template = QStringLiteral("销售订单");
    QString FormID = QStringLiteral("5001");
    bool SaveResult = true;
    int Saves = 0;

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

class TFormFillBaseViewTest : public TBizViewTestBed
{
protected:
    void SetUp() override
    {
        TBizViewTestBed::SetUp();
        FForm.InitPageService(FService);
        FForm.SetUrl(PagePath);
        // Without the loaded state the view drops broadcasts, as the last test here shows.
        FForm.SetIsLoad(true);
    }

    template <class TMsg>
    static std::unique_ptr<TMsg> Msg(const QString &ATemplateName, const QString &AFormID)
    {
        auto msg = std::make_unique<TMsg>();
        msg->FTemplateName = ATemplateName;
        msg->FFormID = AFormID;
        return msg;
    }

    TTestFormFillView FForm;
    TModalSpy FSpy;
};

} // namespace

TEST_F(TFormFillBaseViewTest, the_close_question_names_the_form_and_acts_on_the_answer)
{
    struct TCase
    {
        const char *Name;
        bool IsChanged;
        std::deque<int> Answers;
        bool SaveResult;
        bool CanClose;
        int Saves;
    };
    // Only mrYes calls Save, and then its result decides: a failed save keeps the page open. mrNo
    // closes without saving, mrCancel stays.
    const TCase cases[] = {
        {"unchanged", false, {}, true, true, 0},
        {"yes, saved", true, {mrYes}, true, true, 1},
        {"yes, not saved", true, {mrYes}, false, false, 1},
        {"no", true, {mrNo}, true, true, 0},
        {"cancel", true, {mrCancel}, true, false, 0},
    };
    FForm.SetCaption(QStringLiteral("销售订单 5001"));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        FForm.SetIsChanged(c.IsChanged);
        FForm.SaveResult = c.SaveResult;
        // View and spy are shared by the cases, so the counter and the shown list start afresh
        // each time.
        FForm.Saves = 0;
        FSpy.Answers = c.Answers;
        FSpy.Shown.clear();

        EXPECT_EQ(FForm.CanClose(), c.CanClose);

        EXPECT_EQ(FForm.Saves, c.Saves);
        EXPECT_EQ(FSpy.Shown, c.IsChanged ? QStringList{QStringLiteral("询问|是否保存对'销售订单 5001'的更改?")}
                                          : QStringList());
    }
}

TEST_F(TFormFillBaseViewTest, a_quote_in_the_caption_is_doubled)
{
    FForm.SetCaption(QStringLiteral("a'b"));

    // The caption stands between single quotes, so an inner one is written twice: a'b becomes
    // 'a''b'.
    EXPECT_EQ(FForm.GetCheckSaveHint(), u"是否保存对'a''b'的更改?");
}

TEST_F(TFormFillBaseViewTest, a_save_tells_the_other_pages_from_the_full_address)
{
    FForm.BroadcastFormUpdated();

    const std::vector<QString> texts = BrowserTexts(1204, 1);
    ASSERT_EQ(texts.size(), 1u);
    const plat::JsonPtr json = plat::TJsonNode::Parse(texts[0]);
    EXPECT_EQ(json->GetString(QStringLiteral("type")), u"updateForm");
    // The view was set up with PagePath, while the message must carry the full address the page
    // service makes from it.
    EXPECT_EQ(json->GetString(QStringLiteral("url")), FService->GetFullTargetUrl(PagePath));
    EXPECT_EQ(json->GetString(QStringLiteral("formId")), u"5001");
    EXPECT_EQ(json->GetString(QStringLiteral("templateName")), u"销售订单");
}

TEST_F(TFormFillBaseViewTest, broadcasts_of_this_form_or_its_template_set_the_flags)
{
    struct TCase
    {
        const char *Name;
        std::unique_ptr<TOrviBizViewBroadcastMsg> Msg;
        bool IsTemplateChanged;
        bool IsFormChanged;
    };
    // A template message matches on the template name alone, so form id 77 still sets the flag,
    // while a trailing space in the name prevents the match. A form message needs both name and id
    // to agree.
    TCase cases[] = {
        {"template of the form", Msg<TOrviUpdateTemplateBroadcastMsg>(u"销售订单"_qs, "77"), true, false},
        {"template of another", Msg<TOrviUpdateTemplateBroadcastMsg>(u"销售订单 "_qs, "5001"), false, false},
        {"this form", Msg<TOrviUpdateFormBroadcastMsg>(u"销售订单"_qs, "5001"), false, true},
        {"another form", Msg<TOrviUpdateFormBroadcastMsg>(u"销售订单"_qs, "5002"), false, false},
        {"this form elsewhere", Msg<TOrviUpdateFormBroadcastMsg>(u"采购订单"_qs, "5001"), false, false},
        {"deleted other form", Msg<TOrviDelFormBroadcastMsg>(u"销售订单"_qs, "5002"), false, false},
        {"deleted of another template", Msg<TOrviDelFormBroadcastMsg>(u"采购订单"_qs, "5001"), false, false},
    };
    for (TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TTestFormFillView form;
        form.SetIsLoad(true);

        form.DoObserveViewMsg(*c.Msg);

        EXPECT_EQ(form.IsTemplateChanged(), c.IsTemplateChanged);
        EXPECT_EQ(form.IsFormChagned(), c.IsFormChanged);
        EXPECT_FALSE(form.HasDelCmd());
    }
}

TEST_F(TFormFillBaseViewTest, a_delete_of_this_form_marks_the_view_and_closes_its_page)
{
    // Unsaved changes would normally bring up the close question; after the delete CanClose must
    // answer true without asking.
    FForm.SetIsChanged(true);

    FForm.DoObserveViewMsg(*Msg<TOrviDelFormBroadcastMsg>(u"销售订单"_qs, "5001"));

    EXPECT_TRUE(FForm.HasDelCmd());
    EXPECT_EQ(Got(FBrowser, orviMsg::ClosePage, 1).size(), 1u);
    EXPECT_TRUE(FForm.CanClose());
    EXPECT_TRUE(FSpy.Shown.isEmpty());
}

TEST_F(TFormFillBaseViewTest, a_view_not_loaded_ignores_broadcasts)
{
    FForm.SetIsLoad(false);

    // Both messages match the view's own template and id, so only the loaded state can hold them
    // back.
    FForm.DoObserveViewMsg(*Msg<TOrviUpdateTemplateBroadcastMsg>(u"销售订单"_qs, "5001"));
    FForm.DoObserveViewMsg(*Msg<TOrviDelFormBroadcastMsg>(u"销售订单"_qs, "5001"));

    EXPECT_FALSE(FForm.IsTemplateChanged());
    EXPECT_FALSE(FForm.HasDelCmd());
}
