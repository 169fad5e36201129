#include "CurrentPrinter.h"

#include "QuillTest.h"

#include <QtCore/QFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <gtest/gtest.h>

#include <cstdlib>

using plat::CurrentPrinter;
using plat::TCustomPaper;
using plat::TPrinterBackend;

namespace {

class PdfPrinter : public ::testing::Test
{
protected:
    void SetUp() override { CurrentPrinter::SelectPdf(FFileName); }
    void TearDown() override { CurrentPrinter::SelectNone(); }

    const QString FFileName = quilltest::MakeTempDir("printer") + "out.pdf";
};

} // namespace

TEST_F(PdfPrinter, starts_on_a4_portrait_at_600_dpi)
{
    const std::optional<plat::TPrinterDefaults> defaults = CurrentPrinter::DefaultPaper();

    ASSERT_EQ(CurrentPrinter::Backend(), TPrinterBackend::Pdf);
    ASSERT_NE(CurrentPrinter::Printer(), nullptr);
    EXPECT_EQ(CurrentPrinter::Printer()->resolution(), 600);
    EXPECT_TRUE(CurrentPrinter::Info().isNull());
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->PageWidth, 2100);
    EXPECT_EQ(defaults->PageHeight, 2970);
    EXPECT_FALSE(defaults->Landscape);
    EXPECT_FALSE(CurrentPrinter::Paper().has_value());
}

TEST_F(PdfPrinter, the_defaults_lie_as_the_printer_is_oriented)
{
    CurrentPrinter::Printer()->setPageOrientation(QPageLayout::Landscape);

    const std::optional<plat::TPrinterDefaults> defaults = CurrentPrinter::DefaultPaper();

    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->PageWidth, 2970);
    EXPECT_EQ(defaults->PageHeight, 2100);
    EXPECT_TRUE(defaults->Landscape);
}

TEST_F(PdfPrinter, a_custom_paper_reaches_the_printer_and_reads_back)
{
    const TCustomPaper paper{2970, 2100, true, true};

    ASSERT_TRUE(CurrentPrinter::SetPaper(paper));

    EXPECT_EQ(CurrentPrinter::Paper(), std::optional<TCustomPaper>(paper));
    QPrinter *printer = CurrentPrinter::Printer();
    EXPECT_EQ(printer->pageLayout().pageSize().size(QPageSize::Millimeter), QSizeF(297, 210));
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer->paperSource(), QPrinter::Manual);
}

TEST_F(PdfPrinter, a_paper_without_area_is_refused)
{
    EXPECT_FALSE(CurrentPrinter::SetPaper({0, 2970, false, true}));

    EXPECT_FALSE(CurrentPrinter::Paper().has_value());
    EXPECT_EQ(CurrentPrinter::Printer()->pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(PdfPrinter, selecting_a_printer_forgets_the_paper_settings)
{
    ASSERT_TRUE(CurrentPrinter::SetPaper({1000, 1500, false, false}));

    CurrentPrinter::SelectPdf(FFileName);

    EXPECT_FALSE(CurrentPrinter::Paper().has_value());
}

TEST_F(PdfPrinter, prints_a_pdf_file)
{
    {
        QPainter painter(CurrentPrinter::Printer());
        painter.drawLine(0, 0, 100, 100);
    }

    QFile file(FFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
}

TEST(CurrentPrinter, without_a_printer_nothing_is_answered_and_nothing_set)
{
    CurrentPrinter::SelectNone();

    EXPECT_EQ(CurrentPrinter::Backend(), TPrinterBackend::None);
    EXPECT_EQ(CurrentPrinter::Printer(), nullptr);
    EXPECT_FALSE(CurrentPrinter::DefaultPaper().has_value());
    EXPECT_FALSE(CurrentPrinter::SetPaper({2100, 2970, false, true}));
    EXPECT_FALSE(CurrentPrinter::Paper().has_value());
}

TEST(CurrentPrinter, an_unknown_system_printer_selects_none)
{
    CurrentPrinter::SelectSystem("no such printer here");

    EXPECT_EQ(CurrentPrinter::Backend(), TPrinterBackend::None);
}

TEST(CurrentPrinter, the_environment_chooses_the_backend)
{
    const QString file = quilltest::MakeTempDir("printer-env") + "env.pdf";
    const struct
    {
        QByteArray Value;
        TPrinterBackend Expected;
    } cases[] = {{"none", TPrinterBackend::None}, {"pdf:" + file.toUtf8(), TPrinterBackend::Pdf}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        qputenv("QUILL_PRINTER", c.Value);

        CurrentPrinter::SelectFromEnvironment();

        EXPECT_EQ(CurrentPrinter::Backend(), c.Expected);
    }
    EXPECT_EQ(CurrentPrinter::Printer()->outputFileName(), file);
    qunsetenv("QUILL_PRINTER");
    CurrentPrinter::SelectNone();
}
