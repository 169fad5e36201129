#include "OrviShellStart.h"

#include "OrviCookies.h"
#include "OrviError.h"
#include "OrviFolderForm.h"
#include "OrviLoginRoute.h"
#include "OrviMainForm.h"
#include "OrviMessageLayer.h"
#include "OrviPushCmdExecutor.h"
#include "OrviRoleForms.h"
#include "OrviStartMsgHintServiceTask.h"
#include "OrviVipLoginView.h"

#include <QtCore/QString>

#include <array>

namespace OrviShellStart {

struct TErrorText
{
    int Code;
    QStringView Text;
};

constexpr std::array ErrorTexts{
    TErrorText{0, u"操作成功完成。"},         TErrorText{1, u"无法创建互斥对象。"},
    TErrorText{2, u"无法创建进程作业。"},     TErrorText{3, u"无法创建新页面。"},
    TErrorText{4, u"更新应用程序失败。"},     TErrorText{5, u"无法创建内存映射文件。"},
    TErrorText{6, u"代理消息处理错误。"},
};

TOrviShellMessages Messages;

} // namespace OrviShellStart

void RegisterShell()
{
    for (const OrviShellStart::TErrorText &entry : OrviShellStart::ErrorTexts)
        SetAppErrorText(entry.Code, entry.Text.toString());
    OrviShellStart::Messages.SecondInstance = plat::RegisterWindowMessage(QStringLiteral("2344C9C9270149A4BCB2BF94BF4733BA"));
    OrviShellStart::Messages.CloseByExeName = plat::RegisterWindowMessage(QStringLiteral("5A66AB97B7114311871FB9F79AFB655A"));
    OrviShellStart::Messages.FloatPage = plat::RegisterWindowMessage(QStringLiteral("AB173653D17E483F8B7D0E842255F9E5"));
    InstallRoleForms();
    InstallMainForm();
    InstallMessageLayerReporter();
    InstallLoginRouteRule();
    InstallVipLoginViews();
    InstallOrviCookies();
    InstallPushCmdExecutor();
    InstallFolderForm();
    InstallMsgHintService();
}

const TOrviShellMessages &ShellMessages()
{
    return OrviShellStart::Messages;
}
