#include "GxHyperlinkCell.h"

#include "GxCustomGrid.h"
#include "GxLinkHooks.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

namespace {

const TGxCellClassOf<TGxHyperlinkCell> GxHyperlinkCellClass(QStringLiteral("TGxHyperlinkCell"));

} // namespace

TGxHyperlinkCell::TGxHyperlinkCell() = default;

TGxHyperlinkCell::~TGxHyperlinkCell()
{
    SetScreenCross(false);
}

const TGxCellClass &TGxHyperlinkCell::Class()
{
    return GxHyperlinkCellClass;
}

bool TGxHyperlinkCell::GetCursor(int, int, TCursor &ACursor) const
{
    if (IsEmpty())
        return false;
    ACursor = crGxHandPoint;
    return true;
}

bool TGxHyperlinkCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    const bool handled = TGxBaseEditCell::MouseDown(AButton, AShift, X, Y);
    if (!CanEdit())
        return handled;
    switch (FHitState) {
    case hhsNone:
    case hhsSelect:
    case hhsDblClick:
        FHitState = hhsDown1;
        StartTimer(800);
        break;
    case hhsWaitDblClick:
        FHitState = hhsDblClick;
        SetScreenCross(false);
        StopTimer();
        break;
    case hhsDown1:
        break;
    }
    return handled;
}

void TGxHyperlinkCell::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    TGxBaseEditCell::MouseUp(AButton, AShift, X, Y);
    if (!CanEdit()) {
        OpenLink();
        return;
    }
    if (FHitState == hhsDown1) {
        FHitState = hhsWaitDblClick;
        if (!IsEmpty())
            StartTimer(300);
    } else if (FHitState == hhsSelect || FHitState == hhsDblClick) {
        FHitState = hhsNone;
        SetScreenCross(false);
    }
}

int TGxHyperlinkCell::PendingTimer() const
{
    return FTimer ? FTimer->interval() : 0;
}

void TGxHyperlinkCell::TimerExpired()
{
    StopTimer();
    if (FHitState == hhsDown1) {
        FHitState = hhsSelect;
        SetScreenCross(true);
    } else if (FHitState == hhsWaitDblClick) {
        FHitState = hhsNone;
        OpenLink();
    }
}

void TGxHyperlinkCell::OpenLink()
{
    if (IsEmpty() || Grid().DoCellOpenHref(*this))
        return;
    RunProgram(GetText());
}

void TGxHyperlinkCell::StartTimer(int AInterval)
{
    FTimer = std::make_unique<QTimer>();
    FTimer->setSingleShot(true);
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this] { TimerExpired(); });
    FTimer->start(AInterval);
}

// The timer may be the one firing: it goes quiet now and is freed later.
void TGxHyperlinkCell::StopTimer()
{
    if (!FTimer)
        return;
    FTimer->stop();
    FTimer->disconnect();
    FTimer.release()->deleteLater();
}

void TGxHyperlinkCell::SetScreenCross(bool AValue)
{
    if (AValue == FScreenCross)
        return;
    FScreenCross = AValue;
    if (AValue)
        QApplication::setOverrideCursor(TGxGridCursors::Get(crGxWhiteCross));
    else
        QApplication::restoreOverrideCursor();
}
