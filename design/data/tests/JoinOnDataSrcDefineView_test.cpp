/*
 * Drives the data source join editor through its grids, buttons and events, then checks both what
 * the cells show and what lands in the definition being edited. A test writes a definition as
 * JSON, opens an editor with Build, which converts an old definition first, or with Open, acts on
 * it, and reads the two grids and FDefine. Dialog texts collect in FTexts, and a pick is queued
 * before the call that opens the picker. The column arithmetic is shared by all grid tests: the
 * table at index n sits in column 2 + 2n, and its join to the left neighbour in the column before
 * that.
 */
#include "JoinOnDataSrcDefineView.h"

#include "BizClassSelectView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "JoinOnDataSrcConvertView.h"
#include "JoinOnFixture.h"
#include "OrviException.h"
#include "ProgramResources.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

using namespace joinontest;
using TEditor = TJoinOnDataSrcDefineView;

namespace {

// A condition in the stored form.
QString JoinOn(const QString &ALeft, const QString &ALeftField, const QString &ALeftCaption, const QString &ARight,
               const QString &ARightField, const QString &ARightCaption)
{
    // The six values go in through one arg call, which fills the markers in a single pass, so a
    // value that itself contained a % marker would not be filled again.
    return QStringLiteral(R"({"leftTable": "%1", "leftField": "%2", "leftFieldCaption": "%3", )"
                          R"("rightTable": "%4", "rightField": "%5", "rightFieldCaption": "%6"})")
        .arg(ALeft, ALeftField, ALeftCaption, ARight, ARightField, ARightCaption);
}

// The captions matter as much as the field names: whole definitions are compared as JSON, and a
// condition built in the grid has to come out equal to one of these. This one reads as f2 of 本模板
// equals f2 of 客户档案.
const QString OwnToCustomers = JoinOn("本模板", "f2", "客户", "客户档案", "f2", "客户名称");
const QString CustomersToRegion = JoinOn("客户档案", "f1", "客户编号", "区域销售", "f1", "备注");
const QString OwnToRegion = JoinOn("本模板", "f6", "状态", "区域销售", "f1", "备注");

// 本模板, 客户档案 (joined left) and 区域销售 (joined right).
QString ThreeTables(const QString &ARegionJoinOns)
{
    // An entry's join and onList describe the link to the entry after it, while in memory they
    // belong to the table on the right: "left" and %1 of the first entry are found on Items(1),
    // "right" and %2 of the second on Items(2). The last entry has no right neighbour and carries
    // neither. ARegionJoinOns may hold several conditions, which the caller separates with commas.
    return QStringLiteral(R"({"version": 3, "tableList": [
        {"table": "本模板", "join": "left", "onList": [%1]},
        {"table": "客户档案", "join": "right", "onList": [%2]},
        {"table": "区域销售"}]})")
        .arg(OwnToCustomers, ARegionJoinOns);
}

// The editor embedded in a bare host widget, shown offscreen.
class TDefineViewTest : public TJoinOnFixture<TJoinOnDataSrcConvertView>
{
protected:
    void SetUp() override
    {
        TJoinOnFixture::SetUp();
        RegisterProgramResources();
        // Three table columns and two join columns alone take 3 * 141 + 2 * 60 = 543 pixels, so
        // the host has to be wide enough for DragTable to reach column 6 with the mouse.
        FHost.resize(800, 600);
        FHost.show();
    }
    void TearDown() override
    {
        // The editor is a child of FHost, which would delete it too, but members are destroyed in
        // reverse order and FDefine would be gone by then. Deleting it here ends it while the
        // definition still exists; after a test that opened no editor the pointer is null and
        // nothing happens.
        delete FEditor;
        FEditor = nullptr;
        FHost.hide();
        TJoinOnFixture::TearDown();
    }

    TEditor &Build(const QString &AJson, TOrviJoinTypeSet ARestriction = {})
    {
        // Assigning FDefine frees the definition of an earlier Build or Open, so a test that loops
        // over cases deletes its editor at the end of each pass.
        FDefine = DefineOf(AJson);
        FEditor = TEditor::Build(FHost, FTemplate.get(), *FDefine, *FLoader, ARestriction);
        // Lets pending show and layout events run, so that the cell rectangles used for mouse
        // positions belong to a grid that has been laid out.
        QApplication::processEvents();
        return *FEditor;
    }
    // The editor over a definition as it is, without conversion or repair.
    TEditor &Open(const QString &AJson, IOrviBizTemplate *ALocalTemplate,
                  TOrviLocalTemplateJoin AJoin = TOrviLocalTemplateJoin::AutoAdd)
    {
        FDefine = DefineOf(AJson);
        FEditor = new TEditor(&FHost);
        FEditor->InitBizClassLoader(FLoader.get());
        // Hooked up before Init, so that a change made by Init itself is counted as well. Build
        // sets no such handler; a test that wants the count after Build installs its own.
        FEditor->OnChanged = [this](TOrviBaseDlg *) { ++FChanges; };
        FEditor->Init(ALocalTemplate, *FDefine, AJoin);
        return *FEditor;
    }
    QString Cell(int ACol, int ARow) const { return FEditor->DataSrcGrid().GetCells(ACol, ARow).GetAsString(); }
    QStringList Tables() const
    {
        QStringList tables;
        // Even columns from 2 on hold tables, odd ones from 3 on hold joins, so a step of 2 skips
        // the join cells. The path is read from row 2, the top row of the merged table cell.
        for (int col = 2; col < FEditor->DataSrcGrid().ColCount(); col += 2)
            tables << Cell(col, 2);
        return tables;
    }
    QStringList ComboItems(int ACol, int ARow) const
    {
        QStringList items;
        TVornDataGrid &grid = FEditor->DataSrcGrid();
        // Calls the handler that fills the drop-down directly, which gives the choices without
        // opening an editor in the cell.
        grid.OnCellGetComboItems(&grid, ACol, ARow, items);
        return items;
    }
    void Mouse(QEvent::Type AType, const QPoint &AAt) const
    {
        QWidget *viewport = FEditor->DataSrcGrid().viewport();
        // Follows Qt's convention for mouse events: a move is caused by no button but reports the
        // left one as held, and a release is caused by the left button and no longer reports it as
        // held. A drag would not be recognisable from events that broke this.
        const Qt::MouseButton button = AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(AType, AAt, viewport->mapToGlobal(AAt), button, held, Qt::NoModifier);
        // sendEvent delivers synchronously, so the grid has handled the event, including any
        // question it asks, when this returns.
        QApplication::sendEvent(viewport, &event);
    }
    // Presses on one table, moves a little and then onto another, and lets go.
    void DragTable(int AFromCol, int AToCol) const
    {
        TVornDataGrid &grid = FEditor->DataSrcGrid();
        // The rectangle is in cells, not pixels: one column wide and three rows high from row 2,
        // which is the merged cell of a table in rows 2 to 4. CalcRangeRect turns it into pixels.
        const QPoint from = grid.CalcRangeRect(QRect(AFromCol, 2, 1, 3)).center();
        const QPoint to = grid.CalcRangeRect(QRect(AToCol, 2, 1, 3)).center();
        Mouse(QEvent::MouseButtonPress, from);
        // This first step of two pixels stays inside the pressed table; the next one carries the
        // held button over to the target before the release.
        Mouse(QEvent::MouseMove, from + QPoint(2, 2));
        Mouse(QEvent::MouseMove, to);
        Mouse(QEvent::MouseButtonRelease, to);
    }
    QStringList JoinOnRows() const
    {
        QStringList rows;
        TVornDataGrid &grid = FEditor->JoinOnGrid();
        // Row 0 is the header, so a grid without conditions gives an empty list.
        for (int row = 1; row < grid.RowCount(); ++row) {
            QStringList cells;
            // Columns 1 to 5 are left table, left field, the equals sign, right table and right
            // field, so a row reads like "本模板 客户 = 客户档案 客户名称".
            for (int col = 1; col <= 5; ++col)
                cells << grid.GetCells(col, row).GetAsString();
            rows << cells.join(u' ');
        }
        return rows;
    }

    QWidget FHost;
    std::unique_ptr<TOrviJoinOnDataSrcDefine> FDefine;
    TEditor *FEditor = nullptr;
    int FChanges = 0;
};

} // namespace

TEST_F(TDefineViewTest, three_table_joins_lay_out_as_tables_and_joins_from_left_to_right)
{
    TEditor &editor = Build(ThreeTables(OwnToRegion));
    TVornDataGrid &grid = editor.DataSrcGrid();

    // Seven columns are two leading ones' worth of offset plus the tables and joins: the last
    // table, index 2, is in column 2 + 2 * 2 = 6, the highest index.
    EXPECT_EQ(grid.ColCount(), 7);
    EXPECT_EQ(Tables(), (QStringList{"本模板", "客户档案", "区域销售"}));
    EXPECT_EQ(QStringList({Cell(3, 3), Cell(5, 3)}), (QStringList{"左关联", "右关联"}));
    for (const int col : {2, 4, 6}) {
        EXPECT_EQ(grid.GetColWidths(col), 141) << col;
        // A table cell is merged over rows 2 to 4, while the join cell beside it holds its text in
        // row 3 alone.
        EXPECT_EQ(grid.GetCellBounds(grid.GetCells(col, 2)), QRect(QPoint(col, 2), QPoint(col, 4))) << col;
        EXPECT_EQ(grid.GetCells(col, 2).GetStyle().FontColor(), TColor(0x000000)) << col;
    }
    EXPECT_EQ(grid.GetColWidths(3), 60);
    EXPECT_EQ(grid.GetColWidths(5), 60);
    EXPECT_EQ(grid.GetCells(3, 3).GetStyle().FontColor(), TColor(0x0000FF));
    // The editor starts on the second table, in column 4, as the first has no left neighbour to be
    // joined to. Tests that check a jump to column 4 therefore select another column first.
    EXPECT_EQ(editor.SelectedTableJoin(), FDefine->Items(1));
    EXPECT_EQ(JoinOnRows(), QStringList{"本模板 客户 = 客户档案 客户名称"});
    // The choices are the master table of the template and its detail table, which is written as
    // master path, dot, detail name.
    EXPECT_EQ(ComboItems(4, 2), (QStringList{"客户档案", "客户档案.联系人"}));
    EXPECT_TRUE(grid.GetCells(4, 2).GetStyle().FontStyle().Contains(fsBold));
    EXPECT_FALSE(grid.GetCells(2, 2).GetStyle().FontStyle().Contains(fsBold));
}

TEST_F(TDefineViewTest, a_table_join_without_class_shows_its_path_in_magenta)
{
    // Open is used so that the table that cannot be loaded reaches the grid as it is stored. Its
    // cell then falls back to the path from the definition.
    Open(R"({"version": 3, "tableList": [{"table": "本模板", "join": "inner"}, {"table": "供应商档案"}]})",
         FTemplate.get());

    EXPECT_EQ(Tables(), (QStringList{"本模板", "供应商档案"}));
    EXPECT_EQ(FEditor->DataSrcGrid().GetCells(4, 2).GetStyle().FontColor(), TColor(0xFF00FF));
    EXPECT_FALSE(FEditor->TableJoinAreAllLoaded());
}

TEST_F(TDefineViewTest, the_join_cells_offer_the_types_not_restricted_and_never_a_full_join)
{
    struct TCase
    {
        const char *Name;
        // Holds the types to take away, not those to allow: with left, right and full in it, the
        // inner join is what remains. A full join is missing from the choices even when the set is
        // empty.
        TOrviJoinTypeSet Restriction;
        QStringList Offered;
    };
    const TCase cases[] = {
        {"default", {}, {"交集", "左关联", "右关联"}},
        {"privileges", {ljtLeft, ljtRight, ljtFull}, {"交集"}},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        Build(ThreeTables(OwnToRegion), test.Restriction);

        EXPECT_EQ(ComboItems(3, 3), test.Offered);

        delete FEditor;
        FEditor = nullptr;
    }
}

TEST_F(TDefineViewTest, a_join_cell_sets_the_join_type_of_the_table_on_its_right)
{
    TEditor &editor = Build(ThreeTables(OwnToRegion));
    FChanges = 0;
    editor.OnChanged = [this](TOrviBaseDlg *) { ++FChanges; };

    // Column 5 lies between the tables in columns 4 and 6 and belongs to the right one. Join
    // column c sets Items((c - 1) / 2), here Items(2).
    editor.DataSrcGrid().GetCells(5, 3).SetAsString(QStringLiteral("交集"));

    EXPECT_EQ(FDefine->Items(2)->JoinType, ljtInner);
    EXPECT_EQ(FChanges, 1);
    // A caption that names no known join type raises instead of falling back to some default.
    EXPECT_THROW(JoinTypeOfCaption(QStringLiteral("外连接")), EOrviException);
    EXPECT_EQ(JoinTypeOfCaption(QStringLiteral("左关联")), ljtLeft);
}

TEST_F(TDefineViewTest, init_adds_the_own_template_first_and_an_update_never_does)
{
    const QString customersOnly = QStringLiteral(R"({"version": 3, "tableList": [{"table": "客户档案"}]})");
    Open(customersOnly, FTemplate.get());
    // Copied before the update, because Tables reads the live grid and FChanges keeps counting.
    const QStringList added = Tables();
    const int changes = FChanges;
    // Parsed afresh from the same text, because Init has by now put the own template into FDefine.
    auto reloaded = DefineOf(customersOnly);

    FEditor->UpdateDataSrcDefine(*reloaded);

    EXPECT_EQ(added, (QStringList{"本模板", "客户档案"}));
    EXPECT_EQ(changes, 1);
    // The automatic addition goes into the caller's definition, not just into the grid.
    EXPECT_EQ(FDefine->Items(0)->BizTempalte, FTemplate.get());
    EXPECT_EQ(Tables(), QStringList{"客户档案"});
    EXPECT_EQ(reloaded->Count(), 1);
    // Still the one change from Init: showing another definition does not count as an edit.
    EXPECT_EQ(FChanges, 1);
}

TEST_F(TDefineViewTest, a_version_other_than_3_is_refused)
{
    // This editor is given no loader and no host; the version is refused without either.
    TEditor editor;
    auto define = Fixture(QStringLiteral("v2"));

    try {
        editor.Init(FTemplate.get(), *define, TOrviLocalTemplateJoin::AutoAdd);
        // Without this line an Init that returned normally would let the test pass, as the check
        // on the message sits in the catch block.
        FAIL() << "Init did not raise";
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("数据版本过低，请联系开发人员检查！"));
    }
}

TEST_F(TDefineViewTest, the_own_template_is_never_deleted_and_inserts_go_after_it)
{
    FServer.Get(QStringLiteral("/_test/folders?customers=1"));
    TEditor &editor = Build(QStringLiteral(R"({"version": 3, "tableList": [{"table": "本模板", "join": "inner",
        "onList": [%1]}, {"table": "区域销售"}]})")
                                .arg(OwnToRegion));
    editor.SelectTableJoinCol(2);
    editor.DeleteDataSrc();
    // Copied now, so that the later insertion cannot add to what is compared. An entry of FTexts
    // is the kind of dialog, a bar and the message.
    const QStringList warned = FTexts;
    // Queued first, because InsertDataSrc returns only after the picker has been answered.
    PickTableWhenShown(QStringLiteral("客户档案"));

    editor.InsertDataSrc();

    EXPECT_EQ(warned, QStringList{"警告|[本模板]是只读的默认数据源，不能被删除。"});
    EXPECT_EQ(Tables(), (QStringList{"本模板", "客户档案", "区域销售"}));
    EXPECT_EQ(editor.SelectedTableJoin(), FDefine->Items(1));
    // 区域销售 moved from index 1 to 2 and kept its condition, which still holds as 本模板 is still to
    // its left.
    EXPECT_EQ(FDefine->Items(2)->OnList().Count(), 1);
}

TEST_F(TDefineViewTest, the_own_template_is_neither_dragged_nor_displaced)
{
    Build(ThreeTables(OwnToRegion));

    DragTable(2, 4);
    // The opposite direction: dropping 客户档案 on the first column would push the own template to
    // second place. Both drags end without even a question.
    DragTable(4, 2);

    EXPECT_TRUE(FTexts.isEmpty()) << FTexts.join(u'\n').toStdString();
    EXPECT_EQ(Tables(), (QStringList{"本模板", "客户档案", "区域销售"}));
}

TEST_F(TDefineViewTest, a_template_already_present_is_not_added_again)
{
    FServer.Get(QStringLiteral("/_test/folders?customers=1"));
    TEditor &editor = Build(ThreeTables(OwnToRegion));
    // Moves away from column 4, where the editor starts; otherwise the check that the existing
    // table gets selected would pass without any jump.
    editor.SelectTableJoinCol(6);
    PickTableWhenShown(QStringLiteral("客户档案"));

    editor.AddDataSrc();

    EXPECT_EQ(FTexts, QStringList{"提示|[客户档案]已经在数据源中!"});
    EXPECT_EQ(FDefine->Count(), 3);
    EXPECT_EQ(editor.DataSrcGrid().CurCol(), 4);
    EXPECT_EQ(editor.SelectedTableJoin(), FDefine->Items(1));
}

TEST_F(TDefineViewTest, deleting_the_first_table_join_takes_the_join_on_its_right_along)
{
    // There is no own template in this test, so the loader is set up from the page service alone.
    // That also makes the first table an ordinary one, which may be deleted.
    FLoader = std::make_unique<TOrviTemplateTableLoader>();
    FLoader->Init(FBizPageService);
    FDefine = DefineOf(QStringLiteral(R"({"version": 3, "tableList": [{"table": "客户档案", "join": "left",
        "onList": [%1]}, {"table": "区域销售"}]})")
                           .arg(CustomersToRegion));
    FEditor = TEditor::Build(FHost, nullptr, *FDefine, *FLoader, {});
    std::vector<TOrviDataSrcOperation> operations;
    FEditor->OnDataSrcChanged = [&](IOrviBizTemplate *, IOrviBizClass *, TOrviDataSrcOperation AOperation) {
        operations.push_back(AOperation);
    };
    FEditor->SelectTableJoinCol(2);

    FEditor->DeleteDataSrc();

    EXPECT_EQ(FTexts, QStringList{"询问|删除[客户档案]会影响左右相邻的数据源的关联设置，确定删除吗?"});
    EXPECT_EQ(operations, std::vector<TOrviDataSrcOperation>{dsoDele});
    // Two columns went, the table and the join on its right, leaving 5 - 2 = 3.
    EXPECT_EQ(FEditor->DataSrcGrid().ColCount(), 3);
    EXPECT_EQ(Tables(), QStringList{"区域销售"});
    EXPECT_EQ(FEditor->SelectedTableJoin(), FDefine->Items(0));
    // The condition of 区域销售 named the deleted table. Being first now, the table has no left
    // neighbour either, so its condition grid is disabled.
    EXPECT_EQ(FDefine->Items(0)->OnList().Count(), 0);
    EXPECT_FALSE(FEditor->JoinOnGrid().isEnabled());
}

TEST_F(TDefineViewTest, dragging_a_table_one_place_right_hands_its_joins_to_the_neighbour)
{
    TEditor &editor = Build(ThreeTables(CustomersToRegion + u',' + OwnToRegion));
    std::vector<TOrviDataSrcOperation> operations;
    editor.OnDataSrcChanged = [&](IOrviBizTemplate *, IOrviBizClass *, TOrviDataSrcOperation AOperation) {
        operations.push_back(AOperation);
    };

    // 客户档案 and 区域销售 change places. Each keeps its own join type, left and right, but conditions
    // must again point from left to right. OwnToRegion and OwnToCustomers stay with their right
    // tables. CustomersToRegion is turned round into 区域销售.f1 = 客户档案.f1 and passes from 区域销售 to
    // 客户档案, which is now the table on the right.
    DragTable(4, 6);

    EXPECT_EQ(FTexts, QStringList{"询问|移动[客户档案]会清除现在所在位置和移动后的位置左右相邻的数据源中含有当前数据源的关联设置项，确定移动吗?"});
    EXPECT_EQ(operations, (std::vector<TOrviDataSrcOperation>{dsoMove, dsoMove}));
    EXPECT_EQ(Tables(), (QStringList{"本模板", "区域销售", "客户档案"}));
    EXPECT_EQ(editor.DataSrcGrid().CurCol(), 6);
    EXPECT_EQ(JsonOf(*FDefine), JsonOf(QStringLiteral(R"({"version": 3, "tableList": [
        {"table": "本模板", "join": "right", "onList": [%1]},
        {"table": "区域销售", "join": "left", "onList": [%2, %3]},
        {"table": "客户档案"}]})")
                                           .arg(OwnToRegion, OwnToCustomers,
                                                JoinOn("区域销售", "f1", "备注", "客户档案", "f1", "客户编号"))
                                           .toUtf8()
                                           .constData()));
}

TEST_F(TDefineViewTest, back_on_the_master_table_the_conditions_on_its_detail_table_go)
{
    struct TCase
    {
        const char *Name;
        QString From;
        QString JoinOn;
        QString To;
        // The rule works one way: going from the detail table to its master drops the condition on
        // the detail table, going from master to detail keeps the condition.
        int JoinOnsLeft;
    };
    const TCase cases[] = {
        {"detail to master", "客户档案.联系人", JoinOn("本模板", "f3", "联系人", "客户档案.联系人", "f3", "姓名"),
         "客户档案", 0},
        {"master to detail", "客户档案", OwnToCustomers, "客户档案.联系人", 1},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        TEditor &editor = Build(QStringLiteral(R"({"version": 3, "tableList": [{"table": "本模板", "join": "inner",
            "onList": [%1]}, {"table": "%2"}]})")
                                    .arg(test.JoinOn, test.From));
        std::vector<TOrviDataSrcOperation> operations;
        editor.OnDataSrcChanged = [&](IOrviBizTemplate *, IOrviBizClass *, TOrviDataSrcOperation AOperation) {
            operations.push_back(AOperation);
        };
        // The choices are the same from either side, so a switch can be undone in the same cell.
        ASSERT_EQ(ComboItems(4, 2), (QStringList{"客户档案", "客户档案.联系人"}));

        editor.DataSrcGrid().GetCells(4, 2).SetAsString(test.To);

        EXPECT_EQ(FDefine->Items(1)->TablePath, test.To);
        EXPECT_EQ(FDefine->Items(1)->BizClass->GetPath(QString()), test.To);
        EXPECT_EQ(FDefine->Items(1)->OnList().Count(), test.JoinOnsLeft);
        // A change of table within the template is reported once, as a change, not as a deletion
        // followed by an addition.
        EXPECT_EQ(operations, std::vector<TOrviDataSrcOperation>{dsoChanged});
        delete FEditor;
        FEditor = nullptr;
    }
}

TEST_F(TDefineViewTest, a_condition_joins_a_table_on_the_left_to_the_current_one)
{
    struct TCase
    {
        const char *Name;
        QString JoinOn;
        bool WithRegion;
        QString Warning;
    };
    // %1 is filled in per case with the table the condition wrongly names, while the leading name
    // is the table being checked.
    const QString left = QStringLiteral("警告|[客户档案]关联数据指定的左表[%1]不正确。左表必须在当前表的左边。");
    const QString right = QStringLiteral("警告|[客户档案]关联数据指定的右表[%1]不正确。右表数据必须是当前表。");
    const QString own = QStringLiteral("本模板|f2|客户");
    const QString customers = QStringLiteral("客户档案|f2|客户名称");
    const QString region = QStringLiteral("区域销售|f1|备注");
    // Splits "table|field|caption" at the bars. For the first case this gives 本模板, f2, 客户 on the
    // left and 客户档案, f2, 客户名称 on the right.
    const auto joinOn = [](const QString &ALeft, const QString &ARight) {
        return JoinOn(ALeft.section(u'|', 0, 0), ALeft.section(u'|', 1, 1), ALeft.section(u'|', 2), ARight.section(u'|', 0, 0),
                      ARight.section(u'|', 1, 1), ARight.section(u'|', 2));
    };
    // The condition is stored with the first entry and so belongs to 客户档案, at index 1. Its left
    // table must come before index 1, which leaves 本模板, and its right table must be 客户档案 itself. A
    // table that is absent gets the same warning as one in the wrong place.
    const TCase cases[] = {
        {"left before, right at the table", joinOn(own, customers), true, QString()},
        {"left at the table", joinOn(customers, customers), true, left.arg("客户档案")},
        {"left after the table", joinOn(region, customers), true, left.arg("区域销售")},
        {"left absent", joinOn(region, customers), false, left.arg("区域销售")},
        {"right at the next table", joinOn(own, region), true, right.arg("区域销售")},
        {"right before the table", joinOn(own, own), true, right.arg("本模板")},
        {"right absent", joinOn(own, region), false, right.arg("区域销售")},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        FTexts.clear();
        Open(QStringLiteral(R"({"version": 3, "tableList": [{"table": "本模板", "join": "inner", "onList": [%1]},
            {"table": "客户档案", "join": "inner"}%2]})")
                 .arg(test.JoinOn, test.WithRegion ? QStringLiteral(R"(, {"table": "区域销售"})") : QString()),
             FTemplate.get());

        const bool saved = FEditor->Save();

        EXPECT_EQ(saved, test.Warning.isEmpty());
        EXPECT_EQ(FTexts, test.Warning.isEmpty() ? QStringList() : QStringList{test.Warning});
        EXPECT_EQ(FEditor->SelectedTableJoin(), FDefine->Items(1));
        delete FEditor;
        FEditor = nullptr;
    }
}

TEST_F(TDefineViewTest, a_table_that_does_not_load_is_refused_with_its_column_selected)
{
    Open(QStringLiteral(R"({"version": 3, "tableList": [{"table": "本模板", "join": "inner"},
        {"table": "供应商档案", "join": "inner"}, {"table": "客户档案"}]})"),
         FTemplate.get());
    // Starts from the last table, so that ending in column 4 shows that the refused save moved the
    // selection.
    FEditor->SelectTableJoinCol(6);

    EXPECT_FALSE(FEditor->Save());

    EXPECT_EQ(FTexts, QStringList{"警告|与表[供应商档案]关联的数据项中，业务模板和业务数据不存在。"});
    EXPECT_EQ(FEditor->DataSrcGrid().CurCol(), 4);
    EXPECT_EQ(FEditor->SelectedTableJoin(), FDefine->Items(1));
}

TEST_F(TDefineViewTest, a_missing_left_field_selects_its_cell)
{
    Open(QStringLiteral(R"({"version": 3, "tableList": [{"table": "本模板", "join": "inner", "onList": [%1, %2]},
        {"table": "客户档案"}]})")
             .arg(OwnToCustomers, JoinOn("本模板", "f9", "已删除字段", "客户档案", "f1", "客户编号")),
         FTemplate.get());
    // Marks the editor as changed, so that the last check can tell that a refused save leaves the
    // mark in place.
    FEditor->SetChanged();

    EXPECT_FALSE(FEditor->Save());

    EXPECT_EQ(FTexts, QStringList{"警告|表[客户档案]右侧尚有表数据未完整关联，或者关联数据丢失，或字段错误。"});
    // Column 2 is the left field and row 2 the second condition, whose f9 is not in the template;
    // the first condition is sound and is passed over.
    EXPECT_EQ(FEditor->JoinOnGrid().CurColRow(), QPoint(2, 2));
    EXPECT_TRUE(FEditor->IsChanged());
}

TEST_F(TDefineViewTest, conditions_edited_in_the_grid_read_back_equal)
{
    TEditor &editor = Build(ThreeTables(OwnToRegion));
    editor.SelectTableJoinCol(6);
    QStringList offered;
    WhenShown<TBizClassSelectView>([&offered](TBizClassSelectView &APicker) {
        TVornTreeView &tree = APicker.SelectTable();
        for (int i = 0; i < tree.Tree().Count(); ++i)
            offered << tree.Tree().Items(i)->Caption();
        TGxTreeNode *customers = tree.Tree().Items(1);
        // A node's position in the tree is relative to the first tree row, so TreeRow is added to
        // get the grid row to select before the double click accepts it.
        tree.ChangeCurrent(QPoint(tree.TreeColumn(), tree.TreeRow() + customers->MajorIndex()), false, true);
        APicker.tvSelectTableDblClick();
    });

    // The new row already has 区域销售, the current table, on its right side, so just the left table
    // needs picking. That comes before the fields, whose choices depend on it.
    editor.AddOnList();
    editor.JoinOnTableButtonClick(1, 2);
    TVornDataGrid &grid = editor.JoinOnGrid();
    QStringList fields;
    grid.OnCellGetComboItems(&grid, 2, 2, fields);
    // Fields are entered by caption and stored by name with the caption beside it: 客户编号 ends up as
    // f1, as the JSON comparison below shows.
    grid.GetCells(2, 2).SetAsString(QStringLiteral("客户编号"));
    grid.GetCells(5, 2).SetAsString(QStringLiteral("备注"));

    // The table itself is not offered as its own left side, just those before it.
    EXPECT_EQ(offered, (QStringList{"本模板", "客户档案"}));
    EXPECT_EQ(fields, (QStringList{"客户编号", "客户名称"}));
    EXPECT_EQ(JoinOnRows(), (QStringList{"本模板 状态 = 区域销售 备注", "客户档案 客户编号 = 区域销售 备注"}));
    EXPECT_TRUE(editor.Save());
    EXPECT_FALSE(editor.IsChanged());
    const QJsonDocument written = JsonOf(*FDefine);
    TOrviJoinOnDataSrcDefine readBack;
    readBack.ReadFromJson(FDefine->SaveToJson());
    EXPECT_EQ(JsonOf(readBack), written);
    EXPECT_EQ(written, JsonOf(ThreeTables(OwnToRegion + u',' + CustomersToRegion).toUtf8().constData()));
}

TEST_F(TDefineViewTest, an_old_definition_is_converted_before_the_editor_shows)
{
    // The old condition has 客户档案 as table1 and 销售订单 as table2. The conversion names the latter 本模板
    // and swaps the sides, because the left table has to be the earlier one.
    TEditor &editor = Build(QStringLiteral(R"({"version": 2, "tableList": ["销售订单", "客户档案"],
        "joinOnList": [{"table1": "客户档案", "field1": "f2", "table2": "销售订单", "field2": "f2"}]})"));

    EXPECT_EQ(FDialogs, 0);
    EXPECT_EQ(FDefine->Version(), 3);
    EXPECT_EQ(Tables(), (QStringList{"本模板", "客户档案"}));
    EXPECT_EQ(editor.parentWidget(), &FHost);
    EXPECT_EQ(JoinOnRows(), QStringList{"本模板 客户 = 客户档案 客户名称"});
}

TEST_F(TDefineViewTest, a_cancelled_conversion_leaves_no_editor)
{
    FOnDialog = [](TJoinOnDataSrcConvertView &AWizard) { Click(AWizard, "btnCancel"); };
    auto define = Fixture(QStringLiteral("v2_same_table"));
    const QJsonDocument before = JsonOf(*define);

    try {
        TEditor::Build(FHost, FTemplate.get(), *define, *FLoader, {});
        FAIL() << "Build did not raise";
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("旧格式数据源转换到新格式时失败!"));
    }

    EXPECT_EQ(FDialogs, 1);
    // The editor would be a child of the host, so an empty search shows that the failed Build left
    // none behind.
    EXPECT_TRUE(FHost.findChildren<TEditor *>().isEmpty());
    EXPECT_EQ(JsonOf(*define), before);
}
