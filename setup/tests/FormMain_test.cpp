#include "FormMain.h"

#include "Folders.h"
#include "InstallNotice.h"
#include "OrviReporter.h"
#include "SetupFixture.h"
#include "SetupStrings.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {


QString WindowBuildVersion()
{
    return TInstallUtils::VersionToStr(TInstallUtils::StrToVersion(QUILL_VERSION ".0.0.0"));
}

} // namespace

// A user-scope machine in Chinese; the window's boxes go to a recorder.
class TFormMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setuptest::ResetMachine();
        Root = quilltest::MakeTempDir(QString::number(++gRun) + "-window");
        F = Root + "Orvisoft/Quillgrid";
        Installer = Root + "setup/quillgridsetup";
        setuptest::MakeInstaller(Installer, setuptest::DeliveryEntries());
        Install.SetOwnFile(Installer);
    }

    void SetArguments(const QString &AArguments)
    {
        Install.SetCmdLine('"' + plat::ProgramFileName() + "\" " + AArguments);
    }

    template <class T>
    static T *Control(TFormMain &AForm, const char *AName)
    {
        return AForm.findChild<T *>(QLatin1String(AName));
    }

    TInstallScopeOverride FScope{TInstallScopeKind::User};
    setuptest::TChineseTexts FTexts;
    TOrviRecordingReporter Reporter;
    TOrviReporterScope FReporterScope{Reporter};
    TOrviInstallQuillgrid Install;
    QString Root, F, Installer;
    static inline int gRun = 0;
};

TEST_F(TFormMainTest, window_installs_by_itself_and_closes_with_ok)
{
    SetArguments("-InstallDir:" + F + " quillgrid://home");
    TFormMain form(Install);
    QTimer *timer = form.findChild<QTimer *>("tmr1");
    ASSERT_NE(timer, nullptr);

    form.show();
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_FALSE(Install.IsRunning());
    const int result = form.exec();
    form.WaitForEngine();

    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Control<QProgressBar>(form, "pb1")->maximum(), 17);
    EXPECT_TRUE(Reporter.Messages().empty());
    const QString caption = "【绿色】栖格企业浏览器 - " + WindowBuildVersion();
    EXPECT_EQ(form.windowTitle(), caption);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), caption);
    EXPECT_EQ(form.size(), QSize(509, 77));
    EXPECT_TRUE(quilltest::WaitFor([&] { return QFile::exists(F + "/quillgrid.args"); }));
    EXPECT_EQ(quilltest::ReadFileBytes(F + "/quillgrid.args"), "quillgrid://home\n");
}

TEST_F(TFormMainTest, same_version_installed_offers_the_uninstall)
{
    QDir().mkpath(F);
    QFile client(F + "/quillgrid");
    ASSERT_TRUE(client.open(QIODevice::WriteOnly));
    client.close();
    TInstallUtils::RegValue(plat::HKEY_LOCAL_MACHINE, setuptest::UninstallKey(), "InstallLocation", F);
    TInstallUtils::RegValue(plat::HKEY_LOCAL_MACHINE, setuptest::UninstallKey(), "DisplayVersion", WindowBuildVersion());
    SetArguments(QString());
    TFormMain form(Install);

    form.show();
    QCoreApplication::processEvents();

    EXPECT_TRUE(Control<QWidget>(form, "pnl2")->isVisible());
    EXPECT_FALSE(Control<QWidget>(form, "pnl1")->isVisible());
    EXPECT_EQ(Control<QPushButton>(form, "btnUninstall")->text(), "卸载栖格企业浏览器");
    EXPECT_FALSE(form.findChild<QTimer *>("tmr1")->isActive());
    EXPECT_FALSE(Install.IsRunning());
    form.close();
}

TEST_F(TFormMainTest, cancel_during_extraction_rolls_back_and_closes_with_cancel)
{
    SetArguments("-InstallDir:" + F);
    TFormMain form(Install);
    QProgressBar *bar = Control<QProgressBar>(form, "pb1");
    QPushButton *cancel = Control<QPushButton>(form, "btnCancel");
    std::vector<int> values;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        values.push_back(value);
        if (value == 5 && cancel->isEnabled())
            cancel->click();
    });

    form.show();
    const int result = form.exec();
    form.WaitForEngine();

    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_FALSE(values.empty());
    const auto peak = std::max_element(values.begin(), values.end());
    EXPECT_GE(*peak, 5);
    EXPECT_LT(*peak, 17);
    EXPECT_EQ(values.back(), 0);
    EXPECT_FALSE(QFile::exists(F + "/quillgrid"));
    EXPECT_TRUE(Reporter.Messages().empty());
}

TEST_F(TFormMainTest, unsafe_payload_shows_one_box_and_closes_with_cancel)
{
    std::vector<TPackEntry> entries = setuptest::DeliveryEntries();
    entries.push_back({"../evil", plat::TZipEntryKind::File, {}, "evil", 0644, 0});
    setuptest::MakeInstaller(Installer, entries);
    SetArguments("-InstallDir:" + F);
    TFormMain form(Install);

    form.show();
    const int result = form.exec();
    form.WaitForEngine();

    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(Install.IsRunning());
    ASSERT_EQ(Reporter.Messages().size(), 1u);
    EXPECT_EQ(Reporter.Messages()[0].Kind, TOrviMsgKind::Warning);
    EXPECT_TRUE(Reporter.Messages()[0].Text.startsWith("解压文件失败！失败原因："));
    EXPECT_FALSE(QFile::exists(Root + "Orvisoft/evil"));
}

TEST_F(TFormMainTest, folder_that_cannot_be_written_starts_nothing)
{
    const QString denied = "/proc/quillgrid-test/F";
    SetArguments("-InstallDir:" + denied);
    TFormMain form(Install);

    form.show();

    ASSERT_TRUE(quilltest::WaitFor([&] { return !Reporter.Messages().empty(); }));
    EXPECT_EQ(Reporter.Messages()[0].Text, "目录 " + denied + " 拒绝访问，请以管理员身份运行安装程序");
    EXPECT_FALSE(Install.IsRunning());
    EXPECT_TRUE(form.isVisible());
    form.close();
}

TEST_F(TFormMainTest, questions_are_answered_by_the_box)
{
    SetArguments("-InstallDir:" + F);
    TFormMain form(Install);
    struct Case {
        TOrviAnswer answer;
        plat::LRESULT expected;
    };
    const Case cases[] = {{TOrviAnswer::Yes, 6}, {TOrviAnswer::No, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        Reporter.QueueAnswer(c.answer);

        EXPECT_EQ(SendInstallText(form.Handle(), WM_INSTALL_QUESTION, 4, "继续吗？"), c.expected);
    }
    EXPECT_EQ(Reporter.Questions().back(), "继续吗？");
    EXPECT_EQ(SendInstallText(form.Handle(), WM_INSTALL_QUESTION, 4, ""), 0);
}

TEST_F(TFormMainTest, uninstall_button_removes_the_installation)
{
    TOrviInstallQuillgrid first;
    first.SetOwnFile(Installer);
    first.CreateQuiet(F, 0, itInstall);
    first.WaitFor();
    ASSERT_TRUE(first.IsSucceed());
    SetArguments(QString());
    TFormMain form(Install);
    QTimer::singleShot(0, [&form] { form.findChild<QPushButton *>("btnUninstall")->click(); });

    form.show();
    const int result = form.exec();
    form.WaitForEngine();

    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(Control<QWidget>(form, "pnl1")->isVisibleTo(&form));
    EXPECT_FALSE(Control<QWidget>(form, "pnl2")->isVisibleTo(&form));
    EXPECT_FALSE(QFile::exists(F));
    EXPECT_FALSE(Install.IsInstalled());
}
