#pragma once
// The process's current printer: the one QPrinter that printing, page setup
// and the print layouts of this process share, with the printer of the
// print system it stands for, and the one print job open on it.
//
// - Three backends. System: a printer of the print system, at first its
//   default printer. Pdf: a PDF writer at 600 dpi printing to a file, for
//   tests; it starts on A4 portrait, offers a fixed list of papers and goes
//   by the name "PDF". None: no printer; Printer() is null,
//   DefaultPaper answers nothing and SetPaper refuses.
// - The first use selects what QUILL_PRINTER says: "none", or "pdf:" and a
//   file name; otherwise the system's default printer, or none when the
//   system has no printer.
// - Named PDF printers (SetPdfSystemPrinters) stand among the print
//   system's printers where a machine has no print system: each prints to
//   its file, is listed and selected by its name like the system's, and is
//   the Pdf backend while selected.
// - Paper settings belong to this process: SetPaper, SetPageSize and the
//   QPrinter's own setters change this QPrinter and what Paper() reads
//   back, never the print system's defaults, its queues or another
//   process's printer. Selecting another printer forgets them.
// - The printer prints full pages: painting counts from the paper's edge.
// - A printer's papers are what its driver offers, followed by the user's
//   own papers for it (PrinterForms.h) when the printer takes papers of
//   any size.
// - One job at a time: BeginDoc opens it with a painter on the printer,
//   EndDoc closes it (also after Abort), selecting another printer ends it.
// - Lengths are tenths of a millimetre unless said otherwise. Main thread
//   only.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>

class QPageSize;
class QPainter;
class QPrinter;
class QPrinterInfo;

namespace plat {

enum class TPrinterBackend { None, Pdf, System };

// Whether the Pdf backend stands for a printer that takes papers of any
// size or for one that takes only the papers of its list.
enum class TCustomPapers { Accepted, Refused };

// The page setup defaults: the default paper as the page lies on it (a
// landscape page is wider than high) and the printer's orientation.
struct TPrinterDefaults
{
    int PageWidth = 0;
    int PageHeight = 0;
    bool Landscape = false;
};

// A user-defined paper: the sheet's width and its length in the feed
// direction, whether the page is printed across it, and whether the sheet
// is fed by hand.
struct TCustomPaper
{
    int Width = 0;
    int Length = 0;
    bool Landscape = false;
    bool ManualFeed = false;

    bool operator==(const TCustomPaper &) const = default;
};

// What the print system tells of a printer. The Pdf backend's printer is
// of type "PDF" and lies at its output file.
struct TPrinterDetails
{
    QString PrinterName;
    QString PortName;
    // The printer's type: its make and model.
    QString DriverName;
    QString Location;
    QString Comment;
    // 0 idle, 16 printing, 2 in error, 4 aborted.
    std::uint32_t Status = 0;
};

// A printer of the print system that prints to a PDF file.
struct TPdfSystemPrinter
{
    QString PrinterName;
    QString FileName;
};

class CurrentPrinter
{
public:
    static TPrinterBackend Backend();
    static QPrinter *Printer();
    // The selected printer of the print system; a null info for Pdf and None.
    static QPrinterInfo Info();

    // The named printer of the print system (a named PDF printer too), its
    // default one for an empty name; None when there is no such printer.
    static void SelectSystem(const QString &APrinterName = {});
    static void SelectPdf(const QString &AFileName, TCustomPapers ACustomPapers = TCustomPapers::Accepted);
    static void SelectNone();
    // What the first use selects (see above).
    static void SelectFromEnvironment();

    // Replaces the named PDF printers; selecting one of the new list's names
    // selects that printer.
    static void SetPdfSystemPrinters(const QList<TPdfSystemPrinter> &APrinters);

    // The name of the PDF backend's printer that SelectPdf selects.
    static QString PdfPrinterName();
    // The printers to choose from: the Pdf backend's printer while it is
    // selected (unless it is a named one), then the named PDF printers, then
    // the print system's printers.
    static QStringList Printers();
    // The current printer's place in Printers(); -1 for None.
    static int PrinterIndex();
    // -1 selects what the first use selects; re-selecting the current
    // printer keeps its settings; an index outside Printers() changes nothing.
    static void SetPrinterIndex(int AIndex);
    // Empty for None.
    static QString PrinterName();
    // Nothing for a name that is not among Printers().
    static std::optional<TPrinterDetails> Details(const QString &APrinterName);
    // Empty for a name that is not among Printers().
    static QList<QPageSize> PageSizes(const QString &APrinterName);
    static bool AcceptsCustomPapers(const QString &APrinterName);

    // Asked without a dialog; nothing in the None state.
    static std::optional<TPrinterDefaults> DefaultPaper();
    // False, changing nothing, in the None state, for a paper without area
    // and when the printer refuses the size.
    static bool SetPaper(const TCustomPaper &APaper);
    // What this process set on the current printer; nothing before.
    static std::optional<TCustomPaper> Paper();
    // The page size alone, orientation and paper source kept; false,
    // changing nothing, in the None state and when the printer refuses it.
    static bool SetPageSize(const QPageSize &ASize);

    // Opens the job named ATitle; false without a printer, while a job is
    // open and when the printer cannot start one.
    static bool BeginDoc(const QString &ATitle);
    // A job is open and not aborted.
    static bool Printing();
    // The job's painter until EndDoc, also after Abort; null without a job.
    static QPainter *Canvas();
    // False when the printer cannot start the next sheet.
    static bool NewPage();
    // Printing() turns false at once and the print system is asked to
    // cancel the job (a PDF keeps the pages written); the painter stays
    // until EndDoc, so that a page being drawn completes harmlessly.
    static void Abort();
    // Closes the job; nothing without one.
    static void EndDoc();
};

} // namespace plat
