// fuzz-libraries: controls
//
// Reads the input two ways: as BPMN XML, where every element whose kind the
// registry tells gets a data object that reads the element, writes itself
// into a new element and travels through its settings JSON; and as a
// drawing's JSON, loaded as the scene loads one (the tree, then the flows'
// ends) and written back. Nothing may raise, crash, hang or meet undefined
// behaviour, whatever kinds, numbers, paths and ends the input names.

#include "../ShapeComponents/orviControlEx/bpmn/tests/BpmnTestKit.h"

#include <cstdint>

namespace {

void ReadElement(pugi::xml_node AElement)
{
    const TspRef<IOrviBPMNData> data = CreateBPMNDataByType(GetBPMNTypeByXMLNode(AElement));
    if (!data)
        return;
    data->LoadFromXML(AElement);
    pugi::xml_document written;
    data->SaveToXML(written.append_child(AElement.name()));
    const TspRef<IOrviBPMNData> copy = CreateBPMNDataByType(data->GetBPMNType());
    copy->SetAsJson(data->GetAsJson());
    (void)copy->GetPropertyValue(QStringLiteral("timeCycle"));
}

void ReadXml(const std::uint8_t *AData, std::size_t ASize)
{
    pugi::xml_document document;
    if (!document.load_buffer(AData, ASize))
        return;
    int budget = 2000;
    for (pugi::xml_node node = document.document_element(); node && budget > 0; --budget) {
        ReadElement(node);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        node = node ? node.next_sibling() : node;
    }
}

void ReadDrawing(const QString &AText)
{
    bpmntest::TDrawing drawing;
    drawing.LoadJson(AText);
    (void)drawing.Json();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    ReadXml(AData, ASize);
    ReadDrawing(QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    return 0;
}
