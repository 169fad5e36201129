/*
 * Runs the tool bar helpers through refreshes, in which the buttons wanted are added again between
 * BeginUpdate and EndUpdate. A button that was there before keeps its QAction, and one not added
 * again disappears at the end, while the fixed buttons stay. The first tests use the plain helper
 * on a bare bar. The later ones use the business form helper with a view whose data the test sets,
 * and read from the fixture's browser which pages the buttons asked for.
 */
#include "OrviToolbarDycBtnUpdateHelper.h"

#include "ListPageFixture.h"
#include "OrviBizField.h"
#include "OrviBizView.h"
#include "OrviCopyData.h"
#include "OrviStateFieldMap.h"
#include "OrviPath.h"
#include "OrviProtocol.h"

#include <GxFormulaValue.h>
#include <IniFile.h>

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace {

// A tool bar with two fixed buttons and the helper over it.
class TDycBtnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed buttons must be on the bar before InitToolBar, as they stand for what the
        // helper finds there.
        Bar.addAction("fixed1")->setObjectName("fixed1");
        Bar.addAction("fixed2")->setObjectName("fixed2");
        Helper.InitToolBar(&Bar);
    }

    QStringList Names() const
    {
        QStringList names;
        // The names are read from the bar itself, so they show the real order, fixed buttons
        // included.
        for (const QAction *item : Bar.actions())
            names << item->objectName();
        return names;
    }
    void Refresh(const std::function<void()> &AAdd)
    {
        Helper.BeginUpdate();
        AAdd();
        Helper.EndUpdate();
    }

    QToolBar Bar;
    TOrviToolbar2000DycBtnUpdateHelper Helper;
};

TEST_F(TDycBtnTest, re_adding_a_button_reuses_and_moves_it)
{
    QAction *first = nullptr;
    Refresh([&] {
        first = Helper.AddBtn("a", "A", 0, {});
        Helper.AddBtn("b", "B", 0, {});
    });

    QAction *again = nullptr;
    Refresh([&] {
        Helper.AddBtn("b", "B", 0, {});
        // The index counts positions on the whole bar, so 0 places the button even before the
        // fixed ones. The new caption is applied to the action that already exists.
        again = Helper.AddBtn(0, "a", "A2", 1, {});
    });

    EXPECT_EQ(again, first);
    EXPECT_EQ(Helper.Count(), 2);
    EXPECT_EQ(Names(), QStringList({"a", "fixed1", "fixed2", "b"}));
    EXPECT_EQ(first->text(), "A2");
}

TEST_F(TDycBtnTest, an_index_past_the_end_appends)
{
    Refresh([&] {
        Helper.AddBtn("a", "A", 0, {});
        Helper.AddBtn(99, "b", "B", 0, {});
    });
    Refresh([&] {
        // The second round covers moving an existing button: 99 is past the end and sends "a" to
        // the back, while 0 brings "b" to the front.
        Helper.AddBtn(99, "a", "A", 0, {});
        Helper.AddBtn(0, "b", "B", 0, {});
    });

    EXPECT_EQ(Names(), QStringList({"b", "fixed1", "fixed2", "a"}));
    EXPECT_EQ(Helper.GetStartIndex(), 2);
}

TEST_F(TDycBtnTest, a_refresh_adding_nothing_leaves_only_the_fixed_buttons)
{
    int clicks = 0;
    // The handler is already connected when AddBtn returns, so the button can be triggered before
    // EndUpdate.
    Refresh([&] { Helper.AddBtn("a", "A", 0, [&] { ++clicks; })->trigger(); });

    Refresh([] {});

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Helper.Count(), 0);
    EXPECT_EQ(Names(), QStringList({"fixed1", "fixed2"}));
}

// A business view on the list page whose data the test sets, with the
// server's resource rules.
class TToolbarView : public TOrviBizView
{
public:
    bool FindData(const QString &AName, TGxFormulaValue &AData) override
    {
        // An unknown name returns false and leaves AData untouched.
        const auto found = Data.find(AName);
        if (found == Data.end())
            return false;
        SetFormulaString(AData, found->second);
        return true;
    }
    QString GetResourceRule(const QString &ARuleName) override { return Rules.GetRuleUrl(ARuleName); }

    std::map<QString, QString> Data;
    TOrviResourceRule Rules;

protected:
    // Left empty because the test fills Data and Rules directly instead of reading a page's
    // answer.
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

class TBizDycBtnTest : public liststest::TListPageFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first: the lines below use its page service and server.
        TListPageFixture::SetUp();
        FView.InitPageService(FService);
        FView.Rules.ReadFromJson(FServer.Get("/_test/resource-rule")->Get("resourceRule"));
        FHelper.InitToolBar(&FBar);
        FHelper.InitBizView(&FView);
    }
    void Refresh(const std::function<void()> &AAdd)
    {
        FHelper.BeginUpdate();
        AAdd();
        FHelper.EndUpdate();
    }
    // The addresses the page asked the browser to open in new pages.
    QStringList Opened(std::size_t AAtLeast) const
    {
        QStringList urls;
        // Got is told how many messages to expect at least. value(0) gives an empty string if a
        // message has no lines.
        for (const TProxyMessage &message : Got(FBrowser, 1148, AAtLeast))
            urls << DecodeCopyDataLines(message.Text()).value(0);
        return urls;
    }

    QToolBar FBar;
    TToolbarView FView;
    TOrviBizFormToolDycBtnUpdateHelper FHelper;
};

TEST_F(TBizDycBtnTest, state_buttons_follow_their_fields_and_leave_with_their_buttons)
{
    TOrviStateFieldMap editable, locked;
    // Name and caption differ on purpose: the button is looked up by the name but shows the
    // caption.
    editable.SetName("审核");
    editable.SetCaption("审核状态");
    locked.SetName("关闭");
    locked.Editable = false;
    const auto audit = TOrviBizField::CreateCtrl(0, 0, &editable);
    const auto close = TOrviBizField::CreateCtrl(1, 1, &locked);

    Refresh([&] {
        FHelper.AddStateBtn(0, audit.get(), 5, {});
        FHelper.AddStateBtn(1, close.get(), 5, {});
    });

    QAction *auditBtn = FHelper.FindBtnByFieldName("审核");
    ASSERT_NE(auditBtn, nullptr);
    EXPECT_EQ(auditBtn->text(), "审核状态");
    EXPECT_TRUE(auditBtn->isEnabled());
    ASSERT_NE(FHelper.FindBtnByFieldName("关闭"), nullptr);
    EXPECT_FALSE(FHelper.FindBtnByFieldName("关闭")->isEnabled());
    EXPECT_EQ(FHelper.StateField(auditBtn), audit.get());
    EXPECT_EQ(FHelper.StateBtnCount(), 2);

    // Only the first field is added again, so the other button must vanish from the bar's count
    // and from the lookup by field name as well.
    Refresh([&] { FHelper.AddStateBtn(0, audit.get(), 5, {}); });

    EXPECT_EQ(FHelper.FindBtnByFieldName("审核"), auditBtn);
    EXPECT_EQ(FHelper.FindBtnByFieldName("关闭"), nullptr);
    EXPECT_EQ(FHelper.StateBtnCount(), 1);
    EXPECT_EQ(FHelper.Count(), 1);
}

TEST_F(TBizDycBtnTest, help_entries_open_the_help_settings_in_new_pages_and_nothing_without_them)
{
    Refresh([&] { FHelper.AddHelperBtn(); });
    QAction *help = FHelper.GetDycBtn(0);
    ASSERT_NE(help->menu(), nullptr);
    QStringList captions;
    QList<int> tags;
    for (const QAction *entry : help->menu()->actions()) {
        captions << entry->text();
        tags << entry->data().toInt();
    }
    EXPECT_EQ(help->text(), "帮助");
    EXPECT_EQ(captions, QStringList({"视频教程", "帮助文档", "我要提问"}));
    // The tags do not follow the menu order, so an entry has to be recognised by its data and not
    // by its position.
    EXPECT_EQ(tags, QList<int>({3, 1, 2}));

    // No help address is set yet, so these three clicks must open nothing. That is proved further
    // down, where the browser has received one address in total.
    for (QAction *entry : help->menu()->actions())
        entry->trigger();
    const QString conf = TOrviPath::GetPathObj().GetServiceConf();
    {
        // The block ends the life of the ini object, after UpdateFile has written it, before the
        // click that needs the setting.
        plat::TIniFile ini(conf);
        ini.WriteString("Help", "Question", "https://help.example/ask");
        ini.UpdateFile();
    }
    help->menu()->actions().at(2)->trigger();
    // The file is shared through the service path and would otherwise affect later tests.
    QFile::remove(conf);

    EXPECT_EQ(Opened(1), QStringList{"https://help.example/ask"});
    Refresh([&] { FHelper.AddHelperBtn(); });
    EXPECT_EQ(FHelper.GetDycBtn(0), help);
    EXPECT_EQ(FHelper.Count(), 1);
}

TEST_F(TBizDycBtnTest, design_template_opens_the_template_form_in_this_page)
{
    FView.Data = {{"prop_tempFormId", "1001"}, {"prop_tempTempName", "模板"}};
    Refresh([&] { FHelper.AddDesignTemplateBtn(); });
    QAction *design = FHelper.GetDycBtn(0);

    design->trigger();

    EXPECT_EQ(design->text(), "设计模板");
    EXPECT_EQ(design->property("imageIndex").toInt(), 43);
    const std::vector<TProxyMessage> activated = Got(FBrowser, 1150, 1);
    // Stops the test before activated[0] is read from an empty list.
    ASSERT_EQ(activated.size(), 1u);
    const QStringList lines = DecodeCopyDataLines(activated[0].Text());
    // The address arrives percent-encoded and is decoded before it is compared with the readable
    // one.
    EXPECT_EQ(TOrviProtocol::UrlDecode(lines.value(0)), FServer.Url("/app/模板/1001"));
    EXPECT_EQ(lines.value(1), "");
}

} // namespace
