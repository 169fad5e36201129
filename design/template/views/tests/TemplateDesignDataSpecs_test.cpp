/*
 * Opens the data interface catalogue from the designer's command and checks what comes back to the
 * template: a newly added interface, the changed flag, the count on the button, and a save before
 * debugging. The fixture registers the real catalogue and auto number designer and restores the
 * earlier designer afterwards. Modal forms are not run; AnswerModals installs one handler that
 * recognises each form by type, so a dialog opened from within the catalogue comes back to the
 * same handler. The test's work therefore happens inside its callback, while the command is still
 * running.
 */
#include "TemplateDesignTestBed.h"

#include "AutoCodeDesignView.h"
#include "DataSpecSelectView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviDataSpecDefine.h"
#include "OrviTemplateFuncTest.h"
#include "OrviTemplateFunctions.h"
#include "OrviUserTemplate.h"

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

using namespace templatedesigntest;

namespace {

// The "数据接口" command of the saved 销售订单 (a list select 客户列表 and an
// auto number 订单编号规则) opens the real catalogue over the designer.
class TTemplateDesignDataSpecsTest : public TTemplateDesignPageTest
{
protected:
    void SetUp() override
    {
        TTemplateDesignPageTest::SetUp();
        TDataSpecSelectView::Register();
        // Setting a runner returns the one it replaces, which is kept so that TearDown can put it
        // back for tests that run later.
        FKeptAutoCode = TDataSpecSelectView::SetDesignView(
            lrtAutoCode, &TOrviDataSpecDesignBaseView::OwnerExecute<TAutoCodeDesignView>);
        // Starts from an unchanged designer, so a flag found set later comes from the command
        // under test.
        View->SetIsChanged(false);
    }
    void TearDown() override
    {
        TDataSpecSelectView::SetDesignView(lrtAutoCode, FKeptAutoCode);
        TTemplateDesignPageTest::TearDown();
    }

    // The catalogue runs ACatalogue when shown; auto number designers get
    // the caption 发票号 and are confirmed; other dialogs are answered as queued.
    void AnswerModals(const std::function<void(TDataSpecSelectView &)> &ACatalogue)
    {
        // The callback is copied into the handler, because the handler is called after
        // AnswerModals has returned.
        SetShowModalForm([this, ACatalogue](QDialog &AForm) {
            if (auto *catalogue = dynamic_cast<TDataSpecSelectView *>(&AForm)) {
                // Logs title and selected node before the callback runs, since the callback may
                // move the selection to another node.
                Catalogues << catalogue->windowTitle() + u'|' + catalogue->tvTemplate->currentItem()->text(0);
                ACatalogue(*catalogue);
                return 2;
            }
            if (auto *designer = dynamic_cast<TAutoCodeDesignView *>(&AForm)) {
                designer->edtCaption->setText(QStringLiteral("发票号"));
                // Setting the text from code does not emit textEdited in Qt, so the signal is sent
                // by hand for the designer to take it as typed.
                Q_EMIT designer->edtCaption->textEdited(QStringLiteral("发票号"));
                designer->btnOK->click();
                // The result is the one the OK click has left on the form, so a caption the
                // designer refused would not pass as confirmed.
                return designer->GetModalResult();
            }
            return Answer(AForm);
        });
    }
    static QStringList Captions(const TDataSpecSelectView &ACatalogue)
    {
        QStringList captions;
        // An own list: its rows below the header.
        for (int row = 1; row < ACatalogue.gridDataSpec->RowCount(); ++row)
            captions << ACatalogue.gridDataSpec->GetCells(1, row).GetText();
        return captions;
    }

    QStringList Catalogues;
    TDataSpecSelectView::TDesignRunner FKeptAutoCode;
};

} // namespace

TEST_F(TTemplateDesignDataSpecsTest, the_command_designs_the_templates_interfaces_and_a_new_one_marks_a_change)
{
    QStringList otherNodesShown;
    AnswerModals([&otherNodesShown](TDataSpecSelectView &ACatalogue) {
        for (const QTreeWidgetItem *node : ACatalogue.OtherNodes())
            if (!node->isHidden())
                otherNodesShown << node->text(0);
        // The form is never really shown, so visibility is asked relative to the form: would the
        // button show if its parent did?
        EXPECT_FALSE(ACatalogue.btnOk->isVisibleTo(&ACatalogue));
        ACatalogue.SelectKind(lrtAutoCode);
        ACatalogue.ChooseNode(ACatalogue.SelfNode());
        // Adding opens the auto number designer, which the same handler fills in and confirms
        // before this call returns. The new row can therefore be read on the next line.
        ACatalogue.mniAdd->trigger();
        EXPECT_EQ(Captions(ACatalogue).last(), QStringLiteral("发票号"));
    });

    View->btnFuncs->trigger();

    // Also proves that the callback ran, since its expectations would otherwise be skipped
    // silently, and guards the index below.
    ASSERT_EQ(Catalogues.size(), 1) << FShown.join(u'\n').toStdString();
    EXPECT_TRUE(Catalogues[0].startsWith(QStringLiteral("设计数据接口|公开("))) << Catalogues[0].toStdString();
    EXPECT_TRUE(otherNodesShown.isEmpty()) << otherNodesShown.join(u',').toStdString();
    // The saved template brings two interfaces, the list select and the auto number; 发票号 is the
    // third.
    EXPECT_EQ(View->TemplateForm()->Functions().Count(), 3);
    EXPECT_TRUE(View->GetIsChanged());
    EXPECT_EQ(View->btnFuncs->text(), QStringLiteral("数据接口(3)"));
}

TEST_F(TTemplateDesignDataSpecsTest, debugging_an_own_interface_saves_the_changed_template_first)
{
    QStringList tested;
    // Replaces the test view of list selects with one that only notes the interface's name. It
    // refers to a local list, so the old view is put back below.
    const auto keptTest = TOrviTemplateFuncTest::SetTestView(
        lrtListSelect, [&tested](QWidget *, const TOrviBizPageService &, TOrviDataSpecDefine &ADefine) {
            tested << ADefine.GetDataSpecName();
        });
    // A changed designer is the precondition: it gives the debug command something to save.
    View->SetIsChanged(true);
    FAnswers.push_back(mrYes); // "主表缺少主键数据项,是否还要继续保存!"
    QStringList pathsAtTest;
    AnswerModals([this, &pathsAtTest](TDataSpecSelectView &ACatalogue) {
        ACatalogue.SelectKind(lrtListSelect);
        ACatalogue.ChooseNode(ACatalogue.SelfNode());
        // Moves to the first row below the header, since the debug command works on the current
        // row.
        ACatalogue.gridDataSpec->ChangeCurrent(QPoint(1, 1), false, true);
        ACatalogue.btnDebug->click();
        // The request list is copied while the catalogue is still open, so a save made only after
        // it closed would not be counted.
        pathsAtTest = Paths();
    });

    View->btnFuncs->trigger();

    TOrviTemplateFuncTest::SetTestView(lrtListSelect, keptTest);
    EXPECT_EQ(tested, QStringList{QStringLiteral("func_list2")}) << FShown.join(u'\n').toStdString();
    EXPECT_TRUE(std::any_of(pathsAtTest.begin(), pathsAtTest.end(),
                            [](const QString &APath) { return APath.startsWith(u"POST "); }))
        << pathsAtTest.join(u'\n').toStdString();
    // The flag set at the start is gone, which shows that the designer took the template as saved.
    EXPECT_FALSE(View->GetIsChanged());
}
