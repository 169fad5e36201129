/*
 * Opens the editors of single logic steps from small JSON procedures, works their controls as a
 * user would and checks what saving writes back. A test passes JSON to Open or OpenAs, finds
 * controls by object name, calls SaveView and then reads the fields of the fixture's current
 * procedure. ExpressAnswer supplies the text confirmed in the expression editor and OnExpressView
 * looks at that editor, so both are set before the click that opens it. Loops open a new view per
 * case and read the procedure again after it.
 */
#include "SimpleProcedureViews.h"

#include "OrviAttachmentProcedures.h"
#include "OrviFlowProcedures.h"
#include "OrviLoginFormProcedure.h"
#include "OrviMediaPlayDefine.h"
#include "OrviVoipProcedures.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace simpleprocedureviewstest {

using namespace logicdesigntest;

class TSimpleProcedureViewTest : public TLogicDesignFixture
{
protected:
    QString Text(const char *AEdit) const { return Control<QLineEdit>(AEdit).text(); }
    template <class TProcedure>
    TProcedure &Operated() const
    {
        // The cast is to a reference, so a JSON name that yields another procedure class throws
        // std::bad_cast here instead of giving the test a wrong object.
        return dynamic_cast<TProcedure &>(*Procedure);
    }
};

TEST_F(TSimpleProcedureViewTest, each_kind_opens_its_own_view_with_the_name_panel_hidden)
{
    const struct
    {
        const char *Kind;
        const char16_t *Title;
    } cases[] = {{"appLogin", u"登陆应用"},   {"makeCall", u"打电话"},   {"openFile", u"查看文件"},
                 {"downloadFile", u"下载文件"}, {"mediaplay", u"文件处理"}, {"exit", u"退出"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);

        // For the kind "exit" this gives {"name": "exit", "caption": "步骤"}. Open names no view
        // class, so the window title below is what tells the views apart.
        Open(QStringLiteral(R"({"name": "%1", "caption": "步骤"})").arg(QLatin1String(c.Kind)));

        EXPECT_EQ(Shown().windowTitle(), QString::fromUtf16(c.Title));
        EXPECT_TRUE(Control<QWidget>("pnlName").isHidden());
        EXPECT_EQ(Text("edtName"), "步骤");
        // Asked before SaveView: filling the controls from the JSON must not count as an edit.
        EXPECT_FALSE(View->Changed());
        EXPECT_TRUE(SaveView());
        EXPECT_EQ(Procedure->Caption, "步骤");
    }
}

TEST_F(TSimpleProcedureViewTest, the_login_target_is_the_current_page_unless_stored_as_a_new_tab)
{
    // Only "page" means a new tab. An unknown value such as "x" and an empty one are shown as the
    // current page, just like "_self".
    const std::pair<const char *, const char16_t *> cases[] = {
        {"x", u"当前页面"}, {"", u"当前页面"}, {"_self", u"当前页面"}, {"page", u"新建标签页"}};
    for (const auto &[target, shown] : cases) {
        SCOPED_TRACE(target);
        OpenAs<TLoginAppProcedureView>(
            QStringLiteral(R"({"name": "appLogin", "redirectTarget": "%1"})").arg(QLatin1String(target)));
        EXPECT_EQ(Control<QComboBox>("cbbRedirectTarget").currentText(), QString::fromUtf16(shown));

        EXPECT_TRUE(SaveView());

        // The expected value follows from the shown text, not from the loaded one: "x" shows 当前页面
        // and is therefore saved as "_self", even though nobody touched the box.
        EXPECT_EQ(Operated<TOrviLoginFormProcedure>().RedirectTarget,
                  QString::fromUtf16(shown) == u"新建标签页" ? "page" : "_self");
    }
}

TEST_F(TSimpleProcedureViewTest, the_login_keeps_its_expressions_and_masks_the_password)
{
    // The backslashes belong to the JSON, so the account is the expression "demo" including its
    // quotes. That is why the expected texts below carry quotes as well.
    OpenAs<TLoginAppProcedureView>(QStringLiteral(
        R"({"name": "appLogin", "appUrl": "\"http://127.0.0.1/\"", "loginType": "standard", "account": "\"demo\"", "password": "\"s3cret\""})"));
    EXPECT_EQ(Control<QLineEdit>("btnEdtPassword").echoMode(), QLineEdit::Password);
    // The password echo mode changes only what is painted; text() still returns the whole
    // expression.
    EXPECT_EQ(Text("btnEdtPassword"), "\"s3cret\"");
    EXPECT_TRUE(Control<QRadioButton>("rbStandard").isChecked());
    EXPECT_TRUE(Control<QWidget>("btnRedirectUrl").isHidden());

    // The outer blanks test the trimming: the redirect address must be saved as "/home" in quotes,
    // without them.
    ExpressAnswer = QStringLiteral("  \"/home\"  ");
    QString opened;
    // The callback overwrites opened for each editor, so the password's expression is checked
    // before btnRedirectUrl opens the next one.
    OnExpressView = [&opened](TExpressView &AView) { opened = AView.ExpressStr(); };
    Click("btnPassword");
    EXPECT_EQ(opened, "\"s3cret\"");
    Click("btnRedirectUrl");
    Click("rbAuthCode");

    EXPECT_TRUE(View->Changed());
    EXPECT_TRUE(SaveView());
    const auto &login = Operated<TOrviLoginFormProcedure>();
    EXPECT_EQ(login.RedirectUrl, "\"/home\"");
    // The address was loaded but never edited, so it must survive a save that other controls
    // caused.
    EXPECT_EQ(login.AppUrl, "\"http://127.0.0.1/\"");
    EXPECT_TRUE(login.IsLoginByAuthCode);
}

TEST_F(TSimpleProcedureViewTest, typing_into_the_download_boxes_changes_nothing)
{
    // Two boxes start filled and two empty, so the refusal of typing is tried on both.
    OpenAs<TDownloadFileProcedureView>(QStringLiteral(
        R"({"name": "downloadFile", "fileSystemName": "\"附件\"", "fileId": "[主表.文件]", "fileName": "", "defaultExt": ""})"));
    const std::pair<const char *, const char *> boxes[] = {{"btnEdtFileSystemName", "btnFileSystemName"},
                                                           {"btnEdtFileID", "btnFileID"},
                                                           {"btnEdtFileName", "btnFileName"},
                                                           {"btnEdtDefaultExt", "btnDefaultExt"}};
    for (const auto &[box, button] : boxes) {
        SCOPED_TRACE(box);
        const QString before = Text(box);

        Type(box, QStringLiteral("ab"));
        // Backspace is tried besides letters, since a box could refuse new text and still let the
        // stored text be deleted.
        PressKey(Control<QWidget>(box), Qt::Key_Backspace);

        EXPECT_EQ(Text(box), before);
        // Each box gets its own name as the answer, so a button wired to the wrong box or a box
        // saved to the wrong field shows up. For btnFileID the field FFileID must end as
        // "btnEdtFileID" in quotes, with the outer blanks gone.
        ExpressAnswer = QStringLiteral(" \"%1\" ").arg(QLatin1String(box));
        Click(button);
        EXPECT_EQ(Text(box), QStringLiteral("\"%1\"").arg(QLatin1String(box)));
    }

    EXPECT_TRUE(SaveView());
    const auto &download = Operated<TOrviDownloadFileProcedure>();
    EXPECT_EQ(download.FFileSystemName, "\"btnEdtFileSystemName\"");
    EXPECT_EQ(download.FFileID, "\"btnEdtFileID\"");
    EXPECT_EQ(download.FFileName, "\"btnEdtFileName\"");
    EXPECT_EQ(download.FDefaultExt, "\"btnEdtDefaultExt\"");
}

TEST_F(TSimpleProcedureViewTest, the_open_file_boxes_take_typing_and_save_it_trimmed)
{
    OpenAs<TOpenFileProcedureView>(QStringLiteral(R"({"name": "openFile"})"));

    // Unlike the download boxes these accept typing. Saving cuts the outer blanks only; the quotes
    // are part of the expression and stay.
    Type("btnEdtFileSystemName", QStringLiteral(" \"附件\" "));
    Type("btnEdtFileID", QStringLiteral("[主表.文件] "));

    EXPECT_TRUE(View->Changed());
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(Operated<TOrviOpenFileProcedure>().FFileSystemName, "\"附件\"");
    EXPECT_EQ(Operated<TOrviOpenFileProcedure>().FFileID, "[主表.文件]");
}

TEST_F(TSimpleProcedureViewTest, the_call_editor_opens_with_the_expression_last_confirmed_in_it)
{
    OpenAs<TMakeCallProcedureView>(QStringLiteral(R"({"name": "makeCall", "number": "\"10086\""})"));
    EXPECT_EQ(Text("btnEdtNumber"), "\"10086\"");
    QStringList opened;
    OnExpressView = [&opened](TExpressView &AView) { opened << AView.ExpressStr(); };

    // The confirmed answer, trimmed to [主表.电话], is what the editor must open with the next time,
    // even though the box is typed over in between.
    ExpressAnswer = QStringLiteral(" [主表.电话] ");
    Click("btnNumber");
    Type("btnEdtNumber", QStringLiteral(" \"110\" "));
    // Without an answer the second opening confirms nothing, so the box keeps the typed text.
    ExpressAnswer.reset();
    Click("btnNumber");

    // The first entry is empty although the JSON holds "10086": the editor starts from the
    // expression last confirmed in this view, not from the stored number or the text of the box.
    EXPECT_EQ(opened, (QStringList{"", "[主表.电话]"}));
    EXPECT_EQ(Text("btnEdtNumber"), " \"110\" ");
    EXPECT_TRUE(SaveView());
    // Typed text is saved with its blanks; only an answer from the expression editor is trimmed.
    EXPECT_EQ(Operated<TOrviVoipMackCallProcedure>().Number, " \"110\" ");
}

TEST_F(TSimpleProcedureViewTest, the_sound_file_is_edited_through_its_button)
{
    OpenAs<TMediaPlayDefineView>(QStringLiteral(R"({"name": "mediaplay", "fileName": "\"ring.wav\""})"));
    EXPECT_TRUE(Control<QLineEdit>("btnEdtFileName").isReadOnly());

    ExpressAnswer = QStringLiteral(" \"http://127.0.0.1/ring.mp3\" ");
    Click("btnFileName");

    EXPECT_TRUE(SaveView());
    EXPECT_EQ(Operated<TOrviMediaPlayDefine>().FileName, "\"http://127.0.0.1/ring.mp3\"");
}

TEST_F(TSimpleProcedureViewTest, the_exit_code_round_trips)
{
    const std::pair<const char *, const char16_t *> cases[] = {{"cancel", u"常量.否"}, {"ok", u"常量.是"}};
    for (const auto &[code, shown] : cases) {
        SCOPED_TRACE(code);
        OpenAs<TExitProcedureView>(QStringLiteral(R"({"name": "exit", "modalResult": "%1"})").arg(QLatin1String(code)));
        EXPECT_EQ(Control<QComboBox>("cbbModalResult").currentText(), QString::fromUtf16(shown));
        // Taken before SaveView, so that saving an untouched view can be compared with what was
        // loaded.
        const QString stored = SavedJson();

        EXPECT_TRUE(SaveView());

        EXPECT_EQ(SavedJson(), stored);
    }
    // The loop leaves its last case open, "ok" shown as 常量.是, so choosing 常量.否 is a real change.
    Choose("cbbModalResult", QStringLiteral("常量.否"));
    EXPECT_TRUE(View->Changed());
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(Operated<TOrviExitProcedure>().ModalResult, lmrCancel);
}

} // namespace simpleprocedureviewstest
