// The organisation page opened from the local platform server: its tree,
// the department panel and the post dialog.
#include "OrgnizationView.h"

#include "OrgTestKit.h"
#include "HttpView.h"
#include "OrviBatchFormListView.h"
#include "OrviListForm.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviDataGrid.h"
#include "OrviPost.h"
#include "PostSelectView.h"
#include "PostView.h"
#include "OrviTreeFormListFiller.h"
#include "OrviVornGridNaviTreeView.h"
#include "StringListSelectView.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

namespace admintest {
namespace {

// Fixture for the organisation page: opens it, moves through its tree, counts the requests it
// sends and answers the post dialog.
class TOrgnizationViewTest : public TOrgTest
{
protected:
    // Expands the tree so that nested departments have rows to look up. The recorded requests and
    // shown forms are cleared last, so the counts and hints in a test come from its own actions
    // and not from opening the page.
    std::unique_ptr<TOrgnizationView> OpenOrganization()
    {
        std::unique_ptr<TOrgnizationView> view = Open<TOrgnizationView>(QStringLiteral("/admin/organization"));
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(OpenErrorText(), "(opened)");
        view->Tree().ExpandAll();
        FServer.Reset();
        FShown.clear();
        return view;
    }
    // Making the row current is also what loads that department into the panel, as a click would.
    static void MoveTo(TOrgnizationView &AView, const QString &AID)
    {
        AView.Tree().ChangeCurrent(QPoint(1, RowOf(AView.Tree(), AID)), true, true);
    }
    int ListQueries() const { return int(Paths().filter(QStringLiteral("POST /app/query/组织机构")).size()); }
    // The anchor and the closing slash keep the list query out of this count: its path has query/
    // before the template name.
    int DepartmentPosts() const { return int(Paths().filter(QRegularExpression("^POST /app/组织机构/")).size()); }
    // Answers the post dialog: AFill fills it, then "确定".
    void AnswerPostDialog(std::function<void(TPostView &)> AFill)
    {
        // AFill is captured by value because the dialog opens after this method has returned.
        // Other forms get false and fall back to the queued answers. ConfirmPost sets the modal
        // result that counts once true is returned.
        FOnDialog = [AFill](QDialog &AForm) {
            auto *view = dynamic_cast<TPostView *>(&AForm);
            if (!view)
                return false;
            AFill(*view);
            view->ConfirmPost();
            return true;
        };
    }
};

TEST_F(TOrgnizationViewTest, the_tree_keeps_disabled_departments_and_opens_the_first_in_the_panel)
{
    const auto view = OpenOrganization();

    // Unlike the department picker, the page has to show 4 and its child 5, or a disabled
    // department could not be edited here.
    EXPECT_EQ(RowIds(view->Tree()), (QStringList{"1", "4", "5", "3", "2"}));
    EXPECT_EQ(view->DepartmentView().SrcDepartment()->FName, "总公司");
    EXPECT_EQ(view->DepartmentTab().tabText(0), "编辑部门[总公司]");
    EXPECT_TRUE(view->BatchImportAction()->isVisible());
    EXPECT_EQ(view->TemplateName(), "组织机构");
}

TEST_F(TOrgnizationViewTest, the_parent_candidates_leave_out_the_department_and_its_descendants)
{
    const auto view = OpenOrganization();
    MoveTo(*view, "4");
    // Read before the picker runs, since the choice below overwrites this text.
    const QString shownParent = view->DepartmentView().edtSuperior->text();
    QStringList offered;
    FOnDialog = [&](QDialog &AForm) {
        auto *picker = dynamic_cast<TStringListSelectView *>(&AForm);
        if (!picker)
            return false;
        for (int index = 0; index < picker->ListView().Tree().Count(); ++index)
            offered << picker->ListView().Tree().FindItem(index)->Caption();
        // The third row offered is 销售部, id 2. Departments 4 and 5 are not offered, because a
        // department placed under itself or its own child would form a loop.
        picker->ListView().SetCurRow(picker->ListView().TreeRow() + 2);
        picker->ConfirmSelect();
        return true;
    };

    view->DepartmentView().PickSuperior();

    EXPECT_EQ(shownParent, "总公司(ZGS)");
    EXPECT_EQ(offered, (QStringList{"总公司(ZGS)", "财务部(CW)", "销售部(XS)"}));
    EXPECT_EQ(view->DepartmentView().TempDepartment()->FSuperiorFormID, "2");
    EXPECT_EQ(view->DepartmentView().edtSuperior->text(), "销售部(XS)");
    EXPECT_TRUE(view->DepartmentView().GetIsChanged());
}

TEST_F(TOrgnizationViewTest, saving_a_parent_change_fills_the_tree_again_and_a_plain_save_refreshes_the_row)
{
    const auto view = OpenOrganization();
    MoveTo(*view, "3");
    TDepartmentView &panel = view->DepartmentView();

    // A changed name leaves the shape of the tree alone, so the save may update the one row
    // without a list query.
    panel.edtName->setText(QStringLiteral("财务中心"));
    ASSERT_TRUE(view->Save());
    const int plainQueries = ListQueries();
    const QString rowText = view->Tree().GetCells(1, view->Tree().CurRow()).GetText();
    // The parent is set on the working copy directly, past the picker, so the changed mark has to
    // be set by hand for the save.
    panel.TempDepartment()->FSuperiorFormID = QStringLiteral("2");
    panel.SetIsChanged(true);
    ASSERT_TRUE(view->Save());

    EXPECT_EQ(plainQueries, 0);
    EXPECT_EQ(rowText, "财务中心");
    EXPECT_EQ(ListQueries(), 1);
    // The tree was filled again, so the node is looked up afresh by its id. Department 3 now hangs
    // below 2, and the current row has followed it to its new place.
    const TGxTreeNode *moved = TOrviFormListTreeFiller::FindNode("3", view->Tree());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Parent()->Note(), "2");
    EXPECT_EQ(view->Tree().CurRow(), RowOf(view->Tree(), "3"));
}

TEST_F(TOrgnizationViewTest, a_new_department_is_opened_under_its_parent_and_blocks_another)
{
    const auto view = OpenOrganization();
    MoveTo(*view, "2");

    // True places the new department below the current one, so the address carries parent 2. The
    // second call meets the unsaved department and ends in the hint.
    view->AddDepartment(true);
    const QString url = view->DepartmentView().EditUrl();
    view->AddDepartment(false);

    EXPECT_TRUE(url.endsWith("new?parentId=2")) << url.toStdString();
    EXPECT_EQ(view->DepartmentView().TempDepartment()->FSuperiorFormID, "2");
    EXPECT_EQ(view->DepartmentTab().tabText(0), "新建部门");
    EXPECT_EQ(Hints(), QStringList{"提示|您正在新建部门,在新建过程中无法新建其他部门"});
    // The id has to be escaped: a bare & would end the value and start another parameter.
    EXPECT_EQ(view->GetNewUrl(QStringLiteral("a&b")).section(u'?', 1), "parentId=a%26b");
}

TEST_F(TOrgnizationViewTest, leaving_an_unsaved_department_without_saving_drops_its_row)
{
    const auto view = OpenOrganization();
    MoveTo(*view, "2");
    view->AddDepartment(false);
    const int rowsWithNew = view->Tree().Tree().Count();
    // Answers the question about saving with No; it must be queued before the move that raises it.
    FAnswers = {mrNo};

    MoveTo(*view, "3");
    // Lets posted events run, so the tree is checked after any delayed work of the move.
    QCoreApplication::processEvents();

    EXPECT_EQ(rowsWithNew, 6);
    EXPECT_EQ(RowIds(view->Tree()), (QStringList{"1", "4", "5", "3", "2"}));
    // The expected row is looked up by id, because dropping the new row can shift the ones below
    // it.
    EXPECT_EQ(view->Tree().CurRow(), RowOf(view->Tree(), "3"));
    EXPECT_TRUE(WasShown("是否对新建部门进行保存"));
    EXPECT_EQ(view->DepartmentView().SrcDepartment()->FName, "财务部");
}

TEST_F(TOrgnizationViewTest, deleting_an_unsaved_department_asks_nothing_of_the_server)
{
    const auto view = OpenOrganization();
    MoveTo(*view, "3");
    view->AddDepartment(true);
    // The first answer confirms the deletion, the second closes the success message. The
    // department was never saved, so no DELETE may reach the server.
    FAnswers = {mrYes, mrOk};

    view->DeleteDepartment();

    EXPECT_EQ(RowIds(view->Tree()), (QStringList{"1", "4", "5", "3", "2"}));
    EXPECT_TRUE(Paths().filter("DELETE").isEmpty());
    EXPECT_TRUE(WasShown("删除成功!"));
}

TEST_F(TOrgnizationViewTest, deleting_a_department_with_children_is_refused_and_a_leaf_goes_on_the_server)
{
    const auto view = OpenOrganization();
    MoveTo(*view, "4");
    // Department 4 still has child 5, so it is refused with a hint before any question; that is
    // why no answer is queued yet.
    view->DeleteDepartment();
    // Kept now, before the second deletion shows messages of its own.
    const QStringList refused = Hints();
    MoveTo(*view, "5");
    FAnswers = {mrYes, mrOk};

    view->DeleteDepartment();

    EXPECT_EQ(refused, QStringList{"警告|该节点下有子节点，不允许删除"});
    EXPECT_TRUE(Paths().contains("DELETE /app/组织机构/5"));
    EXPECT_FALSE(RowIds(view->Tree()).contains("5"));
    EXPECT_TRUE(WasShown("删除成功!"));
}

TEST_F(TOrgnizationViewTest, find_wraps_past_the_last_row_to_the_first)
{
    const auto view = OpenOrganization();
    MoveTo(*view, "2");
    // Department 2 is in the last row, so the search has to go on from the top. The lower-case
    // text must match the code ZGS, which puts the cursor in column 2.
    view->FindEdit().setText(QStringLiteral("zgs"));

    view->FindNext();

    EXPECT_EQ(view->Tree().CurRow(), RowOf(view->Tree(), "1"));
    EXPECT_EQ(view->Tree().CurCol(), 2);
}

TEST_F(TOrgnizationViewTest, adding_a_post_saves_the_department_at_once_and_editing_waits_for_save)
{
    const auto view = OpenOrganization();
    MoveTo(*view, "2");
    TDepartmentView &panel = view->DepartmentView();
    AnswerPostDialog([](TPostView &APost) {
        APost.edtName->setText(QStringLiteral("销售助理"));
        APost.edtCode->setText(QStringLiteral("P05"));
    });

    // Adding sends the department at once, giving one request. The edit further down changes only
    // the working copy, so the count stays at 1 until Save makes it 2.
    panel.AddPost();
    const int postsAfterAdd = DepartmentPosts();
    // Row 1 is the first post, whose new description is expected at index 0 of the stored list;
    // the added post comes last, at index 2.
    panel.gridPost->ChangeCurrent(QPoint(1, 1), true, true);
    AnswerPostDialog([](TPostView &APost) { APost.mmoDesc->setPlainText(QStringLiteral("新描述")); });
    panel.EditPost();
    const int postsAfterEdit = DepartmentPosts();
    ASSERT_TRUE(panel.Save());

    EXPECT_EQ(postsAfterAdd, 1);
    EXPECT_EQ(postsAfterEdit, 1);
    EXPECT_EQ(DepartmentPosts(), 2);
    const plat::JsonPtr stored = FServer.Get("/_test/adminorg")->Get("departments")->Get("2");
    // Stops the test here when the list is too short, before the posts are read by index.
    ASSERT_EQ(stored->Get("postList")->Count(), 3);
    EXPECT_EQ(stored->Get("postList")->At(2)->GetString("name"), "销售助理");
    EXPECT_EQ(stored->Get("postList")->At(0)->GetString("desc"), "新描述");
}

TEST_F(TOrgnizationViewTest, the_post_dialog_refuses_an_empty_name_and_the_post_as_its_own_superior)
{
    const auto view = OpenOrganization();
    MoveTo(*view, "2");
    // The post belongs to the panel's working department, so the panel must not move to another
    // department while the dialog uses it.
    TOrviOrganPost &post = *view->DepartmentView().TempDepartment()->FPostManager.First();
    TPostView dialog;
    dialog.InitBizPageService(FBizPageService);
    dialog.InitView(&post, *FRoleTable);

    // Both refusals leave the dialog open: the superior stays 销售经理, the title keeps the name it
    // was opened with, and the modal result does not become mrOk.
    dialog.ChooseSuperior(post);
    dialog.edtName->clear();
    dialog.ConfirmPost();

    EXPECT_EQ(Hints(), (QStringList{"警告|岗位不能做自己的上级!", "提示|名称为空，请输入名称!"}));
    EXPECT_EQ(dialog.windowTitle(), "岗位[销售员]");
    EXPECT_EQ(dialog.TempPost().SuperiorName(), "销售经理");
    EXPECT_EQ(dialog.gridUser->GetCells(1, 1).GetText(), "zhangsan");
    EXPECT_NE(dialog.GetModalResult(), mrOk);
}

TEST_F(TOrgnizationViewTest, both_post_grids_paste_the_copied_text_without_its_style)
{
    TVornDataGrid source;
    source.SetColCount(3);
    source.SetRowCount(3);
    source.GetCells(1, 1).SetAsString(QStringLiteral("粗体"));
    source.GetCells(1, 1).GetStyle().SetFontStyle(TFontStyles{fsBold});
    TPostView dialog;

    for (TOrviDataGrid *grid : {dialog.gridRole, dialog.gridUser}) {
        SCOPED_TRACE(grid == dialog.gridRole ? "roles" : "users");
        // Three rows make row 2 exist as the target of the paste.
        grid->SetRowCount(3);
        // The rectangle is column, row, width and height, so one cell is copied. The text has to
        // arrive in row 2 while the bold stays behind.
        source.CopyToClipboard(QRect(1, 1, 1, 1));

        grid->PasteFromClipboard(QRect(1, 2, 1, 1));

        EXPECT_EQ(grid->GetCells(1, 2).GetAsString(), QStringLiteral("粗体"));
        EXPECT_FALSE(grid->GetCells(1, 2).GetStyle().FontStyle().Contains(fsBold));
    }
    // The clipboard is shared by the whole process, so nothing is left on it for a later test.
    QGuiApplication::clipboard()->clear();
}

TEST_F(TOrgnizationViewTest, a_batch_import_adds_departments_that_the_server_accepts_and_the_tree_shows_them)
{
    const auto view = OpenOrganization();
    // Both forms come through this one callback: the list is filled and saved, and the progress
    // form is shown and waited for.
    FOnDialog = [this](QDialog &AForm) {
        if (auto *batch = dynamic_cast<TBatchFormListView *>(&AForm)) {
            TVornDataGrid &grid = batch->Grid();
            // One header row and three entries. Row 1 is complete, row 2 has a code but no name,
            // and row 3 stays empty; just the first may become a department.
            grid.SetRowCount(4);
            for (const auto &[row, name, code] : {std::tuple{1, "市场部", "SC"}, std::tuple{2, "", "KONG"}}) {
                grid.GetCells(2, row).SetAsString(QString::fromUtf8(name));
                grid.GetCells(3, row).SetAsString(QString::fromUtf8(code));
                grid.GetCells(6, row).SetAsString(QStringLiteral("1"));
            }
            batch->SaveClick();
            return true;
        }
        if (auto *progress = dynamic_cast<THttpView *>(&AForm)) {
            progress->show();
            // The progress form closes by itself when the work ends, so the test waits for that
            // instead of pressing a button.
            EXPECT_TRUE(quilltest::WaitFor([&] { return !progress->isVisible(); }));
            return true;
        }
        return false;
    };

    view->BatchImport();

    const QStringList names = [&] {
        QStringList texts;
        for (int row = view->Tree().TreeRow(); row < view->Tree().TreeRow() + view->Tree().Tree().Count(); ++row)
            texts << view->Tree().GetCells(1, row).GetText();
        return texts;
    }();
    EXPECT_TRUE(names.contains("市场部")) << names.join(", ").toStdString();
    // Five departments and the one accepted make six, and a single list query shows that the tree
    // was filled again once for the whole import.
    EXPECT_EQ(names.size(), 6);
    EXPECT_EQ(ListQueries(), 1);
}

} // namespace
} // namespace admintest
