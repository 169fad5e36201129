/*
 * Holds the process's one current printer and its print job in a single static state, and offers
 * static methods to select a printer, list and describe printers, set paper and run a job. The
 * first call that goes through State() selects a printer from the environment. Selections end in
 * Install, which closes an open job, swaps the printer and forgets the paper. A job runs from
 * BeginDoc through NewPage to EndDoc, and the painter's existence is what marks it as open.
 */
#include "CurrentPrinter.h"

#include "PrinterForms.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMarginsF>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace plat {

namespace {

constexpr int PdfResolution = 600;

// The papers of the PDF printer, as a small office printer offers them.
constexpr QPageSize::PageSizeId PdfPageSizes[] = {QPageSize::A3,     QPageSize::A4,    QPageSize::A5,
                                                  QPageSize::JisB5,  QPageSize::Letter, QPageSize::Legal,
                                                  QPageSize::ExecutiveStandard};

// Backend, Printer and Info are replaced together by Install. PdfName has meaning only while
// Backend is Pdf, as it is not cleared when another backend is selected.
struct TPrinterState
{
    bool Selected = false;
    TPrinterBackend Backend = TPrinterBackend::None;
    TCustomPapers CustomPapers = TCustomPapers::Refused;
    std::unique_ptr<QPrinter> Printer;
    QPrinterInfo Info;
    std::optional<TCustomPaper> Paper;
    // The Pdf backend's printer name.
    QString PdfName;
    QList<TPdfSystemPrinter> PdfSystemPrinters;
    // The open job; it goes before its printer.
    std::unique_ptr<QPainter> Canvas;
    bool Aborted = false;
};

// Gives the state without selecting a printer. Code that runs during a selection has to use this
// one: Selected is still false then, and State() would start the selection again without end.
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

void Install(TPrinterBackend ABackend, std::unique_ptr<QPrinter> APrinter, const QPrinterInfo &AInfo,
             TCustomPapers ACustomPapers)
{
    // The painter draws on the old printer, so the job is closed before that printer is destroyed
    // below.
    CurrentPrinter::EndDoc();
    TPrinterState &state = RawState();
    if (APrinter)
        APrinter->setFullPage(true);
    state.Selected = true;
    state.Backend = ABackend;
    state.CustomPapers = ACustomPapers;
    state.Printer = std::move(APrinter);
    state.Info = AInfo;
    state.Paper.reset();
}

// Millimetres as hundredths, then tenths by integer division, as the page
// setup of the print system counts.
int Tenths(qreal AMillimetres)
{
    // The division cuts instead of rounding: 148.17 mm becomes 14817, then 1481, not 1482.
    // Rounding to hundredths first keeps a floating-point value just under 279.4 from ending as
    // 2793.
    return int(std::lround(AMillimetres * 100)) / 10;
}

QPageSize DefaultPageSize(const TPrinterState &AState)
{
    return AState.Backend == TPrinterBackend::System ? AState.Info.defaultPageSize() : QPageSize(QPageSize::A4);
}

bool IsPdfPrinter(const QString &AName)
{
    return RawState().Backend == TPrinterBackend::Pdf && AName == RawState().PdfName;
}

// The pointer leads into the stored list and holds until SetPdfSystemPrinters replaces it. Of two
// printers with the same name the first is found.
const TPdfSystemPrinter *FindPdfSystemPrinter(const QString &AName)
{
    for (const TPdfSystemPrinter &printer : RawState().PdfSystemPrinters)
        if (printer.PrinterName == AName)
            return &printer;
    return nullptr;
}

std::unique_ptr<QPrinter> NewPdfPrinter(const QString &AFileName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(PdfResolution);
    printer->setOutputFileName(AFileName);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    return printer;
}

QPageSize FormPageSize(const TPrinterForm &AForm)
{
    // Form sizes are thousandths of a millimetre: a width of 210000 gives 210 mm. ExactMatch keeps
    // a form from being taken for a standard paper of nearly the same size.
    return QPageSize(QSizeF(AForm.Width / 1000.0, AForm.Height / 1000.0), QPageSize::Millimeter, AForm.Name,
                     QPageSize::ExactMatch);
}

std::uint32_t StatusOf(QPrinter::PrinterState AState)
{
    switch (AState) {
    case QPrinter::Active:
        return 16;
    case QPrinter::Error:
        return 2;
    case QPrinter::Aborted:
        return 4;
    case QPrinter::Idle:
        break;
    }
    return 0;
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
    // Named PDF printers are looked up first, so they win over a print system's printer of the
    // same name. Install leaves their list alone, which keeps the pointer valid for the name set
    // after it.
    if (const TPdfSystemPrinter *pdf = FindPdfSystemPrinter(APrinterName)) {
        Install(TPrinterBackend::Pdf, NewPdfPrinter(pdf->FileName), QPrinterInfo(), TCustomPapers::Accepted);
        RawState().PdfName = pdf->PrinterName;
        return;
    }
    const QPrinterInfo info = APrinterName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                     : QPrinterInfo::printerInfo(APrinterName);
    if (info.isNull()) {
        SelectNone();
        return;
    }
    Install(TPrinterBackend::System, std::make_unique<QPrinter>(info, QPrinter::HighResolution), info,
            info.supportsCustomPageSizes() ? TCustomPapers::Accepted : TCustomPapers::Refused);
}

void CurrentPrinter::SelectPdf(const QString &AFileName, TCustomPapers ACustomPapers)
{
    Install(TPrinterBackend::Pdf, NewPdfPrinter(AFileName), QPrinterInfo(), ACustomPapers);
    RawState().PdfName = PdfPrinterName();
}

void CurrentPrinter::SelectNone()
{
    Install(TPrinterBackend::None, nullptr, QPrinterInfo(), TCustomPapers::Refused);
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

void CurrentPrinter::SetPdfSystemPrinters(const QList<TPdfSystemPrinter> &APrinters)
{
    // The current selection stays as it is. If its name is missing from the new list, Printers()
    // puts it at the front.
    RawState().PdfSystemPrinters = APrinters;
}

QString CurrentPrinter::PdfPrinterName()
{
    return QStringLiteral("PDF");
}

QStringList CurrentPrinter::Printers()
{
    QStringList names;
    const TPrinterState &state = State();
    // A named PDF printer is added by the loop below, so adding it here as well would list it
    // twice.
    if (state.Backend == TPrinterBackend::Pdf && !FindPdfSystemPrinter(state.PdfName))
        names << state.PdfName;
    for (const TPdfSystemPrinter &printer : state.PdfSystemPrinters)
        names << printer.PrinterName;
    return names + QPrinterInfo::availablePrinterNames();
}

int CurrentPrinter::PrinterIndex()
{
    return State().Backend == TPrinterBackend::None ? -1 : int(Printers().indexOf(PrinterName()));
}

void CurrentPrinter::SetPrinterIndex(int AIndex)
{
    const QStringList names = Printers();
    // -1 selects anew even if the outcome is the same printer, so its paper settings are lost; the
    // name comparison below avoids that for a valid index.
    if (AIndex == -1)
        SelectFromEnvironment();
    else if (AIndex >= 0 && AIndex < names.size() && names[AIndex] != PrinterName())
        SelectSystem(names[AIndex]);
}

QString CurrentPrinter::PrinterName()
{
    const TPrinterState &state = State();
    switch (state.Backend) {
    case TPrinterBackend::Pdf:
        return state.PdfName;
    case TPrinterBackend::System:
        return state.Info.printerName();
    case TPrinterBackend::None:
        break;
    }
    return {};
}

std::optional<TPrinterDetails> CurrentPrinter::Details(const QString &APrinterName)
{
    // Called for its effect: IsPdfPrinter reads the raw state, so the first selection has to be
    // made before it.
    State();
    if (IsPdfPrinter(APrinterName)) {
        const QString file = QFileInfo(RawState().Printer->outputFileName()).absoluteFilePath();
        return TPrinterDetails{APrinterName, QStringLiteral("FILE:"), QStringLiteral("PDF"), file, {}, 0};
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(APrinterName);
    if (APrinterName.isEmpty() || info.isNull())
        return std::nullopt;
    return TPrinterDetails{info.printerName(), {}, info.makeAndModel(), info.location(), info.description(),
                           StatusOf(info.state())};
}

QList<QPageSize> CurrentPrinter::PageSizes(const QString &APrinterName)
{
    QList<QPageSize> sizes;
    if (IsPdfPrinter(APrinterName))
        std::copy(std::begin(PdfPageSizes), std::end(PdfPageSizes), std::back_inserter(sizes));
    else if (const QPrinterInfo info = QPrinterInfo::printerInfo(APrinterName); !APrinterName.isEmpty() && !info.isNull())
        sizes = info.supportedPageSizes();
    else
        return sizes;
    // The user's forms come after the printer's own papers, and only where the printer could take
    // a size outside its list.
    if (AcceptsCustomPapers(APrinterName))
        for (const TPrinterForm &form : PrinterForms::Forms(APrinterName))
            sizes.append(FormPageSize(form));
    return sizes;
}

bool CurrentPrinter::AcceptsCustomPapers(const QString &APrinterName)
{
    if (IsPdfPrinter(APrinterName))
        return RawState().CustomPapers == TCustomPapers::Accepted;
    const QPrinterInfo info = QPrinterInfo::printerInfo(APrinterName);
    return !APrinterName.isEmpty() && !info.isNull() && info.supportsCustomPageSizes();
}

std::optional<TPrinterDefaults> CurrentPrinter::DefaultPaper()
{
    const TPrinterState &state = State();
    if (!state.Printer)
        return std::nullopt;
    const QSizeF size = DefaultPageSize(state).size(QPageSize::Millimeter);
    const bool landscape = state.Printer->pageLayout().orientation() == QPageLayout::Landscape;
    // Sorting the sides first makes the result independent of how the driver states its paper: A4
    // gives 2100 by 2970 upright and 2970 by 2100 for landscape.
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
    // The size is the step that can be refused, so it comes first; on refusal orientation, source
    // and the recorded paper are still untouched.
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

bool CurrentPrinter::SetPageSize(const QPageSize &ASize)
{
    TPrinterState &state = State();
    return state.Printer && ASize.isValid() && state.Printer->setPageSize(ASize);
}

bool CurrentPrinter::BeginDoc(const QString &ATitle)
{
    TPrinterState &state = State();
    // Canvas stays set after Abort, so a new job is refused until EndDoc has closed the aborted
    // one.
    if (!state.Printer || state.Canvas)
        return false;
    state.Printer->setDocName(ATitle);
    // The painter is kept local until begin succeeds, so a failed start leaves no open job behind.
    auto canvas = std::make_unique<QPainter>();
    if (!canvas->begin(state.Printer.get()))
        return false;
    state.Canvas = std::move(canvas);
    state.Aborted = false;
    return true;
}

bool CurrentPrinter::Printing()
{
    const TPrinterState &state = State();
    return state.Canvas && !state.Aborted;
}

QPainter *CurrentPrinter::Canvas()
{
    return State().Canvas.get();
}

bool CurrentPrinter::NewPage()
{
    TPrinterState &state = State();
    return Printing() && state.Printer->newPage();
}

void CurrentPrinter::Abort()
{
    TPrinterState &state = State();
    // Without a job, or when it is already aborted, nothing happens, so the printer's abort is
    // called at most once per job.
    if (!Printing())
        return;
    state.Aborted = true;
    state.Printer->abort();
}

void CurrentPrinter::EndDoc()
{
    // Install calls this during the first selection too, hence the raw state; without a job it
    // merely clears the flag.
    TPrinterState &state = RawState();
    if (state.Canvas)
        state.Canvas->end();
    state.Canvas.reset();
    state.Aborted = false;
}

} // namespace plat
