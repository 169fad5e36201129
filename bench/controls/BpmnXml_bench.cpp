// Reading and writing the BPMN 2.0 XML of a generated process: one start
// event, user tasks in a grid of 25 columns, the flows along them and one
// end event, each with its diagram element. With 1,000 tasks (about 2,000
// elements) parsing and building the drawing is meant to take at most
// 400 ms and saving at most 200 ms; the document of 2,000 tasks (about
// 4,000 elements) at most 2.5 times as long.

#include "BenchApplication.h"
#include "ControlsRegistration.h"
#include "GxShapeScene.h"
#include "OrviBPMNXML.h"
#include "ShapesRegistration.h"

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>

#include <memory>

namespace BpmnXmlBench {

constexpr int GridColumns = 25;

QByteArray Shape(const QByteArray &AId, int X, int Y, int W, int H)
{
    return "<bpmndi:BPMNShape bpmnElement=\"" + AId + "\" id=\"BPMNShape_" + AId + "\"><omgdc:Bounds height=\"" +
           QByteArray::number(H) + ".0\" width=\"" + QByteArray::number(W) + ".0\" x=\"" + QByteArray::number(X) +
           ".0\" y=\"" + QByteArray::number(Y) + ".0\"/></bpmndi:BPMNShape>";
}

QByteArray Edge(const QByteArray &AId, int X1, int Y1, int X2, int Y2)
{
    return "<bpmndi:BPMNEdge bpmnElement=\"" + AId + "\" id=\"BPMNEdge_" + AId + "\"><omgdi:waypoint x=\"" +
           QByteArray::number(X1) + ".0\" y=\"" + QByteArray::number(Y1) + ".0\"/><omgdi:waypoint x=\"" +
           QByteArray::number(X2) + ".0\" y=\"" + QByteArray::number(Y2) + ".0\"/></bpmndi:BPMNEdge>";
}

// Tasks joined in reading order except across the first two, so that
// ATasks tasks have ATasks - 2 flows between them.
QByteArray GeneratedDocument(int ATasks)
{
    QByteArray process = "<startEvent id=\"start\" name=\"Start\"/>";
    QByteArray plane = Shape("start", 0, 0, 40, 40);
    for (int i = 0; i < ATasks; ++i) {
        const QByteArray id = "task" + QByteArray::number(i);
        const int x = 60 + (i % GridColumns) * 150;
        const int y = (i / GridColumns) * 110;
        process += "<userTask id=\"" + id + "\" name=\"Task " + QByteArray::number(i) + "\"/>";
        plane += Shape(id, x, y, 90, 70);
        if (i >= 2) {
            const QByteArray flow = "flow" + QByteArray::number(i);
            process += "<sequenceFlow id=\"" + flow + "\" sourceRef=\"task" + QByteArray::number(i - 1) +
                       "\" targetRef=\"" + id + "\"/>";
            plane += Edge(flow, x - 60, y + 35, x, y + 35);
        }
    }
    process += "<endEvent id=\"end\" name=\"End\"/>";
    plane += Shape("end", 0, 200, 40, 40);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<definitions "
           "xmlns=\"http://www.omg.org/spec/BPMN/20100524/MODEL\" "
           "xmlns:bpmndi=\"http://www.omg.org/spec/BPMN/20100524/DI\" "
           "xmlns:omgdc=\"http://www.omg.org/spec/DD/20100524/DC\" "
           "xmlns:omgdi=\"http://www.omg.org/spec/DD/20100524/DI\" "
           "targetNamespace=\"http://www.activiti.org/bench\"><process id=\"bench\" name=\"bench\">" +
           process + "</process><bpmndi:BPMNDiagram id=\"BPMNDiagram_bench\"><bpmndi:BPMNPlane bpmnElement=\"bench\" "
           "id=\"BPMNPlane_bench\">" + plane + "</bpmndi:BPMNPlane></bpmndi:BPMNDiagram></definitions>";
}

std::unique_ptr<TGxShapeScene> NewScene()
{
    BenchApplication();
    RegisterShapesLibrary();
    RegisterControlsLibrary();
    auto scene = TGxShapeScene::CreateScene(1280, 800, nullptr, nullptr);
    scene->SetStatus(ssRun);
    return scene;
}

void BpmnXmlParseAndBuild(benchmark::State &AState)
{
    const std::unique_ptr<TGxShapeScene> scene = NewScene();
    TOrviBPMNXML xml(scene->ShapeManager().get());
    const QByteArray text = GeneratedDocument(int(AState.range(0)));
    for (auto _ : AState)
        xml.SetAsXML(text);
    AState.counters["elements"] = double(scene->ShapeManager()->GetCount());
}
BENCHMARK(BpmnXmlParseAndBuild)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BpmnXmlSave(benchmark::State &AState)
{
    const std::unique_ptr<TGxShapeScene> scene = NewScene();
    TOrviBPMNXML xml(scene->ShapeManager().get());
    xml.SetAsXML(GeneratedDocument(int(AState.range(0))));
    for (auto _ : AState)
        benchmark::DoNotOptimize(xml.AsXML());
    AState.counters["elements"] = double(scene->ShapeManager()->GetCount());
}
BENCHMARK(BpmnXmlSave)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace BpmnXmlBench
