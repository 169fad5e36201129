// The access-list grid over the folder class template of the local
// platform server, whose privilege field binds the definitions read 查看,
// write 编辑 and delete 删除.

#include "OrviACLDataTableGridControllor.h"

#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviHttpThread.h"
#include "OrviMessageLayer.h"
#include "OrviPrivilegeSelectors.h"
#include "OrviRangeForm.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <gtest/gtest.h>

namespace OrviACLDataTableGridControllor_test {

// A picker that answers its fixed list, as the administration's pickers will.
class TFixedAccounts : public IOrviAccountSelector
{
public:
    explicit TFixedAccounts(QStringList AAccounts) : FAccounts(std::move(AAccounts)) {}
    bool Select(QStringList &AAccounts) override
    {
        AAccounts = FAccounts;
        return true;
    }

private:
    QStringList FAccounts;
};

// Answers one role whose three texts are 经理, r1 and 部门经理. The add test sees only the first reach
// the grid: the new row's name is 经理, and its saved description and id are empty.
class TFixedRoles : public IOrviRoleSelector
{
public:
    bool Select(std::vector<TOrviRole> &ARoles) override
    {
        ARoles = {{QStringLiteral("经理"), QStringLiteral("r1"), QStringLiteral("部门经理")}};
        return true;
    }
};

// Binds a controller to a real grid and to the access-list table of the server's folder template,
// with both pickers and the modal forms replaced, so that a test drives it without a user. A test
// first builds the privilege columns, directly or through Load, then edits through the grid or the
// controller, and last reads the outcome from the grid, from Saved and from Changes.
class TACLGridTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        // Every modal form is recorded and then answered with the current value of Answer. The
        // lambda reads the member at the time of the call, so a test can change the answer after
        // SetUp.
        SetShowModalForm([this](QDialog &AForm) {
            RecordModal(AForm);
            return Answer;
        });
        Template.ReadFromJson(FServer.Get(QStringLiteral("/app/folder/template")));
        Acl = Template.FindTableMapByCaption(QStringLiteral("访问控制列表"));
        // A fatal failure here ends SetUp and skips the test body, so neither InitTableMap nor
        // Field gets a null table map.
        ASSERT_NE(Acl, nullptr);
        Manager = std::make_unique<TOrviRunSpecManager>(nullptr, QStringLiteral("folder"), FBizPageService);
        Controller.InitGrid(&Grid);
        Controller.InitBizPageService(&FBizPageService);
        Controller.InitTableMap(Acl);
        // The third argument is the field whose spec supplies the privilege definitions. Field
        // looks names up in Acl, so the template has to be read before this call.
        Controller.InitFuncDataSrc(Manager.get(), Field("m_user"), Field("m_privilege"), Field("m_user"));
        Controller.OnChangedEvent = [this] { ++Changes; };
        // The factories are set through free functions and not on the controller, so they outlast
        // a test unless TearDown clears them. Of the two accounts answered, li is also the name
        // some tests store, which shows how a duplicate is treated.
        SetAccountSelectorFactory([](const TOrviBizPageService &, TOrviRunSpecManager &, TOrviFieldMap *) {
            return std::make_unique<TFixedAccounts>(QStringList{QStringLiteral("li"), QStringLiteral("wang")});
        });
        SetRoleSelectorFactory([](const TOrviBizPageService &, TOrviRunSpecManager &, TOrviFieldMap *) {
            return std::make_unique<TFixedRoles>();
        });
    }
    void TearDown() override
    {
        SetAccountSelectorFactory({});
        SetRoleSelectorFactory({});
        // Threads still running get up to ten seconds to finish before the base fixture is torn
        // down under them.
        TOrviHttpThread::JoinRunningThreads(std::chrono::seconds(10));
        TServicesFixture::TearDown();
    }
    TOrviFieldMap *Field(const char *AName) const { return Acl->FindFieldMap(QString::fromLatin1(AName)); }
    // The stored access list: rows of user, description, type, privileges, id.
    void Load(const std::vector<QStringList> &ARows)
    {
        // The privilege columns must stand before rows are shown, since the check boxes of a row
        // lie in them.
        Controller.InitGridPrivilegeCol();
        // The order of these columns is the order of the values in each row of ARows, because the
        // values are written by index. A shorter row leaves its last columns unset.
        for (const char *column : {"m_user", "m_description", "m_user_field_type", "m_privilege", "orviId"})
            Stored.AddColumn(QString::fromLatin1(column), lftString);
        for (const QStringList &values : ARows) {
            TOrviDataRow &row = *Stored.AddDataRow();
            row.AutoLength();
            for (int i = 0; i < values.size(); ++i)
                row.SetAsString(i, values[i]);
        }
        Controller.UpdateViewByDataTable(&Stored);
    }
    // The saved delta: "name|description|type|privileges|id|state" per row.
    QStringList Saved()
    {
        // Each call fills a new table, so a second call does not repeat the rows of the first. The
        // table stays in Delta for tests that also check its deleted ids or its caption.
        Delta = std::make_unique<TOrviFormDeltDataTable>();
        Controller.SaveDeltaDateToDataTable(*Delta);
        QStringList rows;
        for (int i = 0; i < Delta->GetDataRowCount(); ++i) {
            const TOrviDataRow &row = *Delta->DataRows(i);
            QStringList values;
            // The five columns are name, description, type, privileges and id, and the row state
            // is added as a sixth part. A changed row thus reads "zhang|张|account|write|7|"
            // followed by the number of ldsModify.
            for (int c = 0; c < 5; ++c)
                values << row.GetAsString(c);
            rows << values.join(u'|') + u'|' + QString::number(row.State());
        }
        return rows;
    }
    // Row 0 holds the titles and columns 3 to 5 hold read, write and delete, so Checked(4, 1)
    // tells whether the first listed kind may write.
    bool Checked(int ACol, int ARow) { return Grid.GetCheckBoxCells(ACol, ARow).Checked(); }

    TOrviUserTemplate Template;
    TOrviTableMap *Acl = nullptr;
    std::unique_ptr<TOrviRunSpecManager> Manager;
    // Declared before the controller that is given its address, so it is destroyed after it.
    TGxCustomDataGrid Grid;
    TOrviACLDataTableGridControllor Controller;
    TOrviDataTable Stored;
    std::unique_ptr<TOrviFormDeltDataTable> Delta;
    int Answer = mrYes;
    // Counts calls of OnChangedEvent. One call of AddAccount or AddRole that adds a row counts
    // once.
    int Changes = 0;
};

} // namespace OrviACLDataTableGridControllor_test

using namespace OrviACLDataTableGridControllor_test;

TEST_F(TACLGridTest, the_definitions_give_a_check_box_column_each_after_name_and_description)
{
    Controller.InitGridPrivilegeCol();

    // Six columns are column 0, name, description and the three privileges. The single row is the
    // title row, as no kinds are loaded yet.
    ASSERT_EQ(Grid.ColCount(), 6);
    EXPECT_EQ(Grid.RowCount(), 1);
    EXPECT_EQ(Grid.GetCells(1, 0).GetAsString(), QStringLiteral("名称"));
    EXPECT_EQ(Grid.GetCells(2, 0).GetAsString(), QStringLiteral("描述"));
    const QStringList titles{QStringLiteral("查看"), QStringLiteral("编辑"), QStringLiteral("删除")};
    const QStringList names{QStringLiteral("read"), QStringLiteral("write"), QStringLiteral("delete")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Grid.Columns(3 + i).Title(), titles[i]);
        EXPECT_EQ(Grid.Columns(3 + i).ColName, names[i]);
        EXPECT_EQ(Grid.Columns(3 + i).CellType(), cellCheckBox);
        EXPECT_EQ(Grid.GetColWidths(3 + i), 65);
    }
    EXPECT_EQ(Controller.AllPrivilegeDeclareList(), QStringLiteral("read,write,delete"));
}

TEST_F(TACLGridTest, a_missing_privilege_field_or_one_without_spec_is_refused)
{
    // Both cases run the same call and differ only in the third argument set before it: null means
    // the field is missing, while m_user is a field that exists but has no spec bound. The
    // messages must tell the two apart.
    const auto build = [this] { Controller.InitGridPrivilegeCol(); };
    Controller.InitFuncDataSrc(Manager.get(), nullptr, nullptr, nullptr);
    const QString missing = quilltest::RaisedMessage<EOrviException>(build);
    Controller.InitFuncDataSrc(Manager.get(), nullptr, Field("m_user"), nullptr);
    const QString unbound = quilltest::RaisedMessage<EOrviException>(build);

    EXPECT_EQ(missing, QStringLiteral("权限定义数据项未找到，请联系开发人员检查!"));
    EXPECT_EQ(unbound, QStringLiteral("权限定义数据项未绑定填写规范，请联系开发人员检查!"));
}

TEST_F(TACLGridTest, stored_privileges_with_outer_commas_load_and_save_without_them)
{
    // The rows cover three forms of stored data: a privilege list with outer commas, a type in
    // capitals, and a row with neither type nor privileges. ",read,write," has to give two items
    // with no empty ones, "ROLE" counts as a role, and so does an empty type.
    Load({{QStringLiteral("zhang"), QStringLiteral("张"), QStringLiteral("account"), QStringLiteral(",read,write,"),
           QStringLiteral("7")},
          {QStringLiteral("经理"), QString(), QStringLiteral("ROLE"), QStringLiteral("read"), QStringLiteral("8")},
          {QStringLiteral("x"), QString(), QString(), QString(), QStringLiteral("9")}});
    const TOrviPrivilegeUserKindManager &kinds = Controller.PrivilegeUserKindManager();

    ASSERT_EQ(kinds.GetCount(), 3);
    EXPECT_EQ(kinds.Kind(0).PrivilegeSet().Items(), QStringList({QStringLiteral("read"), QStringLiteral("write")}));
    EXPECT_EQ(kinds.Kind(0).UserKindType(), pktAccount);
    EXPECT_EQ(kinds.Kind(1).UserKindType(), pktRole);
    EXPECT_EQ(kinds.Kind(2).UserKindType(), pktRole);
    EXPECT_TRUE(Checked(3, 1) && Checked(4, 1) && !Checked(5, 1));
    EXPECT_EQ(Grid.GetCells(1, 1).GetAsString(), QStringLiteral("zhang"));
    // Loading alone must not mark a row as changed, even though the stored text ",read,write,"
    // differs from the form the controller would save.
    EXPECT_TRUE(Saved().isEmpty());

    // Unticking column 3 takes read out of the first row, which leaves "write". Only that row
    // enters the delta, and the change is reported once.
    Grid.GetCheckBoxCells(3, 1).SetChecked(false);

    EXPECT_EQ(Saved(), QStringList{QStringLiteral("zhang|张|account|write|7|%1").arg(int(ldsModify))});
    EXPECT_EQ(Changes, 1);
}

TEST_F(TACLGridTest, added_accounts_and_roles_get_every_privilege_and_a_listed_one_no_second_row)
{
    Load({{QStringLiteral("li"), QString(), QStringLiteral("account"), QStringLiteral("read"), QStringLiteral("7")}});

    Controller.AddAccount();
    Controller.AddRole();

    // Four rows are the title row, the stored li, then wang and 经理. The picker's li is skipped
    // because it is already listed, and it keeps its single privilege: it is absent from the
    // delta, so it was not changed either.
    ASSERT_EQ(Grid.RowCount(), 4);
    EXPECT_EQ(Grid.GetCells(1, 2).GetAsString(), QStringLiteral("wang"));
    EXPECT_EQ(Grid.GetCells(1, 3).GetAsString(), QStringLiteral("经理"));
    EXPECT_TRUE(Checked(3, 2) && Checked(4, 2) && Checked(5, 2));
    EXPECT_EQ(Saved(), QStringList({QStringLiteral("wang||account|read,write,delete||%1").arg(int(ldsNew)),
                                    QStringLiteral("经理||role|read,write,delete||%1").arg(int(ldsNew))}));
    EXPECT_EQ(Changes, 2);
}

TEST_F(TACLGridTest, without_an_installed_picker_adding_warns_and_adds_nothing)
{
    // Clearing the factory set in SetUp is what makes the picker missing. The user gets a warning
    // instead of an exception, and no change is reported.
    SetAccountSelectorFactory({});
    Load({});

    Controller.AddAccount();

    EXPECT_EQ(Grid.RowCount(), 1);
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].contains(QStringLiteral("账号选择器未安装"))) << FShown[0].toStdString();
    EXPECT_EQ(Changes, 0);
}

TEST_F(TACLGridTest, deleting_a_stored_kind_lists_its_id_and_one_added_here_leaves_no_trace)
{
    Load({{QStringLiteral("zhang"), QString(), QStringLiteral("account"), QStringLiteral("read"), QStringLiteral("7")}});
    Controller.AddAccount();

    // The rows are now zhang at 1, li at 2 and wang at 3. Deleting row 3 first leaves the number
    // of row 1 valid for the second deletion. Both questions are answered with the default mrYes.
    Grid.SetCurRow(3);
    Controller.DeleSelected();
    Grid.SetCurRow(1);
    Controller.DeleSelected();

    EXPECT_TRUE(FShown[0].contains(QStringLiteral("是否要删除选中用户分类?"))) << FShown[0].toStdString();
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Grid.GetCells(1, 1).GetAsString(), QStringLiteral("li"));
    // After the deletions li has moved up to row 1 and is still saved as new. Only zhang had a
    // stored id, so the list of deleted records holds 7 alone; wang was never stored and appears
    // nowhere.
    EXPECT_EQ(Saved(), QStringList{QStringLiteral("li||account|read,write,delete||%1").arg(int(ldsNew))});
    EXPECT_EQ(Delta->DeleRecList, QStringList{QStringLiteral("7")});
    EXPECT_EQ(Delta->GetTableCaption(), QStringLiteral("访问控制列表"));
}

TEST_F(TACLGridTest, a_no_to_the_question_keeps_the_row)
{
    Load({{QStringLiteral("zhang"), QString(), QStringLiteral("account"), QStringLiteral("read"), QStringLiteral("7")}});
    // Set after Load and before the deletion, so the question is declined. Neither the row count
    // nor the change counter may move.
    Answer = mrNo;
    Grid.SetCurRow(1);

    Controller.DeleSelected();

    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Changes, 0);
}

TEST_F(TACLGridTest, a_row_without_kind_is_reported_with_its_number)
{
    Load({});
    // Enlarges the grid behind the controller's back: rows 1 to 3 exist but no kind belongs to
    // them. Ticking a box in row 3 must raise an error naming the grid's own row number, in which
    // the title row counts as 0.
    Grid.SetRowCount(4);

    const QString message =
        quilltest::RaisedMessage<EOrviException>([this] { Grid.GetCheckBoxCells(3, 3).SetChecked(true); });

    EXPECT_EQ(message, QStringLiteral("在行3未找到绑定的用户分类对象，请联系开发人员检查！"));
}

TEST_F(TACLGridTest, without_definitions_only_name_and_description_remain)
{
    TOrviUserTemplate other;
    // The template holds a single privilege field bound to the function privilege_none, so the
    // field and its spec both exist and neither refusal applies. The columns left are column 0,
    // name and description.
    other.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(
        R"({"templateName": "t", "tableMapList": [{"name": "tableDefine0", "tableCaption": "t", "fieldMapList": [)"
        R"({"caption": "权限", "name": "m_privilege", "type": 0, "fieldKind": "dataField", "dataSpec": {)"
        R"("type": "templateFunction", "templateId": "self", "templateName": "folder",)"
        R"("functionName": "privilege_none", "functionCaption": "无", "functionType": 3, "version": 2}}]}]})")));
    Controller.InitFuncDataSrc(Manager.get(), nullptr,
                               other.GetMasterTableMap()->FindFieldMap(QStringLiteral("m_privilege")), nullptr);

    Controller.InitGridPrivilegeCol();

    EXPECT_EQ(Grid.ColCount(), 3);
    EXPECT_TRUE(Controller.AllPrivilegeDeclareList().isEmpty());
}
