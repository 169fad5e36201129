#include "OrviDisPositionHandler.h"

#include "Exception.h"
#include "OrviApp.h"
#include "OrviNameHelper.h"
#include "OrviNetResponse.h"
#include "OrviProtocol.h"

#include <CommonDialogs.h>

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>

namespace OrviDisPositionHandler {

bool IsOctetStream(const QString &AContentType)
{
    return AContentType.section(u';', 0, 0).trimmed().compare(QLatin1String("application/octet-stream"),
                                                              Qt::CaseInsensitive) == 0;
}

QString PairValue(const QStringList &APairs, QLatin1String AName)
{
    for (const QString &pair : APairs)
        if (pair.section(u'=', 0, 0).trimmed() == AName)
            return pair.section(u'=', 1).trimmed();
    return QString();
}

QString NameFromGiven(const QString &AGivenName)
{
    if (!AGivenName.contains(u'='))
        return AGivenName;
    const QStringList pairs = AGivenName.split(u'&');
    const QString fileName = PairValue(pairs, QLatin1String("filename"));
    return fileName.isEmpty() ? PairValue(pairs, QLatin1String("name")) : fileName;
}

QString LastPathSegment(const QString &AUrl)
{
    const QString path = QUrl(AUrl).path();
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace OrviDisPositionHandler

QString TOrviDisPositionHandler::DispositionFileName(const QString &ADisposition, const QString &AContentType,
                                                     bool &AIsAttachment)
{
    AIsAttachment = false;
    QStringList parts = ADisposition.split(u';');
    for (QString &part : parts)
        part = part.trimmed();
    const auto startsWith = [&](QLatin1String APrefix) {
        return std::any_of(parts.begin(), parts.end(), [&](const QString &APart) { return APart.startsWith(APrefix); });
    };
    AIsAttachment = startsWith(QLatin1String("attachment")) ||
                    (OrviDisPositionHandler::IsOctetStream(AContentType) && startsWith(QLatin1String("inline")));
    if (!AIsAttachment)
        return QString();
    for (const QString &part : parts)
        if (part.startsWith(QLatin1String("filename")))
            return part;
    return QString();
}

QString TOrviDisPositionHandler::ProposedFileName(const QString &AGivenName, const QString &AAnswerUrl)
{
    QString name = AGivenName.isEmpty() ? GetUrlParam(AAnswerUrl, QStringLiteral("filename"))
                                        : OrviDisPositionHandler::NameFromGiven(AGivenName);
    if (name.isEmpty())
        name = OrviDisPositionHandler::LastPathSegment(AAnswerUrl);
    return TOrviNameHelper::FixedFileName(TOrviProtocol::UrlDecode(name));
}

bool TOrviDisPositionHandler::Handle(TOrviNetResponse &AResponse, QIODevice &AContent)
{
    const QString disposition = AResponse.GetHeaderList().Value(QStringLiteral("Content-Disposition"));
    if (disposition.isEmpty()) {
        if (!OrviDisPositionHandler::IsOctetStream(AResponse.ContentType()))
            return false;
        Save(QString(), AResponse.Url(), AContent);
        return true;
    }
    bool isAttachment = false;
    const QString fileName = DispositionFileName(disposition, AResponse.ContentType(), isAttachment);
    if (isAttachment)
        Save(fileName, AResponse.Url(), AContent);
    return isAttachment;
}

void TOrviDisPositionHandler::Save(const QString &AGivenName, const QString &AAnswerUrl, QIODevice &AContent)
{
    const QString proposed = ProposedFileName(AGivenName, AAnswerUrl);
    plat::TFileRequest request;
    request.DefaultExt = QFileInfo(proposed).suffix();
    request.FileName = proposed;
    const std::optional<QString> target = plat::Dialogs().SaveFile(request);
    if (!target)
        return;
    AContent.seek(0);
    const QByteArray bytes = AContent.readAll();
    if (bytes.isEmpty())
        throw EPlainError(QStringLiteral("服务器返回内容为空,保存失败!"));
    // Written beside the target and renamed over it, so that a failed
    // download never leaves a partial file in its place.
    QSaveFile file(*target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EPlainError(file.errorString());
}
