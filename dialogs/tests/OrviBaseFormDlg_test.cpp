#include "OrviBaseFormDlg.h"

#include "../../design/template/tests/DesignerTestBed.h"
#include "OrviBizViewDlg.h"
#include "OrviRangeForm.h"
#include "OrviRunSpecManager.h"

#include <QtCore/QCoreApplication>

using namespace designtemplatetest;

namespace {

class TBaseFormDlgTest : public TDesignerTestBed
{
protected:
    // The record dialog of a record page, opened by a page whose manager hears from it.
    TTestRecordDlg &OpenRecord(const QString &AFormId)
    {
        FDialog = std::make_unique<TOrviBizViewDlg>(nullptr);
        FDialog->Navatage(FService, &FManager, nullptr, FServer.Url(QStringLiteral("/design/record/销售订单/") + AFormId),
                          QString(), false);
        auto *view = dynamic_cast<TTestRecordDlg *>(FDialog->LastView());
        EXPECT_NE(view, nullptr);
        FServer.Reset();
        return *view;
    }

    TRecordingManager FManager;
    std::unique_ptr<TOrviBizViewDlg> FDialog;
};

} // namespace

TEST_F(TBaseFormDlgTest, a_record_opens_from_the_page_s_answer)
{
    TTestRecordDlg &dialog = OpenRecord(QStringLiteral("5001"));

    EXPECT_EQ(dialog.MasterForm().FormID(), u"5001");
    EXPECT_EQ(dialog.TemplateName(), u"销售订单");
    EXPECT_NE(dialog.MasterForm().Template(), nullptr);
    EXPECT_FALSE(dialog.GetIsChanged());
}

TEST_F(TBaseFormDlgTest, a_failed_check_neither_posts_nor_broadcasts)
{
    TTestRecordDlg &dialog = OpenRecord(QStringLiteral("5001"));
    dialog.SetIsChanged(true);
    dialog.IsFormValid = false;

    EXPECT_FALSE(dialog.DoSave(false));

    EXPECT_TRUE(Posts().isEmpty());
    EXPECT_TRUE(Broadcasts().isEmpty());
    EXPECT_TRUE(FManager.Saved.isEmpty());
    EXPECT_TRUE(dialog.GetIsChanged());
}

TEST_F(TBaseFormDlgTest, a_new_record_tells_its_opener_and_takes_the_answer_s_address)
{
    TTestRecordDlg &dialog = OpenRecord(QStringLiteral("0"));
    dialog.SetIsChanged(true);

    ASSERT_TRUE(dialog.DoSave(false));

    ASSERT_EQ(Posts().size(), 1);
    EXPECT_EQ(QUrl::fromPercentEncoding(Posts()[0]->GetString(QStringLiteral("path")).toUtf8()),
              u"/design/record/销售订单/0");
    const QString formId = dialog.MasterForm().FormID();
    EXPECT_FALSE(TOrviForm::IsNewForm(formId));
    EXPECT_EQ(FManager.Saved, QStringList{QStringLiteral("销售订单|%1|").arg(formId)});
    EXPECT_EQ(QUrl::fromPercentEncoding(dialog.Url().toUtf8()), QStringLiteral("/app/销售订单/%1").arg(formId));
    EXPECT_EQ(Broadcasts(1), QStringList{QStringLiteral("updateForm|销售订单|%1||").arg(formId)});
    EXPECT_FALSE(dialog.GetIsChanged());
    EXPECT_FALSE(dialog.Calls.contains(QStringLiteral("DoCloseView:1")));
}

TEST_F(TBaseFormDlgTest, a_failed_post_is_shown_and_keeps_the_dialog_open_and_changed)
{
    TTestRecordDlg &dialog = OpenRecord(QStringLiteral("5001"));
    dialog.SetIsChanged(true);
    dialog.SetUrl(QStringLiteral("/design/record/销售订单/5001/gone"));

    EXPECT_FALSE(dialog.Save());

    EXPECT_TRUE(WasShown(QStringLiteral("未找到资源")));
    EXPECT_TRUE(dialog.GetIsChanged());
    EXPECT_TRUE(Broadcasts().isEmpty());
    EXPECT_TRUE(FManager.Saved.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.Calls.contains(QStringLiteral("DoCloseView:1")));
}

TEST_F(TBaseFormDlgTest, closing_with_changes_and_yes_closes_only_when_the_save_succeeds)
{
    TTestRecordDlg &dialog = OpenRecord(QStringLiteral("5001"));
    dialog.SetIsChanged(true);
    dialog.IsFormValid = false;
    FAnswers = {mrYes};

    EXPECT_FALSE(dialog.CanClose());
    dialog.IsFormValid = true;
    FAnswers = {mrYes};
    EXPECT_TRUE(dialog.CanClose());

    EXPECT_EQ(FShown.value(0), u"询问|已做了修改，退出前是否先进行保存?");
    EXPECT_EQ(Posts().size(), 1);
    EXPECT_TRUE(quilltest::WaitFor([&] { return dialog.Calls.contains(QStringLiteral("DoCloseView:1")); }));
    EXPECT_EQ(dialog.Calls.count(QStringLiteral("DoCloseView:1")), 1);
}

TEST_F(TBaseFormDlgTest, the_run_spec_manager_is_made_once_for_the_run_time)
{
    TTestRecordDlg &dialog = OpenRecord(QStringLiteral("5001"));

    TOrviRunSpecManager &manager = dialog.GetFuncRunManager();

    EXPECT_EQ(&dialog.GetFuncRunManager(), &manager);
    EXPECT_EQ(manager.DataSpecCatalogList(), nullptr);
    EXPECT_TRUE(Paths().isEmpty());
}

TEST_F(TBaseFormDlgTest, the_record_s_buttons_close_it_through_the_close_question_asked_once)
{
    struct TCase
    {
        const char *Name;
        bool IsChanged;
        std::deque<int> Answers;
        int Result;
        qsizetype Questions;
    };
    const TCase cases[] = {
        {"unchanged", false, {}, mrCancel, 0},
        {"changed, Cancel", true, {mrCancel}, 0, 1},
        {"changed, No", true, {mrNo}, mrCancel, 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TTestRecordDlg &dialog = OpenRecord(QStringLiteral("5001"));
        dialog.SetIsChanged(c.IsChanged);
        FAnswers = c.Answers;
        FShown.clear();

        dialog.CloseDlg(mrCancel);

        EXPECT_EQ(dialog.GetModalResult(), c.Result);
        EXPECT_EQ(FShown.size(), c.Questions);
        EXPECT_TRUE(Posts().isEmpty());
    }
}

TEST_F(TBaseFormDlgTest, a_yes_at_the_record_s_close_leaves_the_close_to_the_save_with_ok)
{
    TTestRecordDlg &dialog = OpenRecord(QStringLiteral("5001"));
    dialog.SetIsChanged(true);
    FAnswers = {mrYes};

    dialog.CloseDlg(mrCancel);

    EXPECT_EQ(FShown.size(), 1);
    EXPECT_EQ(Posts().size(), 1);
    EXPECT_TRUE(quilltest::WaitFor([&] { return dialog.GetModalResult() == mrOk; }));
    EXPECT_EQ(dialog.Calls.count(QStringLiteral("DoCloseView:1")), 1);
}
