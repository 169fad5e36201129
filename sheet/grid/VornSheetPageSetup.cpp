/*
 * Starts a sheet's print range at column 1, row 1, with grid lines on.
 */
#include "VornSheetPageSetup.h"

TVornSheetPageSetup::TVornSheetPageSetup(TGxCustomGrid &ASheet) : FSheet(ASheet)
{
    IsPrintGridLines = true;
    PrintRange().LeftCol = 1;
    PrintRange().TopRow = 1;
    PrintRange().ColCount = -1;
    PrintRange().RowCount = -1;
    GridLineTwips = 8;
}
