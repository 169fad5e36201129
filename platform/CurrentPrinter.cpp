#include "CurrentPrinter.h"

#include <QtCore/QMarginsF>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace plat {

namespace {

constexpr int PdfResolution = 600;

struct TPrinterState
{
    bool Selected = false;
    TPrinterBackend Backend = TPrinterBackend::None;
    std::unique_ptr<QPrinter> Printer;
    QPrinterInfo Info;
    std::optional<TCustomPaper> Paper;
};

TPrinterState &RawState()
{
    static TPrinterState state;
    return state;
}

TPrinterState &State()
{
    if (!RawState().Selected)
        CurrentPrinter::SelectFromEnvironment();
    return RawState();
}

void Install(TPrinterBackend ABackend, std::unique_ptr<QPrinter> APrinter, const QPrinterInfo &AInfo)
{
    TPrinterState &state = RawState();
    state.Selected = true;
    state.Backend = ABackend;
    state.Printer = std::move(APrinter);
    state.Info = AInfo;
    state.Paper.reset();
}

// Millimetres as hundredths, then tenths by integer division, as the page
// setup of the print system counts.
int Tenths(qreal AMillimetres)
{
    return int(std::lround(AMillimetres * 100)) / 10;
}

QPageSize DefaultPageSize(const TPrinterState &AState)
{
    return AState.Backend == TPrinterBackend::System ? AState.Info.defaultPageSize() : QPageSize(QPageSize::A4);
}

} // namespace

TPrinterBackend CurrentPrinter::Backend()
{
    return State().Backend;
}

QPrinter *CurrentPrinter::Printer()
{
    return State().Printer.get();
}

QPrinterInfo CurrentPrinter::Info()
{
    return State().Info;
}

void CurrentPrinter::SelectSystem(const QString &APrinterName)
{
    const QPrinterInfo info = APrinterName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                     : QPrinterInfo::printerInfo(APrinterName);
    if (info.isNull()) {
        SelectNone();
        return;
    }
    Install(TPrinterBackend::System, std::make_unique<QPrinter>(info, QPrinter::HighResolution), info);
}

void CurrentPrinter::SelectPdf(const QString &AFileName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(PdfResolution);
    printer->setOutputFileName(AFileName);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    Install(TPrinterBackend::Pdf, std::move(printer), QPrinterInfo());
}

void CurrentPrinter::SelectNone()
{
    Install(TPrinterBackend::None, nullptr, QPrinterInfo());
}

void CurrentPrinter::SelectFromEnvironment()
{
    const QString choice = qEnvironmentVariable("QUILL_PRINTER");
    if (choice == QLatin1String("none"))
        SelectNone();
    else if (choice.startsWith(QLatin1String("pdf:")))
        SelectPdf(choice.mid(4));
    else
        SelectSystem();
}

std::optional<TPrinterDefaults> CurrentPrinter::DefaultPaper()
{
    const TPrinterState &state = State();
    if (!state.Printer)
        return std::nullopt;
    const QSizeF size = DefaultPageSize(state).size(QPageSize::Millimeter);
    const bool landscape = state.Printer->pageLayout().orientation() == QPageLayout::Landscape;
    const int shorter = Tenths(std::min(size.width(), size.height()));
    const int longer = Tenths(std::max(size.width(), size.height()));
    return landscape ? TPrinterDefaults{longer, shorter, true} : TPrinterDefaults{shorter, longer, false};
}

bool CurrentPrinter::SetPaper(const TCustomPaper &APaper)
{
    TPrinterState &state = State();
    if (!state.Printer || APaper.Width <= 0 || APaper.Length <= 0)
        return false;
    const QPageSize size(QSizeF(APaper.Width / 10.0, APaper.Length / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    if (!state.Printer->setPageSize(size))
        return false;
    state.Printer->setPageOrientation(APaper.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    state.Printer->setPaperSource(APaper.ManualFeed ? QPrinter::Manual : QPrinter::Auto);
    state.Paper = APaper;
    return true;
}

std::optional<TCustomPaper> CurrentPrinter::Paper()
{
    return State().Paper;
}

} // namespace plat
