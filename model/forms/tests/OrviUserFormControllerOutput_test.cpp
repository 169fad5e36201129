/*
 * Exercises what the controller gives out from an opened sales order: exports, form files, charts
 * and printed pages. The base fixture finds fields and cells by caption, and the fixtures derived
 * from it install what their path needs, such as converter hooks, a chart on the grid or a PDF
 * file as the current printer. Edits to the form's JSON must come before Open, while extra grids
 * are added after it. Results are checked at the far end, in the hook's recorded calls, the
 * written file, the drawn series or the finished PDF.
 */
#include "OrviUserFormController.h"

#include "../../../pivotchart/tests/ChartShapeTestKit.h"
#include "UserFormControllerFixture.h"
#include "Chart.h"
#include "ChartSeries.h"
#include "CurrentPrinter.h"
#include "GxPageColontitle.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataGrid.h"
#include "OrviExcelParams.h"
#include "OrviHorzExBizTable.h"
#include "OrviSession.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormLayout.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "PdfOracle.h"
#include "Registry.h"
#include "TestFiles.h"
#include "VornSheetPageSetup.h"

#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviUserFormControllerOutput_test {

using namespace modelformstest;

// The sales order's form opened by the controller. The form's JSON is the
// fixture's, edited per test.
class TControllerOutputTest : public TGridFormControllerFixture
{
protected:
    // The master's field of that caption in the form's JSON.
    plat::JsonPtr MasterField(const QString &ACaption) const
    {
        // The master is the first entry of tableMapList. The node returned belongs to FormJo, so
        // setting a value on it edits the form that Open will read; a caption that is not found
        // gives null.
        const plat::JsonPtr master =
            FormJo->Get(QStringLiteral("classInfo"))->Get(QStringLiteral("tableMapList"))->Elements().front();
        for (const plat::JsonPtr &field : master->Get(QStringLiteral("fieldMapList"))->Elements())
            if (field->GetString(QStringLiteral("caption")) == ACaption)
                return field;
        return {};
    }
    TOrviBizCell &MasterCell(const QString &ACaption) const
    {
        // Reads the opened form through the table manager, not the JSON, so it shows what a load
        // has changed. The caption must exist, because the cell found is dereferenced.
        TOrviBizObject &master = *Manager->GetMainBizObject();
        return *master.GetCellByField(master.FindFieldByCaption(ACaption));
    }
    // An empty result means that nothing was thrown, so comparing it with an expected message also
    // fails when the call wrongly succeeds.
    static QString MessageOf(const std::function<void()> &ACall)
    {
        try {
            ACall();
        } catch (const std::exception &E) {
            return QString::fromUtf8(E.what());
        }
        return {};
    }

};

// One call of the export chooser.
struct TExportCall
{
    QString UserName;
    QString TemplateName;
    // Compared by address only, to show that the form's own table manager is passed on and not
    // another one.
    TOrviUserFormBizTableManager *Tables;
    bool IsCSV;
    // Likewise an address; null stands for an export without parameters.
    IOrviExportExcelContentParams *Params;
};

TEST_F(TControllerOutputTest, exports_open_the_chooser_for_the_session_the_template_and_the_forms_tables)
{
    Open();
    // Called while this test has set no chooser: the export must then simply return.
    Controller->ExportToCSV();
    std::vector<TExportCall> calls;
    OrviUserFormControllerHooks().ExportChooser = [&](const TspRef<IOrviSessionInfo> &ASession,
                                                      TOrviUserTemplate &ATemplate,
                                                      TOrviUserFormBizTableManager &ATables, bool IsCSV,
                                                      IOrviExportExcelContentParams *AParams) {
        calls.push_back({ASession->GetUserName(), ATemplate.GetName(), &ATables, IsCSV, AParams});
    };
    // Held here for the length of the test, since the recorded call keeps just the bare pointer.
    const auto params = spNew<TOrviExportExcelContentParams>(true, QString());

    Controller->ExportToExcel(params.get());
    Controller->ExportToCSV();

    ASSERT_EQ(calls.size(), 2u);
    for (const TExportCall &call : calls) {
        EXPECT_EQ(call.UserName, FView->GetSessionInfo()->GetUserName());
        EXPECT_EQ(call.TemplateName, QStringLiteral("销售订单"));
        EXPECT_EQ(call.Tables, Manager.get());
    }
    // The calls are recorded in order: Excel first with the caller's parameters, then CSV, which
    // has none to pass.
    EXPECT_FALSE(calls[0].IsCSV);
    EXPECT_EQ(calls[0].Params, params.get());
    EXPECT_TRUE(calls[1].IsCSV);
    EXPECT_EQ(calls[1].Params, nullptr);
}

// A mapping that writes 客户 as "client" in the file; the controller only
// hands it to the converter.
class TControllerFormFileTest : public TControllerOutputTest
{
protected:
    void SetUp() override
    {
        TControllerOutputTest::SetUp();
        // Renames one key in the direction of the flag: 客户 to client when saving, client to 客户
        // when loading.
        OrviUserFormControllerHooks().FormFileValueConverter =
            [this](const plat::JsonPtr &AData, const TOrviImportMapConfigItem &AFormat, bool IsSaveFileConver) {
                // Keeps the direction of each call, so a test can tell a save (true) from a load
                // (false) and see that neither ran twice.
                Conversions << IsSaveFileConver;
                EXPECT_EQ(&AFormat, Format);
                const QString from = IsSaveFileConver ? QStringLiteral("客户") : QStringLiteral("client");
                const QString to = IsSaveFileConver ? QStringLiteral("client") : QStringLiteral("客户");
                // Works on a copy made by writing and parsing the JSON again, so the data handed
                // in by the controller stays as it was.
                const plat::JsonPtr converted = plat::TJsonNode::Parse(AData->AsJson());
                converted->Set(to, converted->Get(from));
                converted->Remove(from);
                return converted;
            };
        // The file's master values become the form's master table.
        OrviUserFormControllerHooks().NameValueTableBuilder = [this](TOrviUserTemplate &,
                                                                     const plat::JsonPtr &ANameValueJo) {
            // Starts from a copy of the form's own tables and replaces just the customer, value 1
            // of the master's first record. Other values in the file therefore have no effect on
            // what is loaded.
            const plat::JsonPtr tables = plat::TJsonNode::Parse(FormJo->Get(QStringLiteral("dataTableList"))->AsJson());
            const plat::JsonPtr master = tables->Elements().front();
            master->Get(QStringLiteral("valueList"))->Elements().front()->SetAt(
                1, plat::TJsonNode::String(ANameValueJo->GetString(QStringLiteral("客户"))));
            return tables;
        };
        // Set before Open, so the count of 1 that the tests expect after a load also shows that
        // neither opening nor saving reports a change.
        Controller->OnChanged = [this] { ++Changes; };
        Open();
    }

    // Stands for a mapping; never looked into.
    const int FormatToken = 0;
    const TOrviImportMapConfigItem *Format = reinterpret_cast<const TOrviImportMapConfigItem *>(&FormatToken);
    // Nothing here creates the folder sub, so the save has to make it.
    const QString FileName = quilltest::MakeTempDir(QStringLiteral("form-file")) + QStringLiteral("sub/销售订单.OrviForm");
    // The file's object after its byte-order mark.
    plat::JsonPtr Written() const
    {
        const QByteArray bytes = quilltest::ReadFileBytes(FileName);
        // The mark is three bytes long; the parse below starts after it.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        return plat::TJsonNode::ParseUtf8(bytes.mid(3));
    }
    QList<bool> Conversions;
    int Changes = 0;
};

TEST_F(TControllerFormFileTest, a_mapped_save_and_load_go_through_the_converter_both_ways)
{
    // Saving turns 客户 into client. The test then edits the file under that name, and the load has
    // to bring the new value back under 客户.
    Controller->SaveToFile(FileName, Format);

    const plat::JsonPtr written = Written();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->GetString(QStringLiteral("client")), QStringLiteral("华为"));
    EXPECT_FALSE(written->Contains(QStringLiteral("客户")));
    written->SetString(QStringLiteral("client"), QStringLiteral("中兴"));
    // Written back without the byte-order mark, so the load must also accept a plain UTF-8 file.
    quilltest::WriteFileBytes(FileName, written->AsJson().toUtf8());

    Controller->LoadFromFile(FileName, Format);

    // One conversion for the save and one for the load, in that order.
    EXPECT_EQ(Conversions, (QList<bool>{true, false}));
    EXPECT_EQ(MasterCell(QStringLiteral("客户")).AsString(), QStringLiteral("中兴"));
    EXPECT_EQ(Changes, 1);
}

TEST_F(TControllerFormFileTest, without_a_mapping_the_file_holds_the_forms_own_names)
{
    Controller->SaveToFile(FileName, nullptr);
    Controller->LoadFromFile(FileName, nullptr);

    // The converter hook is installed here as well; the null mapping alone keeps it from being
    // called.
    EXPECT_TRUE(Conversions.isEmpty());
    const plat::JsonPtr written = Written();
    EXPECT_EQ(written->GetString(QStringLiteral("客户")), QStringLiteral("华为"));
    EXPECT_EQ(MasterCell(QStringLiteral("客户")).AsString(), QStringLiteral("华为"));
    // The loaded customer equals the one already in the form, yet the load still counts as a
    // change.
    EXPECT_EQ(Changes, 1);
}

// A bar chart of 订单明细's 数量 on the form's grid, labelled by 商品.
class TControllerChartTest : public TControllerOutputTest
{
protected:
    void SetUp() override
    {
        TControllerOutputTest::SetUp();
        // The registrations come first: the series class is looked up by name further down and has
        // to be known by then.
        RegisterGridShapesLibrary();
        charttest::RegisterKinds();
        RegisterGridChartShapeFactory();
        // The shape is on the grid before the form is opened, so the open itself can render it.
        Chart = std::make_shared<GxShapeBases::TGxGridChartShape>(Grid);
        Grid.AddShape(Chart);
        Chart->SetBounds(300, 20, 180, 120);
        const plat::JsonPtr bind = charttest::Json(charttest::OrderBar("数量").constData());
        // The lookup returns a function that makes the series for the chart's style. The series
        // reads its binding before it is moved into the chart.
        auto series = TOrviSeriesRegiester::FindRegSeriesClass(bind->GetString(QStringLiteral("seriesType")))(
            Chart->Style());
        series->ReadFromJson(bind);
        Chart->AddSeries(std::move(series));
    }
    // Gives an empty list both when nothing has been drawn and when the series was cleared, so the
    // tests can take empty as not rendered.
    QStringList Labels() const
    {
        QStringList labels;
        if (Chart->DrawChart())
            for (const plat::ChartPoint &point : Chart->DrawChart()->Series(0)->Points())
                labels << point.Label;
        return labels;
    }
    std::shared_ptr<GxShapeBases::TGxGridChartShape> Chart;
};

TEST_F(TControllerChartTest, the_charts_render_on_open_and_again_when_their_table_is_reported_changed)
{
    Open();
    const QStringList opened = Labels();
    EXPECT_EQ(opened.mid(0, 3), (QStringList{"笔记本", "鼠标", "键盘"}));
    // Empties the drawn points without touching the data, so labels can come back only through a
    // new render.
    Chart->DrawChart()->Series(0)->Clear();

    // 收款计划 has no chart: nothing renders for it, even after the debounce.
    Controller->UpdateChartView(QStringLiteral("tableDefine2"));
    // The condition is never true, so this waits out the full 500 milliseconds.
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_TRUE(Labels().isEmpty());
    Controller->UpdateChartView(QStringLiteral("tableDefine1"));
    // Still empty directly after the report: the render is delayed, and the wait below sees it
    // arrive.
    EXPECT_TRUE(Labels().isEmpty());
    EXPECT_TRUE(quilltest::WaitFor([&] { return Labels() == opened; }));

    Chart->DrawChart()->Series(0)->Clear();
    Open();
    // Checked without a wait, because opening renders at once and not after the delay.
    EXPECT_EQ(Labels(), opened);
}

// The opened form printing to a PDF file; extra top grids of the form carry
// ARowCount rows of 20 pixels each, 51 of them to an A4 page, with the
// page numbers in their footers.
class TControllerPrintTest : public TControllerOutputTest
{
protected:
    void SetUp() override
    {
        TControllerOutputTest::SetUp();
        // Selected for the whole process, not just this fixture, which is why TearDown has to undo
        // it.
        plat::CurrentPrinter::SelectPdf(FileName);
    }
    void TearDown() override
    {
        plat::CurrentPrinter::SelectNone();
        // Removes the settings stored for the PDF printer, so that they do not carry over into a
        // later test.
        plat::TRegistry().DeleteKey(QStringLiteral("Software\\Orvisoft\\Quillgrid\\PrinterForms\\PDF"));
        TControllerOutputTest::TearDown();
    }
    TOrviDataGrid &AddTopGrid(const QString &AName, int ARowCount, const QString &AFooter)
    {
        // The vector holds pointers, so the reference returned stays valid when more grids are
        // added.
        TOrviDataGrid &grid = *ExtraGrids.emplace_back(std::make_unique<TOrviDataGrid>());
        grid.setObjectName(AName);
        grid.SetDefaultRowHeight(20);
        grid.SetDefaultColWidth(80);
        grid.SetColCount(3);
        grid.SetRowCount(ARowCount);
        // Starts at 1 and leaves row 0 blank. Texts join name and row, so the first filled row of
        // the grid three reads three1.
        for (int row = 1; row < ARowCount; ++row)
            grid.GetCells(1, row).SetText(QStringLiteral("%1%2").arg(AName).arg(row));
        grid.PageSetup().PageFooter().Add().Caption = AFooter;
        AddSheet(grid);
        return grid;
    }

    const QString FileName = quilltest::MakeTempDir(QStringLiteral("print")) + QStringLiteral("form.pdf");
    std::vector<std::unique_ptr<TOrviDataGrid>> ExtraGrids;
};

TEST_F(TControllerPrintTest, without_a_name_the_job_is_named_after_the_main_records_keys_and_the_template)
{
    // The key flags are part of the template and are therefore set before Open.
    MasterField(QStringLiteral("订单编号"))->Set(QStringLiteral("isPrimaryKey"), plat::TJsonNode::Boolean(true));
    MasterField(QStringLiteral("客户"))->Set(QStringLiteral("isPrimaryKey"), plat::TJsonNode::Boolean(true));
    Open();

    Controller->Print(nullptr, QString(), false, {});
    // The values of the key fields come first and the template's name last, joined by underscores.
    EXPECT_EQ(plat::CurrentPrinter::Printer()->docName(), QStringLiteral("SO0001_华为_销售订单"));
    Controller->Print(nullptr, QStringLiteral("订单"), false, {});
    EXPECT_EQ(plat::CurrentPrinter::Printer()->docName(), QStringLiteral("订单"));
}

TEST_F(TControllerPrintTest, items_print_in_series_into_one_job_each_on_its_own_paper_numbering_on)
{
    Open();
    // The last placeholder is an expression: its 6 on the page shows that footers are calculated
    // and not just filled with page numbers.
    const QString footer = QStringLiteral("第&[Page]页/共&[TotalPages]页 &[2*3]");
    // At 51 rows to a portrait page, 81 rows take two pages (51 + 30). The 71 rows of the
    // landscape grid take three.
    AddTopGrid(QStringLiteral("two"), 81, footer);
    AddTopGrid(QStringLiteral("three"), 71, footer).PageSetup().Orientation = poLandscape;
    // The item missing names no sheet. It is passed over without an error and takes no page.
    const TOrviPrintItemList items{{QStringLiteral("two"), QStringLiteral("二")},
                                   {QStringLiteral("missing"), QStringLiteral("无")},
                                   {QStringLiteral("three"), QStringLiteral("三")}};
    const TspRef<IOrviCodeBlockContext> context = Controller->CreateExceuteContext(nullptr);

    Controller->Print(context.get(), QStringLiteral("订单"), false, items);

    // Two portrait and three landscape pages in one file: a separate job for each item would not
    // leave all five there.
    ASSERT_EQ(quilltest::PdfPageCount(FileName), 5);
    EXPECT_EQ(plat::CurrentPrinter::Printer()->docName(), QStringLiteral("订单"));
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        const QString text = quilltest::PdfPageText(FileName, page);
        // Numbers run on across the items and the total is that of the job, so the first page of
        // the second grid reads 第3页/共5页.
        EXPECT_TRUE(text.contains(QStringLiteral("第%1页/共5页 6").arg(page))) << text.toStdString();
        const QSizeF paper = quilltest::PdfPageSize(FileName, page);
        // Pages 1 and 2 are upright and pages 3 to 5 wide, so the paper changes within the job.
        EXPECT_EQ(paper.width() > paper.height(), page > 2);
    }
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 3).contains(QStringLiteral("three1")));
}

TEST_F(TControllerPrintTest, an_item_with_its_own_page_number_starts_there)
{
    Open();
    AddTopGrid(QStringLiteral("two"), 81, QStringLiteral("第&[Page]页"));
    // 121 rows fill three pages (51 + 51 + 19), which with the two of the first grid makes five.
    AddTopGrid(QStringLiteral("three"), 121, QStringLiteral("第&[Page]页"));
    // The third value of an item is its first page number. The second grid starts on the third
    // page of the file, so pages 3 to 5 are numbered 10 to 12.
    const TOrviPrintItemList items{{QStringLiteral("two"), QStringLiteral("二")},
                                   {QStringLiteral("three"), QStringLiteral("三"), 10}};

    Controller->Print(nullptr, QString(), false, items);

    ASSERT_EQ(quilltest::PdfPageCount(FileName), 5);
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 2).contains(QStringLiteral("第2页")));
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 3).contains(QStringLiteral("第10页")));
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 5).contains(QStringLiteral("第12页")));
}

TEST_F(TControllerPrintTest, without_items_only_a_single_top_grid_prints)
{
    Open();
    // Without items the form's own grid is printed, and its footer shows which total was used.
    Grid.PageSetup().PageFooter().Add().Caption = QStringLiteral("共&[TotalPages]页");

    Controller->Print(nullptr, QString(), false, {});

    ASSERT_EQ(quilltest::PdfPageCount(FileName), 1);
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 1).contains(QStringLiteral("共1页")));
    // A second top grid makes the choice unclear, so the same call now raises instead of picking
    // one.
    AddTopGrid(QStringLiteral("two"), 81, QString());
    EXPECT_EQ(MessageOf([&] { Controller->Print(nullptr, QString(), false, {}); }),
              QStringLiteral("还未配置表单的打印，请联系设计人员检查！"));
}

TEST_F(TControllerPrintTest, print_configuration_faults_raise_before_or_while_printing)
{
    Open();
    // The footer refers to a value of the form, which can be worked out only with a context; the
    // first call below passes null.
    AddTopGrid(QStringLiteral("two"), 81, QStringLiteral("&[本表单.编号]"));

    EXPECT_EQ(MessageOf([&] {
                  Controller->Print(nullptr, QString(), false, {{QStringLiteral("two"), QStringLiteral("二")}});
              }),
              QStringLiteral("打印相关操作的上下文丢失，请联系开发人员检查"));
    EXPECT_EQ(MessageOf([&] {
                  // An item with an empty sheet name is a fault of configuration, unlike a name
                  // that matches no sheet, which is skipped.
                  Controller->Print(nullptr, QString(), false, {{QString(), QStringLiteral("二")}});
              }),
              QStringLiteral("还未配置表单的打印预览，请联系设计人员检查！"));
    // Preview without a sheet name raises the same message as the empty item.
    EXPECT_EQ(MessageOf([&] { Controller->Preview(nullptr, QString(), QString()); }),
              QStringLiteral("还未配置表单的打印预览，请联系设计人员检查！"));
}

} // namespace OrviUserFormControllerOutput_test
