// fuzz-libraries: client
//
// Loads the input as a grid file, reads each sheet into a data grid (cells,
// control data, print settings, shapes) and saves the model it read; then
// loads it again as a form style file and reads it into a grid manager,
// binding the sheets that its custom text's layout names (every other one
// as a tree grid). Damage is reported through the sheet library's reporter
// and the load returns with what was read; a record or a layout the readers
// refuse raises Exception. Anything else escaping, a crash or a huge
// allocation is a fault.

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "GxExceptionReporter.h"
#include "GxGridFile.h"
#include "OrviFormGridManager.h"
#include "OrviFormLayoutConfig.h"
#include "OrviFormStyleFile.h"
#include "OrviNotRefIntfObject.h"
#include "OrviSheetInfo.h"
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
        RegisterSheetInfoKinds();
        return created;
    }();
    (void)application;
}

class TAlternateTreeChecker : public TOrviNotRefIntfObject, public IOrviGridTypeChecker
{
public:
    bool IsTreeGrid(const QString &ASheetName) override { return ASheetName.size() % 2 == 1; }
};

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

void ReadStyleFile(QBuffer &AInput)
{
    AInput.seek(0);
    TOrviFormStyleFile file;
    file.LoadFromStream(AInput);
    TAlternateTreeChecker checker;
    TOrviFormGridManager manager(nullptr);
    TOrviFormLayoutConfig config;
    try {
        file.Read(&checker, manager, [](const QString &) {}, config);
    } catch (const Exception &) {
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
    ReadStyleFile(input);
    return 0;
}
