// fuzz-libraries: client
//
// Reads the input as a workbook (an .xlsx package or a BIFF8 compound file)
// into grids through the Excel bridge: pasted at a position and read whole,
// pictures made into image shapes. Refused or damaged input raises
// Exception; anything else is a fault.

#include "Exception.h"
#include "GridShapesRegistration.h"
#include "OrviDataGrid.h"
#include "OrviExcelXlsxHelper.h"

#include "FuzzApplication.h"
#include "FuzzGrid.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    static const bool registered = [] {
        RegisterGridShapesLibrary();
        return true;
    }();
    (void)registered;
    TOrviExcelXlsxHelper helper;
    try {
        helper.LoadFromStream(QByteArray(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    } catch (const Exception &) {
        return 0;
    }
    for (int i = 0; i < helper.SheetCount(); ++i) {
        FuzzReadIntoGrid<TOrviDataGrid>([&](TOrviDataGrid &AGrid) { helper.CopySheet(AGrid, i, 1, 1); });
        FuzzReadIntoGrid<TOrviDataGrid>([&](TOrviDataGrid &AGrid) { helper.ReadSheet(AGrid, i, -1, -1); });
    }
    return 0;
}
