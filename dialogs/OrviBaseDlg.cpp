/*
 * Runs the closing, the changed flag and the remembered bounds of a modal dialog. A close goes
 * through done, where DoCloseQuery may save, refuse or change the result before the base class
 * ends the dialog. The first show notes the origin, restores the stored bounds and only then
 * starts watching; later moves and resizes raise FSizeChanged, which StoreChangedBounds turns into
 * one save.
 */
#include "OrviBaseDlg.h"

#include "OrviMessageLayer.h"
#include "OrviUpdateController.h"
#include "OvriUserFormHabit.h"

#include <ScreenInfo.h>

#include <QtWidgets/QApplication>

#include <algorithm>
#include <utility>

namespace OrviBaseDlg {

constexpr int MinDlgSize = 20;
constexpr int ScreenMargin = 10;

// A length longer than the screen's becomes the screen's less the margin,
// one below the least becomes the least.
int FitLength(int ALength, int AScreenLength)
{
    // On a screen 1920 wide, 2000 becomes 1910, 1915 stays as it is and 5 becomes 20.
    if (ALength > AScreenLength)
        ALength = AScreenLength - ScreenMargin;
    return std::max(ALength, MinDlgSize);
}

// A position wholly before the screen or past its end becomes 0.
int FitPosition(int APosition, int ALength, int AScreenLength)
{
    return APosition < -ALength || APosition > AScreenLength ? 0 : APosition;
}

} // namespace OrviBaseDlg

TOrviBaseDlg::TOrviBaseDlg(QWidget *AOwner) : TApiView(AOwner)
{
}

TOrviBaseDlg::~TOrviBaseDlg()
{
    StoreChangedBounds();
}

void TOrviBaseDlg::SetIsChanged(bool AValue)
{
    FIsChanged = AValue;
    // The flag is set first, so the handler sees the new state; it runs on each true, even when
    // the dialog was changed already.
    if (AValue && OnChanged)
        OnChanged(this);
}

QString TOrviBaseDlg::GetCheckSaveHint() const
{
    return QStringLiteral("已做了修改，退出前是否先进行保存?");
}

void TOrviBaseDlg::DoCloseQuery(TOrviBaseDlg *ASender, bool &ACanClose)
{
    Q_UNUSED(ASender);
    if (!GetIsChanged()) {
        ACanClose = true;
        return;
    }
    switch (QueryYesNoCancelMsg(GetCheckSaveHint(), QStringLiteral("询问"))) {
    case mrYes:
        ACanClose = Save();
        // done passes this field on, so a Cancel answered with Yes and saved closes as mrOk.
        if (ACanClose)
            FClosingResult = mrOk;
        return;
    case mrNo: ACanClose = true; return;
    default: ACanClose = false; return;
    }
}

void TOrviBaseDlg::done(int AResult)
{
    FClosingResult = AResult;
    bool canClose = true;
    DoCloseQuery(this, canClose);
    if (canClose)
        TApiView::done(FClosingResult);
    else
        TApiView::SetModalResult(mrNone);
}

// On a modal dialog in view a result means closing, so it is sent through done and the close
// question; mrNone, or a dialog not shown, just stores the value.
void TOrviBaseDlg::SetModalResult(int AValue)
{
    if (AValue != mrNone && isModal() && isVisible())
        done(AValue);
    else
        TApiView::SetModalResult(AValue);
}

void TOrviBaseDlg::CheckDlgBounds(int &ALeft, int &ATop, int &AWidth, int &AHeight)
{
    const plat::ScreenInfo screen = plat::ScreenInfo::Current();
    // Lengths are fitted first, since FitPosition works with the fitted ones. With more than one
    // monitor the position is left alone, as a place beyond this width may lie on another monitor.
    AWidth = OrviBaseDlg::FitLength(AWidth, screen.Width);
    AHeight = OrviBaseDlg::FitLength(AHeight, screen.Height);
    if (screen.MonitorCount != 1)
        return;
    ALeft = OrviBaseDlg::FitPosition(ALeft, AWidth, screen.Width);
    ATop = OrviBaseDlg::FitPosition(ATop, AHeight, screen.Height);
}

void TOrviBaseDlg::LoadPosAndSize()
{
    const QString key = GetHabitKey();
    plat::TRect saved;
    if (key.isEmpty() || !TOvriUserFormHabit::LoadGlobalDlgPosAndSize(key, FOriginSize, saved))
        return;
    int left = saved.Left, top = saved.Top;
    int width = saved.Right - saved.Left, height = saved.Bottom - saved.Top;
    CheckDlgBounds(left, top, width, height);
    move(left, top);
    resize(width, height);
}

void TOrviBaseDlg::SavePosAndSize()
{
    const QString key = GetHabitKey();
    if (!key.isEmpty())
        TOvriUserFormHabit::SaveGlobalDlgPosAndSize(key, FOriginSize, CurrentBounds());
}

void TOrviBaseDlg::FinalizeDlg()
{
    StoreChangedBounds();
    TApiView::FinalizeDlg();
}

void TOrviBaseDlg::StoreChangedBounds()
{
    // The flag is cleared as it is read, so a hide followed by a finalize saves once; a later move
    // raises it again.
    if (!std::exchange(FSizeChanged, false))
        return;
    SavePosAndSize();
}

TOrviUpdateController &TOrviBaseDlg::UpdateCtrl()
{
    if (!FUpdateCtrl)
        FUpdateCtrl = std::make_unique<TOrviUpdateController>();
    return *FUpdateCtrl;
}

void TOrviBaseDlg::BeginUpdate() { UpdateCtrl().BeginUpdate(); }

void TOrviBaseDlg::EndUpdate() { UpdateCtrl().EndUpdate(); }

bool TOrviBaseDlg::IsUpdating() const { return FUpdateCtrl && FUpdateCtrl->IsUpdating(); }

bool TOrviBaseDlg::IsActiveForm() const
{
    return QApplication::activeWindow() == this && !isMinimized();
}

plat::TRect TOrviBaseDlg::CurrentBounds() const
{
    return {x(), y(), x() + width(), y() + height()};
}

void TOrviBaseDlg::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    if (FShowed)
        return;
    // The origin must be taken before LoadPosAndSize moves the dialog, as it goes with the key to
    // the habit store. FShowed is set last, so the restoring move and resize do not count as the
    // user's.
    FOriginSize = CurrentBounds();
    LoadPosAndSize();
    FShownBounds = CurrentBounds();
    FShowed = true;
}

// Hiding closes the dialog: the subclass's habit key is still there to store under.
void TOrviBaseDlg::hideEvent(QHideEvent *AEvent)
{
    StoreChangedBounds();
    TApiView::hideEvent(AEvent);
}

void TOrviBaseDlg::resizeEvent(QResizeEvent *AEvent)
{
    TApiView::resizeEvent(AEvent);
    NoteBoundsChange();
}

void TOrviBaseDlg::moveEvent(QMoveEvent *AEvent)
{
    TApiView::moveEvent(AEvent);
    NoteBoundsChange();
}

void TOrviBaseDlg::NoteBoundsChange()
{
    if (FShowed && CurrentBounds() != FShownBounds)
        FSizeChanged = true;
}
