/*
 * Tests the batch upload dialog together with the real upload action and the new-record helper
 * against a local server. A dialog test scripts the server or the creator where needed, installs
 * with WhileShown what is to happen while the dialog is up, and then calls Execute, inside which
 * that body runs. Afterwards it compares what the dialog showed, the files passed to the creator,
 * the modal messages the spy recorded and the posts the server received. Other tests drive the
 * view or the helper directly, without a modal run.
 */
#include "BatchFileUploadView.h"

#include "NetViewsModalSpy.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFileFormHelper.h"
#include "OrviResourceRule.h"
#include "OrviUploadAction.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <GxCell.h>
#include <GxCustomDataGrid.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtWidgets/QPushButton>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace BatchFileUploadView_test {

const QString NewFilePath = QStringLiteral("/app/文件/new");

// Each pass's files as new records of folder 800 of the local server.
class TFolderUploads : public IOrviUploadHttpActionCreator
{
public:
    explicit TFolderUploads(const TOrviBizPageService &ABizPageService) : FBizPageService(ABizPageService) {}

    TspRef<IOrviHttpThreadAction> CreateUploadAction(const QStringList &AFileList,
                                                     std::weak_ptr<IOrviUploadHttpObserver> AObserver) override
    {
        // Records the files the dialog asked for, even when the action is given others.
        Passes << AFileList;
        // ReportedFiles lets the action announce paths the dialog does not list, a mismatch that
        // an ordinary pass does not produce.
        return spNew<TOrviUploadAction>(ReportedFiles.isEmpty() ? AFileList : ReportedFiles, std::move(AObserver),
                                        FBizPageService, QStringLiteral("文件"), QStringLiteral("800"), QString());
    }

    QList<QStringList> Passes;
    // When set, the action uploads these in place of the pass's files.
    QStringList ReportedFiles;

private:
    TOrviBizPageService FBizPageService;
};

// A page of the local server's folder 800, its application's rules, files
// made by the test and the modal forms answered (the dialog by the test).
class TBatchFileUploadTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(QStringLiteral("/app/文件夹/800/files"));
        FRule.ReadFromJson(FServer.Get("/_test/resource-rule")->Get("resourceRule"));
        FBizPageService.Init(FServer.Url(QStringLiteral("/app/文件夹/800/files")), &FRule, FService);
        FServer.Reset();
        FFolder = quilltest::MakeEmptyTempDir(QStringLiteral("batch-upload"));
    }
    void TearDown() override { StopPageApp(); }

    QString MakeFile(const QString &AName, qint64 ASize = 16) const
    {
        QFile file(FFolder + AName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Growing the file by resize writes no data, which keeps the 50 MiB file of the stop test
        // quick to make.
        EXPECT_TRUE(file.resize(ASize));
        return FFolder + AName;
    }
    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/files?") + AQuery); }
    QList<plat::JsonPtr> NewFilePosts() const
    {
        QList<plat::JsonPtr> posts;
        // The request path arrives percent-encoded, so it is decoded before it is compared with
        // the Chinese path.
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString("method") == u"POST"
                && QUrl::fromPercentEncoding(request->GetString("path").toUtf8()) == NewFilePath)
                posts << request;
        return posts;
    }
    static plat::JsonPtr Part(const plat::JsonPtr &ARequest, const QString &AName)
    {
        for (const plat::JsonPtr &part : ARequest->Get("parts")->Elements())
            if (part->GetString("name") == AName)
                return part;
        // An empty object instead of null lets callers chain GetString without a check.
        return plat::TJsonNode::Object();
    }
    // Files start at grid row 1; column 3 holds the state text, and the postil of column 1 the
    // failure message.
    static QString State(TBatchFileUploadView &AView, int ARow) { return AView.Grid().GetCells(3, ARow).GetText(); }
    static QString Note(TBatchFileUploadView &AView, int ARow) { return AView.Grid().GetCells(1, ARow).Postil(); }
    // Shows the dialog as the page shows it and runs AAct while it is up.
    void WhileShown(std::function<void(TBatchFileUploadView &AView)> AAct)
    {
        // Only installs the hook; AAct runs later, inside the modal call, so locals it captures by
        // reference must be declared before Execute and live until it returns.
        FModal.OnView = [this, AAct](TApiView &AView) {
            auto &view = dynamic_cast<TBatchFileUploadView &>(AView);
            view.show();
            AAct(view);
            // A failed ASSERT in AAct leaves just AAct, so this wait still runs; it ends when the
            // dialog hides or after 60 seconds.
            quilltest::WaitFor([&] { return !view.isVisible(); }, std::chrono::seconds(60));
            // One caption is added per modal run, so the list's length tells how often the dialog
            // was shown.
            FCaptions << view.GetCaption();
        };
    }

    TOrviResourceRule FRule;
    TOrviBizPageService FBizPageService;
    QString FFolder;
    netviewstest::TModalSpy FModal;
    QStringList FCaptions;
};

TEST_F(TBatchFileUploadTest, a_failed_file_is_marked_with_the_servers_message_and_a_retry_sends_only_it)
{
    const QStringList files{MakeFile("a.txt"), MakeFile("b.txt"), MakeFile("c.txt")};
    // The second upload is to fail with this message, which travels in a query string and is
    // therefore percent-encoded.
    Hook(QStringLiteral("failUpload=2&message=") + QString::fromLatin1(QUrl::toPercentEncoding("磁盘已满")));
    TFolderUploads uploads(FBizPageService);
    QStringList succeeded, states, notes;
    bool retryShown = false;
    int postsBeforeRetry = 0;
    WhileShown([&](TBatchFileUploadView &AView) {
        ASSERT_TRUE(quilltest::WaitFor([&] { return AView.RetryButton().isVisibleTo(&AView); }));
        retryShown = true;
        for (int row = 1; row <= 3; ++row) {
            states << State(AView, row);
            notes << Note(AView, row);
        }
        EXPECT_EQ(AView.CancelButton().text(), "退出");
        postsBeforeRetry = int(NewFilePosts().size());
        AView.RetryButton().click();
        // With b.txt up no file is left, so the dialog arms its one-shot close timer.
        ASSERT_TRUE(quilltest::WaitFor([&] { return AView.Timer().isActive(); }));
        EXPECT_EQ(AView.Timer().interval(), TBatchFileUploadView::CloseDelayMs);
        EXPECT_TRUE(AView.Timer().isSingleShot());
        EXPECT_EQ(State(AView, 2), "已上传");
        EXPECT_EQ(Note(AView, 2), "");
    });

    const bool allUp = TBatchFileUploadView::Execute(
        QStringLiteral("上传文件"), uploads, files,
        [&](const QString &AFile, const TOrviUploadResult &) { succeeded << AFile; });

    EXPECT_TRUE(retryShown);
    EXPECT_EQ(states, (QStringList{"已上传", "上传失败", "已上传"}));
    EXPECT_EQ(notes, (QStringList{"", "磁盘已满", ""}));
    EXPECT_EQ(postsBeforeRetry, 3);
    ASSERT_EQ(uploads.Passes.size(), 2);
    EXPECT_EQ(uploads.Passes[1], QStringList{files[1]});
    const QList<plat::JsonPtr> posts = NewFilePosts();
    // Three posts of the first pass plus one of the retry, which is therefore posts[3].
    ASSERT_EQ(posts.size(), 4);
    EXPECT_EQ(Part(posts[3], "file")->GetString("filename"), "b.txt");
    // b.txt comes last because its success belongs to the second pass.
    EXPECT_EQ(succeeded, (QStringList{files[0], files[2], files[1]}));
    EXPECT_TRUE(allUp);
    // A single caption: the retry ran in the same dialog.
    EXPECT_EQ(FCaptions, QStringList{"上传文件"});
}

TEST_F(TBatchFileUploadTest, every_file_up_closes_the_dialog_by_itself_with_ok)
{
    const QStringList files{MakeFile("one.txt"), MakeFile("two.txt")};
    TFolderUploads uploads(FBizPageService);
    bool armed = false;
    WhileShown([&](TBatchFileUploadView &AView) {
        // Both conditions sit in one wait, since the dialog closes itself soon after the timer
        // starts.
        armed = quilltest::WaitFor([&] { return AView.Timer().isActive() && State(AView, 2) == "已上传"; });
        EXPECT_FALSE(AView.RetryButton().isVisibleTo(&AView));
    });

    EXPECT_TRUE(TBatchFileUploadView::Execute(QStringLiteral("上传文件"), uploads, files, {}));

    EXPECT_TRUE(armed);
    EXPECT_EQ(NewFilePosts().size(), 2);
    EXPECT_TRUE(FModal.Shown.isEmpty()) << FModal.Shown.join(" / ").toStdString();
}

TEST_F(TBatchFileUploadTest, the_same_rounded_percentage_is_written_once_and_only_to_the_files_row)
{
    TFolderUploads uploads(FBizPageService);
    // The view is built but never shown, and the paths name no existing files, since the notices
    // are fed to it by hand.
    TBatchFileUploadView view(uploads, {FFolder + "a.txt", FFolder + "b.txt"}, {});
    view.FileStarted(FFolder + "a.txt");

    view.FileProgress(FFolder + "a.txt", 40);
    view.FileProgress(FFolder + "a.txt", 40);
    view.FileProgress(FFolder + "b.txt", 70);
    view.FileProgress(FFolder + "a.txt", 41);

    // Of 40, 40 and 41 for a.txt the repeat is skipped, leaving two writes; b.txt has not started,
    // so its 70 leaves the row as it was.
    EXPECT_EQ(view.ProgressWrites(1), 2);
    EXPECT_EQ(view.ProgressWrites(2), 0);
    EXPECT_EQ(State(view, 1), "上传41%");
    EXPECT_EQ(State(view, 2), "准备上传");
}

TEST_F(TBatchFileUploadTest, stopping_a_large_upload_aborts_its_transfer_and_sends_no_later_file)
{
    // 50 << 20 is 52,428,800 bytes, meant to be still in transfer at the slowed server when the
    // click comes.
    const QStringList files{MakeFile("big.bin", qint64(50) << 20), MakeFile("later.txt")};
    FServer.Get(QStringLiteral("/_test/bizforms?slowReadNext=65536"));
    TFolderUploads uploads(FBizPageService);
    FModal.Answers = {mrYes};
    WhileShown([&](TBatchFileUploadView &AView) {
        // Waits for a percentage such as "上传1%": "上传中" is excluded, and "准备上传" does not begin with
        // "上传".
        ASSERT_TRUE(quilltest::WaitFor([&] { return State(AView, 1).startsWith("上传") && State(AView, 1) != "上传中"; },
                                       std::chrono::seconds(30)));
        AView.CancelButton().click();
    });

    EXPECT_FALSE(TBatchFileUploadView::Execute(QStringLiteral("上传文件"), uploads, files, {}));

    EXPECT_EQ(FModal.Shown, QStringList{"询问|正在上传文件,确定中止上传退出吗?"});
    // The server may notice the dropped connection after Execute has returned, so its state is
    // polled.
    EXPECT_TRUE(quilltest::WaitFor([&] {
        return FServer.Get(QStringLiteral("/_test/bizforms?bodyState=1"))->GetBoolean("aborted");
    }, std::chrono::seconds(30)));
    EXPECT_TRUE(NewFilePosts().isEmpty());
}

TEST_F(TBatchFileUploadTest, a_started_file_that_is_not_listed_is_warned_of)
{
    const QString listed = MakeFile("listed.txt");
    TFolderUploads uploads(FBizPageService);
    uploads.ReportedFiles = {MakeFile("other.txt")};
    // Answers in the order of the two messages checked below: the warning, then the question on
    // leaving.
    FModal.Answers = {mrOk, mrYes};
    WhileShown([&](TBatchFileUploadView &AView) {
        // listed.txt was never sent, so its row stays open and a retry is offered.
        ASSERT_TRUE(quilltest::WaitFor([&] { return AView.RetryButton().isVisibleTo(&AView); }));
        AView.CancelButton().click();
    });

    EXPECT_FALSE(TBatchFileUploadView::Execute(QStringLiteral("上传文件"), uploads, {listed}, {}));

    ASSERT_EQ(FModal.Shown.size(), 2);
    EXPECT_EQ(FModal.Shown[0], "警告|上传的文件" + FFolder + "other.txt不在列表中，请联系开发人员检查");
    EXPECT_EQ(FModal.Shown[1], "询问|还有未上传的文件,确定退出吗?");
}

TEST_F(TBatchFileUploadTest, a_new_record_names_the_file_and_its_last_extension_and_gains_the_file_id)
{
    const QString file = MakeFile("a.b.txt", 5);
    QString fileId, name, type, size;

    // The callback owns the table, which is gone when it returns, so the values are copied out
    // there.
    TOrviFileFormHelper::NewFileForm(FBizPageService, QStringLiteral("文件"), QStringLiteral("800"), QStringLiteral("/文档"),
                                     file, [&](std::unique_ptr<TOrviDataTable> ATable, TOrviDataRow &ARow) {
                                         fileId = ARow.GetAsString(ATable->GetDataColumnIndex("m_file_id"));
                                         name = ARow.GetAsString(ATable->GetDataColumnIndex("m_name"));
                                         size = ARow.GetAsString(ATable->GetDataColumnIndex("m_size"));
                                         EXPECT_EQ(ATable->GetDataColumn("m_file_id")->FieldCaption(), "文件ID");
                                     });

    const QList<plat::JsonPtr> posts = NewFilePosts();
    ASSERT_EQ(posts.size(), 1);
    const plat::JsonPtr commit = plat::TJsonNode::Parse(Part(posts[0], "formJson")->GetString("text"));
    const plat::JsonPtr table = commit->Get("dataTableList")->At(0);
    QStringList fields;
    for (const plat::JsonPtr &field : table->Get("fieldList")->Elements())
        fields << field->AsString();
    // The committed table has no m_file_id; that column is read from the answered table above, so
    // the id comes with the server's answer.
    EXPECT_EQ(fields, (QStringList{"orviId", "m_folder_id", "m_folder_path", "m_name", "m_url", "m_type", "m_size",
                                   "m_file_version"}));
    // Values follow the order of fieldList: At(3) is m_name and At(5) is m_type, the text after
    // the last dot of a.b.txt.
    const plat::JsonPtr row = table->Get("insertRecList")->At(0);
    EXPECT_EQ(row->At(1)->AsString(), "800");
    EXPECT_EQ(row->At(2)->AsString(), "/文档");
    EXPECT_EQ(row->At(3)->AsString(), "a.b.txt");
    EXPECT_EQ(row->At(5)->AsString(), "txt");
    EXPECT_EQ(Part(posts[0], "file")->GetString("filename"), "a.b.txt");
    EXPECT_FALSE(fileId.isEmpty());
    EXPECT_EQ(name, "a.b.txt");
    EXPECT_EQ(size, "5");
}

TEST_F(TBatchFileUploadTest, a_new_record_answered_without_rows_is_an_error)
{
    Hook(QStringLiteral("newAnswer=empty"));
    bool called = false;

    const QString message = quilltest::RaisedMessage<EOrviException>([&] {
        TOrviFileFormHelper::NewFileForm(FBizPageService, QStringLiteral("文件"), QStringLiteral("800"), QString(),
                                         MakeFile("x.txt"),
                                         [&](std::unique_ptr<TOrviDataTable>, TOrviDataRow &) { called = true; });
    });

    // The error is raised before the callback is reached, so a caller is not handed a table
    // without a row.
    EXPECT_EQ(message, "上传文件返回的记录为空，请联系开发人员检查！");
    EXPECT_FALSE(called);
}

} // namespace BatchFileUploadView_test
