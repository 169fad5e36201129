// A shape form opening on a page: a generated document of nested panels
// with pictures is loaded through AsJson into a shown draw panel of
// 1280 x 800 at run time, laid out, its pictures decoded, and painted. The
// figures: the time of the whole opening, of a repaint alone, and the size
// of the document.

#include "../../ShapeComponents/orviControlEx/controls/tests/ControlTestKit.h"
#include "OrviDrawPanel.h"
#include "OrviResUtils.h"
#include "ShapesRegistration.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int PanelWidth = 1280;
constexpr int PanelHeight = 800;

void StartOnce()
{
    static int argc = 1;
    static char name[] = "bench_controls";
    static char *argv[] = {name, nullptr};
    static const bool started = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        RegisterShapesLibrary();
        controltest::RegisterTestControls();
        TOrviPtyEditorsRegister::EditorsManager()->InstallShapeClassLookups();
        return true;
    }();
    (void)started;
}

QByteArray PictureBytes(int AIndex)
{
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(AIndex * 40 % 360, 200, 220));
    QPainter(&image).drawEllipse(8, 8, 48, 32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// 8 rows of 6 panels, each with 4 inner panels of 3 pictures each, the
// pictures taken from 8 different files.
QString GeneratedDocument()
{
    TOrviDrawPanel designer;
    designer.resize(PanelWidth, PanelHeight);
    designer.SetStatus(ssDesign);
    GxNewShapeIntfs::IShape *root = designer.ShapeManager().get();
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 6; ++column) {
            auto *outer = controltest::AddControl<TOrviPanel>(root, 200, 150, 10 + column * 210.0f, 10 + row * 160.0f);
            for (int inner = 0; inner < 4; ++inner) {
                const float x = 2 + inner % 2 * 98.0f, y = 2 + inner / 2 * 74.0f;
                auto *box = controltest::AddControl<TOrviPanel>(outer, 95, 70, x, y);
                for (int picture = 0; picture < 3; ++picture) {
                    auto *image = controltest::AddControl<TOrviImage>(box, 30, 30, 2 + picture * 31.0f, 20);
                    image->SetSkinFormStream(OrviResUtils::MemoryStream(PictureBytes((row + column + picture) % 8)));
                }
            }
        }
    return designer.AsJson();
}

const QString &Document()
{
    static const QString document = GeneratedDocument();
    return document;
}

void WaitForPictures()
{
    while (TOrviLoadResThread::RunningCount() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

// Everything a page does when it opens the form.
void ShapeFormOpen(benchmark::State &AState)
{
    StartOnce();
    const QString &document = Document();
    for (auto _ : AState) {
        TOrviDrawPanel panel;
        panel.resize(PanelWidth, PanelHeight);
        panel.show();
        panel.SetAsJson(document);
        WaitForPictures();
        panel.viewport()->repaint();
        benchmark::DoNotOptimize(panel.ShapeManager()->GetCount());
    }
    AState.counters["document_kib"] = double(document.toUtf8().size()) / 1024;
}

// A full repaint of the opened form.
void ShapeFormRepaint(benchmark::State &AState)
{
    StartOnce();
    TOrviDrawPanel panel;
    panel.resize(PanelWidth, PanelHeight);
    panel.show();
    panel.SetAsJson(Document());
    WaitForPictures();
    for (auto _ : AState)
        panel.viewport()->repaint();
    AState.counters["top_level_controls"] = double(panel.ShapeManager()->GetCount());
}

} // namespace

BENCHMARK(ShapeFormOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(ShapeFormRepaint)->Unit(benchmark::kMillisecond);
