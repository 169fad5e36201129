#pragma once
// The date cell and the date-time cell: their value shows as text in the
// cell's format, and a button drops a month calendar (TGxPopupCalendar)
// under the cell; the date-time cell's calendar has a time line and opens
// instead of a text editor. While the calendar is open the cell runs a
// modal loop of its own, as the combo cell does for its list: keys go to
// the calendar, a left press outside closes it unchanged (and still acts on
// what it hit), a release on a day stores the date as one undoable command
// where the grid keeps a history. The loop survives the cell or its grid
// being freed while it runs: it simply ends.

#include "GxDropLoop.h"
#include "GxStdCells.h"

#include <memory>

class TGxPopupCalendar;

class TGxCalendarCell : public TGxBaseBtnCell
{
public:
    TGxCalendarCell();
    ~TGxCalendarCell() override;

    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 9; }
    // The calendar shows the time line.
    virtual bool GetShowTime() const { return false; }

    // Opens the calendar on the cell's date-time (a number above 0), else on
    // now, and runs its loop until it closes; nothing when the cell cannot be
    // edited or a calendar is open.
    void DropDown();
    // Closes the open calendar; accepting stores ADateTime, a day serial.
    void CloseUp(bool AAccept, double ADateTime = 0);
    TGxPopupCalendar *PopupCalendar() const { return FPopupCalendar.get(); }
    bool InDropLoop() const { return FDropLoop.InLoop(); }

    void CancelMode() override;
    void EndEdit(bool ASaveCell, bool AFocusGrid) override;
    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    // Closes an open calendar unchanged, else opens it.
    void ButtonClick() override;
    void DrawButton(TGxCanvas &ACanvas, const QRect &ARect) override;

private:
    void StoreDateTime(double ADateTime);

    std::unique_ptr<TGxPopupCalendar> FPopupCalendar;
    TGxDropLoopRunner FDropLoop;
};

class TGxCalendarTimeCell : public TGxCalendarCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 12; }
    bool GetShowTime() const override { return true; }
    // Opens the calendar instead of an editor.
    void BeginEdit(bool ASetFocus) override;
};
