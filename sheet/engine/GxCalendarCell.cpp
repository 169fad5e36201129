/*
 * Opens a month calendar for a cell, runs a modal loop while it is up, and stores the chosen date.
 * A press on the button toggles between DropDown and CloseUp, while the loop's filter passes keys
 * to the calendar and turns a cancel into CloseUp(false). FPopupCalendar doubles as the open flag:
 * it is set before the loop starts and emptied on closing, so a repeated CloseUp returns at once.
 */
#include "GxCalendarCell.h"

#include "GxCustomGrid.h"
#include "GxDropDown_p.h"
#include "GxFormulaEnvironment.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxPopupCalendar.h"

#include <QtGui/QKeyEvent>

namespace {

const TGxCellClassOf<TGxCalendarCell> GxCalendarCellClass(QStringLiteral("TGxCalendarCell"));
const TGxCellClassOf<TGxCalendarTimeCell> GxCalendarTimeCellClass(QStringLiteral("TGxCalendarTimeCell"));

// The calendar's part of the modal loop: every key goes to the calendar,
// which has the keyboard while it is open.
class TGxCalendarLoopFilter : public TGxDropLoopFilter
{
public:
    TGxCalendarLoopFilter(TGxCalendarCell &ACell, std::shared_ptr<TGxDropLoop> ALoop)
        : TGxDropLoopFilter(ACell.Grid(), std::move(ALoop)), FCell(ACell)
    {
    }

protected:
    // Popup() and the other overrides dereference the calendar, so they are valid only while this
    // is true.
    bool Open() const override { return FCell.InDropLoop() && FCell.PopupCalendar(); }
    QWidget &Popup() const override { return *FCell.PopupCalendar(); }
    const TGxPopupShadows &Shadows() const override { return FCell.PopupCalendar()->Shadows(); }
    void Cancel() override { FCell.CloseUp(false); }

    bool Key(const QKeyEvent &AEvent) override
    {
        FCell.PopupCalendar()->KeyDown(AEvent.key(), AEvent.modifiers());
        return true;
    }

private:
    TGxCalendarCell &FCell;
};

} // namespace

TGxCalendarCell::TGxCalendarCell() = default;

// The loop stops first, so that hiding the drop-down reaches no cell half
// gone; the runner then ends it.
TGxCalendarCell::~TGxCalendarCell()
{
    FDropLoop.Exit();
    if (FPopupCalendar) {
        FPopupCalendar->HidePopup();
        FPopupCalendar.release()->deleteLater();
    }
}

const TGxCellClass &TGxCalendarCell::Class()
{
    return GxCalendarCellClass;
}

void TGxCalendarCell::DropDown()
{
    if (!CanEdit() || FPopupCalendar)
        return;
    FPopupCalendar = std::make_unique<TGxPopupCalendar>(*this, &Grid());
    FPopupCalendar->SetShowTimeControl(GetShowTime());
    const bool holdsDate = IsNumberValue() && GetAsFloat() > 0;
    FPopupCalendar->SetDate(holdsDate ? double(GetAsFloat()) : TGxFormulaEnvironment::Current().Now());
    FPopupCalendar->ShowPopup();
    // Run comes last because the cell may be freed before it returns; code placed after it could
    // not use members.
    FDropLoop.Run([this](const std::shared_ptr<TGxDropLoop> &ALoop) {
        return std::make_unique<TGxCalendarLoopFilter>(*this, ALoop);
    });
}

void TGxCalendarCell::CloseUp(bool AAccept, double ADateTime)
{
    if (!FPopupCalendar)
        return;
    FDropLoop.Exit();
    FPopupCalendar->HidePopup();
    // The calendar may be handling the click that accepted.
    FPopupCalendar.release()->deleteLater();
    // FPopupCalendar is already empty here, so an EndEdit or CancelMode set off by the store finds
    // nothing to close.
    if (AAccept)
        StoreDateTime(ADateTime);
}

void TGxCalendarCell::StoreDateTime(double ADateTime)
{
    TGxCustomGrid &grid = Grid();
    const auto &command = TGxGridCommandFactory::Instance().CellDateTimeCommand;
    // Without command support or a registered command the value is set directly, outside the
    // grid's command path.
    if (grid.SupportCommand() && command)
        grid.ExecuteCommand(command(*this, ADateTime));
    else
        SetAsDateTime(ADateTime);
}

void TGxCalendarCell::CancelMode()
{
    TGxBaseBtnCell::CancelMode();
    CloseUp(false);
}

void TGxCalendarCell::EndEdit(bool ASaveCell, bool AFocusGrid)
{
    TGxBaseBtnCell::EndEdit(ASaveCell, AFocusGrid);
    CloseUp(false);
}

bool TGxCalendarCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    // The hit is tested before the base handler, which may change the cell's state, and the click
    // follows it. Since ButtonClick may run the whole modal loop, the result is kept in a local
    // that outlives the cell.
    const bool onButton = AButton == Qt::LeftButton && !IsButtonDisabled() && PtInButton(X, Y);
    const bool handled = TGxBaseBtnCell::MouseDown(AButton, AShift, X, Y);
    if (onButton)
        ButtonClick();
    return handled;
}

void TGxCalendarCell::ButtonClick()
{
    if (FPopupCalendar)
        CloseUp(false);
    else
        DropDown();
}

void TGxCalendarCell::DrawButton(TGxCanvas &ACanvas, const QRect &ARect)
{
    GxDrawDropDownButton(ACanvas, ARect, Pressed());
}

const TGxCellClass &TGxCalendarTimeCell::Class()
{
    return GxCalendarTimeCellClass;
}

void TGxCalendarTimeCell::BeginEdit(bool)
{
    DropDown();
}
