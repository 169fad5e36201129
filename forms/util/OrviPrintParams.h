#pragma once
// What form views hand to the grid printer: the print parameters (the first
// page number and whether the print dialog shows) and the preview's; the
// printer operations through which a view prints one grid, or several grids
// into one print job.

#include "spInterfacedObject.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <cstdint>

class TGxCustomGrid;
class TGxCustomGridPrinter;

class IOrviPrintParams : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xE48F7901, 0x13D2, 0x4725, 0xBE, 0xEF, 0x06, 0x0C, 0xA9, 0x8E, 0xD4, 0xD0};
    virtual int GetStartPrintNumber() const = 0;
    virtual bool IsShowDlg() const = 0;
};

class TOrviPrintParams : public TspInterfacedObject, public IOrviPrintParams
{
public:
    TOrviPrintParams(int AStartPrintNumber, bool AIsShowDlg)
        : FStartPrintNumber(AStartPrintNumber), FIsShowDlg(AIsShowDlg)
    {
    }

    int GetStartPrintNumber() const override { return FStartPrintNumber; }
    bool IsShowDlg() const override { return FIsShowDlg; }

private:
    int FStartPrintNumber;
    bool FIsShowDlg;
};

// The preview operations of views only pass it on: it carries nothing.
class IOrviPreviewParams : public virtual IInterface
{
};

class TOrviGridPrinterHelper
{
public:
    TOrviGridPrinterHelper() = delete;

    static void Preview(TGxCustomGrid &AGrid, TGxCustomGridPrinter &APrinter);
    // Through the print dialog when AParams asks for it, else every page.
    static void Print(TGxCustomGrid &AGrid, TGxCustomGridPrinter &APrinter, const IOrviPrintParams &AParams);
    // The grid's pages one by one into the print job the caller has open:
    // a new sheet before each page while ANeedNewPage is set, which is set
    // after each page. Pass false before the first grid of a job.
    static void SeriesPrint(TGxCustomGrid &AGrid, TGxCustomGridPrinter &APrinter, int AStartPrintNumber,
                            bool &ANeedNewPage);
};
