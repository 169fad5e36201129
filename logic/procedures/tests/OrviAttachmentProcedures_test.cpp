// Opening and saving a stored file of a file system: the files live on the
// local platform server, the save dialog is answered from a queue.

#include "OrviAttachmentProcedures.h"

#include "ExportTestKit.h"
#include "FormOpeningTestBed.h"
#include "OrviAttachmentBuffer.h"
#include "OrviAttachmentInfo.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace formopeningtest;

namespace {

// Runs download and open steps against files stored on the server, with a temporary folder as the
// place to save. The tests look at four traces: the names the save dialog was asked with, the
// messages shown, the saved bytes, and Rest, which tells whether the block went on after the step.
class TAttachmentProcedures : public TFormOpeningFixture
{
protected:
    // Stores the bytes as a file of the file system "fileBox"; its id.
    QString Store(const QByteArray &AData)
    {
        QBuffer stream;
        stream.setData(AData);
        stream.open(QIODevice::ReadOnly);
        std::unique_ptr<TOrviAttachmentInfo> info;
        TOrviAttachmentBuffer::GetFileBuffer().PostFile(View.CreateBizPageService(), stream, info, u"fileBox"_qs,
                                                        u"报表.xlsx"_qs);
        // Forgets the upload request, so that the server's record starts with the step under test.
        FServer.Reset();
        return info->FileID;
    }
    // The step's settings are expressions inside JSON text. Callers therefore pass \"fileBox\"
    // with its backslashes, which parses to the quoted literal "fileBox"; an empty argument gives
    // an empty expression.
    static QString Download(const QString &AFileSystem, const QString &AFileId)
    {
        return QStringLiteral(R"({"name":"downloadFile","fileSystemName":"%1","fileId":"%2",)"
                              R"("fileName":"\"报表\"","defaultExt":"\"xlsx\""})")
            .arg(AFileSystem, AFileId);
    }
    QByteArray Saved() const
    {
        QFile file(Folder.path() + QStringLiteral("/out.xlsx"));
        // When out.xlsx does not exist the opening fails and the result is empty, which the tests
        // read as "nothing was saved".
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir Folder;
    // Must stay below Folder, since its initializer uses Folder's path and members are built in
    // the order they are declared.
    quilltest::TSaveChoices Choices{Folder.path() + u'/'};
};

} // namespace

TEST(TOrviDownloadFileProcedure, the_proposed_name_gets_the_extension_unless_it_ends_with_it)
{
    struct TCase
    {
        const char *Name;
        const char *Ext;
        const char *Proposed;
    };
    // The comparison respects case, so 报表.XLSX still gets .xlsx appended. A leading dot in the
    // extension is not doubled, an empty extension adds nothing, and an empty name stays empty
    // instead of becoming ".xlsx".
    const std::vector<TCase> cases = {
        {"报表", "xlsx", "报表.xlsx"},        {"报表", ".xlsx", "报表.xlsx"},   {"报表.xlsx", "xlsx", "报表.xlsx"},
        {"报表.XLSX", "xlsx", "报表.XLSX.xlsx"}, {"报表", "", "报表"},           {"", "xlsx", ""},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);

        EXPECT_EQ(TOrviDownloadFileProcedure::WithExtension(QString::fromUtf8(item.Name), item.Ext),
                  QString::fromUtf8(item.Proposed));
    }
}

TEST_F(TAttachmentProcedures, a_download_saves_the_servers_bytes_and_says_so)
{
    const QByteArray data("PK\3\4 workbook bytes");
    const QString fileId = Store(data);
    Choices.Answers = {QStringLiteral("out.xlsx")};

    EXPECT_TRUE(RunStep(Download(QStringLiteral("\\\"fileBox\\\""), QStringLiteral("\\\"%1\\\"").arg(fileId))));

    ASSERT_EQ(Choices.Asked.size(), 1u);
    EXPECT_EQ(Choices.Asked[0].FileName, u"报表.xlsx"_qs);
    EXPECT_EQ(Saved(), data);
    EXPECT_EQ(Shown, QStringList{u"提示|下载完成|"_qs});
    EXPECT_EQ(Rest, QStringList{"rest"});
}

// Folder parts of the name are cut off before the dialog is asked: "../.config/autostart/报表" is
// proposed as 报表. An extension with path separators, such as "../../x", is dropped altogether.
TEST_F(TAttachmentProcedures, a_templates_name_never_aims_the_save_dialog_at_a_folder)
{
    struct TCase
    {
        QString Name;
        QString Ext;
        QString Proposed;
    };
    const QString autostart = QDir::homePath() + QStringLiteral("/.config/autostart/");
    const std::vector<TCase> cases = {
        {autostart + QStringLiteral("报价单"), QString(), QStringLiteral("报价单")},
        {QStringLiteral("../.config/autostart/报表"), QString(), QStringLiteral("报表")},
        {autostart + QStringLiteral("报价单"), QStringLiteral("desktop"), QStringLiteral("报价单.desktop")},
        {QStringLiteral("报表"), QStringLiteral("../../x"), QStringLiteral("报表")},
        {QStringLiteral("报表"), QStringLiteral("xlsx"), QStringLiteral("报表.xlsx")},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name.toStdString() + " / " + item.Ext.toStdString());
        // The step names no file system and no file id, yet the dialog is still asked, so the name
        // is proposed before those two settings are checked.
        const plat::JsonPtr step = plat::TJsonNode::Object();
        step->SetString(QStringLiteral("name"), QStringLiteral("downloadFile"));
        // The added quotes turn the name into a text literal, because the setting is evaluated as
        // an expression.
        step->SetString(QStringLiteral("fileName"), u'"' + item.Name + u'"');
        step->SetString(QStringLiteral("defaultExt"), u'"' + item.Ext + u'"');
        Choices.Asked.clear();

        // No answer is queued for the dialog, so nothing is chosen and the step ends the block.
        EXPECT_FALSE(RunStep(step->AsJson()));

        ASSERT_EQ(Choices.Asked.size(), 1u);
        EXPECT_EQ(Choices.Asked[0].FileName, item.Proposed);
        // The text after the first dot is the expected extension: "desktop" for 报价单.desktop, and
        // empty for a name without a dot.
        EXPECT_EQ(Choices.Asked[0].DefaultExt, item.Proposed.section(u'.', 1));
    }
}

TEST_F(TAttachmentProcedures, a_failed_download_leaves_the_old_file)
{
    QFile old(Folder.path() + QStringLiteral("/out.xlsx"));
    old.open(QIODevice::WriteOnly);
    old.write("old");
    old.close();
    Choices.Answers = {QStringLiteral("out.xlsx")};

    const QString error = StepError(Download(QStringLiteral("\\\"fileBox\\\""), QStringLiteral("\\\"999999\\\"")));

    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Saved(), "old");
    // The old file is alone in the folder, so the failed download leaves no partial or temporary
    // file beside it.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"out.xlsx"});
}

TEST_F(TAttachmentProcedures, an_empty_file_system_or_id_is_warned_and_ends_the_block)
{
    struct TCase
    {
        QString FileSystem;
        QString FileId;
        QString Shown;
    };
    const std::vector<TCase> cases = {
        {QString(), QStringLiteral("\\\"1\\\""), u"警告|文件系统名称为空, 请检查|"_qs},
        {QStringLiteral("\\\"fileBox\\\""), QString(), u"警告|文件ID为空, 请检查|"_qs},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Shown.toStdString());
        Shown.clear();
        // The answer is set again for each case, so a cancelled dialog cannot be what ends the
        // block.
        Choices.Answers = {QStringLiteral("out.xlsx")};

        EXPECT_FALSE(RunStep(Download(item.FileSystem, item.FileId)));

        EXPECT_EQ(Shown, QStringList{item.Shown});
    }
    EXPECT_TRUE(Rest.isEmpty());
    EXPECT_TRUE(Saved().isEmpty());
}

TEST_F(TAttachmentProcedures, open_file_opens_the_files_form_in_its_file_system)
{
    EXPECT_TRUE(RunStep(R"({"name":"openFile","fileSystemName":"\"fileBox\"","fileId":"\"42\""})"));

    const std::vector<QStringList> pages = ActivatedPages();
    ASSERT_EQ(pages.size(), 1u);
    // The page address arrives percent-encoded and is decoded before it is compared with the plain
    // address.
    EXPECT_EQ(QUrl::fromPercentEncoding(pages[0].value(0).toUtf8()), FServer.Url(u"/app/fileBox/42"_qs));
    EXPECT_EQ(Rest, QStringList{"rest"});
}

TEST_F(TAttachmentProcedures, the_settings_are_always_written)
{
    const auto procedure = Procedure(R"({"name":"downloadFile","caption":"下载"})");

    // Settings that were not given are written as empty texts; no key is left out.
    EXPECT_EQ(procedure->SaveToJson()->AsJson(),
              R"({"caption":"下载","name":"downloadFile","fileSystemName":"","fileId":"","fileName":"","defaultExt":""})");
}
