// The form view as a dialog: its size from the layout's dialog
// configuration or the template's dialog habit file, which keeps the size
// a user gave the dialog.
#include "UserFormView.h"

#include "OrviFormLayoutConfig.h"
#include "OrviUserFormController.h"
#include "OrviUserFormLayout.h"
#include "OvriUserFormHabit.h"
#include "OrviSession.h"

#include <ScreenInfo.h>

#include <QtCore/QFileInfo>
#include <QtWidgets/QToolBar>

#include <cstdlib>

namespace UserFormViewDlgImpl {

// Sizes under this take the configured one.
constexpr int MinDlgSize = 5;
constexpr int DefDlgSize = 100;
// The vertical scroll bar a dialog nearly as high as the screen gets.
constexpr int ScrollBarWidth = 17;

int UsableSize(int ASize, int AConfigured, bool &IsClientSize)
{
    if (ASize >= MinDlgSize)
        return ASize;
    IsClientSize = false;
    return AConfigured >= MinDlgSize ? AConfigured : DefDlgSize;
}

} // namespace UserFormViewDlgImpl

bool TUserFormView::DlgHabitFile(bool ACreateFolder, QString &AFileName)
{
    const TspRef<IOrviSessionInfo> login = GetSessionInfo();
    return FFormController && FFormController->Form() && login
           && TOvriUserFormHabit::GetFormDlgFile(*login, TemplateName(), ACreateFolder, AFileName);
}

bool TUserFormView::StoredDlgSize(int &AWidth, int &AHeight)
{
    QString file;
    plat::TRect saved;
    if (!DlgHabitFile(false, file) || !QFileInfo::exists(file)
        || !TOvriUserFormHabit::LoadDlgPosAndSize(file, GetOriginDlgRect(), saved))
        return false;
    AWidth = std::abs(saved.Right - saved.Left);
    AHeight = std::abs(saved.Bottom - saved.Top);
    return true;
}

void TUserFormView::GetDlgSize(int &AWidth, int &AHeight, bool &AIsClientRectSize)
{
    if (StoredDlgSize(AWidth, AHeight)) {
        AIsClientRectSize = true;
        return;
    }
    TOrviFormFillBaseView::GetDlgSize(AWidth, AHeight, AIsClientRectSize);
    if (FFormController)
        AIsClientRectSize = FFormController->Layout().DlgSizeIsClientRect();
}

plat::TRect TUserFormView::GetOriginDlgRect() const
{
    if (!FFormController)
        return {x(), y(), x(), y()};
    const TOrviFormDlgLayoutConfig &config = FFormController->Layout().GetDlgLayout();
    return {x(), y(), x() + config.Width(), y() + config.Height()};
}

void TUserFormView::UpdateProxyDlg(IOrviProxyDlg *AProxy)
{
    TOrviFormFillBaseView::UpdateProxyDlg(AProxy);
    if (!AProxy || !FFormController)
        return;
    TOrviUserFormLayout &layout = FFormController->Layout();
    layout.OnContentSizeChanged = [this](int AWidth, int AHeight) { DoContentSizeChanged(AWidth, AHeight); };
    layout.InitDlgStyle();
    const TOrviFormDlgLayoutConfig &config = layout.GetDlgLayout();
    int width = config.Width();
    int height = config.Height();
    bool isClientSize = StoredDlgSize(width, height);
    width = UserFormViewDlgImpl::UsableSize(width, config.Width(), isClientSize);
    height = UserFormViewDlgImpl::UsableSize(height, config.Height(), isClientSize);
    AProxy->SetLayout(config);
    if (isClientSize) {
        AProxy->SetClientWidth(width);
        AProxy->SetClientHeight(height);
    } else {
        AProxy->SetWidth(width);
        AProxy->SetHeight(height);
    }
}

// The content's size becomes the dialog's configured size: a client size
// with the tool bar, title and borders around it, at most 90 % of the
// screen, wider by a scroll bar when nearly as high as the screen.
void TUserFormView::DoContentSizeChanged(int AWidth, int AHeight)
{
    TOrviUserFormLayout &layout = FFormController->Layout();
    TOrviFormDlgLayoutConfig &config = layout.GetDlgLayout();
    int width = AWidth;
    int height = AHeight;
    if (layout.DlgSizeIsClientRect()) {
        const plat::ScreenInfo screen = plat::ScreenInfo::Current();
        const TOrviBorderOption &border = config.Border();
        height += toolBarComm->height() + config.Title().Height() + border.Top().Width + border.Bottom().Width;
        height = std::min(height, qRound(screen.Height * 0.9));
        width += border.Left().Width + border.Right().Width;
        if (height > screen.Height * 0.8)
            width += UserFormViewDlgImpl::ScrollBarWidth;
        width = std::min(width, qRound(screen.Width * 0.9));
        height += config.Title().Height();
    }
    config.SetWidth(width);
    config.SetHeight(height);
}

// A dialog shown and resized keeps its place and client size in the habit
// file, beside the configured size it was opened with.
void TUserFormView::StoreDlgPosAndSize()
{
    QString file;
    if (!FShowed || !isVisible() || !GetIsDlg() || !DlgHabitFile(true, file))
        return;
    TOvriUserFormHabit::SaveDlgPosAndSize(file, GetOriginDlgRect(),
                                          {x(), y(), x() + GetClientWidth(), y() + GetClientHeight()});
}
