#include "AppTimeoutConfigView.h"
#include "OrviPath.h"
#include "OrviSideBarConfig.h"
#include "PhoneMonitorServiceConfigView.h"
#include "ServiceViewTestKit.h"
#include "SideBarConfigView.h"
#include "SideBarServiceConfigView.h"

#include <IniFile.h>

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace {

class TBrowserServiceViewsTest : public admintest::TServiceViewTest
{
protected:
    void TearDown() override
    {
        QFile::remove(ServiceIni());
        admintest::TServiceViewTest::TearDown();
    }
    static QString ServiceIni() { return TOrviPath::GetPathObj().GetAllUsersServiceConf(); }
    // The page process asks the browser for a new page.
    static constexpr plat::UINT NewPageMessage = 1148;
};

} // namespace

TEST_F(TBrowserServiceViewsTest, the_time_out_shows_whole_minutes_and_saves_seconds)
{
    const struct
    {
        const char *Stored;
        QString Shown;
        QString Typed;
        int Saved;
    } cases[] = {
        {R"({"timeout":900})", "15", "20", 1200},
        {R"({"timeout":100})", "1", "", 60},
        {R"({"other":1})", "15", " 45 ", 2700},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Stored);
        StoreService("apptimeout", QString::fromUtf8(c.Stored), false);
        const std::unique_ptr<TAppTimeoutConfigView> view = OpenService<TAppTimeoutConfigView>("apptimeout");
        EXPECT_EQ(view->edtTimeout->text(), c.Shown);
        if (!c.Typed.isEmpty())
            view->edtTimeout->setText(c.Typed);

        ASSERT_TRUE(view->DoSave(false)) << Hints().join('\n').toStdString();

        EXPECT_EQ(StoredConfig("apptimeout"), QStringLiteral(R"({"timeout":%1})").arg(c.Saved));
        EXPECT_TRUE(StoredService("apptimeout").value("m_enable")->AsBoolean());
        EXPECT_EQ(StoredService("apptimeout").value("m_name")->AsString(), "应用超时配置");
    }
}

TEST_F(TBrowserServiceViewsTest, the_time_out_must_be_a_whole_number_of_at_least_one_minute)
{
    const std::unique_ptr<TAppTimeoutConfigView> view = OpenService<TAppTimeoutConfigView>("apptimeout");
    view->edtTimeout->clear();

    ExpectChecksInOrder(*view, {
                                   {view->edtTimeout, "提示|输入超时时间为空，请检查！",
                                    [&] { view->edtTimeout->setText("1.5"); }},
                                   {view->edtTimeout, "提示|请输入有效分钟!", [&] { view->edtTimeout->setText("0"); }},
                                   {view->edtTimeout, "提示|超时时间不能小于1, 建议输入15分钟以上做为超时时间!",
                                    [&] { view->edtTimeout->setText("1"); }},
                               });
}

TEST_F(TBrowserServiceViewsTest, the_time_out_edit_takes_digits_only)
{
    const std::unique_ptr<TAppTimeoutConfigView> view = OpenService<TAppTimeoutConfigView>("apptimeout");
    ShowActive(*view);
    view->edtTimeout->clear();
    view->edtTimeout->setFocus();

    QTest::keyClicks(view->edtTimeout, "3a-0");

    EXPECT_EQ(view->edtTimeout->text(), "30");
}

TEST_F(TBrowserServiceViewsTest, side_bars_stored_as_an_array_open_as_the_default_and_save_as_three)
{
    const QString bars = R"([{"type":"formList","align":"left","object":"客户档案","width":"220","params":""}])";
    StoreService("sidebar", bars);
    const std::unique_ptr<TSideBarServiceConfigView> view = OpenService<TSideBarServiceConfigView>("sidebar");
    EXPECT_EQ(view->tabConfigs->tabText(0), "默认");
    EXPECT_EQ(view->tabConfigs->tabText(1), "默认导航(默认模板)");
    EXPECT_EQ(view->tabConfigs->tabText(2), "总表");
    EXPECT_EQ(view->SideBarConfigView->edtBtnLeftBarTemplate->text(), "客户档案");

    ASSERT_TRUE(view->DoSave(false));

    const plat::JsonPtr stored = StoredService("sidebar").value("m_config");
    ASSERT_TRUE(stored->IsKind(plat::TJsonKind::Object)) << stored->AsJson().toStdString();
    EXPECT_EQ(stored->Count(), 3);
    EXPECT_EQ(stored->Get("default")->At(0)->GetString("object"), "客户档案");
    EXPECT_EQ(stored->Get("forFormList")->AsJson(), "[]");
    EXPECT_EQ(stored->Get("forNaviForm")->AsJson(), "[]");
    EXPECT_EQ(StoredService("sidebar").value("m_name")->AsString(), "浏览器边栏配置");
}

TEST_F(TBrowserServiceViewsTest, an_edit_of_the_default_bars_survives_a_visit_to_another_tab)
{
    StoreService("sidebar", R"({"default":[],"forFormList":[{"type":"newForm","align":"top","object":"收款单"}],)"
                            R"("forNaviForm":[]})");
    const std::unique_ptr<TSideBarServiceConfigView> view = OpenService<TSideBarServiceConfigView>("sidebar");
    TSideBarConfigView &settings = *view->SideBarConfigView;
    settings.chkShowLeftBarCatalogTree->click();
    settings.edtLeftBarParams->setText("a=1");
    EXPECT_TRUE(view->GetIsChanged());

    view->tabConfigs->setCurrentIndex(2);
    EXPECT_EQ(settings.edtBtnTopBarTemplate->text(), "收款单");
    EXPECT_FALSE(settings.chkShowLeftBarCatalogTree->isChecked());
    view->tabConfigs->setCurrentIndex(0);

    EXPECT_TRUE(settings.chkShowLeftBarCatalogTree->isChecked());
    EXPECT_EQ(settings.edtLeftBarParams->text(), "a=1");
    ASSERT_TRUE(view->DoSave(false));
    const plat::JsonPtr stored = StoredService("sidebar").value("m_config");
    EXPECT_EQ(stored->Get("default")->At(0)->GetString("params"), "a=1");
    EXPECT_EQ(stored->Get("forFormList")->At(0)->GetString("object"), "收款单");
}

TEST_F(TBrowserServiceViewsTest, the_phone_box_writes_an_empty_config_and_needs_a_name)
{
    StoreService("phonemonitor", R"({"old":"value"})", false);
    const std::unique_ptr<TPhoneMonitorServiceConfigView> view = OpenService<TPhoneMonitorServiceConfigView>("phonemonitor");
    EXPECT_FALSE(view->chkEnabled->isChecked());
    view->chkEnabled->click();

    ASSERT_TRUE(view->DoSave(false));

    EXPECT_EQ(StoredConfig("phonemonitor"), "{}");
    EXPECT_TRUE(StoredService("phonemonitor").value("m_enable")->AsBoolean());
    view->edtName->clear();
    ExpectChecksInOrder(*view, {{view->edtName, "提示|名称不能为空，请检查!", [&] { view->edtName->setText("前台"); }}});
}

TEST_F(TBrowserServiceViewsTest, the_phone_box_help_link_shows_only_where_the_settings_name_a_page)
{
    const std::unique_ptr<TPhoneMonitorServiceConfigView> without =
        OpenService<TPhoneMonitorServiceConfigView>("phonemonitor");
    EXPECT_FALSE(without->lblHelp->isVisibleTo(without.get()));
    plat::TIniFile(ServiceIni()).WriteString("Settings", "PhoneBoxHelpUrl", "https://help.example.com/phonebox");

    const std::unique_ptr<TPhoneMonitorServiceConfigView> with =
        OpenService<TPhoneMonitorServiceConfigView>("phonemonitor");

    EXPECT_TRUE(with->lblHelp->isVisibleTo(with.get()));
    EXPECT_TRUE(with->lblHelp->text().contains("(点击我查看)电话盒子服务说明"));
    EXPECT_EQ(with->HelpUrl(), "https://help.example.com/phonebox");
    Q_EMIT with->lblHelp->linkActivated("help");
    const std::vector<TProxyMessage> pages = Got(FBrowser, NewPageMessage, 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].Text().contains("https://help.example.com/phonebox")) << pages[0].Text().toStdString();
}
