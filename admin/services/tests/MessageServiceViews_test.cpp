#include "AppMsgServiceConfigView.h"
#include "MsgServiceConfigView.h"
#include "SMSConfigView.h"
#include "ServiceViewTestKit.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

class TMessageServiceViewsTest : public admintest::TServiceViewTest
{
};

QStringList Items(const QComboBox &ACombo)
{
    QStringList items;
    for (int i = 0; i < ACombo.count(); ++i)
        items << ACombo.itemText(i);
    return items;
}

} // namespace

TEST_F(TMessageServiceViewsTest, the_sms_view_lists_the_baud_rates_and_its_makers)
{
    StoreService("sms", R"({"comPort":"COM3","baudRate":"115200","manuFacturer":"Siemens"})");

    const std::unique_ptr<TSMSConfigView> view = OpenService<TSMSConfigView>("sms");

    EXPECT_EQ(Items(*view->cbbBaudRate), (QStringList{"110", "300", "1200", "2400", "4800", "9600", "19200", "38400",
                                                      "57600", "115200", "230400", "460800", "921600"}));
    EXPECT_EQ(Items(*view->cbbManuFacturer), (QStringList{"wavecom", "HuaWei"}));
    EXPECT_EQ(view->edtPort->text(), "COM3");
    EXPECT_EQ(view->cbbBaudRate->currentText(), "115200");
    EXPECT_EQ(view->cbbManuFacturer->currentText(), "Siemens");
    EXPECT_TRUE(view->chkEnabled->isChecked());
    EXPECT_FALSE(view->GetIsChanged());
}

TEST_F(TMessageServiceViewsTest, an_sms_rate_not_in_the_list_selects_none_and_cannot_be_saved_until_chosen)
{
    StoreService("sms", R"({"comPort":"COM3","baudRate":"14400","manuFacturer":"wavecom"})");
    const std::unique_ptr<TSMSConfigView> view = OpenService<TSMSConfigView>("sms");
    ShowActive(*view);

    EXPECT_EQ(view->cbbBaudRate->currentIndex(), -1);
    view->btnOK->click();
    EXPECT_EQ(Hints(), QStringList{"提示|波率不能为空,请输入波率"});
    EXPECT_TRUE(view->cbbBaudRate->hasFocus());
    EXPECT_TRUE(Posts().isEmpty());

    view->cbbBaudRate->setCurrentText("19200");
    view->btnOK->click();

    EXPECT_EQ(StoredConfig("sms"), Json(R"({"comPort":"COM3","baudRate":"19200","manuFacturer":"wavecom"})"));
    EXPECT_TRUE(StoredService("sms").value("m_enable")->AsBoolean());
}

TEST_F(TMessageServiceViewsTest, the_sms_checks_run_port_baud_rate_maker)
{
    const std::unique_ptr<TSMSConfigView> view = OpenService<TSMSConfigView>("sms");
    view->cbbBaudRate->setCurrentIndex(-1);
    view->cbbManuFacturer->setEditText(" ");

    ExpectChecksInOrder(*view, {
                                   {view->edtPort, "提示|端口号不能为空,请输入端口号"},
                                   {view->cbbBaudRate, "提示|波率不能为空,请输入波率",
                                    [&] { view->cbbBaudRate->setCurrentIndex(0); }},
                                   {view->cbbManuFacturer, "提示|厂商不能为空,请输入厂商",
                                    [&] { view->cbbManuFacturer->setEditText("HuaWei"); }},
                               });
}

TEST_F(TMessageServiceViewsTest, enter_in_the_sms_port_moves_on_to_the_baud_rate_and_edits_mark_the_change)
{
    const std::unique_ptr<TSMSConfigView> view = OpenService<TSMSConfigView>("sms");
    ShowActive(*view);
    view->edtPort->setFocus();

    QTest::keyClicks(view->edtPort, "COM2");
    QTest::keyClick(view->edtPort, Qt::Key_Return);

    EXPECT_TRUE(view->cbbBaudRate->hasFocus());
    EXPECT_TRUE(view->GetIsChanged());
    view->SetIsChanged(false);
    view->chkEnabled->click();
    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TMessageServiceViewsTest, the_gateway_keeps_its_hidden_service_name_apart_from_the_record_s)
{
    StoreService("msgservice", R"({"format":"xml","url":"http://gw.example.com/","userName":"u","password":"p",)"
                               R"("name":"gateway-1"})");
    const std::unique_ptr<TMsgServiceConfigView> view = OpenService<TMsgServiceConfigView>("msgservice");
    EXPECT_EQ(view->edtName->text(), "消息网关服务");
    EXPECT_EQ(view->edtServiceName->text(), "gateway-1");
    EXPECT_TRUE(view->edtServiceName->isHidden() || view->edtServiceName->parentWidget()->isHidden());
    EXPECT_TRUE(view->cbbFormat->isHidden());
    view->edtName->setText("短信网关");
    view->edtUrl->setText("  http://gw2.example.com/  ");

    view->btnOK->click();

    EXPECT_EQ(StoredConfig("msgservice"), Json(R"({"format":"xml","url":"http://gw2.example.com/","userName":"u",)"
                                          R"("password":"p","name":"gateway-1"})"));
    EXPECT_EQ(StoredService("msgservice").value("m_name")->AsString(), "短信网关");
}

TEST_F(TMessageServiceViewsTest, the_gateway_needs_a_name_an_address_and_an_account)
{
    const std::unique_ptr<TMsgServiceConfigView> view = OpenService<TMsgServiceConfigView>("msgservice");
    view->edtName->clear();
    view->edtUrl->setText("   ");

    ExpectChecksInOrder(*view, {
                                   {view->edtName, "提示|名称不能为空，请检查!"},
                                   {view->edtUrl, "提示|网关地址不能为空"},
                                   {view->edtUserName, "提示|用户名为空，请检查！"},
                               });
}

TEST_F(TMessageServiceViewsTest, the_app_gateway_is_the_default_without_address_and_custom_with_one)
{
    const std::unique_ptr<TAppMsgServiceConfigView> view = OpenService<TAppMsgServiceConfigView>("appmsgservice");
    EXPECT_EQ(view->cbbGateway->currentText(), "默认网关");
    EXPECT_TRUE(view->edtUrl->isHidden());
    view->edtUserName->setText("u");
    view->edtAppName->setText("app1");
    view->edtAppKey->setText("k1");

    view->cbbGateway->setCurrentIndex(TAppMsgServiceConfigView::agCustom);
    EXPECT_FALSE(view->edtUrl->isHidden());
    view->edtUrl->setText(" http://push.example.com/ ");
    ASSERT_TRUE(view->DoSave(false));
    EXPECT_EQ(StoredConfig("appmsgservice"), Json(R"({"appName":"app1","appKey":"k1","url":"http://push.example.com/",)"
                                             R"("userName":"u","password":""})"));

    view->cbbGateway->setCurrentIndex(TAppMsgServiceConfigView::agDefault);
    EXPECT_TRUE(view->edtUrl->isHidden());
    ASSERT_TRUE(view->DoSave(false));
    EXPECT_EQ(StoredConfig("appmsgservice"),
              Json(R"({"appName":"app1","appKey":"k1","url":"","userName":"u","password":""})"));
    EXPECT_EQ(view->edtUrl->text(), " http://push.example.com/ ");
}

TEST_F(TMessageServiceViewsTest, a_stored_app_address_opens_the_custom_gateway)
{
    StoreService("appmsgservice", R"({"appName":"a","appKey":"k","url":"http://push.example.com/","userName":"u",)"
                                  R"("password":"p"})");

    const std::unique_ptr<TAppMsgServiceConfigView> view = OpenService<TAppMsgServiceConfigView>("appmsgservice");

    EXPECT_EQ(view->cbbGateway->currentText(), "自定义网关");
    EXPECT_FALSE(view->edtUrl->isHidden());
    EXPECT_EQ(view->edtUrl->text(), "http://push.example.com/");
    EXPECT_EQ(view->edtAppName->text(), "a");
    EXPECT_FALSE(view->GetIsChanged());
}

TEST_F(TMessageServiceViewsTest, the_app_service_needs_a_name_then_an_account)
{
    const std::unique_ptr<TAppMsgServiceConfigView> view = OpenService<TAppMsgServiceConfigView>("appmsgservice");
    view->edtName->clear();

    ExpectChecksInOrder(*view, {
                                   {view->edtName, "提示|名称不能为空，请检查!"},
                                   {view->edtUserName, "提示|用户名为空，请检查！"},
                               });
}
