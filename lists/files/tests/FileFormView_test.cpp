/*
 * Runs the file form against a local platform server and checks what the user sees together with
 * what leaves the view. Except for the registration test, a test loads a record with Open(), then
 * works the view through its actions and child widgets. Results are read back from the server's
 * request log, from the log a fake xdg-open writes, and from the modal forms kept by FModal.
 * Loading can already fetch and preview the file, so WithPeekView() and a Hook() meant for the
 * load have to come before Open().
 */
#include "FileFormView.h"

#include "FileSystemWatcher.h"
#include "OrviBizContentProcess.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "NetViewsModalSpy.h"
#include "OrviChoiceDialogs.h"
#include "OrviNetResponse.h"
#include "OrviPluginFolder.h"
#include "OrviPluginView.h"
#include "OrviRangeForm.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <DefaultProgram.h>
#include <GxCell.h>
#include <GxCustomDataGrid.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace FileFormView_test {

// A page of template 文件 on the local platform server, a plug-in folder
// (with PeekView, or empty), a recording xdg-open first on PATH, and the
// modal forms answered (OK) and recorded as "title|label|...".
class TFileFormViewTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(QStringLiteral("/app/文件/7001"));
        FServer.Reset();
        // gtest makes a new fixture object for each test, so the count has to be static to go on
        // rising. The first test gets fileform-plugins1 and fileform-bin1, the next one number 2,
        // and no test sees a plug-in or an xdg-open log of an earlier one.
        static int folders = 0;
        ++folders;
        FPluginFolder = quilltest::MakeTempDir(QStringLiteral("fileform-plugins%1").arg(folders));
        SetOrviPluginFolder(FPluginFolder);
        FBin = quilltest::MakeTempDir(QStringLiteral("fileform-bin%1").arg(folders));
        // The name is joined without a separator, here and for PeekView.so, so the folder from
        // MakeTempDir has to end in a slash.
        QFile script(FBin + "xdg-open");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Appends its first argument as one line to a file named log in the script's own folder,
        // which is where Opened() looks. Two calls with /a and /b leave "/a\n/b\n".
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/log\"\n");
        script.close();
        // Without the execute bit a search along PATH would pass over the script and could find a
        // real xdg-open.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FPath = qgetenv("PATH");
        // Put in front of the old value rather than in its place: the script itself still needs
        // dirname from the ordinary folders.
        qputenv("PATH", QFile::encodeName(FBin) + ':' + FPath);
    }
    void TearDown() override
    {
        // The view goes first, while the page app and the page service it was set up with are
        // still there.
        FView.reset();
        qputenv("PATH", FPath);
        SetOrviPluginFolder(QString());
        StopPageApp();
    }

    void WithPeekView()
    {
        // QFile::copy refuses to overwrite, so a second call in one test would fail here.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_PEEKVIEW), FPluginFolder + "PeekView.so"));
    }

    // The view of record AId, loaded as its page shows it; the load's
    // error text and details, or "".
    QString Open(int AId)
    {
        // Takes the same steps as a page: get the service, execute the form request, hand the
        // response to InitView. A later call replaces FView, so pointers to children of the
        // earlier view must not be kept across it.
        FService = FManager.GetPageService(RecordUrl(AId), nullptr);
        FView = std::make_unique<TFileFormView>();
        FView->resize(800, 600);
        FView->InitPageService(FService);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, RecordUrl(AId), QString(), response);
        // InitView alone runs under Raised. An exception from the request above is no load error
        // and leaves Open() as an exception.
        const auto error = quilltest::Raised<EOrviException>([&] { FView->InitView(response, QString()); });
        if (!error)
            return QString();
        // The text becomes "message|detail" when the exception carries details, which is why tests
        // look for a message with contains().
        QString text = error->Message();
        QString detail;
        if (error->GetDetailMsgStr(detail))
            text += u'|' + detail;
        return text;
    }
    QString RecordUrl(int AId) const { return FServer.Url(QStringLiteral("/app/文件/%1").arg(AId)); }
    // Changes how the test server answers from now on. The query is appended as it stands, so
    // parameters are joined with & by the caller.
    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/files?") + AQuery); }

    QAction *Action(const QString &AText) const
    {
        // Matches the text shown at this moment. After locking, a test therefore has to ask for 解锁
        // where it asked for 锁定 before.
        for (QAction *action : FView->findChildren<QAction *>())
            if (action->text() == AText)
                return action;
        // ADD_FAILURE does not end the test, it records which text was looked for before the null
        // goes back to the caller.
        ADD_FAILURE() << "no action " << AText.toStdString();
        return nullptr;
    }
    template <class T>
    T *Child(const QString &AName) const
    {
        // Both the object name and the type have to match, otherwise the result is null.
        return FView->findChild<T *>(AName);
    }
    QString Message() const
    {
        const QLabel *panel = Child<QLabel>("pnlMsg");
        // Open() never shows the view, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the panel would show along with the view; a hidden panel
        // counts as no message.
        return panel->isVisibleTo(FView.get()) ? panel->text() : QString();
    }
    QString HistoryText(int ARow) const
    {
        // Versions take two rows each from row 1 on: the name in the odd row, the creator, time
        // and size in the even row below it.
        return Child<TGxCustomDataGrid>("gridHistory")->GetCells(1, ARow).GetText();
    }
    // What xdg-open was given, one path a line.
    QStringList Opened() const
    {
        QFile log(FBin + "log");
        // No log yet means that nothing was opened, not a failure, so tests can poll this in
        // WaitFor.
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The requests for the file's bytes.
    int ByteRequests() const
    {
        int count = 0;
        // Goes by the Accept header and not by the path, so it counts downloads of whichever file
        // since SetUp reset the server. The bool from contains() adds 0 or 1.
        for (const plat::JsonPtr &request : FServer.Requests())
            count += quilltest::TPlatformServer::HeaderOf(request, "Accept").contains("application/octet-stream");
        return count;
    }
    QList<plat::JsonPtr> Posts(const QString &APath) const
    {
        QList<plat::JsonPtr> posts;
        // The logged path is percent-encoded and is decoded before comparing. The match is exact:
        // a post to /app/文件/7001/options does not count as one to /app/文件/7001.
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString("method") == u"POST"
                && QUrl::fromPercentEncoding(request->GetString("path").toUtf8()) == APath)
                posts.append(request);
        return posts;
    }
    static QStringList PartNames(const plat::JsonPtr &ARequest)
    {
        QStringList names;
        // Keeps the order in which the parts were sent; the tests compare that order too.
        for (const plat::JsonPtr &part : ARequest->Get("parts")->Elements())
            names << part->GetString("name");
        return names;
    }
    static void SetStamp(const QString &APath, qint64 AStamp)
    {
        // The first entry is the access time, the second the modification time, both in whole
        // seconds. A fixed stamp makes a change visible even when the file is written within the
        // same clock tick as its download.
        const timespec times[2] = {{AStamp, 0}, {AStamp, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(APath).constData(), times, 0), 0);
    }

    QString FPluginFolder;
    QString FBin;
    // The raw bytes of PATH as SetUp found them, put back unchanged by TearDown.
    QByteArray FPath;
    // Not owned: it comes from FManager and is not deleted here.
    TOrviPageService *FService = nullptr;
    std::unique_ptr<TFileFormView> FView;
    // Answers are used up one for each form, and OK is given when none is queued. A test that
    // needs Yes has to queue mrYes before it triggers the action.
    netviewstest::TModalSpy FModal;
};

TEST_F(TFileFormViewTest, is_registered_for_its_content_type_as_file_form)
{
    // This test makes both registers itself and frees them in the opposite order at its end; what
    // FindViewClass returned is read before that.
    TOrviBizContentProcessRegister::Create();
    TOrviContentTypeMapViewRegister::Create();

    RegisterFileFormView();

    const TOrviViewClass *found = TOrviContentTypeMapViewRegister::FindViewClass("application/x-orvi-fileform+json");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, "FileFormView");
    EXPECT_EQ(TFileFormView().GetFormViewClassID(), "fileForm");
    TOrviContentTypeMapViewRegister::Free();
    TOrviBizContentProcessRegister::Free();
}

TEST_F(TFileFormViewTest, an_executable_is_not_previewed_and_its_bytes_are_not_fetched)
{
    // With the plug-in in place the message cannot come from a missing plug-in, so the refusal
    // must be due to the kind of file.
    WithPeekView();

    ASSERT_EQ(Open(7002), "");

    EXPECT_EQ(Message(), "当前文件不支持预览");
    EXPECT_FALSE(Action("预览")->isVisible());
    EXPECT_FALSE(Action("编辑")->isVisible());
    EXPECT_EQ(ByteRequests(), 0);
}

TEST_F(TFileFormViewTest, a_name_with_its_type_is_kept_and_the_history_lists_the_newest_first)
{
    WithPeekView();

    ASSERT_EQ(Open(7001), "");

    EXPECT_EQ(FView->GetCaption(), "报告.docx");
    // The edit field shows the name without its type, while the caption keeps 报告.docx whole.
    EXPECT_EQ(Child<QLineEdit>("edtFileCaption")->text(), "报告");
    EXPECT_EQ(Child<QLabel>("lblFileSize")->text(), "1.50KB");
    EXPECT_EQ(Child<QLabel>("lblCreateTime")->text(), "2025-01-02 03:04:05 (张三)");
    EXPECT_EQ(Child<QLabel>("lblEditTime")->text(), "2025-01-02 03:04:05 (张三)");
    // Three versions of two rows each and one further row: 3 * 2 + 1 = 7.
    EXPECT_EQ(Child<TGxCustomDataGrid>("gridHistory")->RowCount(), 7);
    const QString created = QStringLiteral("张三 创建于2025-01-02 03:04:05 ");
    EXPECT_EQ(HistoryText(1), "【当前】报告.docx");
    // The grid puts a space between number and unit, "1.50 KB", where the size label writes
    // "1.50KB".
    EXPECT_EQ(HistoryText(2), created + "1.50 KB");
    EXPECT_EQ(HistoryText(3), "报告.docx");
    EXPECT_EQ(HistoryText(4), created + "1.00 MB");
    EXPECT_EQ(HistoryText(6), created + "1.00 KB");
    EXPECT_EQ(Action("锁定")->data().toInt(), 19);
}

TEST_F(TFileFormViewTest, the_size_label_shows_bytes_kilobytes_or_megabytes)
{
    const struct
    {
        // 1024 still reads as bytes, so the step to KB lies above it. 1536 / 1024 gives 1.50,
        // 1048577 lies one byte over a megabyte, and 3221225472 / 1048576 gives 3072.00 because MB
        // is the largest unit. The last size also exceeds a signed 32-bit integer.
        const char *Size;
        const char *Text;
    } cases[] = {{"1024", "1024Byte"}, {"1536", "1.50KB"}, {"1048577", "1.00MB"}, {"3221225472", "3072.00MB"}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.Size);
        Hook(QStringLiteral("size=") + c.Size);

        ASSERT_EQ(Open(7002), "");

        EXPECT_EQ(Child<QLabel>("lblFileSize")->text(), c.Text);
    }
}

TEST_F(TFileFormViewTest, a_missing_or_empty_main_table_fails_the_load)
{
    Hook("mainTable=none");
    // The second Open() sits in the failure message, so the record is loaded again only when the
    // check fails.
    EXPECT_TRUE(Open(7001).contains("返回数据集中找不到[文件]主表数据")) << Open(7001).toStdString();
    // With none the table is absent from the answer, with empty it is there without a row; the two
    // have to give different messages.
    Hook("mainTable=empty");
    EXPECT_TRUE(Open(7001).contains("返回主表数据为空"));
}

TEST_F(TFileFormViewTest, without_query_or_edit_rights_nothing_is_previewed)
{
    WithPeekView();
    // Takes away both rights. The same record with the same plug-in is previewed in the next test,
    // so the refusal here comes from the rights alone.
    Hook("drop=query&drop=update");

    ASSERT_EQ(Open(7005), "");

    EXPECT_EQ(Message(), "没有预览权限");
    EXPECT_FALSE(Action("预览")->isVisible());
    EXPECT_EQ(ByteRequests(), 0);
}

TEST_F(TFileFormViewTest, a_text_is_downloaded_into_a_new_folder_and_shown_by_peekview)
{
    WithPeekView();

    ASSERT_EQ(Open(7005), "");

    const QFileInfo local(FView->DownloadFileName());
    EXPECT_EQ(local.fileName(), "说明.txt");
    // The folder is named by a UUID in lower-case hex without braces, so copies with equal file
    // names do not overwrite each other.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(local.dir().dirName())
                    .hasMatch());
    EXPECT_TRUE(local.absolutePath().contains("/TemporaryFiles/"));
    QFile file(local.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "预览的文字");
    // Searched below pnlPlugin, since the form has a QPlainTextEdit of its own, mmoDescription,
    // that a search of the whole view could return.
    const auto *shown = Child<TOrviPluginView>("pnlPlugin")->findChild<QPlainTextEdit *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->toPlainText(), "预览的文字");
    EXPECT_EQ(Message(), "");
}

TEST_F(TFileFormViewTest, without_a_plugin_preview_hands_the_file_to_the_desktop)
{
    ASSERT_EQ(Open(7005), "");
    EXPECT_EQ(Message(), "没有插件支持预览, 点击预览调用系统工具进行预览");
    // Loading alone fetches nothing here; the bytes are requested when the preview is clicked,
    // which makes the count 1 below.
    EXPECT_EQ(ByteRequests(), 0);

    Action("预览")->trigger();

    // xdg-open runs as a process of its own, so its log line may come after trigger() has
    // returned.
    ASSERT_TRUE(quilltest::WaitFor([&] { return !Opened().isEmpty(); }));
    EXPECT_EQ(Opened(), QStringList{FView->DownloadFileName()});
    EXPECT_EQ(ByteRequests(), 1);
}

TEST_F(TFileFormViewTest, editing_locks_opens_the_copy_and_uploads_it_once_after_its_changes)
{
    ASSERT_EQ(Open(7001), "");

    Action("编辑")->trigger();

    ASSERT_FALSE(FModal.Shown.isEmpty());
    EXPECT_TRUE(FModal.Shown[0].startsWith("锁定文件|锁定文件后除你之外的所有协作成员将不能修改文件"));
    const QList<plat::JsonPtr> options = Posts("/app/文件/7001/options");
    ASSERT_EQ(options.size(), 1);
    // The lock is posted together with the version of the record the view holds, here 3.
    EXPECT_EQ(options[0]->Get("parts")->Elements().at(0)->GetString("text"), R"({"m_edit_lock":true,"orviVersion":3})");
    EXPECT_EQ(Action("解锁")->data().toInt(), 20);
    const QString copy = FView->DownloadFileName();
    ASSERT_TRUE(quilltest::WaitFor([&] { return Opened() == QStringList{copy}; }));
    EXPECT_TRUE(FView->FileSystemWatcher().Actived());

    // Plays an editor that saves twice before the upload, to show that both changes end in a
    // single post.
    for (int save = 1; save <= 2; ++save) {
        // Cleared so that the star awaited below belongs to this pass. In the second pass the
        // caption would otherwise still be starred from the first, and the wait would end at once.
        FView->SetCaption(QString());
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("edited");
        file.close();
        // The passes get 1704103210 and 1704103220, so the second write differs from the first in
        // its stamp as well.
        SetStamp(copy, 1704103200 + 10 * save);
        ASSERT_TRUE(quilltest::WaitFor([&] { return FView->GetCaption() == u"*报告.docx"; }));
        EXPECT_TRUE(FView->AutoSaveTimer().isActive());
    }
    EXPECT_EQ(FView->AutoSaveTimer().interval(), 5000);
    EXPECT_TRUE(Posts("/app/文件/7001").isEmpty());

    // Called directly to spare the test the wait of 5000 ms. Up to here the changes had only
    // started the timer and posted nothing.
    FView->tmrAutoSaveTimer();

    const QList<plat::JsonPtr> saves = Posts("/app/文件/7001");
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(PartNames(saves[0]), (QStringList{"formJson", "file"}));
    EXPECT_FALSE(FView->AutoSaveTimer().isActive());
    EXPECT_EQ(FView->GetCaption(), "报告.docx");
    // One version more than the 7 rows after loading: two rows are added.
    EXPECT_EQ(Child<TGxCustomDataGrid>("gridHistory")->RowCount(), 9);
    EXPECT_EQ(HistoryText(1), "【当前】报告.docx");
}

TEST_F(TFileFormViewTest, the_lock_button_asks_and_sets_the_opposite_of_the_lock)
{
    ASSERT_EQ(Open(7001), "");
    // One Yes for each of the two questions, which come up in this order.
    FModal.Answers = {mrYes, mrYes};

    Action("锁定")->trigger();
    Action("解锁")->trigger();

    EXPECT_EQ(FModal.Shown, (QStringList{"询问|确定执行锁定吗", "询问|确定执行解锁吗"}));
    const QList<plat::JsonPtr> options = Posts("/app/文件/7001/options");
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[0]->Get("parts")->Elements().at(0)->GetString("text"), R"({"m_edit_lock":true,"orviVersion":3})");
    // The first post raised the version from 3 to 4, and the view has to send the new number with
    // the next one.
    EXPECT_EQ(options[1]->Get("parts")->Elements().at(0)->GetString("text"), R"({"m_edit_lock":false,"orviVersion":4})");
    EXPECT_EQ(Action("锁定")->data().toInt(), 19);
}

TEST_F(TFileFormViewTest, another_local_file_goes_up_as_a_new_version)
{
    ASSERT_EQ(Open(7001), "");
    const QString chosen = quilltest::MakeTempDir("fileform-upload") + "新版.docx";
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("new version");
    file.close();
    TOrviChoiceDialogs choices;
    // Takes the place of the open dialog: it fills in the file name, and true stands for a
    // confirmed choice.
    choices.ChooseOpenFile = [&](TOrviFileChoice &AChoice) {
        AChoice.FileName = chosen;
        return true;
    };
    // Has to live until the action has run. The lambda refers to chosen, which is declared earlier
    // and so outlives the scope.
    const TOrviChoiceDialogsScope scope(choices);

    Action("上传新版本")->trigger();

    const QList<plat::JsonPtr> saves = Posts("/app/文件/7001");
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(PartNames(saves[0]), (QStringList{"formJson", "file"}));
    EXPECT_EQ(saves[0]->Get("parts")->Elements().at(1)->GetString("text"), "new version");
    EXPECT_EQ(Child<TGxCustomDataGrid>("gridHistory")->RowCount(), 9);
    // "new version" has 11 characters of one byte each.
    EXPECT_EQ(Child<QLabel>("lblFileSize")->text(), "11Byte");
    // The record keeps its name although the chosen file was called 新版.docx.
    EXPECT_EQ(FView->GetCaption(), "报告.docx");
}

TEST_F(TFileFormViewTest, the_download_goes_to_the_chosen_file_under_the_proposed_name)
{
    ASSERT_EQ(Open(7003), "");
    const QString chosen = quilltest::MakeTempDir("fileform-download") + "saved.txt";
    QString proposed;
    TOrviChoiceDialogs choices;
    choices.ChooseSaveFile = [&](TOrviFileChoice &AChoice) {
        // The proposal is noted before the choice overwrites it in the same field.
        proposed = AChoice.FileName;
        AChoice.FileName = chosen;
        return true;
    };
    const TOrviChoiceDialogsScope scope(choices);

    Action("下载")->trigger();

    EXPECT_EQ(QFileInfo(proposed).fileName(), "x.txt");
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "上级目录之外");
    EXPECT_EQ(FModal.Shown, QStringList{"提示|下载完成"});
}

TEST_F(TFileFormViewTest, a_copy_whose_stamp_changed_unnoticed_is_downloaded_again)
{
    WithPeekView();
    ASSERT_EQ(Open(7005), "");
    const QString first = FView->DownloadFileName();

    // Only the modification time changes, the content stays as it was. That is enough for the view
    // to stop using this copy.
    SetStamp(first, 1704103200);
    Action("预览")->trigger();

    EXPECT_NE(FView->DownloadFileName(), first);
    EXPECT_NE(QFileInfo(FView->DownloadFileName()).absolutePath(), QFileInfo(first).absolutePath());
    // One request from loading and one from the click.
    EXPECT_EQ(ByteRequests(), 2);
}

TEST_F(TFileFormViewTest, saving_an_empty_name_asks_for_one)
{
    ASSERT_EQ(Open(7001), "");
    // Blanks only: the name is trimmed before it is checked, so this counts as empty.
    Child<QLineEdit>("edtFileCaption")->setText("  ");
    // The change is not noticed within setText() but a little later, hence the wait before saving.
    ASSERT_TRUE(quilltest::WaitFor([&] { return FView->GetIsChanged(); }));
    auto *tabs = FView->findChild<QTabWidget *>();
    tabs->setCurrentIndex(1);

    Child<QPushButton>("btnSave")->click();

    EXPECT_EQ(FModal.Shown, QStringList{"提示|文件名称为空"});
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "文件属性");
    EXPECT_TRUE(Posts("/app/文件/7001").isEmpty());
}

TEST_F(TFileFormViewTest, a_changed_name_and_description_are_saved_without_the_file)
{
    ASSERT_EQ(Open(7005), "");
    Child<QLineEdit>("edtFileCaption")->setText(" 新说明 ");
    Child<QPlainTextEdit>("mmoDescription")->setPlainText(" 第二版 ");
    ASSERT_TRUE(quilltest::WaitFor([&] { return FView->GetIsChanged(); }));
    // The star is set before the stored name; the caption takes the new name after the save.
    EXPECT_EQ(FView->GetCaption(), "*说明.txt");

    // Answers false although the post below shows that the row went up. With nothing changed any
    // more, the last line of the test gets true.
    EXPECT_FALSE(FView->Save());

    const QList<plat::JsonPtr> saves = Posts("/app/文件/7005");
    ASSERT_EQ(saves.size(), 1);
    // The bytes did not change, so there is no part named file.
    EXPECT_EQ(PartNames(saves[0]), QStringList{"formJson"});
    const plat::JsonPtr commit =
        plat::TJsonNode::Parse(saves[0]->Get("parts")->Elements().at(0)->GetString("text"));
    const plat::JsonPtr row = commit->Get("dataTableList")->Elements().at(0)->Get("updatedRecList")->Elements().at(0);
    // Cells are addressed by position: 0 holds the name, trimmed and with its type .txt put back,
    // and 3 the trimmed description.
    EXPECT_EQ(row->Elements().at(0)->AsString(), "新说明.txt");
    EXPECT_EQ(row->Elements().at(3)->AsString(), "第二版");
    EXPECT_EQ(FView->GetCaption(), "新说明.txt");
    EXPECT_EQ(Child<QPlainTextEdit>("mmoDescription")->toPlainText(), "第二版");
    EXPECT_TRUE(FView->Save());
}

TEST_F(TFileFormViewTest, a_save_answered_without_the_file_row_is_shown_as_an_error)
{
    ASSERT_EQ(Open(7005), "");
    Child<QPlainTextEdit>("mmoDescription")->setPlainText("x");
    ASSERT_TRUE(quilltest::WaitFor([&] { return FView->GetIsChanged(); }));
    // Set after loading, so it is the answer to the save that lacks the row.
    Hook("mainTable=empty");

    EXPECT_FALSE(FView->Save());
    Child<QPlainTextEdit>("mmoDescription")->setPlainText("y");
    // Marks the form as changed at once, so that the second Save() has something to save without
    // waiting.
    FView->SetIsChanged(true);
    EXPECT_FALSE(FView->Save());

    // Both shown as errors; the second never reached the server.
    ASSERT_EQ(FModal.Shown.size(), 2);
    EXPECT_TRUE(FModal.Shown[0].startsWith("出错了")) << FModal.Shown[0].toStdString();
    EXPECT_TRUE(FModal.Shown[1].startsWith("出错了")) << FModal.Shown[1].toStdString();
    EXPECT_EQ(Posts("/app/文件/7005").size(), 1);
}

TEST_F(TFileFormViewTest, a_name_leaving_its_folder_is_written_as_one_private_component)
{
    WithPeekView();

    ASSERT_EQ(Open(7003), "");

    const QFileInfo local(FView->DownloadFileName());
    EXPECT_EQ(local.fileName(), "x.txt");
    EXPECT_TRUE(local.absolutePath().contains("/TemporaryFiles/"));
    // The keyword struct is needed because a function named stat exists as well.
    struct stat file {}, folder {};
    ASSERT_EQ(::stat(QFile::encodeName(local.filePath()).constData(), &file), 0);
    ASSERT_EQ(::stat(QFile::encodeName(local.absolutePath()).constData(), &folder), 0);
    // The mask keeps the permission bits. The file may be read and written by its owner alone, and
    // the folder entered by its owner alone.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

TEST_F(TFileFormViewTest, runnable_files_never_reach_the_desktop)
{
    ASSERT_EQ(Open(7004), "");
    EXPECT_EQ(Message(), "当前文件不支持预览");
    EXPECT_FALSE(Action("预览")->isVisible());

    ASSERT_EQ(Open(7006), "");
    // Unlike 7004, this record still offers the preview after loading. The refusal comes with the
    // click, when the local copy already exists.
    Action("预览")->trigger();

    EXPECT_EQ(QFileInfo(FView->DownloadFileName()).fileName(), "notes.txt");
    EXPECT_EQ(Message(), "当前文件不支持预览");
    // EditFile answers true, yet no watcher runs and nothing is opened, as the log shows below.
    EXPECT_TRUE(FView->EditFile(FView->DownloadFileName()));
    EXPECT_FALSE(FView->FileSystemWatcher().Actived());
    // A started xdg-open would have logged by the time this one has.
    ASSERT_TRUE(plat::OpenWithDefaultProgram(FPluginFolder));
    ASSERT_TRUE(quilltest::WaitFor([&] { return !Opened().isEmpty(); }));
    EXPECT_EQ(Opened(), QStringList{QFileInfo(FPluginFolder).absoluteFilePath()});
}

} // namespace FileFormView_test
