// The built-in devices and the custom ones reached over the application
// link, against a real local application peer.

#include "OrviDeviceDefine.h"

#include "DeviceProgram.h"
#include "OrviFieldMap.h"
#include "OrviPaths.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>

#include <memory>

namespace {

QStringList MasterCaptions(const TOrviUserTemplate &ATemplate)
{
    QStringList result;
    const TOrviTableMap &master = *ATemplate.GetMasterTableMap();
    for (int i = 0; i < master.Count(); ++i)
        result << master.Items(i)->Caption();
    return result;
}

using quilltest::TDeviceProgram;

// A device name no earlier test (nor an earlier repetition) reached.
QString NewDeviceName()
{
    return QStringLiteral("dev") + QUuid::createUuid().toString(QUuid::Id128);
}

const QString ThreeCommands = QStringLiteral(
    R"([{"command":"A","params":[{"caption":"x","type":"string"},{"caption":"y"}]},{"command":"B"},{"command":"C"}])");

} // namespace

TEST(TOrviSysDeviceDefineRegister, holds_the_three_built_in_devices_in_order)
{
    RegisterSysDevices();
    RegisterSysDevices();
    std::vector<const TOrviDeviceDefineInfo *> devices;

    TOrviSysDeviceDefineRegister::GetInstance().GetSysDeviceList(devices);

    ASSERT_EQ(devices.size(), 3u);
    const struct
    {
        const char16_t *Ctrl, *Caption, *Desc, *Device, *Data;
    } expected[] = {
        {u"device_pdascaner", u"PDA扫描头", u"PDA红外线扫描头", u"quillgrid.pdascaner", u"ScanResult"},
        {u"device_phonemonitor", u"电话盒子", u"电话盒子", u"quillgrid.phonemonitor", u"CallNotification"},
        {u"device_map", u"定位设备", u"定位设备", u"quillgrid.map", u"MapNotification"},
    };
    for (std::size_t i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(devices[i]->CtrlName, QString::fromUtf16(expected[i].Ctrl));
        EXPECT_EQ(devices[i]->CtrlCaption, QString::fromUtf16(expected[i].Caption));
        EXPECT_EQ(devices[i]->CtrlDesc, QString::fromUtf16(expected[i].Desc));
        EXPECT_EQ(devices[i]->DeviceName, QString::fromUtf16(expected[i].Device));
        EXPECT_EQ(devices[i]->DataName, QString::fromUtf16(expected[i].Data));
        EXPECT_EQ(devices[i]->ImageIndex, -1);
    }
    EXPECT_TRUE(TOrviSysDeviceDefineRegister::GetInstance().IsSysDeviceDefineByName(QStringLiteral("device_map")));
    EXPECT_FALSE(TOrviSysDeviceDefineRegister::GetInstance().IsSysDeviceDefine(QStringLiteral("QUILLGRID.MAP")));
}

TEST(TOrviSysDeviceDefineRegister, a_device_s_business_class_holds_what_it_sends)
{
    RegisterSysDevices();
    const TOrviSysDeviceDefineRegister &devices = TOrviSysDeviceDefineRegister::GetInstance();

    const std::unique_ptr<TOrviUserTemplate> phone = devices.CreateBizClass(QStringLiteral("quillgrid.phonemonitor"));
    const std::unique_ptr<TOrviUserTemplate> scanner = devices.CreateBizClass(QStringLiteral("quillgrid.pdascaner"));
    const std::unique_ptr<TOrviUserTemplate> map = devices.CreateBizClass(QStringLiteral("quillgrid.map"));
    const std::unique_ptr<TOrviUserTemplate> unknown = devices.CreateBizClass(QStringLiteral("scale"));

    EXPECT_EQ(MasterCaptions(*phone), (QStringList{u"CallID"_qs, u"来电号码"_qs, u"本机号码"_qs}));
    EXPECT_EQ(phone->GetMasterTableMap()->Items(1)->Name(), u"来电号码"_qs);
    EXPECT_EQ(phone->GetMasterTableMap()->Items(1)->FieldType(), lftString);
    EXPECT_EQ(MasterCaptions(*scanner), (QStringList{u"扫描内容"_qs, u"扫描类型"_qs}));
    EXPECT_EQ(MasterCaptions(*map), (QStringList{u"经度"_qs, u"纬度"_qs, u"地址名称"_qs}));
    EXPECT_EQ(MasterCaptions(*unknown), QStringList{u"数据项请手工填写"_qs});
}

TEST(TOrviDeviceDesignHelper, built_in_commands_and_parameters_ignore_case)
{
    QStringList list{u"old"_qs};

    EXPECT_TRUE(TOrviDeviceDesignHelper::GetCommandList(QStringLiteral("QUILLGRID.MAP"), list));
    EXPECT_EQ(list, (QStringList{u"开启"_qs, u"结束"_qs}));
    EXPECT_TRUE(TOrviDeviceDesignHelper::GetCommandList(QStringLiteral("quillgrid.PhoneMonitor"), list));
    EXPECT_EQ(list, QStringList{u"拨号"_qs});
    EXPECT_TRUE(TOrviDeviceDesignHelper::GetParamList(QStringLiteral("quillgrid.phonemonitor"), u"拨号"_qs, list));
    EXPECT_EQ(list, QStringList{u"电话号码"_qs});
    EXPECT_FALSE(TOrviDeviceDesignHelper::GetParamList(QStringLiteral("quillgrid.phonemonitor"), u"挂机"_qs, list));
    EXPECT_TRUE(list.isEmpty());
}

TEST(TOrviDeviceDesignHelper, devices_nobody_defined_answer_nothing)
{
    RegisterSysDevices();
    QStringList list{u"old"_qs};

    EXPECT_FALSE(TOrviDeviceDesignHelper::IsStdDevice(QString()));
    EXPECT_TRUE(TOrviDeviceDesignHelper::IsStdDevice(QStringLiteral("quillgrid.map")));
    EXPECT_FALSE(TOrviDeviceDesignHelper::IsStdDevice(NewDeviceName()));
    EXPECT_FALSE(TOrviDeviceDesignHelper::GetCommandList(QStringLiteral("quillgrid.pdascaner"), list));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(TOrviDeviceDesignHelper::GetParamList(QStringLiteral("quillgrid.map"), u"开启"_qs, list));
}

TEST(TOrviDeviceDesignHelper, a_built_in_name_in_capitals_is_asked_of_the_custom_register)
{
    RegisterSysDevices();
    TDeviceProgram program(QStringLiteral("QUILLGRID.MAP"), QStringLiteral(R"([{"command":"定位"}])"));
    QStringList list;

    EXPECT_TRUE(TOrviDeviceDesignHelper::IsStdDevice(QStringLiteral("QUILLGRID.MAP")));

    EXPECT_TRUE(TOrviDeviceDesignHelper::GetCommandList(QStringLiteral("QUILLGRID.MAP"), list));
    EXPECT_EQ(list, (QStringList{u"开启"_qs, u"结束"_qs}));
}

TEST(TOrviDeviceDesignHelper, a_custom_device_lists_the_commands_its_program_reports)
{
    const QString name = NewDeviceName();
    TDeviceProgram program(name, ThreeCommands);
    QStringList list;

    EXPECT_TRUE(TOrviDeviceDesignHelper::IsStdDevice(name));

    EXPECT_TRUE(TOrviDeviceDesignHelper::GetCommandList(name, list));
    EXPECT_EQ(list, (QStringList{u"A"_qs, u"B"_qs, u"C"_qs}));
    EXPECT_TRUE(TOrviDeviceDesignHelper::GetParamList(name, u"a"_qs, list));
    EXPECT_EQ(list, (QStringList{u"x"_qs, u"y"_qs}));
    EXPECT_FALSE(TOrviDeviceDesignHelper::GetParamList(name, u"B"_qs, list));
}

TEST(TOrviCustomDeviceDefineRegister, a_device_reached_once_is_answered_from_the_cache)
{
    const QString name = NewDeviceName();
    TDeviceProgram program(name, QStringLiteral("[]"));
    TOrviCustomDeviceDefineRegister devices;
    QStringList list;

    EXPECT_FALSE(devices.IsValidDevice(name));
    EXPECT_FALSE(devices.IsValidDevice(name));

    EXPECT_EQ(program.Received().count(u"connecte"_qs), 1);
    EXPECT_EQ(program.Received().count(u"getCommands"_qs), 1);
    EXPECT_TRUE(devices.GetCommandList(name, list));
    EXPECT_TRUE(list.isEmpty());
}

TEST(TOrviCustomDeviceDefineRegister, an_unknown_command_answers_true_without_parameters)
{
    const QString name = NewDeviceName();
    TDeviceProgram program(name, ThreeCommands);
    TOrviCustomDeviceDefineRegister devices;
    QStringList list;
    ASSERT_TRUE(devices.IsValidDevice(name));

    EXPECT_TRUE(devices.GetParamList(name, u"Z"_qs, list));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(devices.GetParamList(u"other"_qs, u"A"_qs, list));
    EXPECT_FALSE(devices.GetCommandList(u"other"_qs, list));
}

TEST(TOrviCustomDeviceDefineRegister, an_unreachable_device_is_not_valid_and_asked_again)
{
    const QString name = NewDeviceName();
    TOrviCustomDeviceDefineRegister devices;
    QStringList list;

    EXPECT_FALSE(devices.IsValidDevice(name));
    EXPECT_FALSE(devices.GetCommandList(name, list));

    TDeviceProgram program(name, ThreeCommands);
    EXPECT_TRUE(devices.IsValidDevice(name));
}

TEST(TOrviCustomDeviceDefineRegister, a_program_that_does_not_run_is_not_valid)
{
    const QString name = NewDeviceName();
    const QString program = quilltest::MakeTempDir(QStringLiteral("device")) + QStringLiteral("driver");
    QFile(program).open(QIODevice::WriteOnly);
    QDir().mkpath(TOrviPaths::GetOrviBrowserPath());
    QFile ini(TOrviPaths::GetOrviBrowserPath() + QStringLiteral("Device.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[%1]\nPort=7\nPath=%2\n").arg(name, program).toUtf8());
    ini.close();
    TOrviCustomDeviceDefineRegister devices;

    EXPECT_FALSE(devices.IsValidDevice(name));

    QFile::remove(ini.fileName());
}

TEST(TOrviCustomDeviceDefineRegister, lists_the_data_sets_of_a_device_in_answer_order_each_time_asked)
{
    const QString name = NewDeviceName();
    TOrviCustomDeviceDefineRegister devices;
    EXPECT_TRUE(devices.GetDataSetList(name).isEmpty());
    TDeviceProgram program(name, QStringLiteral("[]"), QStringLiteral(R"([{"name":"称重"},{"name":"皮重"}])"));

    EXPECT_EQ(devices.GetDataSetList(name), (QStringList{u"称重"_qs, u"皮重"_qs}));
    EXPECT_EQ(devices.GetDataSetList(name), (QStringList{u"称重"_qs, u"皮重"_qs}));

    EXPECT_EQ(program.Received().count(u"connecte"_qs), 2);
    EXPECT_EQ(program.Received().count(u"getEvents"_qs), 2);
}
