// The device service naming a program for a device: a real shell writes a
// file of a temporary folder; the question is answered through the modal hook.

#include "OrviDeviceProxy.h"

#include "OrviModalForm.h"
#include "OrviTaskCustomMsg.h"
#include "QueryDlg.h"
#include "logic/LogicTestBed.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace logictest;

namespace {

class TDeviceProgramTest : public ::testing::Test
{
protected:
    void TearDown() override { SetShowModalForm({}); }

    // The user ticks "不再提醒" (or not) and answers; the questions are recorded.
    void Answer(bool ATick, int AResult)
    {
        SetShowModalForm([this, ATick, AResult](QDialog &AForm) {
            auto &dialog = static_cast<TQueryDlg &>(AForm);
            Questions << dialog.lblMsg->text();
            dialog.chkNoPrompt->setChecked(ATick);
            dialog.done(AResult);
            return AResult;
        });
    }
    // The service's answer naming the shell with a command line that writes AFile.
    QString ShellWriting(const QString &AFile)
    {
        const QString line = QStringLiteral(R"(-c "printf ok > '%1'")").arg(AFile);
        TOrviTaskCustomMsg::SendMsg(Device.Handle(), 0, plat::WM_USER + 4, QStringList{"/bin/sh", line});
        return line;
    }
    QString Question(const QString &ALine) const
    {
        return QStringLiteral("确定要访问外部程序[/bin/sh]吗?\n命令行: %1\n来自模板: 称重单").arg(ALine);
    }

    QTemporaryDir Folder;
    QStringList Questions;
    TLogicTestView View{QStringLiteral("称重单")};
    TOrviDeviceProxy Device{&View, QStringLiteral("scale")};
};

} // namespace

TEST_F(TDeviceProgramTest, a_white_listed_program_with_another_command_line_is_asked_for_again)
{
    const QString first = Folder.filePath(QStringLiteral("first.txt"));
    const QString second = Folder.filePath(QStringLiteral("second.txt"));
    Answer(true, QDialog::Accepted);
    const QString firstLine = ShellWriting(first);
    ASSERT_TRUE(quilltest::WaitFor([&] { return QFile::exists(first); }));
    QFile::remove(first);
    Answer(false, QDialog::Rejected);

    const QString secondLine = ShellWriting(second);
    ShellWriting(first);

    ASSERT_TRUE(quilltest::WaitFor([&] { return QFile::exists(first); }));
    EXPECT_EQ(Questions, (QStringList{Question(firstLine), Question(secondLine)}));
    EXPECT_FALSE(QFile::exists(second));
}
