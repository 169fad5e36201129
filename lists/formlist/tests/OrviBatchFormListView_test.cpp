// The batch save dialog against the local platform server: batches of
// 500 rows, rejected rows kept red, pictures uploaded once, user accounts
// enciphered, and text files imported after the filled rows.
#include "OrviBatchFormListView.h"

#include "FormListPageFixture.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "HttpView.h"
#include "OrviFieldMap.h"
#include "OrviUserCipher.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>

using namespace formlisttest;

namespace {

// Batches() and Uploads() look for this name in the request path, so they see nothing of a dialog
// opened on another template.
const QString BatchStaff = QStringLiteral("员工");

class TBatchFormListViewTest : public TFormListPageFixture
{
protected:
    void SetUp() override
    {
        TFormListPageFixture::SetUp();
        // The progress dialog of a batch runs its post.
        FSpy.OnView = [](TApiView &AView) {
            AView.show();
            EXPECT_TRUE(quilltest::WaitFor([&] { return !AView.isVisible(); }));
        };
    }
    // The staff template (工号, 姓名, 照片) listed, and the dialog on its list.
    TBatchFormListView &OpenDialog(const QString &ATemplate = BatchStaff,
                                   const QString &AFields = QStringLiteral(
                                       R"([{"name":"f1","caption":"工号","type":0},{"name":"f2","caption":"姓名","type":0},)"
                                       R"({"name":"f3","caption":"照片","type":10}])"))
    {
        Seed(ATemplate, AFields, QStringLiteral(R"([["0","初始",null]])"));
        Open(ListPath(ATemplate));
        // The dialog takes its fields from the list's view, so the list has to be open before
        // InitView. Grid() and the helpers built on it need this dialog.
        FDialog = std::make_unique<TBatchFormListView>();
        FDialog->InitView(*FView);
        return *FDialog;
    }
    TVornDataGrid &Grid() const { return FDialog->Grid(); }
    // Rows 1 to ACount: 工号 "E<row>", 姓名 "员工<row>".
    void Fill(int ACount) const
    {
        // Two rows more than asked for: the header in row 0 and a blank row at the end. The fields
        // start at column 2, so 工号 is 2, 姓名 is 3 and 照片 is 4.
        Grid().SetRowCount(ACount + 2);
        for (int row = 1; row <= ACount; ++row) {
            Grid().GetCells(2, row).SetAsString(QStringLiteral("E%1").arg(row));
            Grid().GetCells(3, row).SetAsString(QStringLiteral("员工%1").arg(row));
        }
    }
    // Sets the server's behaviour for the posts that follow, so it has to be called before
    // SaveClick.
    void Hook(const QString &AQuery) const { FServer.Get("/_test/listactions?" + AQuery); }
    // The batches posted to the list, each its first table's inserted rows.
    QList<plat::JsonPtr> Batches() const
    {
        // The path arrives percent-encoded because of its Chinese name and is decoded before the
        // comparison.
        QList<plat::JsonPtr> batches;
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString("method") == u"POST"
                && QUrl::fromPercentEncoding(request->GetString("path").toUtf8()) == ListPath(BatchStaff))
                for (const plat::JsonPtr &part : request->Get("parts")->Elements())
                    if (part->GetString("name") == u"formJson")
                        batches << plat::TJsonNode::Parse(part->GetString("text"))->Get("dataTableList")->At(0);
        return batches;
    }
    int Uploads() const { return int(FServer.Paths().filter(QStringLiteral("POST /app/%1/file").arg(BatchStaff)).size()); }
    QStringList Column(int ACol) const
    {
        // Index 0 is grid row 1, so row 100 is found at 99; a trailing blank row is included as an
        // empty text.
        QStringList texts;
        for (int row = 1; row < Grid().RowCount(); ++row)
            texts << Grid().GetCells(ACol, row).GetAsString();
        return texts;
    }
    QString Picture(const QString &AName) const
    {
        const QString path = FDir.filePath(AName);
        // A real image is written, since the save checks the content of the file and stops on one
        // that is no picture.
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(qRgb(0, 128, 255));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    QTemporaryDir FDir;
    std::unique_ptr<TBatchFormListView> FDialog;
};

} // namespace

// Five columns are the three fields and two before them that belong to no field; eleven rows are
// the header and ten rows to fill.
TEST_F(TBatchFormListViewTest, the_grid_has_the_hidden_state_column_and_one_column_per_field)
{
    OpenDialog();

    EXPECT_EQ(Grid().ColCount(), 5);
    EXPECT_EQ(Grid().RowCount(), 11);
    EXPECT_FALSE(Grid().GetColVisible(TBatchFormListView::StateCol));
    EXPECT_EQ(FDialog->ColumnField(4)->Caption(), "照片");
    EXPECT_EQ(FDialog->ColumnField(1), nullptr);
}

// 1200 rows make two full batches of 500 and a last one of 200. After a complete success the grid
// is left with its header and one blank row.
TEST_F(TBatchFormListViewTest, twelve_hundred_rows_go_in_three_batches_after_one_hint)
{
    OpenDialog();
    Fill(1200);

    FDialog->SaveClick();

    const QList<plat::JsonPtr> batches = Batches();
    ASSERT_EQ(batches.size(), 3);
    EXPECT_EQ(batches[0]->Get("insertRecList")->Count(), 500);
    EXPECT_EQ(batches[1]->Get("insertRecList")->Count(), 500);
    EXPECT_EQ(batches[2]->Get("insertRecList")->Count(), 200);
    EXPECT_EQ(FSpy.Shown.first(), "提示|导入数据数量过多，系统将分批导入, 每次取500条数据!");
    EXPECT_EQ(FSpy.Shown.last(), "提示|批量导入成功!");
    EXPECT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(FDialog->StateInfo(), "批量导入成功!");
}

// Client ids count the rows from 1, so ids 3 and 7 are E3 and E7. The eight accepted rows leave
// the grid and these two move up to rows 1 and 2, each carrying its error in Tag.
TEST_F(TBatchFormListViewTest, rejected_rows_stay_red_with_their_errors_and_the_others_go)
{
    OpenDialog();
    Fill(10);
    Hook("rejectClientIds=3,7");

    FDialog->SaveClick();

    EXPECT_EQ(Column(2).mid(0, 2), (QStringList{"E3", "E7"}));
    EXPECT_EQ(Grid().GetRowObject(1).Style().BgColor(), 0x0000FFu);
    EXPECT_EQ(Grid().GetRowObject(2).Tag, "客户端拒绝");
    EXPECT_EQ(FDialog->ErrorMemo().toPlainText(), "客户端拒绝");
    EXPECT_TRUE(FDialog->ErrorPages().isVisibleTo(FDialog.get()));
    EXPECT_EQ(FSpy.Shown.last(), "提示|批量操作完成，红色的数据行表示未保存成功，详细参见错误信息!");
    const plat::JsonPtr batch = Batches().first();
    // The id travels as the last field of the batch, which lets the server's answer be matched to
    // the grid row it concerns.
    EXPECT_EQ(batch->Get("fieldList")->At(int(batch->Get("fieldList")->Count()) - 1)->AsString(), "orviClientId");
}

TEST_F(TBatchFormListViewTest, answering_no_after_rejected_rows_stops_before_the_next_batch)
{
    OpenDialog();
    Fill(1200);
    Hook("rejectClientIds=3");
    // The answers are used in order: mrOk for the hint about several batches, mrNo for the
    // question after the first one.
    FSpy.Answers = {mrOk, mrNo};

    FDialog->SaveClick();

    EXPECT_EQ(Batches().size(), 1);
    EXPECT_TRUE(FSpy.Shown[1].contains("批量导入有1条记录未成功，是否继续保存?")) << FSpy.Shown[1].toStdString();
    EXPECT_EQ(Column(2).first(), "E3");
    // Of rows 1 to 500 only E3 stays, so the first row not yet sent, E501, follows directly after
    // it.
    EXPECT_EQ(Column(2).at(1), "E501");
}

TEST_F(TBatchFormListViewTest, one_picture_in_five_rows_is_uploaded_once)
{
    OpenDialog();
    Fill(5);
    const QString picture = Picture("face.png");
    for (int row = 1; row <= 5; ++row)
        Grid().GetCells(4, row).SetAsString(picture);

    FDialog->SaveClick();

    EXPECT_EQ(Uploads(), 1);
    const plat::JsonPtr batch = Batches().first();
    // The column is looked up by field name, as its place in the posted list is not that of the
    // grid.
    const int col = [&] {
        for (int i = 0;; ++i)
            if (batch->Get("fieldList")->At(i)->AsString() == u"f3")
                return i;
    }();
    const plat::JsonPtr first = plat::TJsonNode::Parse(batch->Get("insertRecList")->At(0)->At(col)->AsString());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetString("fileName"), "face.png");
    // The fifth row must refer to the same uploaded file as the first, which shows that the
    // upload's answer is reused.
    EXPECT_EQ(batch->Get("insertRecList")->At(4)->At(col)->AsString(),
              batch->Get("insertRecList")->At(0)->At(col)->AsString());
}

// Files are checked before anything is sent, so a bad path leaves no upload and no batch behind,
// and the grid's cursor moves to the cell at fault. Rows 1 and 3 have no picture, which is
// allowed.
TEST_F(TBatchFormListViewTest, a_path_that_is_no_picture_or_missing_stops_the_save_on_its_cell)
{
    OpenDialog();
    Fill(3);
    const struct
    {
        QString Path;
        QString Message;
    } cases[] = {
        {"/etc/passwd", "警告|图片文件:/etc/passwd不是有效的图片(仅支持png,bmp,jpg)!"},
        {FDir.filePath("gone.png"), "警告|图片文件:" + FDir.filePath("gone.png") + "不存在，请填写正确的文件路径或者清空!"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Path.toStdString());
        // The cases share one dialog; the messages are cleared so that each comparison sees a
        // single save.
        FSpy.Shown.clear();
        Grid().GetCells(4, 2).SetAsString(test.Path);

        FDialog->SaveClick();

        EXPECT_EQ(FSpy.Shown, QStringList{test.Message});
        EXPECT_TRUE(Batches().isEmpty());
        EXPECT_EQ(Uploads(), 0);
        EXPECT_EQ(QPoint(Grid().CurCol(), Grid().CurRow()), QPoint(4, 2));
    }
}

TEST_F(TBatchFormListViewTest, user_accounts_and_passwords_go_enciphered)
{
    OpenDialog(QStringLiteral("用户"),
               QStringLiteral(R"([{"name":"f1","caption":"账号","type":0},{"name":"f2","caption":"密码","type":0}])"));
    Grid().GetCells(2, 1).SetAsString("zhang");
    Grid().GetCells(3, 1).SetAsString("secret");

    FDialog->SaveClick();

    // Batches() looks at the staff list alone, so the posted form is searched for here; requests
    // without parts count as empty.
    QString posted;
    for (const plat::JsonPtr &request : FServer.Requests())
        for (const plat::JsonPtr &part : request->Get("parts") ? request->Get("parts")->Elements() : std::vector<plat::JsonPtr>{})
            if (part->GetString("name") == u"formJson")
                posted = part->GetString("text");
    const plat::JsonPtr row = plat::TJsonNode::Parse(posted)->Get("dataTableList")->At(0)->Get("insertRecList")->At(0);
    EXPECT_EQ(row->At(0)->AsString(), TOrviUserCipher::EncryptAccount("zhang"));
    EXPECT_EQ(row->At(1)->AsString(), TOrviUserCipher::EncryptPWD("secret", lhtMD5));
    // Guards the comparison above, which would also hold if EncryptAccount returned its input
    // unchanged.
    EXPECT_NE(row->At(0)->AsString(), "zhang");
}

TEST_F(TBatchFormListViewTest, a_text_file_is_appended_after_the_filled_rows)
{
    OpenDialog();
    Fill(100);
    const QString file = FDir.filePath("staff.txt");
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The file has a byte order mark, a header line of captions and tab-separated values, and its
    // last line has no line end; N2 must still be read.
    text.write("\xEF\xBB\xBF" + QStringLiteral("工号\t姓名\r\nN1\t新人1\r\nN2\t新人2").toUtf8());
    text.close();

    FDialog->ImportFile(file);

    const QStringList codes = Column(2);
    EXPECT_EQ(codes.at(99), "E100");
    EXPECT_EQ(codes.at(100), "N1");
    EXPECT_EQ(codes.at(101), "N2");
    EXPECT_EQ(Column(3).at(101), "新人2");
    // The header, 100 filled rows, 2 imported ones and a blank row make 104, so the import starts
    // in the blank row that Fill left.
    EXPECT_EQ(Grid().RowCount(), 104);
}
