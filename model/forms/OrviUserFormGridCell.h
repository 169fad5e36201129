#pragma once
// The grid cells of user-form records: a plain field's cell reads and
// writes the grid cell that its record assigns to the field. The control
// cells (memo, rich text, image, codes, attachment) derive from it; until
// they exist, their fields get the plain cell, buttons the button cell.

#include "OrviGridCell.h"

class TOrviBizObject;
class TOrviUserFormBizObject;

class TOrviUserFormGridCell : public TOrviGridCell
{
public:
    TOrviUserFormGridCell(TOrviBizField *AField, TOrviUserFormBizObject *ABizObject);

    TOrviUserFormBizObject *UserBizObject() const { return FUserBizObject; }
    TOrviBizField *BizField() const;

    // The record's set allows editing and the field may be edited.
    bool GetIsAllowEdit() const override;
    bool IsLoading() const override;
    // The record's grid cell of the field, as its merged area's main cell.
    bool TryGetCell(TGxCell *&ACell) const override;
    TGxCell &GetCell() const override;
    // Only an editable field that is neither a state field nor an auto code
    // made on save is checked.
    bool CheckFill(QString &AMsg) override;
    bool IsButton() const override;
    int MergedCount() const override;
    // The grid cell is selected when it can be.
    bool Select() override;

protected:
    void NotifyValueChanged() override;

private:
    TOrviUserFormBizObject *FUserBizObject;
};

class TOrviOtherCtrlCell : public TOrviUserFormGridCell
{
public:
    using TOrviUserFormGridCell::TOrviUserFormGridCell;
    void AutoSize() override {}
};

class TOrviBtnCell : public TOrviOtherCtrlCell
{
public:
    using TOrviOtherCtrlCell::TOrviOtherCtrlCell;
};
