/*
 * Reads the parts of a zip archive held in memory and gives them out as bytes, XML documents or
 * relationship maps. Xml goes through Has and Read, and Relationships goes through Xml and
 * Resolve, so the size limits in Read cover whatever is parsed. FInflated adds up over the
 * package's whole life, so reading a part twice counts it twice. The free functions look up
 * elements and attributes by local name and return null handles or empty text when there is no
 * match, which lets callers chain lookups without tests.
 */
#include "XlsxPackage_p.h"

#include "Exception.h"
#include "XlsxReader.h"

#include <zip.h>

#include <cstring>

namespace plat::XlsxPackage {

void RaiseDamaged()
{
    throw Exception(QStringLiteral("Excel文件无效或已损坏"));
}

TPackage::TPackage(const QByteArray &ABytes) : FBytes(ABytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The source points into FBytes without copying (the 0 leaves the buffer's ownership here), so
    // FBytes must live unchanged as long as FZip.
    zip_source_t *source = zip_source_buffer_create(FBytes.constData(), zip_uint64_t(FBytes.size()), 0, &error);
    if (source)
        FZip = zip_open_from_source(source, ZIP_RDONLY, &error);
    // A successful open hands the source over to the archive; after a failed one it still belongs
    // to us and must be freed here, as no destructor runs once the constructor throws.
    if (source && !FZip)
        zip_source_free(source);
    zip_error_fini(&error);
    if (!FZip)
        RaiseDamaged();
}

TPackage::~TPackage()
{
    zip_discard(FZip);
}

bool TPackage::Has(const QString &APath) const
{
    return !APath.isEmpty() && zip_name_locate(FZip, APath.toUtf8().constData(), 0) >= 0;
}

QByteArray TPackage::Read(const QString &APath)
{
    const zip_int64_t index = zip_name_locate(FZip, APath.toUtf8().constData(), 0);
    zip_stat_t stat;
    if (index < 0 || zip_stat_index(FZip, zip_uint64_t(index), 0, &stat) != 0)
        RaiseDamaged();
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        RaiseDamaged();
    // An unknown compressed size counts as 0, so such an entry fails as soon as it grows past
    // RatioFreeSize.
    const qint64 compressed = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(stat.comp_size) : 0;
    zip_file_t *file = zip_fopen_index(FZip, zip_uint64_t(index), 0);
    if (!file)
        RaiseDamaged();
    QByteArray bytes;
    char chunk[65536];
    zip_int64_t count;
    // The limits are tested after each chunk, so an entry that inflates enormously is stopped
    // within 64 KiB of crossing one rather than after filling memory.
    while ((count = zip_fread(file, chunk, sizeof chunk)) > 0) {
        FInflated += count;
        bytes.append(chunk, qsizetype(count));
        const bool overRatio = bytes.size() > TXlsxReader::RatioFreeSize &&
                               bytes.size() > compressed * TXlsxReader::MaxRatio;
        if (FInflated > TXlsxReader::MaxInflated || overRatio) {
            zip_fclose(file);
            RaiseDamaged();
        }
    }
    zip_fclose(file);
    if (count < 0)
        RaiseDamaged();
    return bytes;
}

pugi::xml_document TPackage::Xml(const QString &APath)
{
    pugi::xml_document document;
    if (!Has(APath))
        return document;
    const QByteArray bytes = Read(APath);
    if (bytes.contains("<!DOCTYPE") || bytes.contains("<!doctype") || bytes.contains("<!ENTITY"))
        RaiseDamaged();
    // A text of blanks alone is a text ("<t> </t>"); blanks between elements are not kept.
    if (!document.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                              pugi::parse_default | pugi::parse_ws_pcdata_single))
        RaiseDamaged();
    return document;
}

std::map<QString, TRelationship> TPackage::Relationships(const QString &APath)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; an empty path has no slash (-1) and
    // gives "_rels/.rels", the package's own relationships.
    const int slash = APath.lastIndexOf(QLatin1Char('/'));
    const QString rels = APath.left(slash + 1) + QStringLiteral("_rels/") + APath.mid(slash + 1) + QStringLiteral(".rels");
    std::map<QString, TRelationship> found;
    const pugi::xml_document document = Xml(rels);
    for (const pugi::xml_node &node : Children(Child(document, "Relationships"), "Relationship")) {
        const bool external = AttrText(node, "TargetMode").compare(QStringLiteral("External"), Qt::CaseInsensitive) == 0;
        found[AttrText(node, "Id")] = {AttrText(node, "Type"),
                                       external ? QString() : Resolve(APath, AttrText(node, "Target"))};
    }
    return found;
}

QString TPackage::Resolve(const QString &APart, const QString &ATarget)
{
    // The base is APart without its file name: from "xl/worksheets/sheet1.xml", "../media/a.png"
    // starts at xl, worksheets, drops worksheets and ends as "xl/media/a.png". A leading slash
    // starts at the package root instead.
    QStringList parts;
    if (!ATarget.startsWith(QLatin1Char('/')))
        parts = APart.split(QLatin1Char('/')).mid(0, APart.count(QLatin1Char('/')));
    for (const QString &piece : ATarget.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QStringLiteral(".."))
            if (parts.isEmpty())
                return {};
            else
                parts.removeLast();
        else if (piece != QStringLiteral("."))
            parts << piece;
    }
    return parts.join(QLatin1Char('/'));
}

bool IsNamed(const pugi::xml_node &ANode, const char *ALocalName)
{
    const char *name = ANode.name();
    const char *colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, ALocalName) == 0;
}

pugi::xml_node Child(const pugi::xml_node &ANode, const char *ALocalName)
{
    for (const pugi::xml_node &child : ANode.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // Only the Fallback branch is searched; when it lacks the name, the search goes on with
        // the next sibling.
        if (IsNamed(child, "AlternateContent")) {
            if (const pugi::xml_node inner = Child(Child(child, "Fallback"), ALocalName))
                return inner;
        } else if (IsNamed(child, ALocalName)) {
            return child;
        }
    }
    return {};
}

std::vector<pugi::xml_node> Children(const pugi::xml_node &ANode, const char *ALocalName)
{
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node &child : ANode.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (IsNamed(child, "AlternateContent")) {
            for (const pugi::xml_node &inner : Children(Child(child, "Fallback"), ALocalName))
                found.push_back(inner);
        } else if (IsNamed(child, ALocalName)) {
            found.push_back(child);
        }
    }
    return found;
}

pugi::xml_attribute Attr(const pugi::xml_node &ANode, const char *ALocalName)
{
    for (const pugi::xml_attribute &attribute : ANode.attributes()) {
        const char *name = attribute.name();
        const char *colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, ALocalName) == 0)
            return attribute;
    }
    return {};
}

QString AttrText(const pugi::xml_node &ANode, const char *ALocalName)
{
    return QString::fromUtf8(Attr(ANode, ALocalName).value());
}

} // namespace plat::XlsxPackage
