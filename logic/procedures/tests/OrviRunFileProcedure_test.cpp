// Starting an outside program: a real script in a temporary folder reports
// the arguments and the folder it received; the question is answered
// through the modal hook.

#include "OrviRunFileProcedure.h"

#include "OrviException.h"
#include "OrviForeignAppUserHabit.h"
#include "OrviFormProcedurePerformer.h"
#include "OrviModalForm.h"
#include "OrviOutsideProgram.h"
#include "OrviProcedureRegister.h"
#include "OrviSession.h"
#include "QueryDlg.h"
#include "logic/LogicTestBed.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace logictest;

namespace {

class TRunFileTest : public ::testing::Test
{
protected:
    TRunFileTest()
    {
        RegisterLogic();
        Script = Folder.path() + QStringLiteral("/report.sh");
        QFile file(Script);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\npwd > pwd.txt\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    // The white list lives in the test's own data folder; each test's script has a path of its own.
    void TearDown() override { SetShowModalForm({}); }

    TspRef<IOrviSessionInfo> Session() { return View.GetSessionInfo(); }
    // The user ticks "不再提醒" (or not) and answers; the questions are recorded.
    void Answer(bool ATick, int AResult)
    {
        SetShowModalForm([this, ATick, AResult](QDialog &AForm) {
            auto &dialog = static_cast<TQueryDlg &>(AForm);
            Questions << dialog.windowTitle() + u'|' + dialog.lblMsg->text();
            dialog.chkNoPrompt->setChecked(ATick);
            dialog.done(AResult);
            return AResult;
        });
    }
    // A run in AContext (the sales order's by default) whose silent abort reads as false.
    bool Run(const QString &AProgramExpression, const QString &ACommandLineExpression = QStringLiteral("\"x\""),
             IOrviCodeBlockContext *AContext = nullptr)
    {
        TOrviRunFileProcedure procedure;
        procedure.ToolCmd().FileName = AProgramExpression;
        procedure.SetCommandline(ACommandLineExpression);
        try {
            return TOrviProcedureHandler::RunPerformer(std::make_unique<TOrviNoParamPerformer>(), procedure, {},
                                                       AContext ? *AContext : *Context);
        } catch (const EOrviIgnoreException &) {
            return false;
        }
    }
    bool Started() const { return QFile::exists(Folder.path() + QStringLiteral("/args.txt")); }
    QString Quoted(const QString &APath) const { return u'"' + APath + u'"'; }

    QTemporaryDir Folder;
    QString Script;
    QStringList Questions;
    TLogicTestView View{QStringLiteral("销售订单")};
    TspRef<IOrviCodeBlockContext> Context = View.CreateExceuteContext(nullptr);
};

QString FileText(const QString &APath)
{
    QFile file(APath);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST_F(TRunFileTest, a_program_receives_its_arguments_unexpanded_in_its_own_folder)
{
    const bool started =
        TOrviOutsideProgram::Start(Script, QStringLiteral(R"(a "b c" $(id))"), TOrviProgramWait::Wait, &View);

    ASSERT_TRUE(started);
    EXPECT_EQ(FileText(Folder.path() + "/args.txt"), "a\nb c\n$(id)\n");
    EXPECT_EQ(FileText(Folder.path() + "/pwd.txt").trimmed(), QFileInfo(Folder.path()).canonicalFilePath());
    EXPECT_TRUE(View.isEnabled());
}

TEST_F(TRunFileTest, an_empty_program_succeeds_without_asking)
{
    Answer(false, QDialog::Rejected);

    EXPECT_TRUE(Run(QString()));

    EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(TRunFileTest, a_program_off_the_white_list_is_asked_for_and_no_ends_the_block)
{
    Answer(false, QDialog::Rejected);

    EXPECT_FALSE(Run(Quoted(Script)));

    EXPECT_EQ(Questions, QStringList{QStringLiteral("提示|确定要访问外部程序[%1]吗?\n命令行: x\n来自模板: 销售订单")
                                         .arg(Script)});
    EXPECT_FALSE(Started());
}

TEST_F(TRunFileTest, yes_with_dont_ask_white_lists_the_program_with_its_command_line)
{
    Answer(true, QDialog::Accepted);

    EXPECT_TRUE(Run(Quoted(Script)));
    QFile::remove(Folder.path() + "/args.txt");
    EXPECT_TRUE(Run(Quoted(Script)));

    EXPECT_EQ(Questions.size(), 1);
    EXPECT_TRUE(Started());
    EXPECT_EQ(FileText(Folder.path() + "/args.txt"), "x\n");
    const QString canonical = QFileInfo(Script).canonicalFilePath();
    EXPECT_TRUE(TOrviForeignAppUserHabit::IsInWhiteList(*Session(), canonical + QChar(0) + u'x'));
    EXPECT_FALSE(TOrviForeignAppUserHabit::IsInWhiteList(*Session(), canonical));
}

TEST_F(TRunFileTest, a_white_listed_shell_with_another_command_line_is_asked_for_again)
{
    const QString first = Folder.path() + QStringLiteral("/first.txt");
    const QString second = Folder.path() + QStringLiteral("/second.txt");
    const QString firstLine = QStringLiteral(R"(-c "printf ok > '%1'")").arg(first);
    const QString secondLine = QStringLiteral(R"(-c "printf pwned > '%1'")").arg(second);
    const auto expression = [](QString ALine) { return u'"' + ALine.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    TLogicTestView purchase{QStringLiteral("采购订单")};
    const TspRef<IOrviCodeBlockContext> purchaseContext = purchase.CreateExceuteContext(nullptr);
    Answer(true, QDialog::Accepted);
    ASSERT_TRUE(Run(QStringLiteral("\"/bin/sh\""), expression(firstLine)));
    ASSERT_TRUE(QFile::exists(first));
    QFile::remove(first);
    Answer(false, QDialog::Rejected);

    EXPECT_FALSE(Run(QStringLiteral("\"/bin/sh\""), expression(secondLine), purchaseContext.get()));
    EXPECT_TRUE(Run(QStringLiteral("\"/bin/sh\""), expression(firstLine)));

    ASSERT_EQ(Questions.size(), 2);
    EXPECT_EQ(Questions[1],
              QStringLiteral("提示|确定要访问外部程序[/bin/sh]吗?\n命令行: %1\n来自模板: 采购订单").arg(secondLine));
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_TRUE(QFile::exists(first));
}

TEST_F(TRunFileTest, a_missing_or_plain_file_starts_nothing_and_asks_nothing)
{
    const QString plain = Folder.path() + QStringLiteral("/plain.txt");
    QFile file(plain);
    file.open(QIODevice::WriteOnly);
    file.close();
    Answer(true, QDialog::Accepted);

    for (const QString &program : {plain, Folder.path() + QStringLiteral("/missing"), Folder.path()}) {
        SCOPED_TRACE(program.toStdString());
        EXPECT_FALSE(Run(Quoted(program)));
    }

    EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(TRunFileTest, an_older_procedure_reads_as_quoted_expressions_and_is_written_with_a_version)
{
    TOrviRunFileProcedure older;
    older.ToolCmd().FileName = QStringLiteral("/p");
    older.ParamBindManager().AddParamBind(QStringLiteral("a"), QStringLiteral("x"), false);
    older.ParamBindManager().AddParamBind(QStringLiteral("b"), QStringLiteral("y"), false);
    const plat::JsonPtr json = older.SaveToJson();
    json->Remove(QStringLiteral("version"));

    const std::unique_ptr<TOrviClientProcedure> read = TOrviProcedureRegister::Instance().CreateProcedure("runFile");
    read->ReadFromJson(json);

    auto &runFile = dynamic_cast<TOrviRunFileProcedure &>(*read);
    EXPECT_EQ(runFile.TemplateName(), "\"/p\"");
    EXPECT_EQ(runFile.Commandline(), "\"x y\"");
    EXPECT_EQ(runFile.ParamBindManager().Count(), 1);
    EXPECT_EQ(runFile.SaveToJson()->GetInteger(QStringLiteral("version")), 1);
}

TEST_F(TRunFileTest, a_new_procedure_waits_for_its_program)
{
    TOrviRunFileProcedure procedure;

    EXPECT_EQ(procedure.ToolCmd().Target(), "dlg");
    EXPECT_TRUE(procedure.IsShowModal());
    procedure.SetIsShowModal(false);
    EXPECT_EQ(procedure.ToolCmd().Target(), "auto");
    EXPECT_EQ(procedure.Commandline(), QString());
}
