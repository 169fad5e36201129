// The renderings of 订单明细: the grid's CSV and Excel exports and the
// toggle to a pivot rendering registered by the test.
#include "DetailBandFixture.h"

#include "CodePage.h"
#include "CurrentPrinter.h"
#include "GxCustomGridPrinter.h"
#include "GxGridExcelRW.h"
#include "OrviBizObjectSetRender.h"
#include "OrviExcelParams.h"
#include "OrviVornGridPrintParams.h"
#include "PdfOracle.h"
#include "Registry.h"
#include "VornSheetPageSetup.h"

#include <QtCore/QTemporaryDir>

using namespace detailbandtest;

namespace {

// Counts what the toggle asks of it.
class TTestPivotRender : public IOrviBizObjectSetRender
{
public:
    void Show(const QString &AParam) override { Shown.push_back(AParam); }
    void Hide() override { ++Hidden; }
    void Rebuild() override {}
    void Refresh() override {}
    void ActivateView(bool) override {}
    QString GetRenderName() const override { return QStringLiteral("pivotTableView"); }
    void UpdateToolBar(TOrviToolbarManager &) override {}

    // What it was asked to print, and the page setup that came with it.
    void Preview(TGxCustomGridPrinter &, IOrviPreviewParams *APreviewParams) override
    {
        auto *source = dynamic_cast<IOrviSrcPageSetupParams *>(APreviewParams);
        Printed << QStringLiteral("preview");
        PageSetup = source ? &source->GetSrcPageSetup() : nullptr;
    }
    void Print(TGxCustomGridPrinter &, const IOrviPrintParams &APrintParams) override
    {
        auto *source = dynamic_cast<const IOrviSrcPageSetupParams *>(&APrintParams);
        Printed << QStringLiteral("print from %1").arg(APrintParams.GetStartPrintNumber());
        PageSetup = source ? &source->GetSrcPageSetup() : nullptr;
    }

    QStringList Shown;
    int Hidden = 0;
    QStringList Printed;
    TVornSheetPageSetup *PageSetup = nullptr;
};

// Asked by the grid printer as the print starts: runs its probe, which may
// fail the print.
class TProbePrintParams : public TspInterfacedObject, public IOrviPrintParams
{
public:
    explicit TProbePrintParams(std::function<void()> AOnAsked) : FOnAsked(std::move(AOnAsked)) {}

    int GetStartPrintNumber() const override
    {
        FOnAsked();
        return 1;
    }
    bool IsShowDlg() const override { return false; }

private:
    std::function<void()> FOnAsked;
};

class TOrviBizObjectSetRenderTest : public TDetailBandTest
{
protected:
    void TearDown() override
    {
        TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory({});
        TDetailBandTest::TearDown();
    }
    // 订单明细 with 商品 as its only mapped column.
    TOrviVertExBizTable &OpenGoodsOnly()
    {
        for (const char16_t *caption : {u"数量", u"单价", u"金额"})
            FieldMap(Vert(), caption).Col = -1;
        Init();
        return VertSet();
    }
    QByteArray Csv(TOrviVertExBizTable &ASet)
    {
        const QString file = Dir.filePath(QStringLiteral("out.csv"));
        ASet.RenderToggle().CurrRender()->SaveToCSV(*TOrviExcelSaveParams::CreateCSV(file));
        QFile read(file);
        read.open(QIODevice::ReadOnly);
        return read.readAll();
    }
    // The written sheet read back into a fresh grid.
    void ReadBack(const QString &AFileName, TOrviDataGrid &AGrid)
    {
        TGxGridExcelRW reader;
        reader.Open(AFileName);
        reader.ReadSheet(AGrid, 0, 0, 0);
    }

    QTemporaryDir Dir;
};

} // namespace

TEST_F(TOrviBizObjectSetRenderTest, the_csv_quotes_a_text_with_a_comma_and_skips_empty_records)
{
    TOrviVertExBizTable &set = OpenGoodsOnly();
    CellOf(set, 0, u"商品").SetText(QStringLiteral("a,b"));
    CellOf(set, 2, u"商品").SetText(QStringLiteral("c"));

    EXPECT_EQ(Csv(set), QByteArray("\"a,b\"\r\nc\r\n"));
}

TEST_F(TOrviBizObjectSetRenderTest, the_csv_doubles_quotes_keeps_plain_texts_and_writes_the_ansi_code_page)
{
    Init();
    TOrviVertExBizTable &vert = VertSet();
    CellOf(vert, 0, u"商品").SetText(QStringLiteral("say \"hi\""));
    CellOf(vert, 0, u"数量").SetText(QStringLiteral("2"));
    CellOf(vert, 1, u"商品").SetText(QStringLiteral("华东\n二行"));
    CellOf(vert, 2, u"商品").SetText(QStringLiteral("华南"));

    const QStringList lines = plat::FromAnsi(Csv(vert)).split(QStringLiteral("\r\n"));

    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"say \"\"hi\"\"\",2,"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"华东\n二行\","))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("华南,"))) << lines[2].toStdString();
    EXPECT_TRUE(Csv(vert).contains(plat::ToAnsi(QStringLiteral("华南"))));
}

TEST_F(TOrviBizObjectSetRenderTest, csv_fields_are_quoted_only_when_they_must_be)
{
    const std::pair<QString, QString> cases[] = {
        {"plain", "plain"}, {"a,b", "\"a,b\""}, {"q\"t", "\"q\"\"t\""},
        {"l\rf", "\"l\rf\""}, {"l\nf", "\"l\nf\""}, {"", ""},
    };
    for (const auto &[text, field] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(TOrviMultiBizObjectSetRender::CsvField(text), field);
    }
}

TEST_F(TOrviBizObjectSetRenderTest, csv_texts_that_a_spreadsheet_would_run_as_formulas_get_a_leading_apostrophe)
{
    const std::pair<QString, QString> texts[] = {
        {"=1+1", "'=1+1"},
        {"+SUM(1)", "'+SUM(1)"},
        {"-2+3", "'-2+3"},
        {"@SUM(1)", "'@SUM(1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {R"x(=HYPERLINK("https://x/?d="&B2&C2,"详情"))x", R"x("'=HYPERLINK(""https://x/?d=""&B2&C2,""详情"")")x"},
        {"a=1", "a=1"},
        {"'=1", "'=1"},
    };
    for (const auto &[text, field] : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(TOrviMultiBizObjectSetRender::CsvField(text), field);
    }
    EXPECT_EQ(TOrviMultiBizObjectSetRender::CsvField(QStringLiteral("-5"), TOrviCsvValue::Number), "-5");
    EXPECT_EQ(TOrviMultiBizObjectSetRender::CsvField(QStringLiteral("-1,5"), TOrviCsvValue::Number), "\"-1,5\"");
}

TEST_F(TOrviBizObjectSetRenderTest, the_csv_writes_typed_formula_texts_as_texts_and_numbers_as_numbers)
{
    Init();
    TOrviVertExBizTable &vert = VertSet();
    const QString typed[] = {"=1+1", "+SUM(1)", "-2+3", "@SUM(1)"};
    for (int row = 0; row < 4; ++row)
        CellOf(vert, row, u"商品").SetAsString(typed[row]);
    CellOf(vert, 0, u"数量").SetAsFloat(-5);

    const QStringList lines = plat::FromAnsi(Csv(vert)).split(QStringLiteral("\r\n"));

    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("'=1+1,-5,"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("'+SUM(1),"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("'-2+3,"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("'@SUM(1),"))) << lines[3].toStdString();
}

TEST_F(TOrviBizObjectSetRenderTest, a_table_sharing_its_grid_exports_its_range_with_title_rows_and_gets_xls_appended)
{
    Init();
    TOrviVertExBizTable &set = VertSet();
    CellOf(set, 0, u"商品").SetText(QStringLiteral("甲"));
    Grid.GetCells(1, 4).SetText(QStringLiteral("标题"));
    const QString file = Dir.filePath(QStringLiteral("x.txt"));

    set.RenderToggle().CurrRender()->SaveToExcel(TOrviExcelSaveParams(file, QStringLiteral("明细"), 1), nullptr);

    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".xls")));
    TOrviDataGrid back;
    ReadBack(file + QStringLiteral(".xls"), back);
    EXPECT_EQ(back.GetCells(0, 0).GetText(), QStringLiteral("标题"));
    EXPECT_EQ(back.GetCells(0, 1).GetText(), QStringLiteral("甲"));
}

TEST_F(TOrviBizObjectSetRenderTest, a_table_alone_on_its_grid_exports_the_whole_grid)
{
    // 订单明细 alone: the master and 收款计划 leave the grid's mappings.
    for (TOrviTableMap *table : {Template->TableMaps().Items(0), &Horz()}) {
        table->GridName = QStringLiteral("other");
        for (int i = 0; i < table->Count(); ++i)
            if (table->Items(i)->Col >= 0)
                table->Items(i)->SetGridName(QStringLiteral("other"));
    }
    TOrviDataGrid other;
    static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "other", "other"))->SetGrid(&other);
    other.SetColCount(7);
    other.SetRowCount(14);
    Init();
    TOrviVertExBizTable &set = VertSet();
    ASSERT_TRUE(set.IsOnlyMapedOneTable());
    Grid.GetCells(1, 1).SetText(QStringLiteral("顶部"));
    const QString file = Dir.filePath(QStringLiteral("all.xls"));

    set.RenderToggle().CurrRender()->SaveToExcel(TOrviExcelSaveParams(file, QStringLiteral("明细"), 1), nullptr);

    TOrviDataGrid back;
    ReadBack(file, back);
    bool found = false;
    for (std::int32_t row = 0; row < back.RowCount() && !found; ++row)
        for (std::int32_t col = 0; col < back.ColCount() && !found; ++col)
            found = back.GetCells(col, row).GetText() == QStringLiteral("顶部");
    EXPECT_TRUE(found) << "rows above the table are written";
}

TEST_F(TOrviBizObjectSetRenderTest, toggling_the_pivot_rendering_twice_shows_it_then_the_grid)
{
    TTestPivotRender *pivot = nullptr;
    TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory([&pivot](TOrviBizObjectSetRenderToggle &) {
        auto made = std::make_unique<TTestPivotRender>();
        pivot = made.get();
        return made;
    });
    Init();
    TOrviBizObjectSetRenderToggle &toggle = VertSet().RenderToggle();

    toggle.Toggle(QStringLiteral("pivotTableView"), QStringLiteral("p"), true);

    EXPECT_EQ(toggle.GetCurrRenderName(), QStringLiteral("pivotTableView"));
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->Shown, QStringList{"p"});

    toggle.Toggle(QStringLiteral("PivotTableView"), {}, true);

    EXPECT_EQ(toggle.GetCurrRenderName(), QStringLiteral("dataListView"));
    EXPECT_EQ(pivot->Hidden, 1);
    EXPECT_TRUE(toggle.GetIsDefView());
}

TEST_F(TOrviBizObjectSetRenderTest, without_a_pivot_factory_the_name_is_an_unknown_rendering)
{
    Init();

    EXPECT_EQ(MessageOf([this] { VertSet().RenderToggle().Toggle(QStringLiteral("pivotTableView"), {}, true); }),
              QStringLiteral("明细区域的显示器[pivotTableView]未实现，请联系开始人员检查！"));
    EXPECT_EQ(VertSet().RenderToggle().GetCurrRenderName(), QStringLiteral("dataListView"));
}

namespace {

// Printing to a PDF file of the test's folder.
class TOrviBizObjectSetPrintTest : public TOrviBizObjectSetRenderTest
{
protected:
    void SetUp() override
    {
        TOrviBizObjectSetRenderTest::SetUp();
        plat::CurrentPrinter::SelectPdf(FileName);
    }
    void TearDown() override
    {
        plat::CurrentPrinter::SelectNone();
        plat::TRegistry().DeleteKey(QStringLiteral("Software\\Orvisoft\\Quillgrid\\PrinterForms\\PDF"));
        TOrviBizObjectSetRenderTest::TearDown();
    }
    // 订单明细 with a filter row shown and one record of 甲.
    TOrviVertExBizTable &OpenWithFilterRow()
    {
        Init();
        TOrviVertExBizTable &set = VertSet();
        set.SetOptions(set.GetOptions() | (1u << uboFilerRow));
        set.ShowFilerRow(true);
        CellOf(set, 0, u"商品").SetText(QStringLiteral("甲"));
        return set;
    }
    TTestPivotRender &ToPivot(TOrviVertExBizTable &ASet)
    {
        TTestPivotRender *pivot = nullptr;
        TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory([&pivot](TOrviBizObjectSetRenderToggle &) {
            auto made = std::make_unique<TTestPivotRender>();
            pivot = made.get();
            return made;
        });
        ASet.RenderToggle().Toggle(QStringLiteral("pivotTableView"), {}, true);
        return *pivot;
    }

    const QString FileName = Dir.filePath(QStringLiteral("print.pdf"));
    TVornGridPrinter Printer;
    const TspRef<TOrviPrintParams> Params{new TOrviPrintParams(1, false)};
};

} // namespace

TEST_F(TOrviBizObjectSetPrintTest, printing_the_tables_grid_hides_the_filter_row_meanwhile_and_shows_it_again)
{
    TOrviVertExBizTable &set = OpenWithFilterRow();
    QList<bool> visibleWhilePrinting;
    const TspRef<TProbePrintParams> probe(
        new TProbePrintParams([&] { visibleWhilePrinting << set.IsFilterRowVisible(); }));

    set.Print(nullptr, QStringLiteral("main"), &Printer, probe.get());

    ASSERT_EQ(quilltest::PdfPageCount(FileName), 1);
    const QString text = quilltest::PdfPageText(FileName, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("甲"))) << text.toStdString();
    EXPECT_EQ(visibleWhilePrinting, QList<bool>{false});
    EXPECT_TRUE(set.IsFilterRowVisible());
    EXPECT_EQ(Printer.Grid(), &Grid);
}

TEST_F(TOrviBizObjectSetPrintTest, another_area_or_another_printer_container_prints_nothing)
{
    TOrviVertExBizTable &set = OpenWithFilterRow();
    QObject other;

    set.Print(nullptr, QStringLiteral("other"), &Printer, Params.get());
    set.Print(nullptr, QStringLiteral("main"), &other, Params.get());
    set.Preview(nullptr, QStringLiteral("other"), &Printer);

    EXPECT_FALSE(QFile::exists(FileName));
    EXPECT_EQ(Printer.Grid(), nullptr);
    EXPECT_TRUE(set.IsFilterRowVisible());
}

TEST_F(TOrviBizObjectSetPrintTest, the_current_rendering_prints_with_the_form_grids_page_setup)
{
    TOrviVertExBizTable &set = OpenWithFilterRow();
    TTestPivotRender &pivot = ToPivot(set);

    set.Print(nullptr, QStringLiteral("main"), &Printer, TspRef<TOrviPrintParams>(new TOrviPrintParams(7, false)).get());
    set.Preview(nullptr, QStringLiteral("main"), &Printer);

    EXPECT_EQ(pivot.Printed, QStringList({"print from 7", "preview"}));
    EXPECT_EQ(pivot.PageSetup, &Grid.PageSetup());
    EXPECT_FALSE(QFile::exists(FileName));
}

TEST_F(TOrviBizObjectSetPrintTest, a_failed_print_shows_the_filter_row_again)
{
    TOrviVertExBizTable &set = OpenWithFilterRow();
    const TspRef<TProbePrintParams> failing(
        new TProbePrintParams([] { throw EOrviException(QStringLiteral("printer gone")); }));

    EXPECT_EQ(MessageOf([&] { set.Print(nullptr, QStringLiteral("main"), &Printer, failing.get()); }),
              QStringLiteral("printer gone"));

    EXPECT_TRUE(set.IsFilterRowVisible());
}

namespace {

// Asked by the workbook writer as it writes: notes what it is told to.
class TExportProbe : public TspInterfacedObject, public IOrviExportExcelContentParams
{
public:
    explicit TExportProbe(std::function<void()> AOnAsked) : FOnAsked(std::move(AOnAsked)) {}

    bool GetIsExportImageFile() const override
    {
        FOnAsked();
        return false;
    }
    void GetExportImagePath(const QString &, QString &, QString &) const override {}

private:
    std::function<void()> FOnAsked;
};

} // namespace

TEST_F(TOrviBizObjectSetRenderTest, the_tables_excel_export_hides_a_visible_filter_row_meanwhile_also_when_it_fails)
{
    Init();
    TOrviVertExBizTable &set = VertSet();
    set.SetOptions(set.GetOptions() | (1u << uboFilerRow));
    set.ShowFilerRow(true);
    QList<bool> visibleWhileWriting;
    const TspRef<TExportProbe> probe(new TExportProbe([&] { visibleWhileWriting << set.IsFilterRowVisible(); }));
    const QString file = Dir.filePath(QStringLiteral("list.xlsx"));

    set.SaveToExcel(file, QStringLiteral("明细"), 1, probe.get());

    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(visibleWhileWriting, QList<bool>{false});
    EXPECT_TRUE(set.IsFilterRowVisible());

    EXPECT_ANY_THROW(set.SaveToExcel(Dir.filePath(QStringLiteral("missing/list.xls")), QStringLiteral("明细"), 1));

    EXPECT_TRUE(set.IsFilterRowVisible());
}

TEST_F(TOrviBizObjectSetRenderTest, the_tables_csv_is_its_current_renderings)
{
    TOrviVertExBizTable &set = OpenGoodsOnly();
    CellOf(set, 1, u"商品").SetText(QStringLiteral("乙"));
    const QString file = Dir.filePath(QStringLiteral("set.csv"));

    set.SaveToCSV(file);

    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), Csv(set));
}
