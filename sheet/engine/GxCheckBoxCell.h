#pragma once
// The check-box cell: a Boolean value shown as a check box, with an
// optional caption right of it. Space or a click on the box of the current
// cell toggles it (asking the grid's complete-edit check, undoable through
// the grid's history). In a data grid it may belong to a named cell group,
// where checking one member unchecks the others.

#include "GxStdCells.h"

class TGxCheckBoxCell : public TGxDataCell
{
public:
    ~TGxCheckBoxCell() override;

    static const TGxCellClass &Class();
    static constexpr int BoxSize = 13;
    static constexpr int BoxGap = 5;

    std::int32_t GetCellType() const override { return 2; }
    bool Checked() const { return GetAsBoolean(); }
    // Nothing when the complete-edit check refuses "True" or "False".
    void SetChecked(bool AValue);
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &AValue);
    TGxBaseCellGroup *Group() const { return FGroup; }
    // Leaves the group and joins the data grid's group of that name.
    QString GroupName() const;
    void SetGroupName(const QString &AValue);

    // The caption is the one item.
    std::int32_t AddItem(const QString &AText) override;
    void InsertItem(std::int32_t, const QString &AText) override { SetCaption(AText); }
    void ClearItems() override { SetCaption(QString()); }

    // The box in a cell rectangle: 5 in from the left with a caption, else
    // centred; always centred vertically.
    QRect BoxRect(const QRect &ACellRect) const;
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    void KeyPress(QChar &AKey) override;
    void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void EnterGroup(TGxBaseCellGroup *AGroup) override;
    void LeaveGroup() override { FGroup = nullptr; }

private:
    void Toggle();
    void UncheckOthers();

    QString FCaption;
    TGxBaseCellGroup *FGroup = nullptr;
};
