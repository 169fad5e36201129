#include "OrviClientInfo.h"

#include "FileLog.h"
#include "OrviBizRequest.h"
#include "OrviCipher.h"
#include "OrviHardwareId.h"
#include "OrviHttpBase.h"
#include "OrviMultiPartParamList.h"
#include "OrviNetResponse.h"
#include "OrviPlatformSettings.h"
#include "OrviVersionFolder.h"

#include <Folders.h>
#include <JsonNode.h>

#include <thread>

void TOrviClientInfo::PushOpen()
{
    const QString url = NoticeUrl(QStringLiteral("/useragent/open"));
    if (!url.isEmpty())
        std::thread([url] { Push(url); }).detach();
}

void TOrviClientInfo::PushClose()
{
    const QString url = NoticeUrl(QStringLiteral("/useragent/close"));
    if (!url.isEmpty())
        Push(url);
}

QString TOrviClientInfo::NoticeJson()
{
    const plat::JsonPtr notice = plat::TJsonNode::Object();
    notice->SetString(QStringLiteral("deviceId"), TOrviCipher::MD5_32AsHex(GetHardwareId()).toUpper());
    notice->SetString(QStringLiteral("clientVersion"), FileVersionText(plat::ProgramFileName()));
    return notice->AsJson();
}

QString TOrviClientInfo::NoticeUrl(const QString &APath)
{
    QString site = TOrviPlatformSettings::Current().StatisticsSite();
    while (site.endsWith(u'/'))
        site.chop(1);
    return site.isEmpty() ? QString() : site + APath;
}

void TOrviClientInfo::Push(const QString &AUrl)
{
    try {
        const std::unique_ptr<TOrviMultiPartParamList> params =
            TOrviMultiPartParamList::Build(QStringLiteral("formJson"), NoticeJson());
        TOrviNoUpdateBizRequest request(AUrl);
        TOrviStringResponse response;
        TOrviHttpBase::PostForm(AUrl, request, *params, &response);
    } catch (...) {
        WriteLog(QStringLiteral("使用统计通知未送达: ") + AUrl, TLogLevel::Info);
    }
}
