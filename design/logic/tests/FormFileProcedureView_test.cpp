/*
 * Checks the tree view that maps a form's tables and fields to names in a file, for both saving
 * and loading a form. Column 1 shows the caption, column 2 the direction and column 3 the mapped
 * name, which the tests type in. Named rows and their tables are tinted. Saving first checks the
 * names table by table and refuses duplicates or an unnamed detail table, so the tests look at the
 * message, the tree and the stored mapConfig together.
 */
#include "FormFileProcedureView.h"

#include "GxCell.h"
#include "GxDataGridColumn.h"
#include "GxTreeGrid.h"
#include "OrviFormFileProcedure.h"
#include "OrviImportMapConfig.h"
#include "OrviPropDefine.h"
#include "logicdesign/LogicDesignTestBed.h"

namespace formfileviewtest {

using namespace logicdesigntest;

class TFormFileViewTest : public TLogicDesignFixture
{
protected:
    TVornTreeGrid &Tree() const { return Control<TVornTreeGrid>("treeGridTable"); }
    // The row whose first column reads ACaption.
    int Row(const QString &ACaption) const
    {
        // The first match wins, so this works for captions that occur once in the tree. A missing
        // caption is reported as a failure and gives -1.
        for (int row = Tree().TreeRow(); row < Tree().RowCount(); ++row)
            if (Tree().GetCells(1, row).GetText() == ACaption)
                return row;
        ADD_FAILURE() << ACaption.toStdString();
        return -1;
    }
    void Name(const QString &ACaption, const QString &AName) { TypeCell("treeGridTable", 3, Row(ACaption), AName); }
    // Returns the mapping as JSON text, so one string taken before an edit can be compared with
    // the state after saving.
    QString Mapping() const { return Json(SavedJson())->Get(QStringLiteral("mapConfig"))->AsJson(); }
    bool IsTinted(const QString &ACaption) const
    {
        TColor color = 0;
        // The handler is asked for the colour of column 3, starting from 0. The expected 16772846
        // is 0xFFEEEE in hexadecimal.
        Tree().OnCellGetColor(&Tree(), QPoint(3, Row(ACaption)), color);
        return color == 16772846;
    }
};

TEST_F(TFormFileViewTest, each_kind_shows_its_caption_and_direction)
{
    const struct
    {
        const char *Name;
        const char *Caption;
        const char *Direction;
    } cases[] = {{"saveFormToFile", "保存表单到文件", ">>"}, {"loadFormFromFile", "加载本地表单文件", "<<"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        // The name in the JSON selects the kind. Both kinds must open the same view class and
        // differ in title and arrow.
        Open(QStringLiteral(R"({"name": "%1"})").arg(QString::fromUtf8(c.Name)));

        EXPECT_TRUE(dynamic_cast<TFormFileProcedureView *>(View.get()));
        EXPECT_EQ(View->windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(Tree().Columns(2).Title(), QString::fromUtf8(c.Direction));
        EXPECT_EQ(Tree().GetCells(2, Row(QStringLiteral("客户"))).GetText(), QString::fromUtf8(c.Direction));
        EXPECT_EQ(Tree().GetCells(1, Tree().TreeRow()).GetText(), "本表单");
        EXPECT_GE(Row(QStringLiteral("订单明细")), 0);
    }
}

TEST_F(TFormFileViewTest, a_stored_mapping_shows_in_tinted_rows_and_saves_as_it_was)
{
    Open(QStringLiteral(R"({"name": "saveFormToFile", "caption": "存", "fileName": "\"f.json\"",
        "mapConfig": {"className": "order", "订单编号": "no", "订单明细": {"className": "lines", "商品": "p"}}})"));
    // Taken before any edit, as the reference for the comparison after saving.
    const QString stored = Mapping();

    EXPECT_EQ(Tree().GetCells(3, Row(QStringLiteral("订单编号"))).GetText(), "no");
    EXPECT_EQ(Tree().GetCells(3, Row(QStringLiteral("商品"))).GetText(), "p");
    EXPECT_EQ(Tree().GetCells(3, Row(QStringLiteral("订单明细"))).GetText(), "lines");
    EXPECT_TRUE(IsTinted(QStringLiteral("订单编号")));
    EXPECT_TRUE(IsTinted(QStringLiteral("订单明细")));
    EXPECT_FALSE(IsTinted(QStringLiteral("客户")));
    EXPECT_FALSE(IsTinted(QStringLiteral("收款计划")));
    // Showing a stored mapping must not count as an edit.
    EXPECT_FALSE(View->Changed());

    Name(QStringLiteral("客户"), QStringLiteral("cust"));
    EXPECT_TRUE(IsTinted(QStringLiteral("客户")));
    // Clearing the name must remove the mapping again, not store a blank one; otherwise the tint
    // would stay and the saved text would differ from the reference.
    Name(QStringLiteral("客户"), QString());
    EXPECT_FALSE(IsTinted(QStringLiteral("客户")));
    EXPECT_TRUE(SaveView());
    EXPECT_FALSE(View->Changed());
    EXPECT_EQ(Mapping(), stored);
    EXPECT_EQ(Procedure->Caption, "存");
}

TEST_F(TFormFileViewTest, a_name_used_twice_in_a_table_is_refused)
{
    Open(QStringLiteral(R"({"name": "saveFormToFile"})"));

    // 客户 has no mapped name and so still counts under its own caption. Giving that name to 订单编号
    // makes a duplicate: the message cites the row of 订单编号, and the cursor lands on 客户.
    Name(QStringLiteral("订单编号"), QStringLiteral("客户"));

    EXPECT_FALSE(SaveView());
    EXPECT_EQ(Spy.Shown, QStringList{QStringLiteral("警告|表[本表单]的映射属性值[客户]在第%1行重复出现,请检查!")
                                         .arg(Row(QStringLiteral("订单编号")))});
    EXPECT_EQ(Tree().CurRow(), Row(QStringLiteral("客户")));
}

TEST_F(TFormFileViewTest, a_detail_table_with_named_fields_needs_its_own_name)
{
    Open(QStringLiteral(R"({"name": "loadFormFromFile"})"));

    // Naming a field of the detail table starts a mapping for that table, which tints its row
    // although it has no name yet. Saving is refused until the table is named too.
    Name(QStringLiteral("商品"), QStringLiteral("p"));

    EXPECT_TRUE(IsTinted(QStringLiteral("订单明细")));
    EXPECT_FALSE(SaveView());
    EXPECT_EQ(Spy.Shown, QStringList{"警告|表[订单明细]的映射值不能为空！请检查!"});
    Spy.Shown.clear();
    Name(QStringLiteral("订单明细"), QStringLiteral("lines"));
    EXPECT_TRUE(SaveView());
    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TFormFileViewTest, a_table_mapping_left_empty_is_removed_by_the_check)
{
    Open(QStringLiteral(R"({"name": "saveFormToFile", "mapConfig": {"className": "order"}})"));
    const QString stored = Mapping();

    // Typing and clearing a field name leaves an empty mapping of the detail table behind, so the
    // count is 1 until the check during saving removes it.
    Name(QStringLiteral("商品"), QStringLiteral("p"));
    Name(QStringLiteral("商品"), QString());
    EXPECT_EQ(dynamic_cast<TOrviFormFileProcedure &>(*Procedure).MapConfig().SubMapConfigList().Count(), 1);

    EXPECT_TRUE(SaveView());
    EXPECT_EQ(dynamic_cast<TOrviFormFileProcedure &>(*Procedure).MapConfig().SubMapConfigList().Count(), 0);
    EXPECT_EQ(Mapping(), stored);
    EXPECT_FALSE(IsTinted(QStringLiteral("订单明细")));
}

TEST_F(TFormFileViewTest, a_mapping_of_a_field_outside_the_tree_is_dropped_and_marks_the_view_changed)
{
    // This second template has field objects of its own, which the view's tree does not contain.
    // It must stay alive while the mapping points at one of them.
    const std::unique_ptr<TOrviUserTemplate> other = MakeTemplate();
    Procedure = ReadProcedure(QStringLiteral(R"({"name": "saveFormToFile", "mapConfig": {"订单编号": "no"}})"));
    TOrviImportMapConfigItem &mapping = dynamic_cast<TOrviFormFileProcedure &>(*Procedure).MapConfig();
    // Added before the view is built, because mappings outside the tree are dropped while it
    // opens.
    mapping.PropMapList().AddPropMapItem(other->GetBasePropDefine(1), QStringLiteral("gone"));

    Embed(TOrviProcedureViewRegister::CreateProcedureView(*Procedure, &Page), QStringLiteral("SingeBlock"));

    // Dropping a mapping alters the procedure, so opening marks the view as changed here, unlike
    // opening one whose fields are all in the tree.
    EXPECT_TRUE(View->Changed());
    EXPECT_GT(Notified, 0);
    ASSERT_EQ(mapping.PropMapList().Count(), 1);
    EXPECT_EQ(mapping.PropMapList().At(0).DestProp, "no");
}

} // namespace formfileviewtest
