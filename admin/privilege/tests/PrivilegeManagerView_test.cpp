// The privilege definition dialog driven through the modal hook: its
// answers are compared with the caller's list as JSON.
#include "PrivilegeManagerView.h"

#include "../../../net/views/tests/NetViewsModalSpy.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviTemplatePrivilege.h"
#include "QuillTest.h"

#include <JsonNode.h>

#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// Only p4 lacks isSystem, which makes it the one custom row. The type of p3 (审核) differs from its
// caption so that a new caption can collide with it, and the type of p4 (单据) differs so that its
// renewal on OK can be seen.
constexpr char16_t ManagerPrivileges[] = uR"([
  {"orviId": "p1", "caption": "查询", "desc": "查看", "type": "query", "isSystem": true},
  {"orviId": "p2", "caption": "编辑", "desc": "修改", "type": "edit", "isSystem": true},
  {"orviId": "p3", "caption": "审批", "type": "审核", "parentType": "edit", "isSystem": true},
  {"orviId": "p4", "caption": "审批单", "type": "单据", "parentType": "edit"}
])";

// Row 0 of the grid is the header, so privilege i of the list stands in row i + 1 and the custom
// p4 in row 4.
class TPrivilegeManagerViewTest : public ::testing::Test
{
protected:
    TPrivilegeManagerViewTest() { FList.ReadFromJson(plat::TJsonNode::Parse(QString::fromUtf16(ManagerPrivileges))); }

    // Runs Execute, acting on the dialog with AAct.
    bool Run(const std::function<void(TPrivilegeManagerView &)> &AAct)
    {
        // Holds AAct by reference, which is valid only until Run returns; each Run therefore
        // installs its own action before Execute.
        FSpy.OnView = [&](TApiView &AView) { AAct(dynamic_cast<TPrivilegeManagerView &>(AView)); };
        return TPrivilegeManagerView::Execute(FList);
    }
    static void Type(TPrivilegeManagerView &AView, int ACol, int ARow, const QString &AText)
    {
        // Goes through the cell's edit text, so a locked row refuses it as it would refuse a user.
        // SetEditText reports nothing, and tests must read the cell back.
        AView.PrivilegeGrid().GetCells(ACol, ARow).SetEditText(AText);
    }
    // Adds custom privileges captioned ACaptions (rows 4 on).
    static void AddCustom(TPrivilegeManagerView &AView, const QStringList &ACaptions)
    {
        // btnAdd appends at the bottom, so the last row is the new one. With 5 rows at the start,
        // the first added caption lands in row 5 and the second in row 6.
        for (const QString &caption : ACaptions) {
            Click<QToolButton>(AView, "btnAdd");
            Type(AView, 1, AView.PrivilegeGrid().RowCount() - 1, caption);
        }
    }
    template <class TButton>
    static void Click(QWidget &AView, const char *AName)
    {
        // The widget type is part of the search: btnAdd and btnDelete are tool buttons, btnOK and
        // btnCancel push buttons. A wrong pair finds nothing, and the result is used unchecked.
        AView.findChild<TButton *>(QString::fromLatin1(AName))->click();
    }
    QString ListJson() const { return FList.SaveToJson()->AsJson(); }
    QStringList Field(const char *AKey) const
    {
        QStringList values;
        const plat::JsonPtr list = FList.SaveToJson();
        for (int index = 0; index < list->Count(); ++index)
            values << list->At(index)->GetString(QString::fromLatin1(AKey));
        return values;
    }

    TOrviTemplatePrivilegeList FList{nullptr};
    netviewstest::TModalSpy FSpy;
};

TEST_F(TPrivilegeManagerViewTest, the_grid_shows_each_privilege_and_locks_the_system_rows)
{
    TPrivilegeManagerView view;

    view.InitView(FList);

    TVornDataGrid &grid = view.PrivilegeGrid();
    // Four privileges and the header.
    ASSERT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.GetCells(1, 1).GetText(), "查询");
    EXPECT_EQ(grid.GetCells(2, 2).GetText(), "修改");
    EXPECT_TRUE(grid.GetCells(3, 1).GetValue().toBool());
    EXPECT_FALSE(grid.GetCells(3, 4).GetValue().toBool());
    // Row 1 is a system privilege and keeps its text; the same edit in row 4 is taken.
    Type(view, 1, 1, QStringLiteral("改名"));
    Type(view, 1, 4, QStringLiteral("复核"));
    EXPECT_EQ(grid.GetCells(1, 1).GetText(), "查询");
    EXPECT_EQ(grid.GetCells(1, 4).GetText(), "复核");
}

TEST_F(TPrivilegeManagerViewTest, duplicate_captions_ignoring_case_and_blanks_are_refused)
{
    for (const QString &second : {QStringLiteral("aa"), QStringLiteral(" aa ")}) {
        SCOPED_TRACE(second.toStdString());
        const QString before = ListJson();
        // Cleared in each round, because the comparison below expects the complete list of
        // messages.
        FSpy.Shown.clear();
        int currentRow = 0;

        EXPECT_FALSE(Run([&](TPrivilegeManagerView &AView) {
            AddCustom(AView, {QStringLiteral("bb"), second});
            // Row 4 now holds Aa, row 5 bb and row 6 the second spelling. The message gives the
            // trimmed name and the earlier row 4, while the current row moves to the later one, 6.
            Type(AView, 1, 4, QStringLiteral("Aa"));
            Click<QPushButton>(AView, "btnOK");
            currentRow = AView.PrivilegeGrid().CurRow();
            // The refused OK leaves the dialog open, so the cancel is what ends Execute with
            // false.
            Click<QPushButton>(AView, "btnCancel");
        }));

        EXPECT_EQ(FSpy.Shown, QStringList{"警告|权限名[aa]有重复,重复位置4行"});
        EXPECT_EQ(currentRow, 6);
        EXPECT_EQ(ListJson(), before);
    }
}

TEST_F(TPrivilegeManagerViewTest, an_empty_custom_caption_asks_for_one)
{
    int currentRow = 0;

    EXPECT_FALSE(Run([&](TPrivilegeManagerView &AView) {
        // A caption of blanks counts as empty. The current row moves to 5, the row to be filled
        // in.
        AddCustom(AView, {QStringLiteral("  ")});
        Click<QPushButton>(AView, "btnOK");
        currentRow = AView.PrivilegeGrid().CurRow();
        Click<QPushButton>(AView, "btnCancel");
    }));

    EXPECT_EQ(FSpy.Shown, QStringList{"警告|请输入权限名!"});
    EXPECT_EQ(currentRow, 5);
}

TEST_F(TPrivilegeManagerViewTest, a_custom_caption_that_is_another_type_gets_a_suffixed_type)
{
    EXPECT_TRUE(Run([](TPrivilegeManagerView &AView) {
        AddCustom(AView, {QStringLiteral("审核"), QStringLiteral("打印")});
        Click<QPushButton>(AView, "btnOK");
    }));

    EXPECT_EQ(Field("caption"), (QStringList{"查询", "编辑", "审批", "审批单", "审核", "打印"}));
    // On OK a custom type follows its caption: 打印 stays as it is and p4 changes from 单据 to 审批单. 审核
    // is already the type of p3, so the new one becomes 审核1.
    EXPECT_EQ(Field("type"), (QStringList{"query", "edit", "审核", "审批单", "审核1", "打印"}));
}

TEST_F(TPrivilegeManagerViewTest, deleting_removes_custom_rows_only)
{
    // One answer per click on btnDelete. The first goes to the dialog shown for the system row,
    // which stays in spite of mrYes; the second keeps row 4 and the third deletes it.
    FSpy.Answers = {mrYes, mrNo, mrYes};

    EXPECT_TRUE(Run([](TPrivilegeManagerView &AView) {
        TVornDataGrid &grid = AView.PrivilegeGrid();
        grid.ChangeCurrent(QPoint(1, 1), true, true);
        Click<QToolButton>(AView, "btnDelete");
        EXPECT_EQ(grid.RowCount(), 5);
        grid.ChangeCurrent(QPoint(1, 4), true, true);
        Click<QToolButton>(AView, "btnDelete");
        EXPECT_EQ(grid.RowCount(), 5);
        Click<QToolButton>(AView, "btnDelete");
        EXPECT_EQ(grid.RowCount(), 4);
        // The deleted row was the last, so the row above it becomes current.
        EXPECT_EQ(grid.CurRow(), 3);
        Click<QPushButton>(AView, "btnOK");
    }));

    EXPECT_EQ(FSpy.Shown.size(), 3);
    EXPECT_EQ(FSpy.Shown.value(2), "询问|是否要删除选中权限定义?");
    EXPECT_EQ(Field("caption"), (QStringList{"查询", "编辑", "审批"}));
}

TEST_F(TPrivilegeManagerViewTest, select_answers_the_privilege_of_the_current_row)
{
    TOrviTemplatePrivilege *picked = nullptr;
    FSpy.OnView = [](TApiView &AView) {
        auto &view = dynamic_cast<TPrivilegeManagerView &>(AView);
        view.PrivilegeGrid().ChangeCurrent(QPoint(1, 2), true, true);
        Click<QPushButton>(view, "btnOK");
    };

    EXPECT_TRUE(TPrivilegeManagerView::Select(FList, picked));

    // Select hands out a pointer into the caller's own list, not a copy; grid row 2 is item 1.
    EXPECT_EQ(picked, FList.Items(1));
}

TEST_F(TPrivilegeManagerViewTest, cancel_leaves_the_list_as_it_was)
{
    const QString before = ListJson();

    EXPECT_FALSE(Run([](TPrivilegeManagerView &AView) {
        AddCustom(AView, {QStringLiteral("打印")});
        Click<QPushButton>(AView, "btnCancel");
    }));

    EXPECT_EQ(ListJson(), before);
}

} // namespace
