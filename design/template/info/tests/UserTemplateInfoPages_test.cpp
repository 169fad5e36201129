/*
 * Drives the form list, workflow and catalogue parts of the template property dialog through their
 * widgets and checks what is written back to the caller's template. A test prepares Template,
 * opens a view over it, edits controls or grid cells, confirms, and then reads Template again.
 * Template outlives a single opening, so in tests that loop each pass starts from what the pass
 * before stored. The last fixture builds its own view, because linked form fields and catalogue
 * nodes need a page service, and it calls Save directly instead of pressing OK.
 */
#include "UserTemplateInfoTestKit.h"

#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviFieldMap.h"
#include "OrviFilterDefine.h"
#include "OrviFormListConfig.h"
#include "OrviLinkedFormConfig.h"
#include "OrviSimpleWorkflowDefine.h"
#include "OrviSystemTemplate.h"
#include "OrviModalForm.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "TreeDataListSelectView.h"
#include "UserTemplateInfoPages_p.h"
#include "../../../../model/services/tests/ServicesFixture.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using templateinfotest::Choose;
using templateinfotest::TypeInto;

namespace {

// Saved here hides the JSON accessor of the base fixture and returns the live form list config, so
// expectations read the template's members directly. SavedText of the base still goes through
// JSON.
class UserTemplateInfoFormListTest : public templateinfotest::TUserTemplateInfoTest
{
protected:
    TOrviFormListConfig &Saved() const { return Template->FormListConfig(); }
    // Picks the tab by its caption. A caption that matches no tab leaves the current one in place
    // without failing, so keep the texts in step with the dialog.
    void ShowTab(const QString &ACaption) const
    {
        QTabWidget &tabs = Control<QTabWidget>("tabCtrlFormListSet");
        for (int index = 0; index < tabs.count(); ++index)
            if (tabs.tabText(index) == ACaption)
                tabs.setCurrentIndex(index);
    }
    TOrviDataFieldMap *AddImageField(const QString &AName, const QString &ACaption) const
    {
        return TOrviSystemTemplate::AddDataField(Template->GetMasterTableMap(), AName, lftImage, ACaption);
    }
};

} // namespace

TEST_F(UserTemplateInfoFormListTest, page_sizes_are_kept_between_5_and_3000_and_other_texts_read_as_200)
{
    const struct
    {
        const char16_t *Typed;
        // 1 is raised to 5, 5000 is cut to 3000, 80 is in range and stays. abc is no number and
        // gives 200.
        int Stored;
    } cases[] = {{u"1", 5}, {u"5000", 3000}, {u"abc", 200}, {u"80", 80}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Typed).toStdString());
        // The abc pass opens over the 3000 stored by the pass before it, so a result of 200 shows
        // a fixed fallback and not a return to the previous value.
        Open(ltpFormList);

        TypeInto(Control<QLineEdit>("edtDefPageSize"), QString::fromUtf16(c.Typed));
        TypeInto(Control<QLineEdit>("edtIncRowCount"), QString::fromUtf16(c.Typed));
        ASSERT_TRUE(PressOk());

        EXPECT_EQ(Saved().PageInfoConfig().DefPageSize, c.Stored);
        EXPECT_EQ(Saved().PageInfoConfig().IncRowCount, c.Stored);
    }
}

TEST_F(UserTemplateInfoFormListTest, a_tree_master_hides_paging_and_loads_the_whole_tree)
{
    TOrviTableMap &master = *Template->GetMasterTableMap();
    // Both key fields must be set before Open, as the page decides on paging from them. Which two
    // fields serve as keys does not matter to this test.
    master.TreeKeyField = master.FindFieldMapByCaption(QStringLiteral("订单编号"));
    master.TreeParentKeyField = master.FindFieldMapByCaption(QStringLiteral("客户"));
    Open(ltpFormList);
    // isHidden reads the panel's own hidden state. isVisible would also be false whenever the
    // dialog itself is not on screen, and would prove nothing.
    EXPECT_TRUE(Control<QWidget>("pnlPage").isHidden());

    TypeInto(Control<QLineEdit>("edtFormlistCaption"), QStringLiteral(" 订单树 "));
    ASSERT_TRUE(PressOk());

    EXPECT_EQ(Saved().Caption, QStringLiteral("订单树"));
    // A tree master stores -1, outside the 5 to 3000 range that typed page sizes are held to.
    EXPECT_EQ(Saved().PageInfoConfig().DefPageSize, -1);
}

TEST_F(UserTemplateInfoFormListTest, a_row_height_is_a_whole_number_of_at_least_2_shown_as_kept)
{
    const struct
    {
        const char16_t *Typed;
        const char16_t *Shown;
        // 1 is raised to the minimum of 2, while 1.5 and an empty text are not whole numbers and
        // give 100. The empty case follows a stored 30, so 100 is not the earlier value kept.
        int Stored;
    } cases[] = {{u"1", u"2", 2}, {u"1.5", u"100", 100}, {u"30", u"30", 30}, {u"", u"100", 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Typed).toStdString());
        Open(ltpFormList);
        QLineEdit &height = Control<QLineEdit>("edtDefRowHeight");

        TypeInto(height, QString::fromUtf16(c.Typed));

        // Checked before OK: the box must already show the corrected number, so the user sees what
        // will be stored.
        EXPECT_EQ(height.text(), QString::fromUtf16(c.Shown));
        ASSERT_TRUE(PressOk());
        EXPECT_EQ(Saved().RowHeightConfig().DefHeight, c.Stored);
    }
}

TEST_F(UserTemplateInfoFormListTest, the_advanced_query_box_alone_saves_the_custom_items_disabled_flag)
{
    auto &custom = *Saved().FilterDefine().CreateAndAdd<TOrviCustomFilterDefine>();
    custom.FieldList().Add(Template->GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("客户")));
    // The two passes depend on each other. The item starts enabled, so the first pass finds the
    // box checked and its click disables the item; the second finds it unchecked and its click
    // enables it again. Disabled therefore equals shown after each OK.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        Open(ltpFormList);
        ShowTab(QStringLiteral("过滤配置"));
        QCheckBox &box = Control<QCheckBox>("chkCustomFilter");
        EXPECT_EQ(box.isChecked(), shown);
        EXPECT_EQ(Control<TVornDataGrid>("gridAdvanceFitlerField").isHidden(), !shown);

        box.click();
        ASSERT_TRUE(PressOk());

        // Looked up again after OK, so the check does not rely on the object added above surviving
        // the save. The cast is sound because Find is asked for this item type.
        auto *item = static_cast<TOrviCustomFilterDefine *>(
            Saved().FilterDefine().Find(TOrviCustomFilterDefine::ItemType()));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Disabled, shown);
        // The field list has to survive in both passes: switching the query off must not lose the
        // fields chosen for it.
        ASSERT_EQ(item->FieldList().Count(), 1);
        EXPECT_EQ(item->FieldList().Items(0)->Caption(), QStringLiteral("客户"));
    }
}

TEST_F(UserTemplateInfoFormListTest, thumbnails_keep_image_fields_in_row_order_once_each)
{
    AddImageField(QStringLiteral("p1"), QStringLiteral("照片"));
    AddImageField(QStringLiteral("p2"), QStringLiteral("签名"));
    Open(ltpFormList);
    ShowTab(QStringLiteral("缩略图"));
    TVornDataGrid &grid = Control<TVornDataGrid>("gridThumbnail");
    // The choices begin with the entry for no field, followed by the image fields in the order
    // they were added.
    ASSERT_EQ(grid.Columns(1).CellItems(), (QStringList{QStringLiteral("无"), QStringLiteral("照片"), QStringLiteral("签名")}));

    // Each text goes into whichever row is last at that moment, so the loop relies on the grid
    // appending a row once the last one is filled. Of the five texts, 无 stands for no field, 备注 is
    // not among the choices and the second 签名 is a duplicate, which leaves 签名 and 照片.
    for (const QString &text : {QStringLiteral("签名"), QStringLiteral("无"), QStringLiteral("备注"),
                                QStringLiteral("签名"), QStringLiteral("照片")})
        grid.GetCells(1, grid.RowCount() - 1).SetText(text);
    ASSERT_TRUE(PressOk());

    QStringList captions;
    for (const TOrviFieldMap *field : Saved().ThumbnailConfig())
        captions << field->Caption();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("签名"), QStringLiteral("照片")}));
}

namespace {

class UserTemplateInfoWorkflowTest : public templateinfotest::TUserTemplateInfoTest
{
protected:
    TVornDataGrid &Tasks() const { return Control<TVornDataGrid>("gridTask"); }
    TGxCell &TaskCell(int ACol, int ARow) const { return Tasks().GetCells(ACol, ARow); }
    // Hides the JSON accessor of the base fixture. The template must hold a simple workflow
    // define, since the result of the cast is dereferenced at once.
    TOrviSimpleWorkflowDefine &Saved() const
    {
        return *dynamic_cast<TOrviSimpleWorkflowDefine *>(Template->WorkflowDefine());
    }
    // Flattens each task to caption|account|user field caption, so one list comparison covers
    // order, count and assignee. A task without a user field ends in a bare bar, as in 财务审核|a2|.
    QStringList SavedTasks() const
    {
        QStringList tasks;
        for (const TOrviWorkflowTask *task : Saved().TaskManager())
            tasks << task->Caption + u'|' + task->UserAccount + u'|' +
                         (task->UserField() ? task->UserField()->Caption() : QString());
        return tasks;
    }

    using Page = TTemplateInfoWorkflowPage;
};

} // namespace

TEST_F(UserTemplateInfoWorkflowTest, the_fixed_flow_shows_its_tasks_and_an_empty_row)
{
    Open(ltpWorkFlow);

    EXPECT_TRUE(Control<QRadioButton>("rbFixedMode").isChecked());
    // Four rows are the header in row 0, the two tasks of the fixture and the empty row for a new
    // one.
    ASSERT_EQ(Tasks().RowCount(), 4);
    EXPECT_EQ(TaskCell(Page::FTaskCol_Caption, 1).GetAsString(), QStringLiteral("部门审核"));
    EXPECT_EQ(TaskCell(Page::FTaskCol_UserAccount, 2).GetAsString(), QStringLiteral("a2"));
    // Row 3 is the empty row, and it already shows an action type. That is why an action type
    // alone cannot count as a task.
    EXPECT_EQ(TaskCell(Page::FTaskCol_ActionType, 3).GetAsString(), QStringLiteral("审批"));
    EXPECT_EQ(Control<QComboBox>("cbbTaskStateField").currentText(), QStringLiteral("状态"));
}

TEST_F(UserTemplateInfoWorkflowTest, only_an_action_type_or_a_box_of_the_empty_row_makes_no_task)
{
    Open(ltpWorkFlow);

    TaskCell(Page::FTaskCol_ActionType, 3).SetText(QStringLiteral("会签"));
    Tasks().GetCheckBoxCells(Page::FTaskCol_SendSMS, 3).SetChecked(true);
    // Still four rows: neither the action type nor the checked box has turned row 3 into a task.
    // The caption set next does, and the two earlier entries must then be saved with it.
    EXPECT_EQ(Tasks().RowCount(), 4);
    TaskCell(Page::FTaskCol_Caption, 3).SetText(QStringLiteral("总经理审批"));
    ASSERT_TRUE(PressOk());

    // Now the header, three tasks and a fresh empty row. The empty row is not saved, hence the
    // count of 3 below.
    EXPECT_EQ(Tasks().RowCount(), 5);
    ASSERT_EQ(Saved().TaskManager().Count(), 3);
    const TOrviWorkflowTask &added = *Saved().TaskManager().Items(2);
    EXPECT_EQ(added.Caption, QStringLiteral("总经理审批"));
    EXPECT_EQ(added.SignType, sstCounterSign);
    EXPECT_TRUE(added.IsSendSMS);
}

TEST_F(UserTemplateInfoWorkflowTest, a_user_field_clears_the_account_and_an_account_the_field)
{
    Open(ltpWorkFlow);

    TaskCell(Page::FTaskCol_UserField, 1).SetText(QStringLiteral("联系人"));
    // The account disappears from the cell as soon as the field is set, before OK is pressed.
    EXPECT_TRUE(TaskCell(Page::FTaskCol_UserAccount, 1).GetAsString().isEmpty());
    // Several accounts are kept as one comma-separated text in a single task, not split into two
    // tasks.
    TaskCell(Page::FTaskCol_UserAccount, 2).SetText(QStringLiteral("b1,b2"));
    ASSERT_TRUE(PressOk());

    EXPECT_EQ(SavedTasks(), (QStringList{QStringLiteral("部门审核||联系人"), QStringLiteral("财务审核|b1,b2|")}));
}

TEST_F(UserTemplateInfoWorkflowTest, the_free_flow_keeps_no_tasks_nor_state_field_and_notify_is_saved)
{
    Open(ltpWorkFlow);

    Control<QRadioButton>("rbFreeMode").click();
    EXPECT_TRUE(Control<QWidget>("pnlFixedMode").isHidden());
    Choose(Control<QComboBox>("cbbReviewType"), 3);
    ASSERT_TRUE(PressOk());

    // The fixture starts with two tasks and the state field 状态, so both checks prove that the free
    // flow removes them.
    EXPECT_EQ(Saved().TaskManager().Count(), 0);
    EXPECT_EQ(Saved().TaskManager().StateField(), nullptr);
    // The qualified call reaches the JSON accessor that this fixture's own Saved hides. It shows
    // that entry 3 of the review type box is written as notify.
    const plat::JsonPtr workflow = TUserTemplateInfoTest::Saved()->Get(QStringLiteral("workflowDefine"));
    ASSERT_TRUE(workflow);
    EXPECT_EQ(workflow->GetString(QStringLiteral("actionType")), QStringLiteral("notify"));
}

TEST_F(UserTemplateInfoWorkflowTest, deleting_asks_and_removes_the_selected_tasks)
{
    Open(ltpWorkFlow);
    // Makes row 1, the task 部门审核, the selected one, so that only 财务审核 may remain.
    Tasks().ChangeCurrent(QPoint(Page::FTaskCol_Caption, 1), false, true);
    // Queued before the click, because the question is asked and answered while the click is still
    // running.
    Driver.Answers = {mrYes};

    Click("btnDelTask");
    ASSERT_TRUE(PressOk());

    EXPECT_EQ(Driver.Messages, QStringList{QStringLiteral("询问|是否要删除选中任务项?")});
    EXPECT_EQ(SavedTasks(), QStringList{QStringLiteral("财务审核|a2|")});
}

namespace {

// The linked forms' fields and the catalogue come from the local platform
// server.
class UserTemplateInfoServerTest : public servicestest::TServicesFixture
{
protected:
    // Differs from Open of the other fixtures in passing the page service and a catalogue table.
    // InitParam comes before InitView, as it does there.
    void Open(TOrviTemplatePageType APage = ltpFormList)
    {
        TOrviTemplateInfoParam param;
        param.ExpressView = &Express;
        param.Template = Template.get();
        param.BizPageService = FBizPageService;
        View = std::make_unique<TUserTemplateInfoView>();
        View->InitParam(param);
        View->InitView(Catalog.GetMasterTableMap(), &Express, OrviAllTemplatePages, APage, Template.get(), nullptr);
    }
    TVornDataGrid &Grid(const char *AName) const
    {
        return *View->findChild<TVornDataGrid *>(QString::fromLatin1(AName));
    }
    // Joins columns 1 and 2 of each row below the header as left=right. Index 0 of the result is
    // grid row 1, so an index is always one less than its row.
    QStringList Rows(const char *AName) const
    {
        TVornDataGrid &grid = Grid(AName);
        QStringList rows;
        for (int row = 1; row < grid.RowCount(); ++row)
            rows << grid.GetCells(1, row).GetAsString() + u'=' + grid.GetCells(2, row).GetAsString();
        return rows;
    }

    // View is declared last and thus destroyed first, while the expression view and the templates
    // it was given pointers to still exist.
    TExpressView Express;
    TOrviUserTemplate Catalog;
    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    std::unique_ptr<TUserTemplateInfoView> View;
};

} // namespace

TEST_F(UserTemplateInfoServerTest, a_pair_whose_linked_field_is_gone_leaves_when_the_form_is_shown)
{
    TOrviFieldMap *customer = Template->GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("客户"));
    TOrviFormJoinOnManager &linked = *Template->FormListConfig().LinkedFormConfig().AddFormJoinOnManager(
        QStringLiteral("销售订单"));
    linked.Caption = QStringLiteral("历史订单");
    linked.AddJoinOnItem(QStringLiteral("f2"), customer);
    // f2 exists in the linked form but f99 does not, so this pair has to vanish while the one
    // above stays.
    linked.AddJoinOnItem(QStringLiteral("f99"), customer);
    Open();

    View->findChild<QTabWidget *>(QStringLiteral("tabCtrlFormListSet"))->setCurrentIndex(4);

    EXPECT_EQ(Rows("gridLinkedForm"), QStringList{QStringLiteral("销售订单=历史订单")});
    const QStringList pairs = Rows("gridForeignFormJoinOn");
    // The grid has one row per field of the linked form, paired or not, and none for f99.
    ASSERT_EQ(pairs.size(), 6);
    EXPECT_EQ(pairs.at(1), QStringLiteral("客户=客户"));
    EXPECT_EQ(pairs.at(2), QStringLiteral("联系人="));
    // Row 3 is pairs.at(2), the contact field that had no partner yet.
    Grid("gridForeignFormJoinOn").GetCells(2, 3).SetText(QStringLiteral("联系人"));
    ASSERT_TRUE(View->Save());

    const TOrviFormJoinOnManager &saved = *Template->FormListConfig().LinkedFormConfig().Items(0);
    QStringList savedPairs;
    for (const TOrviFieldJoinOnItem *pair : saved)
        savedPairs << pair->LinkedFieldName + u'=' + pair->SelfField->Caption();
    // Only rows with a field on both sides are saved: two of the six.
    EXPECT_EQ(savedPairs, (QStringList{QStringLiteral("f2=客户"), QStringLiteral("f3=联系人")}));
}

TEST_F(UserTemplateInfoServerTest, a_catalogue_node_chosen_in_the_tree_is_saved_with_its_key)
{
    RegisterSheetInfoKinds();
    // Gives the catalogue table a name field backed by a tree source, which the catalogue button
    // needs in order to offer a tree.
    TOrviSystemTemplate::AddDataTextField(Catalog.GetMasterTableMap(), QStringLiteral("m_name"), QStringLiteral("名称"))
        ->InitSpecMap()
        .SetDataSrc(templateinfotest::SpecSource(lrtTreeSelect, QStringLiteral("0"), QStringLiteral("func_tree1")));
    // Installed before the click because the tree form runs inside it. The handler selects 广州 and
    // confirms; any other form goes to RecordModal.
    SetShowModalForm([this](QDialog &AForm) {
        auto *tree = dynamic_cast<TTreeDataListSelectView *>(&AForm);
        if (!tree)
            return RecordModal(AForm);
        tree->SetDefValue(QStringLiteral("广州"));
        tree->btnOK->click();
        return tree->GetModalResult();
    });
    Open(ltpBase);

    View->findChild<QToolButton *>(QStringLiteral("btnCatalog"))->click();
    EXPECT_EQ(View->findChild<QLineEdit *>(QStringLiteral("btnEdtCatalog"))->text(), QStringLiteral("广州"));
    ASSERT_TRUE(View->Save());

    EXPECT_EQ(Template->Catalog, QStringLiteral("广州"));
    // The node's caption goes to Catalog and its key to catalogId, so the choice must carry both
    // out of the tree.
    EXPECT_EQ(Template->SaveToJson()->GetString(QStringLiteral("catalogId")), QStringLiteral("2.1"));
}
