// fuzz-libraries: sheet
//
// Reads the input as a clipboard workbook (a compound file with a
// "Workbook" stream), else as a bare workbook stream, into grids: pasted at
// a position and read whole. Damage must surface as exceptions, never as a
// crash, a hang or a huge allocation.

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "SheetRegistration.h"
#include "VnGridExcelHelper.h"

#include "FuzzApplication.h"
#include "FuzzGrid.h"

#include <QtCore/QBuffer>

#include <cstdint>

namespace {

void LoadInput(IVnGridExcelHelper &AHelper, const QByteArray &AInput)
{
    try {
        AHelper.LoadFromStorage(AInput);
    } catch (const Exception &) {
        QBuffer stream;
        stream.setData(AInput);
        stream.open(QIODevice::ReadOnly);
        AHelper.LoadFromStream(stream);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    RegisterSheetClasses();
    const IVnGridExcelHelperPtr helper = CreateGridExcelHelper();
    try {
        LoadInput(*helper.Get(), QByteArray(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    } catch (const Exception &) {
        return 0;
    }
    int sheets = 0;
    helper->GetSheetCount(sheets);
    for (int i = 0; i < sheets; ++i) {
        FuzzReadIntoGrid<TVornDataGrid>([&](TVornDataGrid &AGrid) { helper->ImportSheetToGrid(AGrid, i, 1, 1); });
        FuzzReadIntoGrid<TVornDataGrid>([&](TVornDataGrid &AGrid) { helper->ReadSheetToGrid(AGrid, i, -1, -1); });
    }
    return 0;
}
