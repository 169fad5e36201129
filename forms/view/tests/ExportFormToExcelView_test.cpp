// The export chooser of the sales order 5001 opened in its page, reached
// through the view's export as a user reaches it: the chooser answered
// through the modal hook, its file dialogs through the client's choices,
// its messages through a recording reporter.

#include "ExportFormToExcelView.h"

#include "CodePage.h"
#include "ExportTestKit.h"
#include "NetViewsModalSpy.h"
#include "OrviExcelParams.h"
#include "OrviReporter.h"
#include "QuillTest.h"
#include "TestFiles.h"
#include "UserFormPageFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

#include <functional>

namespace ExportFormToExcelViewTest {

// Drives the export from SaveToExcel through the chooser and the save dialog to the written file,
// and checks what was shown, asked and written. A test opens the form, sets Answers and OnChooser,
// and then calls SaveToExcel; the modal hook runs Answer, which records the chooser and lets
// OnChooser act on it. Both must be set before the call, because chooser and dialogs are answered
// while it runs. Afterwards Shown, Asked, Reporter and the files in Folder hold the results.
const QString ExcelFilter = QStringLiteral(
    "所有Excel文件|*.xls;*.xlsx;*.xlsq|Excel97-2003文件(*.xls)|*.xls|Excel文件(*.xlsx)|*.xlsx|栖格表格文件(*.xlsq)|*.xlsq");

// What the chooser showed: its caption, the entries and, per entry as it
// was selected, whether the title-row choice showed; then its result.
struct TShown
{
    QString Caption;
    // Entries and TitleRows run in parallel: the flag at index i belongs to the entry at index i.
    QStringList Entries = {};
    QList<bool> TitleRows = {};
    int Result = 0;
};

class TExportChooser : public userformviewtest::TUserFormPageFixture<TUserFormView>
{
protected:
    void SetUp() override
    {
        TUserFormPageFixture::SetUp();
        // The cast to a reference throws if some other view opens, so an unexpected dialog does
        // not pass as the chooser.
        FSpy.OnView = [this](TApiView &AView) { Answer(dynamic_cast<TExportFormToExcelView &>(AView)); };
    }

    // Runs on the chooser once it was recorded; the test acts on it.
    std::function<void(TExportFormToExcelView &AView)> OnChooser;
    // One record per chooser opened; it stays empty when an export runs without one.
    std::vector<TShown> Shown;
    // Declared before Choices, which is built from it, as members are initialised in the order of
    // declaration. File names are appended to it directly, so it has to end in a separator.
    const QString Folder = quilltest::MakeEmptyTempDir(QStringLiteral("export-chooser"));
    // Save dialogs answered in turn with a file of Folder (none: cancelled), each recorded.
    quilltest::TSaveChoices Choices{Folder};
    // Short names for parts of Choices, bound by reference, so they must be declared after it. An
    // entry of std::nullopt cancels the dialog it answers.
    std::deque<std::optional<QString>> &Answers = Choices.Answers;
    const std::vector<TOrviFileChoice> &Asked = Choices.Asked;
    TOrviRecordingReporter Reporter;

    // The double click on the entry of that caption.
    static void DoubleClick(TExportFormToExcelView &AView, const QString &ACaption)
    {
        // ASSERT_EQ leaves just this helper, not the test that called it; the early return keeps
        // front() from being called on an empty list.
        const QList<QListWidgetItem *> found = AView.lstExportArea->findItems(ACaption, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << ACaption.toStdString();
        Q_EMIT AView.lstExportArea->itemDoubleClicked(found.front());
    }
    // The rows that name a product of 订单明细.
    static QStringList ProductRows(const QStringList &ARows)
    {
        // Keeps the order of the rows and any repeats, so comparing with the three products also
        // proves that none is written twice or out of order.
        QStringList found;
        for (const QString &row : ARows)
            for (const char *product : {"笔记本", "鼠标", "键盘"})
                if (row.contains(QString::fromUtf8(product)))
                    found << QString::fromUtf8(product);
        return found;
    }


private:
    void Answer(TExportFormToExcelView &AView)
    {
        TShown shown{AView.GetCaption()};
        for (int i = 0; i < AView.lstExportArea->count(); ++i) {
            shown.Entries << AView.lstExportArea->item(i)->text();
            // Each entry is selected in turn because the title-row choice depends on the
            // selection.
            AView.lstExportArea->setCurrentRow(i);
            // isHidden tells whether the box itself was hidden; isVisible would also be false
            // while a parent is not on screen.
            shown.TitleRows << !AView.cbbTitleRowConunt->isHidden();
        }
        // Puts the selection back on the first entry, so OnChooser starts from the same state
        // however many entries were visited.
        AView.lstExportArea->setCurrentRow(0);
        if (OnChooser)
            OnChooser(AView);
        // Read after OnChooser, since its action sets the result. The record is stored last, so
        // OnChooser cannot yet find it in Shown.
        shown.Result = AView.GetModalResult();
        Shown.push_back(shown);
    }

    netviewstest::TModalSpy FSpy;
    // Declared after Reporter and so destroyed before it: the scope ends while the reporter it
    // refers to still exists.
    TOrviReporterScope FReporterScope{Reporter};
};

} // namespace ExportFormToExcelViewTest

using namespace ExportFormToExcelViewTest;

TEST_F(TExportChooser, excel_offers_the_whole_form_and_each_detail_table_with_its_title_rows)
{
    Open();
    Answers = {QStringLiteral("lines.xlsx")};
    OnChooser = [](TExportFormToExcelView &AView) { DoubleClick(AView, QStringLiteral("订单明细")); };

    FView->SaveToExcel(false, {});

    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Caption, "导出选择");
    EXPECT_EQ(Shown[0].Entries, (QStringList{"整张表单", "订单明细", "收款计划"}));
    // The whole form has no title-row choice; the two detail tables have one.
    EXPECT_EQ(Shown[0].TitleRows, (QList<bool>{false, true, true}));
    EXPECT_EQ(Shown[0].Result, mrOk);
    ASSERT_EQ(Asked.size(), 1u);
    // The suggested name is the table's path with its dots turned into underscores, so a path
    // ending in ".订单明细" gives a name ending in "_订单明细".
    EXPECT_EQ(Asked[0].FileName, Set(QStringLiteral("订单明细")).GetPath().replace(u'.', u'_'));
    EXPECT_TRUE(Asked[0].FileName.endsWith(QStringLiteral("_订单明细"))) << Asked[0].FileName.toStdString();
    EXPECT_EQ(ProductRows(quilltest::WorkbookRows(Folder + QStringLiteral("lines.xlsx"))), (QStringList{"笔记本", "鼠标", "键盘"}));
}

TEST_F(TExportChooser, the_whole_form_goes_out_as_its_grid_under_the_templates_name)
{
    Open();
    Answers = {QStringLiteral("whole.xlsx")};
    OnChooser = [](TExportFormToExcelView &AView) { DoubleClick(AView, QStringLiteral("整张表单")); };

    FView->SaveToExcel(false, {});

    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Filter, ExcelFilter);
    EXPECT_EQ(Asked[0].FileName, "销售订单");
    const QStringList rows = quilltest::WorkbookRows(Folder + QStringLiteral("whole.xlsx"));
    EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("华为"))) << rows.join(u'\n').toStdString();
    EXPECT_EQ(ProductRows(rows), (QStringList{"笔记本", "鼠标", "键盘"}));
}

TEST_F(TExportChooser, csv_offers_the_detail_tables_alone_without_title_rows_and_quotes_its_fields)
{
    Open();
    Cell(QStringLiteral("订单明细"), 0, QStringLiteral("商品")).SetAsString(QStringLiteral("a,b"));
    // Emptying these four fields makes the second of the three rows blank; the first keeps a comma
    // and the third a quotation mark to be escaped.
    for (const char *field : {"商品", "数量", "单价", "金额"})
        Cell(QStringLiteral("订单明细"), 1, QString::fromUtf8(field)).SetAsString(QString());
    Cell(QStringLiteral("订单明细"), 2, QStringLiteral("商品")).SetAsString(QStringLiteral("c\"d"));
    struct TCase
    {
        QString Typed;
        QString Written;
    };
    // The extension is added unless the name already ends in it, in whatever case: "out2.CSV"
    // stays as typed, while "out3.txt" becomes "out3.txt.csv".
    const std::vector<TCase> cases = {{"out", "out.csv"}, {"out2.CSV", "out2.CSV"}, {"out3.txt", "out3.txt.csv"}};
    OnChooser = [](TExportFormToExcelView &AView) { DoubleClick(AView, QStringLiteral("订单明细")); };

    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Typed.toStdString());
        Answers = {item.Typed};

        FView->SaveToExcel(true, {});

        const QString text = plat::FromAnsi(quilltest::ReadFileBytes(Folder + item.Written));
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Three rows give two lines: the blank one is left out, and no heading is written, since
        // the first line already starts with data.
        ASSERT_EQ(lines.size(), 2) << text.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"a,b\","))) << lines[0].toStdString();
        // A quotation mark inside a field is doubled and the field enclosed, so c"d is written as
        // "c""d".
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"c\"\"d\","))) << lines[1].toStdString();
    }
    ASSERT_EQ(Shown.size(), cases.size());
    EXPECT_EQ(Shown[0].Entries, (QStringList{"订单明细", "收款计划"}));
    EXPECT_EQ(Shown[0].TitleRows, (QList<bool>{false, false}));
    EXPECT_EQ(Asked[0].FileName, "订单明细");
}

TEST_F(TExportChooser, a_template_of_one_table_exports_its_grid_without_the_chooser_even_for_csv)
{
    OpenEdited([](const plat::JsonPtr &AForm) {
        const plat::JsonPtr tables = AForm->Get("classInfo")->Get("tableMapList");
        // Removing index 1 until one entry is left keeps the first. The table definitions and the
        // data are cut alike, so they still match.
        while (tables->Count() > 1)
            tables->RemoveAt(1);
        const plat::JsonPtr data = AForm->Get("dataTableList");
        while (data->Count() > 1)
            data->RemoveAt(1);
    });
    Answers = {QStringLiteral("one.xlsx")};

    // CSV is asked for, yet the checks below expect the Excel filter and the xlsx extension: with
    // no detail table left, the form's grid is exported.
    FView->SaveToExcel(true, {});

    EXPECT_TRUE(Shown.empty());
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Filter, ExcelFilter);
    EXPECT_EQ(Asked[0].DefaultExt, "xlsx");
    EXPECT_EQ(Asked[0].FileName, "销售订单");
    EXPECT_TRUE(quilltest::WorkbookRows(Folder + QStringLiteral("one.xlsx")).join(u'\n').contains(QStringLiteral("华为")));
}

TEST_F(TExportChooser, a_failed_export_is_shown_and_the_chooser_stays_open)
{
    Open();
    // The first answer lies in a folder that does not exist, so writing fails; the second cancels
    // the dialog.
    Answers = {QStringLiteral("missing/lines.xlsx"), std::nullopt};
    // The result after each try: a cancelled file choice ends the chooser too.
    QList<int> results;
    OnChooser = [&](TExportFormToExcelView &AView) {
        // Entry 1 is the first detail table, as entry 0 is the whole form. It is tried twice in
        // the same chooser.
        AView.ActOnEntry(1);
        results << AView.GetModalResult();
        AView.ActOnEntry(1);
        results << AView.GetModalResult();
    };

    FView->SaveToExcel(false, {});

    ASSERT_EQ(Shown.size(), 1u);
    // 0 means no modal result was set, so the chooser is still open after the failure; the
    // cancelled dialog then ends it with mrOk.
    EXPECT_EQ(results, (QList<int>{0, mrOk}));
    ASSERT_EQ(Reporter.Messages().size(), 1u);
    EXPECT_EQ(Reporter.Messages()[0].Kind, TOrviMsgKind::Warning);
    EXPECT_TRUE(Reporter.Messages()[0].Text.startsWith(QStringLiteral("导出出错:"))) << Reporter.Messages()[0].Text.toStdString();
    // The failed try must leave nothing behind, hidden files and the missing folder included.
    EXPECT_TRUE(QDir(Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(TExportChooser, tables_on_two_grids_offer_the_grids_and_no_whole_form)
{
    OpenEdited([](const plat::JsonPtr &AForm) {
        const plat::JsonPtr formTemplate = AForm->Get("classInfo");
        formTemplate->SetString("styleFileUrl", "files/grids.xlsx");
        formTemplate->SetString("styleFileId", "grids");
        const plat::JsonPtr tables = formTemplate->Get("tableMapList");
        // The first table's fields that have a column, and the second table, go to the grid
        // "main"; the third table goes to "plan". This split is what makes the chooser list grids.
        for (const plat::JsonPtr &field : tables->At(0)->Get("fieldMapList")->Elements())
            if (field->Get("col"))
                field->SetString("gridName", "main");
        tables->At(1)->SetString("gridName", "main");
        const plat::JsonPtr plan = tables->At(2);
        plan->SetString("gridName", "plan");
        plan->SetString("gridRange", "2;1;6;2");
        for (int i = 0; i < 2; ++i)
            plan->Get("fieldMapList")->At(i)->SetInteger("row", i + 1);
    });
    Answers = {QStringLiteral("plan.xlsx")};
    OnChooser = [](TExportFormToExcelView &AView) { DoubleClick(AView, QStringLiteral("收款计划")); };

    FView->SaveToExcel(false, {});

    ASSERT_EQ(Shown.size(), 1u);
    // The entries are now the two grids, the first under the template's name, and neither offers
    // title rows.
    EXPECT_EQ(Shown[0].Entries, (QStringList{"销售订单", "收款计划"}));
    EXPECT_EQ(Shown[0].TitleRows, (QList<bool>{false, false}));
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Filter, ExcelFilter);
    EXPECT_EQ(Asked[0].FileName, "收款计划");
    const QStringList rows = quilltest::WorkbookRows(Folder + QStringLiteral("plan.xlsx"));
    EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("收款金额"))) << rows.join(u'\n').toStdString();
    // Text from the main grid must be absent, which shows that the chosen grid was exported alone.
    EXPECT_FALSE(rows.join(u'\n').contains(QStringLiteral("华为")));
}
