#include "OrviMessageBox.h"

#include "FileLog.h"
#include "OrviReporter.h"
#include "OrviSyn.h"

namespace OrviMessageBoxImpl {

enum : std::uint32_t { OkCancel = 1, YesNoCancel = 3, YesNo = 4, RetryCancel = 5, IconError = 0x10, IconWarning = 0x30 };

// The answers of a question's two buttons.
struct TAnswers
{
    int Yes;
    int No;
};

TAnswers AnswersOf(std::uint32_t AButtons)
{
    switch (AButtons) {
    case OkCancel: return {TOrviMessageBox::IDOK, TOrviMessageBox::IDCANCEL};
    case RetryCancel: return {TOrviMessageBox::IDRETRY, TOrviMessageBox::IDCANCEL};
    default: return {TOrviMessageBox::IDYES, TOrviMessageBox::IDNO};
    }
}

TOrviMsgKind KindOf(std::uint32_t AIcon)
{
    if (AIcon == IconError)
        return TOrviMsgKind::Error;
    return AIcon == IconWarning ? TOrviMsgKind::Warning : TOrviMsgKind::Information;
}

} // namespace OrviMessageBoxImpl

int TOrviMessageBox::Ask(std::uint32_t AType, const QString &AText)
{
    const std::uint32_t buttons = AType & 0x0F;
    if (buttons != OrviMessageBoxImpl::OkCancel && buttons != OrviMessageBoxImpl::YesNoCancel
        && buttons != OrviMessageBoxImpl::YesNo && buttons != OrviMessageBoxImpl::RetryCancel) {
        OrviReporter().ShowMessage(OrviMessageBoxImpl::KindOf(AType & 0xF0), AText);
        return IDOK;
    }
    const OrviMessageBoxImpl::TAnswers answers = OrviMessageBoxImpl::AnswersOf(buttons);
    return OrviReporter().AskYesNo(AText) == TOrviAnswer::Yes ? answers.Yes : answers.No;
}

int TOrviMessageBox::Show(plat::HWND AOwner, std::uint32_t AType, const QString &ACaption, const QString &AText)
{
    WriteLog(QStringLiteral("MessageBox %1: %2").arg(AOwner).arg(ACaption), TLogLevel::Info);
    return int(TOrviSynSend::WaitSend([AType, AText] { return std::intptr_t(Ask(AType, AText)); }));
}
