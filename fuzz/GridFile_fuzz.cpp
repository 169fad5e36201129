// fuzz-libraries: sheet
//
// Loads the input as a grid file, reads each sheet into a data grid (cells,
// control data, print settings, shapes) and saves the model it read. Damage
// is reported through the sheet library's reporter and the load returns with
// what was read; anything escaping, a crash or a huge allocation is a fault.

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "GxExceptionReporter.h"
#include "GxGridFile.h"
#include "SheetRegistration.h"

#include <QtCore/QBuffer>
#include <QtWidgets/QApplication>

#include <cstdint>

namespace {

// Grids are widgets.
void FuzzApplication()
{
    static int argc = 1;
    static char name[] = "GridFile_fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto *created = new QApplication(argc, argv);
        RegisterSheetClasses();
        return created;
    }();
    (void)application;
}

// A sheet may name sizes, kinds or shapes the grid refuses.
void ReadSheets(TGxGridFile &AFile)
{
    for (int i = 0; i < AFile.SheetCount(); ++i) {
        TVornDataGrid grid;
        try {
            AFile.ReadSheet(grid, i);
        } catch (const Exception &) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    SetGxExceptionReporter([](const QString &) {});
    QBuffer input;
    input.setData(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    input.open(QIODevice::ReadOnly);
    TGxGridFile file;
    file.LoadFromStream(input);
    ReadSheets(file);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    try {
        file.SaveToStream(output);
    } catch (const Exception &) {
        // A record read from the input may hold what its writer refuses.
    }
    return 0;
}
