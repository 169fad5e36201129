// The browser window's side of float pages: a float page asked for by a
// page (1188) and the hand-over from a starting process.

#include "FileLog.h"
#include "OrviBrowser.h"
#include "OrviBrowserForm.h"
#include "OrviMainApp.h"
#include "OrviMessages.h"
#include "OrviPage.h"
#include "OrviSession.h"
#include "OrviShowFloatUrl.h"

void TOrviBrowserForm::FloatPage(const QString &AUrl, const QString &ABookmark)
{
    if (!FApp)
        return;
    if (TOrviPage *page = FApp->AddFloatPage(*FBrowser))
        page->Float(AUrl, ABookmark);
}

// A starting process asks who can show its float page: a window with a
// session for the address says so.
void TOrviBrowserForm::FloatQuery(plat::HWND ARequester)
{
    WriteLog(QStringLiteral("Get query can show floatpage"), TLogLevel::Info);
    QString url;
    if (!TOrviShowFloatUrl::Get(url)) {
        WriteLog(QStringLiteral("没有找到Float page URL"), TLogLevel::Info);
        return;
    }
    WriteLog(QStringLiteral("float page:") + url, TLogLevel::Info);
    if (TOrviSession::GetAppToken(url).isEmpty()) {
        WriteLog(QStringLiteral("当前浏览器不能打开float page:") + url, TLogLevel::Info);
        return;
    }
    WriteLog(QStringLiteral("notice can show floatpage"), TLogLevel::Info);
    plat::PostMessage(ARequester, orviMsg::FloatCanShow, 0, plat::LPARAM(FHandle));
}

void TOrviBrowserForm::ShowFloat()
{
    QString url;
    if (!TOrviShowFloatUrl::Get(url)) {
        WriteLog(QStringLiteral("MSG ShowFloatPage, but no url"), TLogLevel::Info);
        return;
    }
    WriteLog(QStringLiteral("float form url:") + url, TLogLevel::Info);
    FFloatViewUrl = url;
    plat::PostMessage(FHandle, orviMsg::SyncShowFloat);
}

// One float page per address.
void TOrviBrowserForm::SyncShowFloat()
{
    WriteLog(QStringLiteral("Sync ShowFloatPage") + FFloatViewUrl, TLogLevel::Info);
    if (FApp && !FApp->FindFloatPage(FFloatViewUrl))
        FloatPage(FFloatViewUrl, QString());
}
