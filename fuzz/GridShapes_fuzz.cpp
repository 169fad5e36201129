// fuzz-libraries: gridshapes
//
// Reads the input as a grid file into a shown grid with the grid shapes
// installed, so that its shape records become shapes placed from their
// stored anchors, then paints, prints, scrolls and changes the grid's
// structure under them. A file that fails to read may raise the reader's
// exception; a crash, a hang or undefined behaviour is a fault.

#include "Exception.h"
#include "GridShapesRegistration.h"
#include "GxCustomGrid.h"
#include "GxExceptionReporter.h"
#include "GxGridFile.h"
#include "GxGridShapes.h"
#include "SheetRegistration.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cstdint>

namespace {

void StartOnce()
{
    static int argc = 1;
    static char name[] = "GridShapes_fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto *started = new QApplication(argc, argv);
        RegisterSheetClasses();
        RegisterGridShapesLibrary();
        SetGxExceptionReporter([](const QString &) {});
        return started;
    }();
    (void)application;
}

void Exercise(TGxCustomGrid &AGrid)
{
    (void)AGrid.grab();
    QImage page(200, 200, QImage::Format_RGB32);
    QPainter painter(&page);
    for (std::int32_t i = 0; i < AGrid.ShapeCount(); ++i)
        AGrid.GetShapes(i)->Print(painter, QRect(QPoint(0, 0), QPoint(300, 300)), QRect(QPoint(0, 0), QPoint(200, 200)));
    painter.end();
    AGrid.SetTopRow(AGrid.TopRow() + 3);
    if (IGxGridShapeManager *shapes = AGrid.ShapeManager()) {
        shapes->InsertRows(1, 2);
        shapes->DeleteCols(1, 3);
        shapes->ColsResized(1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    StartOnce();
    QBuffer input;
    input.setData(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    input.open(QIODevice::ReadOnly);
    TVornGrid grid;
    grid.resize(300, 200);
    grid.show();
    try {
        TGxGridFile file;
        file.LoadFromStream(input);
        file.ReadWorkBook(grid, 0, false);
    } catch (const Exception &) {
        // An unknown shape identifier or a picture that does not decode.
    }
    Exercise(grid);
    return 0;
}
