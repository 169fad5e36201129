/*
 * Makes the data object of a BPMN element from its class record and gives the kinds shared tools
 * for working on pugixml nodes. Creation takes two steps, a blank object and then Construct, so
 * that the virtual Initialize reaches the kind's own override. Settings arrive as JSON and are
 * passed by name to SetPropertyValue, which a kind overrides. The XML helpers are static and keep
 * no state between calls.
 */
#include "OrviBPMNDataBase.h"

#include "JsonNode.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>

using plat::TJsonKind;

namespace OrviBPMNDataBaseImpl {

// The type test keeps text, comments and CDATA out. Names are compared whole, prefix included,
// since pugixml does not resolve namespaces.
bool IsElementNamed(pugi::xml_node ANode, const QByteArray &AName)
{
    return ANode.type() == pugi::node_element && AName == ANode.name();
}

// The next node after ANode in document order inside ARoot's subtree; an
// empty node after the last one.
pugi::xml_node NextInSubtree(pugi::xml_node ANode, pugi::xml_node ARoot)
{
    if (pugi::xml_node child = ANode.first_child())
        return child;
    // No child is left, so climb until a node has a next sibling. The stop at ARoot keeps the walk
    // out of the root's own siblings: under r with children a(b) and c the order is a, b, c, then
    // empty.
    for (pugi::xml_node node = ANode; node && node != ARoot; node = node.parent())
        if (pugi::xml_node sibling = node.next_sibling())
            return sibling;
    return {};
}

pugi::xml_node FindDescendant(pugi::xml_node ARoot, const QByteArray &AName)
{
    for (pugi::xml_node node = ARoot.first_child(); node; node = NextInSubtree(node, ARoot))
        if (IsElementNamed(node, AName))
            return node;
    return {};
}

QStringList PathParts(const QString &APath, QChar ADelimiter)
{
    return APath.split(ADelimiter, Qt::SkipEmptyParts);
}

QString FromUtf8(const char *AText)
{
    return QString::fromUtf8(AText);
}

// The whole text as a finite number, blanks around it and a leading "+" allowed.
bool ReadFloat(const QByteArray &AText, float &AValue)
{
    QByteArray text = AText.trimmed();
    if (text.startsWith('+'))
        text.remove(0, 1);
    double value = 0;
    const char *end = text.constData() + text.size();
    const auto [stop, error] = std::from_chars(text.constData(), end, value);
    // Reading must stop exactly at the end, so "12px" and "1,5" fail. The finite tests reject
    // "inf" and "nan", which from_chars reads, and "1e39", which fits a double but not a float.
    // AValue is untouched on failure.
    if (text.isEmpty() || error != std::errc() || stop != end || !std::isfinite(value) ||
        !std::isfinite(float(value)))
        return false;
    AValue = float(value);
    return true;
}

QByteArray FloatText(float AValue)
{
    // The largest float needs 39 digits, a sign, the point and one decimal, 42 characters in all.
    // to_chars writes no terminating zero, so the length comes from result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(AValue), std::chars_format::fixed, 1);
    return QByteArray(buffer, int(result.ptr - buffer));
}

TOrviVariant JsonToVariant(const plat::JsonPtr &AValue)
{
    switch (AValue->Kind()) {
    case TJsonKind::Boolean: return AValue->AsBoolean();
    case TJsonKind::Integer: return AValue->AsInteger();
    case TJsonKind::Double: return AValue->AsDouble();
    case TJsonKind::String: return AValue->AsString();
    // These give a null variant, which SetAsJson skips: a JSON null leaves a setting as it was
    // instead of clearing it.
    case TJsonKind::Null:
    case TJsonKind::Array:
    case TJsonKind::Object: break;
    }
    return {};
}

} // namespace OrviBPMNDataBaseImpl

using namespace OrviBPMNDataBaseImpl;

TspRef<IOrviBPMNData> TOrviBPMNDataClass::Create(int AType) const
{
    const TspRef<TOrviBPMNDataBase> data = New();
    data->Construct(*this, AType);
    return data.get();
}

void TOrviBPMNDataBase::Construct(const TOrviBPMNDataClass &AClass, int AType)
{
    // The record's address is kept, not a copy, so the record must outlive the object. Both fields
    // are set before Initialize, so an override can already rely on them.
    FClass = &AClass;
    FType = AType;
    Initialize();
}

void TOrviBPMNDataBase::SaveToXML(pugi::xml_node ANode)
{
    // Definition is read from the record because the class-level functions are static: a direct
    // call here would reach the base's empty one.
    if (FClass && !FClass->Definition.isEmpty())
        XMLAddNode(ANode, FClass->Definition);
}

void TOrviBPMNDataBase::LoadFromXML(pugi::xml_node) {}

void TOrviBPMNDataBase::SetAsJson(const QString &AText)
{
    const plat::JsonPtr json = plat::TJsonNode::Parse(AText);
    if (!json || !json->IsKind(TJsonKind::Object))
        return;
    for (const plat::TJsonMember &member : json->Members())
        if (const TOrviVariant value = JsonToVariant(member.Value); !value.IsNull())
            SetPropertyValue(member.Key, value);
}

// ---- XML helpers

pugi::xml_node TOrviBPMNDataBase::XMLAddNode(pugi::xml_node AParent, const QString &APath, QChar ADelimiter)
{
    if (!AParent)
        return {};
    pugi::xml_node node = AParent;
    pugi::xml_node added;
    // Parts are appended even when a child of that name exists, so adding "a/b" twice gives two
    // "a" elements. A path without parts leaves added empty.
    for (const QString &part : PathParts(APath, ADelimiter))
        node = added = node.append_child(part.toUtf8().constData());
    return added;
}

pugi::xml_node TOrviBPMNDataBase::XMLFindNode(pugi::xml_node AParent, const QString &APath, QChar ADelimiter)
{
    const QStringList parts = PathParts(APath, ADelimiter);
    if (!AParent || parts.isEmpty())
        return {};
    pugi::xml_node node = AParent;
    // Each part is looked for at any depth below the match before it, and a match is final: if the
    // first "a" holds no "b", a later "a" is not tried.
    for (const QString &part : parts)
        if (!(node = FindDescendant(node, part.toUtf8())))
            return {};
    return node;
}

pugi::xml_node TOrviBPMNDataBase::XMLFindOrAddNode(pugi::xml_node AParent, const QString &APath, QChar ADelimiter)
{
    const QStringList parts = PathParts(APath, ADelimiter);
    if (!AParent || parts.isEmpty())
        return {};
    pugi::xml_node node = AParent;
    for (const QString &part : parts) {
        const QByteArray name = part.toUtf8();
        pugi::xml_node found = FindDescendant(node, name);
        // After a part had to be added, the next search runs in an empty element, so the rest of
        // the path is added too.
        node = found ? found : node.append_child(name.constData());
    }
    return node;
}

void TOrviBPMNDataBase::XMLDelAttribute(pugi::xml_node ANode, const QString &AName)
{
    if (ANode)
        ANode.remove_attribute(AName.toUtf8().constData());
}

bool TOrviBPMNDataBase::XMLHasAttribute(pugi::xml_node ANode, const QString &AName)
{
    return ANode && ANode.attribute(AName.toUtf8().constData());
}

void TOrviBPMNDataBase::XMLSetAttribute(pugi::xml_node ANode, const QString &AName, const QString &AValue)
{
    if (!ANode)
        return;
    const QByteArray name = AName.toUtf8();
    pugi::xml_attribute attribute = ANode.attribute(name.constData());
    // pugixml would append a second attribute of the same name, hence the look-up first.
    if (!attribute)
        attribute = ANode.append_attribute(name.constData());
    attribute.set_value(AValue.toUtf8().constData());
}

void TOrviBPMNDataBase::XMLSetAttribute(pugi::xml_node ANode, const QString &AName, float AValue)
{
    XMLSetAttribute(ANode, AName, QString::fromLatin1(FloatText(AValue)));
}

void TOrviBPMNDataBase::XMLSetAttribute(pugi::xml_node ANode, const QString &AName, bool AValue)
{
    XMLSetAttribute(ANode, AName, AValue ? QStringLiteral("true") : QStringLiteral("false"));
}

QString TOrviBPMNDataBase::XMLGetAttribute(pugi::xml_node ANode, const QString &AName, const QString &ADefault)
{
    const pugi::xml_attribute attribute = ANode ? ANode.attribute(AName.toUtf8().constData()) : pugi::xml_attribute();
    // An attribute that is present but empty gives "", not the default.
    return attribute ? FromUtf8(attribute.value()) : ADefault;
}

float TOrviBPMNDataBase::XMLGetAttribute(pugi::xml_node ANode, const QString &AName, float ADefault)
{
    const pugi::xml_attribute attribute = ANode ? ANode.attribute(AName.toUtf8().constData()) : pugi::xml_attribute();
    float value = ADefault;
    return attribute && ReadFloat(attribute.value(), value) ? value : ADefault;
}

bool TOrviBPMNDataBase::XMLGetAttribute(pugi::xml_node ANode, const QString &AName, bool ADefault)
{
    // A missing attribute gives an empty text, which matches none of the words and so ends at the
    // default, as "yes" does.
    const QString text = XMLGetAttribute(ANode, AName, QString()).trimmed();
    if (text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"1")
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0 || text == u"0")
        return false;
    return ADefault;
}

void TOrviBPMNDataBase::XMLSetCDATA(pugi::xml_node ANode, const QString &AData)
{
    // Appends and does not replace: after a second call XMLGetCDATA still returns the first text.
    if (ANode && !AData.isEmpty())
        ANode.append_child(pugi::node_cdata).set_value(AData.toUtf8().constData());
}

QString TOrviBPMNDataBase::XMLGetCDATA(pugi::xml_node ANode)
{
    for (pugi::xml_node child = ANode.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_cdata)
            return FromUtf8(child.value());
    return {};
}

void TOrviBPMNDataBase::XMLSetText(pugi::xml_node ANode, const QString &AText)
{
    if (ANode)
        ANode.text().set(AText.toUtf8().constData());
}

QString TOrviBPMNDataBase::XMLGetText(pugi::xml_node ANode)
{
    return ANode ? FromUtf8(ANode.text().get()) : QString();
}
