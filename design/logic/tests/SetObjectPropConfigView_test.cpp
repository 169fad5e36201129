/*
 * Exercises the view that sets properties on form controls: a class is chosen, its controls are
 * matched by name or by condition, and expressions are entered in a property tree. The fixture
 * offers three classes through Caller.ComponentClasses; a test opens a JSON text, acts on the
 * grid, tree or buttons, and reads the result from the procedure. Class and condition changes
 * reach the procedure at once, while edited names and expressions are checked there after
 * SaveView. Tests that alter ComponentClasses do so before opening the view.
 */
#include "SetObjectPropConfigView.h"

#include "GxGridStyle.h"
#include "GxTreeGrid.h"
#include "ExpressView.h"
#include "GxTreeNode.h"
#include "OrviCtrlPropProcedures.h"
#include "OrviDesignCtrlSupports.h"
#include "OrviPtysRegister.h"
#include "OrviSelectListView.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include <mutex>

namespace setobjectpropviewtest {

using namespace logicdesigntest;

// A class of the property registry with a font group, and properties the tree never shows.
void RegisterFontClass(IClassInfoRegister *AInfo)
{
    // Name, Field and Kind are the three that must stay out of the tree; the font test expects
    // rows for Font, its two children and Visible.
    AInfo->AddProperty(QStringLiteral("Name"), QStringLiteral("名称"), 0, false);
    AInfo->AddProperty(QStringLiteral("Field"), QStringLiteral("数据项"), 0, false);
    AInfo->AddProperty(QStringLiteral("Kind"), QStringLiteral("类型"), 0, true);
    // The children are added to the returned entry, not to AInfo, which puts them one level below
    // Font.
    IClassPtyRegister *font = AInfo->AddProperty(QStringLiteral("Font"), QStringLiteral("字体"), 1, false);
    font->AddProperty(QStringLiteral("Color"), QStringLiteral("颜色"), 2, false);
    font->AddProperty(QStringLiteral("Size"), QStringLiteral("大小"), 3, false);
    AInfo->AddProperty(QStringLiteral("Visible"), QStringLiteral("可视"), 4, false);
}
// Registered by address, so it has to stay valid after the test that registers it; namespace scope
// ensures that. The component list and the stored JSON call this class TestFontCtrl, without the
// leading T.
const TOrviClassRecord FontClass{"TTestFontCtrl", nullptr, &RegisterFontClass};

// 表1 is a caption, while g3 is the name of the third grid. For 表格 the tree has a row for 可视 but
// none for 颜色, so the second assignment shows what becomes of one that cannot be displayed.
const char *const StoredGrids =
    R"({"name": "setObjectProp", "className": "表格", "matchType": "name", "nameList": ["表1", "g3"], "assignList": [{"propName": "可视", "expression": "false"}, {"propName": "颜色", "expression": "1"}]})";

class TSetObjectPropViewTest : public TLogicDesignFixture
{
protected:
    TSetObjectPropViewTest()
    {
        RegisterDesignCtrlSupports();
        static std::once_flag registered;
        // The constructor runs for each test, but the registration is to happen once per process;
        // the static flag is shared by all instances of the fixture.
        std::call_once(registered, [] { RegisterPropertyClass(&FontClass, QString(), QString(), QString()); });
        for (const char16_t *caption : {u"表1", u"表2", u""}) {
            auto *grid = new TOrviGridPanelSupport;
            // size() is read before the new grid is appended, which gives g1, g2 and g3.
            grid->SetName(QStringLiteral("g%1").arg(FGrids.size() + 1));
            grid->SetCaption(QString::fromUtf16(caption));
            FGrids.emplace_back(grid);
        }
        FSelf = new TOrviSelfFormSupport;
        // The entries hold bare pointers, and FGrids and FSelf keep the objects alive during the
        // test. 本表单 is the class flagged as having a single control; 标签 has no controls at all.
        Caller.ComponentClasses = {
            {TOrviSelfFormSupport::Kind(), QStringLiteral("本表单"), true, {FSelf.get()}, nullptr},
            {TOrviGridPanelSupport::Kind(), QStringLiteral("表格"), false,
             {FGrids[0].get(), FGrids[1].get(), FGrids[2].get()}, nullptr},
            {QStringLiteral("TestFontCtrl"), QStringLiteral("标签"), false, {}, nullptr}};
        SetCallerFaces(cfAll);
    }
    void OpenObjectProp(const QString &AJson) { OpenAs<TSetObjectPropConfigView>(AJson); }
    TOrviSetObjectPropProcedure &Set() const { return dynamic_cast<TOrviSetObjectPropProcedure &>(*Procedure); }
    // The names lie side by side, one per column. Column 0 holds no name, so a ColCount of 1 gives
    // an empty list.
    QStringList Names() const
    {
        QStringList names;
        TGxCustomDataGrid &grid = Control<TGxCustomDataGrid>("gridByNames");
        for (int col = 1; col < grid.ColCount(); ++col)
            names << grid.GetCells(col, NamesRow).GetText();
        return names;
    }
    // "property=expression" per row of the property tree.
    QStringList Properties() const
    {
        QStringList rows;
        TVornTreeGrid &tree = Control<TVornTreeGrid>("treeGridProperty");
        // Starts at the first node row, which skips the header. Column 2 holds the expression, so
        // a property without one ends in the equals sign.
        for (int row = tree.TreeRow(); row < tree.RowCount(); ++row)
            rows << tree.GetRowNode(row)->Caption() + u'=' + tree.GetCells(2, row).GetText();
        return rows;
    }

    // The picture index of each names cell.
    std::vector<int> NameImages() const
    {
        std::vector<int> images;
        TGxCustomDataGrid &grid = Control<TGxCustomDataGrid>("gridByNames");
        for (int col = 1; col < grid.ColCount(); ++col)
            images.push_back(grid.GetCells(col, NamesRow).GetImageIndex());
        return images;
    }
    // A press of AButton at APress and its release at ARelease, on the grid's viewport.
    static void SendClick(TGxCustomDataGrid &AGrid, Qt::MouseButton AButton, QPoint APress, QPoint ARelease)
    {
        // Two different points make a drag, with no move event in between. The events go to the
        // viewport, where a scroll area receives its mouse input and to which the coordinates
        // relate.
        for (const auto &[type, at] : {std::pair{QEvent::MouseButtonPress, APress}, std::pair{QEvent::MouseButtonRelease, ARelease}}) {
            // Qt reports the buttons still down after the event, so the release carries none.
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? AButton : Qt::NoButton;
            QMouseEvent event(type, at, AGrid.viewport()->mapToGlobal(at), AButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(AGrid.viewport(), &event);
        }
    }

    static constexpr int NamesRow = 1;
    std::vector<TspRef<TOrviDesignCtrlSupport>> FGrids;
    TspRef<TOrviDesignCtrlSupport> FSelf;
};

TEST_F(TSetObjectPropViewTest, opens_on_the_stored_class_names_and_the_assignments_it_can_show)
{
    OpenObjectProp(QString::fromUtf8(StoredGrids));

    EXPECT_EQ(Control<QComboBox>("cbbObjClass").currentText(), "表格");
    EXPECT_EQ(Names(), (QStringList{"表1", "g3"}));
    // 颜色 has no row for this class and is left out; the save below then stores one assignment
    // instead of two. Opening alone does not mark the view as changed.
    EXPECT_EQ(Properties(), QStringList{"可视=false"});
    EXPECT_EQ(Control<QStackedWidget>("pgcMatchType").currentIndex(), 0);
    EXPECT_FALSE(View->Changed());

    EXPECT_TRUE(SaveView());
    EXPECT_EQ(Set().AssignList.Count(), 1);
    EXPECT_EQ(Set().ObjectNames, (QStringList{"表1", "g3"}));
}

TEST_F(TSetObjectPropViewTest, a_singleton_class_adds_its_controls_without_the_picker)
{
    OpenObjectProp(QStringLiteral(R"({"name": "setObjectProp"})"));
    // Any view that pops up fails the test, which proves that the single control is taken without
    // asking.
    Spy.OnView = [](TApiView &) { ADD_FAILURE() << "no picker expected"; };

    Choose("cbbObjClass", QStringLiteral("本表单"));
    Click("btnAddByName");

    EXPECT_EQ(Names(), QStringList{"本表单"});
    EXPECT_EQ(Properties(), QStringList{"只读="});
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(Set().ObjectClassName, "本表单");
    EXPECT_EQ(Set().ObjectNames, QStringList{"本表单"});
}

TEST_F(TSetObjectPropViewTest, the_picker_lists_the_controls_and_a_cancel_keeps_the_names)
{
    OpenObjectProp(QString::fromUtf8(StoredGrids));

    // Armed before the click, because the picker is answered while the click is handled. Index 1
    // is 表2 in the order 表1, 表2, g3, and false cancels.
    AnswerPicker({1}, false);
    Click("btnAddByName");
    EXPECT_EQ(PickerCaption, "添加表格");
    EXPECT_EQ(PickerTexts, (QStringList{"表1", "表2", "g3"}));
    EXPECT_EQ(Names(), (QStringList{"表1", "g3"}));
    EXPECT_FALSE(View->Changed());

    AnswerPicker({1}, true);
    Click("btnAddByName");

    // The accepted choice becomes the whole list: 表1 and g3 go, and 表2 is not appended to them.
    EXPECT_EQ(Names(), (QStringList{"表2"}));
    EXPECT_TRUE(View->Changed());
}

TEST_F(TSetObjectPropViewTest, adding_without_a_class_asks_for_one)
{
    OpenObjectProp(QStringLiteral(R"({"name": "setObjectProp"})"));

    Click("btnAddByName");

    EXPECT_EQ(Spy.Shown, QStringList{"提示|请选择目标控件类型"});
    EXPECT_EQ(Names(), QStringList());
}

TEST_F(TSetObjectPropViewTest, a_class_the_designer_lists_without_controls_has_nothing_to_choose)
{
    // 标签 has no controls. The flag is set before the view opens, so the class can still be chosen
    // and the click gets as far as the message.
    Caller.ComponentClasses[2].IsListedWhenEmpty = true;
    OpenObjectProp(QStringLiteral(R"({"name": "setObjectProp"})"));
    Spy.OnView = [](TApiView &) { ADD_FAILURE() << "no picker expected"; };

    Choose("cbbObjClass", QStringLiteral("标签"));
    Click("btnAddByName");

    EXPECT_EQ(Spy.Shown, QStringList{"提示|没有控件可以选择"});
    EXPECT_EQ(Names(), QStringList());
}

TEST_F(TSetObjectPropViewTest, changing_the_class_clears_names_assignments_and_tree)
{
    OpenObjectProp(QString::fromUtf8(StoredGrids));

    Choose("cbbObjClass", QStringLiteral("本表单"));

    EXPECT_EQ(Names(), QStringList());
    EXPECT_EQ(Properties(), QStringList{"只读="});
    // No save in between: changing the class empties the procedure itself, so names and properties
    // of the old class cannot be stored under the new one.
    EXPECT_EQ(Set().AssignList.Count(), 0);
    EXPECT_TRUE(Set().ObjectNames.isEmpty());
    EXPECT_TRUE(View->Changed());
}

TEST_F(TSetObjectPropViewTest, what_the_view_cannot_show_is_saved_as_stored)
{
    // 图表 is not among the fixture's component classes, so the view has no entry to select for it.
    const char *const unlisted =
        R"({"name": "setObjectProp", "className": "图表", "matchType": "name", "nameList": ["c1"], "assignList": [{"propName": "标题", "expression": "\"x\""}]})";
    // The first case has a known class but a caller limited to layout and toolbar; the second has
    // all faces but an unknown class. In the first, even the 颜色 assignment must survive, which a
    // save with all faces drops.
    const std::pair<const char *, unsigned> cases[] = {{StoredGrids, cfLayout | cfToolBar}, {unlisted, cfAll}};
    for (const auto &[json, faces] : cases) {
        SCOPED_TRACE(json);
        SetCallerFaces(faces);
        OpenObjectProp(QString::fromUtf8(json));
        const QString stored = SavedJson();

        // Switching the match type there and back must leave no trace in the JSON.
        Click("rbByCondition");
        Click("rbByName");
        EXPECT_TRUE(SaveView());

        EXPECT_EQ(SavedJson(), stored);
    }
}

TEST_F(TSetObjectPropViewTest, the_condition_is_written_at_once)
{
    OpenObjectProp(QString::fromUtf8(StoredGrids));

    Click("rbByCondition");
    ExpressAnswer = QStringLiteral(" [目标控件.可视] ");
    Click("btnEditCondition");

    EXPECT_EQ(Control<QStackedWidget>("pgcMatchType").currentIndex(), 1);
    EXPECT_EQ(Set().MatchType, omtByCondition);
    // Read without a SaveView, and with the blanks around the answer trimmed.
    EXPECT_EQ(Set().MatchCondition, "[目标控件.可视]");
}

TEST_F(TSetObjectPropViewTest, an_expression_typed_into_a_leaf_is_saved_under_its_path)
{
    OpenObjectProp(QStringLiteral(R"({"name": "setObjectProp", "className": "表格"})"));

    ExpressAnswer = QStringLiteral(" true ");
    // Calls the handler as the cell button would, for column 2, the expression, and row 1, the
    // first property.
    Control<TVornTreeGrid>("treeGridProperty").OnCellButtonClick(nullptr, 2, 1);

    EXPECT_EQ(Properties(), QStringList{"可视=true"});
    EXPECT_TRUE(SaveView());
    ASSERT_EQ(Set().AssignList.Count(), 1);
    EXPECT_EQ(Set().AssignList.Items(0).Name, "可视");
    EXPECT_EQ(Set().AssignList.Items(0).Value, "true");
}

TEST_F(TSetObjectPropViewTest, a_font_is_a_group_row_and_its_colour_is_stored_under_both_descriptions)
{
    // Three kinds of stored path: 字体.颜色 names a leaf, 字体 names the group, which takes no
    // expression, and 字体.粗细 names a child the class lacks. Only the first is shown and saved.
    OpenObjectProp(QStringLiteral(
        R"({"name": "setObjectProp", "className": "TestFontCtrl", "assignList": [{"propName": "字体.颜色", "expression": "255"}, {"propName": "字体", "expression": "1"}, {"propName": "字体.粗细", "expression": "2"}]})"));
    TVornTreeGrid &tree = Control<TVornTreeGrid>("treeGridProperty");

    EXPECT_EQ(Properties(), (QStringList{"字体=", "颜色=255", "大小=", "可视="}));
    ASSERT_EQ(tree.GetMergedCellCount(), 1);
    // The group row is merged across caption and expression, columns 1 to 2 of row 1.
    EXPECT_EQ(tree.GetMergedRange(0), QRect(QPoint(1, 1), QPoint(2, 1)));
    ExpressAnswer = QStringLiteral("3");
    // The button on a group row must change nothing, though an answer is waiting.
    tree.OnCellButtonClick(nullptr, 2, 1);
    EXPECT_EQ(Properties().first(), "字体=");

    EXPECT_TRUE(SaveView());
    ASSERT_EQ(Set().AssignList.Count(), 1);
    EXPECT_EQ(Set().AssignList.Items(0).Name, "字体.颜色");
    EXPECT_EQ(Set().AssignList.Items(0).Value, "255");
}

TEST_F(TSetObjectPropViewTest, removing_the_selected_rows_empties_their_expressions)
{
    OpenObjectProp(QStringLiteral(
        R"({"name": "setObjectProp", "className": "TestFontCtrl", "assignList": [{"propName": "字体.颜色", "expression": "255"}, {"propName": "可视", "expression": "true"}]})"));
    TVornTreeGrid &tree = Control<TVornTreeGrid>("treeGridProperty");

    tree.SetCurCol(2);
    // Row 1 is 字体, so row 2 is its child 颜色. Removing clears the expression but keeps the row, and
    // the save then leaves out assignments without an expression.
    tree.SetCurRow(2);
    Click("btnRemoveProp");

    EXPECT_EQ(Properties(), (QStringList{"字体=", "颜色=", "大小=", "可视=true"}));
    EXPECT_TRUE(View->Changed());
    EXPECT_TRUE(SaveView());
    ASSERT_EQ(Set().AssignList.Count(), 1);
    EXPECT_EQ(Set().AssignList.Items(0).Name, "可视");
}

TEST_F(TSetObjectPropViewTest, the_expression_editor_offers_the_class_business_class_as_the_target)
{
    Caller.ComponentClasses[1].BizClass = Template->GetMasterTableMap();
    OpenObjectProp(QString::fromUtf8(StoredGrids));
    QStringList aliases;
    // Runs while the expression editor is open and gathers its top-level tables. The alias looked
    // for is the one that conditions use, as in [目标控件.可视].
    OnExpressView = [&aliases](TExpressView &AView) {
        for (int i = 0; i < AView.tvTableList->topLevelItemCount(); ++i)
            aliases << AView.tvTableList->topLevelItem(i)->text(0);
    };

    Control<TVornTreeGrid>("treeGridProperty").OnCellButtonClick(nullptr, 2, 1);

    EXPECT_TRUE(aliases.contains(QStringLiteral("目标控件"))) << aliases.join(u',').toStdString();
}

TEST_F(TSetObjectPropViewTest, dragging_a_name_onto_another_swaps_names_and_widths)
{
    OpenObjectProp(QString::fromUtf8(StoredGrids));
    TGxCustomDataGrid &grid = Control<TGxCustomDataGrid>("gridByNames");
    grid.resize(400, 60);
    // Unequal widths make the swap visible: 50 and 90 must change places along with the names.
    grid.SetColWidths(1, 50);
    grid.SetColWidths(2, 90);
    // This QRect takes x, y, width and height, so it covers the one cell in column 1. The centres
    // are worked out after the resizing because they depend on the column widths.
    const QPoint first = grid.CalcRangeRect(QRect(1, NamesRow, 1, 1)).center();
    const QPoint second = grid.CalcRangeRect(QRect(2, NamesRow, 1, 1)).center();

    SendClick(grid, Qt::LeftButton, first, second);

    EXPECT_EQ(Names(), (QStringList{"g3", "表1"}));
    EXPECT_EQ(grid.GetColWidths(1), 90);
    EXPECT_EQ(grid.GetColWidths(2), 50);
    EXPECT_EQ(grid.CurCol(), 2) << "the drop target is current";
    // Picture 1 marks the current name: 表1 was dragged from column 1 to column 2 and is current
    // there.
    EXPECT_EQ(NameImages(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(Set().ObjectNames, (QStringList{"g3", "表1"}));
}

TEST_F(TSetObjectPropViewTest, the_current_name_shows_the_highlight_picture)
{
    OpenObjectProp(QString::fromUtf8(StoredGrids));
    TGxCustomDataGrid &grid = Control<TGxCustomDataGrid>("gridByNames");
    EXPECT_EQ(grid.GetImageCount(), 2);
    EXPECT_EQ(grid.GetCells(2, NamesRow).GetStyle().ImageAlign(), iaStretch);

    // The current column gets picture 1 and the other one picture 0, so a move of the cursor has
    // to update both the cell it leaves and the cell it enters.
    grid.ChangeCurrent(QPoint(2, NamesRow), false, true);
    EXPECT_EQ(NameImages(), (std::vector<int>{0, 1}));
    grid.ChangeCurrent(QPoint(1, NamesRow), false, true);
    EXPECT_EQ(NameImages(), (std::vector<int>{1, 0}));
}

TEST_F(TSetObjectPropViewTest, the_right_button_released_on_a_name_offers_to_delete_the_current_one)
{
    OpenObjectProp(QString::fromUtf8(StoredGrids));
    TGxCustomDataGrid &grid = Control<TGxCustomDataGrid>("gridByNames");
    grid.resize(400, 60);
    // Makes g3 current, since the menu deletes the current name.
    grid.ChangeCurrent(QPoint(2, NamesRow), false, true);
    const QPoint second = grid.CalcRangeRect(QRect(2, NamesRow, 1, 1)).center();
    QMenu &menu = Control<QMenu>("pmNames");

    SendClick(grid, Qt::RightButton, second, second);

    // The menu is still open after the synchronous sendEvent, so the view must show it without
    // blocking; a nested event loop would keep SendClick from returning.
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    menu.findChild<QAction *>(QStringLiteral("actDeleteName"))->trigger();
    EXPECT_EQ(Names(), QStringList{"表1"});
    // The remaining name becomes current and takes the highlight.
    EXPECT_EQ(NameImages(), std::vector<int>{1});
    EXPECT_TRUE(View->Changed());
}

} // namespace setobjectpropviewtest
