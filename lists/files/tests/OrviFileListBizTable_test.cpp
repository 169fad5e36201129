/*
 * Drives a form's file list on an offscreen grid, from a JSON template down to clicks, drawing and
 * a saved file. Open reads the template, binds its tables to the grid "main" and lets the form's
 * table manager build them; the file list is then the set at index 1. Load fills that set with
 * rows, starting at grid row 3, and makes their cell controls, so a test that needs rows opens
 * first, loads next and acts last. Clicks and drawing go straight to the table's handlers, without
 * mouse or paint events.
 */
#include "OrviFileListBizTable.h"

#include "BizViewTestBed.h"
#include "NetViewsModalSpy.h"
#include "OrviBizField.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviChoiceDialogs.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviMessages.h"
#include "OrviPageApp.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "RecordingPaintDevice.h"

#include <GxCanvas.h>
#include <GxCell.h>
#include <GxCellTypes.h>
#include <GxGridRowColumn.h>
#include <GxGridStyle.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QPainter>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviFileListBizTable_test {

// A contract template whose second table 附件清单 lists files in row 3 of
// the grid "main", under the headings of the fixed row 2; AExtra adds
// members to that table.
QString ContractTemplate(const QString &AExtra)
{
    // The %1 follows the value of gridRange inside the table's object, so AExtra has to begin with
    // a comma; an empty AExtra leaves the JSON valid. The range 1;3;5;3 agrees with the five
    // fields, which stand in columns 1 to 5 of row 3.
    return QStringLiteral(R"({"templateName": "合同", "classTemplateName": "合同", "caption": "合同", "tableMapList": [
        {"name": "tableDefine0", "tableCaption": "合同", "fillDirection": 0, "version": 1, "fieldMapList": [
            {"caption": "合同名称", "name": "f1", "type": 0, "fieldKind": "dataField", "col": 1, "row": 1}]},
        {"name": "tableDefine1", "tableCaption": "附件清单", "type": "fileList", "fillDirection": 1, "version": 1,
         "gridRange": "1;3;5;3" %1, "fieldMapList": [
            {"caption": "名称", "name": "m_name", "type": 0, "col": 1, "row": 3},
            {"caption": "大小", "name": "m_size", "type": 1, "col": 2, "row": 3},
            {"caption": "类型", "name": "m_type", "type": 0, "col": 3, "row": 3},
            {"caption": "文件模板", "name": "m_filesys_name", "type": 0, "col": 4, "row": 3},
            {"caption": "文件ID", "name": "m_file_id", "type": 0, "col": 5, "row": 3}]}]})")
        .arg(AExtra);
}

// The contract form's tables on an offscreen grid, through the form's table
// manager, on a page of the local server.
class TOrviFileListBizTableTest : public netviewstest::TBizViewTestBed
{
protected:
    void SetUp() override
    {
        TBizViewTestBed::SetUp();
        // The kinds are registered before they are needed: the sheet info below is cast to
        // TOrviGridExInfo without a check, and the reference cast in Files throws if the manager
        // built another kind of table.
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
        RegisterFileListBizTable();
        Grid.setObjectName(QStringLiteral("main"));
        // Columns 0 to 5 and rows 0 to 3 hold the template's five fields and one data row; with
        // three fixed rows, row 3 is the first data row. Columns 6 to 8 do not exist yet, so a
        // test can see the table add them.
        Grid.SetColCount(6);
        Grid.SetRowCount(4);
        Grid.SetFixedRowCount(3);
        Grid.resize(600, 300);
        // The last heading gets a font size of its own, which lets a test tell the style of the
        // added columns, 12, from that of their buttons, 9.
        Grid.GetCells(5, 2).GetStyle().SetFontSize(12);
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "main", "main"))->SetGrid(&Grid);
        Page.Init(FService->FullUrl(), &FView.Rules, FService);
    }
    void TearDown() override
    {
        // The manager and its tables go while the page service and the test bed behind it are
        // still up. Destroying the members would come too late for that, as it happens after
        // TearDown.
        Manager.reset();
        TBizViewTestBed::TearDown();
    }

    TOrviFileListBizTable &Open(const QString &AExtra = QString())
    {
        Template.ReadFromJsonStr(ContractTemplate(AExtra));
        // The JSON names no grid, so each table and each of its fields is pointed at "main", the
        // object name of Grid, before Struct and Manager get the template.
        for (TOrviTableMap *table : Template.TableMaps()) {
            table->GridName = QStringLiteral("main");
            for (int i = 0; i < table->Count(); ++i)
                table->Items(i)->SetGridName(QStringLiteral("main"));
        }
        Struct.InitTemplate(&Template);
        Manager->Init(Page, &Struct, nullptr, &Sheets);
        return Files();
    }
    TOrviFileListBizTable &Files() const
    {
        return dynamic_cast<TOrviFileListBizTable &>(*Manager->GetBizObjectSet(1));
    }
    // The files as rows of (name, size, type, file template, id), their
    // controls made; an empty text is a null value.
    void Load(const std::vector<QStringList> &ARows)
    {
        TOrviDataTable rows;
        for (const char *column : {"m_name", "m_size", "m_type", "m_filesys_name", "m_file_id", "orviId"})
            rows.AddColumn(QString::fromLatin1(column), lftString);
        for (const QStringList &values : ARows) {
            TOrviDataRow &row = *rows.AddDataRow();
            for (int i = 0; i < values.size(); ++i)
                if (!values[i].isEmpty())
                    row.SetAsString(i, values[i]);
            // Both ID columns hold the same text, so a row loaded with 7001 has 7001 as its orviId
            // too. For a row of fewer than five values, value(4) gives an empty text instead of
            // reading past the end.
            row.SetAsString(5, values.value(4));
        }
        TOrviBizObjectSetLoader::ExecuteInit(Files(), rows, false);
        // The cells become buttons through InitCtrl, so it has to follow the loader for each
        // object; the tests on cell types and captions depend on it.
        for (int i = 0; i < Files().GetObjectCount(); ++i)
            Files().GetDetailBizObject(i)->InitCtrl(false, false);
    }
    TGxCell &Cell(std::int32_t ACol, std::int32_t ARow) { return Grid.GetCells(ACol, ARow); }
    QString Text(std::int32_t ACol, std::int32_t ARow) { return Cell(ACol, ARow).GetText(); }
    QRect MergedAt(const QPoint &ACell) const
    {
        // The first range that holds the cell wins. An unmerged cell gives an empty QRect, which
        // differs from the range a test expects.
        for (std::int32_t i = 0; i < Grid.GetMergedCellCount(); ++i)
            if (Grid.GetMergedRange(i).contains(ACell))
                return Grid.GetMergedRange(i);
        return QRect();
    }
    void Click(std::int32_t ACol, std::int32_t ARow) { Files().DoCellButtonClick(&Grid, ACol, ARow); }
    // The size cell's drawing: the text drawn in its place, or "" when the
    // default drawing is left to the grid.
    QString DrawnSize(std::int32_t ARow)
    {
        quilltest::TRecordingPaintDevice device(QSize(200, 30), 96);
        QPainter painter(&device);
        TGxCanvas canvas(painter);
        bool defaultDraw = true;
        // The flag goes in as true and comes back false when the table has drawn the text itself,
        // which is how the result tells the two cases apart. Column 2 is the size column of the
        // template.
        Files().DoDrawCellText(&Grid, canvas, QRect(0, 0, 80, 22), 2, ARow, Text(2, ARow), defaultDraw);
        painter.end();
        return defaultDraw ? QString() : device.AllText();
    }

    TOrviUserTemplate Template;
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviDataGrid Grid;
    TOrviSheetInfoList Sheets;
    QWidget GridParent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
    netviewstest::TModalSpy Modal;
};

// The grid starts with 6 columns, so the three new ones take the indexes 6, 7 and 8 and the count
// becomes 9. The heading is one merged cell over all three in row 2, the last fixed row.
TEST_F(TOrviFileListBizTableTest, three_operation_columns_follow_the_table_under_one_heading)
{
    TOrviFileListBizTable &files = Open();
    Load({{"报告.docx", "1536", "docx", "文件", "7001"}});

    ASSERT_EQ(files.DownloadCol(), 6);
    EXPECT_EQ(files.LookCol(), 7);
    EXPECT_EQ(files.DeletCol(), 8);
    EXPECT_EQ(Grid.ColCount(), 9);
    EXPECT_EQ(Text(6, 2), "操作");
    EXPECT_EQ(MergedAt(QPoint(6, 2)), QRect(QPoint(6, 2), QPoint(8, 2)));
    const QStringList captions{Text(6, 3), Text(7, 3), Text(8, 3)};
    EXPECT_EQ(captions, (QStringList{"下载", "查看", "删除"}));
    for (std::int32_t col = 6; col <= 8; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(Cell(col, 3).GetCellType(), cellButton);
        EXPECT_EQ(Cell(col, 3).GetStyle().FontSize(), 9);
        EXPECT_EQ(Grid.GetColWidths(col), 50);
        EXPECT_EQ(Grid.GetColumns(col).Style().FontSize(), 12);
        EXPECT_TRUE(Grid.GetColVisible(col));
    }
}

// Column 8 would be the delete column, so the click has to reach the base handler once and remove
// nothing.
TEST_F(TOrviFileListBizTableTest, hidden_operation_columns_leave_their_clicks_to_the_table_base)
{
    TOrviFileListBizTable &files = Open(QStringLiteral(R"(, "hideFileOperateCol": true)"));
    Load({{"报告.docx", "1536", "docx", "文件", "7001"}});
    int baseClicks = 0;
    files.SetOnCellButtonClick([&](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *) { ++baseClicks; });

    Click(8, 3);
    // A delete would take effect with a later message, so pending events run first; otherwise the
    // unchanged row count below would prove nothing.
    QCoreApplication::processEvents();

    for (std::int32_t col = 6; col <= 8; ++col)
        EXPECT_FALSE(Grid.GetColVisible(col)) << col;
    EXPECT_EQ(baseClicks, 1);
    EXPECT_EQ(files.GetObjectCount(), 1);
    EXPECT_FALSE(files.Changed());
}

// Editing is switched off and on again on the open table, since the column has to follow the flag
// both ways and not just at start-up.
TEST_F(TOrviFileListBizTableTest, a_read_only_form_hides_only_the_delete_column)
{
    TOrviFileListBizTable &files = Open();

    files.SetAllowEdit(false);

    EXPECT_TRUE(Grid.GetColVisible(files.DownloadCol()));
    EXPECT_TRUE(Grid.GetColVisible(files.LookCol()));
    EXPECT_FALSE(Grid.GetColVisible(files.DeletCol()));
    files.SetAllowEdit(true);
    EXPECT_TRUE(Grid.GetColVisible(files.DeletCol()));
}

// The first assertion makes sure the cells were buttons, so the default cells found after
// ClearValue are a result of clearing.
TEST_F(TOrviFileListBizTableTest, a_cleared_row_turns_its_buttons_into_empty_text_cells)
{
    TOrviFileListBizTable &files = Open();
    Load({{"报告.docx", "1536", "docx", "文件", "7001"}});
    ASSERT_EQ(Cell(8, 3).GetCellType(), cellButton);

    files.GetDetailBizObject(0)->ClearValue();

    for (std::int32_t col = 6; col <= 8; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(Cell(col, 3).GetCellType(), cellDefault);
        EXPECT_EQ(Text(col, 3), "");
    }
}

TEST_F(TOrviFileListBizTableTest, delete_marks_the_table_changed_at_once_and_removes_the_row_when_its_message_arrives)
{
    TOrviFileListBizTable &files = Open();
    Load({{"a.txt", "1", "txt", "文件", "7001"}, {"b.txt", "2", "txt", "文件", "7003"}});
    // Loading may leave the flag set; resetting it ties the true value below to the click.
    files.SetChanged(false);

    Click(files.DeletCol(), 3);

    EXPECT_TRUE(files.Changed());
    // Both rows are still there right after the click, because the removal waits for its message;
    // WaitFor then gives that message time to arrive. The ID of the removed row stays available
    // through GetRemovedObject.
    EXPECT_EQ(files.GetObjectCount(), 2);
    ASSERT_TRUE(quilltest::WaitFor([&] { return files.GetObjectCount() == 1; }));
    EXPECT_EQ(files.GetDetailBizObject(0)->GetStrValue(QStringLiteral("名称")), "b.txt");
    QStringList removed;
    files.GetRemovedObject(removed);
    EXPECT_EQ(removed, QStringList{"7001"});
}

// The cases sit on the unit limits: 1023 is still bytes, 1024 is 1.00 KB, 1048576 is 1024 × 1024
// and 1073741824 is 1024 to the third power. An empty size leaves the drawing to the grid, which
// DrawnSize reports as an empty text.
TEST_F(TOrviFileListBizTableTest, sizes_are_drawn_as_size_texts_and_an_empty_size_as_the_plain_text)
{
    struct TCase
    {
        const char *Size;
        const char *Drawn;
    };
    Open();
    for (const TCase &item : {TCase{"1023", "1023 B"}, TCase{"1024", "1.00 KB"}, TCase{"1048576", "1.00 MB"},
                              TCase{"1073741824", "1.00 G"}, TCase{"", ""}}) {
        SCOPED_TRACE(item.Size);
        Load({{"a.txt", QString::fromLatin1(item.Size), "txt", "文件", "7001"}});

        EXPECT_EQ(DrawnSize(3), QString::fromUtf8(item.Drawn));
    }
}

// The stored name "../../x" has to reach the dialog as "x", so that a name cannot lead out of the
// chosen folder. The content is six characters of three UTF-8 bytes each, which agrees with the
// size 18.
TEST_F(TOrviFileListBizTableTest, download_proposes_the_name_as_one_path_component_and_writes_the_file)
{
    TOrviFileListBizTable &files = Open();
    Load({{"../../x", "18", "txt", "文件", "7003"}});
    const QString target = quilltest::MakeEmptyTempDir(QStringLiteral("filelist-download")) + "saved.txt";
    QString proposed, extension;
    // The first handler takes the place of the file dialog while this scope lives: it notes what
    // was proposed, answers with a path in the temporary folder and returns true as if the user
    // had accepted.
    const TOrviChoiceDialogsScope dialogs({[&](TOrviFileChoice &AChoice) {
                                               proposed = AChoice.FileName;
                                               extension = AChoice.DefaultExt;
                                               AChoice.FileName = target;
                                               return true;
                                           },
                                           {},
                                           {}});

    Click(files.DownloadCol(), 3);

    EXPECT_EQ(proposed, "x");
    EXPECT_EQ(extension, "txt");
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), "上级目录之外");
    EXPECT_EQ(Modal.Shown, QStringList{"提示|下载完成"});
}

// The address is built from the row's file template and file ID: 文件 becomes %E6%96%87%E4%BB%B6 in
// percent-encoded UTF-8, followed by 7001.
TEST_F(TOrviFileListBizTableTest, look_opens_the_records_address_as_a_page)
{
    TOrviFileListBizTable &files = Open();
    Load({{"报告.docx", "1536", "docx", "文件", "7001"}});

    Click(files.LookCol(), 3);

    const std::vector<QStringList> pages = BrowserGot(orviMsg::ActivatePage, 1);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back().value(0), FServer.Url("/app/%E6%96%87%E4%BB%B6/7001"));
}

} // namespace OrviFileListBizTable_test
