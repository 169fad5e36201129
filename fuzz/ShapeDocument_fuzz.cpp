// fuzz-libraries: controls
//
// Reads the input as a shape form document into the shape form scene in
// run status (with the binding pass of its fields), in design status and
// in print design status (older documents converted, print layouts on a
// pager), waits for its pictures, paints it and saves it. Nothing may
// raise, crash, hang or meet undefined behaviour, whatever the text holds.
// There is no printer, as on a machine without one.

#include "../ShapeComponents/orviControlEx/controls/tests/ControlTestKit.h"
#include "CurrentPrinter.h"
#include "OrviShapeControl.h"
#include "ShapesRegistration.h"

#include <QtWidgets/QApplication>

#include <cstdint>

namespace {

void StartOnce()
{
    static int argc = 1;
    static char name[] = "ShapeDocument_fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto *started = new QApplication(argc, argv);
        RegisterShapesLibrary();
        controltest::RegisterTestControls();
        TOrviPtyEditorsRegister::EditorsManager()->InstallShapeClassLookups();
        plat::CurrentPrinter::SelectNone();
        return started;
    }();
    (void)application;
}

void LoadInto(TGxSceneStatus AStatus, const QString &AText)
{
    shapetest::TListener listener;
    const auto scene = TGxShapeScene::CreateScene<OrviShapeControl::TOrviShapeControl>(320, 240, nullptr, &listener);
    scene->SetStatus(AStatus);
    scene->SetAsJson(AText);
    while (TOrviLoadResThread::RunningCount() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    scene->Draw(nullptr, {});
    (void)scene->AsJson();
    (void)scene->SuitBackground();
}

} // namespace

// Painting fills caches that live as long as the process (fontconfig's
// patterns, libgdiplus's installed font collection), and libgdiplus's
// stream loader loses a small block of its own on a damaged picture. Whole
// stacks let the suppressions see those frames.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:GdipNewInstalledFontCollection\nleak:GdiplusStartup\n"
           "leak:GdipLoadImageFromDelegate_linux\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    StartOnce();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    LoadInto(ssRun, text);
    LoadInto(ssDesign, text);
    LoadInto(ssDesign | ssPrint, text);
    return 0;
}
