#pragma once
// The popup menu of a sheet form's grid: the common entries, then those of
// the field under the mouse. A picture field offers adding, or viewing,
// deleting and changing its picture; a file field adding, or viewing,
// downloading, replacing and deleting its file; a bar-code field editing
// its code.
// The entries act on the business cell of the field and record remembered
// at the last UpdateAtCell. The menu is borrowed; the set owning the
// controller owns the menu too. Main thread only.

#include "OrviGridCommPopupMenuControllor.h"

class TOrviBizField;
class TOrviBizObject;
class TOrviFormCustomTemplateStruct;
class TOrviGridCell;

class TOrviUserFormPopupMenuControllor : public TOrviGridCommPopupMenuControllor
{
public:
    TOrviUserFormPopupMenuControllor(TOrviFormCustomTemplateStruct *ATemplateStruct, QMenu &APopupMenu);

    // Nothing more than remembering without a field or a record.
    void UpdateAtCell(TOrviBizField *ACurField, TOrviBizObject *ACurBizObject, bool IsPosReadOnly);
    TOrviFormCustomTemplateStruct *TemplateStruct() const { return FTemplateStruct; }

private:
    void AddImageItems(bool IsPosReadOnly);
    void AddFileItems(bool IsPosReadOnly);
    void AddBarCodeItems(bool IsPosReadOnly);
    QAction *AddUploadItem(const QString &ACaption, int AImgIndex);
    QAction *AddCellItem(const QString &ACaption, int AImgIndex, void (TOrviGridCell::*AAction)());
    // The remembered record's cell of the remembered field; null when it
    // is not a grid cell.
    TOrviGridCell *CurCell() const;
    void ClearCurCell();

    TOrviBizField *FCurField = nullptr;
    TOrviBizObject *FCurBizObject = nullptr;
    TOrviFormCustomTemplateStruct *FTemplateStruct;
};
