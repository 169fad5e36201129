/*
 * Tests an editor for sort tree definitions: a grid of groups on the left and, for the current
 * group, a tree of fields and options on the right. Edits go straight into the definition object,
 * so most tests change a cell or control and read the group at once, without a save step. The
 * first fixture answers message boxes and dialogs through a driver; the second adds page services
 * and a scripted picker for the group's data source. Groups and their flags are prepared before
 * InitView, which fills both sides from them.
 */
#include "SortTreeDefineView.h"

#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviPropDefine.h"
#include "OrviSortTreeDefine.h"
#include "OrviTableMap.h"
#include "../../../../model/services/tests/ServicesFixture.h"
#include "../../../../model/services/tests/TemplateFixture.h"
#include "TemplateInfoTestKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using templateinfotest::TypeInto;

namespace {

class SortTreeDefineViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The view receives the address of this list, so it is filled before Open; the tree then
        // shows one row for each entry.
        for (int index = 0; index < Template->GetBasePropDefineCount(); ++index)
            Fields.push_back(Template->GetBasePropDefine(index));
        View.FOnChanged = [this] { ++Changes; };
    }
    void Open() { View.InitView(Template.get(), &Define, &Fields, &Helper); }
    // The caption uses the count after the insertion, so the first group is 组1 and the second 组2.
    // Define owns the group, and the reference stays usable while the group is in it.
    TOrviSortTreeGroupDefine &AddGroup()
    {
        TOrviSortTreeGroupDefine &group = *Define.AddObj();
        group.Caption = QStringLiteral("组%1").arg(Define.Count());
        return group;
    }
    void Click(const char *AButton) { View.findChild<QToolButton *>(QString::fromLatin1(AButton))->click(); }
    TVornDataGrid &Tree() const { return *View.gridTree; }
    int Col(const char *AName) const { return Tree().ColumnByName(QString::fromLatin1(AName)).ColIndex(); }
    // Searches by caption on each call because the order of rows depends on the bound fields. Row
    // 0 is the header and is skipped. The helpers below pass the result on unchecked, so a test
    // must name a caption that is in the tree.
    int RowOf(const QString &ACaption) const
    {
        for (int row = 1; row < Tree().RowCount(); ++row)
            if (Tree().GetCells(Col("DestField"), row).GetAsString() == ACaption)
                return row;
        return -1;
    }
    void Tick(const QString &ACaption, bool AChecked = true)
    {
        Tree().GetCheckBoxCells(Col("Checked"), RowOf(ACaption)).SetChecked(AChecked);
    }
    bool Ticked(const QString &ACaption) const
    {
        return Tree().GetCheckBoxCells(Col("Checked"), RowOf(ACaption)).Checked();
    }
    QString Text(const char *AColumn, const QString &ACaption) const
    {
        return Tree().GetCells(Col(AColumn), RowOf(ACaption)).GetAsString();
    }
    // Puts each item into one string of caption, stored level and role, such as "客户:0:key". The
    // level is the raw number, which is one less than the tree displays.
    QStringList ItemFields(const TOrviSortTreeGroupDefine &AGroup) const
    {
        QStringList captions;
        for (const TSortTreeGroupDefineItem *item : AGroup)
            captions << item->Field()->Caption() + u':' + QString::number(item->SourceTreeLevel) +
                            (item->IsAssignKey ? QStringLiteral(":key") : QStringLiteral(":value"));
        return captions;
    }

    templateinfotest::TModalDriver Driver;
    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TSortTreeDefineView::TFieldList Fields;
    TOrviSortTreeDefine Define;
    TOrviDataSpecHelper Helper;
    // Last of the objects that refer to each other, so it is destroyed before the template,
    // fields, definition and helper it was given.
    TSortTreeDefineView View;
    int Changes = 0;
};

} // namespace

TEST_F(SortTreeDefineViewTest, without_groups_the_right_panel_is_off_and_add_makes_a_scaled_group)
{
    Open();
    // A count of 1 means the header alone.
    EXPECT_EQ(View.gridSortDefine->RowCount(), 1);
    EXPECT_FALSE(View.pnlSortTreeGroupDefine->isEnabled());
    EXPECT_EQ(Tree().RowCount() - 1, int(Fields.size()));
    EXPECT_EQ(Text("Match", QStringLiteral("客户")), QStringLiteral("="));

    Click("btnAdd");

    ASSERT_EQ(Define.Count(), 1);
    const TOrviSortTreeGroupDefine &group = *Define.Items(0);
    EXPECT_EQ(group.Height, 1);
    EXPECT_EQ(group.HeightUnit, lsuScale);
    // -1 stands for expanding all levels and is what an empty edit gives.
    EXPECT_EQ(group.ExplandLevel, -1);
    EXPECT_TRUE(group.IsCascadeQuery);
    // In the group grid column 1 is the caption, column 2 the height unit and column 3 the height.
    EXPECT_EQ(View.gridSortDefine->GetCells(2, 1).GetAsString(), QStringLiteral("比例"));
    EXPECT_EQ(View.gridSortDefine->GetCells(3, 1).GetAsString(), QStringLiteral("1"));
    EXPECT_TRUE(View.pnlSortTreeGroupDefine->isEnabled());
    // Compares addresses: the right panel works on the group inside Define, not on a copy.
    EXPECT_EQ(View.CurrentGroup(), &group);
    EXPECT_TRUE(View.FTemplateChanged);
    EXPECT_GE(Changes, 1);
}

TEST_F(SortTreeDefineViewTest, in_single_field_mode_a_second_tick_replaces_the_first)
{
    TOrviSortTreeGroupDefine &group = AddGroup();
    Open();

    Tick(QStringLiteral("客户"));
    // Ticking 联系人 must also untick 客户, empty its node type and remove its item, leaving one item
    // with level -1, the value used in single field mode.
    Tick(QStringLiteral("联系人"));

    EXPECT_FALSE(Ticked(QStringLiteral("客户")));
    EXPECT_TRUE(Text("TreeSrcValueType", QStringLiteral("客户")).isEmpty());
    EXPECT_EQ(Text("TreeSrcValueType", QStringLiteral("联系人")), TSortTreeDefineView::NodeKeyText);
    EXPECT_EQ(ItemFields(group), QStringList{QStringLiteral("联系人:-1:key")});
}

TEST_F(SortTreeDefineViewTest, levels_count_from_one_in_multi_field_mode_and_leaving_it_keeps_the_top_tick)
{
    TOrviSortTreeGroupDefine &group = AddGroup();
    // Set before Open, since the view reads the flag when it shows the group and makes the Level
    // column visible accordingly.
    group.IsMultiFieldFilter = true;
    Open();
    EXPECT_TRUE(Tree().GetColVisible(Col("Level")));
    for (const char16_t *caption : {u"客户", u"联系人", u"金额合计"})
        Tick(QString::fromUtf16(caption));
    // The tree counts levels from 1 and the item from 0, so "3" is stored as 2. The two rows whose
    // level was not edited keep the 0 a new tick gives them.
    Tree().GetCells(Col("Level"), RowOf(QStringLiteral("联系人"))).SetAsString(QStringLiteral("3"));
    Tree().GetCells(Col("TreeSrcValueType"), RowOf(QStringLiteral("金额合计"))).SetAsString(TSortTreeDefineView::NodeCaptionText);
    EXPECT_EQ(ItemFields(group), (QStringList{QStringLiteral("客户:0:key"), QStringLiteral("联系人:2:key"),
                                              QStringLiteral("金额合计:0:value")}));

    // Leaving multi field mode may keep one field. The topmost ticked row, 客户, wins, and its level
    // goes from 0 back to -1.
    View.chkMultiFieldFilter->click();

    EXPECT_FALSE(group.IsMultiFieldFilter);
    EXPECT_FALSE(Tree().GetColVisible(Col("Level")));
    EXPECT_TRUE(Ticked(QStringLiteral("客户")));
    EXPECT_FALSE(Ticked(QStringLiteral("联系人")));
    EXPECT_FALSE(Ticked(QStringLiteral("金额合计")));
    EXPECT_EQ(ItemFields(group), QStringList{QStringLiteral("客户:-1:key")});
}

TEST_F(SortTreeDefineViewTest, choosing_a_node_type_of_an_unticked_row_ticks_it)
{
    TOrviSortTreeGroupDefine &group = AddGroup();
    Open();

    // Choosing a type is enough to bind the field: the row gets ticked and the item is created as
    // a value, not with the key role a plain tick gives.
    Tree().GetCells(Col("TreeSrcValueType"), RowOf(QStringLiteral("客户"))).SetAsString(TSortTreeDefineView::NodeCaptionText);

    EXPECT_TRUE(Ticked(QStringLiteral("客户")));
    EXPECT_EQ(ItemFields(group), QStringList{QStringLiteral("客户:-1:value")});
}

TEST_F(SortTreeDefineViewTest, a_shown_group_lists_its_bound_fields_first_in_item_order)
{
    TOrviSortTreeGroupDefine &group = AddGroup();
    group.IsMultiFieldFilter = true;
    group.IsMultiSelect = true;
    // The arguments after the field are the key flag and the stored level, so this item is a value
    // whose level 1 is displayed as "2".
    group.AddItem(Template->FindBasePropDefineByCaption(QStringLiteral("金额合计")), false, 1);
    group.AddItem(Template->FindBasePropDefineByCaption(QStringLiteral("客户")), true, 0);

    Open();

    // Bound fields move to the top in the order they were added, even though 金额合计 has the deeper
    // level.
    EXPECT_EQ(RowOf(QStringLiteral("金额合计")), 1);
    EXPECT_EQ(RowOf(QStringLiteral("客户")), 2);
    EXPECT_EQ(Text("Level", QStringLiteral("金额合计")), QStringLiteral("2"));
    EXPECT_EQ(Text("TreeSrcValueType", QStringLiteral("金额合计")), TSortTreeDefineView::NodeCaptionText);
    EXPECT_TRUE(View.chkMultiSelect->isChecked());
    EXPECT_TRUE(View.chkCascadeQuery->isHidden());
    EXPECT_TRUE(View.edtExplandLevel->text().isEmpty());
    // Filling the controls must not be taken for an edit, or merely opening a group would mark the
    // template as changed.
    EXPECT_FALSE(View.FTemplateChanged);
}

TEST_F(SortTreeDefineViewTest, the_expand_level_reads_negative_as_zero_and_empty_as_all)
{
    TOrviSortTreeGroupDefine &group = AddGroup();
    Open();

    // Negative input is raised to 0 and the edit itself is rewritten, so text and definition
    // agree.
    TypeInto(*View.edtExplandLevel, QStringLiteral("-2"));
    EXPECT_EQ(View.edtExplandLevel->text(), QStringLiteral("0"));
    EXPECT_EQ(group.ExplandLevel, 0);
    TypeInto(*View.edtExplandLevel, QStringLiteral("x"));
    EXPECT_EQ(group.ExplandLevel, 0);
    // Empty is not read as 0: it restores -1, meaning all levels.
    TypeInto(*View.edtExplandLevel, QString());
    EXPECT_EQ(group.ExplandLevel, -1);
    TypeInto(*View.edtExplandLevel, QStringLiteral("2"));
    EXPECT_EQ(group.ExplandLevel, 2);
}

TEST_F(SortTreeDefineViewTest, group_cells_and_the_width_edit_write_into_the_definition)
{
    TOrviSortTreeGroupDefine &group = AddGroup();
    Define.DefWidth = 210;
    Open();

    View.gridSortDefine->GetCells(1, 1).SetAsString(QStringLiteral(" 地区 "));
    // The height is entered before the unit, which shows that switching from scale to pixels
    // leaves the 30 alone.
    View.gridSortDefine->GetCells(3, 1).SetAsString(QStringLiteral("30"));
    View.gridSortDefine->GetCells(2, 1).SetAsString(QStringLiteral("像素"));
    TypeInto(*View.edtWidth, QStringLiteral("300"));
    EXPECT_EQ(Define.Width, 300);
    // Clearing the width falls back to DefWidth, so 300 becomes 210 and not 0.
    TypeInto(*View.edtWidth, QString());

    EXPECT_EQ(group.Caption, QStringLiteral("地区"));
    EXPECT_EQ(group.Height, 30);
    EXPECT_EQ(group.HeightUnit, lsuPixel);
    EXPECT_EQ(Define.Width, 210);
}

TEST_F(SortTreeDefineViewTest, deleting_the_last_group_asks_and_turns_the_right_panel_off)
{
    AddGroup();
    Open();
    // The confirmation appears during the click, so its answer has to be waiting.
    Driver.Answers = {mrYes};

    Click("btnDelete");

    EXPECT_EQ(Driver.Messages, QStringList{QStringLiteral("询问|是否要删除选中项?")});
    EXPECT_EQ(Define.Count(), 0);
    EXPECT_EQ(View.gridSortDefine->RowCount(), 1);
    // The deleted group must not remain current; with no group left, the panel has nothing to edit
    // and is disabled.
    EXPECT_EQ(View.CurrentGroup(), nullptr);
    EXPECT_FALSE(View.pnlSortTreeGroupDefine->isEnabled());
}

TEST_F(SortTreeDefineViewTest, moving_to_another_row_shows_its_group_and_moves_keep_groups_with_rows)
{
    AddGroup();
    TOrviSortTreeGroupDefine &second = AddGroup();
    second.IsHideRootAllNode = true;
    Open();

    // The point is column, then row: row 2 is the second group, and moving there reloads the right
    // panel from it.
    View.gridSortDefine->ChangeCurrent(QPoint(1, 2), false, true);
    EXPECT_EQ(View.CurrentGroup(), &second);
    EXPECT_TRUE(View.chkHideRootAllNode->isChecked());
    Click("btnMoveUp");

    // The same object is now first in the definition, so the move reorders groups without copying
    // them, and the grid row follows.
    EXPECT_EQ(Define.Items(0), &second);
    EXPECT_EQ(View.gridSortDefine->GetCells(1, 1).GetAsString(), QStringLiteral("组2"));
}

TEST_F(SortTreeDefineViewTest, a_caption_the_catalogue_cannot_give_is_asked_about_and_shown_in_red)
{
    TOrviSortTreeGroupDefine &group = AddGroup();
    // The function name cannot be resolved, so showing the group fails while its caption is looked
    // up.
    group.SetDataSrc(templateinfotest::SpecSource(lrtTreeSelect, QStringLiteral("0"), QStringLiteral("func_gone")));
    group.IsMultiSelect = true;

    Open();

    ASSERT_EQ(Driver.Messages.size(), 1);
    // Just the beginning is compared, because the cause of the error follows it.
    EXPECT_TRUE(Driver.Messages.front().startsWith(QStringLiteral("询问|加载树形数据接口出错了，错误原因:")));
    EXPECT_TRUE(View.edtBtnDataSpecSrc->text().startsWith(QStringLiteral("错误的树形数据接口[")));
    EXPECT_EQ(View.edtBtnDataSpecSrc->palette().color(QPalette::Text), QColor(Qt::red));
    // The option was set on the group beforehand; seeing it ticked shows that the panel is still
    // filled after the failed lookup.
    EXPECT_TRUE(View.chkMultiSelect->isChecked());
    EXPECT_FALSE(View.CheckIsEmpty());
}

TEST_F(SortTreeDefineViewTest, as_a_dialog_closing_with_changes_asks_to_keep_them)
{
    AddGroup();
    bool asked = false;
    // Runs while the dialog is modal. The first cancel click is answered with mrCancel, which
    // leaves the modal result at mrNone and the dialog open; the second is answered with mrNo,
    // which closes it. Both answers are queued together and used in order.
    Driver.OnDialog = [&](QDialog &AForm) {
        auto &view = dynamic_cast<TSortTreeDefineView &>(AForm);
        EXPECT_FALSE(view.pnlOKClick->isHidden());
        view.findChild<QToolButton *>(QStringLiteral("btnAdd"))->click();
        Driver.Answers = {mrCancel, mrNo};
        view.findChild<QPushButton *>(QStringLiteral("btnSortTreeCancel"))->click();
        asked = view.GetModalResult() == mrNone;
        view.findChild<QPushButton *>(QStringLiteral("btnSortTreeCancel"))->click();
        return view.GetModalResult();
    };

    EXPECT_FALSE(TSortTreeDefineView::Execute(Template.get(), {}, &Fields, &Helper, &Define));

    EXPECT_TRUE(asked);
    EXPECT_EQ(Driver.Messages, (QStringList{QStringLiteral("询问|已做修改，是否需要保存?"),
                                            QStringLiteral("询问|已做修改，是否需要保存?")}));
    // Answering no makes Execute return false but does not take the added group back, because the
    // view edits Define directly: one group from AddGroup plus one from btnAdd.
    EXPECT_EQ(Define.Count(), 2);
}

namespace {

class SortTreeDataSrcTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the page service that the helper
        // receives next. Fields stays empty, as these tests look at the data source alone.
        TServicesFixture::SetUp();
        Helper.InitPageService(FBizPageService);
        Group = Define.AddObj();
        View.InitView(Template.get(), &Define, &Fields, &Helper);
    }

    templateinfotest::TPickingSpecViewScope Picking;
    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TSortTreeDefineView::TFieldList Fields;
    TOrviSortTreeDefine Define;
    // Not owned; Define keeps the group alive.
    TOrviSortTreeGroupDefine *Group = nullptr;
    TOrviDataSpecHelper Helper;
    TSortTreeDefineView View;
};

} // namespace

TEST_F(SortTreeDataSrcTest, a_chosen_tree_interface_becomes_the_groups_source_and_an_edit_refreshes_it)
{
    // The picker comes into being with this first click, so it can be given a script only
    // afterwards. Nothing is chosen yet.
    View.btnDataSpecSrc->click();
    ASSERT_NE(Picking.View, nullptr);
    Picking.View->OnExecute = [](templateinfotest::TPickingSpecView &AView) {
        AView.Select(*templateinfotest::FuncInfo(QStringLiteral("0"), QStringLiteral("func_tree1"),
                                                 QStringLiteral("地区"), lrtTreeSelect),
                     QStringLiteral("全局.地区"));
    };

    View.btnDataSpecSrc->click();

    // The log keeps growing over the clicks, so the entries from before the second click are
    // skipped. The picker is filtered to tree interfaces.
    EXPECT_EQ(Picking.View->Log.mid(2), (QStringList{QStringLiteral("filter:树形列表"), QStringLiteral("execute:none")}));
    ASSERT_NE(Group->DataSrc(), nullptr);
    EXPECT_EQ(Group->DataSrc()->DataSpecName, QStringLiteral("func_tree1"));
    EXPECT_EQ(Group->DataSrc()->GetDataSpecType(), lrtTreeSelect);
    EXPECT_EQ(View.edtBtnDataSpecSrc->text(), QStringLiteral("全局.地区"));

    Picking.View->OnExecute = [](templateinfotest::TPickingSpecView &AView) {
        // Modify reports the same function under a new caption. The group's source and the edit
        // must both change from 地区 to 区域 although the function name stays the same.
        AView.Modify(*templateinfotest::FuncInfo(QStringLiteral("0"), QStringLiteral("func_tree1"),
                                                 QStringLiteral("区域"), lrtTreeSelect),
                     QStringLiteral("全局.区域"));
    };
    View.btnDataSpecSrc->click();

    EXPECT_EQ(Group->DataSrc()->DataSpecCaption, QStringLiteral("区域"));
    EXPECT_EQ(View.edtBtnDataSpecSrc->text(), QStringLiteral("全局.区域"));
    EXPECT_TRUE(View.FTemplateChanged);
}

TEST_F(SortTreeDataSrcTest, a_groups_source_shows_the_catalogues_caption)
{
    Group->SetDataSrc(templateinfotest::SpecSource(lrtTreeSelect, QStringLiteral("0"), QStringLiteral("func_tree1")));

    // SetUp already showed the group without a source, so the view is initialised again to load
    // it. The caption is looked up by the function name, and the empty FShown confirms that no
    // message came up.
    View.InitView(Template.get(), &Define, &Fields, &Helper);

    EXPECT_EQ(View.edtBtnDataSpecSrc->text(), QStringLiteral("全局.地区"));
    EXPECT_TRUE(FShown.isEmpty());
}
