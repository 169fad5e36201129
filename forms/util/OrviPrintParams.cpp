#include "OrviPrintParams.h"

#include "CurrentPrinter.h"
#include "GxCustomGridPrinter.h"
#include "GxPrinterRoutines.h"

namespace OrviGridPrinterHelperSteps {

void Bind(TGxCustomGrid &AGrid, TGxCustomGridPrinter &APrinter, int AStartPrintNumber)
{
    APrinter.SetGrid(&AGrid);
    APrinter.SetStartPageNumber(AStartPrintNumber);
}

} // namespace OrviGridPrinterHelperSteps

void TOrviGridPrinterHelper::Preview(TGxCustomGrid &AGrid, TGxCustomGridPrinter &APrinter)
{
    APrinter.SetGrid(&AGrid);
    APrinter.Preview();
}

void TOrviGridPrinterHelper::Print(TGxCustomGrid &AGrid, TGxCustomGridPrinter &APrinter,
                                   const IOrviPrintParams &AParams)
{
    OrviGridPrinterHelperSteps::Bind(AGrid, APrinter, AParams.GetStartPrintNumber());
    if (AParams.IsShowDlg())
        APrinter.PrintWithDialog();
    else
        APrinter.PrintAll();
}

void TOrviGridPrinterHelper::SeriesPrint(TGxCustomGrid &AGrid, TGxCustomGridPrinter &APrinter,
                                         int AStartPrintNumber, bool &ANeedNewPage)
{
    OrviGridPrinterHelperSteps::Bind(AGrid, APrinter, AStartPrintNumber);
    APrinter.Clear();
    const int count = APrinter.PageCount();
    for (int page = 0; page < count; ++page) {
        if (ANeedNewPage && !plat::CurrentPrinter::NewPage())
            throw EPrinter(QStringLiteral("Printer is not currently printing"));
        APrinter.Print(page);
        ANeedNewPage = true;
    }
}
