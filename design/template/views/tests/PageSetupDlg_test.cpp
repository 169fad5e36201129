// The designer's page setup dialog, driven through the modal hook: the
// macro inserts of the header and footer, what OK and Cancel write, and
// the design view's "打印设置" and preview opening it on the grid's own
// page setup.

#include "PageSetupDlg.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxCustomPageSetup.h"
#include "GxPageColontitle.h"
#include "GxPageSetupPages.h"
#include "GxSheetDialogHooks.h"
#include "OrviFieldMap.h"
#include "OrviMacroDefiner.h"
#include "OrviModalForm.h"
#include "OrviTableMap.h"
#include "TemplateDesignTestBed.h"
#include "VornSheetPageSetup.h"
#include "../../../../sheet/views/tests/GxPrintTestSupport.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <functional>

using namespace templatedesigntest;

namespace {

// Answers as a form would: a custom expression, and the fields 金额合计 and 客户.
class TFixedMacroDefiner : public IOrviMacroDefiner
{
public:
    // Writes the expression even when it is empty and returns false then, so an unset Expression
    // acts like a user who entered nothing.
    bool GetMacro(QString &AMacro) override
    {
        AMacro = Expression;
        return !AMacro.isEmpty();
    }
    void GetFormMacroList(QStringList &AMacroList) override { AMacroList << QStringLiteral("金额合计") << QStringLiteral("客户"); }
    // Goes in front of the field name inside the macro: 金额合计 becomes &[本表单.金额合计].
    QString GetFormMacroPrefix() override { return QStringLiteral("本表单."); }

    QString Expression;
};

// GoogleTest builds a new fixture for each test, so Setup and Definer start fresh and no page
// setup carries over from one test to the next.
class TPageSetupDlgTest : public TGxPdfPrinterTest
{
protected:
    void TearDown() override
    {
        // Both hooks outlast the test body, and some of them hold references to its locals. They
        // are cleared here so that no later dialog or message calls into variables that are gone.
        SetShowModalForm({});
        SheetMessageHook() = {};
        TGxPdfPrinterTest::TearDown();
    }

    // Runs Execute; AOnShown acts on the shown dialog, which closes as its
    // buttons leave it (Cancel when they leave it open).
    bool Execute(IOrviMacroDefiner *ADefiner, const std::function<void(TPageSetupDlg &)> &AOnShown)
    {
        // The cast is to a reference, so any other form showing up throws and fails the test.
        // Setting mrCancel first means a dialog that no button closes counts as cancelled.
        SetShowModalForm([&AOnShown](QDialog &AForm) {
            auto &dialog = dynamic_cast<TPageSetupDlg &>(AForm);
            dialog.setResult(mrCancel);
            AOnShown(dialog);
            return dialog.result();
        });
        return TPageSetupDlg::Execute(ADefiner, Setup);
    }
    static void Click(TPageSetupDlg &ADialog, const char *AButton)
    {
        ADialog.findChild<QPushButton *>(QLatin1String(AButton))->click();
    }
    // The header grid active with its current cell at (1, 1).
    static TGxCustomDataGrid &EnterHeader(TPageSetupDlg &ADialog)
    {
        // The insert buttons write to the current cell of the active grid, so the page and the
        // cell are both set before a test clicks one.
        ADialog.Pages().PageControl()->setCurrentWidget(ADialog.Pages().HeadFootPage());
        TGxCustomDataGrid &header = ADialog.Pages().PageHeaderGrid();
        header.ChangeCurrent(QPoint(1, 1), true, true);
        return header;
    }
    static QString HeaderText(TPageSetupDlg &ADialog) { return ADialog.Pages().PageHeaderGrid().GetCells(1, 1).GetText(); }

    TGxCustomPageSetup Setup;
    TFixedMacroDefiner Definer;
};

TEST_F(TPageSetupDlgTest, the_form_data_menu_and_the_custom_expression_insert_their_macros)
{
    Definer.Expression = QStringLiteral("本表单.客户+\"\"");
    QStringList items;
    QString inserted;

    // Two inserts in a row show that the second adds to the cell's text. The cell is then emptied,
    // so the part after the "|" comes from the custom expression alone.
    Execute(&Definer, [&](TPageSetupDlg &ADialog) {
        EnterHeader(ADialog);
        QMenu *menu = ADialog.findChild<QMenu *>(QStringLiteral("pmFormData"));
        // The menu is never popped up here, so the signal is sent by hand; the dialog fills the
        // form fields in response, and the actions are read afterwards.
        Q_EMIT menu->aboutToShow();
        for (const QAction *item : menu->actions())
            items << item->text();
        menu->actions().value(0)->trigger();
        Click(ADialog, "btnAddPageNumber");
        inserted = HeaderText(ADialog);
        ADialog.Pages().PageHeaderGrid().GetCells(1, 1).SetText(QString());
        Click(ADialog, "btnAddCustomMacro");
        inserted += u'|' + HeaderText(ADialog);
    });

    EXPECT_EQ(items, (QStringList{QStringLiteral("金额合计"), QStringLiteral("客户")}));
    // The field insert puts the caption and a colon before its macro, the page number wraps
    // &[Page] in its own words, and the custom expression is placed in &[ ] unchanged.
    EXPECT_EQ(inserted, u"金额合计:&[本表单.金额合计]第&[Page]页|&[本表单.客户+\"\"]");
}

TEST_F(TPageSetupDlgTest, without_a_macro_definer_the_macro_inserts_are_hidden_and_the_report_name_never_shows)
{
    Execute(nullptr, [](TPageSetupDlg &ADialog) {
        // isHidden tells whether the button itself was hidden. isVisible would also be false
        // whenever the dialog is not on screen, and so would prove nothing.
        EXPECT_TRUE(ADialog.findChild<QPushButton *>(QStringLiteral("btnAddCustomMacro"))->isHidden());
        EXPECT_TRUE(ADialog.findChild<QPushButton *>(QStringLiteral("btnFormData"))->isHidden());
        EXPECT_TRUE(ADialog.findChild<QPushButton *>(QStringLiteral("btnAddPageName"))->isHidden());
        EXPECT_EQ(ADialog.windowTitle(), u"页面设置");
    });
    // The counter-check: with a definer the form data button is there, so the hiding above comes
    // from the missing definer.
    Execute(&Definer, [](TPageSetupDlg &ADialog) {
        EXPECT_FALSE(ADialog.findChild<QPushButton *>(QStringLiteral("btnFormData"))->isHidden());
    });
}

TEST_F(TPageSetupDlgTest, ok_writes_the_header_and_the_zoom_and_cancel_writes_nothing)
{
    // Differs from both values typed below, so 120 can come only from OK, and 50 would show that
    // Cancel had written something.
    Setup.Zoom = 80;

    const bool confirmed = Execute(&Definer, [](TPageSetupDlg &ADialog) {
        EnterHeader(ADialog);
        Click(ADialog, "btnAddPageNumber");
        ADialog.findChild<QLineEdit *>(QStringLiteral("edtZoom"))->setText(QStringLiteral("120"));
        Click(ADialog, "btnOK");
    });

    EXPECT_TRUE(confirmed);
    EXPECT_EQ(Setup.Zoom, 120);
    // An assertion that ends the test, because the next line reads item 0 and needs it to exist.
    ASSERT_EQ(Setup.PageHeader().Count(), 1);
    EXPECT_EQ(Setup.PageHeader().GetItem(0).Caption, u"第&[Page]页");

    // The second dialog opens on the same Setup, which now holds 120. The 50 typed before Cancel
    // must not reach it.
    const bool cancelled = !Execute(&Definer, [](TPageSetupDlg &ADialog) {
        ADialog.findChild<QLineEdit *>(QStringLiteral("edtZoom"))->setText(QStringLiteral("50"));
        Click(ADialog, "btnCancel");
    });

    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Setup.Zoom, 120);
}

TEST_F(TPageSetupDlgTest, a_header_margin_that_is_no_number_keeps_the_dialog_open_with_the_current_margin)
{
    QStringList messages;
    // Collects the messages, so the warning about the empty margin can be compared and no message
    // box waits for a click.
    SheetMessageHook() = [&messages](const QString &AText) { messages << AText; };
    // The margin set here is the value the message must name: 7 is shown as 7.00 in the text
    // expected below.
    Setup.Margins().SetByIndex(msHeader, 7);

    const bool confirmed = Execute(&Definer, [](TPageSetupDlg &ADialog) {
        ADialog.findChild<QLineEdit *>(QStringLiteral("edtHeaderMargin"))->clear();
        Click(ADialog, "btnOK");
    });

    // OK was clicked, yet the result is still the mrCancel set beforehand: the dialog refused to
    // close.
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(messages, QStringList{QStringLiteral("输入为空, 系统取默认值7.00!")});
}

} // namespace

namespace {



// Runs the dialog from the design view itself, on the test bed's view and grid, where the tests
// above call it directly.
class TTemplateDesignPageSetupTest : public TTemplateDesignGridTest
{
protected:
    // AOnShown acts on the page setup dialog; other forms are answered as
    // the test bed answers them.
    void OnPageSetupShown(const std::function<void(TPageSetupDlg &)> &AOnShown)
    {
        // AOnShown is copied into the hook, since the dialog opens later, when the test triggers
        // the action and this call has long returned.
        SetShowModalForm([this, AOnShown](QDialog &AForm) {
            auto *dialog = dynamic_cast<TPageSetupDlg *>(&AForm);
            // Returning the test bed's answer for other forms keeps the scripted answers working
            // alongside this handler.
            if (!dialog)
                return Answer(AForm);
            dialog->setResult(mrCancel);
            AOnShown(*dialog);
            return dialog->result();
        });
    }
    void TearDown() override
    {
        // The selected printer is not part of the fixture, so it is reset as well; otherwise the
        // next test would start with this one's PDF printer.
        TTemplateDesignGridTest::TearDown();
        plat::CurrentPrinter::SelectNone();
    }
};

TEST_F(TTemplateDesignPageSetupTest, print_setup_opens_the_dialog_on_the_grids_own_page_setup_with_the_forms_fields)
{
    // A printer is chosen before the action runs, so the dialog does not depend on what is
    // installed on the machine.
    plat::CurrentPrinter::SelectPdf(quilltest::MakeTempDir(QStringLiteral("print")) + QStringLiteral("setup.pdf"));
    QStringList fields;
    OnPageSetupShown([&fields](TPageSetupDlg &ADialog) {
        QMenu *menu = ADialog.findChild<QMenu *>(QStringLiteral("pmFormData"));
        Q_EMIT menu->aboutToShow();
        for (const QAction *item : menu->actions())
            fields << item->text();
        ADialog.findChild<QLineEdit *>(QStringLiteral("edtZoom"))->setText(QStringLiteral("75"));
        ADialog.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });

    View->btnPrintSetup->trigger();

    // The zoom typed in the dialog arrives in the grid's own page setup, and the confirmed change
    // marks the template as changed.
    EXPECT_EQ(Grid->PageSetup().Zoom, 75);
    EXPECT_TRUE(fields.contains(QStringLiteral("下单日期"))) << fields.join(u',').toStdString();
    EXPECT_TRUE(View->GetIsChanged());
}

TEST_F(TTemplateDesignPageSetupTest, a_confirmed_page_setup_without_a_paper_shows_the_error_and_changes_nothing)
{
    plat::CurrentPrinter::SelectPdf(quilltest::MakeTempDir(QStringLiteral("print")) + QStringLiteral("nopaper.pdf"));
    // Remembers the zoom before the dialog opens, so the last check holds whatever the grid starts
    // with.
    const int zoom = Grid->PageSetup().Zoom;
    OnPageSetupShown([](TPageSetupDlg &ADialog) {
        // Index -1 leaves the combo box without a selection, which is the missing paper that OK
        // has to refuse.
        ADialog.findChild<QComboBox *>(QStringLiteral("cbbPaperSizeStyle"))->setCurrentIndex(-1);
        ADialog.findChild<QLineEdit *>(QStringLiteral("edtZoom"))->setText(QStringLiteral("60"));
        ADialog.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });

    View->btnPrintSetup->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("请选择纸张大小")));
    EXPECT_EQ(Grid->PageSetup().Zoom, zoom);
}

TEST_F(TTemplateDesignPageSetupTest, the_designers_macros_are_its_master_fields_and_an_empty_expression_is_none)
{
    TOrviMacroDefiner definer(*View);
    QStringList fields;
    // Starts with a text so the test can see GetMacro overwrite it: the macro ends up empty
    // although the call returns false.
    QString macro = QStringLiteral("old");
    // The form is answered with OK, so the false result comes from the empty expression and not
    // from a cancel.
    FAnswers = {mrOk};

    definer.GetFormMacroList(fields);
    const bool picked = definer.GetMacro(macro);

    EXPECT_EQ(fields.value(0), View->TemplateForm()->GetMasterTableMap()->Items(0)->Caption());
    EXPECT_TRUE(fields.contains(QStringLiteral("下单日期")));
    EXPECT_FALSE(picked);
    EXPECT_EQ(macro, QString());
    EXPECT_EQ(definer.GetFormMacroPrefix(), u"本表单.");
}

TEST_F(TTemplateDesignPageSetupTest, print_setup_without_a_grid_gives_the_hint)
{
    // Takes the active grid away before the action is triggered. The action must then answer with
    // the hint, as there is no page setup to open.
    View->SetActiveGrid(nullptr);

    View->btnPrintSetup->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("请先选择一个表格，再重试!")));
}

} // namespace
