/*
 * Checks the dialog as a whole and its base, lock, attachment, side bar and team work pages: which
 * pages are offered, how input is validated, and what OK, Cancel and undo do to the caller's
 * template. Tests edit widgets found by name and compare the template's members or its JSON before
 * and after. Windows that open during a click are answered by Driver, so its Answers or OnDialog
 * must be set before that click. The last fixture adds a command helper and a history, so that OK
 * is recorded as an undoable step.
 */
#include "UserTemplateInfoTestKit.h"

#include "GxCommandManager.h"
#include "OrviException.h"
#include "OrviSideBarConfig.h"
#include "OrviSystemTemplate.h"
#include "OrviTeamWork.h"
#include "OrviTableMap.h"
#include "OrviUserTemplateCommandHelper.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

using templateinfotest::Choose;
using templateinfotest::Shown;
using templateinfotest::TypeInto;

namespace {

class UserTemplateInfoViewTest : public templateinfotest::TUserTemplateInfoTest
{
protected:
    QStringList OfferedPages() const
    {
        QStringList captions;
        // Walks the page types by number, so captions come out in enum order and only pages from
        // ltpBase to ltpWorkteam are seen.
        for (int page = ltpBase; page <= ltpWorkteam; ++page)
            if (View->IsPageOffered(TOrviTemplatePageType(page)))
                captions << View->PageButton(TOrviTemplatePageType(page))->text();
        return captions;
    }
    // A hidden label reads as empty, so a message counts only when the user could see it.
    QString Label(const char *AName) const
    {
        const QLabel &label = Control<QLabel>(AName);
        return label.isHidden() ? QString() : label.text();
    }
};

} // namespace

TEST_F(UserTemplateInfoViewTest, the_page_set_and_the_kind_decide_which_pages_are_offered)
{
    // A page set of 1 holds the base page alone, which limits the tabs whatever the template's
    // kind.
    Open(ltpBase, 1);
    EXPECT_EQ(OfferedPages(), QStringList{QStringLiteral("基本属性")});

    Template->SetTemplateType(QStringLiteral("foreignForm"));
    // The form list is not offered for this kind, so the dialog must fall back to the base page
    // instead of opening on a missing one.
    Open(ltpFormList);
    EXPECT_EQ(OfferedPages(), (QStringList{QStringLiteral("基本属性"), QStringLiteral("边栏设置"), QStringLiteral("协同开发")}));
    EXPECT_EQ(View->CurrentPageType(), ltpBase);
    EXPECT_TRUE(Control<QCheckBox>("chkIsNonpersistent").isHidden());
    EXPECT_TRUE(Control<QCheckBox>("chkSingleTemp").isHidden());

    Template->SetTemplateType(QStringLiteral("form"));
    // An ordinary form offers the workflow page, so here the requested start page is honoured.
    Open(ltpWorkFlow);
    EXPECT_EQ(OfferedPages().size(), 7);
    EXPECT_EQ(View->CurrentPageType(), ltpWorkFlow);
}

TEST_F(UserTemplateInfoViewTest, a_dashboard_template_is_captioned_as_a_dashboard)
{
    Template->SetTemplateType(QStringLiteral("dudedododDashboardForm"));

    Open();

    EXPECT_EQ(View->windowTitle(), QStringLiteral("看板属性"));
    QStringList labels;
    // Collects the texts of all labels, so the check does not depend on the object names of the
    // two captions.
    for (const QLabel *label : View->findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("看板编号*")));
    EXPECT_TRUE(labels.contains(QStringLiteral("看板名称*")));
}

TEST_F(UserTemplateInfoViewTest, a_name_equal_to_a_detail_tables_caption_is_refused)
{
    Open();
    const QString before = Saved()->AsJson();
    TypeInto(Control<QLineEdit>("edtTemplateName"), QStringLiteral("订单明细").toUpper());

    EXPECT_FALSE(PressOk());

    EXPECT_EQ(Label("lblTemplateNameError"), QStringLiteral("明细表表名不能与模板名称相同,请检查!"));
    // The refusal has to come before anything is written: the caller's template is identical and
    // the dialog has no result yet, so it stays open.
    EXPECT_EQ(Saved()->AsJson(), before);
    EXPECT_EQ(View->GetModalResult(), mrNone);
}

TEST_F(UserTemplateInfoViewTest, a_complete_template_passes_the_check_without_a_window)
{
    int shown = 0;
    // Counts each window that opens and cancels it. A complete template must be accepted with the
    // count still at 0.
    Driver.OnDialog = [&](QDialog &) { return ++shown, mrCancel; };

    EXPECT_TRUE(TUserTemplateInfoView::CheckTempateInfo(Param(), OrviAllTemplatePages));

    EXPECT_EQ(shown, 0);
}

TEST_F(UserTemplateInfoViewTest, check_mode_names_every_missing_value_and_stays_on_the_base_page)
{
    // Code and catalogue are emptied but the name is kept, so the first look at the labels expects
    // two messages with an empty text between them.
    Template->Code.clear();
    Template->Catalog.clear();
    QStringList labels;
    // CheckTempateInfo creates its own dialog, so the test reaches it through the form handed to
    // this handler and not through View. The handler runs in place of the modal loop, and its
    // return value is taken as the dialog's result.
    Driver.OnDialog = [&](QDialog &AForm) {
        auto &view = dynamic_cast<TUserTemplateInfoView &>(AForm);
        // Read before OK is pressed: in check mode the messages are already there when the dialog
        // comes up.
        for (const char *name : {"lblTemplateCodeError", "lblTemplateNameError", "lblCatalogError"})
            labels << view.findChild<QLabel *>(QString::fromLatin1(name))->text();
        TypeInto(*view.findChild<QLineEdit *>(QStringLiteral("edtTemplateName")), QString());
        view.findChild<QComboBox *>(QStringLiteral("cbbSeq"))->setCurrentText(QStringLiteral("x"));
        // Tries to leave for another page, so that finding the base page after the failed OK means
        // something.
        view.ShowPage(ltpWorkFlow);
        view.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        labels << view.findChild<QLabel *>(QStringLiteral("lblTemplateNameError"))->text()
               << view.findChild<QLabel *>(QStringLiteral("lblSeqError"))->text();
        EXPECT_EQ(view.CurrentPageType(), ltpBase);
        // An empty sequence number is not an error but turns into 0, unlike the x above. This OK
        // fails as well, because code, name and catalogue are still empty.
        view.findChild<QComboBox *>(QStringLiteral("cbbSeq"))->setCurrentText(QString());
        view.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        EXPECT_EQ(view.findChild<QComboBox *>(QStringLiteral("cbbSeq"))->currentText(), QStringLiteral("0"));
        return view.GetModalResult();
    };

    EXPECT_FALSE(TUserTemplateInfoView::CheckTempateInfo(Param(), OrviAllTemplatePages));

    // The first three texts are from the opening, the last two from the first OK, after the name
    // was emptied and the sequence set to x.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("模板编号为空, 请检查模板编号"), QString(),
                                   QStringLiteral("模板分类为空，请选择模板分类!"),
                                   QStringLiteral("模板名称为空，请输入模板名称!"), QStringLiteral("请输入有效的正数序号")}));
}

TEST_F(UserTemplateInfoViewTest, a_refused_rename_keeps_the_name_but_saves_the_other_base_values)
{
    Open();
    TypeInto(Control<QLineEdit>("edtTemplateName"), QStringLiteral("订单"));
    TypeInto(Control<QLineEdit>("edtTemplateCaption"), QStringLiteral(" 新标题 "));
    TypeInto(Control<QLineEdit>("edtTemplateCode"), QStringLiteral("SO2"));
    // No refuses the new name only. OK still closes the dialog and stores the caption, trimmed of
    // its spaces, and the code.
    Driver.Answers = {mrNo};

    ASSERT_TRUE(PressOk());

    EXPECT_EQ(Driver.Messages, QStringList{QStringLiteral(
                                   "询问|修改模板名称需要手工修改所有引用该模板的地方，否则运行时会出错，是否确认要修改模板名称?")});
    EXPECT_EQ(SavedText(QStringLiteral("templateName")), QStringLiteral("销售订单"));
    EXPECT_EQ(SavedText(QStringLiteral("caption")), QStringLiteral("新标题"));
    EXPECT_EQ(SavedText(QStringLiteral("templateCode")), QStringLiteral("SO2"));
}

TEST_F(UserTemplateInfoViewTest, an_accepted_rename_goes_through_the_name_fixup)
{
    Open();
    TypeInto(Control<QLineEdit>("edtTemplateName"), QStringLiteral(" 订单 单 "));
    Driver.Answers = {mrYes};

    ASSERT_TRUE(PressOk());

    // The fixup drops the inner space as well as the outer ones, so the stored name differs from a
    // merely trimmed text.
    EXPECT_EQ(Template->GetName(), QStringLiteral("订单单"));
}

TEST_F(UserTemplateInfoViewTest, a_template_not_kept_in_the_database_is_single_form)
{
    Open();
    QCheckBox &nonpersistent = Control<QCheckBox>("chkIsNonpersistent");
    ASSERT_TRUE(Shown(Control<QCheckBox>("chkSingleTemp"), *View));

    nonpersistent.click();

    // Neither option applies to a template that is not kept in the database, so both boxes must go
    // as soon as the first is ticked, before OK.
    EXPECT_FALSE(Shown(Control<QCheckBox>("chkSingleTemp"), *View));
    EXPECT_FALSE(Shown(Control<QCheckBox>("chkAllowDeleteInProcess"), *View));
    ASSERT_TRUE(PressOk());
    EXPECT_TRUE(Saved()->GetBoolean(QStringLiteral("isNonpersistent")));
    EXPECT_EQ(SavedText(QStringLiteral("formListViewClassId")), QString());
}

TEST_F(UserTemplateInfoViewTest, a_template_with_its_own_form_list_gets_the_list_view_class)
{
    // Starts as single form, so the click on the box below turns that off and the template needs a
    // list view class again.
    Template->SetIsSingleTemp(true);
    Open();
    EXPECT_TRUE(Shown(Control<QCheckBox>("chkCascadeDeleteInProcess"), *View));

    Control<QCheckBox>("chkSingleTemp").click();
    Control<QCheckBox>("chkAllowDeleteInProcess").click();

    // Cascading makes sense only while deletion in process is allowed, so its box goes once that
    // permission is unticked.
    EXPECT_FALSE(Shown(Control<QCheckBox>("chkCascadeDeleteInProcess"), *View));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(SavedText(QStringLiteral("formListViewClassId")), QStringLiteral("formListGridView"));
    EXPECT_FALSE(Template->AllowDeleteInProcess);
}

TEST_F(UserTemplateInfoViewTest, the_platform_choice_sets_both_device_flags)
{
    const struct
    {
        int Index;
        bool MultiDevice;
        // Entry 0 means PC only, entry 1 devices without PC and entry 2 both. The two flags must
        // always be written as a pair, or a pass would keep one from the pass before.
        bool NoPC;
    } cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Index);
        Open();

        Choose(Control<QComboBox>("cbbSupportPlatform"), c.Index);
        ASSERT_TRUE(PressOk());

        EXPECT_EQ(Template->IsSupportMultiDevice, c.MultiDevice);
        EXPECT_EQ(Template->DontSupportPC, c.NoPC);
    }
    EXPECT_TRUE(Saved()->GetBoolean(QStringLiteral("isSupportMultiDevice")));
    Open();
    // The way back: multi-device with PC support has to be read as entry 2 again.
    EXPECT_EQ(Control<QComboBox>("cbbSupportPlatform").currentIndex(), 2);
}

TEST_F(UserTemplateInfoViewTest, a_catalogue_table_without_its_name_field_is_reported)
{
    // The master table of a new template has no name field, which is exactly the condition to be
    // reported.
    TOrviUserTemplate catalog;
    TOrviTemplateInfoParam param = Param();
    param.CatalogTableMap = catalog.GetMasterTableMap();
    View = std::make_unique<TUserTemplateInfoView>();
    // Built by hand because Open passes no catalogue table.
    View->InitView(param.CatalogTableMap, &Express, OrviAllTemplatePages, ltpBase, Template.get(), nullptr);

    Click("btnCatalog");

    EXPECT_EQ(Driver.Messages, QStringList{QStringLiteral("提示|目录树表中Name数据项为空, 请检查!")});
    // The failed choice leaves the catalogue already entered untouched.
    EXPECT_EQ(Control<QLineEdit>("btnEdtCatalog").text(), QStringLiteral("销售"));
}

TEST_F(UserTemplateInfoViewTest, without_changes_ok_closes_at_once_and_leaves_the_template_alone)
{
    Open();
    // The whole template is compared as JSON text, so a change to any saved value would show.
    const QString before = Saved()->AsJson();

    EXPECT_TRUE(PressOk());

    EXPECT_EQ(Saved()->AsJson(), before);
    EXPECT_TRUE(Driver.Messages.isEmpty());
}

TEST_F(UserTemplateInfoViewTest, cancelling_a_changed_dialog_asks_and_no_keeps_the_template)
{
    Open();
    const QString before = Saved()->AsJson();
    Control<QCheckBox>("chkIsDefault").click();
    // No means leave without saving. The dialog still closes, with mrCancel, and the click on the
    // box never reaches the template.
    Driver.Answers = {mrNo};

    Click("btnCancel");

    EXPECT_EQ(View->GetModalResult(), mrCancel);
    EXPECT_EQ(Driver.Messages, QStringList{QStringLiteral("询问|已做了修改，退出前是否先进行保存?")});
    EXPECT_EQ(Saved()->AsJson(), before);
}

TEST_F(UserTemplateInfoViewTest, execute_answers_whether_the_dialog_closed_with_ok)
{
    // Execute builds and runs its own dialog, so the edit and the OK have to happen inside this
    // handler.
    Driver.OnDialog = [](QDialog &AForm) {
        auto &view = dynamic_cast<TUserTemplateInfoView &>(AForm);
        EXPECT_EQ(view.CurrentPageType(), ltpLockExpress);
        view.findChild<QCheckBox *>(QStringLiteral("chcAllowManualLock"))->click();
        view.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        return view.GetModalResult();
    };
    ASSERT_FALSE(Template->AllowManualLock);

    EXPECT_TRUE(TUserTemplateInfoView::Execute(nullptr, &Express, OrviAllTemplatePages, nullptr, ltpLockExpress,
                                               Template.get(), nullptr));

    EXPECT_TRUE(Template->AllowManualLock);
    // A parameter without a template answers false. The handler is still set, and its page check
    // would fail if a dialog came up on the base page.
    EXPECT_FALSE(TUserTemplateInfoView::Execute(TOrviTemplateInfoParam{}, ltpBase, OrviAllTemplatePages));
}

TEST_F(UserTemplateInfoViewTest, the_lock_condition_is_edited_as_a_server_condition)
{
    Open(ltpLockExpress);
    // The editor is the shared expression view handed to the dialog, so the handler works on
    // Express and ignores its argument. It must open with the stored condition, in server mode.
    Driver.OnDialog = [this](QDialog &) {
        EXPECT_EQ(Express.ExpressStr(), QStringLiteral("本表单.状态=\"已审核\""));
        EXPECT_EQ(Express.ExpressionType(), etServerWhere);
        Express.mmoExpression->setPlainText(QStringLiteral(" 本表单.状态='审核' "));
        return 1;
    };

    Click("btnLockCondition");
    ASSERT_TRUE(PressOk());

    // The surrounding spaces are trimmed, and the text arrives in the template only through OK.
    EXPECT_EQ(Template->LockCondition, QStringLiteral("本表单.状态='审核'"));
    // The editor has to be bound to the template the dialog works on, so that it resolves 本表单
    // against the edited state.
    EXPECT_EQ(Express.SelfTemplate(), View->OperateTemplate());
}

TEST_F(UserTemplateInfoViewTest, the_attachment_box_adds_and_removes_the_attachment_table)
{
    ASSERT_EQ(Template->GetAttachmentTableMap(), nullptr);
    Open(ltpAttachment);
    EXPECT_FALSE(Shown(Control<QCheckBox>("chkAttachmentPnlAutoHeight"), *View));

    // The order matters: the auto height box is not shown until attachments are allowed.
    Control<QCheckBox>("chkAllowUseAccecssory").click();
    Control<QCheckBox>("chkAttachmentPnlAutoHeight").click();
    // With auto height on, the maximum height replaces the default height. Nothing is typed into
    // it, and it is stored as -1.
    EXPECT_TRUE(Shown(Control<QLineEdit>("edtAttachmentPnlMaxHeight"), *View));
    EXPECT_FALSE(Shown(Control<QLineEdit>("edtAttachmentPnlDefHeight"), *View));
    ASSERT_TRUE(PressOk());

    ASSERT_NE(Template->GetAttachmentTableMap(), nullptr);
    EXPECT_TRUE(Template->AttachmentPnlConfig().AutoHeight);
    EXPECT_EQ(Template->AttachmentPnlConfig().MaxHeight, -1);

    // A second opening over the saved template starts with the box ticked, so the same click now
    // removes the table.
    Open(ltpAttachment);
    Control<QCheckBox>("chkAllowUseAccecssory").click();
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(Template->GetAttachmentTableMap(), nullptr);
}

TEST_F(UserTemplateInfoViewTest, team_work_and_the_side_bar_save_when_changed)
{
    Open(ltpWorkteam);
    // Team work is not taken as the start page here; the dialog opens on the base page and the
    // page is reached through ShowPage instead.
    EXPECT_EQ(View->CurrentPageType(), ltpBase);
    View->ShowPage(ltpSideBar);
    QCheckBox &left = Control<QCheckBox>("chkShowLeftBarCatalogTree");
    EXPECT_TRUE(left.isChecked());

    left.click();
    View->ShowPage(ltpWorkteam);
    Control<QCheckBox>("chkDesignByTeamWork").click();
    // One OK must save both pages, including the side bar that is no longer the current page.
    ASSERT_TRUE(PressOk());

    EXPECT_TRUE(Template->SideBarConfig().Left().IsEmpty());
    EXPECT_FALSE(Template->TeamWork().DesignByTeamWork);
}

namespace {

class UserTemplateInfoCmdTest : public templateinfotest::TUserTemplateInfoTest
{
protected:
    // Stands in for the designer: the helper gets a history for ten steps, always hears that
    // nothing has changed, and its change notices are dropped.
    void SetUp() override
    {
        History.SetMaxCount(10);
        Helper.Init(&History, Template.get(), nullptr);
        Helper.OnGetIsChanged = [] { return false; };
        Helper.OnSetIsChanged = [](bool) {};
    }
    // Same as Open except for the helper in the parameter, which makes OK save through an undoable
    // command.
    void OpenWithHelper()
    {
        TOrviTemplateInfoParam param = Param();
        param.TemplateCmdHelper = &Helper;
        View = std::make_unique<TUserTemplateInfoView>();
        View->InitParam(param);
        View->InitView(nullptr, &Express, OrviAllTemplatePages, ltpBase, Template.get(), nullptr);
    }

    // Helper is given the address of History, so History is declared first and destroyed after it.
    TVornGridCommandHistory History;
    TOrviUserTemplateCommandHelper Helper;
};

} // namespace

TEST_F(UserTemplateInfoCmdTest, ok_records_one_undo_step_that_gives_the_template_back)
{
    const QString before = Saved()->AsJson();
    OpenWithHelper();
    TypeInto(Control<QLineEdit>("edtTemplateCaption"), QStringLiteral("订单"));

    ASSERT_TRUE(PressOk());

    EXPECT_EQ(Template->Caption, QStringLiteral("订单"));
    QStringList steps;
    History.GetUndoList(steps);
    // Exactly one step, however many values the dialog changed, so a single Undo must restore the
    // complete JSON.
    EXPECT_EQ(steps, QStringList{QStringLiteral("保存模板属性")});
    History.Undo();
    EXPECT_EQ(Saved()->AsJson(), before);
}

TEST_F(UserTemplateInfoCmdTest, an_error_while_saving_is_shown_and_the_dialog_stays_open_with_its_edits)
{
    // Makes the save fail at the refresh of the design view, inside the click on OK.
    Helper.OnUpdateView = [](void *) { throw EOrviException(QStringLiteral("无法刷新设计视图")); };
    OpenWithHelper();
    TypeInto(Control<QLineEdit>("edtTemplateCaption"), QStringLiteral("订单"));
    int errors = 0;
    Driver.OnDialog = [&](QDialog &) { return ++errors, mrOk; };

    EXPECT_FALSE(PressOk());

    EXPECT_EQ(View->GetModalResult(), mrNone);
    // Accepts the error in either form, as a dialog or as a recorded message; what matters is that
    // the user gets to see it.
    EXPECT_GE(errors + Driver.Messages.size(), 1);
    // The edits must still count as unsaved, so that the user can try again or is asked before
    // leaving.
    EXPECT_TRUE(View->IsChanged());
    EXPECT_EQ(Control<QLineEdit>("edtTemplateCaption").text(), QStringLiteral("订单"));
}
