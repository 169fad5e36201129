// The browser window's window messages: what page processes and the main
// process tell it about its pages.

#include "OrviBrowserForm.h"

#include "FileLog.h"
#include "OrviBrowser.h"
#include "OrviBrowserForm_p.h"
#include "OrviCopyData.h"
#include "OrviCopyLines.h"
#include "OrviHistory.h"
#include "OrviLocalPages.h"
#include "OrviMainApp.h"
#include "OrviMessageBox.h"
#include "OrviMessages.h"
#include "OrviPage.h"
#include "OrviShellStart.h"

#include <VclKeys.h>
#include <WindowWidget.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>

namespace OrviBrowserFormMessagesImpl {

bool IsLinesMessage(plat::UINT ACode)
{
    switch (ACode) {
    case orviMsg::UpdateRequest:
    case orviMsg::NewPage:
    case orviMsg::ActivateExistPage:
    case orviMsg::ActivatePage:
    case orviMsg::PageUrl:
    case orviMsg::AboutEntry:
    case orviMsg::SetBar:
    case orviMsg::BarSize:
    case orviMsg::BarSkin:
    case orviMsg::BarDesignMode:
    case orviMsg::BarVisible:
    case orviMsg::MsgBox:
    case orviMsg::NavigateNow: return true;
    default: return false;
    }
}

// A page's key as the key data of a key-down message carries it: Alt in
// bit 29; Shift and Ctrl are read from the keyboard now.
Qt::KeyboardModifiers KeyDataModifiers(plat::LPARAM AKeyData)
{
    const plat::TShiftState shift = plat::GetKeyboardShiftState();
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, shift.testFlag(plat::ssShift));
    modifiers.setFlag(Qt::ControlModifier, shift.testFlag(plat::ssCtrl));
    modifiers.setFlag(Qt::AltModifier, (AKeyData & 0x20000000) != 0);
    return modifiers;
}

} // namespace OrviBrowserFormMessagesImpl

void TOrviBrowserReceiver::Dispatch(plat::TMessage &AMessage)
{
    if (AMessage.Msg != plat::WM_COPYDATA) {
        FForm.DispatchMessage(AMessage);
        return;
    }
    TOrviMsgReceiver::Dispatch(AMessage);
}

// A list arrives as lines each ended by CR LF; one line is completed by an
// empty second.
void TOrviBrowserReceiver::DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    if (!AText.contains(QStringLiteral("\r\n")) && !OrviBrowserFormMessagesImpl::IsLinesMessage(ACode)) {
        TOrviMsgReceiver::DoCopyDataString(ACode, AWParam, AText);
        return;
    }
    QStringList lines = DecodeCopyDataLines(AText);
    while (lines.size() < 2)
        lines.append(QString());
    SetCopyDataResult(FForm.DispatchLines(ACode, AWParam, lines));
}

void TOrviBrowserReceiver::DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    SetCopyDataResult(FForm.DispatchString(ACode, AWParam, AText));
}

void TOrviBrowserForm::DispatchMessage(plat::TMessage &AMessage)
{
    if (!FBrowser)
        return;
    const auto from = plat::HWND(AMessage.LParam);
    if (AMessage.Msg == ShellMessages().FloatPage) {
        FloatQuery(from);
        return;
    }
    switch (AMessage.Msg) {
    case plat::WM_CLOSE: close(); return;
    case orviMsg::PassOnToPages:
        FBrowser->BroadcastMsg(orviMsg::PassOnToPages, AMessage.WParam, AMessage.LParam);
        return;
    case orviMsg::ActivateThisPage: FChromeTabs->setCurrentIndex(FBrowser->FindTab(from)); return;
    case orviMsg::ClosePage: ClosePageMessage(AMessage.WParam, from); return;
    case orviMsg::KernelMode:
        if (FBrowser->ChangeKernel(from, int(AMessage.WParam)))
            SetKernelModeButton(int(AMessage.WParam));
        return;
    case orviMsg::StateVisible:
        if (FBrowser->ChangeStateBarVisible(from, AMessage.WParam != 0))
            sbStateBar->setVisible(AMessage.WParam != 0);
        return;
    case orviMsg::IsBarPage: AMessage.Result = FBrowser->FindTab(from) < 0 ? -1 : 0; return;
    case orviMsg::SplitterColor:
        if (FBrowser->ChangeSplitter(from, int(AMessage.WParam), -1))
            SetSplitterColor(int(AMessage.WParam));
        return;
    case orviMsg::SplitterSize:
        if (FBrowser->ChangeSplitter(from, 0x1FFFFFFF, int(AMessage.WParam)) && int(AMessage.WParam) >= 0) {
            splTree->setHandleWidth(int(AMessage.WParam));
            UpdateMinSize();
        }
        return;
    case orviMsg::PageConstraints:
        if (FBrowser->ChangeConstraints(from, AMessage.WParam))
            UpdateMinSize();
        return;
    case orviMsg::BarLayout: FBrowser->SetBarVisibleByBarWin(from, AMessage.WParam != 0); return;
    case orviMsg::LoadingState: TabState(from, int(AMessage.WParam)); return;
    case orviMsg::TabIcon: FChromeTabs->SetImage(FBrowser->FindTab(from), int(AMessage.WParam)); return;
    case orviMsg::ExistPage: AMessage.Result = FBrowser->FindPageFromWnd(plat::HWND(AMessage.WParam)) ? -1 : 0; return;
    case orviMsg::UpdateButtons:
        if (const TOrviPage *page = FBrowser->ActivePage(); page && page->Handle() == from)
            UpdateButtons();
        return;
    case orviMsg::ProcessExited:
        FBrowser->Recover(from);
        // A page that ended during its box leaves no window to answer it.
        if (FShowModal != 0 && !plat::IsWindow(FShowModal))
            ModalDialog(0, 0);
        return;
    case orviMsg::ModalDialog: ModalDialog(AMessage.WParam, from); return;
    case orviMsg::RefreshOrder:
        if (TOrviPage *page = from ? FBrowser->FindPageFromWnd(from) : FBrowser->ActivePage()) {
            page->Refresh();
            if (page == FBrowser->ActivePage())
                UpdateActivePage();
        }
        return;
    case orviMsg::GoForwardOrder:
    case orviMsg::GoBackOrder:
        if (TOrviPage *page = FBrowser->FindPageFromWnd(from)) {
            const bool active = page == FBrowser->ActivePage();
            AMessage.Msg == orviMsg::GoBackOrder ? page->GoBack(0, !active) : page->GoForward(0, !active);
            if (active)
                UpdateActivePage();
        }
        return;
    case orviMsg::ShortCut:
        this->ShortCut(std::uint16_t(AMessage.WParam), OrviBrowserFormMessagesImpl::KeyDataModifiers(AMessage.LParam));
        return;
    case orviMsg::CloseAnswer: CloseAnswer(AMessage.WParam, from); return;
    case orviMsg::FavoritesChanged: UpdateFavoritesBar(); return;
    case orviMsg::ShowFloat: ShowFloat(); return;
    case orviMsg::SyncShowFloat: SyncShowFloat(); return;
    case orviMsg::FullScreen: FullScreen(int(AMessage.WParam)); return;
    default: return;
    }
}

std::optional<plat::LRESULT> TOrviBrowserForm::DispatchString(plat::UINT ACode, plat::WPARAM AFrom,
                                                              const QString &AText)
{
    const auto from = plat::HWND(AFrom);
    switch (ACode) {
    case orviMsg::PageCaption:
        if (FBrowser->ChangeCaption(from, AText) || FBrowser->FindTab(from) >= 0)
            FChromeTabs->setTabText(FBrowser->FindTab(from), AText);
        if (FBrowser->ActivePage() && FBrowser->ActivePage()->Handle() == from)
            setWindowTitle(AText + QStringLiteral(" - 栖格企业浏览器"));
        break;
    case orviMsg::ExtendLinks: FBrowser->ChangeExtendLinks(from, AText); break;
    case orviMsg::StateText: {
        const int index = AText.section(u'\n', 0, 0).toInt();
        const QString text = AText.section(u'\n', 1);
        if (FBrowser->ChangeStateBar(from, index, text))
            spStateBar[index]->setText(text);
        break;
    }
    case orviMsg::PageName: FBrowser->ChangePageName(from, AText); break;
    case orviMsg::Broadcast:
        if (FApp)
            FApp->BroadcastMsg(orviMsg::Broadcast, AFrom, AText);
        break;
    case orviMsg::DebugText: ShowDebug(AFrom, AText); break;
    default: break;
    }
    return std::nullopt;
}

std::optional<plat::LRESULT> TOrviBrowserForm::DispatchLines(plat::UINT ACode, plat::WPARAM AFrom,
                                                             const QStringList &ALines)
{
    const auto from = plat::HWND(AFrom);
    const auto windowOf = [](const TOrviPage *APage) { return plat::LRESULT(APage ? APage->Handle() : 0); };
    switch (ACode) {
    case orviMsg::UpdateRequest:
        if (FApp)
            SendCopyDataLines(FApp->Handle(), orviMsg::UpdateRequest, FHandle, ALines);
        return std::nullopt;
    case orviMsg::NewPage: return plat::LRESULT(NewPageOnRequest(ALines));
    case orviMsg::ActivateExistPage:
        if (ALines.size() > 2)
            return windowOf(OpenUrlInTarget(from, ALines[0], datComm, false, QString(), ALines[2], ALines[1].toLower()));
        return std::nullopt;
    case orviMsg::ActivatePage:
        if (ALines.size() > 3)
            return windowOf(OpenUrlInTarget(from, ALines[0], datComm, true, ALines[3], ALines[2], ALines[1].toLower()));
        return std::nullopt;
    case orviMsg::PageUrl:
        if (FBrowser->ChangeUrl(from, ALines[0], ALines[1] == u"T")) {
            ShowAddress(FBrowser->ActivePage()->Url());
            if (ALines[1] == u"T") {
                UpdateButtons();
                OrviHistory().SetCurrentUrl(ALines[0]);
            }
        }
        return std::nullopt;
    case orviMsg::AboutEntry: FBrowser->ChangeAbout(from, ALines[0], ALines[1]); return std::nullopt;
    case orviMsg::SetBar:
        WriteLog(QStringLiteral("BrowserForm.SetBar"), TLogLevel::Info);
        FBrowser->ChangeBarUrl(from, ALines[0], ALines[1]);
        return std::nullopt;
    case orviMsg::BarSize: BarSize(ALines, from); return std::nullopt;
    case orviMsg::BarSkin: FBrowser->ChangeBarSkin(from, ALines[0], ALines[1]); return std::nullopt;
    case orviMsg::BarDesignMode: FBrowser->ChangeBarDesignMode(from, ALines[0], ALines[1] == u"T"); return std::nullopt;
    case orviMsg::BarVisible:
        if (FBrowser->ChangeBarVisible(from, ALines[0], ALines[1] == u"T"))
            UpdateMinSize();
        return std::nullopt;
    case orviMsg::MsgBox: {
        const TOrviPage *active = FBrowser->ActivePage();
        setEnabled(false);
        if (active)
            plat::EnableWindow(active->Handle(), false);
        const int answer = TOrviMessageBox::Show(FHandle, std::uint32_t(AFrom), ALines[1], ALines[0]);
        setEnabled(true);
        if (active)
            plat::EnableWindow(active->Handle(), true);
        return answer;
    }
    case orviMsg::NewFloat: FloatPage(ALines[0], ALines[1]); return std::nullopt;
    case orviMsg::NavigateNow:
        if (ALines.size() > 2)
            OpenUrlInTarget(from, ALines[0], datComm, false, ALines[2], ALines[1], QStringLiteral("_self"));
        return std::nullopt;
    default: return std::nullopt;
    }
}

void TOrviBrowserForm::ClosePageMessage(plat::WPARAM AMode, plat::HWND APage)
{
    const auto mode = plat::LPARAM(AMode);
    if (mode == 0)
        FBrowser->ClosePage(APage, true);
    else if (mode == 1)
        FBrowser->QueryClosePage(APage, true);
    else if (mode == -1)
        FBrowser->ClosePage(APage, false);
    else
        return;
    if (FChromeTabs->count() == 0)
        close();
    else
        UpdateActivePage();
}

// The answer to closing the page, or to leaving it for a local page.
void TOrviBrowserForm::CloseAnswer(plat::WPARAM AAnswer, plat::HWND APage)
{
    TOrviPage *page = FBrowser->FindPageFromWnd(APage);
    if (page && page->IsAskedToLeave()) {
        const QString url = page->TakeLeaveAnswer(AAnswer == 1);
        if (const int tab = FBrowser->FindTab(page); tab >= 0 && !url.isEmpty())
            NavigateTab(tab, url, datComm, QString(), QString());
        return;
    }
    if (AAnswer != 1)
        return;
    FBrowser->ClosePage(APage, true);
    if (FChromeTabs->count() == 0)
        close();
}

void TOrviBrowserForm::BarSize(const QStringList &ALines, plat::HWND AFrom)
{
    TOrviPage *page = FBrowser->FindPageFromWnd(AFrom);
    if (!page || ALines.size() <= 2)
        return;
    const bool active = page == FBrowser->ActivePage();
    if (ALines[0] == u"leftBar" && ALines[1].toInt() > 0) {
        page->State().BarsSize[OrviLeftBar] = ALines[1].toInt();
        if (active && pnlTree->isVisibleTo(this))
            splTree->setSizes({ALines[1].toInt(), std::max(1, splTree->width() - ALines[1].toInt())});
    } else if (ALines[0] == u"topBar" && ALines[2].toInt() > 0) {
        page->State().BarsSize[OrviTopBar] = ALines[2].toInt();
        if (active)
            pnlTopBar->setFixedHeight(ALines[2].toInt());
    }
    UpdateMinSize();
}

// A dialog of a page process disables the window; kind 1 centres it. Kind
// 3 is a box inside the page: the page keeps its input (a disabled window
// disables its pages), the window's own controls take none.
void TOrviBrowserForm::ModalDialog(plat::WPARAM AMode, plat::HWND ADialog)
{
    if (AMode == 0) {
        FShowModal = 0;
        SetChromeEnabled(true);
        setEnabled(true);
        return;
    }
    if (AMode != 1 && AMode != 2 && AMode != orviMsg::PageBoxModal)
        return;
    // The box of a tab's page is answered on that tab.
    if (const int tab = FBrowser->FindTab(ADialog); tab >= 0)
        FChromeTabs->setCurrentIndex(tab);
    FShowModal = ADialog;
    if (AMode == orviMsg::PageBoxModal) {
        SetChromeEnabled(false);
        return;
    }
    if (AMode == 1) {
        plat::TRect own;
        plat::TRect dialog;
        if (plat::GetWindowRect(FHandle, own) && plat::GetWindowRect(ADialog, dialog)) {
            const int left = own.Left + ((own.Right - own.Left) - (dialog.Right - dialog.Left)) / 2;
            const int top = own.Top + ((own.Bottom - own.Top) - (dialog.Bottom - dialog.Top)) / 2;
            plat::SetWindowPos(ADialog, plat::HWND_TOP, left, top, 0, 0,
                               plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
        }
    }
    setEnabled(false);
}

void TOrviBrowserForm::SetChromeEnabled(bool AEnabled)
{
    for (QWidget *chrome : {pnlStrip, pnlTool, pnlBookmark})
        chrome->setEnabled(AEnabled);
}

void TOrviBrowserForm::TabState(plat::HWND AFrom, int AState)
{
    const int tab = FBrowser->FindTab(AFrom);
    SetTabSpinner(tab, AState == 0 ? 1 : AState == 1 ? 2 : 0);
    FBrowser->ChangeTabState(AFrom, AState);
    UpdateButtons();
    if (FApp)
        FApp->PageLoadState(AState);
}

void TOrviBrowserForm::ShowDebug(plat::WPARAM AProcessId, const QString &AText)
{
    if (const TOrviPage *page = FBrowser->NewPage(QString::fromLatin1(OrviDebugPageUrl), QString(), true, QString(),
                                                  QString()))
        SendCopyDataString(page->Handle(), orviMsg::DebugText, AProcessId, AText);
}
