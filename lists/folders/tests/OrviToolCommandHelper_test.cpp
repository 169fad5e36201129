/*
 * Turns a JSON list of commands into toolbar buttons and follows a click on one of them to its
 * effect. The fixture sets up a page with three fixed buttons, answers the helper's questions for
 * parameter values and notes the commands reported as done. A click on a new-form command ends
 * either in a message asking the browser for a page or, for the folder template, in a request to
 * the server and a dialog. The tests read these outcomes from the browser's messages, the server's
 * paths and the recorded forms.
 */
#include "OrviToolCommandHelper.h"

#include "FolderToolBarKit.h"
#include "OrviBizContentProcess.h"
#include "OrviCopyData.h"
#include "OrviMessages.h"
#include "OrviModalForm.h"
#include "OrviToolCommand.h"
#include "pageapp/PageAppTestBed.h"

#include <JsonNode.h>

#include <QtCore/QUrl>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

namespace {

// A folder page of the local platform server with the folder toolbar and
// three fixed buttons on it; modal forms are recorded and closed.
class TToolCommandHelperTest : public TPageAppTestBed
{
protected:
    // The registers are created before the document is opened, and the fixed buttons are added
    // before the helper is given the toolbar, so the command buttons are always placed among
    // existing ones.
    void SetUp() override
    {
        StartPageApp(QStringLiteral("/app/catalog"));
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        SetShowModalForm([this](QDialog &AForm) { return Record(AForm); });
        // The rule for new forms has a placeholder for the template's name: with 销售订单 it yields
        // /app/销售订单/new.
        FRule.ReadFromJson(plat::TJsonNode::Parse(R"([{"name":"blankForm","url":"/app/{templateName}/new"}])"));
        FHelper.InitBizPageService({FServer.Url(QStringLiteral("/app/catalog")), &FRule, FService});
        FDoc.OpenAndBind();
        for (const char *caption : {"后退", "打开", "刷新"})
            FDoc.ToolBar->AddCommBtn(FDoc.Action(QString::fromUtf8(caption), 2));
        FHelper.Init(*FDoc.ToolBar, nullptr);
        // Only orviId has a value here. False means that the name is unknown, and the helper then
        // leaves that parameter out of the address.
        FHelper.OnGetCommandParamValue = [this](const QString &AName, QString &AValue) {
            if (AName != u"orviId")
                return false;
            AValue = FolderId;
            return true;
        };
        FHelper.OnCommandDone = [this](const TOrviToolCommand &ACommand) { Done << ACommand.Caption; };
        // Comes last, so that the paths a test compares are those of its own clicks and not of the
        // set-up.
        FServer.Reset();
    }
    // Undoes the set-up in reverse order. The modal form hook goes first, as it captures this
    // fixture.
    void TearDown() override
    {
        SetShowModalForm({});
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        StopPageApp();
    }

    // A configuration of commands, each {"caption", "imageIndex", "operation", "fileName", "paramBindList"}.
    static plat::JsonPtr Commands(const char *AList) { return plat::TJsonNode::Parse(R"({"commandList": )" + QString::fromUtf8(AList) + u'}'); }
    // A new-form command with two bindings: m_parentId takes the answered orviId, while x refers
    // to a name without an answer and must not show up in the address.
    static plat::JsonPtr NewForm(const QString &AFileName)
    {
        return Commands(QStringLiteral(R"([{"caption": "新建", "imageIndex": 0, "operation": "newForm", "fileName": "%1",
            "paramBindList": [{"param": "m_parentId", "value": "orviId"}, {"param": "x", "value": "unknown"}]}])")
                            .arg(AFileName)
                            .toUtf8()
                            .constData());
    }
    // Presses the last button, which is a command button when the commands were added with index
    // -1.
    void ClickLast() { FDoc.ToolBar->Btns(FDoc.ToolBar->Count() - 1)->Click(); }
    // The addresses of the pages that the page service asked the browser to open.
    QStringList OpenedPages() const
    {
        QStringList pages;
        for (const TProxyMessage &message : Got(FBrowser, orviMsg::ActivatePage, 0))
            pages << DecodeCopyDataLines(message.Text()).value(0);
        return pages;
    }
    // Joins the title, labels and memo texts into one string that a test can search, and returns a
    // result at once, so no dialog waits for a user.
    int Record(QDialog &AForm)
    {
        QStringList texts{AForm.windowTitle()};
        for (const QLabel *label : AForm.findChildren<QLabel *>())
            texts << label->text();
        for (const QPlainTextEdit *memo : AForm.findChildren<QPlainTextEdit *>())
            texts << memo->toPlainText();
        Shown << texts.join(u'|');
        return 2;
    }

    folderstest::TToolBarDocument FDoc;
    TOrviResourceRule FRule;
    // Declared after the document and the rule, to which it is given pointers, so it is destroyed
    // before them.
    TOrviToolCommandHelper FHelper{&FDoc.Container};
    QString FolderId = QStringLiteral("12");
    QStringList Done;
    QStringList Shown;
};

const char *const TwoCommands = R"([{"caption": "甲", "imageIndex": 4, "operation": "openUrl", "fileName": "a"},
    {"caption": "乙", "imageIndex": 5, "operation": "openUrl", "fileName": "b"}])";

} // namespace

TEST_F(TToolCommandHelperTest, the_command_buttons_go_at_the_insert_position_while_it_stands_before_the_last_button)
{
    struct TCase
    {
        int Index;
        QStringList Expected;
    };
    // The last fixed button has index 2. Index 1 lies before it, so the commands go in front of
    // 打开; -1, 2 and 7 do not, so they are appended.
    const TCase cases[] = {
        {-1, {"后退", "打开", "刷新", "甲", "乙"}},
        {1, {"后退", "甲", "乙", "打开", "刷新"}},
        {2, {"后退", "打开", "刷新", "甲", "乙"}},
        {7, {"后退", "打开", "刷新", "甲", "乙"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Index);

        // No clearing is needed between the cases, as each update removes the command buttons of
        // the one before.
        FHelper.UpdateToolBtn(Commands(TwoCommands), c.Index);

        EXPECT_EQ(FDoc.Captions(), c.Expected);
    }
    // The last case appended the commands, so 甲 follows the three fixed buttons at index 3.
    const TOrviToolBarBtn *first = FDoc.ToolBar->Btns(3);
    EXPECT_EQ(first->ImageIndex(), 4);
}

TEST_F(TToolCommandHelperTest, updating_again_replaces_the_command_buttons_and_clearing_removes_them)
{
    FHelper.UpdateToolBtn(Commands(TwoCommands), -1);

    FHelper.UpdateToolBtn(Commands(R"([{"caption": "丙", "operation": "openUrl"}])"), -1);

    EXPECT_EQ(FDoc.Captions(), (QStringList{"后退", "打开", "刷新", "丙"}));
    FHelper.Clear();
    EXPECT_EQ(FDoc.Captions(), (QStringList{"后退", "打开", "刷新"}));
    // A null configuration is accepted and adds no buttons.
    FHelper.UpdateToolBtn(plat::JsonPtr(), -1);
    EXPECT_EQ(FDoc.ToolBar->Count(), 3);
}

TEST_F(TToolCommandHelperTest, a_new_form_command_opens_the_templates_new_form_page_with_the_answered_bindings)
{
    FHelper.UpdateToolBtn(NewForm(QStringLiteral("销售订单")), -1);

    ClickLast();

    const QStringList pages = OpenedPages();
    ASSERT_EQ(pages.size(), 1);
    // The address arrives percent-encoded and is decoded for the comparison. The full match also
    // proves that x was dropped.
    EXPECT_EQ(QUrl::fromPercentEncoding(pages[0].toUtf8()), FServer.Url(QStringLiteral("/app/销售订单/new?m_parentId=12")));
    EXPECT_EQ(Done, QStringList{"新建"});
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(TToolCommandHelperTest, a_binding_value_cannot_add_parameters_of_its_own)
{
    // Left as it is, the ampersand would end the value at "a" and start a parameter named b;
    // encoded as %26 it stays part of the value.
    FolderId = QStringLiteral("a&b");
    FHelper.UpdateToolBtn(NewForm(QStringLiteral("销售订单")), -1);

    ClickLast();

    const QStringList pages = OpenedPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].endsWith(QStringLiteral("/new?m_parentId=a%26b"))) << pages[0].toStdString();
}

TEST_F(TToolCommandHelperTest, a_new_folder_opens_as_a_dialog_whose_failure_is_shown_before_the_command_is_done)
{
    FHelper.UpdateToolBtn(NewForm(QStringLiteral("folder")), -1);

    ClickLast();

    EXPECT_TRUE(OpenedPages().isEmpty());
    EXPECT_EQ(FServer.Paths(), QStringList{"GET /app/folder/new?m_parentId=12"});
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(QStringLiteral("访问视图出错"))) << Shown[0].toStdString();
    // The command counts as done although its page could not be shown.
    EXPECT_EQ(Done, QStringList{"新建"});
}

TEST_F(TToolCommandHelperTest, other_commands_do_nothing_here)
{
    FHelper.UpdateToolBtn(Commands(TwoCommands), -1);

    ClickLast();

    EXPECT_TRUE(OpenedPages().isEmpty());
    EXPECT_TRUE(FServer.Paths().isEmpty());
    // An openUrl command gets its button, but a click neither opens anything nor reports the
    // command as done.
    EXPECT_TRUE(Done.isEmpty());
}
