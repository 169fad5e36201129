// The controller's extra information under the form: the attachment panel
// and the workflow's cards, on the sales order as the local platform server
// stores it, with its style file and an attachment table.
#include "OrviUserFormController.h"

#include "../../../design/template/tests/FormLayoutTestKit.h"
#include "UserFormControllerFixture.h"
#include "FormExtraInfoPnl.h"
#include "GxCell.h"
#include "OrviChoiceDialogs.h"
#include "OrviDataGrid.h"
#include "OrviFormAttachmentFiller.h"
#include "OrviFormPersister.h"
#include "OrviHorzExBizTable.h"
#include "OrviRangeForm.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormLayout.h"
#include "OrviVertExBizTable.h"
#include "OrviWorkflowDefine.h"
#include "SaveRoute.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviUserFormControllerExtra_test {

using namespace modelformstest;

// A sign that the server records: the process accepts every action.
class TSignProcess : public IOrviSimpleWorkflowProcess
{
public:
    void Init(TOrviBizObjectSet *, TOrviRunSpecManager *, TOrviWorkflowDefine &, TOrviWorkflow *) override {}
    void GetWorkflowActionNameList(const TOrviFormPermissions &, QStringList &) override {}
    // The action list becomes a one-element array holding the name asked for, so simpleSign yields
    // an array with just that string. Returning true reports the action as accepted.
    bool Execute(const QString &AActionName, plat::JsonPtr &AActionList) override
    {
        AActionList = plat::TJsonNode::Array();
        AActionList->Append(plat::TJsonNode::String(AActionName));
        return true;
    }
    bool IsTaskAction(const QString &) const override { return false; }
    bool IsUnDo(const QString &) const override { return false; }
    QString TaskStateField() const override { return {}; }
    QString GetCurTaskStateValue() const override { return {}; }
    QString GetPreTaskStateValue() const override { return {}; }
};

// Form 5001 of 销售订单 read from the local server, its template given the
// attachment table 附件; the controller of a view of that server opens it.
class TOrviUserFormControllerExtraTest : public TUserFormControllerFixture
{
protected:
    // Sheet classes and content layouts are registered before any form is opened. The server is
    // reset before ServerForm reads from it, so FormJo holds the state after the reset and not the
    // one before.
    void SetUp() override
    {
        TUserFormControllerFixture::SetUp();
        RegisterSheetClasses();
        RegisterFormContentLayouts();
        FView->SetUrl(FServer.Url(PagePath));
        FServer.Reset();
        Controller->OnChanged = [this] { ++Changes; };
        FormJo = ServerForm();
    }
    // As the view does after an open and after a save's answer.
    void Open()
    {
        // Hides the fixture's Open and adds the refresh, because the tests look at the panel
        // directly afterwards. Edits to FormJo have to be made before this call to reach the
        // opened form.
        TUserFormControllerFixture::Open();
        UpdateExtraInfo();
    }
    void UpdateExtraInfo()
    {
        Controller->UpdateAttachmentToolBar();
        Controller->UpdatgeFormExInfo();
    }

    // Reads the form anew on each call and extends only the local JSON, so a test that reloads the
    // form must come through here again to have the table. It lands at index 3 of tableMapList,
    // which is why tests take it out with RemoveAt(3). Only the definition is added: attachment
    // rows can come only from the server's data.
    plat::JsonPtr ServerForm()
    {
        QString json;
        TOrviFormReader::LoadForm(*FService, FServer.Url(PagePath), json);
        const plat::JsonPtr form = plat::TJsonNode::Parse(json);
        form->Get(QStringLiteral("classInfo"))
            ->Get(QStringLiteral("tableMapList"))
            ->Append(plat::TJsonNode::Parse(QStringLiteral(
                R"({"name": "tableDefine9", "tableCaption": "附件", "fillDirection": 1, "version": 1,
                    "fieldMapList": [{"caption": "附件名", "name": "m_name", "type": 0},
                                     {"caption": "大小", "name": "m_size", "type": 6},
                                     {"caption": "类型", "name": "m_type", "type": 0},
                                     {"caption": "上传人", "name": "m_owner", "type": 0},
                                     {"caption": "附件ID", "name": "m_file_id", "type": 0}]})")));
        return form;
    }
    void SetLocked(bool AValue)
    {
        // The first data table is the master. A record's values line up with fieldList by
        // position, so the index of the field's name is also the index of its value: were the
        // field at index 4, value 4 of the first record would be replaced. The field must be in
        // the list, as finding it is what ends the search.
        const plat::JsonPtr master = FormJo->Get(QStringLiteral("dataTableList"))->Elements().front();
        const plat::JsonPtr fields = master->Get(QStringLiteral("fieldList"));
        int column = 0;
        while (fields->At(column)->AsString() != u"orviLocked")
            ++column;
        master->Get(QStringLiteral("valueList"))->Elements().front()->SetAt(column, plat::TJsonNode::Boolean(AValue));
    }
    QString MakeFile(const QString &AName, int ASize) const
    {
        // The content is ASize times the letter x, so a test picks the size that the grid will
        // show. The QFile closes when it leaves scope, so the bytes are written out before the
        // caller uses the path.
        const QString path = QDir(Files.path()).filePath(AName);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(ASize, 'x'));
        return path;
    }
    // The commit posted to form 5001, the answer applied; its content type.
    QString Save(QString AText)
    {
        QString contentType;
        // AText goes in as the commit and is passed on below as the answer. The parameter is a
        // copy for that reason: a caller's own delta string keeps its text.
        TOrviFormSaver::SaveForm(*FView, FServer.Url(PagePath), AText, contentType);
        bool permissionsChanged = false;
        Controller->UpdateOnSaved(AText, contentType, permissionsChanged);
        UpdateExtraInfo();
        return contentType;
    }
    // Finds the table by its caption and returns a null pointer if the commit has none. Tests read
    // that null as no attachment change waiting to be sent.
    static plat::JsonPtr AttachmentTableOf(const QString &ACommit)
    {
        const plat::JsonPtr commit = plat::TJsonNode::Parse(ACommit);
        for (const plat::JsonPtr &table : commit->Get(QStringLiteral("dataTableList"))->Elements())
            if (table->GetString(QStringLiteral("tableCaption")) == u"附件")
                return table;
        return {};
    }
    TFormExtraInfoPnl &Pnl() const { return Controller->ExtraInfoPnl(); }
    TVornDataGrid &AttachmentGrid() const { return *Pnl().gridAttachment; }
    // Card text stands in row 2, one card to a column, starting at column 1.
    QString CardText(TGxCustomDataGrid &AGrid, int ACol) const { return AGrid.GetCells(ACol, 2).GetText(); }

    QTemporaryDir Files;
    int Changes = 0;
};

// Follows one file the whole way: shown in the grid, sent as an insert, cleared from the delta by
// the answer, then read back from the server.
TEST_F(TOrviUserFormControllerExtraTest, an_added_file_goes_with_the_delta_and_takes_its_id_from_the_answer)
{
    Open();
    ASSERT_FALSE(Controller->GetIsChanged());

    Controller->AddAttachment(MakeFile(QStringLiteral("a.txt"), 1536), QString());

    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Controller->GetIsChanged());
    // Row 0 is the heading, so the first file is in row 1. The caption joins name and size: 1536 /
    // 1024 = 1.5, shown as 1.50KB.
    EXPECT_EQ(AttachmentGrid().GetCells(TOrviFormAttachmentFiller::FFileCaptionCol, 1).GetText(),
              QStringLiteral("a.txt(1.50KB)"));
    const QString delta = Controller->GetDeltaFormJsonStr();
    const plat::JsonPtr sent = AttachmentTableOf(delta);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Get(QStringLiteral("insertRecList"))->Elements().size(), 1u);

    Save(delta);

    EXPECT_FALSE(Controller->GetIsChanged());
    EXPECT_FALSE(AttachmentTableOf(Controller->GetDeltaFormJsonStr())) << "nothing left to send";
    // A fresh read tells a stored file from one that merely stayed in the grid. Two rows mean the
    // heading and one file.
    FormJo = ServerForm();
    Open();
    EXPECT_EQ(AttachmentGrid().RowCount(), 2);
    EXPECT_EQ(AttachmentGrid().GetCells(TOrviFormAttachmentFiller::FFileCaptionCol, 1).GetText(),
              QStringLiteral("a.txt(1.50KB)"));
    // Name-value data is keyed by captions and holds the plain values: the name without its size
    // suffix, and the size in bytes as a number.
    const plat::JsonPtr named = Controller->GetFormData(lctNameValueJson)->Get(QStringLiteral("附件"));
    ASSERT_TRUE(named);
    ASSERT_EQ(named->Elements().size(), 1u);
    EXPECT_EQ(named->Elements()[0]->GetString(QStringLiteral("附件名")), QStringLiteral("a.txt"));
    EXPECT_EQ(named->Elements()[0]->GetInteger(QStringLiteral("大小")), 1536);
}

TEST_F(TOrviUserFormControllerExtraTest, a_deleted_file_goes_with_the_delta_and_leaves_the_stored_form)
{
    Open();
    Controller->AddAttachment(MakeFile(QStringLiteral("a.txt"), 5), QString());
    // The file is saved first, so the deletion concerns a record that the server already has and
    // must travel as a deleted record.
    Save(Controller->GetDeltaFormJsonStr());
    TVornDataGrid &grid = AttachmentGrid();

    // The click lands two pixels inside the delete column's cell in row 1, the row of the only
    // file.
    grid.OnMouseUp(&grid, Qt::LeftButton, {}, grid.CalcLeft(TOrviFormAttachmentFiller::FDeletCol) + 2,
                   grid.CalcTop(1) + 2);
    // Gives work that the click has put on the event queue a chance to run before the grid is
    // checked.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    // Only the heading row is left.
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_TRUE(Controller->GetIsChanged());
    const QString delta = Controller->GetDeltaFormJsonStr();
    const plat::JsonPtr sent = AttachmentTableOf(delta);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Get(QStringLiteral("deletedRecList"))->Elements().size(), 1u);
    Save(delta);
    EXPECT_FALSE(Controller->GetIsChanged());
    FormJo = ServerForm();
    Open();
    EXPECT_EQ(grid.RowCount(), 1);
}

TEST_F(TOrviUserFormControllerExtraTest, the_add_button_uploads_the_file_the_dialog_chooses)
{
    Open();
    const QString chosen = MakeFile(QStringLiteral("b.txt"), 10);
    QString title;
    TOrviChoiceDialogs choices;
    // Stands in for the file dialog: it keeps the title it was given, fills in the path and
    // returns true as if the user had confirmed.
    choices.ChooseOpenFile = [&](TOrviFileChoice &AChoice) {
        title = AChoice.Title;
        AChoice.FileName = chosen;
        return true;
    };
    // Declared after choices, so it is destroyed first and never outlives the dialogs it refers
    // to. It has to be in place before the click.
    const TOrviChoiceDialogsScope scope(choices);

    Pnl().btnAddAttachment->click();

    EXPECT_EQ(Pnl().btnAddAttachment->text(), QStringLiteral("添加附件"));
    EXPECT_EQ(title, QStringLiteral("请选择上传的文件"));
    EXPECT_EQ(AttachmentGrid().RowCount(), 2);
    EXPECT_EQ(Changes, 1);
}

TEST_F(TOrviUserFormControllerExtraTest, attachments_are_edited_only_on_an_unlocked_form_with_an_attachment_table)
{
    struct TCase
    {
        const char *Name;
        bool HasTable;
        bool IsLocked;
        bool CanEditForm;
        bool AllowEdit;
        bool ToolBarShown;
        // Without files: only while the form can be saved.
        bool AttachmentsShown;
    };
    // The third case separates two questions: AllowEdit follows the table and the lock, while the
    // tool bar also needs the right to edit the form. With query permission alone the bar is
    // hidden, yet a direct AddAttachment still goes through.
    const TCase cases[] = {
        {"table, unlocked", true, false, true, true, true, true},
        {"table, locked", true, true, true, false, false, false},
        {"table, read-only permissions", true, false, false, true, false, false},
        {"no table", false, false, true, false, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        FormJo = ServerForm();
        if (!c.HasTable)
            FormJo->Get(QStringLiteral("classInfo"))->Get(QStringLiteral("tableMapList"))->RemoveAt(3);
        // The lock and the permissions are part of the form's JSON, so both are set before Open
        // reads it.
        SetLocked(c.IsLocked);
        if (!c.CanEditForm)
            FormJo->Set(QStringLiteral("permissionList"), plat::TJsonNode::Parse(QStringLiteral(R"(["query"])")));
        Open();
        // Starts the count after the open, so it holds only what AddAttachment reports.
        Changes = 0;
        // Taken before the file is added, because the expected value is for a form without files.
        // isHidden asks for the widget's own flag and so does not depend on the window being on
        // screen.
        const bool attachmentsShown = !Pnl().pgcAttachment->isHidden();

        Controller->AddAttachment(MakeFile(QStringLiteral("c.txt"), 3), QString());

        EXPECT_EQ(attachmentsShown, c.AttachmentsShown);
        EXPECT_EQ(Controller->AllowEditAttachment(), c.AllowEdit);
        EXPECT_EQ(!Pnl().toolbarAttachment->isHidden(), c.ToolBarShown);
        if (c.HasTable) {
            EXPECT_EQ(AttachmentGrid().GetColVisible(TOrviFormAttachmentFiller::FDeletCol), c.ToolBarShown);
        }
        EXPECT_EQ(Changes, c.AllowEdit ? 1 : 0);
        EXPECT_EQ(Controller->GetFormData(lctNameValueJson)->Contains(QStringLiteral("附件")), c.HasTable);
    }
}

TEST_F(TOrviUserFormControllerExtraTest, the_form_goes_among_its_attachments_only_from_a_single_grid)
{
    Open();
    TOrviSheetInfoList &sheets = Controller->Layout().ContentSheetInfoList();
    TOrviDataGrid second;
    // The sheet keeps a pointer to the local grid. It is removed by name further down, before the
    // grid goes out of scope.
    static_cast<TOrviGridExInfo *>(sheets.AddSheetExInfo("dataGrid", "second", "second"))->SetGrid(&second);
    // Gives back the exception's text, or "(nothing raised)" when the call succeeds, so refusals
    // and success are compared in the same way.
    const auto addForm = [&] {
        return quilltest::RaisedMessage<EOrviException>(
            [&] { Controller->AddFormToAttachment(QStringLiteral("订单")); });
    };

    EXPECT_EQ(addForm(), QStringLiteral("添加表单到附件功能不支持多个表格，请联系设计人员检查！"));
    // The refusal comes before anything is added, so no change is reported.
    EXPECT_EQ(Changes, 0);
    sheets.DeleteByName(QStringLiteral("second"));
    EXPECT_EQ(addForm(), QStringLiteral("(nothing raised)"));
    // The grid is stored under the given name with .xls added: 订单 becomes 订单.xls.
    EXPECT_EQ(AttachmentGrid().GetCells(TOrviFormAttachmentFiller::FTableFileNameCol, 1).GetText(),
              QStringLiteral("订单.xls"));
    EXPECT_EQ(Changes, 1);
    // With the main sheet gone too there is no grid at all, which has a message of its own.
    sheets.DeleteByName(QStringLiteral("main"));
    EXPECT_EQ(addForm(), QStringLiteral("没有表格，请联系设计人员检查！"));
}

TEST_F(TOrviUserFormControllerExtraTest, a_form_name_holding_a_folder_is_refused_and_touches_no_file)
{
    Open();
    const QString victim = MakeFile(QStringLiteral("victim.xls"), 4);
    // Cuts off ".xls", so that the name with the extension added again would be exactly the path
    // of the existing file. Its four bytes, checked below, would show an overwrite.
    const QString name = victim.chopped(4);

    const QString raised = quilltest::RaisedMessage<EOrviException>([&] { Controller->AddFormToAttachment(name); });

    EXPECT_EQ(raised, QStringLiteral("附件文件名%1不能包含路径，请检查!").arg(name));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(4, 'x'));
    EXPECT_EQ(AttachmentGrid().RowCount(), 1);
    EXPECT_EQ(Changes, 0);
}

TEST_F(TOrviUserFormControllerExtraTest, the_review_grid_shows_the_forms_workflow_and_a_posted_sign)
{
    // The hook supplies the process that later answers simpleSign; it is set before the form is
    // opened.
    OrviUserFormControllerHooks().SimpleWorkflowProcess = [](const TOrviBizPageService &) { return std::make_unique<TSignProcess>(); };
    Open();
    TVornDataGrid &review = *Pnl().gridReviewState;
    QTabWidget &pages = *Pnl().pgcWorkflow;

    // Two cards make three columns, as column 0 holds none. The sign posted below adds the fourth.
    ASSERT_EQ(review.ColCount(), 3);
    EXPECT_EQ(CardText(review, 1), QStringLiteral("王五  发起流程\r\n2024-05-01 09:00"));
    EXPECT_EQ(CardText(review, 2), QStringLiteral("李四 同意 2024-05-01 10:00\r\n同意"));
    EXPECT_TRUE(pages.isTabVisible(pages.indexOf(&review)));
    EXPECT_FALSE(pages.isTabVisible(pages.indexOf(Pnl().gridCCState))) << "no carbon copies";
    EXPECT_FALSE(Pnl().pgcWorkflow->isHidden());
    EXPECT_FALSE(Pnl().isHidden()) << "the area shows";

    // The action only yields a commit; the new card appears once the server's answer has been
    // applied and the panel refreshed.
    Save(Controller->GetExecuteWorkflowJson(QStringLiteral("simpleSign")));

    ASSERT_EQ(review.ColCount(), 4);
    EXPECT_EQ(CardText(review, 3), QStringLiteral("管理员 已签核 \r\n"));
    // Double-clicking the new card shows its text in a message, which the fixture collects in
    // FShown.
    Pnl().gridReviewStateCellDblClick(3, 2);
    ASSERT_FALSE(FShown.empty());
    EXPECT_TRUE(FShown.back().startsWith(QStringLiteral("工作流状态"))) << FShown.back().toStdString();
    EXPECT_TRUE(FShown.back().contains(QStringLiteral("已签核"))) << FShown.back().toStdString();
}

TEST_F(TOrviUserFormControllerExtraTest, a_workflow_action_takes_the_new_files_along)
{
    OrviUserFormControllerHooks().SimpleWorkflowProcess = [](const TOrviBizPageService &) { return std::make_unique<TSignProcess>(); };
    Open();
    Controller->AddAttachment(MakeFile(QStringLiteral("d.txt"), 2), QString());

    // No separate save is made: the commit of the action must also carry the pending insert, or
    // the form would still count as changed.
    Save(Controller->GetExecuteWorkflowJson(QStringLiteral("simpleSign")));

    EXPECT_FALSE(Controller->GetIsChanged());
    FormJo = ServerForm();
    Open();
    EXPECT_EQ(AttachmentGrid().RowCount(), 2);
}

TEST_F(TOrviUserFormControllerExtraTest, a_form_without_workflow_or_attachment_table_hides_the_extra_information)
{
    FormJo->Remove(QStringLiteral("workflow"));
    // Takes out the table that ServerForm appended, leaving the form with neither source of extra
    // information.
    FormJo->Get(QStringLiteral("classInfo"))->Get(QStringLiteral("tableMapList"))->RemoveAt(3);

    Open();

    EXPECT_TRUE(Pnl().pgcWorkflow->isHidden());
    EXPECT_TRUE(Pnl().pgcAttachment->isHidden());
    // With both parts hidden the panel around them is hidden as well, so it leaves no empty area.
    EXPECT_TRUE(Pnl().isHidden());
}

} // namespace OrviUserFormControllerExtra_test
