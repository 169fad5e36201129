/*
 * Loads the application page in two steps. The first task filters the applications, appends the
 * vendor entries, hands the list to the notify and queues the second task with the same list. The
 * second queues one HTTP request for each entry that has an icon address. Each request gets its
 * own notify object holding the OpenID, which is what ties an answer to its tile.
 */
#include "OrviTaskLoadAPPList.h"

#include "OrviCenterSettings.h"
#include "OrviNotify.h"
#include "spCookieService.h"
#include "spHTTPRequest.h"
#include "spHTTPResponse.h"
#include "spJsonObject.h"
#include "spProxyService.h"

#include <utility>

namespace {

bool IsShownKind(const QString &AKind)
{
    // The kind must match exactly, so an entry without one is dropped as well.
    return AKind == QStringLiteral("本地服务器") || AKind == QStringLiteral("云端空间");
}

// One of the vendor site's fixed entries; without a site both addresses are empty.
TspRef<IDataObject> VendorEntry(const QString &AName, const QString &AOpenID, const QString &AVendorSite,
                                const QString &APath, const QString &AIconPath)
{
    const TspRef<IDataObject> entry = TspJsonSupport::CreateObject();
    entry->SetS(QStringLiteral("名称"), AName);
    entry->SetS(QStringLiteral("OpenID"), AOpenID);
    const bool site = !AVendorSite.isEmpty();
    entry->SetS(QStringLiteral("访问地址"), site ? QStringLiteral("https://") + AVendorSite + APath : QString());
    entry->SetS(QStringLiteral("IconUrl"), site ? QStringLiteral("http://") + AVendorSite + AIconPath : QString());
    return entry;
}

TspRef<IHTTPRequest> IconRequest()
{
    const TspRef<TspCustomHTTPRequest> request = spNew<TspCustomHTTPRequest>(lrmGet);
    request->SetAccept(QStringLiteral("application/json"));
    request->SetUserAgent(QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 quillGrid/"));
    request->SetCharSet(QStringLiteral("utf-8"));
    request->SetConnectTimeout(18000);
    request->SetReadTimeout(12000);
    return request;
}

} // namespace

TOrviTaskLoadAPPList::TOrviTaskLoadAPPList(IHTTPProxyService *AProxyService, ICookieService *ACookieService,
                                           IDataArray *AData, IOrviNotify *ANotify)
    : FData(AData), FNotify(ANotify), FCookieService(ACookieService), FProxyService(AProxyService)
{
}

void TOrviTaskLoadAPPList::Execute(ITaskService *ATaskService)
{
    const TspRef<IDataArray> list = PageList(FData.get(), TOrviCenterSettings::Value(QStringLiteral("VendorSite")));
    // The list goes out before the icon task is queued, because the page can place an icon only on
    // a tile it already has.
    FNotify->OnLoadAPPList(ATaskService, list.get());
    // Without a task service the list is still delivered, but no icons are fetched.
    if (ATaskService)
        ATaskService->PushTask(
            spNew<TOrviTaskLoadIcons>(FProxyService.get(), FNotify.get(), list.get(), FCookieService.get()).get(),
            spTaskType::Append);
}

TspRef<IDataArray> TOrviTaskLoadAPPList::PageList(IDataArray *AAPPs, const QString &AVendorSite)
{
    // A null AAPPs is accepted and leaves just the two vendor entries.
    const TspRef<IDataArray> list = TspJsonSupport::CreateArray();
    for (int i = 0; AAPPs && i < AAPPs->Length(); ++i)
        if (const TspDataRef item = AAPPs->GetItem(i); item && item->GetDataType() == dtObject
                                                          && IsShownKind(item->AsObject()->GetS(QStringLiteral("类型"))))
            list->Add(item);
    list->Add(VendorEntry(QStringLiteral("创建空白应用"), QStringLiteral("New_OpenID"), AVendorSite,
                          QStringLiteral("/console/newApp"), QStringLiteral("/console/public/images/1.0/newApp.png")));
    list->Add(VendorEntry(QStringLiteral("打开应用商城"), QStringLiteral("APPStore_OpenID"), AVendorSite,
                          QStringLiteral("/appstore/"), QStringLiteral("/console/public/images/1.0/appstore.png")));
    return list;
}

TOrviTaskLoadIcons::TOrviTaskLoadIcons(IHTTPProxyService *AProxyService, IOrviNotify *ANotify, IDataArray *AAPPList,
                                       ICookieService *ACookieService)
    : FAPPList(AAPPList), FNotify(ANotify), FCookieService(ACookieService), FProxyService(AProxyService)
{
}

void TOrviTaskLoadIcons::Execute(ITaskService *ATaskService)
{
    // All downloads share this request object; the address and the notify differ from entry to
    // entry, so nothing specific to one entry may be put in it.
    const TspRef<IHTTPRequest> request = IconRequest();
    for (int i = 0; FAPPList && i < FAPPList->Length(); ++i) {
        const TspRef<IDataObject> app = FAPPList->GetO(i);
        const QString url = app ? app->GetS(QStringLiteral("IconUrl")) : QString();
        if (url.isEmpty())
            continue;
        // The answer itself does not say which application it belongs to, so the OpenID travels in
        // the notify.
        const TspRef<IHTTPNotifySupport> notify =
            spNew<TOrviNotifyLoadIcon>(FNotify.get(), app->GetS(QStringLiteral("OpenID")));
        ATaskService->PushTask(spNew<TspHTTPRequestTask>(url, request.get(), notify.get(), FProxyService.get(),
                                                         FCookieService.get())
                                   .get(),
                               spTaskType::Append);
    }
}

TOrviNotifyLoadIcon::TOrviNotifyLoadIcon(IOrviNotify *ANotify, QString AOpenID)
    : FNotify(ANotify), FOpenID(std::move(AOpenID))
{
}

void TOrviNotifyLoadIcon::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    // The error is passed on without the OpenID. No picture is set, so the tile keeps the default
    // one it got from LoadAPPList.
    NotifyErrorSupport(FNotify.get(), AErrObj, ACode, AMsg);
}

void TOrviNotifyLoadIcon::OnResponse(ITaskService *ATaskService, IHTTPResponse *AResponse)
{
    FNotify->OnLoadAPPIcon(ATaskService, FOpenID, AResponse);
}

bool TOrviNotifyLoadIcon::OnWork(ITaskService *, TspWorkMode AMode, std::int64_t ACount)
{
    // The limit applies to received data alone. A count of 1048576 goes on; 1048577 returns false
    // and ends the download.
    return AMode != wmRead || ACount <= MaxIconBytes;
}
