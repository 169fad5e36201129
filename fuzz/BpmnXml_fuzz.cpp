// fuzz-libraries: controls
//
// Loads the input as a BPMN 2.0 document into a drawing, writes the drawing
// back and loads what was written again. A load may refuse the input with
// EOrviException; nothing else may raise, crash, hang or meet undefined
// behaviour, and what the writer writes must always parse.

#include "../ShapeComponents/orviControlEx/bpmn/OrviBPMNXML.h"
#include "../ShapeComponents/orviControlEx/bpmn/tests/BpmnTestKit.h"
#include "OrviException.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    bpmntest::TDrawing drawing;
    TOrviBPMNXML xml(drawing.Root());
    try {
        xml.SetAsXML(QByteArray(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    } catch (const EOrviException &) {
        return 0;
    }
    const QByteArray written = xml.AsXML();
    pugi::xml_document document;
    if (!document.load_buffer(written.constData(), size_t(written.size())))
        std::abort();
    xml.SetAsXML(written);
    return 0;
}
