#pragma once
// Plain routines over the printers of the process (plat::CurrentPrinter)
// and the user's paper forms (plat::PrinterForms), shaped as the print
// spooler's: open a printer by name, read what the print system tells of
// it, list its papers, find or register a paper form of a given size, show
// the printer's own properties dialog, turn a status code into text.
//
// A printer's form list is its papers followed by the user's forms for it
// (when it takes papers of any size); each paper is named by its DMPAPER
// code's identifier (codes 1 to 68), else by its own name; a paper without
// a code has code 256, as custom papers do. Sizes are tenths of a
// millimetre where the name says paper, thousandths where it says form.

#include "CurrentPrinter.h"
#include "Exception.h"
#include "GxPageLayout.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class QPageSize;
class QPrinter;
class QWidget;

// A failure the print system reports: "System Error.  Code: n." and the
// system's message on the next line.
class EOSError : public Exception
{
public:
    EOSError(int AErrorCode, const QString &ASystemMessage);
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode;
};

// The printer refuses what it was asked (no job open, no printer).
class EPrinter : public Exception
{
public:
    using Exception::Exception;
};

// An open printer: the printer's name, checked when it was opened.
struct TPrinterHandle
{
    QString Name;
};

struct TPaperFormInfo
{
    QString PaperName;
    // The DMPAPER code, 256 for the custom-size entry and custom papers.
    int PaperSize = 0;
    // Tenths of a millimetre; 0 for the custom-size entry.
    int PaperWidth = 0;
    int PaperHeight = 0;
};

class TPaperFormInfoList
{
public:
    int Count() const { return int(FItems.size()); }
    // Raises EListError for an index outside the list.
    const TPaperFormInfo &GetItem(int AIndex) const;
    void Add(const TPaperFormInfo &AItem) { FItems.push_back(AItem); }
    void Clear() { FItems.clear(); }
    std::vector<TPaperFormInfo> &Items() { return FItems; }
    const std::vector<TPaperFormInfo> &Items() const { return FItems; }

private:
    std::vector<TPaperFormInfo> FItems;
};

// The name of the custom-size entry that ends every paper list.
extern const QString GxCustomPaperName;

// The DMPAPER code of a paper; 256 for a paper without one.
int PaperCode(const QPageSize &ASize);
// The current printer; raises EPrinter "Printer selected is not valid"
// without one.
QPrinter &CurrentPrinterOrRaise();
// The current printer's orientation; raise as CurrentPrinterOrRaise.
TPrinterOrientation PrinterOrientation();
void SetPrinterOrientation(TPrinterOrientation AValue);
// Raise EOSError 1801 for a printer that is not there.
TPrinterHandle OpenCurrentPrinter();
TPrinterHandle OpenPrinterByName(const QString &AName);
plat::TPrinterDetails GetPrinterInfo(const TPrinterHandle &AHandle);
plat::TPrinterDetails GetPrinterInfoByName(const QString &AName);
QString PrinterStatusText(std::uint32_t AStatus);
// The print dialog on the named printer, shown as a sheet dialog; true when
// confirmed. Raises as OpenPrinterByName does.
bool ShowPrinterProperties(QWidget *AParent, const QString &APrinterName);
// The device's papers sorted by name (ordinal), then the custom-size entry
// ("自定义大小", 256, 0, 0), also for a device that is not there.
void GetPaperForms(const QString &ADevice, const QString &APort, TPaperFormInfoList &AList);
// Sizes in thousandths of a millimetre, compared in tenths: the code and
// name of the first paper of that size; 0 and an empty name when none.
int FindPaperBySize(const QString &ADevice, const QString &APort, int AWidth, int AHeight, QString &AName);
// Makes the current printer use the first paper of the device of that size
// (as FindPaperBySize finds it); false when there is none or the printer
// refuses it.
bool SelectPaperBySize(const QString &ADevice, int AWidth, int AHeight);
// The 1-based index and name of the last form of exactly that size; 0 and
// an empty name when none.
int FindFormBySize(const TPrinterHandle &AHandle, int AWidth, int AHeight, QString &AName);
// False and an empty name for an index outside the form list.
bool GetFormNameByIndex(const TPrinterHandle &AHandle, int AIndex, QString &AName);
// Registers (or resizes) the user's form AFormName for the printer; raises
// EOSError when the form cannot be kept (87 for a size without area or an
// empty name, 5 when the registry refuses it).
void AddOrSetForm(const TPrinterHandle &AHandle, int AWidth, int AHeight, QString &AResultName,
                  const QString &AFormName);
