#pragma once
// The process's current printer: the one QPrinter that printing, page setup
// and the print layouts of this process share, with the printer of the
// print system it stands for.
//
// - Three backends. System: a printer of the print system, at first its
//   default printer. Pdf: a PDF writer at 600 dpi printing to a file, for
//   tests; it starts on A4 portrait. None: no printer; Printer() is null,
//   DefaultPaper answers nothing and SetPaper refuses.
// - The first use selects what QUILL_PRINTER says: "none", or "pdf:" and a
//   file name; otherwise the system's default printer, or none when the
//   system has no printer.
// - Paper settings belong to this process: SetPaper changes this QPrinter
//   and what Paper() reads back, never the print system's defaults, its
//   queues or another process's printer. Selecting a printer forgets them.
// - Lengths are tenths of a millimetre. Main thread only.

#include <QtCore/QString>

#include <optional>

class QPrinter;
class QPrinterInfo;

namespace plat {

enum class TPrinterBackend { None, Pdf, System };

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

class CurrentPrinter
{
public:
    static TPrinterBackend Backend();
    static QPrinter *Printer();
    // The selected printer of the print system; a null info for Pdf and None.
    static QPrinterInfo Info();

    // The named printer of the print system, its default one for an empty
    // name; None when there is no such printer.
    static void SelectSystem(const QString &APrinterName = {});
    static void SelectPdf(const QString &AFileName);
    static void SelectNone();
    // What the first use selects (see above).
    static void SelectFromEnvironment();

    // Asked without a dialog; nothing in the None state.
    static std::optional<TPrinterDefaults> DefaultPaper();
    // False, changing nothing, in the None state, for a paper without area
    // and when the printer refuses the size.
    static bool SetPaper(const TCustomPaper &APaper);
    // What this process set on the current printer; nothing before.
    static std::optional<TCustomPaper> Paper();
};

} // namespace plat
