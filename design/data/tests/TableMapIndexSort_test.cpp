/*
 * Checks the index, sort and tree choices of the table map editor. A test first seeds 订单明细 in the
 * template, then calls Show to load it, and from there types into page grids whose edits land in
 * the editor's copy. Copy() therefore gives the edited state and Table() the untouched original,
 * so seeding has to come before Show. Changes counts the edits reported and Shown keeps the
 * messages.
 */
#include "TableMapViewKit.h"

#include "OrviTableIndex.h"
#include "TableIndexPage.h"

#include <QtWidgets/QTabWidget>

using namespace tablemapviewtest;

namespace {

class TTableMapIndexSortTest : public TTableMapViewTest
{
protected:
    TVornDataGrid &PageGrid(const char *AName) const { return Control<TVornDataGrid>(AName); }
    QString PageText(const char *AGrid, int ACol, int ARow) const
    {
        return PageGrid(AGrid).GetCells(ACol, ARow).GetAsString();
    }
    // What a designer types or picks into a cell of a page's grid.
    void PageType(const char *AGrid, int ACol, int ARow, const QString &AText) const
    {
        PageGrid(AGrid).GetCells(ACol, ARow).SetAsString(AText);
    }
    QStringList ComboItems(const char *AGrid, int ACol, int ARow) const
    {
        TVornDataGrid &grid = PageGrid(AGrid);
        QStringList items;
        // Calls the grid's own handler to fill the list, so the choices are those offered for that
        // very cell.
        grid.OnCellGetComboItems(&grid, ACol, ARow, items);
        return items;
    }
    // An index of 订单明细 holding the fields of those captions.
    TOrviTableIndex &AddIndex(const QString &ACaption, const QStringList &AFields) const
    {
        // Adds to the template's table, not to the editor's copy, so an index shows up only if it
        // is added before Show.
        TOrviTableMap &details = Table(QStringLiteral("订单明细"));
        TOrviTableIndex &index = *details.TableIndexManager().AddObj();
        index.Caption = ACaption;
        for (const QString &field : AFields)
            index.FieldList().Add(details.FindFieldMapByCaption(field));
        return index;
    }
    QStringList CopyIndexFields(int AIndex) const
    {
        QStringList captions;
        for (const TOrviField *field : Copy().TableIndexManager().Items(AIndex)->FieldList())
            captions << field->Caption();
        return captions;
    }
    QStringList CopySortItems() const
    {
        QStringList items;
        for (const TOrviFieldSortItem *item : Copy().FieldSortManager())
            items << item->FieldMap->Caption() + (item->IsDesc ? QStringLiteral(" desc") : QString());
        return items;
    }
    QTabWidget &Pages() const { return Control<QTabWidget>("pgcTable"); }
    bool TabShown(const char *APage) const { return Pages().isTabVisible(Pages().indexOf(&Control<QWidget>(APage))); }
};

} // namespace

TEST_F(TTableMapIndexSortTest, indexes_show_their_caption_type_and_the_fields_of_the_current_one)
{
    AddIndex(QStringLiteral("idx"), {QStringLiteral("商品"), QStringLiteral("数量")});
    AddIndex(QStringLiteral("uniq"), {QStringLiteral("单价")}).IndexType = itUnique;

    Show(QStringLiteral("订单明细"));

    // The header and two indexes.
    ASSERT_EQ(PageGrid("gridTableIndex").RowCount(), 3);
    EXPECT_EQ(PageText("gridTableIndex", 1, 1), QStringLiteral("idx"));
    EXPECT_EQ(PageText("gridTableIndex", 2, 1), QStringLiteral("常规"));
    EXPECT_EQ(PageText("gridTableIndex", 2, 2), QStringLiteral("唯一"));
    EXPECT_FALSE(Control<QWidget>("pnlTableIndexList").isHidden());
    // The header, the two fields of the current index and an empty row for picking another.
    ASSERT_EQ(PageGrid("gridIndexField").RowCount(), 4);
    EXPECT_EQ(PageText("gridIndexField", 1, 2), QStringLiteral("数量"));
    EXPECT_TRUE(PageText("gridIndexField", 1, 3).isEmpty());
    // Fields already in the index, 商品 and 数量, are not offered again; the empty item comes first.
    EXPECT_EQ(ComboItems("gridIndexField", 1, 3), (QStringList{"", "单价", "金额"}));
    EXPECT_TRUE(TabShown("tsTableIndex"));
    // Loading a table must not count as an edit.
    EXPECT_EQ(Changes, 0);
}

TEST_F(TTableMapIndexSortTest, index_rows_store_their_caption_and_type_and_pick_fields)
{
    AddIndex(QStringLiteral("idx"), {QStringLiteral("商品")});
    Show(QStringLiteral("订单明细"));

    PageType("gridTableIndex", 1, 1, QStringLiteral("按商品"));
    PageType("gridTableIndex", 2, 1, QStringLiteral("唯一"));
    // Row 2 is the empty row after 商品, so a pick there appends a field and a new empty row
    // follows.
    PageType("gridIndexField", 1, 2, QStringLiteral("单价"));

    const TOrviTableIndex &index = *Copy().TableIndexManager().Items(0);
    EXPECT_EQ(index.Caption, QStringLiteral("按商品"));
    EXPECT_EQ(index.IndexType, itUnique);
    EXPECT_EQ(CopyIndexFields(0), (QStringList{"商品", "单价"}));
    EXPECT_EQ(PageGrid("gridIndexField").RowCount(), 4);
    EXPECT_EQ(Changes, 3);

    // An empty text takes the field out of the index, and 单价 moves up.
    PageType("gridIndexField", 1, 1, QString());

    EXPECT_EQ(CopyIndexFields(0), QStringList{"单价"});
    // The template's own index keeps its old caption, as the edits went to the copy.
    EXPECT_EQ(Table(QStringLiteral("订单明细")).TableIndexManager().Items(0)->Caption, QStringLiteral("idx"));
}

TEST_F(TTableMapIndexSortTest, an_eleventh_index_is_refused_with_a_hint)
{
    Show(QStringLiteral("订单明细"));
    Click("btnAddIndex");
    EXPECT_EQ(Copy().TableIndexManager().Count(), 1);
    EXPECT_EQ(PageText("gridTableIndex", 1, 1), QStringLiteral("索引1"));
    EXPECT_EQ(PageGrid("gridTableIndex").CurRow(), 1);
    EXPECT_FALSE(Control<QWidget>("pnlTableIndexList").isHidden());
    // Starts at 1 because one index has been added above; nine more clicks make ten.
    for (int i = 1; i < TTableIndexPage::MaxIndexCount; ++i)
        Click("btnAddIndex");
    ASSERT_EQ(Copy().TableIndexManager().Count(), 10);
    // Leaves only the message of the refused click to compare.
    Shown.clear();

    Click("btnAddIndex");

    EXPECT_EQ(Copy().TableIndexManager().Count(), 10);
    EXPECT_EQ(PageGrid("gridTableIndex").RowCount(), 11);
    EXPECT_EQ(Shown, QStringList{"提示|现在最多支持10个索引"});
}

TEST_F(TTableMapIndexSortTest, deleting_the_current_index_shows_the_next_ones_fields)
{
    AddIndex(QStringLiteral("idx"), {QStringLiteral("商品")});
    AddIndex(QStringLiteral("idx2"), {QStringLiteral("数量")});
    Show(QStringLiteral("订单明细"));
    // Deleting asks first, and only a yes lets it go on.
    AnswerModal = mrYes;

    // The first index is current after loading, so idx goes and idx2 takes its row.
    Click("btnDelIndex");

    ASSERT_EQ(Copy().TableIndexManager().Count(), 1);
    EXPECT_EQ(Copy().TableIndexManager().Items(0)->Caption, QStringLiteral("idx2"));
    EXPECT_EQ(PageText("gridIndexField", 1, 1), QStringLiteral("数量"));
    EXPECT_EQ(Shown, QStringList{"询问|是否要删除选中项?"});
    EXPECT_GE(Changes, 1);
}

TEST_F(TTableMapIndexSortTest, a_field_listed_twice_fails_the_check_on_the_index_page)
{
    // A valid index comes first, so the check has to move from row 1 to the failing index on row
    // 2.
    AddIndex(QStringLiteral("ok"), {QStringLiteral("数量")});
    AddIndex(QStringLiteral("idx"), {QStringLiteral("商品"), QStringLiteral("单价"), QStringLiteral("商品")});
    Show(QStringLiteral("订单明细"));
    // Leaves the index page, so the failed check has to bring it back.
    Pages().setCurrentIndex(0);

    EXPECT_FALSE(View->CheckValidate());

    EXPECT_EQ(Shown, QStringList{"提示|索引[idx]的数据项[商品]出现重复，请检查!"});
    EXPECT_EQ(Pages().currentWidget(), &Control<QWidget>("tsTableIndex"));
    EXPECT_EQ(PageGrid("gridTableIndex").CurRow(), 2);
    // 商品 stands on rows 1 and 3; the check stops at the first of the two.
    EXPECT_EQ(PageGrid("gridIndexField").CurRow(), 1);
    EXPECT_EQ(PageText("gridIndexField", 1, 1), QStringLiteral("商品"));
}

TEST_F(TTableMapIndexSortTest, a_field_turned_memo_leaves_every_index_and_the_choices)
{
    AddIndex(QStringLiteral("idx"), {QStringLiteral("商品"), QStringLiteral("数量")});
    AddIndex(QStringLiteral("idx2"), {QStringLiteral("单价"), QStringLiteral("商品")});
    Show(QStringLiteral("订单明细"));

    // Row 1 of the field grid is 商品, which both indexes hold.
    Type("Type", 1, QStringLiteral("备注"));

    EXPECT_EQ(CopyIndexFields(0), QStringList{"数量"});
    EXPECT_EQ(CopyIndexFields(1), QStringList{"单价"});
    EXPECT_EQ(PageText("gridIndexField", 1, 1), QStringLiteral("数量"));
    EXPECT_EQ(PageGrid("gridIndexField").RowCount(), 3);
    // 数量 is missing because the index uses it, 商品 because it is now a memo.
    EXPECT_EQ(ComboItems("gridIndexField", 1, 2), (QStringList{"", "单价", "金额"}));
    EXPECT_TRUE(View->CheckValidate());
}

TEST_F(TTableMapIndexSortTest, index_field_rows_follow_captions_and_deleted_fields)
{
    AddIndex(QStringLiteral("idx"), {QStringLiteral("商品"), QStringLiteral("数量")});
    Show(QStringLiteral("订单明细"));

    Type("FieldCaption", 1, QStringLiteral("货品"));

    EXPECT_EQ(PageText("gridIndexField", 1, 1), QStringLiteral("货品"));

    AnswerModal = mrYes;
    // Row 2 is 数量; it must be current, as the delete button acts on the current field.
    Grid().ChangeCurrent(QPoint(Col("FieldCaption"), 2), false, true);
    Click("btnDelField");

    EXPECT_EQ(CopyIndexFields(0), QStringList{"货品"});
    EXPECT_EQ(PageGrid("gridIndexField").RowCount(), 3);
    EXPECT_TRUE(PageText("gridIndexField", 1, 2).isEmpty());
}

TEST_F(TTableMapIndexSortTest, a_system_table_has_no_index_page)
{
    Show(QStringLiteral("订单明细"));
    // Opens the index page first, so that hiding it must move the editor to another page.
    Pages().setCurrentWidget(&Control<QWidget>("tsTableIndex"));
    // The attachment caption alone turns this ordinary table into a system table for the editor.
    Table(QStringLiteral("收款计划")).SetCaption(Template->AttachmentTableCaption);

    Show(Template->AttachmentTableCaption);

    EXPECT_FALSE(TabShown("tsTableIndex"));
    EXPECT_EQ(Pages().currentWidget(), &Control<QWidget>("tsTableProp"));
}

TEST_F(TTableMapIndexSortTest, sort_rows_show_the_items_and_an_empty_ascending_row)
{
    TOrviTableMap &details = Table(QStringLiteral("订单明细"));
    auto item = std::make_unique<TOrviFieldSortItem>();
    item->FieldMap = details.FindFieldMapByCaption(QStringLiteral("单价"));
    item->IsDesc = true;
    // The manager takes over the item, so it is filled in before the move.
    details.FieldSortManager().Add(std::move(item));

    Show(QStringLiteral("订单明细"));

    ASSERT_EQ(PageGrid("gridFieldSort").RowCount(), 3);
    EXPECT_EQ(PageText("gridFieldSort", 1, 1), QStringLiteral("单价"));
    EXPECT_EQ(PageText("gridFieldSort", 2, 1), QStringLiteral("降序"));
    EXPECT_TRUE(PageText("gridFieldSort", 1, 2).isEmpty());
    EXPECT_EQ(PageText("gridFieldSort", 2, 2), QStringLiteral("升序"));
    // Unlike the index choices, these still offer 单价, which is already sorted by.
    EXPECT_EQ(ComboItems("gridFieldSort", 1, 2), (QStringList{"", "商品", "数量", "单价", "金额"}));
    EXPECT_EQ(PageGrid("gridFieldSort").GetCells(1, 1).GetColor(), TColor(0xFFEEEE));
    EXPECT_NE(PageGrid("gridFieldSort").GetCells(1, 2).GetColor(), TColor(0xFFEEEE));
}

TEST_F(TTableMapIndexSortTest, the_empty_item_on_the_last_row_adds_no_item_but_a_row)
{
    Show(QStringLiteral("订单明细"));

    PageType("gridFieldSort", 1, 1, QString());

    EXPECT_TRUE(CopySortItems().isEmpty());
    // The header, the row that was left empty and a new empty row.
    ASSERT_EQ(PageGrid("gridFieldSort").RowCount(), 3);
    EXPECT_EQ(PageText("gridFieldSort", 2, 2), QStringLiteral("升序"));
}

TEST_F(TTableMapIndexSortTest, descending_chosen_before_the_field_gives_a_descending_item)
{
    Show(QStringLiteral("订单明细"));

    // The row has no field yet, so no sort item can hold the direction; the row must keep it until
    // 数量 is picked.
    PageType("gridFieldSort", 2, 1, QStringLiteral("降序"));
    PageType("gridFieldSort", 1, 1, QStringLiteral("数量"));
    PageType("gridFieldSort", 1, 2, QStringLiteral("商品"));

    EXPECT_EQ(CopySortItems(), (QStringList{"数量 desc", "商品"}));
    EXPECT_EQ(PageGrid("gridFieldSort").RowCount(), 4);

    PageType("gridFieldSort", 2, 2, QStringLiteral("降序"));
    // Clearing the field on row 1 removes its item, and 商品 moves up with the direction just set on
    // row 2.
    PageType("gridFieldSort", 1, 1, QString());

    EXPECT_EQ(CopySortItems(), QStringList{"商品 desc"});
    EXPECT_TRUE(Table(QStringLiteral("订单明细")).FieldSortManager().Count() == 0);
    // Five cells were typed in, but the bound is four, so one of them may go uncounted.
    EXPECT_GE(Changes, 4);
}

TEST_F(TTableMapIndexSortTest, the_tree_choices_set_the_tables_tree_fields)
{
    // Items counts from 0 and the combo starts with an empty entry, so the field at 1 is expected
    // at index 2.
    Table(QStringLiteral("订单明细")).TreeKeyField = Table(QStringLiteral("订单明细")).Items(1);
    Show(QStringLiteral("订单明细"));
    QComboBox &key = Control<QComboBox>("cbbTreeKeyField");
    QComboBox &parent = Control<QComboBox>("cbbTreeParentKeyField");
    EXPECT_EQ(key.currentIndex(), 2);
    EXPECT_EQ(parent.currentIndex(), 0);

    // Index 3 is the field at 2, 单价; index 0 below clears the key field to null.
    parent.setCurrentIndex(3);
    Q_EMIT parent.activated(3);
    key.setCurrentIndex(0);
    Q_EMIT key.activated(0);

    EXPECT_EQ(Copy().TreeParentKeyField, Copy().Items(2));
    EXPECT_EQ(Copy().TreeKeyField, nullptr);
    EXPECT_EQ(Changes, 2);

    // Renaming 单价 on row 3 must refresh the entry's text and keep it chosen.
    Type("FieldCaption", 3, QStringLiteral("价钱"));

    EXPECT_EQ(parent.itemText(3), QStringLiteral("价钱"));
    EXPECT_EQ(parent.currentIndex(), 3);
}
