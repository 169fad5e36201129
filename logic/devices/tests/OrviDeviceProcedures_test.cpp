// A form's devices end to end: the form's proxies reach the local device
// service hosted as the main application hosts it (service requests of the
// page process), which reaches the device program "scale", a real local
// application peer named in Device.ini.

#include "OrviDeviceProcedures.h"

#include "../../analysers/tests/UserFormAnalyserTestBed.h"
#include "../../script/tests/ScriptEval.h"
#include "DeviceProgram.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviDeviceProxy.h"
#include "OrviDeviceService.h"
#include "OrviInnerProcedureHandler.h"
#include "OrviMessages.h"
#include "OrviPageApp.h"
#include "OrviPageForm.h"
#include "OrviProcedureRegister.h"
#include "OrviProtocol.h"
#include "OrviTaskCustomMsg.h"

#include <JsonNode.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace analysertest;

namespace {

const QString WeighedEvent = QStringLiteral(R"({"quillgrid":{"version":1,"dataName":"称重"},"dataSet":[{"重量":5}]})");

class TDeviceProcedureTest : public TUserFormAnalyserFixture
{
protected:
    TDeviceProcedureTest()
    {
        FDeviceService.Initialize(0, 0);
        FHost.SetAnswer([this](const TProxyMessage &AMessage) {
            if (AMessage.Message.Msg == plat::WM_COPYDATA && AMessage.Kind == orviMsg::ServiceRequest) {
                const QString request = TOrviProtocol::UrlDecode(AMessage.Text());
                ServiceRequests << request;
                FDeviceService.DoTask(plat::HWND(AMessage.Message.WParam), request);
            }
            return plat::LRESULT(1);
        });
        FPage.PageApp().ChangeInfo(FHost.Handle(), FHost.Handle(), QString());
        // The page window shows modal forms as its layers; the test answers them.
        SetShowModalForm([this](QDialog &AForm) {
            Shown << logictest::ModalTexts(AForm);
            return int(QDialog::Accepted);
        });
    }

    // A device-notify handler of the device "scale" whose block records
    // "notified". The host's window opens the device first, so that the
    // form's proxy joins a connected device.
    void ListenToScale(const QString &ACaption)
    {
        FDeviceService.DoTask(FHost.Handle(), QStringLiteral(R"({"path":"Connecte","data":"scale"})"));
        EXPECT_EQ(Got(FHost, plat::WM_USER + 1, 1).size(), 1u);
        auto &handler = CtrlHandler<TOrviDeviceNotifyEventHandler>(
            QStringLiteral(R"({"name":"d1","caption":"%1","deviceName":"scale","dataName":"称重"})").arg(ACaption),
            {&TAnalyserFixture::Block("k", {"notified"})});
        FAnalyser->AddDeviceNotifyEvent(&handler);
        FAnalyser->InitView();
    }
    TOrviDeviceProxy &Scale() const { return *Center().DeviceProxyManager().Items(0); }
    int Connectes() const { return int(ServiceRequests.filter(QStringLiteral("\"Connecte\"")).size()); }
    // The first step of a block as a form runs it.
    bool Run(const QString &AJson)
    {
        const plat::JsonPtr json = plat::TJsonNode::Parse(AJson);
        std::unique_ptr<TOrviClientProcedure> procedure =
            TOrviProcedureRegister::Instance().CreateProcedure(json->GetString(QStringLiteral("name")));
        procedure->InitBizTemplate(&Template);
        procedure->ReadFromJson(json);
        TOrviInnerProcedureHandler handler(*Form);
        const auto context = FView->CreateExceuteContext(nullptr);
        return handler.ExecuteProcedure(*procedure, *context, [this](IOrviCodeBlockContext &) {
            Records() << QStringLiteral("next");
            return true;
        });
    }
    bool PeerGot(const QString &ARequest) const
    {
        return quilltest::WaitFor([&] { return Program.Requests().contains(QStringLiteral("request ") + ARequest); },
                                  std::chrono::seconds(15));
    }

    quilltest::TDeviceProgram Program{QStringLiteral("scale"), QStringLiteral("[]")};
    QStringList ServiceRequests;

private:
    // The service goes before the page window, whose end removes the test's
    // answers to modal forms.
    TProxyWindow FHost;
    TOrviPageForm FPage;
    TOrviDeviceService FDeviceService{0, QStringLiteral("DeviceService")};
};

} // namespace

TEST_F(TDeviceProcedureTest, a_command_without_bindings_reaches_the_device_found_by_its_caption_in_other_case)
{
    ListenToScale(QStringLiteral("Scale"));

    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"sendCommandToDevice","device":"scale","command":"zero"})")));

    EXPECT_TRUE(PeerGot(QStringLiteral(R"({"command":"zero"})")));
    EXPECT_EQ(Records(), QStringList{"next"});
    EXPECT_EQ(Connectes(), 1);
}

TEST_F(TDeviceProcedureTest, a_command_with_bindings_carries_their_values_as_texts)
{
    ListenToScale(QStringLiteral("Scale"));

    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"sendCommandToDevice","device":"Scale","command":"set",)"
                                   R"("paramBindList":[{"param":"重量","value":"2+3"}]})")));

    EXPECT_TRUE(PeerGot(QStringLiteral(R"({"command":"set","param":{"重量":"5"}})")));
}

TEST_F(TDeviceProcedureTest, an_unknown_device_is_told_and_stops_the_block)
{
    ListenToScale(QStringLiteral("Scale"));

    EXPECT_FALSE(Run(QStringLiteral(R"({"name":"sendCommandToDevice","device":"x","command":"zero"})")));

    EXPECT_EQ(Shown, QStringList{u"提示|未找到设备定义【x】, 请联系设计人员检查！|"_qs});
    EXPECT_TRUE(Records().isEmpty());
}

TEST_F(TDeviceProcedureTest, an_event_the_device_pushes_raises_the_device_notice_once)
{
    ListenToScale(QStringLiteral("台秤"));
    const plat::JsonPtr push = plat::TJsonNode::Object();
    const plat::JsonPtr events = plat::TJsonNode::Array();
    events->Append(plat::TJsonNode::String(WeighedEvent));
    push->Set(QStringLiteral("events"), events);

    Scale().SendCmd(push->AsJson());

    ASSERT_TRUE(quilltest::WaitFor([&] { return Records().contains("notified"); }, std::chrono::seconds(15)));
    EXPECT_TRUE(PeerGot(push->AsJson()));
    EXPECT_EQ(Records(), QStringList{"notified"});
    // The answer to the request comes back as [session id, answer]: nothing is started.
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

TEST_F(TDeviceProcedureTest, a_device_error_names_the_first_alias_else_the_device)
{
    struct TCase
    {
        bool WithAlias;
        QString Shown;
    } const cases[] = {{true, u"警告|设备台秤出错:断开|"_qs}, {false, u"警告|设备scale出错:断开|"_qs}};
    ListenToScale(QStringLiteral("台秤"));
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.WithAlias);
        TOrviDeviceProxy bare(FView.get(), QStringLiteral("scale"));
        TOrviDeviceProxy &proxy = test.WithAlias ? Scale() : bare;
        Shown.clear();

        TOrviTaskCustomMsg::SendMsg(proxy.Handle(), 0, plat::WM_USER + 6, QStringLiteral("断开"));

        ASSERT_EQ(Shown.size(), 1);
        EXPECT_TRUE(Shown[0].startsWith(test.Shown)) << Shown[0].toStdString();
    }
}

TEST_F(TDeviceProcedureTest, a_named_program_is_started_and_the_device_activated_again)
{
    ListenToScale(QStringLiteral("台秤"));
    QTemporaryDir folder;
    const QString script = folder.path() + QStringLiteral("/driver.sh");
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\ntouch started\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    ASSERT_TRUE(quilltest::WaitFor([&] { return Connectes() == 1; }));

    TOrviTaskCustomMsg::SendMsg(Scale().Handle(), 0, plat::WM_USER + 4, QStringList{script});

    EXPECT_TRUE(quilltest::WaitFor([&] { return QFile::exists(folder.path() + "/started"); }));
    EXPECT_TRUE(quilltest::WaitFor([&] { return Connectes() == 2; }, std::chrono::seconds(15)));
    EXPECT_EQ(Shown, QStringList{QStringLiteral("提示||确定要访问外部程序[%1]吗?\n命令行: \n来自模板: 销售订单").arg(script)})
        << Shown.join(u'\n').toStdString();
}

TEST_F(TDeviceProcedureTest, a_session_answer_or_a_relative_name_starts_nothing)
{
    ListenToScale(QStringLiteral("台秤"));
    ASSERT_TRUE(quilltest::WaitFor([&] { return Connectes() == 1; }));

    for (const QStringList &texts : {QStringList{"000003E9", "done"}, QStringList{"sh", "-c true"}, QStringList{}})
        TOrviTaskCustomMsg::SendMsg(Scale().Handle(), 0, plat::WM_USER + 4, texts);

    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
    EXPECT_EQ(plat::KillTimer(Scale().Handle(), 1), false);
}

TEST(TOrviSendCmdToDeviceProcedure, writes_the_bindings_only_when_it_has_some_and_reading_clears)
{
    RegisterLogic();
    TOrviSendCmdToDeviceProcedure procedure;
    procedure.ReadFromJson(plat::TJsonNode::Parse(
        QStringLiteral(R"({"caption":"c","device":"秤","command":"zero","paramBindList":[{"param":"a","value":"1"}]})")));
    const QString withBinding = procedure.SaveToJson()->AsJson();

    procedure.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"caption":"c"})")));

    EXPECT_EQ(withBinding, QStringLiteral(R"({"caption":"c","name":"sendCommandToDevice","device":"秤","command":"zero",)"
                                          R"("paramBindList":[{"param":"a","value":"1","mustFill":false}]})"));
    EXPECT_EQ(procedure.SaveToJson()->AsJson(),
              QStringLiteral(R"({"caption":"c","name":"sendCommandToDevice","device":"","command":""})"));
    EXPECT_EQ(procedure.Scopes(), ScopesOf({lsForm}));
}

TEST(TOrviDeviceDataSrcProcedures, the_desktop_cannot_run_a_camera_scan_or_a_location)
{
    RegisterLogic();
    struct TCase
    {
        const char *Source;
        const char *ClassName;
        QString Raised;
    } const cases[] = {
        {R"({"type":"cameraScan"})", "TOrviCameraScanProcedure", u"PC端暂时不支持摄像头扫描!"_qs},
        {R"({"type":"LOCATION","isGetAddraess":true})", "TOrviGetLocationProcedure", u"PC无法获取到位置信息"_qs},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Source);
        const std::unique_ptr<TOrviDataSrcDefine> source =
            TOrviDataSrcDefineCreator::CreateDataSrcDefine(plat::TJsonNode::Parse(test.Source));
        ASSERT_TRUE(source);

        const std::unique_ptr<TOrviDataSrcProcedure> procedure =
            TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(source.get());

        ASSERT_TRUE(procedure);
        EXPECT_EQ(procedure->ClassName(), test.ClassName);
        EXPECT_EQ(scripttest::RaisedText([&] { procedure->CreateExecuter(); }), test.Raised);
    }
}

TEST(TOrviDeviceDataSrcProcedures, a_location_keeps_its_address_flag_through_copies)
{
    RegisterLogic();
    TOrviGetLocationProcedure procedure;
    procedure.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"caption":"定位","isGetAddraess":true})")));

    const std::unique_ptr<TOrviClientProcedure> copy = procedure.Clone();
    const std::unique_ptr<TOrviDataSrcDefine> source = procedure.DataSrcDefine().Clone();

    EXPECT_TRUE(procedure.IsGetAddress());
    EXPECT_TRUE(dynamic_cast<TOrviGetLocationProcedure &>(*copy).IsGetAddress());
    EXPECT_EQ(source->SaveToJson()->AsJson(), QStringLiteral(R"({"type":"location","isGetAddraess":true})"));
    procedure.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"caption":"定位"})")));
    EXPECT_FALSE(procedure.IsGetAddress());
}

TEST(TOrviDeviceDataSrcProcedures, a_source_of_another_class_is_refused_by_name)
{
    TOrviClipboardData clipboard;

    EXPECT_EQ(scripttest::RaisedText([&] { TOrviCameraScanProcedure{clipboard}; }),
              u"数据源TOrviClipboardData无法转化为摄像头扫码操作，请联系开发人员检查！"_qs);
    EXPECT_EQ(scripttest::RaisedText([&] { TOrviGetLocationProcedure{clipboard}; }),
              u"数据源TOrviClipboardData无法转化为定位信息操作，请联系开发人员检查！"_qs);
}

TEST(TOrviDeviceDataSrcProcedures, a_camera_scan_describes_itself)
{
    QString title, description;

    EXPECT_TRUE(TOrviCameraScanProcedure().GetDescription(title, description));

    EXPECT_EQ(title, u"摄像头扫码"_qs);
    EXPECT_EQ(description, u"摄像头扫码,支持一维码，二维码"_qs);
}
