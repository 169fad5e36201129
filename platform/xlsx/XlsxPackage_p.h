#pragma once
// The zip package of an .xlsx file as the reader sees it: entries read with
// their inflated bytes counted against the limits, XML parts parsed without
// DOCTYPEs, relationship targets resolved inside the package.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <pugixml.hpp>

#include <map>

struct zip;

namespace plat::XlsxPackage {

struct TRelationship
{
    QString Type;
    QString Target; // a part path inside the package; empty for external or outside targets
};

class TPackage
{
public:
    explicit TPackage(const QByteArray &ABytes);
    ~TPackage();
    TPackage(const TPackage &) = delete;
    TPackage &operator=(const TPackage &) = delete;

    bool Has(const QString &APath) const;
    QByteArray Read(const QString &APath);
    // An empty document when the part is missing.
    pugi::xml_document Xml(const QString &APath);
    // The relationships of APath (from its _rels part), by id.
    std::map<QString, TRelationship> Relationships(const QString &APath);

    // APath's folder joined with ATarget, ".." and "." resolved; empty when it
    // would leave the package.
    static QString Resolve(const QString &APart, const QString &ATarget);

private:
    QByteArray FBytes;
    zip *FZip = nullptr;
    qint64 FInflated = 0;
};

[[noreturn]] void RaiseDamaged();

// Element and attribute names compared by their local part, so that any
// prefix (and the Strict namespaces) reads alike.
bool IsNamed(const pugi::xml_node &ANode, const char *ALocalName);
pugi::xml_node Child(const pugi::xml_node &ANode, const char *ALocalName);
// The element children of that name; an mc:AlternateContent counts as its Fallback's children.
std::vector<pugi::xml_node> Children(const pugi::xml_node &ANode, const char *ALocalName);
pugi::xml_attribute Attr(const pugi::xml_node &ANode, const char *ALocalName);
QString AttrText(const pugi::xml_node &ANode, const char *ALocalName);

} // namespace plat::XlsxPackage
