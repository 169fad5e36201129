/*
 * Checks how the device command view keeps device, command and parameter bindings in step. The
 * fixture defines three devices in the formula; a test opens the view on a JSON text, picks a
 * device or types a command, and reads the bindings straight from the procedure. Choosing a
 * standard device fills in a command and its parameters, and bindings that no longer fit go at
 * once, before a save.
 */
#include "SendCmdToDeviceProcedureView.h"

#include "GxCustomDataGrid.h"
#include "OrviCtrlEventHandler.h"
#include "OrviDeviceDefine.h"
#include "OrviDeviceProcedures.h"
#include "OrviFormCtrlDefine.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QComboBox>

namespace sendcmdtodeviceviewtest {

using namespace logicdesigntest;

class TSendCmdToDeviceViewTest : public TLogicDesignFixture
{
protected:
    // The devices are in the formula before a view opens on it. 扫描枪 gets no device name, and
    // choosing it fills in neither a command nor parameters.
    TSendCmdToDeviceViewTest()
    {
        RegisterSysDevices();
        AddDevice(QStringLiteral("电话盒子"), QStringLiteral("quillgrid.phonemonitor"));
        AddDevice(QStringLiteral("定位"), QStringLiteral("quillgrid.map"));
        AddDevice(QStringLiteral("扫描枪"), QString());
    }
    void AddDevice(const QString &ACaption, const QString &ADeviceName)
    {
        // Bound by reference, so caption and name are written into the handler that the formula
        // has just added.
        auto &define = dynamic_cast<TOrviDeviceNotifyEventHandler &>(*Formula->AddDeviceNotifyEvent()).DeviceDefine();
        define.SetCaption(ACaption);
        define.DeviceName = ADeviceName;
    }
    void OpenDevice(const QString &AJson) { OpenAs<TSendCmdToDeviceProcedureView>(AJson); }
    TOrviSendCmdToDeviceProcedure &Send() const { return dynamic_cast<TOrviSendCmdToDeviceProcedure &>(*Procedure); }
    // "param=value" per binding, in list order.
    QStringList Binds() const
    {
        QStringList result;
        const TOrviParamBindManager &binds = Send().GetParamBindList();
        for (int i = 0; i < binds.Count(); ++i)
            result << binds.Items(i)->Param + '=' + binds.Items(i)->Value;
        return result;
    }
    // Includes the header, so one binding gives 2 and none gives 1.
    int GridRows() const { return Control<TGxCustomDataGrid>("gridParam").RowCount(); }
    // Sets the text directly, so a command that the drop-down list lacks can be entered too.
    void TypeCommand(const QString &AText) { Control<QComboBox>("cbbCommand").setEditText(AText); }
    QString Command() const { return Control<QComboBox>("cbbCommand").currentText(); }
};

TEST_F(TSendCmdToDeviceViewTest, switching_from_the_phone_to_the_map_starts_it_and_drops_the_number)
{
    OpenDevice(QStringLiteral(R"({"name": "sendCommandToDevice"})"));
    EXPECT_EQ(Control<QComboBox>("cbbDevice").currentIndex(), -1);

    Choose("cbbDevice", QStringLiteral("电话盒子"));
    EXPECT_EQ(Command(), "拨号");
    EXPECT_EQ(Binds(), QStringList{"电话号码="});
    // The opened JSON had no bindings, so the entry and its MustFill flag come from choosing the
    // phone.
    EXPECT_TRUE(Send().GetParamBindList().First()->MustFill);
    Choose("cbbDevice", QStringLiteral("定位"));

    EXPECT_EQ(Command(), "开启");
    EXPECT_EQ(Binds(), QStringList());
    EXPECT_TRUE(View->Changed());
    EXPECT_TRUE(SaveView());
    // The procedure refers to the device by its caption, not by the device name quillgrid.map.
    EXPECT_EQ(Send().DeviceCtrlName, "定位");
    EXPECT_EQ(Send().Command, "开启");
}

TEST_F(TSendCmdToDeviceViewTest, a_command_the_device_lacks_or_a_non_standard_device_clears_the_bindings)
{
    // A command typed into the box, else a device chosen.
    const struct
    {
        // One of Command and Device is set per case and the other is null; Shown is the text the
        // command box must end up with. A typed 挂断 stays in the box, while choosing 扫描枪 empties
        // it.
        const char16_t *Command;
        const char16_t *Device;
        const char16_t *Shown;
    } cases[] = {{u"挂断", nullptr, u"挂断"}, {nullptr, u"扫描枪", u""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Command ? c.Command : c.Device).toStdString());
        OpenDevice(QStringLiteral(
            R"({"name": "sendCommandToDevice", "device": "电话盒子", "command": "拨号", "paramBindList": [{"param": "电话号码", "value": "[主表.电话]", "mustFill": true}]})"));
        EXPECT_EQ(Binds(), QStringList{"电话号码=[主表.电话]"});
        EXPECT_EQ(GridRows(), 2);

        if (c.Command)
            TypeCommand(QString::fromUtf16(c.Command));
        else
            Choose("cbbDevice", QString::fromUtf16(c.Device));

        EXPECT_EQ(Command(), QString::fromUtf16(c.Shown));
        EXPECT_EQ(Binds(), QStringList());
        EXPECT_EQ(GridRows(), 1);
    }
}

TEST_F(TSendCmdToDeviceViewTest, a_still_valid_command_keeps_its_bindings_across_a_device_change)
{
    OpenDevice(QStringLiteral(
        R"({"name": "sendCommandToDevice", "device": "电话盒子", "command": "拨号", "paramBindList": [{"param": "电话号码", "value": "[主表.电话]", "mustFill": false}]})"));

    // Device and command are entered again with their stored values. The pair stays valid, so
    // [主表.电话] must survive and not give way to a fresh blank binding.
    Choose("cbbDevice", QStringLiteral("电话盒子"));
    TypeCommand(QStringLiteral("拨号"));

    EXPECT_EQ(Binds(), QStringList{"电话号码=[主表.电话]"});
}

TEST_F(TSendCmdToDeviceViewTest, rows_without_a_parameter_name_are_dropped_on_save)
{
    OpenDevice(QStringLiteral(
        R"({"name": "sendCommandToDevice", "device": "扫描枪", "command": "读", "paramBindList": [{"param": "端口", "value": "1", "mustFill": false}]})"));

    Click("btnAdd");
    Click("btnAdd");
    // Row 1 holds 端口 and the two clicks add rows 2 and 3. Naming row 3 leaves row 2 nameless, so
    // the save drops row 2 alone; a missing value, as for 速率, is no reason to drop a row.
    TypeCell("gridParam", 1, 3, QStringLiteral("速率"));

    EXPECT_TRUE(SaveView());
    EXPECT_EQ(Binds(), (QStringList{"端口=1", "速率="}));
    EXPECT_EQ(Send().Command, "读");
}

TEST_F(TSendCmdToDeviceViewTest, a_device_the_formula_lacks_is_named_and_shown_as_stored)
{
    OpenDevice(QStringLiteral(
        R"({"name": "sendCommandToDevice", "device": "秤", "command": "称重", "paramBindList": [{"param": "单位", "value": "\"kg\"", "mustFill": true}]})"));

    EXPECT_EQ(Spy.Shown, QStringList{"提示|设备[秤]未定义"});
    EXPECT_EQ(Control<QComboBox>("cbbDevice").currentIndex(), -1);
    EXPECT_EQ(Command(), "称重");
    EXPECT_EQ(Binds(), QStringList{"单位=\"kg\""});
    EXPECT_EQ(GridRows(), 2);
    EXPECT_FALSE(View->Changed());
    // Taken before the save: no device is selected in the box, so a save that simply copied the
    // selection would lose the name 秤.
    const QString stored = SavedJson();
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(SavedJson(), stored);
}

} // namespace sendcmdtodeviceviewtest
