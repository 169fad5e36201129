#pragma once
// The BPMN 2.0 XML form of a drawing: the process model with its diagram
// interchange. Saving writes the drawing's elements, flows and their
// engine settings; loading replaces the drawing with the elements of the
// first process that the first diagram's plane shows.
//
// Documents from elsewhere hold more than the drawing can: names and
// settings of other tools, lanes, messages, further processes, elements
// without diagram information or nested too deep. What a load does not
// draw is kept (see TOrviBPMNXmlPatch) and written back by the next save of
// the same drawing, so that a round trip loses nothing; ids it carries are
// not given to new elements. A drawing made here is written exactly as the
// writer writes it. Any prefix may spell the model, diagram and extension
// namespaces; output always uses the writer's.
//
// Input is untrusted: a text over MaxTextSize is refused before parsing,
// no document type is read and nothing is fetched, elements nested deeper
// than MaxDrawnDepth are carried, not drawn. A text that does not parse
// raises EOrviException with the parser's description and offset before
// the drawing is touched; an empty text clears the drawing. Files are
// replaced through a temporary file, so a failed save leaves the old one.
// Main thread only; not counted, like the other registry entries.

#include "GxNewShapeIntfs.h"
#include "OrviPtysRegister.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

class QIODevice;
struct TOrviBPMNCarry;

namespace pugi {
class xml_document;
}

class TOrviBPMNXML : public TOrviRegister
{
public:
    static constexpr qint64 MaxTextSize = qint64(64) * 1024 * 1024;
    static constexpr int MaxDrawnDepth = 64;

    explicit TOrviBPMNXML(GxNewShapeIntfs::IShape *AShape);
    ~TOrviBPMNXML() override;

    void LoadBPMNXML(const QString &AFileName);
    void LoadBPMNXML(GxNewShapeIntfs::IShape *AShape, const QString &AFileName);
    void LoadBPMNXML(GxNewShapeIntfs::IShape *AShape, QIODevice *AStream);
    void SaveBPMNXML(const QString &AFileName);
    void SaveBPMNXML(GxNewShapeIntfs::IShape *AShape, const QString &AFileName);
    void SaveBPMNXML(GxNewShapeIntfs::IShape *AShape, QIODevice *AStream);
    QString SaveBPMNXML(GxNewShapeIntfs::IShape *AShape);

    // Properties
    // The document of the drawing, UTF-8; "" without a drawing. Setting it
    // loads the text into the drawing.
    QByteArray AsXML();
    void SetAsXML(const QByteArray &AValue);
    const QByteArray &ProjectName() const { return FProjectName; }
    void SetProjectName(const QByteArray &AValue) { FProjectName = AValue; }
    const QByteArray &ProcessId() const { return FProcessId; }
    void SetProcessId(const QByteArray &AValue) { FProcessId = AValue; }
    const QByteArray &ProcessName() const { return FProcessName; }
    void SetProcessName(const QByteArray &AValue) { FProcessName = AValue; }
    // The process engine's extension namespace, written as "xmlns:activiti".
    const QByteArray &ExtensionNamespace() const { return FExtensionNamespace; }
    void SetExtensionNamespace(const QByteArray &AValue) { FExtensionNamespace = AValue; }
    // What the last load carried without drawing it: the elements with an
    // id, diagram elements not counted.
    int CarriedElementCount() const;
    // Joined to the project name, the target namespace.
    const QByteArray &TargetNamespacePrefix() const { return FTargetNamespacePrefix; }
    void SetTargetNamespacePrefix(const QByteArray &AValue) { FTargetNamespacePrefix = AValue; }

protected:
    // The drawing from the document; nothing when either is missing.
    void LoadFromXml(GxNewShapeIntfs::IShape *AShape, pugi::xml_document *ADocument);
    // The drawing into the document; nothing when either is missing.
    void SaveToXml(GxNewShapeIntfs::IShape *AShape, pugi::xml_document *ADocument);
    // What the last load carried is forgotten: the drawing was replaced.
    void ForgetCarried();

private:
    void LoadText(GxNewShapeIntfs::IShape *AShape, const QByteArray &AText);
    QByteArray SaveText(GxNewShapeIntfs::IShape *AShape);

    TspRef<GxNewShapeIntfs::IShape> FShape;
    QByteArray FProjectName;
    QByteArray FProcessId;
    QByteArray FProcessName;
    QByteArray FExtensionNamespace = QByteArrayLiteral("http://activiti.org/bpmn");
    QByteArray FTargetNamespacePrefix = QByteArrayLiteral("http://www.activiti.org/");
    std::unique_ptr<TOrviBPMNCarry> FCarry;
};
