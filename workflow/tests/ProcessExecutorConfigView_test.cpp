// The executor configuration view over the local platform server's source
// template: roles and accounts picked through its list selects, departments
// through the organisation's tree; the pickers and questions answered
// through the modal spy.

#include "DataListSelectBaseView.h"
#include "DepartmentSelectView.h"
#include "GxCell.h"
#include "OrviDepartment.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridSelection.h"
#include "OrviProcessExecutorConfig.h"
#include "OrviRole.h"
#include "OrviSheetInfo.h"
#include "OrviSrcTemplate.h"
#include "OrviTableMap.h"
#include "OrviDataGrid.h"
#include "OrviVertExBizTable.h"
#include "ProcessExecutorConfigView.h"
#include "ServicesFixture.h"
#include "TemplateFixture.h"

#include "NetViewsModalSpy.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

namespace {

// A task's host: the fields of the source template's tables "actor" and "role".
class TExecutorHost : public IOrviProcessExecutorContext,
                      public IOrviAccountFieldContext,
                      public IOrviRoleFieldContext
{
public:
    // FHost is built as a fixture member while FSource is still empty, so the constructor just
    // keeps the reference. The lookups below run at call time, after SetUp has read the template.
    explicit TExecutorHost(TOrviSrcTemplate &ASource) : FSource(ASource) {}

    // The map is searched anew on each call and both results are dereferenced unchecked, so the
    // template served for 用户模板 must have a table "actor" with a field "account", and a table
    // "role" with "name".
    TOrviFieldMap &GetAccountField() override { return *Table("actor").GetFieldMap(QStringLiteral("account")); }
    TOrviFieldMap &GetRoleNameField() override { return *Table("role").GetFieldMap(QStringLiteral("name")); }
    QString GetRoleObjIdFieldName() override { return Table("role").ObjIdFieldName; }

private:
    TOrviTableMap &Table(const char *AName) const { return *FSource.FindTableMapByName(QString::fromLatin1(AName)); }

    // Not owned. The fixture declares FSource ahead of FHost, so the template is built first and
    // destroyed last.
    TOrviSrcTemplate &FSource;
};

// Implements neither the account nor the role context, so a cast from it to one of those
// interfaces fails. The error test near the end relies on that.
class TBareHost : public IOrviProcessExecutorContext
{
};

// Drives the view through its named child controls and compares two sides: what the controls show,
// and what lands in FConfig. Dialogs and activations are logged in one list, FSpy->Shown, and
// change notices are counted in FChanges.
class TProcessExecutorConfigViewTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        // The kinds are registered ahead of ReadFromJson below, which builds the template's tables
        // from the served JSON.
        RegisterSheetInfoKinds();
        TServicesFixture::SetUp();
        // Needs the server that the base SetUp has just brought up. FHost already refers to
        // FSource, so filling it here is enough to make its lookups work.
        FSource.ReadFromJson(FServer.Get(QStringLiteral("/app/用户模板/template")));
        FSpy = std::make_unique<netviewstest::TModalSpy>();
        // Views opened modally come to Answer, which plays the user's part. Without it a picker
        // would get no choice from FPicks or FDepartments.
        FSpy->OnView = [this](TApiView &AView) { Answer(AView); };
        FView = std::make_unique<TOrviProcessExecutorConfigView>();
        FView->InitParam(FBizPageService, FHost);
        // Activation is written into the same list as the dialogs, so a test can check that the
        // view is brought to the front before its warning appears: "activated", then "警告|...".
        FView->InitActiveViewProc([this] { FSpy->Shown << QStringLiteral("activated"); });
        FView->InitTaskTemplate(FTemplate.get());
        // Counts notices, not changed values: picking three roles at once raises it by one.
        FView->SetOnChanged([this] { ++FChanges; });
    }
    void TearDown() override
    {
        // The activation callback of the view writes through FSpy, so the view goes before the
        // spy, and both go before the base class takes down the services they were given.
        FView.reset();
        FSpy.reset();
        TServicesFixture::TearDown();
    }

    // Shows the configuration, FConfig unless told.
    void Show(TOrviProcessExecutorConfig *AConfig = nullptr)
    {
        // The view edits the passed object in place, which is why tests can read FConfig right
        // after touching a control. UpdateView then fills the controls from it.
        FView->UpdateExecutorConfig(AConfig ? AConfig : &FConfig);
        FView->UpdateView();
    }
    // Adds straight to the configuration, bypassing the view, so FChanges stays as it is and the
    // row appears with the next Show. dtAny means no restriction (rrtNone), another type a
    // department restriction: AddRole("乙", dtSame) gives rrtDepartment with dtSame. Tests keep the
    // returned reference while adding more roles.
    TOrviByRole &AddRole(const QString &AName, TOrviDepartmentType ADepartment = dtAny)
    {
        TOrviByRole &byRole = *FConfig.ByRole().AddRole();
        byRole.SetRole(std::make_unique<TOrviRole>(TOrviRole{AName, AName, QString()}));
        byRole.RestrictionType = ADepartment == dtAny ? rrtNone : rrtDepartment;
        byRole.DepartmentRestriction().DepartmentType = ADepartment;
        return byRole;
    }
    template <class TControl>
    TControl &Control(const char *AName) const
    {
        // An unknown name gives null, which is dereferenced here, so the names used by the tests
        // must equal the object names set in the view, and the control type must fit.
        return *FView->findChild<TControl *>(QString::fromLatin1(AName));
    }
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so the signal is
    // sent by hand after the index is set. The order matters to a handler that reads the current
    // index.
    void Choose(const char *ACombo, int AIndex) const
    {
        auto &combo = Control<QComboBox>(ACombo);
        combo.setCurrentIndex(AIndex);
        Q_EMIT combo.activated(AIndex);
    }
    TVornDataGrid &Grid() const { return Control<TVornDataGrid>("gridByRole"); }
    // Calls the grid's button handler directly, so no mouse position or visible window is needed.
    // Column 1 is the role, 2 the scope, 3 the designations; row 0 holds the titles, so the first
    // role is row 1.
    void ClickCell(int ACol, int ARow) const { Grid().OnCellButtonClick(&Grid(), ACol, ARow); }
    // Each role row as "role|scope|designations".
    QStringList Rows() const
    {
        QStringList rows;
        // Starts below the title row. A role without scope and designations reads "甲||", since
        // empty cells still take part in the join.
        for (int row = 1; row < Grid().RowCount(); ++row)
            rows << QStringList{Grid().GetCells(1, row).GetAsString(), Grid().GetCells(2, row).GetAsString(),
                                Grid().GetCells(3, row).GetAsString()}
                        .join(u'|');
        return rows;
    }
    // Reads the stored roles and not the grid, so that comparing it with Rows() shows whether both
    // were changed alike. An entry without a role is given as "(none)".
    QStringList ConfigRoles() const
    {
        QStringList names;
        for (const TOrviByRole *byRole : FConfig.ByRole())
            names << (byRole->Role() ? byRole->Role()->Name : QStringLiteral("(none)"));
        return names;
    }

    // List selects choose the records of FPicks, none cancels; the
    // department picker records the ids checked at opening and confirms
    // FDepartments, none cancels.
    void Answer(TApiView &AView)
    {
        if (auto *list = dynamic_cast<TDataListSelectBaseView *>(&AView))
            return PickRecords(*list);
        if (auto *departments = dynamic_cast<TDepartmentSelectView *>(&AView))
            return PickDepartments(*departments);
        // Views that are neither of the two pickers are logged by class name followed by the text
        // of their memos, and no result is set here. A post picker without a memo thus leaves just
        // "TPostSelectView".
        QStringList texts{QString::fromLatin1(AView.metaObject()->className())};
        for (const QPlainTextEdit *memo : AView.findChildren<QPlainTextEdit *>())
            texts << memo->toPlainText();
        FSpy->Shown << texts.join(u'|');
    }
    // FPicks holds zero-based positions in the opened list's data set, so {1} picks its second
    // record. The records are marked before OK is clicked, as the view takes its result from the
    // marks.
    void PickRecords(TDataListSelectBaseView &AView)
    {
        FSpy->Shown << QStringLiteral("list");
        for (int index : FPicks)
            AView.SetRecordSelected(*AView.GetDataListSet()->GetBizObject(index), true);
        if (FPicks.isEmpty())
            AView.SetModalResult(mrCancel);
        else
            AView.btnOK->click();
    }
    // The boxes are read before they are overwritten, so the log shows what the view had
    // preselected: "departments:3" for a role that already has department 3.
    void PickDepartments(TDepartmentSelectView &AView)
    {
        TOrviTreeGrid &grid = AView.Grid();
        QStringList checked;
        for (int row = grid.TreeRow(); row < grid.RowCount(); ++row) {
            TGxCell &box = grid.GetCells(AView.SelectCol(), row);
            if (box.GetAsBoolean())
                checked << AView.RowInfo(row).FID;
            // Sets each box one way or the other, so an earlier department that is not in
            // FDepartments is unchecked. This turns a confirmed pick into a replacement and not an
            // addition.
            box.SetValue(FDepartments.contains(AView.RowInfo(row).FID));
        }
        FSpy->Shown << QStringLiteral("departments:") + checked.join(u',');
        if (FDepartments.isEmpty())
            AView.SetModalResult(mrCancel);
        else
            AView.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    }

    // Must stay above FHost, whose initializer takes a reference to it.
    TOrviSrcTemplate FSource;
    TExecutorHost FHost{FSource};
    // The fixture owns the template; the view gets a bare pointer from InitTaskTemplate. Its
    // fields fill the list of cbbField.
    std::unique_ptr<TOrviUserTemplate> FTemplate = servicestest::SalesOrderTemplate();
    TOrviProcessExecutorConfig FConfig;
    std::unique_ptr<netviewstest::TModalSpy> FSpy;
    // Declared after the configuration, the host and the spy it works with, so it would also be
    // destroyed before them if TearDown had not reset it.
    std::unique_ptr<TOrviProcessExecutorConfigView> FView;
    // Empty means that a list select is cancelled, which is also the state at the start of each
    // test.
    QList<int> FPicks;
    QStringList FDepartments;
    int FChanges = 0;
};

} // namespace

TEST_F(TProcessExecutorConfigViewTest, the_participant_identity_and_relations_are_stored_and_shown_again)
{
    Show();

    Choose("cbbParticipantIdentity", 2);
    QListWidget &relations = Control<QListWidget>("lstRelation");
    relations.item(1)->setCheckState(Qt::Checked);
    relations.item(3)->setCheckState(Qt::Checked);
    // A copy, taken while both relations are ticked; the stored set changes with the next line.
    const TOrviParticipantRelations ticked = FConfig.ByRelationship().Relations;
    relations.item(1)->setCheckState(Qt::Unchecked);
    Choose("cbbParticipantIdentity", 0);
    // Written behind the view's back, so the combo can show the new identity only if the second
    // Show really reads the configuration.
    FConfig.ByRelationship().Identity = piparticipator;
    Show();

    EXPECT_EQ(ticked, (TOrviParticipantRelations{prSuperior, prAllSubordinate}));
    EXPECT_EQ(FConfig.ByRelationship().Relations, TOrviParticipantRelations{prAllSubordinate});
    EXPECT_EQ(Control<QComboBox>("cbbParticipantIdentity").currentText(), QStringLiteral("全部参与人"));
    EXPECT_EQ(relations.item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(relations.item(1)->checkState(), Qt::Unchecked);
    // Two combo choices, two ticks and one untick make five. Setting Identity directly and showing
    // the view twice add nothing.
    EXPECT_EQ(FChanges, 5);
}

TEST_F(TProcessExecutorConfigViewTest, the_check_boxes_and_the_account_edit_store_their_rules)
{
    Show();

    Control<QCheckBox>("chkByRelationship").setChecked(true);
    Control<QCheckBox>("chkByField").setChecked(true);
    Control<QCheckBox>("chkByRole").setChecked(true);
    Control<QCheckBox>("chkByAccount").setChecked(true);
    // The blanks at both ends must be gone in the stored account text.
    Control<QLineEdit>("edtBtnAccount").setText(QStringLiteral(" zhangsan,lisi "));
    // The field list starts with a blank entry, so index 2 is the second field, 客户.
    Choose("cbbField", 2);
    Choose("cbbFieldIndentity", 1);

    EXPECT_TRUE(FConfig.ByRelationship().Enabled);
    EXPECT_TRUE(FConfig.ByField().Enabled);
    EXPECT_TRUE(FConfig.ByRole().Enabled);
    EXPECT_TRUE(FConfig.ByAccount().Enabled);
    EXPECT_EQ(FConfig.ByAccount().Account, QStringLiteral("zhangsan,lisi"));
    EXPECT_EQ(FConfig.ByField().Field, QStringLiteral("客户"));
    EXPECT_EQ(FConfig.ByField().Identity, fiAccount);
}

TEST_F(TProcessExecutorConfigViewTest, showing_the_configuration_stores_nothing)
{
    FConfig.ByField().Enabled = true;
    FConfig.ByField().Field = QStringLiteral("联系人");
    FConfig.ByAccount().Account = QStringLiteral("admin");
    AddRole(QStringLiteral("销售员"), dtSameOrganization);

    Show();

    // Filling the controls sets texts, indexes and check states, whose signals must not be taken
    // for edits.
    EXPECT_EQ(FChanges, 0);
    EXPECT_EQ(Control<QComboBox>("cbbField").currentText(), QStringLiteral("联系人"));
    EXPECT_EQ(Control<QLineEdit>("edtBtnAccount").text(), QStringLiteral("admin"));
    EXPECT_EQ(Rows(), QStringList{"销售员|相同机构|"});
    EXPECT_EQ((QStringList{Grid().Columns(1).Title(), Grid().Columns(2).Title(), Grid().Columns(3).Title()}),
              (QStringList{"角色名", "限定范围", "指定部门(岗位)"}));
}

TEST_F(TProcessExecutorConfigViewTest, a_stored_field_the_template_no_longer_has_shows_no_selection)
{
    // The blank first entry lets the user take back a choice; the rest are the fields of the sales
    // order template in their order.
    const QStringList expected{"", "订单编号", "客户", "联系人", "下单日期", "金额合计", "状态"};
    QComboBox &fields = Control<QComboBox>("cbbField");
    FConfig.ByField().Field = QStringLiteral("已删除的字段");

    Show();

    QStringList items;
    for (int index = 0; index < fields.count(); ++index)
        items << fields.itemText(index);
    EXPECT_EQ(items, expected);
    // The unknown field gives no selection at all, not the blank entry at index 0.
    EXPECT_EQ(fields.currentIndex(), -1);
    // Without a template the list is empty, and the blank entry goes too.
    FView->InitTaskTemplate(nullptr);
    EXPECT_EQ(fields.count(), 0);
}

TEST_F(TProcessExecutorConfigViewTest, roles_picked_from_the_second_row_replace_it_and_the_next_and_add_a_row)
{
    // Adds a third role to the server's list, so that three picks can run past the last row of the
    // grid.
    FServer.Get(QStringLiteral("/_test/adminusers?addRole=") + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("客服"))));
    AddRole(QStringLiteral("甲"));
    AddRole(QStringLiteral("乙"), dtSame);
    AddRole(QStringLiteral("丙"));
    Show();
    FPicks = {0, 1, 2};

    // Starts at row 2 of 甲, 乙, 丙. The first pick replaces 乙, the second replaces 丙 and the third
    // finds no row left and is appended, giving four rows.
    ClickCell(1, 2);

    // The new role in row 2 keeps the scope 相同部门 that was set for 乙: just the role of the entry is
    // exchanged.
    EXPECT_EQ(Rows(), (QStringList{"甲||", "销售员|相同部门|", "销售经理||", "客服||"}));
    EXPECT_EQ(ConfigRoles(), (QStringList{"甲", "销售员", "销售经理", "客服"}));
    // The configuration counts from zero, so item 1 belongs to grid row 2. The id shows that the
    // picked record was stored and not merely its name.
    EXPECT_EQ(FConfig.ByRole().Items(1)->Role()->Id, QStringLiteral("1"));
    EXPECT_EQ(FSpy->Shown, QStringList{"list"});
    EXPECT_EQ(FChanges, 1);
}

TEST_F(TProcessExecutorConfigViewTest, adding_roles_appends_rows_and_a_cancelled_pick_changes_nothing)
{
    AddRole(QStringLiteral("甲"));
    Show();

    // FPicks is still empty here, so this first pick is cancelled and must add neither a row nor a
    // change.
    Control<QToolButton>("btnAddRole").click();
    FPicks = {1};
    Control<QToolButton>("btnAddRole").click();

    EXPECT_EQ(Rows(), (QStringList{"甲||", "销售经理||"}));
    EXPECT_EQ(ConfigRoles(), (QStringList{"甲", "销售经理"}));
    EXPECT_EQ(FChanges, 1);
}

TEST_F(TProcessExecutorConfigViewTest, choosing_a_designated_department_opens_the_picker_and_a_cancel_fails_the_check)
{
    FConfig.ByRole().Enabled = true;
    TOrviByRole &role = AddRole(QStringLiteral("销售员"));
    // Stored although the role has no restriction yet, so the picker opened below has something to
    // preselect.
    role.DepartmentRestriction().DesignationList().AddItem(QStringLiteral("3"), QStringLiteral("财务部"));
    Show();

    // Setting the cell text is enough to run the view's handler. With this scope it opens the
    // department picker at once, and FDepartments is empty, so the picker is cancelled.
    Grid().GetCells(2, 1).SetAsString(QStringLiteral("指定部门"));
    const QStringList opened = FSpy->Shown;
    // Passes in spite of the cancelled picker: the scope has become dtDesignation and department 3
    // is still in the list. The check fails further down, once the list is emptied.
    const bool passed = FView->CheckSave();

    EXPECT_EQ(opened, QStringList{"departments:3"});
    EXPECT_EQ(role.RestrictionType, rrtDepartment);
    EXPECT_EQ(role.DepartmentRestriction().DepartmentType, dtDesignation);
    EXPECT_EQ(Rows(), QStringList{"销售员|指定部门|财务部"});
    EXPECT_TRUE(passed);

    role.DepartmentRestriction().DesignationList().Clear();
    EXPECT_FALSE(FView->CheckSave());
    // Skips the entry of the picker, which was logged before the two checks.
    EXPECT_EQ(FSpy->Shown.mid(1),
              (QStringList{"activated", "警告|执行人设置中,角色[销售员]还未指定部门, 请检查!"}));
}

TEST_F(TProcessExecutorConfigViewTest, departments_picked_for_a_role_replace_its_designations)
{
    TOrviByRole &role = AddRole(QStringLiteral("销售员"), dtDesignation);
    role.DepartmentRestriction().DesignationList().AddItem(QStringLiteral("3"), QStringLiteral("财务部"));
    Show();
    // Department 3 is left out on purpose, so it must be gone after the pick.
    FDepartments = {QStringLiteral("1"), QStringLiteral("2")};

    ClickCell(3, 1);

    // Each designation is written as id=name, while the grid joins the names alone with commas.
    EXPECT_EQ(role.DepartmentRestriction().DesignationList().ToStringList(),
              (QStringList{"1=总公司", "2=销售部"}));
    EXPECT_EQ(Rows(), QStringList{"销售员|指定部门|总公司,销售部"});
    EXPECT_EQ(FChanges, 1);
}

TEST_F(TProcessExecutorConfigViewTest, other_scopes_set_the_department_type_and_empty_the_third_column)
{
    TOrviByRole &role = AddRole(QStringLiteral("销售员"), dtDesignation);
    role.DepartmentRestriction().DesignationList().AddItem(QStringLiteral("3"), QStringLiteral("财务部"));
    Show();
    // The cases run in this order on one role. The blank entry switches the restriction off but
    // leaves the department type, so its expected dtSuperior comes from the case before it.
    const struct
    {
        const char16_t *Entry;
        TOrviRoleRestrictionType Restriction;
        TOrviDepartmentType Department;
    } cases[] = {{u"上级机构", rrtDepartment, dtSuperiorOrganization},
                 {u"上级部门", rrtDepartment, dtSuperior},
                 {u"", rrtNone, dtSuperior},
                 {u"相同部门", rrtDepartment, dtSame}};

    for (const auto &entry : cases) {
        SCOPED_TRACE(QString::fromUtf16(entry.Entry).toStdString());
        Grid().GetCells(2, 1).SetAsString(QString::fromUtf16(entry.Entry));
        EXPECT_EQ(role.RestrictionType, entry.Restriction);
        EXPECT_EQ(role.DepartmentRestriction().DepartmentType, entry.Department);
        EXPECT_EQ(Grid().GetCells(3, 1).GetAsString(), QString());
    }
    // The department picker belongs to 指定部门; none of these scopes may open it.
    EXPECT_TRUE(FSpy->Shown.isEmpty()) << FSpy->Shown.join(u'\n').toStdString();
}

TEST_F(TProcessExecutorConfigViewTest, a_role_restricted_by_posts_shows_an_empty_scope_and_keeps_its_restriction)
{
    TOrviByRole &role = AddRole(QStringLiteral("销售员"));
    // AddRole has set rrtNone; the post restriction is put in its place by hand.
    role.RestrictionType = rrtPost;
    role.PostRestriction().PostType = ptDesignation;
    role.PostRestriction().DesignationList().AddItem(QStringLiteral("P1"), QStringLiteral("销售代表"));
    FConfig.ByRole().Enabled = true;
    Show();

    EXPECT_EQ(Rows(), QStringList{"销售员||销售代表"});
    // The scope column has no text for posts and shows blank. That blank must not be read back as
    // "no restriction", which would lose rrtPost.
    EXPECT_EQ(role.RestrictionType, rrtPost);
    role.PostRestriction().DesignationList().Clear();
    EXPECT_FALSE(FView->CheckSave());
    EXPECT_EQ(FSpy->Shown, (QStringList{"activated", "警告|执行人设置中,角色[销售员]还未指定岗位, 请检查!"}));
}

TEST_F(TProcessExecutorConfigViewTest, the_designation_button_of_a_post_restricted_role_opens_the_post_picker)
{
    TOrviByRole &role = AddRole(QStringLiteral("销售员"));
    role.RestrictionType = rrtPost;
    role.PostRestriction().PostType = ptSame;
    Show();

    ClickCell(3, 1);

    // The entry comes from the last branch of Answer, which confirms nothing, so the type stays
    // ptSame and no change is told.
    EXPECT_EQ(FSpy->Shown, QStringList{"TPostSelectView"});
    EXPECT_EQ(role.PostRestriction().PostType, ptSame);
    EXPECT_EQ(FChanges, 0);
}

TEST_F(TProcessExecutorConfigViewTest, the_designation_button_of_a_row_without_role_asks_for_a_role_first)
{
    // Adds an entry that has no role yet, which AddRole of the fixture cannot do.
    FConfig.ByRole().AddRole();
    Show();

    ClickCell(3, 1);

    EXPECT_EQ(FSpy->Shown, QStringList{"提示|请先选择角色!"});
    EXPECT_EQ(FChanges, 0);
}

TEST_F(TProcessExecutorConfigViewTest, clearing_designations_empties_only_the_department_list_of_a_designated_role)
{
    TOrviByRole &designated = AddRole(QStringLiteral("甲"), dtDesignation);
    designated.DepartmentRestriction().DesignationList().AddItem(QStringLiteral("2"), QStringLiteral("销售部"));
    designated.PostRestriction().DesignationList().AddItem(QStringLiteral("P1"), QStringLiteral("销售代表"));
    TOrviByRole &same = AddRole(QStringLiteral("乙"), dtSame);
    same.DepartmentRestriction().DesignationList().AddItem(QStringLiteral("3"), QStringLiteral("财务部"));
    Show();
    // QRect takes the corner cells as column and row, both included: columns 1 to 3 of rows 1 and
    // 2, so both roles are selected.
    Grid().Selection().Select(QRect(QPoint(1, 1), QPoint(3, 2)), false);
    // Answers are used up in order: the first click is refused, the second confirmed.
    FSpy->Answers = {mrNo, mrYes};

    Control<QToolButton>("btnClearDesignation").click();
    const int keptOnNo = designated.DepartmentRestriction().DesignationList().Count();
    Control<QToolButton>("btnClearDesignation").click();

    EXPECT_EQ(keptOnNo, 1);
    EXPECT_EQ(FSpy->Shown, (QStringList{"询问|确定清空指定部门(岗位)吗?", "询问|确定清空指定部门(岗位)吗?"}));
    EXPECT_EQ(designated.DepartmentRestriction().DesignationList().Count(), 0);
    // The same role also has a post list, which must survive because its restriction is by
    // department.
    EXPECT_EQ(designated.PostRestriction().DesignationList().Count(), 1);
    // The second role was selected too, but its scope is 相同部门, so its stored list is left alone.
    EXPECT_EQ(same.DepartmentRestriction().DesignationList().Count(), 1);
    EXPECT_EQ(Rows(), (QStringList{"甲|指定部门|", "乙|相同部门|"}));
}

TEST_F(TProcessExecutorConfigViewTest, deleting_roles_removes_each_distinct_selected_row_once)
{
    for (const char16_t *name : {u"甲", u"乙", u"丙", u"丁"})
        AddRole(QString::fromUtf16(name));
    Show();
    Grid().Selection().Select(QRect(QPoint(1, 1), QPoint(1, 2)), false);
    // Row 2 lies in both ranges. The distinct rows are 1, 2 and 3, so 丁 in row 4 must remain;
    // counting row 2 twice could take a fourth role.
    Grid().Selection().AddRange(QRect(QPoint(2, 2), QPoint(3, 3)));
    FSpy->Answers = {mrNo, mrYes};

    Control<QToolButton>("btnDelRole").click();
    const QStringList keptOnNo = ConfigRoles();
    Control<QToolButton>("btnDelRole").click();

    EXPECT_EQ(keptOnNo.size(), 4);
    EXPECT_EQ(FSpy->Shown, (QStringList{"询问|确定删除所选的角色吗?", "询问|确定删除所选的角色吗?"}));
    EXPECT_EQ(ConfigRoles(), QStringList{"丁"});
    EXPECT_EQ(Rows(), QStringList{"丁||"});
}

TEST_F(TProcessExecutorConfigViewTest, the_save_check_reports_the_first_missing_setting)
{
    const struct
    {
        const char *Name;
        std::function<void(TOrviProcessExecutorConfig &)> Arrange;
        QString Warning;
    } cases[] = {
        {"nothing enabled", [](TOrviProcessExecutorConfig &) {}, QStringLiteral("执行人设置中, 未选择执行人, 请检查!")},
        {"the account rule alone", [](TOrviProcessExecutorConfig &AConfig) { AConfig.ByAccount().Enabled = true; }, {}},
        {"a field rule without field",
         [](TOrviProcessExecutorConfig &AConfig) {
             // The enabled relationship rule alone would be enough as an executor, but an enabled
             // field rule without a field is still reported.
             AConfig.ByRelationship().Enabled = true;
             AConfig.ByField().Enabled = true;
         },
         QStringLiteral("执行人设置中,根据表单内容选项中还未指定数据项, 请检查!")},
        {"an undesignated role of a disabled rule",
         [](TOrviProcessExecutorConfig &AConfig) {
             AConfig.ByField().Enabled = true;
             AConfig.ByField().Field = QStringLiteral("客户");
             // The role lacks its departments, but ByRole() itself is not enabled, so the check
             // must pass over it.
             AConfig.ByRole().AddRole()->RestrictionType = rrtDepartment;
             AConfig.ByRole().Items(0)->DepartmentRestriction().DepartmentType = dtDesignation;
         },
         {}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Name);
        TOrviProcessExecutorConfig config;
        entry.Arrange(config);
        FSpy->Shown.clear();
        Show(&config);

        // A failing check first activates the view and then warns; a passing one leaves the log
        // empty.
        const QStringList expected = entry.Warning.isEmpty() ? QStringList()
                                                             : QStringList{QStringLiteral("activated"),
                                                                           QStringLiteral("警告|") + entry.Warning};

        const bool passed = FView->CheckSave();

        EXPECT_EQ(passed, entry.Warning.isEmpty());
        EXPECT_EQ(FSpy->Shown, expected);
    }
}

TEST_F(TProcessExecutorConfigViewTest, picked_accounts_replace_the_account_text)
{
    // An old value shows that the picked accounts replace the text and are not added to it.
    FConfig.ByAccount().Account = QStringLiteral("old");
    Show();
    FPicks = {0, 1};

    Control<QToolButton>("btnAccount").click();

    EXPECT_EQ(Control<QLineEdit>("edtBtnAccount").text(), QStringLiteral("zhangsan,lisi"));
    EXPECT_EQ(FConfig.ByAccount().Account, QStringLiteral("zhangsan,lisi"));
    EXPECT_EQ(FSpy->Shown, QStringList{"list"});
    EXPECT_TRUE(Paths().contains(QStringLiteral("POST /app/query/t/910/accountList"))) << Paths().join(u'\n').toStdString();
}

TEST_F(TProcessExecutorConfigViewTest, a_host_without_the_field_contexts_gets_the_error_and_the_view_stays_unchanged)
{
    TBareHost bare;
    // Replaces the host given in SetUp. The failure is expected when a picker is asked for, not
    // here.
    FView->InitParam(FBizPageService, bare);
    FConfig.ByAccount().Account = QStringLiteral("admin");
    AddRole(QStringLiteral("甲"));
    Show();
    // If a picker did open, it would return a record and alter the view, which the checks below
    // would notice.
    FPicks = {0};

    Control<QToolButton>("btnAccount").click();
    Control<QToolButton>("btnAddRole").click();

    // Asserted, because the next line reads the first entry.
    ASSERT_EQ(FSpy->Shown.size(), 2);
    EXPECT_TRUE(FSpy->Shown[0].contains(QStringLiteral("Interface not supported"))) << FSpy->Shown[0].toStdString();
    EXPECT_EQ(Control<QLineEdit>("edtBtnAccount").text(), QStringLiteral("admin"));
    EXPECT_EQ(Rows(), QStringList{"甲||"});
    EXPECT_EQ(FChanges, 0);
}

TEST_F(TProcessExecutorConfigViewTest, the_state_field_editor_hides_the_participant_section_and_the_scope_column)
{
    QWidget host;
    // Puts the concrete view behind the interface, so that CreateInParent can make one without
    // naming its class.
    InstallProcessExecutorConfigView();
    // Declared after the host and so deleted first. A Qt child leaves its parent when it is
    // deleted, so the host does not delete the view a second time.
    const std::unique_ptr<IOrviProcessExecutorConfigView> made = IOrviProcessExecutorConfigView::CreateInParent(host);
    auto *view = dynamic_cast<TOrviProcessExecutorConfigView *>(made.get());
    ASSERT_NE(view, nullptr);

    made->VisibleRelationConfig(false);
    made->VisibleDepartmentSopeCol(false);

    EXPECT_EQ(view->parentWidget(), &host);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("执行人配置"));
    EXPECT_EQ(made->GetDefHeight(), 410);
    // Nothing is shown on screen here, so isVisible would be false in either case; isVisibleTo
    // tells whether the panel itself was hidden.
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("pnlRelationship"))->isVisibleTo(view));
    auto *grid = view->findChild<TVornDataGrid *>(QStringLiteral("gridByRole"));
    EXPECT_FALSE(grid->GetColVisible(2));
    EXPECT_TRUE(grid->GetColVisible(3));
}
