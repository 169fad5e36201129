/*
 * Exercises the batch upload of pictures into stored forms, from reading a folder to the saved
 * picture field, against the local test server. A typical test seeds forms, adjusts the picture
 * field, sets the dialog up, fills grid rows and runs the batch; the order matters, because the
 * dialog takes its size limit from the field at setup. The uploads run in a thread pool, so the
 * tests turn the event loop until the awaited state shows. Results are checked on both sides: in
 * the grid and log, and in the requests and forms the server kept.
 */
#include "BatchUpdateImageView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviBatchUploadTask.h"
#include "OrviBizView.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFolderChoice.h"
#include "OrviInputConfig.h"
#include "OrviReporter.h"
#include "OrviResourceRule.h"
#include "OrviThreadPool.h"
#include "PlatformServer.h"
#include "RulesBizView.h"
#include "pageapp/PageAppTestBed.h"

#include <HttpTransfer.h>
#include <JsonNode.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

const QString StaffTemplate = QStringLiteral("员工");

// SetLimit and SetUseOriginal work on FImage and belong before SetupDialog: a change made later
// leaves the limit of a dialog already set up as it was.
class TBatchUpdateImageViewTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(QStringLiteral("/app/员工/list"));
        FView.InitPageService(FService);
        FView.Rules.ReadFromJson(FServer.Get("/_test/resource-rule")->Get("resourceRule"));
        FMatch.SetName(QStringLiteral("f1"));
        FMatch.SetCaption(QStringLiteral("工号"));
        FImage.SetName(QStringLiteral("f2"));
        FImage.SetCaption(QStringLiteral("照片"));
        // Needed for setup to pass, which turns down a picture field of another type.
        FImage.SetFieldType(lftImage);
        FDialog = std::make_unique<TBatchUpdateImageView>();
    }
    void TearDown() override
    {
        // The dialog goes first, then its workers are waited for, and the server stops last, as a
        // running task may still be talking to it. FPool is null in tests that start no run.
        FDialog.reset();
        if (FPool)
            FPool->Join();
        StopPageApp();
    }

    // Forms of the staff template, one per value; their ids.
    QStringList Seed(const QStringList &AValues)
    {
        // The values travel as one comma-separated parameter, so a value must not hold a comma
        // itself. The ids come back in the order of the values, which the tests rely on when they
        // index them.
        const QString query = QStringLiteral("/_test/bizforms?seedForms=%1&values=%2")
                                  .arg(QString::fromLatin1(QUrl::toPercentEncoding(StaffTemplate)),
                                       QString::fromLatin1(QUrl::toPercentEncoding(AValues.join(u','))));
        QStringList ids;
        const plat::JsonPtr answer = FServer.Get(query);
        for (const plat::JsonPtr &id : answer->Get("formIds")->Elements())
            ids << id->AsString();
        // Drops the seeding request from the record, so that counting starts with the dialog's own
        // requests.
        FServer.Reset();
        return ids;
    }
    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/bizforms?") + AQuery); }

    void SetLimit(int AWidth, int AHeight, TOrviLimitRestrictType AType)
    {
        auto config = std::make_unique<TOrviImageInputConfig>();
        config->IsUseOriginal = false;
        config->UploadLimit = std::make_unique<TOrviUploadLimit>();
        config->UploadLimit->LimitWidth = AWidth;
        config->UploadLimit->LimitHeight = AHeight;
        config->UploadLimit->RestrictType = AType;
        FImage.ControlConfig().SetInputConfig(std::move(config));
    }
    void SetUseOriginal()
    {
        auto config = std::make_unique<TOrviImageInputConfig>();
        config->IsUseOriginal = true;
        FImage.ControlConfig().SetInputConfig(std::move(config));
    }
    void SetupDialog() { FDialog->Setup(FView, &FMatch, &FImage); }

    QString Picture(const QString &AName, int AWidth = 4, int AHeight = 3) const
    {
        const QString path = FFolder.filePath(AName);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(AWidth, AHeight, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The suffix decides: png in either case is written as PNG, anything else as JPEG. A c.gif
        // therefore holds JPEG data and is of use for its name only.
        image.save(path, QFileInfo(AName).suffix().toLower() == u"png" ? "PNG" : "JPEG");
        return path;
    }
    void AddRow(const QString &AMatch, const QString &APath)
    {
        TVornDataGrid &grid = Grid();
        // The count includes the title row, so it is also the index of the new row: a grid with
        // its title alone has count 1, and the row added is row 1.
        const int row = grid.RowCount();
        grid.SetRowCount(row + 1);
        grid.GetCells(TBatchUpdateImageView::MatchDataCol, row).SetAsString(AMatch);
        grid.GetCells(TBatchUpdateImageView::ImagePathCol, row).SetAsString(APath);
    }
    TVornDataGrid &Grid() const { return FDialog->Grid(); }
    QString Cell(int ACol, int ARow) const { return Grid().GetCells(ACol, ARow).GetAsString(); }
    QString Status(int ARow) const { return Cell(TBatchUpdateImageView::ProgressCol, ARow); }
    std::uint32_t RowColor(int ARow) const { return Grid().GetRowObject(ARow).Style().BgColor(); }
    QStringList LogLines() const { return FDialog->Log().toPlainText().split(u'\n'); }

    void Start()
    {
        // The same click pauses a batch that is running, so Start is for an idle dialog. The pool
        // is then kept by the test as well, so that it can be joined after the dialog is gone.
        FDialog->ExecuteClick();
        FPool = FDialog->Pool();
    }
    // Runs the event loop until the condition holds, at most 30 s.
    template <class TCondition>
    static bool WaitFor(TCondition ACondition)
    {
        QDeadlineTimer deadline(30000);
        // Turning the loop instead of sleeping lets the dialog handle its events, without which
        // its state would not move on.
        while (!ACondition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Asked once more, so that a condition met in the last turn before the deadline still
        // counts.
        return ACondition();
    }
    void RunBatch()
    {
        Start();
        ASSERT_TRUE(WaitFor([this] { return !FDialog->IsRunning(); }));
    }
    QList<plat::JsonPtr> RequestsTo(const QString &AMethod, const QString &APathStart) const
    {
        QList<plat::JsonPtr> found;
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString("method") == AMethod
                && QUrl::fromPercentEncoding(request->GetString("path").toUtf8()).startsWith(APathStart))
                found << request;
        return found;
    }
    static QString PartText(const plat::JsonPtr &ARequest, const QString &AName)
    {
        for (const plat::JsonPtr &part : ARequest->Get("parts")->Elements())
            if (part->GetString("name") == AName)
                return part->GetString("text");
        return QString();
    }
    QByteArray Download(const QString &APath) const
    {
        plat::THttpRequestData request;
        request.URL = FServer.Url(APath);
        return plat::THttpTransfer::Perform(request, {}).Answer.Body;
    }
    QList<plat::JsonPtr> Uploads() const { return RequestsTo("POST", QStringLiteral("/app/员工/file")); }
    QList<plat::JsonPtr> Saves() const
    {
        QList<plat::JsonPtr> saves;
        // The prefix also fits the uploads, which end in /file and are left out below. The form
        // query goes to /app/query/ and does not fit.
        for (const plat::JsonPtr &request : RequestsTo("POST", QStringLiteral("/app/员工/")))
            if (!QUrl::fromPercentEncoding(request->GetString("path").toUtf8()).endsWith(u"/file"))
                saves << request;
        return saves;
    }
    // The picture field of a stored form.
    QString StoredPicture(const QString &AFormID) const
    {
        const plat::JsonPtr form = FServer.Get(QStringLiteral("/app/%1/%2")
                                                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(StaffTemplate)),
                                                        AFormID));
        const plat::JsonPtr table = form->Get("dataTableList")->Elements().front();
        const std::vector<plat::JsonPtr> fields = table->Get("fieldList")->Elements();
        const plat::JsonPtr row = table->Get("valueList")->Elements().front();
        // Field names and row values are parallel lists: with f2 at index 1, the picture is
        // element 1 of the first row. A table without f2 gives an empty string.
        for (std::size_t col = 0; col < fields.size(); ++col)
            if (fields[col]->AsString() == u"f2")
                return row->Elements().at(col)->AsString();
        return QString();
    }

    excelimporttest::TRulesBizView FView{StaffTemplate};
    TOrviDataFieldMap FMatch;
    TOrviDataFieldMap FImage;
    QTemporaryDir FFolder;
    TOrviRecordingReporter FReporter;
    TOrviReporterScope FReporterScope{FReporter};
    std::unique_ptr<TBatchUpdateImageView> FDialog;
    TspRef<TOrviThreadPool> FPool;
};

// Gives the message of the refusal, or an empty string when the setup passed.
QString SetupError(const std::function<void()> &ASetup)
{
    try {
        ASetup();
    } catch (const Exception &E) {
        return E.Message();
    }
    return QString();
}

} // namespace

TEST_F(TBatchUpdateImageViewTest, setup_refuses_fields_that_do_not_fit_an_upload)
{
    TOrviDataFieldMap text;
    text.SetCaption(QStringLiteral("照片"));
    // Set from the start, yet the first three calls still report their field: the fields are
    // checked before the limit, and the width of 0 is met only when both fields fit. The field
    // named text has no image type, which is what the third call trips over.
    SetLimit(0, 100, lrtScaleDown);

    EXPECT_EQ(SetupError([&] { FDialog->Setup(FView, nullptr, &FImage); }),
              "批量上传图片操作配置中匹配数据项为空, 请联系设计人员检查!");
    EXPECT_EQ(SetupError([&] { FDialog->Setup(FView, &FMatch, nullptr); }),
              "批量上传图片操作配置中图片数据项为空, 请联系设计人员检查!");
    EXPECT_EQ(SetupError([&] { FDialog->Setup(FView, &FMatch, &text); }),
              "批量上传图片操作配置中[照片]不是图形数据项, 请联系设计人员检查!");
    EXPECT_EQ(SetupError([&] { SetupDialog(); }), "图片上传尺寸不能为0,请联系设计人员检查!");
}

TEST_F(TBatchUpdateImageViewTest, setup_titles_the_columns_and_reads_the_limit)
{
    SetupDialog();
    // Comes from a field without an input config, which gives 600 by 800. The second dialog is set
    // up after the field was changed to keep originals and has no limit at all.
    const TOrviUploadLimit *defaultLimit = FDialog->UploadLimit();
    SetUseOriginal();
    TBatchUpdateImageView original;
    original.Setup(FView, &FMatch, &FImage);

    ASSERT_NE(defaultLimit, nullptr);
    EXPECT_EQ(defaultLimit->LimitWidth, 600);
    EXPECT_EQ(defaultLimit->LimitHeight, 800);
    EXPECT_EQ(original.UploadLimit(), nullptr);
    EXPECT_EQ(Grid().Columns(1).Title(), "工号(匹配项)");
    EXPECT_EQ(Grid().Columns(2).Title(), "附件信息");
    EXPECT_EQ(Grid().Columns(3).Title(), "照片(图片文件路经)");
    EXPECT_EQ(Grid().Columns(4).Title(), "状态");
    EXPECT_EQ(FDialog->GetHabitKey(), "batchUpdateFormImage");
}

TEST_F(TBatchUpdateImageViewTest, a_folder_gives_its_own_pictures_sorted_by_name_and_reloading_asks_first)
{
    SetupDialog();
    // The names cover the rules of the search: suffixes count in either case, gif is not taken,
    // and subfolders are not entered. That leaves two rows, sorted without regard to case, as B
    // would otherwise come before a.
    for (const char *name : {"B.PNG", "a.jpeg", "c.gif", "sub/d.png"})
        Picture(QString::fromLatin1(name));
    // Answers in place of the folder dialog; true means that a folder was chosen.
    const TOrviFolderChoiceScope scope([this](QString &AFolder) {
        AFolder = FFolder.path();
        return true;
    });

    FDialog->LoadByImageFile(false);
    FReporter.QueueAnswer(TOrviAnswer::No);
    // A mark in the first row that a reload would overwrite: it survives the No and gives way to
    // "a" after the Yes.
    Grid().GetCells(1, 1).SetAsString(QStringLiteral("kept"));
    FDialog->LoadByImageFile(true);

    ASSERT_EQ(Grid().RowCount(), 3);
    EXPECT_EQ(Cell(1, 1), "kept");
    EXPECT_EQ(Cell(1, 2), "B");
    EXPECT_EQ(Cell(3, 1), FFolder.path() + "/a.jpeg");
    EXPECT_EQ(Cell(3, 2), FFolder.path() + "/B.PNG");
    // One question for two loads: the first, called with false, did not ask.
    ASSERT_EQ(FReporter.Questions().size(), 1u);
    EXPECT_EQ(FReporter.Questions()[0], "重新加载数据会清空当前的数据，确认要重新载加吗?");
    FReporter.QueueAnswer(TOrviAnswer::Yes);
    FDialog->LoadByImageFile(true);
    EXPECT_EQ(Cell(1, 1), "a");
}

TEST_F(TBatchUpdateImageViewTest, a_run_queries_blocks_of_ten_and_uploads_every_matched_row)
{
    QStringList values;
    // Three digits in base 10, filled with zeros: 7 becomes E007 and 22 becomes E022.
    for (int i = 1; i <= 22; ++i)
        values << QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0'));
    const QStringList ids = Seed(values);
    SetupDialog();
    const QString picture = Picture(QStringLiteral("p.png"));
    // E001 stands in two rows, so there are 23 rows for 22 forms, and from row 3 on, row r holds
    // values[r - 2].
    AddRow(values[0], picture);
    AddRow(values[0], picture);
    for (int i = 1; i < 22; ++i)
        AddRow(values[i], picture);

    RunBatch();

    const QList<plat::JsonPtr> queries = RequestsTo("POST", QStringLiteral("/app/query/员工"));
    ASSERT_EQ(queries.size(), 3);
    std::vector<int> sizes;
    for (const plat::JsonPtr &query : queries) {
        const plat::JsonPtr filter = plat::TJsonNode::Parse(PartText(query, "queryParams"))->Get("filter");
        ASSERT_EQ(filter->Elements().size(), 1u);
        const plat::JsonPtr item = filter->Elements()[0];
        EXPECT_EQ(item->GetString("filterField"), "f1");
        const std::vector<plat::JsonPtr> expressions = item->Get("expressionList")->Elements();
        sizes.push_back(int(expressions.size()));
        for (std::size_t i = 0; i < expressions.size(); ++i) {
            EXPECT_EQ(expressions[i]->GetInteger("operator"), 0);
            // The first expression alone is joined with "and", the later ones with "or", so that a
            // form matching any one value of the block is found.
            EXPECT_EQ(expressions[i]->GetBoolean("isAnd"), i == 0);
        }
    }
    // Sorted, so that the test does not depend on the order in which the blocks reach the server.
    // 23 rows make blocks of 10, 10 and 3, with the doubled E001 sent twice.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{3, 10, 10}));
    EXPECT_EQ(Status(1), "成功");
    EXPECT_EQ(RowColor(1), 0x408000u);
    // There is one form for E001 and the first row takes it, so the second row finds none left and
    // uploads nothing: 22 uploads for 23 rows.
    EXPECT_EQ(Status(2), "没有匹配上");
    EXPECT_EQ(RowColor(2), 0x0000FFu);
    EXPECT_EQ(Status(23), "成功");
    // The tag of a row holds the id of the form it was matched to; row 23 is values[21].
    EXPECT_EQ(Grid().GetRowObject(23).Tag, ids[21]);
    EXPECT_EQ(Uploads().size(), 22);
    EXPECT_FALSE(StoredPicture(ids[0]).isEmpty());
    EXPECT_EQ(StoredPicture(ids[0]), Grid().GetCells(TBatchUpdateImageView::ImageDataCol, 1).Note());
    const QStringList lines = LogLines();
    // The closing lines stand at the top of the log, the result above the end of the batch.
    EXPECT_EQ(lines[0], "有未成功的上传记录，可以重新点击【开始上传】进行重新上传");
    EXPECT_EQ(lines[1], "批量上传结束");
    EXPECT_TRUE(lines.contains("[错误]匹配项:E001:没有匹配上"));
    EXPECT_TRUE(lines.contains("[信息]匹配项:E022:正在上传数据"));
    EXPECT_TRUE(FDialog->HasSuccUploaded());
    EXPECT_EQ(FDialog->ExecuteButton().text(), "开始上传");
}

TEST_F(TBatchUpdateImageViewTest, a_fully_successful_run_ends_with_all_uploaded_and_drops_empty_rows)
{
    const QStringList ids = Seed({QStringLiteral("A1")});
    SetupDialog();
    AddRow(QString(), QString());
    AddRow(QStringLiteral("A1"), Picture(QStringLiteral("a.png")));
    AddRow(QString(), QString());

    RunBatch();

    // The title and A1: the empty rows on both sides are dropped, which moves A1 from row 2 to row
    // 1.
    EXPECT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(Status(1), "成功");
    EXPECT_EQ(LogLines()[0], "所有记录已经成功上传");
    EXPECT_EQ(LogLines()[1], "批量上传结束");
}

TEST_F(TBatchUpdateImageViewTest, a_scaled_down_picture_uploads_a_fitting_png_and_leaves_the_folder_alone)
{
    Seed({QStringLiteral("A1")});
    SetLimit(100, 100, lrtScaleDown);
    SetupDialog();
    AddRow(QStringLiteral("A1"), Picture(QStringLiteral("big.jpg"), 400, 300));
    // Listed before the run, to show that the smaller copy is not left beside the user's picture.
    const QStringList before = QDir(FFolder.path()).entryList(QDir::Files);

    RunBatch();

    ASSERT_EQ(Uploads().size(), 1);
    const plat::JsonPtr request = Uploads()[0];
    EXPECT_EQ(request->Get("parts")->Elements()[0]->GetString("filename"), "big_Thumbnail.png");
    EXPECT_EQ(Status(1), "成功");
    EXPECT_EQ(QDir(FFolder.path()).entryList(QDir::Files), before);
    // The note in column 2 keeps the data of the upload as JSON, and its fileId leads to the file
    // the server stored.
    const plat::JsonPtr info = plat::TJsonNode::Parse(Grid().GetCells(2, 1).Note());
    const QImage sent = QImage::fromData(
        Download(QStringLiteral("/app/%1/file/%2")
                     .arg(QString::fromLatin1(QUrl::toPercentEncoding(StaffTemplate)), info->GetString("fileId"))),
        "PNG");
    // The tighter side decides: 100 / 400 is a quarter, so 300 becomes 75 and the proportions
    // hold.
    EXPECT_EQ(sent.size(), QSize(100, 75));
}

TEST_F(TBatchUpdateImageViewTest, limits_and_missing_files_fail_their_rows)
{
    Seed({QStringLiteral("A1"), QStringLiteral("A2")});
    // With lrtError a picture beyond the limit fails its row, where lrtScaleDown would shrink it;
    // 400 by 300 is beyond 100 by 100.
    SetLimit(100, 100, lrtError);
    SetupDialog();
    AddRow(QStringLiteral("A1"), Picture(QStringLiteral("big.png"), 400, 300));
    const QString missing = FFolder.filePath(QStringLiteral("none.png"));
    AddRow(QStringLiteral("A2"), missing);

    RunBatch();

    EXPECT_EQ(Status(1), "图片超过指定大小(100 * 100)");
    EXPECT_EQ(Status(2), "文件:" + missing + "不存在");
    EXPECT_EQ(RowColor(2), 0x0000FFu);
    EXPECT_TRUE(Uploads().isEmpty());
}

TEST_F(TBatchUpdateImageViewTest, a_failed_save_is_retried_without_uploading_again)
{
    const QStringList ids = Seed({QStringLiteral("A1"), QStringLiteral("A2")});
    SetupDialog();
    AddRow(QStringLiteral("A1"), Picture(QStringLiteral("a.png")));
    AddRow(QStringLiteral("A2"), Picture(QStringLiteral("b.png")));
    Hook("failSave=1");

    RunBatch();
    // Either row may meet the one failing save, so the status tells which it was; 3 - failed is
    // then the other of rows 1 and 2.
    const int failed = Status(1).startsWith(u"提交表单出错:") ? 1 : 2;
    const int other = 3 - failed;
    // Kept now, because the second run puts its own closing lines at the top.
    const QString firstEnd = LogLines()[0];
    FServer.Reset();
    RunBatch();

    EXPECT_EQ(firstEnd, "有未成功的上传记录，可以重新点击【开始上传】进行重新上传");
    EXPECT_EQ(Status(failed), "成功");
    EXPECT_EQ(Status(other), "成功");
    // The picture uploaded in the first run is used again, so the retry sends no file. The one
    // save is for the failed row, as the finished row is passed over.
    EXPECT_TRUE(Uploads().isEmpty());
    EXPECT_EQ(Saves().size(), 1);
    EXPECT_EQ(LogLines()[0], "所有记录已经成功上传");
    EXPECT_FALSE(StoredPicture(ids[failed - 1]).isEmpty());
}

TEST_F(TBatchUpdateImageViewTest, pausing_a_delayed_upload_ends_without_the_end_lines)
{
    Seed({QStringLiteral("A1")});
    SetupDialog();
    AddRow(QStringLiteral("A1"), Picture(QStringLiteral("a.png")));
    // The delay holds the upload open for 1.5 s, so that the second click falls in the middle of
    // it.
    Hook("uploadDelayMs=1500");

    Start();
    // Either text shows that the upload has begun, as a percentage may already have replaced the
    // first one.
    ASSERT_TRUE(WaitFor([this] { return Status(1) == u"正在开始上传" || Status(1).endsWith(u'%'); }));
    FDialog->ExecuteClick();
    // After Join the workers are done, and one turn of the loop delivers what they had posted.
    // None of it may turn the paused row into a success.
    FPool->Join();
    QCoreApplication::processEvents();

    EXPECT_FALSE(FDialog->IsRunning());
    EXPECT_EQ(FDialog->ExecuteButton().text(), "开始上传");
    EXPECT_FALSE(FDialog->Log().toPlainText().contains(u"批量上传结束"));
    EXPECT_NE(Status(1), "成功");
}

TEST_F(TBatchUpdateImageViewTest, closing_while_running_asks_and_yes_stops_the_batch)
{
    Seed({QStringLiteral("A1")});
    SetupDialog();
    AddRow(QStringLiteral("A1"), Picture(QStringLiteral("a.png")));
    Hook("uploadDelayMs=1000");
    Start();

    bool canClose = true;
    FReporter.QueueAnswer(TOrviAnswer::No);
    FDialog->DoCloseQuery(FDialog.get(), canClose);
    const bool closedOnNo = canClose;
    FReporter.QueueAnswer(TOrviAnswer::Yes);
    // Set back to true, as the No has left false in it and the answer Yes must be judged on its
    // own.
    canClose = true;
    FDialog->DoCloseQuery(FDialog.get(), canClose);
    // The dialog dies right after the batch was stopped. Joining the pool and turning the loop
    // afterwards gives late results of the workers their chance to arrive, which must do no harm
    // without a dialog.
    FDialog.reset();
    FPool->Join();
    QCoreApplication::processEvents();

    EXPECT_FALSE(closedOnNo);
    EXPECT_TRUE(canClose);
    ASSERT_EQ(FReporter.Questions().size(), 2u);
    EXPECT_EQ(FReporter.Questions()[0], "还有图片正在上传，是否直接退出");
}

TEST_F(TBatchUpdateImageViewTest, the_progress_bar_covers_the_share_of_the_status_cell)
{
    SetupDialog();
    AddRow(QStringLiteral("A1"), QStringLiteral("x.png"));

    FDialog->SetRowProgress(1, 40);
    // 40 percent of a width of 200 is 80, measured from the left edge. Once the row has succeeded,
    // the bar is empty.
    const QRect bar = FDialog->ProgressBarRect(1, QRect(10, 20, 200, 18));
    FDialog->MarkRowSucceeded(1);

    EXPECT_EQ(bar, QRect(10, 20, 80, 18));
    EXPECT_TRUE(FDialog->ProgressBarRect(1, QRect(10, 20, 200, 18)).isEmpty());
}

TEST_F(TBatchUpdateImageViewTest, rows_are_inserted_below_or_at_the_current_row_and_deleted_on_yes)
{
    SetupDialog();
    AddRow(QStringLiteral("A"), QString());
    AddRow(QStringLiteral("B"), QString());
    Grid().SetCurRow(1);

    // With row 1 current, A, B becomes A, empty, B, and then empty, A, empty, B, as row 1 stays
    // current and the second insert goes in at it. The insert below the last row adds an empty
    // one, and deleting row 2 takes A away.
    FDialog->InsertBottomRow();
    FDialog->InsertFilterDataRow();
    Grid().SetCurRow(Grid().RowCount() - 1);
    FDialog->InsertBottomRow();
    FReporter.QueueAnswer(TOrviAnswer::Yes);
    Grid().SelectRange(1, 2, 4, 2);
    FDialog->DeleteSelectedRows();

    QStringList matches;
    for (int row = 1; row < Grid().RowCount(); ++row)
        matches << Cell(1, row);
    EXPECT_EQ(matches, (QStringList{"", "", "B", ""}));
    ASSERT_EQ(FReporter.Questions().size(), 1u);
    EXPECT_EQ(FReporter.Questions()[0], "是否删除选中行");
}

TEST_F(TBatchUpdateImageViewTest, a_keep_original_setting_uploads_the_file_as_it_is)
{
    Seed({QStringLiteral("A1")});
    SetUseOriginal();
    SetupDialog();
    // Larger than the 600 by 800 that a field without a config gets, so an unchanged upload shows
    // that no limit was applied.
    const QString path = Picture(QStringLiteral("big.png"), 900, 900);
    AddRow(QStringLiteral("A1"), path);

    RunBatch();

    ASSERT_EQ(Uploads().size(), 1);
    EXPECT_EQ(Uploads()[0]->Get("parts")->Elements()[0]->GetString("filename"), "big.png");
    const plat::JsonPtr info = plat::TJsonNode::Parse(Grid().GetCells(2, 1).Note());
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Bytes are compared and not pictures, as writing the image anew would already count as a
    // change.
    EXPECT_EQ(Download(QStringLiteral("/app/%1/file/%2")
                           .arg(QString::fromLatin1(QUrl::toPercentEncoding(StaffTemplate)), info->GetString("fileId"))),
              file.readAll());
    EXPECT_EQ(Status(1), "成功");
}

TEST(TOrviUploadTask, progress_is_the_rounded_share_sent_and_all_of_nothing)
{
    // Halves round up: 1 of 200 is 0.5 and gives 1, 105 of 1000 is 10.5 and gives 11, while 101 of
    // 1000 is 10.1 and gives 10. So 199 of 200 already shows 100, and a total of 0 counts as fully
    // sent.
    const struct
    {
        std::int64_t Sent, Total;
        int Progress;
    } cases[] = {{0, 200, 0}, {1, 200, 1}, {199, 200, 100}, {101, 1000, 10}, {105, 1000, 11}, {0, 0, 100}};
    for (const auto &item : cases) {
        SCOPED_TRACE(testing::Message() << item.Sent << "/" << item.Total);
        EXPECT_EQ(TOrviUploadTask::ProgressOf(item.Sent, item.Total), item.Progress);
    }
}

TEST(TOrviFormListLoadTask, a_block_without_unfinished_values_builds_no_query)
{
    // The last member marks a finished row. Row 1 is finished and row 2 has no value to match, so
    // nothing is left to ask the server for.
    const std::vector<TOrviBatchImageRow> rows{{1, QStringLiteral("A"), QString(), QString(), true},
                                               {2, QString(), QStringLiteral("/p.png"), QString(), false}};

    EXPECT_TRUE(TOrviFormListLoadTask::BuildQuery(QStringLiteral("f1"), rows).isEmpty());
}

TEST_F(TBatchUpdateImageViewTest, the_status_cell_shows_the_share_sent_while_the_server_answers)
{
    Seed({QStringLiteral("A1")});
    SetupDialog();
    AddRow(QStringLiteral("A1"), Picture(QStringLiteral("a.png"), 300, 300));
    Hook("uploadDelayMs=1500");

    Start();
    // The file is sent before the delayed answer comes, so 100% means sent and not yet saved.
    ASSERT_TRUE(WaitFor([this] { return Status(1) == u"100%"; }));
    // Read while the answer is still awaited, because success takes the bar away.
    const QRect bar = FDialog->ProgressBarRect(1, QRect(0, 0, 120, 20));
    ASSERT_TRUE(WaitFor([this] { return !FDialog->IsRunning(); }));

    EXPECT_EQ(bar, QRect(0, 0, 120, 20));
    EXPECT_EQ(Status(1), "成功");
}
