// bpmn_roundtrip in.bpmn out.bpmn [--schema file.xsd]
//
// Loads a BPMN 2.0 document into an offscreen drawing, saves the drawing,
// and prints how many elements were drawn and how many carried without
// being drawn. With a schema, xmllint then validates the output against it.
// Exit code 0 on success, 1 when loading, saving or validating fails, 2 for
// wrong arguments.

#include "ControlsRegistration.h"
#include "GxShapeScene.h"
#include "OrviBPMNXML.h"
#include "OrviException.h"
#include "ShapesRegistration.h"

#include <QtCore/QProcess>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

int CountDrawn(GxNewShapeIntfs::IShape *AShape)
{
    int count = 0;
    for (int i = 0; i < AShape->GetCount(); ++i)
        count += 1 + CountDrawn(AShape->GetChild(i).get());
    return count;
}

int Validate(const QString &ASchema, const QString &AFile)
{
    return QProcess::execute(QStringLiteral("xmllint"),
                             {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                              ASchema, AFile});
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool withSchema = arguments.size() == 5 && arguments[3] == QStringLiteral("--schema");
    if (arguments.size() != 3 && !withSchema) {
        std::fprintf(stderr, "usage: bpmn_roundtrip in.bpmn out.bpmn [--schema file.xsd]\n");
        return 2;
    }
    RegisterShapesLibrary();
    RegisterControlsLibrary();
    const auto scene = TGxShapeScene::CreateScene(1280, 800, nullptr, nullptr);
    GxNewShapeIntfs::IShape *drawing = scene->ShapeManager().get();
    TOrviBPMNXML xml(drawing);
    try {
        xml.LoadBPMNXML(arguments[1]);
        xml.SaveBPMNXML(arguments[2]);
    } catch (const EOrviException &error) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error.Message()));
        return 1;
    }
    std::printf("drawn %d\ncarried %d\n", CountDrawn(drawing), xml.CarriedElementCount());
    return withSchema && Validate(arguments[4], arguments[2]) != 0 ? 1 : 0;
}
