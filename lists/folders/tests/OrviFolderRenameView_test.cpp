/*
 * Runs the rename dialog against the local server without a user and without a modal loop. ShowDlg
 * reaches the fixture's ShowModal, which calls the function stored in OnView; that function types
 * a name and presses the buttons, and the dialog's modal result decides what ShowDlg returns. Each
 * test then compares three traces: the requests the server received, the broadcasts the browser
 * window received and the other modal forms that appeared. The modal results used are 0 for still
 * open, 1 for OK and 2 for cancelled.
 */
#include "OrviFolderRenameView.h"

#include "OrviModalForm.h"
#include "OrviProtocol.h"
#include "pageapp/PageAppTestBed.h"

#include <JsonNode.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

// The rename of folder 12 (version 3, named "abc") of the local platform
// server from a page of its catalogue. The dialog is handed to OnView when
// it is shown; any other modal form is recorded and closed with OK.
class TFolderRenameTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(QStringLiteral("/app/catalog"));
        SetShowModalForm([this](QDialog &AForm) { return ShowModal(AForm); });
        FView.InitPageService(FService);
        FView.InitView(QStringLiteral("/app/folder/12"), QStringLiteral("folder"), QStringLiteral("abc"), 3,
                       QStringLiteral("12"));
        // Drops what was recorded while the page started, so a test sees only requests made by the
        // rename.
        FServer.Reset();
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the fixture goes away.
        SetShowModalForm({});
        StopPageApp();
    }

    // Shows the dialog; in it, the name box gets AName and "确定" is pressed,
    // then "取消" when that left the dialog open.
    bool RenameTo(const QString &AName)
    {
        // The name is captured by value because the function stays in OnView after RenameTo has
        // returned.
        OnView = [this, AName] {
            FView.edtName->setText(AName);
            FView.btnOK->click();
            // Read before cancel is pressed, since cancel overwrites the result. It tells a
            // refused or failed OK, which gives 0, from a rename closed as cancelled, which gives
            // 2; ShowDlg answers false for both.
            ResultAfterOK = FView.GetModalResult();
            if (ResultAfterOK == 0)
                FView.btnClose->click();
        };
        return FView.ShowDlg();
    }
    int ShowModal(QDialog &AForm)
    {
        // The dialog under test is recognised by its address. Its result is returned as the
        // buttons left it.
        if (&AForm == &FView) {
            if (OnView)
                OnView();
            return FView.GetModalResult();
        }
        // Another form becomes one text of its title, its labels and its memos, with empty ones
        // left out, such as "警告|文件夹名不能为空".
        QStringList texts{AForm.windowTitle()};
        for (const QLabel *label : AForm.findChildren<QLabel *>())
            if (!label->text().isEmpty())
                texts << label->text();
        for (const QPlainTextEdit *memo : AForm.findChildren<QPlainTextEdit *>())
            if (!memo->toPlainText().isEmpty())
                texts << memo->toPlainText();
        Shown << texts.join(u'|');
        return 1;
    }
    // The update-catalogue broadcasts the browser window got.
    QStringList Broadcasts(std::size_t AAtLeast) const
    {
        // Waits for AAtLeast messages; with 0 it takes what is there.
        QStringList texts;
        for (const TProxyMessage &message : Got(FBrowser, 1204, AAtLeast))
            texts << TOrviProtocol::UrlDecode(message.Text());
        return texts;
    }
    // The text part "formJson" of the last request.
    QString CommittedJson() const
    {
        const plat::JsonPtr request = FServer.LastRequest();
        for (const plat::JsonPtr &part : request->Get("parts")->Elements())
            if (part->GetString("name") == u"formJson")
                return part->GetString("text");
        return QString();
    }
    // The caption of folder 12 in the server's catalogue.
    QString ServerCaption() const
    {
        const plat::JsonPtr top = FServer.Get(QStringLiteral("/app/catalog"))->Get("treeDataList");
        // Looks only at the folders directly below the top of the catalogue. An empty answer means
        // folder 12 is not among them.
        for (const plat::JsonPtr &folder : top->Get("subCatalogList")->Elements())
            if (folder->GetString("orviId") == u"12")
                return folder->GetString("caption");
        return QString();
    }

    TOrviFolderRenameView FView;
    std::function<void()> OnView;
    // Stays -1 until RenameTo has pressed OK, so it cannot be mistaken for a modal result.
    int ResultAfterOK = -1;
    QStringList Shown;
};

} // namespace

TEST_F(TFolderRenameTest, the_dialog_shows_the_name_with_its_two_buttons_cancel_being_the_default)
{
    EXPECT_EQ(FView.windowTitle(), QStringLiteral("重命名"));
    EXPECT_EQ(FView.size(), QSize(383, 90));
    EXPECT_EQ(FView.lbl1->text(), QStringLiteral("名称："));
    EXPECT_EQ(FView.edtName->text(), QStringLiteral("abc"));
    EXPECT_EQ(FView.btnOK->text(), QStringLiteral("确定"));
    EXPECT_EQ(FView.btnClose->text(), QStringLiteral("取消"));
    EXPECT_TRUE(FView.btnClose->isDefault());
    EXPECT_FALSE(FView.btnOK->isDefault());
    EXPECT_EQ(FView.edtName->geometry().topLeft(), QPoint(60, 19));
    EXPECT_EQ(FView.edtName->width(), 309);
    EXPECT_EQ(FView.lbl1->pos(), QPoint(16, 22));
    EXPECT_EQ(FView.pnlTool->geometry(), QRect(0, 90 - 38, 383, 38));
    EXPECT_EQ(FView.btnOK->geometry(), QRect(203, 7, 80, 25));
    EXPECT_EQ(FView.btnClose->geometry(), QRect(291, 7, 80, 25));
}

TEST_F(TFolderRenameTest, a_wider_dialog_widens_the_name_box_and_keeps_the_buttons_at_the_right_and_bottom)
{
    // Qt delivers resize events to a hidden widget only when it is shown, so the dialog has to be
    // visible for the new layout to be measured.
    FView.show();

    FView.resize(483, 120);

    // The dialog grows by 100, and so does the name box, from 309 to 409. The buttons keep their
    // width and move right by the same 100, from 203 to 303 and from 291 to 391.
    EXPECT_EQ(FView.edtName->width(), 409);
    EXPECT_EQ(FView.pnlTool->geometry(), QRect(0, 120 - 38, 483, 38));
    EXPECT_EQ(FView.btnOK->pos(), QPoint(303, 7));
    EXPECT_EQ(FView.btnClose->pos(), QPoint(391, 7));
    FView.hide();
}

TEST_F(TFolderRenameTest, a_name_changed_only_by_blanks_around_it_closes_as_cancelled_without_a_request)
{
    // Trimmed, the text equals the name given to InitView, so OK itself closes the dialog with 2
    // and nothing is sent.
    const bool renamed = RenameTo(QStringLiteral(" abc "));

    EXPECT_FALSE(renamed);
    EXPECT_EQ(ResultAfterOK, 2);
    EXPECT_TRUE(FServer.Requests().isEmpty());
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(TFolderRenameTest, a_blank_name_is_refused_with_a_warning_and_the_dialog_stays_open)
{
    const bool renamed = RenameTo(QStringLiteral("   "));

    // False comes from the cancel that RenameTo presses afterwards; OK alone left the dialog open
    // with 0.
    EXPECT_FALSE(renamed);
    EXPECT_EQ(ResultAfterOK, 0);
    EXPECT_EQ(Shown, QStringList{"警告|文件夹名不能为空"});
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(TFolderRenameTest, a_new_name_is_committed_as_the_records_caption_and_the_catalogue_change_is_broadcast)
{
    const bool renamed = RenameTo(QStringLiteral(" 新名 "));

    EXPECT_TRUE(renamed);
    EXPECT_EQ(ResultAfterOK, 1);
    EXPECT_EQ(FServer.Paths(), QStringList{"POST /app/folder/12"});
    // The id 12 and version 3 are those given to InitView. The values of the updated record follow
    // the order of fieldList, so the trimmed name belongs to m_caption and 12 to orviId.
    EXPECT_EQ(CommittedJson(),
              QStringLiteral(R"({"classTemplateName":"folder","formId":"12","orviVersion":3,"dataTableList":[)"
                             R"({"tableCaption":"folder","deletedRecList":[],"insertRecList":[],)"
                             R"("fieldList":["m_caption","orviId"],"updatedRecList":[["新名","12"]]}]})"));
    const QStringList broadcasts = Broadcasts(1);
    ASSERT_EQ(broadcasts.size(), 1);
    // The message writes each slash of the address as "\/", so the expected address is escaped the
    // same way before the texts are compared.
    EXPECT_EQ(broadcasts[0], QStringLiteral(R"({"type":"updateCatalog","url":"%1","catalogId":"12","templateName":"folder"})")
                                 .arg(FServer.Url(QStringLiteral("/app/folder/12")).replace(u'/', QStringLiteral("\\/"))));
    EXPECT_EQ(ServerCaption(), QStringLiteral("新名"));
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(TFolderRenameTest, a_failed_save_is_shown_keeps_the_dialog_open_and_broadcasts_nothing)
{
    // Makes the server refuse the save. It is set after the reset in SetUp and before the dialog
    // opens.
    FServer.Get(QStringLiteral("/_test/bizforms?failSave=1"));

    const bool renamed = RenameTo(QStringLiteral("新名"));

    EXPECT_FALSE(renamed);
    EXPECT_EQ(ResultAfterOK, 0);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(QStringLiteral("表单保存失败"))) << Shown[0].toStdString();
    EXPECT_TRUE(Broadcasts(0).isEmpty());
    // The server's own caption for folder 12 is C; "abc" is only the name the dialog was opened
    // with. C here therefore means that nothing was stored.
    EXPECT_EQ(ServerCaption(), QStringLiteral("C"));
}

TEST_F(TFolderRenameTest, enter_in_the_name_box_presses_cancel)
{
    OnView = [this] {
        // ShowModal does not show the dialog itself, so it is shown here before the key is sent to
        // its name box.
        FView.show();
        FView.edtName->setText(QStringLiteral("新名"));
        QTest::keyClick(FView.edtName, Qt::Key_Return);
    };

    const bool renamed = FView.ShowDlg();

    // Cancel is the default button, so Return presses it and the typed name is dropped without a
    // request.
    EXPECT_FALSE(renamed);
    EXPECT_EQ(FView.GetModalResult(), 2);
    EXPECT_TRUE(FServer.Requests().isEmpty());
}
