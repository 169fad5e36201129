// The secrets that the service records carry in the clear (the server
// expects them so) stay out of sight: shown only as dots, never copied out,
// never written to the log.

#include "AppMsgServiceConfigView.h"
#include "FileLog.h"
#include "MailConfigView.h"
#include "MsgServiceConfigView.h"
#include "OrviDevHabit.h"
#include "OrviPath.h"
#include "ServiceViewTestKit.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace {

const QString Secret = QStringLiteral("S3cr3t!");

class TServiceSecretsTest : public admintest::TServiceViewTest
{
protected:
    void SetUp() override
    {
        admintest::TServiceViewTest::SetUp();
        TOrviDevHabit::SetLogLevel(31);
        InitFileLog();
        StoreService("mail", QStringLiteral(R"({"host":"smtp.qq.com","port":"25","address":"a@b.cn",)"
                                            R"("sender":"s","password":"%1"})")
                                 .arg(Secret));
        StoreService("msgservice",
                     QStringLiteral(R"({"url":"http://gw.example.com/","userName":"u","password":"%1"})").arg(Secret));
        StoreService("appmsgservice", QStringLiteral(R"({"appName":"a","appKey":"%1","userName":"u"})").arg(Secret));
    }
    void TearDown() override
    {
        TOrviDevHabit::SetLogLevel(0);
        InitFileLog();
        admintest::TServiceViewTest::TearDown();
    }

    std::vector<std::unique_ptr<TOrviSystemServiceView>> OpenAll()
    {
        std::vector<std::unique_ptr<TOrviSystemServiceView>> views;
        views.push_back(OpenService<TMailConfigView>("mail"));
        views.push_back(OpenService<TMsgServiceConfigView>("msgservice"));
        views.push_back(OpenService<TAppMsgServiceConfigView>("appmsgservice"));
        return views;
    }

    // Every log file's text.
    static QString LogText()
    {
        QString text;
        QDirIterator files(QFileInfo(TOrviPath::GetLog()).path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text;
    }
};

} // namespace

TEST_F(TServiceSecretsTest, a_loaded_secret_is_shown_only_as_dots_and_copies_nothing)
{
    for (const std::unique_ptr<TOrviSystemServiceView> &view : OpenAll()) {
        SCOPED_TRACE(view->GetFormViewClassID().toStdString());
        int holders = 0;
        for (QLineEdit *edit : view->findChildren<QLineEdit *>()) {
            if (edit->text() != Secret)
                continue;
            ++holders;
            QApplication::clipboard()->setText("before");

            edit->selectAll();
            edit->copy();
            const QString copied = QApplication::clipboard()->text();
            edit->cut();

            EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << edit->objectName().toStdString();
            EXPECT_NE(edit->displayText(), Secret);
            EXPECT_EQ(copied, "before");
            EXPECT_EQ(QApplication::clipboard()->text(), "before");
        }
        EXPECT_EQ(holders, 1);
    }
}

TEST_F(TServiceSecretsTest, opening_and_saving_the_records_writes_no_secret_to_the_log)
{
    for (const std::unique_ptr<TOrviSystemServiceView> &view : OpenAll()) {
        SCOPED_TRACE(view->GetFormViewClassID().toStdString());

        ASSERT_TRUE(view->DoSave(false)) << Hints().join('\n').toStdString();
    }

    const QString log = LogText();
    EXPECT_TRUE(log.contains("http Post")) << "the log was not written";
    EXPECT_FALSE(log.contains(Secret));
    EXPECT_TRUE(StoredConfig("mail").contains(Secret));
}
