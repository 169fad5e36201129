// A shape form opening on a page: a document of 501 controls, one client
// panel holding 10 flow panels, each with 20 CJK labels, 10 edits, 10 colour
// buttons, 5 check boxes and 4 images (the pictures taken from 20 distinct
// 64 x 64 PNGs), on a shown draw panel of 1280 x 800 at run time. The
// goals: the load, from AsJson until the picture loader's notices are
// delivered, at most 250 ms; the layout after a 1280 -> 1000 resize at most
// 30 ms; a full paint at most 100 ms; the repaint after the pointer entered
// one button at most 5 ms.

#include "../../ShapeComponents/orviControlEx/controls/tests/InteractiveControlKit.h"
#include "OrviDrawPanel.h"
#include "OrviResUtils.h"
#include "ProgramResources.h"
#include "ShapesRegistration.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int PanelWidth = 1280;
constexpr int NarrowWidth = 1000;
constexpr int PanelHeight = 800;
constexpr int FlowPanels = 10;
constexpr int Pictures = 20;

void StartOnce()
{
    static int argc = 1;
    static char name[] = "bench_controls";
    static char *argv[] = {name, nullptr};
    static const bool started = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        RegisterShapesLibrary();
        RegisterProgramResources();
        interactivetest::RegisterInteractiveControls();
        TOrviPtyEditorsRegister::EditorsManager()->InstallShapeClassLookups();
        return true;
    }();
    (void)started;
}

QByteArray PictureBytes(int AIndex)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(AIndex * 360 / Pictures, 200, 220));
    QPainter(&image).drawEllipse(8, 8, 48, 48 - AIndex);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

template <class T>
T *AddFlowing(GxNewShapeIntfs::IShape *AParent, float W, float H)
{
    T *control = controltest::AddControl<T>(AParent, W, H, 0, 0);
    control->SetAlign(alsAuto);
    return control;
}

// One flow panel's 49 controls, the pictures from AFirstPicture on.
void FillFlowPanel(TOrviPanel *APanel, int AFirstPicture)
{
    for (int i = 0; i < 20; ++i)
        AddFlowing<TOrviLabel>(APanel, 90, 24)->SetText(QStringLiteral("客户名称%1").arg(i));
    for (int i = 0; i < 10; ++i)
        AddFlowing<TOrviEdit>(APanel, 120, 24)->SetHintText(QStringLiteral("请输入"));
    for (int i = 0; i < 10; ++i) {
        auto *button = AddFlowing<TOrviButton>(APanel, 80, 30);
        button->SetSkinStyle(ssColor);
        button->SetCaption(QStringLiteral("确定"));
    }
    for (int i = 0; i < 5; ++i)
        AddFlowing<TOrviCheckBox>(APanel, 15, 15);
    for (int i = 0; i < 4; ++i)
        AddFlowing<TOrviImage>(APanel, 64, 64)
            ->SetSkinFormStream(OrviResUtils::MemoryStream(PictureBytes((AFirstPicture + i) % Pictures)));
}

QString GeneratedDocument()
{
    TOrviDrawPanel designer;
    designer.resize(PanelWidth, PanelHeight);
    designer.SetStatus(ssDesign);
    auto *client = controltest::AddControl<TOrviPanel>(designer.ShapeManager().get(), PanelWidth, PanelHeight, 0, 0);
    client->SetAlign(alsClient);
    for (int i = 0; i < FlowPanels; ++i) {
        auto *flow = controltest::AddControl<TOrviPanel>(client, PanelWidth, 200, 0, 0);
        flow->SetAlign(alsTop);
        flow->SetVertAuto(true);
        FillFlowPanel(flow, i * 2);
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

int CountControls(GxNewShapeIntfs::IShape *AShape)
{
    int count = 0;
    for (int i = 0; i < AShape->GetCount(); ++i)
        count += 1 + CountControls(AShape->GetChild(i).get());
    return count;
}

// An opened form on a shown panel.
struct TOpenForm
{
    TOpenForm()
    {
        Panel.resize(PanelWidth, PanelHeight);
        Panel.show();
        Panel.SetAsJson(Document());
        WaitForPictures();
        Panel.viewport()->repaint();
    }

    TOrviDrawPanel Panel;
};

// From AsJson until the picture loader's notices are delivered.
void ShapeFormLoad(benchmark::State &AState)
{
    StartOnce();
    const QString &document = Document();
    int controls = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        {
            TOrviDrawPanel panel;
            panel.resize(PanelWidth, PanelHeight);
            panel.show();
            AState.ResumeTiming();
            panel.SetAsJson(document);
            WaitForPictures();
            AState.PauseTiming();
            controls = CountControls(panel.ShapeManager().get());
        }
        AState.ResumeTiming();
    }
    AState.counters["controls"] = controls;
    AState.counters["document_kib"] = double(document.toUtf8().size()) / 1024;
}

// The layout after the panel narrows from 1280 to 1000 (and widens back, untimed).
void ShapeFormResize(benchmark::State &AState)
{
    StartOnce();
    TOpenForm form;
    for (auto _ : AState) {
        form.Panel.resize(NarrowWidth, PanelHeight);
        AState.PauseTiming();
        form.Panel.resize(PanelWidth, PanelHeight);
        AState.ResumeTiming();
    }
}

void ShapeFormPaint(benchmark::State &AState)
{
    StartOnce();
    TOpenForm form;
    for (auto _ : AState)
        form.Panel.viewport()->repaint();
}

// The pointer enters the first button: its hover look is painted.
void ShapeFormHoverButton(benchmark::State &AState)
{
    StartOnce();
    TOpenForm form;
    auto *client = static_cast<TOrviCustomControl *>(form.Panel.ShapeManager()->GetChild(0)->GetObject());
    auto *button = dynamic_cast<TOrviButton *>(client->FindControlByName(QStringLiteral("按钮1")));
    if (!button) {
        AState.SkipWithError("no button in the document");
        return;
    }
    GxNewShapeIntfs::TJitToolRef tool;
    button->GetHotJitTool(tool);
    for (auto _ : AState) {
        tool->MouseEnter();
        QCoreApplication::sendPostedEvents();
        AState.PauseTiming();
        tool->MouseLeave();
        QCoreApplication::sendPostedEvents();
        AState.ResumeTiming();
    }
}

} // namespace

BENCHMARK(ShapeFormLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(ShapeFormResize)->Unit(benchmark::kMillisecond);
BENCHMARK(ShapeFormPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(ShapeFormHoverButton)->Unit(benchmark::kMillisecond);
