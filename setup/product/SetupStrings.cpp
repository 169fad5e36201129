/*
 * Looks up the installer's texts in one constant table. The language is read from the environment
 * again on each lookup and nothing is cached, and rows are found by id, so their order carries no
 * meaning.
 */
#include "SetupStrings.h"

#include <array>

namespace {

struct TSetupStringRow
{
    TSetupStringId Id;
    const char16_t *Chinese;
    const char16_t *English;
};

// The size must grow with a new row: too many rows do not compile, while too few would leave rows
// at the end with null texts.
constexpr std::array<TSetupStringRow, 15> kSetupStrings{{
    {sidMakerAddress, u"https://www.orvisoft.example/", u"https://www.orvisoft.example/"},
    {sidHint, u"提示", u"Hint"},
    {sidCancel, u"取消", u"Cancel"},
    {sidRegisterProtocol, u"注册协议", u"Registration agreement"},
    {sidCreateShortcut, u"创建快捷方式", u"Create shortcut"},
    {sidCompany, u"森禾软件", u"Orvi software"},
    {sidProduct, u"栖格企业浏览器", u"Quillgrid  enterprise browser"},
    {sidUninstallProduct, u"卸载栖格企业浏览器", u"Uninstall Quillgrid enterprise browser"},
    {sidExtracting, u"正在释放文件 %s", u"Uncompressing document %s"},
    {sidExtractFailed, u"解压文件失败！失败原因：%s", u"Failed to extract files! Reason: %s"},
    {sidCloseToUpgrade, u"请结束浏览器进程再执行升级安装！", u"Pls close browser and upgrade the installation !"},
    {sidCloseToUninstall, u"请结束浏览器进程再执行卸载！", u"Pls turn off the browser and uninstall it !"},
    {sidRemoving, u"正在删除文件 %s", u"Removing document %s"},
    {sidPortable, u"【绿色】", u"[Free software]"},
    {sidAccessDenied, u"目录 %s 拒绝访问，请以管理员身份运行安装程序",
     u"Directory %s access denied, please run setup as Administrator"},
}};

} // namespace

bool SetupUsesChinese()
{
    // The first variable that is not empty decides alone: LC_ALL=C with LANG=zh_CN.UTF-8 gives
    // English.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return value.startsWith("zh");
    }
    return false;
}

QString SetupString(TSetupStringId AId)
{
    const bool chinese = SetupUsesChinese();
    for (const TSetupStringRow &row : kSetupStrings) {
        if (row.Id == AId)
            return QString::fromUtf16(chinese ? row.Chinese : row.English);
    }
    // An id without a row gives an empty string, not an error.
    return {};
}

QString SetupString(TSetupStringId AId, const QString &AArgument)
{
    // Replaces every "%s"; a text without one comes back unchanged and the argument is dropped.
    return SetupString(AId).replace(QStringLiteral("%s"), AArgument);
}
