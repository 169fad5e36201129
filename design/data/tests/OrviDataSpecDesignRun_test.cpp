#include "AutoCodeDesignView.h"

#include "../../template/tests/DesignerTestBed.h"
#include "OrviResourceRule.h"
#include "OrviTableMap.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace dataspecdesignruntest {

// The auto number designer as a kind with a test dialog: the dialog
// records how many posts had reached the server when it opened.
class TTestedAutoCodeView : public TAutoCodeDesignView
{
public:
    using TAutoCodeDesignView::TAutoCodeDesignView;

    std::function<int()> CountPosts;
    QList<int> TestViewsAfterPosts;

protected:
    void ShowTestView() override { TestViewsAfterPosts << CountPosts(); }
};

class TDataSpecDesignRunTest : public designtemplatetest::TDesignerTestBed
{
protected:
    void SetUp() override
    {
        TDesignerTestBed::SetUp();
        RegisterContentTypeView<TTestedAutoCodeView>();
    }

    std::unique_ptr<TTestedAutoCodeView> OpenContractNumber()
    {
        std::unique_ptr<TTestedAutoCodeView> view = Open<TTestedAutoCodeView>(QStringLiteral("/app/dataspec/func_code1"));
        if (view)
            view->CountPosts = [this] { return int(Posts().size()); };
        FServer.Reset();
        return view;
    }
    // What the designer types into the caption box.
    static void TypeCaption(TAutoCodeDesignView &AView, const QString &AText)
    {
        AView.edtCaption->setText(AText);
        Q_EMIT AView.edtCaption->textEdited(AText);
    }
    // Modal designers are answered by a click on their button ABtn.
    void AnswerDesignersWith(QPushButton *TAutoCodeDesignView::*AButton, const QString &ACaption = QString())
    {
        SetShowModalForm([this, AButton, ACaption](QDialog &AForm) {
            auto *designer = dynamic_cast<TAutoCodeDesignView *>(&AForm);
            if (!designer)
                return Answer(AForm);
            ShownDesigners << designer->edtCaption->text();
            if (!ACaption.isEmpty())
                TypeCaption(*designer, ACaption);
            (designer->*AButton)->click();
            return designer->GetModalResult();
        });
    }

    QStringList ShownDesigners;
};

TEST_F(TDataSpecDesignRunTest, a_changed_spec_is_saved_before_its_test_dialog_opens)
{
    const std::unique_ptr<TTestedAutoCodeView> view = OpenContractNumber();
    ASSERT_TRUE(view);
    TypeCaption(*view, QStringLiteral("合同编号3"));

    view->TestDataSpec();

    EXPECT_EQ(view->TestViewsAfterPosts, QList<int>{1});
    EXPECT_EQ(FServer.Get(QStringLiteral("/app/dataspec/func_code1"))->GetString(QStringLiteral("caption")),
              QStringLiteral("合同编号3"));
    EXPECT_FALSE(view->GetIsChanged());
    EXPECT_EQ(view->GetModalResult(), 0) << "the dialog stays open";
}

TEST_F(TDataSpecDesignRunTest, an_unchanged_spec_is_tested_without_a_save_and_a_failed_save_tests_nothing)
{
    const std::unique_ptr<TTestedAutoCodeView> view = OpenContractNumber();
    ASSERT_TRUE(view);

    view->TestDataSpec();
    TypeCaption(*view, QStringLiteral(" "));
    view->TestDataSpec();

    EXPECT_EQ(view->TestViewsAfterPosts, QList<int>{0});
    EXPECT_TRUE(Posts().isEmpty());
    EXPECT_TRUE(WasShown(QStringLiteral("名称不能为空,请输入一个正确的名称")));
}

TEST_F(TDataSpecDesignRunTest, the_test_button_shows_for_a_stand_alone_spec_and_runs_the_test)
{
    const std::unique_ptr<TTestedAutoCodeView> view = OpenContractNumber();
    ASSERT_TRUE(view);
    QPushButton test(view.get());

    view->InitTestButton(&test);
    view->InitTestButton(&test);
    test.click();

    EXPECT_EQ(view->TestViewsAfterPosts, QList<int>{0}) << "one run per click however often the button is set up";
}

class TOwnerExecuteTest : public TDataSpecDesignRunTest
{
protected:
    void SetUp() override
    {
        TDataSpecDesignRunTest::SetUp();
        Owner.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(
            R"({"name":"订单","tableMapList":[{"name":"t0","tableCaption":"订单"},{"name":"t1","tableCaption":"明细"}]})")));
        Spec.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(
            R"({"type":1,"name":"n1","caption":"订单号","formatList":[{"type":"text","value":"DD"}]})")));
        Record.Init(FServer.Url(QStringLiteral("/app/dataspec/func_code1")), &Rules, FService);
    }
    bool Execute() { return TOrviDataSpecDesignBaseView::OwnerExecute<TAutoCodeDesignView>(Record, &Owner, Spec); }

    TOrviUserTemplate Owner;
    TOrviAutoCodeDefine Spec;
    TOrviResourceRule Rules;
    TOrviBizPageService Record;
};

TEST_F(TOwnerExecuteTest, cancelling_answers_false_and_leaves_the_callers_spec_as_it_was)
{
    const QString before = Spec.SaveToJson()->AsJson();
    AnswerDesignersWith(&TAutoCodeDesignView::btnCancel);

    EXPECT_FALSE(Execute());

    EXPECT_EQ(ShownDesigners, QStringList{QStringLiteral("订单号")});
    EXPECT_EQ(Spec.SaveToJson()->AsJson(), before);
}

TEST_F(TOwnerExecuteTest, ok_writes_the_edit_back_without_posting)
{
    AnswerDesignersWith(&TAutoCodeDesignView::btnOK, QStringLiteral("订单 编号"));

    EXPECT_TRUE(Execute());

    EXPECT_EQ(Spec.Caption, QStringLiteral("订单编号"));
    EXPECT_EQ(Spec.FormatList().Count(), 1);
    EXPECT_TRUE(Posts().isEmpty());
}

TEST_F(TOwnerExecuteTest, owner_tables_are_named_from_the_own_template)
{
    TAutoCodeDesignView view;
    view.SetOwnerTemplate(&Owner);
    TOrviTableMap *master = Owner.GetMasterTableMap();
    ASSERT_TRUE(master);
    TOrviTableMap *detail = view.GetOwnerTableMap(QStringLiteral("本模板.明细"));
    ASSERT_TRUE(detail);
    QString alias;

    EXPECT_EQ(view.GetOwnerTablePath(master), QStringLiteral("本模板"));
    EXPECT_EQ(view.GetOwnerTablePath(detail), QStringLiteral("本模板.明细"));
    EXPECT_EQ(view.GetOwnerTableMap(QStringLiteral("本模板")), master);
    EXPECT_TRUE(view.GetTemplateAlias(&Owner, alias));
    EXPECT_EQ(alias, QStringLiteral("本模板"));
    EXPECT_FALSE(view.GetTemplateAlias(nullptr, alias));
}

TEST_F(TOwnerExecuteTest, an_owner_form_template_is_an_owner_of_type_form)
{
    TAutoCodeDesignView view;
    EXPECT_FALSE(view.IsOwnerFormTemplate());

    view.SetOwnerTemplate(&Owner);
    Owner.SetTemplateType(QStringLiteral("report"));
    EXPECT_FALSE(view.IsOwnerFormTemplate());
    Owner.SetTemplateType(QStringLiteral("form"));
    EXPECT_TRUE(view.IsOwnerFormTemplate());
}

} // namespace dataspecdesignruntest
