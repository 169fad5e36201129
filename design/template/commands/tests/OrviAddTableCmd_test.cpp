#include "OrviAddTableCmd.h"

#include "DesignerCmdKit.h"

#include "GxCell.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviTemplateFilePerisister.h"
#include "QuillTest.h"
#include "ShellFormDriver.h"
#include "TestFiles.h"
#include "OrviExcelXlsxHelper.h"
#include "WorkSheetReadView.h"

#include <QtWidgets/QPushButton>

namespace {

using designercmdtest::TDesignerCmdTest;

// Writes a note into the grid's cell B2, and takes it out again on undo.
class TNoteCellCmd : public TOrviCmd
{
public:
    TNoteCellCmd(TGxCustomGrid &AGrid, QStringList &ARuns) : FGrid(AGrid), FRuns(ARuns) {}

protected:
    void Exec() override
    {
        FRuns << QStringLiteral("exec");
        FGrid.GetCells(2, 2).SetNote(QStringLiteral("noted"));
    }
    void Undo() override
    {
        FRuns << QStringLiteral("undo");
        FGrid.GetCells(2, 2).SetNote(QString());
    }

private:
    TGxCustomGrid &FGrid;
    QStringList &FRuns;
};

class TOrviAddTableCmdTest : public TDesignerCmdTest
{
protected:
    // A vertical table "新表" in row 14 with one field per type from column 1.
    std::unique_ptr<TOrviTableMap> NewTable(std::initializer_list<TOrviFieldType> ATypes) const
    {
        std::unique_ptr<TOrviTableMap> table = Template->TableMaps().CreateTableMap();
        table->SetCaption(QStringLiteral("新表"));
        table->FillDirection = lfdVect;
        table->GridName = QStringLiteral("sheet1");
        int col = 0;
        for (const TOrviFieldType type : ATypes) {
            std::unique_ptr<TOrviFieldMap> field = table->CreateDataField();
            field->SetCaption(QStringLiteral("字段%1").arg(++col));
            field->SetFieldType(type);
            field->Col = col;
            field->Row = 14;
            table->Add(std::move(field));
        }
        table->GridRange = {1, 14, col, 15};
        return table;
    }
    // Cell kinds leave their cells with styles of their own, so only the
    // template is compared.
    void ExpectTemplateRoundTrip(const std::function<void()> &AStep)
    {
        const QString before = Snapshot().TemplateJson;
        AStep();
        const QString after = Snapshot().TemplateJson;
        History.Undo();
        EXPECT_EQ(Snapshot().TemplateJson, before) << "undo";
        History.Redo();
        EXPECT_EQ(Snapshot().TemplateJson, after) << "redo";
    }
    TGxCellType Kind(int ACol, int ARow) const { return TGxCellType(Grid->GetCells(ACol, ARow).GetCellType()); }
    QString Format(int ACol, int ARow) const { return Grid->GetCells(ACol, ARow).GetStyle().FormatString(); }
};

TEST_F(TOrviAddTableCmdTest, an_added_tables_field_cells_take_the_kinds_of_their_types)
{
    Grid->SetCellTypes(5, 14, cellComboBox);
    const std::unique_ptr<TOrviTableMap> table = NewTable({lftFloat, lftDate, lftTimestamp, lftBoolean, lftString});
    const TGxCellType before = Kind(1, 14);
    const QString beforeFormat = Format(1, 14);
    const QString templateBefore = Snapshot().TemplateJson;

    ExpectTemplateRoundTrip([&] { Helper.AddTableMap(table.get()); });

    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("添加数据表[新表]")});
    EXPECT_EQ(Table("新表")->GridName, QStringLiteral("sheet1"));
    struct TCase
    {
        int Col;
        TGxCellType Kind;
        const char *Format;
    };
    for (const TCase &c : {TCase{1, cellTextBox, "0.00"}, TCase{2, cellCalendar, "yyyy-MM-dd"},
                           TCase{3, cellCalendarTime, "yyyy-MM-dd HH:mm:ss"}, TCase{4, cellCheckBox, ""},
                           TCase{5, cellComboBox, nullptr}}) {
        SCOPED_TRACE(c.Col);
        EXPECT_EQ(Kind(c.Col, 14), c.Kind);
        if (c.Format) {
            EXPECT_EQ(Format(c.Col, 14), QString::fromUtf8(c.Format));
        }
    }
    History.Undo();
    EXPECT_EQ(Snapshot().TemplateJson, templateBefore);
    EXPECT_EQ(Kind(1, 14), before);
    EXPECT_EQ(Format(1, 14), beforeFormat);
    EXPECT_EQ(Kind(4, 14), before);
    EXPECT_EQ(Kind(5, 14), cellComboBox);
    History.Redo();
    EXPECT_EQ(Kind(2, 14), cellCalendar);
    EXPECT_EQ(Table("新表")->GridName, QStringLiteral("sheet1"));
}

TEST_F(TOrviAddTableCmdTest, a_saved_template_replaces_the_designed_one_until_undone)
{
    std::unique_ptr<TOrviUserTemplate> changed = Template->Clone();
    changed->TableMaps().Delete(changed->TableMaps().IndexOf(changed->FindTableMapByCaption(QStringLiteral("收款计划"))));

    ExpectRoundTrip([&] { Helper.SaveTemplate(QStringLiteral("导入模板配置"), *changed, TOrviAdjustGrid::No); });

    EXPECT_EQ(Table("收款计划"), nullptr);
    EXPECT_EQ(Table("订单明细")->GridName, QStringLiteral("sheet1"));
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("导入模板配置")});
}

TEST_F(TOrviAddTableCmdTest, deleting_the_selected_fields_saves_the_template_once)
{
    Select(2, 5, 3, 5);

    ExpectRoundTrip([&] { Helper.DelField(Grid); });

    EXPECT_EQ(Field("订单明细", "数量"), nullptr);
    EXPECT_EQ(Field("订单明细", "单价"), nullptr);
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("删除字段")});
    Select(11, 15, 11, 15);
    Helper.DelField(Grid);
    EXPECT_EQ(UndoList().size(), 1);
}

TEST_F(TOrviAddTableCmdTest, an_imported_text_file_is_one_undo_step)
{
    const QString file = quilltest::MakeTempDir(QStringLiteral("import")) + QStringLiteral("rows.txt");
    quilltest::WriteFileBytes(file, "a\tb\r\nc\td\r\n");

    ExpectRoundTrip([&] { Helper.ImportFile(Grid, file); });

    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("导入文件")});
    EXPECT_EQ(Grid->GetCells(2, 1).GetText(), QStringLiteral("b"));
    EXPECT_EQ(Grid->GetCells(1, 2).GetText(), QStringLiteral("c"));
}

TEST_F(TOrviAddTableCmdTest, a_template_file_import_takes_only_its_style)
{
    TVornDataGrid styled;
    styled.SetColCount(5);
    styled.SetRowCount(5);
    styled.GetCells(2, 2).SetText(QStringLiteral("样式"));
    TOrviUserTemplate other;
    const QString file = quilltest::MakeTempDir(QStringLiteral("import")) + QStringLiteral("other.QGT");
    TOrviTemplateFilePerisister::SaveTemplate(file, &other, styled);
    const QString templateBefore = Template->SaveToJson()->AsJson();

    Helper.ImportFile(Grid, file);

    EXPECT_EQ(Grid->GetCells(2, 2).GetText(), QStringLiteral("样式"));
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Template->SaveToJson()->AsJson(), templateBefore);
}

TEST_F(TOrviAddTableCmdTest, a_cancelled_sheet_choice_records_nothing)
{
    const QString file = quilltest::MakeTempDir(QStringLiteral("import")) + QStringLiteral("two.xlsx");
    TOrviExcelXlsxHelper book;
    for (const char *sheet : {"甲", "乙"}) {
        TVornDataGrid grid;
        grid.GetCells(1, 1).SetAsString(QString::fromUtf8(sheet));
        book.AddSheet(QString::fromUtf8(sheet), grid, false);
    }
    book.SaveToFile(file);
    const auto before = Snapshot();
    ClickWhenShown<TWorkSheetReadView>("btnCancel");

    Helper.ImportFile(Grid, file);

    EXPECT_TRUE(UndoList().isEmpty());
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(TOrviAddTableCmdTest, an_appended_table_takes_the_changed_settings_and_gives_them_back_on_undo)
{
    std::unique_ptr<TOrviTableMap> changed = Table("订单明细")->Clone();
    changed->SetCaption(QStringLiteral("明细"));
    changed->FindFieldMapByCaption(QStringLiteral("单价"))->SetFieldType(lftDate);

    ExpectTemplateRoundTrip([&] { Helper.AppendTableMap(Table("订单明细"), changed.get()); });

    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("保存数据项表[订单明细]设置")});
    EXPECT_EQ(Table("订单明细"), nullptr);
    EXPECT_EQ(Field("明细", "单价")->FieldType(), lftDate);
    EXPECT_EQ(Kind(3, 5), cellCalendar);
    EXPECT_EQ(Format(3, 5), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(Kind(2, 5), TGxCellType(Grid->GetCells(2, 6).GetCellType()));
    EXPECT_EQ(Table("明细")->GridName, QStringLiteral("sheet1"));
}

// The grid was made for the table: its shape stays when the table goes.
TEST_F(TOrviAddTableCmdTest, a_file_list_table_comes_with_its_grid_shaped_and_goes_on_undo)
{
    ExpectTemplateRoundTrip([&] {
        Helper.ExecuteCommand(std::make_unique<TOrviAddFileListTableMapAfterAddGridCmd>(
                                  Template.get(), &Layout.ContentSheetInfoList()),
                              QStringLiteral("添加文件列表"));
    });

    const TOrviTableMap *files = Table("文件列表1");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->GridName, QStringLiteral("sheet1"));
    EXPECT_EQ(Grid->ColCount(), 7);
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Grid->GetColWidths(1), 300);
    EXPECT_EQ(Grid->GetColWidths(4), 200);
    EXPECT_EQ(Grid->Columns(1).Title(), QStringLiteral("文件名"));
    EXPECT_FALSE(Grid->GetColVisible(0));
    EXPECT_FALSE(Grid->ShowGridLine());
}

TEST_F(TOrviAddTableCmdTest, a_file_list_table_removed_before_its_grid_comes_back_bound_to_it)
{
    TOrviTableMap *files = TOrviUserTemplateDesignHelper::AddFileListTable(
        *Template, QStringLiteral("合同"), TOrviFileListOwnerCol::With, TOrviFileListFileSysCol::Without);
    files->GridName = QStringLiteral("sheet1");

    ExpectRoundTrip([&] {
        Helper.ExecuteCommand(std::make_unique<TOrviDeleFileListTableMapBeforeDeleGridCmd>(
                                  Template.get(), files, &Layout.ContentSheetInfoList()),
                              QStringLiteral("删除表格"));
    });

    EXPECT_EQ(Table("合同"), nullptr);
    History.Undo();
    EXPECT_EQ(Table("合同")->GridName, QStringLiteral("sheet1"));
}

} // namespace

TEST_F(TOrviAddTableCmdTest, follow_ups_run_inside_the_same_step_after_the_table_change)
{
    const std::unique_ptr<TOrviTableMap> table = NewTable({lftString});
    QStringList runs;
    TOrviUserTemplateCommandHelper::TFollowUps followUps;
    followUps.push_back(std::make_unique<TNoteCellCmd>(*Grid, runs));

    Helper.AddTableMap(table.get(), std::move(followUps));

    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("添加数据表[新表]")});
    EXPECT_EQ(Grid->GetCells(2, 2).Note(), QStringLiteral("noted"));
    History.Undo();
    EXPECT_EQ(Table("新表"), nullptr);
    EXPECT_TRUE(Grid->GetCells(2, 2).Note().isEmpty());
    History.Redo();
    EXPECT_NE(Table("新表"), nullptr);
    EXPECT_EQ(runs, (QStringList{"exec", "undo", "exec"}));
}
