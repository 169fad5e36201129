/*
 * Moves a drawing to and from BPMN XML text through a pugi document. The load overloads for files,
 * streams and byte arrays end in LoadText, which checks the size, parses and passes the tree to
 * LoadFromXml; saving runs through SaveText and SaveToXml. A load may leave a carry in FCarry,
 * which the next save hands to the saver. The carry also controls which ids are reserved in its
 * drawing, so the moment it is destroyed matters.
 */
#include "OrviBPMNXML.h"

#include "OrviBPMNControl_p.h"
#include "OrviBPMNXmlCarry_p.h"
#include "OrviBPMNXmlLoader_p.h"
#include "OrviBPMNXmlNames_p.h"
#include "OrviBPMNXmlSaver_p.h"
#include "OrviException.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <cstring>

namespace OrviBPMNXMLImpl {

using GxNewShapeIntfs::IShape;

// Holds the drawing's updates until the load is over, also when it fails.
class TUpdateBracket
{
public:
    // The shape is used unchecked and must outlive the bracket, so LoadFromXml tests for null
    // before making one.
    explicit TUpdateBracket(IShape *AShape) : FShape(AShape) { FShape->BeginUpdate(); }
    ~TUpdateBracket() { FShape->EndUpdate(); }
    TUpdateBracket(const TUpdateBracket &) = delete;
    TUpdateBracket &operator=(const TUpdateBracket &) = delete;

private:
    IShape *FShape;
};

class TByteArrayWriter : public pugi::xml_writer
{
public:
    // The text may arrive in several pieces, so each call appends.
    void write(const void *AData, size_t ASize) override
    {
        Text.append(static_cast<const char *>(AData), qsizetype(ASize));
    }
    QByteArray Text;
};

[[noreturn]] void RaiseTooLarge()
{
    throw EOrviException(QStringLiteral("BPMN XML 文本超过 %1 字节，不予读取").arg(TOrviBPMNXML::MaxTextSize));
}

} // namespace OrviBPMNXMLImpl

using namespace OrviBPMNXMLImpl;

// ---- carry

TOrviBPMNCarry::~TOrviBPMNCarry()
{
    // An empty list gives up the reservation. Drawing is a plain pointer that is still passed on
    // here.
    OrviBPMNControl::ReserveIds(Drawing, {});
}

void TOrviBPMNCarry::ReserveIds()
{
    // Works on a copy, so DrawnIds stays as it was and a repeated call does not pile up ids.
    QStringList ids = DrawnIds;
    OrviBPMNXmlNames::ForEachElement(Store, [&ids](pugi::xml_node ANode) {
        if (const pugi::xml_attribute id = ANode.attribute("id"))
            ids.append(QString::fromUtf8(id.value()));
    });
    OrviBPMNControl::ReserveIds(Drawing, ids);
}

// ---- TOrviBPMNXML

TOrviBPMNXML::TOrviBPMNXML(IShape *AShape) : FShape(AShape) {}

// Defined here because destroying FCarry needs the complete TOrviBPMNCarry. FCarry is declared
// last and so is destroyed before FShape.
TOrviBPMNXML::~TOrviBPMNXML() = default;

void TOrviBPMNXML::LoadBPMNXML(const QString &AFileName)
{
    LoadBPMNXML(FShape.get(), AFileName);
}

void TOrviBPMNXML::LoadBPMNXML(IShape *AShape, const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EOrviException(QStringLiteral("无法打开文件 %1：%2").arg(AFileName, file.errorString()));
    LoadBPMNXML(AShape, &file);
}

void TOrviBPMNXML::LoadBPMNXML(IShape *AShape, QIODevice *AStream)
{
    if (!AShape || !AStream)
        return;
    // Only a random-access device can tell its remaining size beforehand; a sequential one is
    // limited by the read below.
    if (!AStream->isSequential() && AStream->size() - AStream->pos() > MaxTextSize)
        RaiseTooLarge();
    // Asks for one byte over the limit, 67108865 in all, so that LoadText sees an oversized text
    // and refuses it instead of parsing a cut one.
    LoadText(AShape, AStream->read(MaxTextSize + 1));
}

void TOrviBPMNXML::SaveBPMNXML(const QString &AFileName)
{
    SaveBPMNXML(FShape.get(), AFileName);
}

void TOrviBPMNXML::SaveBPMNXML(IShape *AShape, const QString &AFileName)
{
    // An exception before commit() leaves the existing file untouched, as QSaveFile replaces it
    // only there.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EOrviException(QStringLiteral("无法写入文件 %1：%2").arg(AFileName, file.errorString()));
    SaveBPMNXML(AShape, &file);
    if (!file.commit())
        throw EOrviException(QStringLiteral("无法写入文件 %1：%2").arg(AFileName, file.errorString()));
}

void TOrviBPMNXML::SaveBPMNXML(IShape *AShape, QIODevice *AStream)
{
    if (!AStream)
        return;
    // The whole text is built before the first byte is written. A null AShape still gives a
    // declaration and an empty definitions root.
    const QByteArray text = SaveText(AShape);
    if (AStream->write(text) != text.size())
        throw EOrviException(QStringLiteral("无法写入 BPMN XML：%1").arg(AStream->errorString()));
}

QString TOrviBPMNXML::SaveBPMNXML(IShape *AShape)
{
    return QString::fromUtf8(SaveText(AShape));
}

QByteArray TOrviBPMNXML::AsXML()
{
    return FShape ? SaveText(FShape.get()) : QByteArray();
}

void TOrviBPMNXML::SetAsXML(const QByteArray &AValue)
{
    if (FShape)
        LoadText(FShape.get(), AValue);
}

int TOrviBPMNXML::CarriedElementCount() const
{
    int count = 0;
    if (FCarry)
        OrviBPMNXmlNames::ForEachElement(FCarry->Store, [&count](pugi::xml_node ANode) {
            // 7 is the length of "bpmndi:". A carried userTask with an id adds 1; a
            // bpmndi:BPMNShape with an id, or an element without one, adds 0.
            count += ANode.attribute("id") && std::strncmp(ANode.name(), "bpmndi:", 7) != 0;
        });
    return count;
}

void TOrviBPMNXML::ForgetCarried()
{
    FCarry.reset();
}

// Parsed in full before the drawing is touched; an empty text is an empty
// document.
void TOrviBPMNXML::LoadText(IShape *AShape, const QByteArray &AText)
{
    // Checked here too, since SetAsXML arrives without passing the stream check.
    if (AText.size() > MaxTextSize)
        RaiseTooLarge();
    pugi::xml_document document;
    // pugi reports a text without a root element as an error, so empty or blank text skips the
    // parser and loads as an empty document.
    if (!AText.trimmed().isEmpty()) {
        // parse_default leaves comments, processing instructions and the document type out of the
        // tree, so the loader does not see them.
        const pugi::xml_parse_result result =
            document.load_buffer(AText.constData(), size_t(AText.size()), pugi::parse_default);
        if (!result)
            throw EOrviException(QStringLiteral("BPMN XML 无法解析：%1（位置 %2）")
                                     .arg(QString::fromUtf8(result.description()))
                                     .arg(qint64(result.offset)));
    }
    LoadFromXml(AShape, &document);
}

QByteArray TOrviBPMNXML::SaveText(IShape *AShape)
{
    pugi::xml_document document;
    // Appended first because the declaration must precede the root; its encoding has to agree with
    // encoding_utf8 in the save call below.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child("definitions");
    SaveToXml(AShape, &document);
    TByteArrayWriter writer;
    document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return writer.Text;
}

void TOrviBPMNXML::LoadFromXml(IShape *AShape, pugi::xml_document *ADocument)
{
    if (!AShape || !ADocument)
        return;
    TUpdateBracket bracket(AShape);
    // The old carry goes before the load. Left until the assignment below, its destructor would
    // clear the drawing's reserved ids after the new load.
    if (FCarry && FCarry->Drawing == AShape)
        FCarry.reset();
    AShape->ClearChild();
    // Names are normalized before the loader runs, so it meets one spelling of the prefixes.
    OrviBPMNXmlNames::NormalizeNames(ADocument->document_element(), FExtensionNamespace.toStdString());
    std::unique_ptr<TOrviBPMNCarry> carry = TOrviBPMNXmlLoader(*this, AShape).Load(*ADocument);
    // Without a new carry FCarry keeps its value: null, or the carry of a different drawing.
    if (carry)
        FCarry = std::move(carry);
}

void TOrviBPMNXML::SaveToXml(IShape *AShape, pugi::xml_document *ADocument)
{
    if (!AShape || !ADocument)
        return;
    pugi::xml_node root = ADocument->document_element();
    if (!root)
        root = ADocument->append_child("definitions");
    // An existing root is renamed and keeps its attributes and children; "bpmn:definitions"
    // becomes "definitions".
    root.set_name("definitions");
    TOrviBPMNXmlSaver(*this, ADocument, AShape, FCarry.get()).Save(root);
}
