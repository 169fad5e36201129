#include "OrviPluginSysUtils.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QRandomGenerator>

namespace OrviPluginSysUtilsImpl {

// The local time as the DOS form keeps it: whole seconds, rounded down to even.
plat::TDateTime DosDateTime(const QDateTime &ATime)
{
    const QDateTime local = ATime.toLocalTime();
    const QTime time = local.time();
    const int seconds = time.hour() * 3600 + time.minute() * 60 + time.second() / 2 * 2;
    return double(QDate(1899, 12, 30).daysTo(local.date())) + seconds / 86400.0;
}

} // namespace OrviPluginSysUtilsImpl

QString RandomPrintableText(int ACount)
{
    QString text;
    text.reserve(qMax(ACount, 0));
    for (int i = 0; i < ACount; ++i)
        text.append(QChar(char16_t(QRandomGenerator::system()->bounded(33, 127))));
    return text;
}

bool GetFileTimes(const QString &APath, plat::TDateTime *ACreationTime, plat::TDateTime *ALastAccessTime,
                  plat::TDateTime *ALastWriteTime)
{
    const QFileInfo info(APath);
    if (!info.exists())
        return false;
    using OrviPluginSysUtilsImpl::DosDateTime;
    if (ACreationTime) {
        // Not every file system keeps a birth time; the last status change stands in.
        const QDateTime birth = info.birthTime();
        *ACreationTime = DosDateTime(birth.isValid() ? birth : info.metadataChangeTime());
    }
    if (ALastAccessTime)
        *ALastAccessTime = DosDateTime(info.lastRead());
    if (ALastWriteTime)
        *ALastWriteTime = DosDateTime(info.lastModified());
    return true;
}

plat::TDateTime GetFileLastWriteTime(const QString &APath)
{
    plat::TDateTime time = 0;
    return GetFileTimes(APath, nullptr, nullptr, &time) ? time : 0;
}

QString GetMIMETypeOfExt(const QString &AExt)
{
    if (AExt.isEmpty())
        return {};
    // Associations ignore case, as the system's did.
    const QString ext = AExt.toLower();
    const QString name = ext.startsWith(u'.') ? QStringLiteral("x") + ext : QStringLiteral("x.") + ext;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    // The database's fallback means it knows no type for the extension.
    return type.isDefault() ? QString() : type.name();
}
