// The role picker and the role grid over the local platform server's users
// source template: its table "role" picks through the list select
// "roleList" (columns "orviId", "name", "desc" of the stored roles).
#include "OrviRoleFiller.h"

#include "RolePickTestKit.h"
#include "DataListSelectBaseView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "OrviDataGrid.h"
#include "OrviDataSpecResult.h"
#include "OrviException.h"
#include "OrviRole.h"
#include "OrviRoleSelector.h"
#include "OrviRunSpecManager.h"
#include "OrviSheetInfo.h"
#include "OrviSrcTemplate.h"
#include "OrviTableMap.h"
#include "OrviVertExBizTable.h"

#include <QtWidgets/QPushButton>

namespace {

// Binds a filler to a real grid and role list, so a test can compare the list, the grid texts and
// the row pointers after each call.
class TOrviRoleFillerTest : public admintest::TRolePickTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it sets up the page service and finds the role table that the filler
        // is given below.
        TRolePickTest::SetUp();
        // The filler writes to columns 1 and 2, so three columns are needed.
        FGrid.SetColCount(3);
        // The single row is the header. AddRole appends at the row count, so the first role lands
        // in row 1.
        FGrid.SetRowCount(1);
        FFiller.InitBizPageService(FBizPageService);
        FFiller.Init(&FGrid, FRoleTable);
        FFiller.UpdateRoleManager(&FRoles);
    }
    TOrviFieldMap *NameField() const { return FRoleTable->FindFieldMap(QStringLiteral("name")); }
    // The grid's role rows, "name|description", and the roles they carry.
    QStringList GridRows()
    {
        QStringList rows;
        for (int row = 1; row < FGrid.RowCount(); ++row) {
            const auto *role = static_cast<TOrviRole *>(FGrid.GetRowObject(row).Data);
            // Compares pointers, not texts: row 1 must carry the very object that is item 0 of the
            // list.
            EXPECT_EQ(role, FRoles.Items(row - 1));
            rows << FGrid.GetCells(1, row).GetText() + u'|' + FGrid.GetCells(2, row).GetText();
        }
        return rows;
    }
    static QStringList RoleTexts(const TOrviRoleManager &ARoles)
    {
        QStringList texts;
        for (const TOrviRole *role : ARoles)
            texts << role->Id + u'|' + role->Name + u'|' + role->Description;
        return texts;
    }

    // Members are destroyed in reverse order, so the filler goes before the list and the grid it
    // points to.
    TGxCustomGrid FGrid;
    TOrviRoleManager FRoles;
    TOrviRoleFiller FFiller;
};

} // namespace

TEST_F(TOrviRoleFillerTest, the_selector_turns_the_picked_row_into_a_role)
{
    TOrviRoleSelector selector;
    selector.Init(FBizPageService, NameField(), FRoleTable->ObjIdFieldName);
    // Picks go by position from 0, so 1 is the second stored role, whose id is "2".
    FPicks = {1};

    ASSERT_TRUE(selector.Select(FRoles));

    EXPECT_EQ(RoleTexts(FRoles), QStringList{"2|销售经理|审核销售订单"});
    EXPECT_EQ(FPickModes, QList<bool>{false});
    FPicks.clear();
    // Select reports whether the list holds roles, so FRoles, which has one by now, would give
    // true even for a cancelled pick.
    TOrviRoleManager none;
    EXPECT_FALSE(selector.Select(none));
    EXPECT_EQ(none.Count(), 0);
    // Neither the pick nor the cancel may show a message.
    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
}

TEST_F(TOrviRoleFillerTest, a_result_without_a_needed_column_is_refused_before_anything_is_added)
{
    // From here on the result has no "desc" column, so the filler's pick gets past id and name and
    // fails at the third lookup.
    FServer.Get(QStringLiteral("/_test/adminusers?roleDesc=0"));
    TOrviRoleSelector selector;
    // No column is called "roleKey", so this selector already fails at the id, and the two
    // messages differ.
    selector.Init(FBizPageService, NameField(), QStringLiteral("roleKey"));

    // The same kind of error takes two ways: AddRole lets it through to the caller, while Select
    // shows it and returns false.
    const QString raised = quilltest::RaisedMessage<EOrviException>([&] { FFiller.AddRole(); });
    const bool selected = selector.Select(FRoles);

    EXPECT_EQ(raised, QStringLiteral("未发现角色描述段,请检查!"));
    EXPECT_FALSE(selected);
    EXPECT_TRUE(WasShown(QStringLiteral("未发现角色内部ID字段,请检查!"))) << FShown.join(u'\n').toStdString();
    EXPECT_EQ(FRoles.Count(), 0);
    // Only the header is left, as the error came before the grid was touched.
    EXPECT_EQ(FGrid.RowCount(), 1);
}

TEST_F(TOrviRoleFillerTest, adding_roles_skips_those_the_list_holds)
{
    // Role "1" is in the list beforehand, so picking records 0 and 1 adds only role "2".
    FRoles.AddRole(QStringLiteral("1"), QStringLiteral("销售员"), QStringLiteral("录入销售订单"));
    FFiller.UpdateRoleListGrid();
    FPicks = {0, 1};

    ASSERT_TRUE(FFiller.AddRole());
    EXPECT_EQ(FPickModes, QList<bool>{true});
    EXPECT_EQ(RoleTexts(FRoles), (QStringList{"1|销售员|录入销售订单", "2|销售经理|审核销售订单"}));
    EXPECT_EQ(GridRows(), (QStringList{"销售员|录入销售订单", "销售经理|审核销售订单"}));

    FPicks = {1};
    // True although nothing is added: the result tells that a row was chosen, not that the list
    // grew.
    EXPECT_TRUE(FFiller.AddRole());
    EXPECT_EQ(FRoles.Count(), 2);
    EXPECT_EQ(GridRows(), (QStringList{"销售员|录入销售订单", "销售经理|审核销售订单"}));

    FPicks.clear();
    EXPECT_FALSE(FFiller.AddRole());
    EXPECT_EQ(FRoles.Count(), 2);
}

TEST_F(TOrviRoleFillerTest, deleting_asks_only_with_role_rows_and_removes_the_current_one)
{
    // The header is the current row and there are no roles, so DelRole returns before it asks.
    FGrid.SetCurRow(0);
    EXPECT_FALSE(FFiller.DelRole());
    EXPECT_TRUE(FShown.isEmpty());

    FRoles.AddRole(QStringLiteral("1"), QStringLiteral("销售员"), QStringLiteral("录入销售订单"));
    FRoles.AddRole(QStringLiteral("2"), QStringLiteral("销售经理"), QStringLiteral("审核销售订单"));
    FFiller.UpdateRoleListGrid();
    FGrid.SetCurRow(2);
    // No answer is queued for the question, which then does not count as a yes, so the role stays.
    EXPECT_FALSE(FFiller.DelRole());
    EXPECT_EQ(Hints(), QStringList{"询问|是否要删除选中角色?"});
    EXPECT_EQ(FRoles.Count(), 2);

    FAnswers = {mrYes};
    ASSERT_TRUE(FFiller.DelRole());

    // One entry again, not two: reading the hints above has emptied them, so this is the second
    // question alone.
    EXPECT_EQ(Hints(), QStringList{"询问|是否要删除选中角色?"});
    EXPECT_EQ(RoleTexts(FRoles), QStringList{"1|销售员|录入销售订单"});
    EXPECT_EQ(GridRows(), QStringList{"销售员|录入销售订单"});
    // Row 2 was the last one; after its removal rows 0 and 1 remain, and the current row moves to
    // 1.
    EXPECT_EQ(FGrid.CurRow(), 1);
}

// GetRole only fills the three strings; the role list and the grid take no part in it.
TEST_F(TOrviRoleFillerTest, getting_a_role_picks_one_row)
{
    QString id, name, desc;
    FPicks = {1};

    ASSERT_TRUE(FFiller.GetRole(id, name, desc));

    EXPECT_EQ(FPickModes, QList<bool>{false});
    EXPECT_EQ(QStringList({id, name, desc}), (QStringList{"2", "销售经理", "审核销售订单"}));
    FPicks.clear();
    EXPECT_FALSE(FFiller.GetRole(id, name, desc));
}

TEST_F(TOrviRoleFillerTest, the_access_list_grid_gets_the_role_selector_from_the_registration)
{
    TOrviRunSpecManager manager(nullptr, QStringLiteral("用户"), FBizPageService);
    std::unique_ptr<IOrviRoleSelector> selector = CreateRoleSelector(FBizPageService, manager, NameField());
    std::vector<TOrviRole> roles;

    // FPicks still has its initial value {0}, so the first stored role, with id "1", is picked.
    ASSERT_TRUE(selector->Select(roles));

    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles.front().Name, QStringLiteral("销售员"));
    EXPECT_EQ(roles.front().Id, QStringLiteral("1"));
    EXPECT_EQ(roles.front().Description, QStringLiteral("录入销售订单"));
}
