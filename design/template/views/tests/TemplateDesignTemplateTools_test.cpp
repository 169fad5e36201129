/*
 * Triggers the template designer's tool actions on the sales order's view and checks what was
 * shown, sent or changed. Dialogs are met by hooks that record them, or edit their text, and
 * return a modal result at once. A hook has to be in place before its action is triggered, since
 * the handler runs inside the trigger call. The first two fixtures get their view opened by the
 * base fixture, while the table tools open one in each test and look at the recorded dialogs, the
 * undo list or the view's enabled state.
 */
#include "TemplateDesignTestBed.h"

#include "GxCommandManager.h"
#include "GxGridStyle.h"
#include "GxSheetDialogHooks.h"
#include "OrviChoiceDialogs.h"
#include "OrviCopyData.h"
#include "OrviMessages.h"
#include "OrviPath.h"
#include "OrviReporter.h"
#include "QuillTest.h"
#include "TestLayout.h"
#include "TextShowView.h"

#include <JsonNode.h>

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

using namespace templatedesigntest;

namespace {

class TTemplateDesignTemplateToolsTest : public TTemplateDesignPageTest
{
protected:
    // The text viewer gets AEdit applied to its JSON text and OK; other
    // dialogs are recorded and cancelled.
    void EditTemplateText(const std::function<QString(const QString &)> &AEdit)
    {
        // AEdit is captured by value, since the hook outlives this call and runs when a later
        // trigger shows a dialog.
        SetShowModalForm([this, AEdit](QDialog &AForm) {
            FShown << designtemplatetest::DialogTexts(AForm);
            auto *viewer = dynamic_cast<TTextShowView *>(&AForm);
            if (!viewer)
                return int(mrCancel);
            viewer->mmo1->setPlainText(AEdit(viewer->mmo1->toPlainText()));
            return int(mrOk);
        });
    }
    QString TemplateCaption() const
    {
        // Reads the caption from a fresh serialization of the template, so the test sees what the
        // template holds and not the edited text.
        return View->TemplateForm()->SaveToJson()->GetString(QStringLiteral("caption"));
    }
};

TEST_F(TTemplateDesignTemplateToolsTest, the_template_text_edited_by_hand_is_read_back_and_marks_a_change)
{
    View->SetIsChanged(false);
    EditTemplateText([](const QString &AText) {
        const plat::JsonPtr document = plat::TJsonNode::Parse(AText);
        document->SetString(QStringLiteral("caption"), QStringLiteral("Orders"));
        return document->AsJson();
    });

    View->btnGetValue->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("加载模板数据")));
    EXPECT_EQ(TemplateCaption(), u"Orders");
    EXPECT_TRUE(View->GetIsChanged());
}

TEST_F(TTemplateDesignTemplateToolsTest, a_template_text_that_is_no_json_leaves_the_template_alone)
{
    const QString before = View->TemplateForm()->SaveToJson()->AsJson();
    View->SetIsChanged(false);
    // The text breaks off after the colon, so the parse has no value to read. Comparing the whole
    // JSON before and after also catches a template that was half loaded.
    EditTemplateText([](const QString &) { return QStringLiteral("{\"caption\": "); });

    View->btnGetValue->trigger();

    EXPECT_EQ(View->TemplateForm()->SaveToJson()->AsJson(), before);
    EXPECT_FALSE(View->GetIsChanged());
    EXPECT_GE(FShown.size(), 2);
}

TEST_F(TTemplateDesignTemplateToolsTest, the_grid_preview_lists_the_grids_and_needs_an_active_one)
{
    // The accessor gives a reference to the hook itself. The old hook is copied here and put back
    // at the end, because the lambda refers to the local counter.
    const TGxShowFormHook savedHook = SheetDialogModalShowHook();
    int previews = 0;
    SheetDialogModalShowHook() = [&](QWidget *) {
        ++previews;
        return int(mrCancel);
    };
    View->SetActiveGrid(nullptr);

    View->btnGridPreview->trigger();
    // Nothing pops the menu up here, so aboutToShow is emitted by hand before its actions are
    // counted.
    Q_EMIT View->btnGridPreview->menu()->aboutToShow();
    ASSERT_EQ(View->btnGridPreview->menu()->actions().size(), 1);
    View->btnGridPreview->menu()->actions().at(0)->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("请先选择一个表格，再重试!")));
    // One preview over both triggers: the button without an active grid gives the message, the
    // menu's item gives the preview.
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(View->GetIsChanged());
    SheetDialogModalShowHook() = savedHook;
}

TEST_F(TTemplateDesignTemplateToolsTest, the_business_formula_goes_to_the_designer_hook_with_the_template_and_its_facade)
{
    // Triggered once before this test assigns its hook and once after; the pointers checked below
    // come from the second call.
    View->btnBizCode->trigger();

    const TOrviUserTemplate *templ = nullptr;
    const TOrviUserTemplateCommandHelper *helper = nullptr;
    const TOrviDataSpecHelper *dataSpecs = nullptr;
    TOrviTemplateDesignerHooks::BizFormulaManager = [&](TOrviUserTemplate &ATemplate,
                                                        TOrviUserTemplateCommandHelper *AHelper,
                                                        const TOrviBizPageService &, TOrviDataSpecHelper *ADataSpecs) {
        templ = &ATemplate;
        helper = AHelper;
        dataSpecs = ADataSpecs;
        return true;
    };

    View->btnBizCode->trigger();

    // Addresses are compared, so the hook must be given the view's own template and helper, not
    // copies.
    EXPECT_EQ(templ, View->TemplateForm());
    EXPECT_EQ(helper, &View->TemplateCommandHelper());
    EXPECT_NE(dataSpecs, nullptr);
}

} // namespace

namespace {

class TTemplateDesignHelpTest : public TTemplateDesignPageTest
{
protected:
    void TearDown() override
    {
        // The settings file lies outside the view, so it is removed here to keep a site set by one
        // test from reaching the next.
        QFile::remove(TOrviPath::GetPathObj().GetAllUsersServiceConf());
        TTemplateDesignPageTest::TearDown();
    }
    QAction *HelpItem(const char *AName) const
    {
        // Looks the action up by object name; an unknown name gives null, which the callers would
        // dereference.
        return View->subMenuItemHelp->menu()->findChild<QAction *>(QString::fromLatin1(AName));
    }
    void SetHelpSite(const QByteArray &ASite) const
    {
        QFile settings(TOrviPath::GetPathObj().GetAllUsersServiceConf());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[Settings]\nHelpSiteURL=" + ASite + "\n");
        // Closing flushes the text to the file before aboutToShow is emitted, so a handler that
        // reads the settings finds them complete.
        settings.close();
        Q_EMIT View->subMenuItemHelp->menu()->aboutToShow();
    }
};

TEST_F(TTemplateDesignHelpTest, without_a_help_site_the_items_are_disabled)
{
    SetHelpSite(QByteArray());

    for (const char *name : {"btnEdu", "btnWiki", "btnBBS"})
        EXPECT_FALSE(HelpItem(name)->isEnabled()) << name;
}

TEST_F(TTemplateDesignHelpTest, a_help_item_opens_its_page_under_the_site_in_a_new_page)
{
    SetHelpSite("http://help.example/");
    ASSERT_TRUE(HelpItem("btnWiki")->isEnabled());

    HelpItem("btnWiki")->trigger();

    const std::vector<TProxyMessage> opened = Got(FBrowser, orviMsg::NewPage, 1);
    ASSERT_EQ(opened.size(), 1u);
    // The message's first line is the percent-encoded URL. value(0) gives an empty string when
    // there are no lines, so the check below fails without an index error.
    const QString url = QUrl::fromPercentEncoding(DecodeCopyDataLines(opened.front().Text()).value(0).toUtf8());
    // The site set above ends in a slash, and the page's URL must still have a single one before
    // "wiki".
    EXPECT_TRUE(url.startsWith(u"http://help.example/wiki/首页")) << url.toStdString();
}

} // namespace

namespace {

class TTemplateDesignTableToolsTest : public TTemplateDesignTestBed
{
protected:
    static int UndoCount(const TTemplateDesignView &AView)
    {
        QStringList steps;
        AView.CommandHistory().GetUndoList(steps);
        return int(steps.size());
    }
};

TEST_F(TTemplateDesignTableToolsTest, the_table_definitions_need_an_active_grid_and_open_the_table_dialog)
{
    const auto view = OpenSalesOrder();
    ASSERT_EQ(OpenErrorText(), u"(opened)");
    for (QAction *action : {view->btnNewMasterTable, view->btnNewDetailTable, view->btnNewCrossTable}) {
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_TRUE(view->pmTemplate->actions().contains(action));
        FShown.clear();
        view->SetActiveGrid(nullptr);

        action->trigger();

        // The whole list is compared, so without a grid the message is the one thing recorded and
        // no table dialog follows it.
        EXPECT_EQ(FShown, QStringList{"提示|请先选择一个表格，再重试!"});
        view->SetActiveGrid(&MainGrid(*view));
        FShown.clear();

        action->trigger();

        EXPECT_TRUE(WasShown(QStringLiteral("数据项设置"))) << FShown.join(u'\n').toStdString();
    }
}

TEST_F(TTemplateDesignTableToolsTest, the_state_fields_confirmed_are_one_undoable_step)
{
    const auto view = OpenSalesOrder();
    ASSERT_EQ(OpenErrorText(), u"(opened)");
    // Counted before the trigger, so steps already in the history do not matter: the confirmed
    // dialog must add exactly one.
    const int steps = UndoCount(*view);
    FAnswers = {mrOk};

    view->btnStateField->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("表单状态设置"))) << FShown.join(u'\n').toStdString();
    EXPECT_EQ(UndoCount(*view), steps + 1);
}

TEST_F(TTemplateDesignTableToolsTest, debugging_a_new_form_opens_it_in_a_dialog_and_enables_the_view_again)
{
    const auto view = OpenSalesOrder();
    ASSERT_EQ(OpenErrorText(), u"(opened)");
    // Starts as true so that the check below also fails when no dialog is shown at all.
    bool enabledWhileShown = true;
    SetShowModalForm([&](QDialog &AForm) {
        enabledWhileShown = view->isEnabled();
        return Answer(AForm);
    });

    view->subItemDebug->menu()->findChild<QAction *>(QStringLiteral("btnNewForm"))->trigger();

    EXPECT_FALSE(enabledWhileShown);
    EXPECT_TRUE(view->isEnabled());
    const QStringList paths = Paths();
    // OpenDesigner has reset the server since the design page was fetched, whose path holds the
    // same name.
    EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [](const QString &APath) { return APath.contains(u"销售订单"); }))
        << paths.join(u'\n').toStdString();
}

} // namespace
