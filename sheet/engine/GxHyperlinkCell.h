#pragma once
// The hyperlink cell: its text is an address shown with the hand cursor.
// A cell that cannot be edited opens its link on any release. An editable
// one tells the gestures apart with a small state machine and one timer: a
// quick click opens after 300 ms unless a second press makes it a double
// click (which edits); a press held 800 ms selects instead of opening.
// Links open only through the grid's OnCellOpenHref or RunProgram, which
// passes web and mail addresses alone.

#include "GxStdCells.h"

#include <memory>

class QTimer;

enum TGxHyperlinkHitState : std::uint8_t { hhsNone, hhsDown1, hhsSelect, hhsWaitDblClick, hhsDblClick };

class TGxHyperlinkCell : public TGxBaseEditCell
{
public:
    TGxHyperlinkCell();
    ~TGxHyperlinkCell() override;

    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 14; }
    bool GetCursor(int X, int Y, TCursor &ACursor) const override;
    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;

    TGxHyperlinkHitState HitState() const { return FHitState; }
    // The pending timer's interval in ms; 0 when none runs.
    int PendingTimer() const;
    // The timer fired: it is freed, then the state moves on.
    void TimerExpired();
    // Nothing for an empty cell; OnCellOpenHref may take it over.
    void OpenLink();

private:
    void StartTimer(int AInterval);
    void StopTimer();
    // The whole screen shows the white cross (true) or its own cursors again.
    void SetScreenCross(bool AValue);

    std::unique_ptr<QTimer> FTimer;
    TGxHyperlinkHitState FHitState = hhsNone;
    bool FScreenCross = false;
};
