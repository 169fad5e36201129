#include "OrviDownloadedFiles.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace {

constexpr int kMaxNameBytes = 255;

// At most AMaxBytes of UTF-8, cut between characters.
QString Utf8Prefix(const QString &AText, int AMaxBytes)
{
    QString prefix;
    int bytes = 0;
    for (const uint code : AText.toUcs4()) {
        const int size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (bytes + size > AMaxBytes)
            break;
        bytes += size;
        prefix.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1));
    }
    return prefix;
}

// The openings of runnable content, for a system whose content types are
// unknown: programs and libraries, Windows programs, scripts, desktop entries.
bool HasRunnableOpening(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(64);
    return head.startsWith("\x7f" "ELF") || head.startsWith("MZ") || head.startsWith("#!")
           || head.contains("[Desktop Entry]");
}

// Content that runs: desktop entries, programs and libraries, scripts,
// Windows programs and Java archives.
bool IsRunnableContent(const QString &AFileName)
{
    static const char *const kinds[] = {"application/x-desktop", "application/x-executable",
                                        "application/x-pie-executable", "application/x-sharedlib",
                                        "application/x-shellscript", "application/x-perl", "text/x-python",
                                        "text/x-python3", "application/x-ruby", "application/x-ms-dos-executable",
                                        "application/x-msdownload", "application/x-msi", "application/java-archive",
                                        "application/x-java-archive"};
    if (HasRunnableOpening(AFileName))
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(AFileName, QMimeDatabase::MatchContent);
    for (const char *kind : kinds)
        if (type.inherits(QString::fromLatin1(kind)))
            return true;
    return false;
}

} // namespace

QString OrviLocalFileName(const QString &AServerFileName)
{
    QString name = AServerFileName.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    if (name.isEmpty() || name == u"." || name == u"..")
        return QStringLiteral("file");
    if (name.toUtf8().size() <= kMaxNameBytes)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    if (ext.toUtf8().size() >= kMaxNameBytes)
        return Utf8Prefix(name, kMaxNameBytes);
    return Utf8Prefix(name.left(dot), kMaxNameBytes - int(ext.toUtf8().size())) + ext;
}

QString OrviPlainFileSuffix(const QString &AFileType)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    const QString type = AFileType.startsWith(u'.') ? AFileType.mid(1) : AFileType;
    return plain.match(type).hasMatch() ? type : QString();
}

bool OrviIsViewableFileType(const QString &AFileType)
{
    static const QStringList viewable{
        // PDF and office documents
        "pdf", "doc", "docx", "xls", "xlsx", "xlsm", "ppt", "pptx", "odt", "ods", "odp", "rtf", "wps", "et", "dps",
        // text
        "txt", "csv", "log", "md",
        // pictures
        "png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "webp", "ico",
        // audio
        "mp3", "wav", "ogg", "oga", "flac", "aac", "m4a", "wma", "amr",
        // video
        "mp4", "m4v", "avi", "mkv", "mov", "wmv", "flv", "webm", "mpg", "mpeg", "3gp"};
    const QString suffix = OrviPlainFileSuffix(AFileType);
    return !suffix.isEmpty() && viewable.contains(suffix, Qt::CaseInsensitive);
}

bool OrviIsViewableFile(const QString &AFileName)
{
    return OrviIsViewableFileType(QFileInfo(AFileName).suffix()) && !IsRunnableContent(AFileName);
}
