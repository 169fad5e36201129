/*
 * Checks the view that edits a device listener: where the data names come from, what happens when
 * the device program is unreachable or not running, how built-in devices are displayed, and what
 * is saved. A test fills FDefine from JSON and opens the view on it; dropping the name list down
 * is what makes the view turn to the device. Two tests describe their device in Device.ini at a
 * fixed path and remove the file at the end, so they must not run side by side.
 */
#include "DeviceDefineView.h"

#include "DeviceProgram.h"
#include "OrviDeviceDefine.h"
#include "OrviFormCtrlDefine.h"
#include "QueryDlg.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace deviceviewtest {

using namespace logicdesigntest;

class TDeviceDefineViewTest : public TLogicDesignFixture
{
protected:
    // A new fixture is built for each test, so the registration has to bear being repeated within
    // one process.
    TDeviceDefineViewTest() { RegisterSysDevices(); }

    void OpenDevice(const QString &AJson)
    {
        // The view is opened on the member itself, so after SaveView the result can be read
        // straight from FDefine.
        FDefine.ReadFromJson(Json(AJson), nullptr);
        OpenDefine(FDefine);
    }
    QComboBox &DataNames() const { return Control<QComboBox>("cbbDataName"); }
    QStringList DroppedDownNames() const
    {
        // Opening the popup triggers the request for the names. It is closed again at once, and
        // the entries it brought stay in the box to be read.
        DataNames().showPopup();
        DataNames().hidePopup();
        QStringList result;
        for (int i = 0; i < DataNames().count(); ++i)
            result << DataNames().itemText(i);
        return result;
    }
    // The settings file of the devices, holding AText; its path.
    static QString WriteDeviceIni(const QString &AText)
    {
        QDir().mkpath(TOrviPaths::GetOrviBrowserPath());
        QFile ini(TOrviPaths::GetOrviBrowserPath() + QStringLiteral("Device.ini"));
        // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(AText.toUtf8());
        // The file is closed, and its text written out, when ini goes out of scope, so it is
        // complete before the caller opens the device.
        return ini.fileName();
    }
    // A device name no earlier test (nor an earlier repetition) reached.
    static QString NewDeviceName() { return QStringLiteral("dev") + QUuid::createUuid().toString(QUuid::Id128); }
    // True only when all four controls are hidden. False would mean no more than that one of them
    // shows, which is why the ordinary device is checked control by control.
    bool DeviceNamesHidden() const
    {
        return Control<QLineEdit>("edtDeviceName").isHidden() && DataNames().isHidden() &&
               Control<QLabel>("lblDataName").isHidden() && Control<QLabel>("lblNote").isHidden();
    }

    TOrviDeviceDefine FDefine;
};

TEST_F(TDeviceDefineViewTest, the_data_names_come_from_the_device_programs_events)
{
    const QString device = NewDeviceName();
    quilltest::TDeviceProgram program(device, QStringLiteral("[]"),
                                      QStringLiteral(R"([{"name":"A","fields":{}},{"name":"B","fields":{}}])"));
    // The device name is stored with blanks around it, so reaching the program shows that the view
    // trims it first.
    OpenDevice(QStringLiteral(R"({"name":"dev1","caption":"秤","deviceName":" %1 ","dataName":"B"})").arg(device));

    EXPECT_EQ(DroppedDownNames(), (QStringList{"A", "B"}));

    EXPECT_EQ(DataNames().currentText(), "B");
    // Filling the list must neither replace the stored name B nor count as an edit.
    EXPECT_FALSE(DefineView->Changed());
    // One drop-down may cost one request to the device, no more.
    EXPECT_EQ(program.Received().count(u"getEvents"_qs), 1);
    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TDeviceDefineViewTest, a_device_that_cannot_be_reached_offers_nothing_and_says_nothing)
{
    const QString device = NewDeviceName();
    // Points the device at a loopback port where nothing should be listening, so the connection
    // attempt has to fail.
    const QString ini = WriteDeviceIni(QStringLiteral("[%1]\nPort=1\nHost=127.0.0.2\n").arg(device));
    OpenDevice(QStringLiteral(R"({"name":"dev1","caption":"秤","deviceName":"%1","dataName":"x"})").arg(device));
    QElapsedTimer clock;
    // Started after the view is open, so that only the drop-down is measured; it has to give up
    // within three seconds.
    clock.start();

    const QStringList names = DroppedDownNames();

    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(names.isEmpty());
    // The stored name stays in the box even though the list has no entry for it.
    EXPECT_EQ(DataNames().currentText(), "x");
    EXPECT_TRUE(Spy.Shown.isEmpty());
    QFile::remove(ini);
}

TEST_F(TDeviceDefineViewTest, a_device_program_that_is_not_running_starts_once_the_user_allows_it)
{
    const QString device = NewDeviceName();
    QTemporaryDir folder;
    const QString started = folder.filePath(QStringLiteral("started"));
    // The command leaves a marker file as proof that it ran. The single quotes keep a folder path
    // with blanks in one piece.
    const QString line = QStringLiteral(R"(-c "printf ok > '%1'")").arg(started);
    const QString ini = WriteDeviceIni(QStringLiteral("[%1]\nPort=1\nPath=/bin/sh\nParameter=%2\n").arg(device, line));
    QStringList questions;
    int answer = mrCancel;
    // The hook holds answer by reference, so changing the variable later changes the reply: the
    // first drop-down is cancelled and the second allowed. Views other than the query dialog pass
    // untouched.
    Spy.OnView = [&](TApiView &AView) {
        if (auto *query = dynamic_cast<TQueryDlg *>(&AView)) {
            questions << query->lblMsg->text();
            AView.SetModalResult(answer);
        }
    };
    OpenDevice(QStringLiteral(R"({"name":"dev1","caption":"秤","deviceName":"%1"})").arg(device));

    EXPECT_TRUE(DroppedDownNames().isEmpty());
    answer = mrOk;
    DroppedDownNames();

    // The program runs in its own process, so the marker can appear some time after the drop-down
    // has returned.
    EXPECT_TRUE(quilltest::WaitFor([&] { return QFile::exists(started); }));
    // Two questions mean that the refusal was not remembered. This is an ASSERT because the next
    // check reads questions[0].
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("确定要访问外部程序[/bin/sh]吗?\n命令行: ") + line))
        << questions[0].toStdString();
    QFile::remove(ini);
}

TEST_F(TDeviceDefineViewTest, without_a_device_name_nothing_is_asked)
{
    // A name of two blanks counts as no name at all, so the list stays empty.
    OpenDevice(QStringLiteral(R"({"name":"dev1","caption":"秤","deviceName":"  "})"));

    EXPECT_TRUE(DroppedDownNames().isEmpty());
}

TEST_F(TDeviceDefineViewTest, a_built_in_device_shows_its_caption_in_place_of_the_names)
{
    OpenDevice(QStringLiteral(R"({"name":"device_x","caption":"扫描","deviceName":"quillgrid.pdascaner"})"));
    EXPECT_TRUE(DeviceNamesHidden());
    EXPECT_EQ(Control<QLabel>("lblDevice").text(), "当前为系统设备PDA扫描头");

    // This entry still counts as a built-in device, but no caption is found for it, so the label
    // ends after the fixed text.
    OpenDevice(QStringLiteral(R"({"name":"device_map","caption":"定位","deviceName":"custom"})"));
    EXPECT_TRUE(DeviceNamesHidden());
    EXPECT_EQ(Control<QLabel>("lblDevice").text(), "当前为系统设备");

    OpenDevice(QStringLiteral(R"({"name":"dev1","caption":"秤","deviceName":"scale"})"));
    EXPECT_FALSE(Control<QLineEdit>("edtDeviceName").isHidden());
    EXPECT_FALSE(DataNames().isHidden());
    EXPECT_EQ(Control<QLabel>("lblDevice").text(), "设备名称");
}

TEST_F(TDeviceDefineViewTest, the_listener_is_saved_trimmed_and_enter_moves_on)
{
    OpenDevice(QStringLiteral(R"({"name":"dev1","caption":"秤","deviceName":"scale","dataName":"w"})"));
    EXPECT_EQ(DefineView->windowTitle(), "设备监控定义");
    // Pairs each field with the one that Enter should lead to.
    const std::pair<const char *, QWidget *> moves[] = {{"edtCaption", &DataNames()},
                                                        {"edtDeviceName", &Control<QWidget>("mmoDesc")}};
    for (const auto &[from, to] : moves) {
        PressKey(Control<QWidget>(from), Qt::Key_Return);
        EXPECT_EQ(Page.focusWidget(), to) << from;
    }
    // The loop left the focus on mmoDesc. Without moving it away, the next check would pass even
    // if Enter in the combo box did nothing.
    Page.setFocus();
    PressKey(*DataNames().lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Page.focusWidget(), &Control<QWidget>("mmoDesc"));

    Type("edtDeviceName", QStringLiteral(" balance "));
    DataNames().setEditText(QStringLiteral(" weight "));
    Click("chkActivate");
    ASSERT_TRUE(SaveView());

    // Compares the whole text, so the order of the keys counts too; " balance " and " weight "
    // must arrive without their blanks.
    EXPECT_EQ(FDefine.SaveToJson()->AsJson(), R"({"name":"dev1","caption":"秤","desc":"","dataName":"weight",)"
                                              R"("activeWhenFormIsActive":true,"deviceName":"balance"})");
}

} // namespace deviceviewtest
