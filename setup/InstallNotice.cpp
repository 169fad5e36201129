#include "InstallNotice.h"

#include <unistd.h>

namespace {

constexpr int kOtherProcessTimeoutMs = 5000;

bool IsTextNotice(std::uintptr_t AKind)
{
    return AKind == WM_INSTALL_BEGIN || AKind == WM_INSTALL_ERROR || AKind == WM_INSTALL_STATUS
           || AKind == WM_INSTALL_QUESTION;
}

} // namespace

plat::LRESULT SendInstallNotice(plat::HWND ANotify, plat::UINT ANotice, plat::WPARAM AWParam, plat::LPARAM ALParam)
{
    if (ANotify == 0)
        return 0;
    if (plat::WindowProcess(ANotify) == ::getpid())
        return plat::SendMessage(ANotify, ANotice, AWParam, ALParam);
    return plat::SendMessageTimeout(ANotify, ANotice, AWParam, ALParam, kOtherProcessTimeoutMs).value_or(0);
}

plat::LRESULT SendInstallText(plat::HWND ANotify, plat::UINT ANotice, plat::WPARAM AWParam, const QString &AText)
{
    const QByteArray bytes = AText.toUtf8();
    const plat::COPYDATASTRUCT block{ANotice, std::uint32_t(bytes.size()), bytes.constData()};
    return SendInstallNotice(ANotify, plat::WM_COPYDATA, AWParam, reinterpret_cast<plat::LPARAM>(&block));
}

std::optional<TInstallTextNotice> ReadInstallText(const plat::TMessage &AMessage)
{
    if (AMessage.Msg != plat::WM_COPYDATA || AMessage.LParam == 0)
        return std::nullopt;
    const auto &block = *reinterpret_cast<const plat::COPYDATASTRUCT *>(AMessage.LParam);
    if (!IsTextNotice(block.dwData))
        return std::nullopt;
    const QByteArray bytes(static_cast<const char *>(block.lpData), qsizetype(block.cbData));
    return TInstallTextNotice{plat::UINT(block.dwData), AMessage.WParam, QString::fromUtf8(bytes)};
}
