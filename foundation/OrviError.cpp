#include "OrviError.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <memory>

namespace OrviError {

std::mutex ReporterLock;
TOrviError *Reporter = nullptr;

// Made on first use, after the window table it registers in, so that it
// goes before that table at exit.
TOrviError &OwnReporter()
{
    static const std::unique_ptr<TOrviError> own = std::make_unique<TOrviError>();
    return *own;
}

} // namespace OrviError

TOrviError::TOrviError()
{
    FError = plat::AllocateHWnd([this](plat::TMessage &AMessage) { WndProc(AMessage); });
}

TOrviError::~TOrviError()
{
    plat::DeallocateHWnd(FError);
}

int TOrviError::LastError() const
{
    const std::lock_guard lock(FLock);
    return FLastError;
}

void TOrviError::SetLastError(int ACode)
{
    const std::lock_guard lock(FLock);
    FLastError = ACode;
}

void TOrviError::Terminate()
{
    QCoreApplication::exit(0);
}

void TOrviError::SetErrorText(int ACode, const QString &AText)
{
    const std::lock_guard lock(FLock);
    const auto it = std::find_if(FMsgs.begin(), FMsgs.end(), [&](const TEntry &AEntry) { return AEntry.Code == ACode; });
    if (it == FMsgs.end())
        FMsgs.push_back({AText, ACode});
    else
        it->Text = AText;
}

int TOrviError::GetErrorCode(const QString &AMsg) const
{
    const std::lock_guard lock(FLock);
    const TEntry *entry = FindText(AMsg);
    return entry ? entry->Code : -1;
}

QString TOrviError::GetMsgString(int ACode) const
{
    const std::lock_guard lock(FLock);
    const auto it = std::find_if(FMsgs.begin(), FMsgs.end(), [&](const TEntry &AEntry) { return AEntry.Code == ACode; });
    return it == FMsgs.end() ? QString() : it->Text;
}

const TOrviError::TEntry *TOrviError::FindText(const QString &AText) const
{
    const auto it = std::find_if(FMsgs.begin(), FMsgs.end(), [&](const TEntry &AEntry) { return AEntry.Text == AText; });
    return it == FMsgs.end() ? nullptr : &*it;
}

bool TOrviError::CodeTaken(int ACode) const
{
    return std::any_of(FMsgs.begin(), FMsgs.end(), [&](const TEntry &AEntry) { return AEntry.Code == ACode; });
}

int TOrviError::NewCode() const
{
    int highest = -1;
    for (const TEntry &entry : FMsgs)
        highest = std::max(highest, entry.Code);
    return highest + 1;
}

void TOrviError::AddText(plat::WPARAM ACode, const QString &AText)
{
    int code = 0;
    {
        const std::lock_guard lock(FLock);
        const auto wanted = std::int64_t(ACode);
        if (const TEntry *entry = wanted > 0 ? FindText(AText) : nullptr)
            code = entry->Code;
        else {
            code = wanted > 0 && wanted <= INT32_MAX && !CodeTaken(int(wanted)) ? int(wanted) : NewCode();
            FMsgs.push_back({AText, code});
        }
    }
    SetLastError(code);
}

void TOrviError::WndProc(plat::TMessage &AMessage)
{
    switch (AMessage.Msg) {
    case WM_ORVI_ERROR_REPORTER: {
        const std::lock_guard lock(OrviError::ReporterLock);
        OrviError::Reporter = reinterpret_cast<TOrviError *>(AMessage.LParam);
        AMessage.Result = -1;
        break;
    }
    case WM_ORVI_ERROR_CODE:
        SetLastError(int(AMessage.WParam));
        break;
    case WM_ORVI_ERROR_TEXT:
        if (AMessage.LParam)
            AddText(AMessage.WParam, QString::fromUtf16(reinterpret_cast<const char16_t *>(AMessage.LParam)));
        break;
    case WM_ORVI_ERROR_TERMINATE:
        Terminate();
        break;
    default:
        break;
    }
}

TOrviError &GetAppErrorReporter()
{
    const std::lock_guard lock(OrviError::ReporterLock);
    if (!OrviError::Reporter)
        OrviError::Reporter = &OrviError::OwnReporter();
    return *OrviError::Reporter;
}

void PostAppError(int ACode)
{
    plat::PostMessage(GetAppErrorReporter().Handle(), WM_ORVI_ERROR_CODE, plat::WPARAM(ACode));
}

void CheckAppError(bool ACondition, int ACode)
{
    if (!ACondition)
        PostAppError(ACode);
}

void SetAppErrorText(int ACode, const QString &AText)
{
    GetAppErrorReporter().SetErrorText(ACode, AText);
}

int GetErrorCode(const QString &AMsg)
{
    return GetAppErrorReporter().GetErrorCode(AMsg);
}

QString GetMsgString(int AErrorCode)
{
    return GetAppErrorReporter().GetMsgString(AErrorCode);
}
