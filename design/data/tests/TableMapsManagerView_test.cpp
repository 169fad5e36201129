/*
 * Runs the table management dialog through its modal Execute and checks what reaches the template.
 * Because Execute blocks until the dialog closes, a test registers its script with WhenEditing
 * first; the script picks tables in the tree, edits them and presses a button, and stores what it
 * sees in locals for the checks afterwards. Tree row 1 is the master table and the others follow.
 * Edits stay inside the dialog until btnOk, which turns them into one step of the undo history.
 */
#include "TableMapsManagerView.h"

#include "TableDesignDlgKit.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "IniFile.h"
#include "OrviSession.h"
#include "OvriUserFormHabit.h"
#include "VornTreeView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

using namespace tabledesigntest;

namespace {

class TTableMapsManagerViewTest : public TTableDesignDlgTest
{
protected:
    bool Execute()
    {
        return TTableMapsManagerView::Execute(&SpecHelper, Template.get(), FBizPageService, &CmdHelper, &Layout);
    }
    // Runs AAct once the dialog shows its first table; a dialog the action
    // leaves open is closed unconfirmed.
    void WhenEditing(std::function<void(TTableMapsManagerView &)> AAct)
    {
        WhenShown<TTableMapsManagerView>([this, AAct](TTableMapsManagerView &AView) {
            // The table view is null until the first table is displayed. In that case the same
            // action is registered again and gets its turn at a later call.
            if (!AView.TableMapView())
                return WhenEditing(AAct);
            AAct(AView);
            // A script that pressed btnOk or btnCancel has usually closed the dialog already. The
            // qualified call runs the base class version of done, so an override in the view
            // cannot step in with its own closing logic.
            if (AView.isVisible())
                AView.QDialog::done(mrCancel);
        });
    }

    static TVornTreeView &Tree(TTableMapsManagerView &AView)
    {
        return *AView.findChild<TVornTreeView *>(QStringLiteral("tvTable"));
    }
    static QStringList TreeCaptions(TTableMapsManagerView &AView)
    {
        QStringList captions;
        const TGxTree &tree = Tree(AView).Tree();
        for (int i = 0; i < tree.Count(); ++i)
            captions << tree.Items(i)->Caption();
        return captions;
    }
    static void Choose(TTableMapsManagerView &AView, int ARow) { Tree(AView).SetCurRow(ARow); }
    static TOrviTableMap &Editing(TTableMapsManagerView &AView) { return *AView.TableMapView()->OperateTableMap(); }
    static void CheckReadOnly(TTableMapsManagerView &AView, int ARow)
    {
        TVornDataGrid &grid = FieldGrid(*AView.TableMapView());
        grid.GetCheckBoxCells(grid.ColumnByName(QStringLiteral("ReadOnly")).ColIndex(), ARow).SetChecked(true);
    }
    // 订单明细's 数量 becomes the read-only 件数, committed into the clone.
    static void EditQuantity(TTableMapsManagerView &AView)
    {
        Choose(AView, 2);
        CheckReadOnly(AView, 2);
        FieldCell(*AView.TableMapView(), "FieldCaption", 2).SetAsString(QStringLiteral("件数"));
        // Switching to another table is the step that commits the edits of the one being left.
        Choose(AView, 1);
    }
    static void EditTableCaption(TTableMapsManagerView &AView, const QString &AText)
    {
        QLineEdit &edit = *AView.findChild<QLineEdit *>(QStringLiteral("edtTableCaption"));
        edit.setText(AText);
        // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by hand
        // to make the change look like user input.
        Q_EMIT edit.textEdited(AText);
    }
};

} // namespace

TEST_F(TTableMapsManagerViewTest, without_a_template_nothing_opens)
{
    EXPECT_FALSE(TTableMapsManagerView::Execute(&SpecHelper, nullptr, FBizPageService, &CmdHelper, &Layout));

    EXPECT_EQ(Dialogs, 0);
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(TTableMapsManagerViewTest, the_tree_lists_the_master_then_the_other_tables)
{
    QStringList captions;
    bool deleteEnabled = true;
    int editingRows = 0;
    WhenEditing([&](TTableMapsManagerView &AView) {
        captions = TreeCaptions(AView);
        deleteEnabled = AView.findChild<QToolButton *>(QStringLiteral("btnDelTable"))->isEnabled();
        editingRows = FieldGrid(*AView.TableMapView()).RowCount();
        EXPECT_EQ(AView.windowTitle(), QStringLiteral("数据定义管理"));
        EXPECT_EQ(Tree(AView).GetRowNode(2)->ImageIndex(), 1);
        EXPECT_EQ(Tree(AView).GetRowNode(3)->ImageIndex(), 2);
        Click(AView, "btnOk");
    });

    EXPECT_TRUE(Execute());

    EXPECT_EQ(captions, (QStringList{"基本信息", "订单明细", "收款计划"}));
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(editingRows, 6);
}

TEST_F(TTableMapsManagerViewTest, an_invalid_table_keeps_the_tree_on_it)
{
    int currentRow = 0;
    bool stillMaster = false;
    WhenEditing([&](TTableMapsManagerView &AView) {
        // An empty caption makes the master table invalid, so the switch tried next has to be
        // refused: the tree stays on row 1 and the master remains the table being edited.
        FieldCell(*AView.TableMapView(), "FieldCaption", 2).SetAsString(QString());
        Choose(AView, 2);
        currentRow = Tree(AView).CurRow();
        stillMaster = Editing(AView).IsSingleData();
    });
    AnswerModal = mrNo;

    EXPECT_FALSE(Execute());

    EXPECT_EQ(currentRow, 1);
    EXPECT_TRUE(stillMaster);
    // The message counts grid rows from 1 below the header. value(0) gives an empty string for an
    // empty list, so a missing message fails the comparison instead of stopping the run.
    EXPECT_EQ(Shown.value(0), QStringLiteral("提示|第2行数据项的名称为空, 请检查!"));
}

TEST_F(TTableMapsManagerViewTest, a_new_table_caption_shows_in_the_tree_after_switching)
{
    QStringList whileEditing;
    QStringList afterSwitching;
    WhenEditing([&](TTableMapsManagerView &AView) {
        Choose(AView, 2);
        EditTableCaption(AView, QStringLiteral("明细"));
        // Taken before the switch: the tree still shows the old caption while the table is being
        // edited, and picks up the new one when row 3 is chosen.
        whileEditing = TreeCaptions(AView);
        Choose(AView, 3);
        afterSwitching = TreeCaptions(AView);
        Click(AView, "btnOk");
    });

    EXPECT_TRUE(Execute());

    EXPECT_EQ(whileEditing.value(1), QStringLiteral("订单明细"));
    EXPECT_EQ(afterSwitching, (QStringList{"基本信息", "明细", "收款计划"}));
    EXPECT_NE(Table(QStringLiteral("明细")), nullptr);
    EXPECT_EQ(UndoList(), QStringList{"保存数据表管理修改!"});
}

TEST_F(TTableMapsManagerViewTest, deleting_a_detail_table_shows_the_master)
{
    bool deleteEnabled = true;
    bool showsMaster = false;
    QStringList captions;
    WhenEditing([&](TTableMapsManagerView &AView) {
        Choose(AView, 2);
        Click(AView, "btnDelTable");
        // Read after the deletion. The dialog falls back to the master table, which cannot be
        // deleted, so the button has to be disabled.
        deleteEnabled = AView.findChild<QToolButton *>(QStringLiteral("btnDelTable"))->isEnabled();
        showsMaster = Editing(AView).IsSingleData();
        captions = TreeCaptions(AView);
        Click(AView, "btnOk");
    });
    // Answers the deletion question, which comes up while Execute is running, so it has to be set
    // before that call.
    AnswerModal = mrYes;

    EXPECT_TRUE(Execute());

    EXPECT_EQ(Shown, QStringList{"询问|删除数据表会影响使用了本表单的其他设置,是否删除"});
    EXPECT_FALSE(deleteEnabled);
    EXPECT_TRUE(showsMaster);
    EXPECT_EQ(captions, (QStringList{"基本信息", "收款计划"}));
    EXPECT_EQ(Table(QStringLiteral("订单明细")), nullptr);
    EXPECT_EQ(UndoList(), QStringList{"保存数据表管理修改!"});
    History.Undo();
    EXPECT_NE(Table(QStringLiteral("订单明细")), nullptr);
}

TEST_F(TTableMapsManagerViewTest, confirming_without_a_change_records_nothing)
{
    const TDesignState before = State();
    WhenEditing([&](TTableMapsManagerView &AView) {
        // Passing through the tables commits them without a difference. Confirming still returns
        // true but must leave the undo list empty.
        Choose(AView, 2);
        Choose(AView, 3);
        Click(AView, "btnOk");
    });

    EXPECT_TRUE(Execute());

    EXPECT_TRUE(UndoList().isEmpty());
    EXPECT_TRUE(State() == before);
}

TEST_F(TTableMapsManagerViewTest, a_confirmed_change_is_one_step_with_its_locks_and_data_interfaces)
{
    // Comes before the snapshot, so the detail specs belong to the starting state that Undo has to
    // restore.
    SetDetailSpecs();
    const TDesignState before = State();
    WhenEditing([&](TTableMapsManagerView &AView) {
        EditQuantity(AView);
        EXPECT_TRUE(State() == before) << "nothing reaches the designer before the confirmation";
        Click(AView, "btnOk");
    });

    EXPECT_TRUE(Execute());

    EXPECT_EQ(UndoList(), QStringList{"保存数据表管理修改!"});
    const TDesignState after = State();
    // The field made read-only locks its cells in the sheet: one column, rows 5 to 9.
    EXPECT_EQ(after.LockedCells, (QStringList{"B5", "B6", "B7", "B8", "B9"}));
    EXPECT_TRUE(Specs().contains(QStringLiteral("本模板.订单明细.件数"))) << Specs().toStdString();
    EXPECT_NE(Table(QStringLiteral("订单明细"))->FindFieldMapByCaption(QStringLiteral("件数")), nullptr);
    // A single Undo has to take back the field changes, the locks and the data interfaces
    // together, and Redo has to bring the same state again.
    History.Undo();
    EXPECT_TRUE(State() == before);
    History.Redo();
    EXPECT_TRUE(State() == after);
}

TEST_F(TTableMapsManagerViewTest, cancelling_after_edits_leaves_the_template_its_locks_and_specs)
{
    SetDetailSpecs();
    const TDesignState before = State();
    WhenEditing([&](TTableMapsManagerView &AView) {
        EditQuantity(AView);
        Click(AView, "btnCancel");
    });
    // Declines the offer to save that btnCancel raises after edits, so the committed changes in
    // the clone are dropped.
    AnswerModal = mrNo;

    EXPECT_FALSE(Execute());

    EXPECT_EQ(Shown, QStringList{"询问|数据表做了修改，是否保存?"});
    EXPECT_TRUE(State() == before);
    EXPECT_TRUE(UndoList().isEmpty());
}

TEST_F(TTableMapsManagerViewTest, closing_stores_the_dialog_size_for_the_user)
{
    QSize size;
    WhenEditing([&](TTableMapsManagerView &AView) {
        AView.resize(1000, 560);
        // Read back instead of reusing 1000 by 560, since a window may adjust a requested size,
        // for example to its minimum.
        size = AView.size();
        Click(AView, "btnCancel");
    });

    EXPECT_FALSE(Execute());

    // The size is stored even though the dialog was cancelled. The default of 0 makes a missing
    // key fail the comparison.
    const plat::TIniFile ini(TOvriUserFormHabit::UserFormIni(*FBizPageService.CreateSessionInfo()));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TableMapsManagerView"), QStringLiteral("Width"), 0), size.width());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TableMapsManagerView"), QStringLiteral("Height"), 0), size.height());
}
