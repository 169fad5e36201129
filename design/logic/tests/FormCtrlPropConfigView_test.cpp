/*
 * Checks the view that assigns expressions to properties of a form's controls: toolbar buttons,
 * timers, the clipboard and layout controls. The tree tvCtrl lists the configured controls, and
 * the current one decides which assignments gridProp shows, so tests select a control before
 * editing its rows. The fixture builds the form's controls first, because opening the view matches
 * stored entries against them. The tests compare the tree, the grid and the procedure's
 * configuration list, which have to stay in step through adding, moving, deleting and saving.
 */
#include "FormCtrlPropConfigView.h"

#include "ExpressView.h"
#include "GxDataGridColumn.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviCtrlEventHandler.h"
#include "OrviCtrlPropProcedures.h"
#include "OrviDesignCtrlSupports.h"
#include "OrviFormCtrlDefine.h"
#include "OrviPtysRegister.h"
#include "OrviSelectListView.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <mutex>

namespace formctrlpropviewtest {

using namespace logicdesigntest;

// A layout control class whose properties hold a font group.
class TTestFontLabelSupport : public TOrviDesignCtrlSupport
{
public:
    static const TOrviClassRecord Class;
    // Color and Size are added to the object returned for Font, so they become its children, while
    // Visible is added at the top. The view is expected to offer the leaves as "字体.颜色" and "字体.大小"
    // and not the group itself.
    static void RegisterClass(IClassInfoRegister *AInfo)
    {
        IClassPtyRegister *font = AInfo->AddProperty(QStringLiteral("Font"), QStringLiteral("字体"), 1, false);
        font->AddProperty(QStringLiteral("Color"), QStringLiteral("颜色"), 2, false);
        font->AddProperty(QStringLiteral("Size"), QStringLiteral("大小"), 3, false);
        AInfo->AddProperty(QStringLiteral("Visible"), QStringLiteral("可视"), 4, false);
    }
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return QStringLiteral("TestFontLabel"); }
};
const TOrviClassRecord TTestFontLabelSupport::Class{"TTestFontLabelSupport", nullptr,
                                                    &TTestFontLabelSupport::RegisterClass};

// The middle entry names a button the fixture never adds. Its neighbours each hold one assignment,
// so a test can tell that dropping it leaves them intact and in order.
const QString ThreeButtons = QStringLiteral(
    R"({"name": "SetCtrlProp", "confingList": [)"
    R"({"name": "btnA", "className": "orviToolBarBtn", "propExpressionList": [{"name": "标题", "value": "'甲'"}]},)"
    R"({"name": "btnGone", "className": "orviToolBarBtn", "propExpressionList": []},)"
    R"({"name": "btnB", "className": "orviToolBarBtn", "propExpressionList": [{"name": "可视", "value": "false"}]}]})");

// Sets up a form with two buttons, three timers, a clipboard event and four layout controls, and
// reads the view back as plain string lists.
class TFormCtrlPropViewTest : public TLogicDesignFixture
{
protected:
    TFormCtrlPropViewTest()
    {
        RegisterDesignCtrlSupports();
        // The fixture is constructed anew for each test, while the class registration is global,
        // so the flag limits it to one run per process.
        static std::once_flag registered;
        std::call_once(registered, [] {
            RegisterPropertyClass(&TTestFontLabelSupport::Class, QStringLiteral("TestFontLabel"), QString(), QString());
        });
        AddButton(QStringLiteral("btnA"), QStringLiteral("甲按钮"), QStringLiteral("说明"));
        // This button has neither caption nor description. The tree falls back to its name "btnB",
        // whereas the picker shows an empty text.
        AddButton(QStringLiteral("btnB"), QString(), QString());
        AddTimer(true, QStringLiteral("定时器1"));
        AddTimer(true, QStringLiteral("定时器2"));
        // The two timers above belong to the form and this one to the form list; which of them are
        // offered depends on how the host was initialised.
        AddTimer(false, QStringLiteral("列表定时器"));
        Formula->AddClipboardChangedEvent();
        for (const char16_t *caption : {u"表1", u""}) {
            auto *grid = new TOrviGridPanelSupport;
            // The name is made before the grid joins the list: size 0 gives g1 and size 1 gives
            // g2. Stored entries in the tests refer to these names.
            grid->SetName(QStringLiteral("g%1").arg(FLayout.size() + 1));
            grid->SetCaption(QString::fromUtf16(caption));
            FLayout.emplace_back(grid);
        }
        FLayout.emplace_back(new TOrviSelfFormSupport);
        FLayout.emplace_back(new TTestFontLabelSupport);
        FLayout.back()->SetName(QStringLiteral("lbl1"));
        // The classes hold plain pointers into FLayout: 0 and 1 are the grids, 2 is the form
        // itself and 3 the font label. The flag marks a class with a single control, which is
        // added without a picker.
        Caller.ComponentClasses = {
            {TOrviGridPanelSupport::Kind(), QStringLiteral("表格"), false, {FLayout[0].get(), FLayout[1].get()}, nullptr},
            {TOrviSelfFormSupport::Kind(), QString(), true, {FLayout[2].get()}, nullptr},
            {QStringLiteral("TestFontLabel"), QStringLiteral("字体标签"), true, {FLayout[3].get()}, nullptr}};
    }
    void AddButton(const QString &AName, const QString &ACaption, const QString &ADesc)
    {
        auto button = std::make_unique<TOrviToolBarBtnDefine>();
        button->SetName(AName);
        button->SetCaption(ACaption);
        button->SetDesc(ADesc);
        // The count is read before the click event is added, so the first button gets 0 + 5 = 5
        // and the second 1 + 5 = 6. A test relies on btnA having image 5, so btnA must stay the
        // first event.
        button->SetImageIndex(int(Formula->Count()) + 5);
        // The handler takes over the button, so button is null after this call. The reference cast
        // throws if the new event is of another kind.
        dynamic_cast<TOrviToolBtnClickEventHandler &>(*Formula->AddToolbarBtnClickEvent(false)).SetBtn(std::move(button));
    }
    void AddTimer(bool IsFormTimer, const QString &ACaption)
    {
        dynamic_cast<TOrviTimerEventHandler &>(*Formula->AddTimerEvent(IsFormTimer)).Timer().SetCaption(ACaption);
    }
    TFormCtrlPropConfigView &OpenCtrlProp(const QString &AJson) { return OpenAs<TFormCtrlPropConfigView>(AJson); }
    // Returns the live list of the procedure, so a test can see what an edit did before anything
    // is saved.
    TOrviCtrlPropConfigList &Configs() const
    {
        return dynamic_cast<TOrviEditCtrlPropProcedure &>(*Procedure).ConfigList;
    }
    QStringList Nodes() const
    {
        QStringList captions;
        TVornTreeGrid &tree = Control<TVornTreeGrid>("tvCtrl");
        // Starts at the first row below the headers. The captions come in display order, which the
        // move tests depend on.
        for (int row = tree.TreeRow(); row < tree.RowCount(); ++row)
            captions << tree.GetRowNode(row)->Caption();
        return captions;
    }
    // "path=expression" per data row of the assignment grid.
    QStringList Assignments() const
    {
        QStringList rows;
        TGxCustomDataGrid &grid = Control<TGxCustomDataGrid>("gridProp");
        // Row 0 is the header. The blank row kept for a new assignment reads as "=", so it shows
        // up in the expected lists.
        for (int row = 1; row < grid.RowCount(); ++row)
            rows << grid.GetCells(1, row).GetText() + u'=' + grid.GetCells(2, row).GetText();
        return rows;
    }
    // Rows count from 1 here, so Select(2) makes the second control current.
    void Select(int ARow) { Control<TVornTreeGrid>("tvCtrl").SetCurRow(ARow); }
    void ChooseAdd(const char *AItem)
    {
        QAction *action = Control<QMenu>("pmAdd").findChild<QAction *>(QString::fromUtf8(AItem));
        // A fatal assertion leaves just this helper, so a missing menu item is not triggered
        // through a null pointer but the calling test goes on.
        ASSERT_TRUE(action) << AItem;
        action->trigger();
    }

    // Keeps the layout controls alive for Caller.ComponentClasses, which refers to them by plain
    // pointer.
    std::vector<TspRef<TOrviDesignCtrlSupport>> FLayout;
};

TEST_F(TFormCtrlPropViewTest, an_entry_whose_button_is_gone_is_dropped_and_the_others_keep_their_order)
{
    OpenCtrlProp(ThreeButtons);

    EXPECT_EQ(Nodes(), (QStringList{"甲按钮[说明]", "btnB"}));
    EXPECT_EQ(Control<TVornTreeGrid>("tvCtrl").GetRowNode(1)->ImageIndex(), 5);
    EXPECT_EQ(Assignments(), (QStringList{"标题='甲'", "="}));
    TGxCustomDataGrid &grid = Control<TGxCustomDataGrid>("gridProp");
    EXPECT_EQ(grid.Columns(1).CellItems(), (QStringList{"可视", "禁用", "标题"}));
    // The handler gets a preset colour. Row 1 holds an assignment and is repainted 0xFFEEEE; row 2
    // is the blank one, so the preset 0x123456 must come back unchanged.
    for (const auto &[row, colour] : {std::pair{1, TColor(0xFFEEEE)}, std::pair{2, TColor(0x123456)}}) {
        TColor painted = 0x123456;
        grid.OnCellGetColor(&grid, QPoint(2, row), painted);
        EXPECT_EQ(painted, colour) << "row " << row;
    }
    EXPECT_TRUE(Control<QWidget>("pnlProp").isEnabled());

    Select(2);
    // Making another control current reloads the grid with that control's assignments.
    EXPECT_EQ(Assignments(), (QStringList{"可视=false", "="}));
    EXPECT_TRUE(SaveView());
    ASSERT_EQ(Configs().Count(), 2);
    EXPECT_EQ(Configs().Items(0)->CtrlName, "btnA");
    EXPECT_EQ(Configs().Items(1)->CtrlName, "btnB");
}

TEST_F(TFormCtrlPropViewTest, two_chosen_timers_are_appended_and_the_second_is_shown_empty)
{
    OpenCtrlProp(QStringLiteral(R"({"name": "SetCtrlProp"})"));
    // With no control configured there is nothing to assign to, so the panel is disabled and even
    // the blank row is absent.
    EXPECT_FALSE(Control<QWidget>("pnlProp").isEnabled());
    EXPECT_EQ(Assignments(), QStringList());

    // The answer has to be set before the menu item runs, because the picker opens and closes
    // within that call. The indexes are the rows to tick, and true confirms.
    AnswerPicker({0, 1}, true);
    ChooseAdd("miTimer");

    EXPECT_EQ(PickerCaption, "选择定时器控件");
    EXPECT_EQ(PickerTexts, (QStringList{"定时器1", "定时器2"}));
    EXPECT_EQ(Nodes(), (QStringList{"定时器1", "定时器2"}));
    // After several controls are added at once the last becomes current, here row 2, and its grid
    // shows just the blank row.
    EXPECT_EQ(Control<TVornTreeGrid>("tvCtrl").CurRow(), 2);
    EXPECT_EQ(Assignments(), QStringList{"="});
    EXPECT_TRUE(Control<QWidget>("pnlProp").isEnabled());
    EXPECT_TRUE(View->Changed());
    ASSERT_EQ(Configs().Count(), 2);
    EXPECT_EQ(Configs().Items(1)->CtrlClassName, "orviTimer");
    // The fixture gave the timers captions only. The entry stores the timer's name, not the
    // caption the picker showed.
    EXPECT_EQ(Configs().Items(1)->CtrlName, "timerForm_2");
}

TEST_F(TFormCtrlPropViewTest, a_cancelled_choice_adds_nothing)
{
    OpenCtrlProp(QStringLiteral(R"({"name": "SetCtrlProp"})"));

    // Row 0 is ticked but the picker is cancelled, so the tick must have no effect and the view
    // stays unchanged.
    AnswerPicker({0}, false);
    ChooseAdd("miToolBarBtn");

    EXPECT_EQ(PickerCaption, "选择工具栏按钮");
    EXPECT_EQ(PickerTexts, (QStringList{"甲按钮", ""}));
    EXPECT_EQ(Nodes(), QStringList());
    EXPECT_FALSE(View->Changed());
}

TEST_F(TFormCtrlPropViewTest, in_a_form_list_timers_are_the_list_timers_and_no_clipboard_is_offered)
{
    // The host has to be switched to the form list before the view opens, since the view takes its
    // set of timers and clipboard from it.
    Host.InitEvent(nullptr, true);
    OpenCtrlProp(QStringLiteral(R"({"name": "SetCtrlProp"})"));
    int pickers = 0;
    Spy.OnView = [&pickers](TApiView &AView) {
        ++pickers;
        auto &picker = dynamic_cast<TOrviSelectListView &>(AView);
        EXPECT_EQ(picker.CheckList().count(), 1);
        EXPECT_EQ(picker.CheckList().item(0)->text(), "列表定时器");
        // The box is ticked before the button is clicked, because the click confirms the picker
        // with the state it has then.
        picker.CheckList().item(0)->setCheckState(Qt::Checked);
        AView.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    };

    ChooseAdd("miTimer");
    ChooseAdd("miClipboard");

    // The fixture does add a clipboard event, yet the second menu item opens no picker here, so
    // the count stays at one.
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(Nodes(), QStringList{"列表定时器"});
}

TEST_F(TFormCtrlPropViewTest, the_clipboard_of_a_form_is_offered)
{
    OpenCtrlProp(QStringLiteral(R"({"name": "SetCtrlProp"})"));

    AnswerPicker({0}, true);
    ChooseAdd("miClipboard");

    EXPECT_EQ(PickerCaption, "选择剪贴板控件");
    ASSERT_EQ(Configs().Count(), 1);
    EXPECT_EQ(Configs().Items(0)->CtrlClassName, "orviClipboard");
}

TEST_F(TFormCtrlPropViewTest, layout_controls_come_from_the_designer_single_ones_at_once)
{
    OpenCtrlProp(QStringLiteral(R"({"name": "SetCtrlProp"})"));
    QMenu &menu = Control<QMenu>("pmAdd");
    QStringList items;
    // Text and object name are joined because ChooseAdd looks items up by object name. The three
    // fixed kinds come first, then the designer's classes in the order of ComponentClasses.
    for (const QAction *action : menu.actions())
        items << action->text() + u'/' + action->objectName();
    EXPECT_EQ(items, (QStringList{"工具栏按钮/miToolBarBtn", "定时器/miTimer", "剪贴板/miClipboard", "表格/orvi表格",
                                  "本表单/orvi本表单", "字体标签/orviTestFontLabel"}));
    // The form itself is a single control, so a picker opening at this point is reported as a
    // failure.
    Spy.OnView = [](TApiView &) { ADD_FAILURE() << "no picker expected"; };

    ChooseAdd("orvi本表单");
    EXPECT_EQ(Nodes(), QStringList{"本表单[本表单]"});

    // The grids are two, so this time a picker is expected. Index 1 is the grid without a caption,
    // listed and stored under its name g2.
    AnswerPicker({1}, true);
    ChooseAdd("orvi表格");
    EXPECT_EQ(PickerCaption, "添加表格");
    EXPECT_EQ(PickerTexts, (QStringList{"表1", "g2"}));
    EXPECT_EQ(Nodes(), (QStringList{"本表单[本表单]", "g2"}));
    ASSERT_EQ(Configs().Count(), 2);
    EXPECT_EQ(Configs().Items(1)->CtrlClassName, "表格");
    EXPECT_EQ(Configs().Items(1)->CtrlName, "g2");
}

TEST_F(TFormCtrlPropViewTest, a_font_is_offered_through_its_leaves)
{
    OpenCtrlProp(QStringLiteral(R"({"name": "SetCtrlProp"})"));

    ChooseAdd("orviTestFontLabel");

    EXPECT_EQ(Control<TGxCustomDataGrid>("gridProp").Columns(1).CellItems(),
              (QStringList{"字体.颜色", "字体.大小", "可视"}));
}

TEST_F(TFormCtrlPropViewTest, without_the_designer_face_the_layout_entries_are_kept_as_stored)
{
    // The faces are restricted before opening, so the view cannot look up layout controls at all.
    // An entry it cannot check is kept and merely left out of the tree, unlike one whose control
    // is known to be missing.
    SetCallerFaces(cfLayout | cfToolBar);
    const QString stored = QStringLiteral(
        R"({"name": "SetCtrlProp", "confingList": [)"
        R"({"name": "g1", "className": "表格", "propExpressionList": [{"name": "可视", "value": ""}]},)"
        R"({"name": "btnB", "className": "orviToolBarBtn", "propExpressionList": [{"name": "可视", "value": "true"}]}]})");
    OpenCtrlProp(stored);
    // Taken after opening, so it also catches any entry lost while the view saves.
    const QString before = SavedJson();

    EXPECT_EQ(Nodes(), QStringList{"btnB"});
    EXPECT_EQ(Control<QMenu>("pmAdd").actions().size(), 3);
    // Marks the view as changed without an edit, so the following save is that of an edited view
    // and still must not lose the g1 entry.
    View->DoChanged();
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(SavedJson(), before);
}

TEST_F(TFormCtrlPropViewTest, a_layout_entry_whose_control_is_gone_is_dropped)
{
    // The designer is reachable here and offers g1 and g2 but no g9, so the first entry is dropped
    // on opening.
    OpenCtrlProp(QStringLiteral(
        R"({"name": "SetCtrlProp", "confingList": [{"name": "g9", "className": "表格", "propExpressionList": []},)"
        R"({"name": "g1", "className": "表格", "propExpressionList": []}]})"));

    EXPECT_EQ(Nodes(), QStringList{"表1"});
    EXPECT_EQ(Configs().Count(), 1);
}

TEST_F(TFormCtrlPropViewTest, a_path_without_an_expression_is_dropped_on_save)
{
    OpenCtrlProp(ThreeButtons);

    // Column 1 holds the property path. Typing one into the blank row 2 creates an item at once
    // and adds a fresh blank row 3.
    TypeCell("gridProp", 1, 2, QStringLiteral("禁用"));
    EXPECT_EQ(Assignments(), (QStringList{"标题='甲'", "禁用=", "="}));
    // Column 2 holds the expression. Without a path in row 3 there is no property to assign it to,
    // so the item count stays at 2.
    TypeCell("gridProp", 2, 3, QStringLiteral("1"));
    EXPECT_EQ(Configs().Items(0)->PropExpressionList.Count(), 2) << "an expression alone makes no item";
    EXPECT_TRUE(View->Changed());

    EXPECT_TRUE(SaveView());

    ASSERT_EQ(Configs().Items(0)->PropExpressionList.Count(), 1);
    EXPECT_EQ(Configs().Items(0)->PropExpressionList.Items(0).Name, "标题");
    // The grid follows the list after saving: both the dropped path and the stray expression are
    // gone and one blank row remains.
    EXPECT_EQ(Assignments(), (QStringList{"标题='甲'", "="}));
}

TEST_F(TFormCtrlPropViewTest, an_expression_goes_into_its_item_and_the_ellipsis_edits_it)
{
    OpenCtrlProp(ThreeButtons);
    TypeCell("gridProp", 1, 2, QStringLiteral("可视"));

    ExpressAnswer = QStringLiteral("  1 > 0  ");
    // The button event is called directly for column 2, row 2. The answer "  1 > 0  " must arrive
    // in the cell and the item as "1 > 0".
    Control<TGxCustomDataGrid>("gridProp").OnCellButtonClick(&Control<TGxCustomDataGrid>("gridProp"), 2, 2);

    EXPECT_EQ(Assignments(), (QStringList{"标题='甲'", "可视=1 > 0", "="}));
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(Configs().Items(0)->PropExpressionList.Items(1).Value, "1 > 0");
}

TEST_F(TFormCtrlPropViewTest, deleting_a_control_asks_first)
{
    OpenCtrlProp(ThreeButtons);
    Select(2);

    // The answer is set before the click because the question is asked during it. No leaves both
    // controls; the second click asks again and Yes deletes.
    Spy.Answers = {mrNo};
    Click("btnDelCtrl");
    EXPECT_EQ(Nodes().size(), 2);
    Spy.Answers = {mrYes};
    Click("btnDelCtrl");

    EXPECT_EQ(Spy.Shown, (QStringList{"询问|是否删除所选按钮的配置", "询问|是否删除所选按钮的配置"}));
    EXPECT_EQ(Nodes(), QStringList{"甲按钮[说明]"});
    // With btnB gone the remaining control becomes current, so the grid must show its assignments
    // and not those of the deleted one.
    EXPECT_EQ(Assignments(), (QStringList{"标题='甲'", "="}));
    ASSERT_EQ(Configs().Count(), 1);
    EXPECT_EQ(Configs().Items(0)->CtrlName, "btnA");
    EXPECT_TRUE(View->Changed());
}

TEST_F(TFormCtrlPropViewTest, moving_a_control_moves_its_entry)
{
    OpenCtrlProp(ThreeButtons);
    Select(2);

    Click("btnMoveUpCtrl");

    EXPECT_EQ(Nodes(), (QStringList{"btnB", "甲按钮[说明]"}));
    // The configuration list has to be reordered with the tree, as the list is what the procedure
    // keeps.
    EXPECT_EQ(Configs().Items(0)->CtrlName, "btnB");
    EXPECT_TRUE(View->Changed());
}

TEST_F(TFormCtrlPropViewTest, a_move_past_an_entry_the_view_cannot_show_follows_the_list)
{
    SetCallerFaces(cfLayout | cfToolBar);
    OpenCtrlProp(QStringLiteral(
        R"({"name": "SetCtrlProp", "confingList": [{"name": "btnA", "className": "orviToolBarBtn"},)"
        R"({"name": "g1", "className": "表格"}, {"name": "btnB", "className": "orviToolBarBtn"}]})"));
    Select(2);

    // The tree shows btnA and btnB, while the list is btnA, g1, btnB. The two shown entries trade
    // places and g1 keeps the middle, giving btnB, g1, btnA; a tree row therefore cannot serve as
    // a list index.
    Click("btnMoveUpCtrl");

    EXPECT_EQ(Nodes(), (QStringList{"btnB", "甲按钮[说明]"}));
    QStringList order;
    for (const TOrviCtrlPropConfig *config : Configs())
        order << config->CtrlName;
    EXPECT_EQ(order, (QStringList{"btnB", "g1", "btnA"}));
}

TEST_F(TFormCtrlPropViewTest, deleting_an_assignment_asks_and_empties_its_row)
{
    OpenCtrlProp(ThreeButtons);
    Control<TGxCustomDataGrid>("gridProp").SetCurRow(1);

    Spy.Answers = {mrYes};
    Click("btnDelPropSetItem");

    EXPECT_EQ(Spy.Shown, QStringList{"询问|是否要删除选中项?"});
    EXPECT_EQ(Configs().Items(0)->PropExpressionList.Count(), 0);
    // The item is removed from the list but its row stays as an empty one, so the grid shows two
    // blank rows.
    EXPECT_EQ(Assignments(), (QStringList{"=", "="}));
}

} // namespace formctrlpropviewtest
