#pragma once
// What the grid XML writer and reader share: their DOM nodes and the text
// of attributes as Qt strings.

#include <pugixml.hpp>

#include <QtCore/QString>

struct TOrviVornGridXmlNodes
{
    pugi::xml_document XMLDocument;
    pugi::xml_node RootNode, GridNode, RowListNode, ColListNode, CellListNode;
};

inline QString OrviXmlAttr(const pugi::xml_node &ANode, const char *AName)
{
    return QString::fromUtf8(ANode.attribute(AName).value());
}

inline bool OrviXmlHasAttr(const pugi::xml_node &ANode, const char *AName)
{
    return !ANode.attribute(AName).empty();
}

inline void OrviXmlSetAttr(pugi::xml_node &ANode, const char *AName, const QString &AValue)
{
    ANode.append_attribute(AName).set_value(AValue.toUtf8().constData());
}
