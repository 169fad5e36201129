// fuzz-libraries: client
//
// Reads the input as a grid XML document into a fresh data grid, then
// writes the grid back. A damaged document may raise Exception; a crash,
// a hang or a grid grown past the sheet limits is a fault.

#include "Exception.h"
#include "FuzzApplication.h"
#include "FuzzGrid.h"
#include "GxCustomDataGrid.h"
#include "OrviVornGridDocument.h"
#include "SheetRegistration.h"

#include <QtCore/QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    RegisterSheetClasses();
    QByteArray input(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    FuzzReadIntoGrid<TGxCustomDataGrid>([&](TGxCustomDataGrid &AGrid) {
        QBuffer stream(&input);
        stream.open(QIODevice::ReadOnly);
        TOrviVornGridDocument::LoadFromXml(nullptr, AGrid, stream);
        if (AGrid.RowCount() > 1048576 || AGrid.ColCount() > 16384)
            std::abort();
        QBuffer output;
        output.open(QIODevice::WriteOnly);
        TOrviVornGridDocument::SaveToXML(output, nullptr, AGrid);
    });
    return 0;
}
