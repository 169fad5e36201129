/*
 * Drives the auto number designer as a user would, against the test server, and checks what it
 * shows, what it posts and what the server then holds. Each test opens the same definition through
 * OpenContractNumber, acts on the controls, then reads Posts(), Paths() or the shown messages.
 * Questions are answered from FAnswers, which must be filled before the click that asks.
 */
#include "AutoCodeDesignView.h"

#include "../../template/tests/DesignerTestBed.h"
#include "DataSpecDesignRegistration.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

class TAutoCodeDesignPageTest : public designtemplatetest::TDesignerTestBed
{
protected:
    void SetUp() override
    {
        designtemplatetest::TDesignerTestBed::SetUp();
        RegisterDataSpecDesignViews();
    }

    // The server is reset only after the page is open, so the requests a test counts are those of
    // its own actions. The view can be null, hence the ASSERT_TRUE in each test.
    std::unique_ptr<TAutoCodeDesignView> OpenContractNumber()
    {
        std::unique_ptr<TAutoCodeDesignView> view = Open<TAutoCodeDesignView>(ContractNumberPath);
        FServer.Reset();
        return view;
    }
    // Finds the part named formJson in a posted multipart request and parses its text. Without
    // such a part the result is an empty pointer.
    static plat::JsonPtr PostedForm(const plat::JsonPtr &ARequest)
    {
        for (const plat::JsonPtr &part : ARequest->Get(QStringLiteral("parts"))->Elements())
            if (part->GetString(QStringLiteral("name")) == u"formJson")
                return plat::TJsonNode::Parse(part->GetString(QStringLiteral("text")));
        return {};
    }

    static inline const QString ContractNumberPath = QStringLiteral("/app/dataspec/func_code1");
};

} // namespace

TEST_F(TAutoCodeDesignPageTest, the_global_auto_number_opens_in_its_designer)
{
    const std::unique_ptr<TAutoCodeDesignView> view = OpenContractNumber();

    ASSERT_TRUE(view);
    EXPECT_EQ(OpenErrorText(), "(opened)");
    EXPECT_EQ(view->windowTitle(), QStringLiteral("设计数据接口-自动编号"));
    EXPECT_EQ(view->edtCaption->text(), QStringLiteral("合同编号"));
    EXPECT_EQ(view->TemplateName(), QStringLiteral("t/0/自动编号"));
    EXPECT_FALSE(view->GetIsChanged());
}

// Spaces go from inside the caption as well as from its ends: " 合同 编号2 " becomes "合同编号2", both in
// the post and on the server.
TEST_F(TAutoCodeDesignPageTest, ok_posts_one_form_without_spaces_in_its_caption_and_the_server_keeps_it)
{
    const std::unique_ptr<TAutoCodeDesignView> view = OpenContractNumber();
    ASSERT_TRUE(view);
    view->edtCaption->setText(QStringLiteral(" 合同 编号2 "));

    view->btnOK->click();

    const QList<plat::JsonPtr> posts = Posts();
    ASSERT_EQ(posts.size(), 1);
    // The recorded path is percent-encoded, so it is decoded before the comparison.
    EXPECT_EQ(QUrl::fromPercentEncoding(posts[0]->GetString(QStringLiteral("path")).toUtf8()), ContractNumberPath);
    EXPECT_EQ(PostedForm(posts[0])->GetString(QStringLiteral("caption")), QStringLiteral("合同编号2"));
    EXPECT_EQ(FServer.Get(ContractNumberPath)->GetString(QStringLiteral("caption")), QStringLiteral("合同编号2"));
}

TEST_F(TAutoCodeDesignPageTest, system_variables_are_fetched_once_per_dialog)
{
    const std::unique_ptr<TAutoCodeDesignView> view = OpenContractNumber();
    ASSERT_TRUE(view);
    view->gridCode->GetCells(1, 1).SetAsString(QStringLiteral("系统变量"));
    // The handler is called directly with the cell's column and row, in place of an edit in the
    // grid. The kind has to be in column 1 before column 2 is asked for its choices.
    view->gridCode->OnCellValueChanged2(view->gridCode, 1, 1);

    QStringList first, second;
    view->gridCode->OnCellGetComboItems(view->gridCode, 2, 1, first);
    view->gridCode->OnCellGetComboItems(view->gridCode, 2, 1, second);

    EXPECT_EQ(first, second);
    // The first choice is empty, so two entries mean at least one real variable.
    ASSERT_GE(first.size(), 2);
    EXPECT_EQ(first.front(), QString());
    EXPECT_EQ(Paths().filter(QStringLiteral("/app/sysvars")).size(), 1);
}

// Start number 5 is posted as a JSON number in an action, and the label then shows 4 as the
// current number, one below the start.
TEST_F(TAutoCodeDesignPageTest, the_hidden_reset_posts_the_start_number_as_an_action)
{
    const std::unique_ptr<TAutoCodeDesignView> view = OpenContractNumber();
    ASSERT_TRUE(view);
    view->edtStartNumber->setText(QStringLiteral("5"));
    FAnswers = {mrYes};

    // click() works on a hidden button as long as it is enabled, so the test need not show the
    // group.
    view->btnReset->click();

    const QList<plat::JsonPtr> posts = Posts();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(PostedForm(posts[0])->Get(QStringLiteral("actionList"))->AsJson(),
              QStringLiteral(R"([{"name":"reset","startNumber":5}])"));
    EXPECT_EQ(view->lblCurNumber->text(), QStringLiteral("当前顺序号是4, 请输入新序号值"));
    // isVisibleTo tells whether the group would appear with the view shown, so the check does not
    // depend on the view being on screen.
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("grpReset"))->isVisibleTo(view.get()));
}

// Zero is the largest refused value. The question is given a yes, so a missing post comes from the
// number and not from a declined question.
TEST_F(TAutoCodeDesignPageTest, a_start_number_below_one_is_refused_before_posting)
{
    const std::unique_ptr<TAutoCodeDesignView> view = OpenContractNumber();
    ASSERT_TRUE(view);
    view->edtStartNumber->setText(QStringLiteral("0"));
    FAnswers = {mrYes};

    view->btnReset->click();

    EXPECT_TRUE(Posts().isEmpty());
    EXPECT_TRUE(WasShown(QStringLiteral("请输入大于0的顺序号")));
}
