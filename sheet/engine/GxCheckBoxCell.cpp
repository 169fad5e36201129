/*
 * Shows a cell's Boolean value as a box the user can toggle and keeps one checked member per
 * group. Space and mouse clicks lead to Toggle, which requires a current, editable cell, and then
 * to SetChecked, which asks the grid, stores the value and clears the other members. FGroup is not
 * owned; it changes only in EnterGroup and LeaveGroup, while joining and leaving start with the
 * group's Add and Remove.
 */
#include "GxCheckBoxCell.h"

#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxCellGroups.h"
#include "GxCustomDataGrid.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"

namespace {

const TGxCellClassOf<TGxCheckBoxCell> GxCheckBoxCellClass(QStringLiteral("TGxCheckBoxCell"));

} // namespace

TGxCheckBoxCell::~TGxCheckBoxCell()
{
    if (FGroup)
        FGroup->Remove(*this);
}

const TGxCellClass &TGxCheckBoxCell::Class()
{
    return GxCheckBoxCellClass;
}

void TGxCheckBoxCell::SetChecked(bool AValue)
{
    TGxCustomGrid &grid = Grid();
    if (!grid.DoCompleteEdit(Coord(), AValue ? QStringLiteral("True") : QStringLiteral("False")))
        return;
    const auto &command = TGxGridCommandFactory::Instance().CheckCellCommand;
    if (grid.SupportCommand() && command)
        grid.ExecuteCommand(command(*this, AValue));
    else
        SetAsBoolean(AValue);
    // The state is read back from the cell instead of taken from AValue, so the others are cleared
    // only if this cell really ended up checked. Unchecking leaves them alone, and a group may
    // have no checked member.
    if (Checked() && FGroup)
        UncheckOthers();
    Invalidate();
}

void TGxCheckBoxCell::UncheckOthers()
{
    for (std::int32_t i = 0; i < FGroup->Count(); ++i) {
        auto *other = dynamic_cast<TGxCheckBoxCell *>(FGroup->GetItems(i));
        if (other && other != this && other->Checked()) {
            other->SetAsBoolean(false);
            other->Invalidate();
        }
    }
}

void TGxCheckBoxCell::SetCaption(const QString &AValue)
{
    FCaption = AValue;
    Invalidate();
}

QString TGxCheckBoxCell::GroupName() const
{
    return FGroup ? FGroup->Name() : QString();
}

void TGxCheckBoxCell::SetGroupName(const QString &AValue)
{
    // The old group is left before the lookup, so the cell leaves it even when no group is found
    // for the new name.
    if (FGroup)
        FGroup->Remove(*this);
    auto *grid = dynamic_cast<TGxCustomDataGrid *>(&Grid());
    if (TGxCellGroup *group = grid ? grid->CellGroups().GroupByName(AValue) : nullptr)
        group->Add(*this);
}

void TGxCheckBoxCell::EnterGroup(TGxBaseCellGroup *AGroup)
{
    if (FGroup && FGroup != AGroup)
        FGroup->Remove(*this);
    // Assigned last, because LeaveGroup sets FGroup to null and the removal above must not undo
    // the new membership.
    FGroup = AGroup;
}

std::int32_t TGxCheckBoxCell::AddItem(const QString &AText)
{
    SetCaption(AText);
    // The caption is replaced, not extended, so the index is 0 on each call.
    return 0;
}

QRect TGxCheckBoxCell::BoxRect(const QRect &ACellRect) const
{
    // With a size of 13 and no caption, a cell 100 wide and 23 high gets its box 43 from the left
    // and 5 from the top.
    const int size = GxCellPixels(*this, BoxSize);
    const int left = FCaption.isEmpty() ? ACellRect.left() + (ACellRect.width() - size) / 2
                                        : ACellRect.left() + GxCellPixels(*this, BoxGap);
    return QRect(left, ACellRect.top() + (ACellRect.height() - size) / 2, size, size);
}

void TGxCheckBoxCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &)
{
    const QRect box = BoxRect(ARect);
    // A box that fills the cell in either direction is not drawn, and the caption is dropped with
    // it.
    if (box.width() >= ARect.width() || box.height() >= ARect.height())
        return;
    const bool printing = GxIsPrinting(*this);
    TGxCanvasHelper::DrawCheckBox(ACanvas.Painter(), box, Checked() ? csChecked : csUnChecked, printing,
                                  [this](int APixels) { return ScreenToReport(APixels); });
    if (FCaption.isEmpty())
        return;
    ACanvas.Font = RealFont();
    QRect text = ARect;
    // With a box from 5 to 17 and a gap of 5, the text starts at 17 + 1 + 5 = 23.
    text.setLeft(box.right() + 1 + GxCellPixels(*this, BoxGap));
    DrawCellText(ACanvas, text, FCaption, haLeft, vaCenter, false);
}

void TGxCheckBoxCell::Toggle()
{
    if (IsCurrent() && CanEdit())
        SetChecked(!Checked());
}

void TGxCheckBoxCell::KeyPress(QChar &AKey)
{
    if (AKey == u' ')
        Toggle();
}

void TGxCheckBoxCell::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    TGxDataCell::MouseUp(AButton, AShift, X, Y);
    // Uses the same BoxRect as drawing, so a click on the caption does not toggle.
    if (AButton == Qt::LeftButton && BoxRect(GetViewRect()).contains(X, Y))
        Toggle();
}
