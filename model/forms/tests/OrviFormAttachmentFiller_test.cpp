/*
 * Drives one attachment filler through rendering, adding, deleting, viewing, downloading and
 * saving, against a local server. Files made in a temporary folder go in through AddAttachment,
 * SaveChangedFillData turns the pending changes into a delta, and the server's answer is handed
 * back so that the rows take their record ids. Row 0 of the grid is the title row, so attachments
 * are numbered from 1. DeleteRow and a click on delete take effect through the event queue, so a
 * case has to run the queue before it looks at the rows. The hooks for opening files and for batch
 * upload are static and are cleared after each case.
 */
#include "OrviFormAttachmentFiller.h"

#include "../../../net/views/tests/BizViewTestBed.h"
#include "../../../net/views/tests/NetViewsModalSpy.h"
#include "BatchFileUploadView.h"
#include "FormExtraInfoPnl.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviAttachmentInfo.h"
#include "OrviChoiceDialogs.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFormExtraInfoLayout.h"
#include "OrviRangeForm.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "SaveRoute.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPlainTextEdit>

using namespace sheetformtest;

namespace {

const QString SalesOrderForm = FormPath(QStringLiteral("销售订单"), QStringLiteral("5001"));

// The attachment panel of a form of template 订单 on the local server: the
// attachment table 附件 (version 1 column names), files made by the test.
class TOrviFormAttachmentFillerTest : public netviewstest::TBizViewTestBed
{
protected:
    // The base class has to be set up first, because FService and FView are used right after it.
    // The filler gets its page service before Init hands it the layout, the template name, the
    // table map and the configuration.
    void SetUp() override
    {
        TBizViewTestBed::SetUp();
        FRecord.Init(FService->FullUrl(), &FView.Rules, FService);
        // The names, such as m_name, appear in the fieldList of a commit, while the captions, such
        // as 附件名, are the keys of GetDataPropJo. The table caption 附件 is also the name by which
        // Answer finds the table in the server's answer.
        FTableMap.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(
                                   R"({"tableCaption": "附件", "fillDirection": 1, "version": 1, "fieldMapList": [
                                       {"caption": "附件名", "name": "m_name", "type": 0},
                                       {"caption": "大小", "name": "m_size", "type": 6},
                                       {"caption": "类型", "name": "m_type", "type": 0},
                                       {"caption": "上传人", "name": "m_owner", "type": 0},
                                       {"caption": "附件ID", "name": "m_file_id", "type": 0}]})")),
                               false, false);
        FFiller.InitBizPageService(FRecord);
        FFiller.Init(&FLayout, QStringLiteral("订单"), &FTableMap, &FConfig);
        // The opener only records the path, so no program is started and a case can check what
        // would have been opened. It captures this fixture while being static, which is why
        // TearDown has to remove it.
        TOrviFormAttachmentFiller::SetFileOpener([this](const QString &AFile) { FOpened << AFile; });
    }
    void TearDown() override
    {
        // Both hooks would outlive the case and may hold references to the fixture or to locals of
        // a finished case. Clearing the uploader also makes the next case start with files posted
        // one by one.
        TOrviFormAttachmentFiller::SetFileOpener({});
        TOrviFormAttachmentFiller::SetBatchUploader({});
        TBizViewTestBed::TearDown();
    }

    // Fills the file with ASize times the letter x, so a case knows both the size to expect in the
    // caption and the exact bytes to expect after viewing or downloading.
    QString MakeFile(const QString &AName, int ASize) const
    {
        const QString path = QDir(FFiles.path()).filePath(AName);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(ASize, 'x'));
        return path;
    }
    // ARow is a grid row, so 1 is the first attachment. The text holds name and size together, for
    // example b.txt(5Byte).
    QString Caption(int ARow) const
    {
        return FFiller.AttachmentGrid()->GetCells(TOrviFormAttachmentFiller::FFileCaptionCol, ARow).GetText();
    }
    // The attachment element of a save, as the server got it.
    plat::JsonPtr Commit()
    {
        // The delta starts empty and takes just the filler's pending changes. Its JSON is returned
        // for checking and also wrapped as the single entry of dataTableList in FCommit, which
        // Answer posts later.
        TOrviFormDeltDataTable delta;
        FFiller.SaveChangedFillData(delta);
        plat::JsonPtr element = delta.ToCummitJSON();
        FCommit = plat::TJsonNode::Object();
        plat::JsonPtr tables = plat::TJsonNode::Array();
        tables->Append(element);
        FCommit->Set("dataTableList", tables);
        return element;
    }
    // Posts the last commit and hands the answer's 附件 table to the filler.
    void Answer()
    {
        // Needs a preceding Commit, since it posts FCommit as that call left it.
        const TSaveAnswer answer = PostSave(FServer, SalesOrderForm, FCommit);
        // A failed ASSERT leaves this helper only: the filler then gets no ids and the calling
        // case runs on to its own checks.
        ASSERT_EQ(answer.Status, 200);
        TOrviFormDataTableList tables;
        tables.UpdateDataTableList(answer.Body->Get("dataTableList"));
        FFiller.UpdateBindInfoAfterCommit(tables.Find(QStringLiteral("附件")));
    }
    static QStringList Texts(const plat::JsonPtr &AArray)
    {
        QStringList texts;
        for (const plat::JsonPtr &item : AArray->Elements())
            texts << item->AsString();
        return texts;
    }
    // A row is a bare array, so a value is found by the position its column has in fieldList: if
    // m_size is the second field, its value is at index 1. The column must be in the list, since
    // indexOf gives -1 for a missing one.
    static plat::JsonPtr ValueOf(const plat::JsonPtr &AElement, const plat::JsonPtr &ARow, const QString &AColumn)
    {
        const QStringList fields = Texts(AElement->Get("fieldList"));
        return ARow->At(int(fields.indexOf(AColumn)));
    }
    void ProcessPostedDeletions() const
    {
        // Several rounds also reach events that are posted while earlier ones are being handled.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }

    TOrviBizPageService FRecord;
    QTemporaryDir FFiles;
    QWidget FParent;
    // Declared ahead of FLayout because members are built in the order of declaration and the
    // layout's initializer already uses this pointer.
    TFormExtraInfoPnl *FPnl = new TFormExtraInfoPnl(&FParent);
    TOrviFormExtraInfoLayout FLayout{&FParent, nullptr, TOrviBizPageService(), QStringLiteral("订单"), FPnl};
    TOrviTableMap FTableMap;
    TOrviAttachmentPnlConfig FConfig;
    // Stands after the layout, the table map and the configuration, whose addresses Init receives,
    // so it is destroyed before them.
    TOrviFormAttachmentFiller FFiller;
    // The last commit, kept between Commit and Answer.
    plat::JsonPtr FCommit;
    QStringList FOpened;
};

} // namespace

TEST_F(TOrviFormAttachmentFillerTest, a_file_shows_its_size_after_its_name)
{
    struct TCase
    {
        std::int64_t Size;
        const char *Text;
    };
    // 1536 / 1024 gives 1.50KB, but exactly 1024 is still shown in bytes, so the KB range begins
    // above it. 5000000000 / 1048576 gives 4768.37MB: there is no step to GB, and the size does
    // not fit into 32 bits.
    for (const TCase &item :
         {TCase{1536, "a.txt(1.50KB)"}, TCase{1024, "a.txt(1024Byte)"}, TCase{5000000000LL, "a.txt(4768.37MB)"}}) {
        SCOPED_TRACE(item.Text);
        TOrviDataTable table;
        // The order matters, as the row is filled by index below: 0 is m_name, 1 is m_size and 5
        // is orviId.
        for (const char *column : {"m_name", "m_size", "m_type", "m_owner", "m_file_id", "orviId"})
            table.AddColumn(QString::fromLatin1(column), lftString);
        TOrviDataRow &row = *table.AddDataRow();
        row.SetAsString(0, QStringLiteral("a.txt"));
        row.SetAsInt64(1, item.Size);
        row.SetAsString(5, QStringLiteral("77"));

        FFiller.RenderFillData(table);

        EXPECT_EQ(Caption(1), QString::fromLatin1(item.Text));
        // Rendered rows are the saved state, so showing them must not make the form look edited.
        EXPECT_FALSE(FFiller.StrongCheckIsChanged());
    }
}

TEST_F(TOrviFormAttachmentFillerTest, a_form_without_attachment_data_shows_only_the_title_row)
{
    FFiller.BuildEmptyFill();

    EXPECT_EQ(FFiller.AttachmentGrid()->RowCount(), 1);
    EXPECT_FALSE(FFiller.StrongCheckIsChanged());
    EXPECT_EQ(FFiller.GetDataPropJo()->Elements().size(), 0u);
}

TEST_F(TOrviFormAttachmentFillerTest, two_new_files_are_sent_by_their_lines_and_take_the_answers_ids)
{
    FFiller.BuildEmptyFill();
    ASSERT_TRUE(FFiller.AddAttachment(MakeFile("a.txt", 1536), QString()));
    ASSERT_TRUE(FFiller.AddAttachment(MakeFile("b.txt", 10), QString()));

    const plat::JsonPtr element = Commit();

    EXPECT_EQ(element->GetString("tableCaption"), QStringLiteral("附件"));
    const std::vector<plat::JsonPtr> &rows = element->Get("insertRecList")->Elements();
    ASSERT_EQ(rows.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // A file without a record goes out with orviId 0 and its line number as orviClientId: 1
        // for a.txt and 2 for b.txt. The answer's ids end up on these same lines.
        EXPECT_EQ(ValueOf(element, rows[std::size_t(i)], "orviClientId")->AsInteger(), i + 1);
        EXPECT_EQ(ValueOf(element, rows[std::size_t(i)], "orviId")->AsInteger(), 0);
    }
    EXPECT_EQ(ValueOf(element, rows[0], "m_name")->AsString(), QStringLiteral("a.txt"));
    EXPECT_EQ(ValueOf(element, rows[1], "recOrder")->AsDouble(), 2.0);
    Answer();
    // The server chooses the numbers, so just their sign and their order are checked.
    EXPECT_GT(FFiller.RecID(1), 0);
    EXPECT_GT(FFiller.RecID(2), FFiller.RecID(1));
    EXPECT_FALSE(FFiller.StrongCheckIsChanged());
    // Once the ids are taken, a further commit has to be empty, otherwise the next save would
    // insert the same files again.
    const plat::JsonPtr next = Commit();
    EXPECT_EQ(next->Get("insertRecList")->Elements().size(), 0u);
    EXPECT_EQ(next->Get("deletedRecList")->Elements().size(), 0u);
}

TEST_F(TOrviFormAttachmentFillerTest, deleting_a_saved_file_sends_its_id_and_no_rows)
{
    FFiller.BuildEmptyFill();
    FFiller.AddAttachment(MakeFile("a.txt", 5), QString());
    Commit();
    Answer();
    // Read before the deletion, because the id is no longer reachable by line once the row is
    // gone.
    const std::int64_t id = FFiller.RecID(1);

    FFiller.DeleteRow(1);
    ProcessPostedDeletions();
    const plat::JsonPtr element = Commit();

    EXPECT_EQ(FFiller.AttachmentCount(), 0);
    EXPECT_EQ(Texts(element->Get("deletedRecList")), QStringList{QString::number(id)});
    EXPECT_EQ(element->Get("insertRecList")->Elements().size(), 0u);
    Answer();
    // A deletion the server has answered must not be sent again with the next save.
    EXPECT_EQ(Commit()->Get("deletedRecList")->Elements().size(), 0u);
}

TEST_F(TOrviFormAttachmentFillerTest, two_quick_deletions_remove_the_two_lines_clicked)
{
    FFiller.BuildEmptyFill();
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        FFiller.AddAttachment(MakeFile(QString::fromLatin1(name), 5), QString());

    FFiller.DeleteRow(1);
    FFiller.DeleteRow(2);
    ProcessPostedDeletions();

    ASSERT_EQ(FFiller.AttachmentCount(), 1);
    EXPECT_EQ(Caption(1), QStringLiteral("c.txt(5Byte)"));
}

TEST_F(TOrviFormAttachmentFillerTest, an_answer_lacking_the_attachment_table_raises_the_missing_id_error)
{
    FFiller.BuildEmptyFill();
    FFiller.AddAttachment(MakeFile("a.txt", 5), QString());
    Commit();

    // A null table is passed for an answer that has no 附件 table. The filler has to raise here,
    // because the new row would otherwise stay without an id unnoticed.
    const QString message = quilltest::RaisedMessage<Exception>([&] { FFiller.UpdateBindInfoAfterCommit(nullptr); });

    EXPECT_EQ(message, QStringLiteral("数据表[附件]的保存结果缺少记录标识，请联系开发人员检查!"));
    EXPECT_EQ(FFiller.RecID(1), 0);
}

TEST_F(TOrviFormAttachmentFillerTest, storing_the_form_twice_replaces_the_first_file_and_deletes_its_old_record)
{
    FFiller.BuildEmptyFill();
    TOrviDataGrid form;
    form.SetColCount(3);
    form.SetRowCount(3);
    form.GetCells(1, 1).SetText(QStringLiteral("报价单"));
    ASSERT_TRUE(FFiller.AddFormToAttachment(form, QStringLiteral("报价")));
    Commit();
    Answer();
    // The id the first version got from the server, needed later to recognise the deletion of its
    // record.
    const std::int64_t first = FFiller.RecID(1);

    ASSERT_TRUE(FFiller.AddFormToAttachment(form, QStringLiteral("报价")));
    const plat::JsonPtr element = Commit();

    EXPECT_EQ(FFiller.AttachmentCount(), 1);
    EXPECT_EQ(FFiller.RecID(1), 0);
    EXPECT_EQ(Texts(element->Get("deletedRecList")), QStringList{QString::number(first)});
    ASSERT_EQ(element->Get("insertRecList")->Elements().size(), 1u);
    // The caller passes the bare name 报价; the extension .xls is added by the filler.
    EXPECT_EQ(ValueOf(element, element->Get("insertRecList")->At(0), "m_name")->AsString(), QStringLiteral("报价.xls"));
    // The look folder must not keep a copy under the form's name after the form has been stored.
    EXPECT_FALSE(QFileInfo::exists(QDir(TOrviFormAttachmentFiller::LookFolder()).filePath("报价.xls")));
}

TEST_F(TOrviFormAttachmentFillerTest, the_data_property_json_names_every_file)
{
    FFiller.BuildEmptyFill();
    FFiller.AddAttachment(MakeFile("a.txt", 1536), QString());

    const plat::JsonPtr items = FFiller.GetDataPropJo();

    ASSERT_EQ(items->Elements().size(), 1u);
    const plat::JsonPtr item = items->At(0);
    // The keys are the captions from the table map, and the size is the plain number 1536 instead
    // of the 1.50KB shown in the grid.
    EXPECT_EQ(item->GetString("附件名"), QStringLiteral("a.txt"));
    EXPECT_EQ(item->GetInteger("大小"), 1536);
    EXPECT_EQ(item->GetString("类型"), QStringLiteral("txt"));
    EXPECT_EQ(item->GetString("上传人"), QString());
    // No save has taken place, so the file id comes from the upload and does not depend on a
    // record id.
    EXPECT_FALSE(item->GetString("附件ID").isEmpty());
}

TEST_F(TOrviFormAttachmentFillerTest, an_attachment_table_without_the_file_id_column_raises)
{
    TOrviDataTable table;
    // The table map asks for m_file_id, which is left out here, so rendering has to raise and name
    // the column.
    for (const char *column : {"m_name", "m_size", "m_type", "m_owner", "orviId"})
        table.AddColumn(QString::fromLatin1(column), lftString);
    table.AddDataRow();

    const QString message = quilltest::RaisedMessage<Exception>([&] { FFiller.RenderFillData(table); });

    EXPECT_EQ(message, QStringLiteral("数据表附件中字段m_file_id值未找到，请联系开人员检查!"));
}

TEST_F(TOrviFormAttachmentFillerTest, only_plain_document_types_are_opened_for_viewing)
{
    struct TCase
    {
        const char *Type;
        bool CanLook;
    };
    // A leading dot and upper case make no difference for an accepted type. Refused are values
    // that look like a path, an empty type, an eleven-letter one, and types such as exe, lnk, reg,
    // zip or html. Refused types are offered for download instead, as the next case shows.
    for (const TCase &item :
         {TCase{"txt", true}, TCase{".pdf", true}, TCase{"xlsx", true}, TCase{"PNG", true}, TCase{"mp4", true},
          TCase{"mp3", true}, TCase{"../x", false}, TCase{"desktop", false}, TCase{"sh", false}, TCase{"exe", false},
          TCase{"", false}, TCase{"abcdefghijk", false}, TCase{"lnk", false}, TCase{"msp", false},
          TCase{"jnlp", false}, TCase{"url", false}, TCase{"reg", false}, TCase{"zip", false}, TCase{"html", false}}) {
        SCOPED_TRACE(item.Type);
        EXPECT_EQ(TOrviFormAttachmentFiller::CanLookFileType(QString::fromLatin1(item.Type)), item.CanLook);
    }
}

TEST_F(TOrviFormAttachmentFillerTest, viewing_writes_a_private_unique_file_and_opens_it_unless_the_type_is_refused)
{
    // Catches modal dialogs, so the case does not wait for a user, and keeps their text in Shown.
    netviewstest::TModalSpy spy;
    FFiller.BuildEmptyFill();
    FFiller.AddAttachment(MakeFile("a.txt", 7), QString());
    FFiller.AddAttachment(MakeFile("run.desktop", 7), QString());
    QStringList offered;
    TOrviChoiceDialogs choices;
    choices.ChooseSaveFile = [&](TOrviFileChoice &AChoice) {
        offered << AChoice.FileName;
        // False means the user cancelled, so the offer is noted but nothing is saved.
        return false;
    };
    const TOrviChoiceDialogsScope scope(choices);

    // Viewing the same line twice has to give two different paths, so the second view cannot
    // overwrite a file that a program still has open.
    FFiller.LookRow(1);
    FFiller.LookRow(1);
    FFiller.LookRow(2);

    EXPECT_EQ(offered, QStringList{"run.desktop"}) << "a file that is not viewed is offered for download";
    ASSERT_EQ(FOpened.size(), 2);
    EXPECT_NE(FOpened[0], FOpened[1]);
    EXPECT_TRUE(FOpened[0].startsWith(TOrviFormAttachmentFiller::LookFolder()));
    EXPECT_TRUE(FOpened[0].endsWith(".txt"));
    QFile viewed(FOpened[0]);
    ASSERT_TRUE(viewed.open(QIODevice::ReadOnly));
    EXPECT_EQ(viewed.readAll(), QByteArray(7, 'x'));
    // In Qt's permission flags the last two hex digits belong to group and others, with 4 for
    // read, 2 for write and 1 for execute. A zero result means that the owner alone can reach the
    // folder.
    EXPECT_EQ(QFileInfo(TOrviFormAttachmentFiller::LookFolder()).permissions() & 0x0077, 0);
    // One message for three views: it belongs to run.desktop, and the two views of a.txt show
    // none.
    ASSERT_EQ(spy.Shown.size(), 1);
    EXPECT_TRUE(spy.Shown[0].contains("当前文件不支持预览")) << spy.Shown[0].toStdString();
}

TEST_F(TOrviFormAttachmentFillerTest, a_left_click_on_delete_removes_the_line_once_the_click_is_over)
{
    FFiller.BuildEmptyFill();
    FFiller.AddAttachment(MakeFile("a.txt", 5), QString());
    FFiller.AddAttachment(MakeFile("b.txt", 5), QString());
    TVornDataGrid &grid = *FFiller.AttachmentGrid();
    grid.resize(600, 200);

    grid.OnMouseUp(&grid, Qt::LeftButton, {}, grid.CalcLeft(TOrviFormAttachmentFiller::FDeletCol) + 3,
                   grid.CalcTop(1) + 3);
    // Removing the row at once would change the grid while it is still handling its own event, so
    // both lines must be there until the queue runs.
    EXPECT_EQ(FFiller.AttachmentCount(), 2) << "not inside the grid's own mouse event";
    ProcessPostedDeletions();

    ASSERT_EQ(FFiller.AttachmentCount(), 1);
    EXPECT_EQ(Caption(1), QStringLiteral("b.txt(5Byte)"));
    EXPECT_TRUE(FFiller.StrongCheckIsChanged());
}

TEST_F(TOrviFormAttachmentFillerTest, a_failed_upload_is_shown_and_adds_no_line)
{
    netviewstest::TModalSpy spy;
    QStringList shown;
    // The error text stands in a plain text field of the view, so it is collected while the view
    // is up.
    spy.OnView = [&](TApiView &AView) {
        for (const QPlainTextEdit *text : AView.findChildren<QPlainTextEdit *>())
            shown << text->toPlainText();
    };
    FFiller.BuildEmptyFill();

    // The file is never created, so the upload fails and must leave the grid without a new line.
    const bool added = FFiller.AddAttachment(QDir(FFiles.path()).filePath("missing.txt"), QString());

    EXPECT_FALSE(added);
    EXPECT_EQ(FFiller.AttachmentCount(), 0);
    EXPECT_TRUE(shown.join(u'|').contains("上传文件失败!")) << shown.join(u'|').toStdString();
}

TEST_F(TOrviFormAttachmentFillerTest, downloading_saves_the_file_where_the_dialog_says_and_tells_so)
{
    netviewstest::TModalSpy spy;
    FFiller.BuildEmptyFill();
    FFiller.AddAttachment(MakeFile("a.txt", 9), QString());
    const QString target = QDir(FFiles.path()).filePath("saved.txt");
    QString proposed;
    TOrviChoiceDialogs choices;
    choices.ChooseSaveFile = [&](TOrviFileChoice &AChoice) {
        proposed = AChoice.FileName;
        // The user's choice differs from the proposed a.txt, which shows that the file is written
        // to the path the dialog leaves in FileName.
        AChoice.FileName = target;
        return true;
    };
    const TOrviChoiceDialogsScope scope(choices);

    FFiller.DownloadRow(1);

    EXPECT_EQ(proposed, QStringLiteral("a.txt"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray(9, 'x'));
    ASSERT_EQ(spy.Shown.size(), 1);
    EXPECT_TRUE(spy.Shown[0].contains("文件下载成功")) << spy.Shown[0].toStdString();
    // Downloading stores the file but must not open it.
    EXPECT_TRUE(FOpened.isEmpty());
}

// The server's name is outside input: the dialog gets one plain file name
// and only a plain extension, never a folder of the server's choosing.
TEST_F(TOrviFormAttachmentFillerTest, the_save_dialog_gets_only_the_last_part_of_the_name_and_a_plain_extension)
{
    // The backslash counts as a separator like the slash, so ..\..\报表.xlsx becomes 报表.xlsx. The
    // tab in the third name is dropped, and its type ../../etc is no plain extension, so none is
    // passed on. Nothing usable is left of the name .., so the dialog proposes file.
    const struct
    {
        const char *Name;
        const char *Type;
        const char *Proposed;
        const char *Ext;
    } cases[] = {{"/root/.config/autostart/x.desktop", "desktop", "x.desktop", "desktop"},
                 {"..\\..\\报表.xlsx", ".xlsx", "报表.xlsx", "xlsx"},
                 {"a\tb.txt", "../../etc", "ab.txt", ""},
                 {"..", "txt", "file", "txt"}};
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Name);
        TOrviFileChoice asked;
        TOrviChoiceDialogs choices;
        choices.ChooseSaveFile = [&](TOrviFileChoice &AChoice) {
            // Copies the whole choice, so name and extension can be compared after the dialog has
            // been cancelled.
            asked = AChoice;
            return false;
        };
        const TOrviChoiceDialogsScope scope(choices);
        QString fileName;

        EXPECT_FALSE(TOrviFormAttachmentFiller::GetSaveFile(QString::fromUtf8(item.Type), QString::fromUtf8(item.Name),
                                                            false, fileName));

        EXPECT_EQ(asked.FileName, QString::fromUtf8(item.Proposed));
        EXPECT_EQ(asked.DefaultExt, QString::fromUtf8(item.Ext));
    }
}

TEST_F(TOrviFormAttachmentFillerTest, several_files_go_to_the_batch_uploader_when_one_is_installed)
{
    FFiller.BuildEmptyFill();
    const QStringList files{MakeFile("a.txt", 1), MakeFile("b.txt", 2), MakeFile("c.txt", 3)};

    // No uploader is installed at this point, so the list is uploaded file by file and gives three
    // lines.
    ASSERT_TRUE(FFiller.AddAttachment(files, QString()));
    EXPECT_EQ(FFiller.AttachmentCount(), 3) << "posted one by one without an uploader";

    QStringList batched;
    TOrviFormAttachmentFiller::SetBatchUploader(
        [&](const TOrviBizPageService &, const QString &ATemplateName, const QStringList &AFileList,
            const TOrviAttachmentProc &ASuccUploadFileProc) {
            batched = AFileList;
            EXPECT_EQ(ATemplateName, QStringLiteral("订单"));
            TOrviAttachmentInfo info;
            info.FileName = QStringLiteral("batch.txt");
            info.FileID = QStringLiteral("F1");
            // Rows come from this callback and not from the file list: one report for three files
            // adds one line, 3 + 1 = 4.
            ASuccUploadFileProc(AFileList.front(), info);
            return true;
        });
    const bool added = FFiller.AddAttachment(files, QString());

    EXPECT_TRUE(added);
    EXPECT_EQ(batched, files);
    ASSERT_EQ(FFiller.AttachmentCount(), 4);
    // The reported info carries no size, which the caption shows as 0Byte.
    EXPECT_EQ(Caption(4), QStringLiteral("batch.txt(0Byte)"));
}

TEST_F(TOrviFormAttachmentFillerTest, two_files_picked_together_go_up_in_one_pass_of_the_batch_dialog)
{
    FFiller.BuildEmptyFill();
    const QStringList files{MakeFile("a.txt", 1), MakeFile("b.txt", 2)};
    TOrviFileChoice offered;
    // The second of the three dialogs is the one that picks files for upload; the others stay
    // empty because this case does not need them.
    const TOrviChoiceDialogsScope dialogs({{}, [&](TOrviFileChoice &AChoice) {
                                               offered = AChoice;
                                               AChoice.FileNames = files;
                                               AChoice.FileName = files.front();
                                               return true;
                                           },
                                           {}});
    // Has to come before AddAttachment, as without a batch uploader the two files would be posted
    // one by one and the dialog would not appear.
    RegisterBatchFileUploadView();
    netviewstest::TModalSpy spy;
    QStringList passes;
    spy.OnView = [&](TApiView &AView) {
        // The cast to a reference throws if some other view comes up, so an unexpected dialog
        // cannot pass as a batch upload.
        auto &view = dynamic_cast<TBatchFileUploadView &>(AView);
        passes << view.GetCaption();
        view.show();
        // The view closes by itself when the upload is done; waiting for that keeps the modal call
        // open meanwhile, for thirty seconds at most.
        quilltest::WaitFor([&] { return !view.isVisible(); }, std::chrono::seconds(30));
    };

    // An empty list makes the filler ask for files through the dialog.
    const bool added = FFiller.AddAttachment(QStringList(), QString());

    EXPECT_TRUE(added);
    EXPECT_EQ(offered.Select, TOrviFileSelect::Many);
    // One entry stands for one showing of the view, so both files went up in the same pass.
    EXPECT_EQ(passes, QStringList{"上传文件"});
    ASSERT_EQ(FFiller.AttachmentCount(), 2);
    EXPECT_EQ(Caption(1), QStringLiteral("a.txt(1Byte)"));
    EXPECT_EQ(Caption(2), QStringLiteral("b.txt(2Byte)"));
    EXPECT_TRUE(spy.Shown.isEmpty()) << spy.Shown.join(" / ").toStdString();
}
