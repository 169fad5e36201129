/*
 * Runs print and preview steps against a recording view with two areas and checks which printer,
 * document name, areas and first pages reach it. Print builds the JSON of a step, Run executes it
 * and Error gives the raised text. FForms answers the forms that would otherwise wait for a user.
 * The printer choice is process-wide and the printer labels live in a file, so SetUp redirects the
 * first to PDF files in a temporary directory and TearDown undoes both.
 */
#include "CodeBlockTestBed.h"
#include "CurrentPrinter.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "IniFile.h"
#include "ObjSelectView.h"
#include "OrviPrintProcedures.h"
#include "OrviProcedureRegister.h"
#include "OrviRunTimePrintItem.h"
#include "OrviSession.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace OrviPrintProceduresTest {

// The recording view's areas 订单 (grid1) and 明细 (grid2); the printers
// PDF-A and PDF-B beside the default printer (a PDF printer too), and the
// user's printer labels of the server of the view.
class TPrintProcedures : public logictest::TLogicFixture
{
protected:
    void SetUp() override
    {
        FView.ViewAreas = {{QStringLiteral("grid1"), QStringLiteral("订单")}, {QStringLiteral("grid2"), QStringLiteral("明细")}};
        FPreviousChoice = qgetenv("QUILL_PRINTER");
        qputenv("QUILL_PRINTER", "pdf:" + FDir.filePath(QStringLiteral("default.pdf")).toUtf8());
        plat::CurrentPrinter::SetPdfSystemPrinters({{QStringLiteral("PDF-A"), FDir.filePath(QStringLiteral("a.pdf"))},
                                                    {QStringLiteral("PDF-B"), FDir.filePath(QStringLiteral("b.pdf"))}});
        // The variable and the list of PDF printers are set first, because the selection made here
        // depends on the environment as it is at this moment.
        plat::CurrentPrinter::SelectFromEnvironment();
        FLabelsFile = TOrviLocalPrinterConfig::GetPrinterConfigFile(*FView.GetSessionInfo());
    }
    void TearDown() override
    {
        // Labels written by one test would otherwise still be found by the next, as the file lies
        // outside FDir's control.
        QFile::remove(FLabelsFile);
        plat::CurrentPrinter::SetPdfSystemPrinters({});
        qputenv("QUILL_PRINTER", FPreviousChoice);
        // Has to follow the restored variable, or the test's default.pdf would remain selected.
        plat::CurrentPrinter::SelectFromEnvironment();
    }

    void Label(const QString &ALabel, const QString &APrinter)
    {
        plat::TIniFile(FLabelsFile).WriteString(QStringLiteral("printer"), ALabel, APrinter);
    }
    // "print" with the items (view area name and page expression, "" for a series).
    static QString Print(const QString &AOwnKeys, const std::vector<std::pair<const char *, const char *>> &AItems)
    {
        QStringList items;
        // An empty page text makes the item a series without an expression; other text is stored
        // as an expression, to be evaluated when the step runs.
        for (const auto &[area, page] : AItems)
            items << (*page ? QStringLiteral(R"({"viewAreaName":"%1","pageNumberType":"Expression","pageNumberExpression":"%2"})")
                                  .arg(QString::fromUtf8(area), QString::fromUtf8(page))
                            : QStringLiteral(R"({"viewAreaName":"%1","pageNumberType":"Series"})").arg(QString::fromUtf8(area)));
        // AOwnKeys is pasted directly before printList, so it must be empty or end with a comma,
        // as in "printerLabel":"PDF-B", with its comma.
        return QStringLiteral(R"({"name":"print","caption":"打印",%1"printList":[%2]})").arg(AOwnKeys, items.join(u','));
    }
    bool Run(const QString &ASteps) { return blocktest::RunFormSteps(FView, &Template, ASteps); }
    QString Error(const QString &ASteps)
    {
        return logictest::RaisedLines([&] { Run(ASteps); });
    }

    logictest::TLogicTableFuncView FView{QStringLiteral("销售订单")};
    // Lists the forms shown in Shown; a test decides their result through Answer or, when it must
    // also work on the form, through OnShow.
    blocktest::TShownForms FForms;
    QTemporaryDir FDir;
    QByteArray FPreviousChoice;
    QString FLabelsFile;
};

TEST_F(TPrintProcedures, a_label_names_its_configured_printer_else_the_printer_of_its_name)
{
    Label(QStringLiteral("Office"), QStringLiteral("PDF-A"));
    Label(QStringLiteral("空"), QString());
    // OFFICE finds the label Office whatever its case and gives PDF-A. PDF-B is no label but an
    // existing printer, so the name itself is used. An empty label leaves the default printer in
    // place.
    const struct
    {
        const char *Label;
        const char *Printer;
    } cases[] = {{"OFFICE", "PDF-A"}, {"PDF-B", "PDF-B"}, {"", "PDF"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Label);
        FView.Records.clear();

        EXPECT_TRUE(Run(Print(QStringLiteral(R"("printerLabel":"%1",)").arg(QString::fromUtf8(c.Label)), {{"grid1", "1"}})));

        EXPECT_EQ(FView.Records, QStringList{QStringLiteral("Print  dlg=0 printer=%1 grid1:1").arg(QString::fromUtf8(c.Printer))});
        // The label's printer is current only while printing; afterwards the default one is
        // selected again.
        EXPECT_EQ(plat::CurrentPrinter::PrinterName(), QStringLiteral("PDF"));
    }
}

TEST_F(TPrintProcedures, the_configured_printer_of_a_label_is_given_or_its_absence_raised)
{
    Label(QStringLiteral("Office"), QStringLiteral("PDF-A"));

    EXPECT_EQ(TOrviLocalPrinterConfig::GetPrinter(*FView.GetSessionInfo(), QStringLiteral("office")), "PDF-A");
    // Unlike a print step, this lookup does not fall back to a printer of the same name: a label
    // missing from the file raises.
    EXPECT_EQ(logictest::RaisedLines([&] { TOrviLocalPrinterConfig::GetPrinter(*FView.GetSessionInfo(), QStringLiteral("前台")); }),
              QStringLiteral("本地打印配置文件中未找到【前台】的打印机标签"));
}

TEST_F(TPrintProcedures, a_label_without_printer_is_refused_before_printing)
{
    // HP-1 is not an installed printer, so this label is found but leads nowhere, while 前台 below
    // is neither a label nor a printer. The two cases raise different messages.
    Label(QStringLiteral("仓库"), QStringLiteral("HP-1"));

    EXPECT_EQ(Error(Print(QStringLiteral(R"("printerLabel":"仓库",)"), {{"grid1", "1"}})),
              QStringLiteral("打印机(仓库)【HP-1】未找到，请联系实施人员配置打印机!"));
    EXPECT_EQ(Error(Print(QStringLiteral(R"("printerLabel":"前台",)"), {{"grid1", "1"}})),
              QStringLiteral("没有打印机被指定为【前台】，请联系实施人员配置打印机!"));
    EXPECT_TRUE(FView.Records.isEmpty());
    EXPECT_EQ(plat::CurrentPrinter::PrinterName(), QStringLiteral("PDF"));
}

TEST_F(TPrintProcedures, first_pages_are_the_truncated_numbers_of_their_expressions)
{
    // 3.7 is cut to 3, not rounded to 4. The document name is an expression too: '单据'+'1' gives
    // 单据1.
    EXPECT_TRUE(Run(Print(QStringLiteral(R"("printType":"Sequence","documentName":"'单据'+'1'",)"),
                          {{"grid1", "3.7"}, {"grid2", ""}})));

    EXPECT_EQ(FView.Records, QStringList{"Print 单据1 dlg=0 printer=PDF grid1:3 grid2:series"});
    const TOrviRunTimePrintItem series(QStringLiteral("grid2"), QStringLiteral("明细"));
    // A series item counts on from the number it is given, so 4 becomes 5; an item with first page
    // 3 stays at 3.
    EXPECT_EQ(series.CalcPageNumber(4), 5);
    EXPECT_EQ(TOrviRunTimePrintItem(QStringLiteral("grid1"), QStringLiteral("订单"), 3).CalcPageNumber(4), 3);
}

TEST_F(TPrintProcedures, a_page_expression_giving_text_is_refused_and_the_default_printer_comes_back)
{
    // The first line names the step by its caption, the second carries the expression that failed.
    // The label matters here: PDF-B has to be given up again although the step fails.
    EXPECT_EQ(Error(Print(QStringLiteral(R"("printerLabel":"PDF-B",)"), {{"grid1", "'abc'"}})),
              QStringLiteral("执行[打印]操作时出错\n计算开始页码('abc')的结果非整数，请联系设计人员检查"));

    EXPECT_EQ(plat::CurrentPrinter::PrinterName(), QStringLiteral("PDF"));
    EXPECT_TRUE(FView.Records.isEmpty());
}

TEST_F(TPrintProcedures, the_print_dialog_shows_only_when_asked)
{
    // Without the key the dialog stays hidden, the same as isNotShowDialog true; only an explicit
    // false gives dlg=1.
    EXPECT_TRUE(Run(Print(QString(), {{"grid1", "1"}})));
    EXPECT_TRUE(Run(Print(QStringLiteral(R"("isNotShowDialog":false,)"), {{"grid1", "1"}})));

    EXPECT_EQ(FView.Records, QStringList({"Print  dlg=0 printer=PDF grid1:1", "Print  dlg=1 printer=PDF grid1:1"}));
}

TEST_F(TPrintProcedures, areas_the_view_lacks_are_left_out_without_a_choice)
{
    // Dropping the unknown area leaves one item, and a single item is printed without asking the
    // user to choose.
    EXPECT_TRUE(Run(Print(QString(), {{"gone", "1"}, {"grid2", "2"}})));

    EXPECT_EQ(FView.Records, QStringList{"Print  dlg=0 printer=PDF grid2:2"});
    EXPECT_TRUE(FForms.Shown.isEmpty());
}

TEST_F(TPrintProcedures, the_user_picks_the_areas_and_their_first_pages)
{
    QSize size;
    // The handler is called for the message box as well as for the choice form, so a failed cast
    // is expected and answered with OK.
    FForms.OnShow = [&](QDialog &AForm) {
        auto *view = dynamic_cast<TObjSelectView *>(&AForm);
        if (!view)
            return int(mrOk);
        size = view->size();
        TVornDataGrid &grid = view->GridObject();
        // Row 1 is grid1 and row 2 is grid2. The text abc is no whole number and brings up the
        // message; 5 turns the series item grid2 into one with a fixed first page; clearing the
        // check box of row 1 leaves grid2 alone to print.
        grid.GetCells(TObjSelectView::FirstObjCol + 1, 1).SetText(QStringLiteral("abc"));
        grid.GetCells(TObjSelectView::FirstObjCol + 1, 2).SetText(QStringLiteral("5"));
        grid.GetCheckBoxCells(TObjSelectView::CheckCol, 1).SetChecked(false);
        return int(mrOk);
    };

    EXPECT_TRUE(Run(Print(QString(), {{"grid1", "1"}, {"grid2", ""}})));

    EXPECT_EQ(FView.Records, QStringList{"Print  dlg=0 printer=PDF grid2:5"});
    ASSERT_EQ(FForms.Shown.size(), 2);
    EXPECT_TRUE(FForms.Shown[0].startsWith(QStringLiteral("form|请选择要打印的表格"))) << FForms.Shown[0].toStdString();
    EXPECT_TRUE(FForms.Shown[1].startsWith(QStringLiteral("%1|提示|请输入整数开始页码").arg(mtInformation)))
        << FForms.Shown[1].toStdString();
    EXPECT_EQ(size, QSize(426, 224));
}

TEST_F(TPrintProcedures, cancelling_the_choice_prints_nothing_and_goes_on)
{
    FForms.Answer = mrCancel;

    // Cancelling is not an error: the step still returns true, so the steps after it would run.
    EXPECT_TRUE(Run(Print(QString(), {{"grid1", "1"}, {"grid2", "2"}})));

    EXPECT_TRUE(FView.Records.isEmpty());
    EXPECT_EQ(FForms.Shown.size(), 1);
}

TEST_F(TPrintProcedures, a_series_page_cell_makes_the_item_a_series)
{
    FForms.OnShow = [](QDialog &AForm) {
        if (auto *view = dynamic_cast<TObjSelectView *>(&AForm))
            view->GridObject().GetCells(TObjSelectView::FirstObjCol + 1, 1).SetText(QStringLiteral("连续"));
        return int(mrOk);
    };

    EXPECT_TRUE(Run(Print(QString(), {{"grid1", "1"}, {"grid2", ""}})));

    EXPECT_EQ(FView.Records, QStringList{"Print  dlg=0 printer=PDF grid1:series grid2:series"});
}

TEST_F(TPrintProcedures, print_settings_keep_their_words)
{
    const auto read = [this](const QString &AJson) {
        auto procedure = TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("print"));
        procedure->InitBizTemplate(&Template);
        procedure->ReadFromJson(plat::TJsonNode::Parse(AJson));
        // Saving a clone instead of the procedure itself also shows that Clone copies every
        // setting compared below.
        return procedure->Clone()->SaveToJson()->AsJson();
    };

    // Known words are read in either case and written in their standard spelling, so sequence
    // becomes Sequence. The unknown page type Other falls back to Series, and its expression is
    // then dropped.
    EXPECT_EQ(read(QStringLiteral(R"({"name":"print","caption":"c","printType":"sequence","printList":[)"
                                  R"({"viewAreaName":"a","pageNumberType":"expression","pageNumberExpression":"2"},)"
                                  R"({"viewAreaName":"b","pageNumberType":"Other","pageNumberExpression":"2"}]})")),
              QStringLiteral(R"({"caption":"c","name":"print","documentName":"","printList":[)"
                             R"({"viewAreaName":"a","pageNumberType":"Expression","pageNumberExpression":"2"},)"
                             R"({"viewAreaName":"b","pageNumberType":"Series"}],"printType":"Sequence",)"
                             R"("printerLabel":"","isNotShowDialog":true})"));
    // An unknown print type reads as UserCustom, which is also what a new TOrviPrintDefine starts
    // with.
    EXPECT_TRUE(read(QStringLiteral(R"({"name":"print","printType":"x"})")).contains(u"\"printType\":\"UserCustom\""));
    EXPECT_EQ(TOrviPrintDefine().PrintType, ptUserCustom);
}

TEST_F(TPrintProcedures, one_area_is_previewed_at_once_and_of_several_the_users_choice)
{
    const QString preview = QStringLiteral(R"({"name":"preview","documentName":"'预览'","previewList":[%1]})");
    void *seen = nullptr;
    FForms.OnShow = [&](QDialog &AForm) {
        // The cast result is used unchecked, so this handler only suits runs in which the choice
        // form is the sole form shown.
        auto *view = dynamic_cast<TObjSelectView *>(&AForm);
        seen = view;
        // Selects the second area, grid2, which the accepted preview must then use.
        view->GridObject().SetCurRow(2);
        return FForms.Answer;
    };

    EXPECT_TRUE(Run(preview.arg(QStringLiteral(R"("gone","grid1")"))));
    // With no area left the view is still asked to preview, with an empty area name, and no choice
    // form appears.
    EXPECT_TRUE(Run(preview.arg(QStringLiteral(R"("gone")"))));
    EXPECT_EQ(seen, nullptr);
    EXPECT_TRUE(Run(preview.arg(QStringLiteral(R"("grid1","grid2")"))));
    FForms.Answer = mrCancel;
    EXPECT_TRUE(Run(preview.arg(QStringLiteral(R"("grid1","grid2")"))));

    // Four runs give three records: the cancelled one previews nothing. Only the two runs with
    // both areas showed a form.
    EXPECT_EQ(FView.Records, QStringList({"Preview 预览 grid1", "Preview 预览 ", "Preview 预览 grid2"}));
    ASSERT_EQ(FForms.Shown.size(), 2);
    EXPECT_TRUE(FForms.Shown[0].startsWith(QStringLiteral("form|请选择要预览的表格")));
}

} // namespace OrviPrintProceduresTest
