/*
 * Adds popup entries that suit the field under the mouse and runs them on that field's business
 * cell. UpdateAtCell remembers field and record, then picks one group of entries by field type,
 * cell class or cell type. The entries capture the controller, not the cell, and look the cell up
 * again when chosen. The remembered field and record must therefore stay alive for as long as an
 * entry can be chosen.
 */
#include "OrviUserFormPopupMenuControllor.h"

#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviExCellTypeInfo.h"
#include "OrviGridCell.h"
#include "OrviUserFormGridCell.h"

TOrviUserFormPopupMenuControllor::TOrviUserFormPopupMenuControllor(TOrviFormCustomTemplateStruct *ATemplateStruct,
                                                                   QMenu &APopupMenu)
    : TOrviGridCommPopupMenuControllor(APopupMenu), FTemplateStruct(ATemplateStruct)
{
}

void TOrviUserFormPopupMenuControllor::UpdateAtCell(TOrviBizField *ACurField, TOrviBizObject *ACurBizObject,
                                                    bool IsPosReadOnly)
{
    // Both are overwritten even with null, so after a call without a record CurCell answers null
    // and cell actions do nothing.
    FCurField = ACurField;
    FCurBizObject = ACurBizObject;
    if (!FCurField || !FCurBizObject || !CurCell())
        return;
    // The first match wins, so an image field gets picture entries whatever its cell class. For
    // attachments the cell's own CanChangeFile decides about changes, and IsPosReadOnly is not
    // consulted.
    if (FCurField->FieldType() == lftImage)
        AddImageItems(IsPosReadOnly);
    else if (auto *file = dynamic_cast<TOrviAttachmentCell *>(CurCell()))
        AddFileItems(!file->CanChangeFile());
    else if (FCurField->ExCellType() == ctBarCode)
        AddBarCodeItems(IsPosReadOnly);
}

void TOrviUserFormPopupMenuControllor::AddImageItems(bool IsPosReadOnly)
{
    AddSpace();
    // An empty picture has nothing to view or delete; it offers adding, or no entry when
    // read-only.
    if (CurCell()->IsValueEmpty(true)) {
        if (!IsPosReadOnly)
            AddCellItem(QStringLiteral("添加图片"), 44, &TOrviGridCell::Edit);
        return;
    }
    AddCellItem(QStringLiteral("查看原图"), 46, &TOrviGridCell::Preview);
    if (IsPosReadOnly)
        return;
    AddMenuItem(QStringLiteral("删除图片"), 45, {}, [this](QAction *) { ClearCurCell(); });
    AddCellItem(QStringLiteral("更换图片"), 44, &TOrviGridCell::Edit);
}

void TOrviUserFormPopupMenuControllor::AddFileItems(bool IsPosReadOnly)
{
    AddSpace();
    if (CurCell()->IsValueEmpty(true)) {
        if (!IsPosReadOnly)
            AddUploadItem(QStringLiteral("添加附件"), 13);
        return;
    }
    AddCellItem(QStringLiteral("查看"), -1, &TOrviGridCell::Preview);
    AddCellItem(QStringLiteral("下载"), -1, &TOrviGridCell::Click);
    if (IsPosReadOnly)
        return;
    AddUploadItem(QStringLiteral("替换"), -1);
    AddMenuItem(QStringLiteral("删除"), 15, {}, [this](QAction *) { ClearCurCell(); });
}

QAction *TOrviUserFormPopupMenuControllor::AddUploadItem(const QString &ACaption, int AImgIndex)
{
    // The cast is repeated at click time because the remembered cell may have changed since the
    // entry was added.
    return AddMenuItem(ACaption, AImgIndex, {}, [this](QAction *) {
        if (auto *cell = dynamic_cast<TOrviAttachmentCell *>(CurCell()))
            cell->UploadFile();
    });
}

void TOrviUserFormPopupMenuControllor::AddBarCodeItems(bool IsPosReadOnly)
{
    // Tested before AddSpace, so a read-only bar code leaves the menu as it was.
    if (IsPosReadOnly)
        return;
    AddSpace();
    AddCellItem(QStringLiteral("编辑条形码"), -1, &TOrviGridCell::Edit);
}

// AAction is a member function pointer, called on whatever cell CurCell gives when the entry is
// chosen; with no cell the choice has no effect.
QAction *TOrviUserFormPopupMenuControllor::AddCellItem(const QString &ACaption, int AImgIndex,
                                                       void (TOrviGridCell::*AAction)())
{
    return AddMenuItem(ACaption, AImgIndex, {}, [this, AAction](QAction *) {
        if (TOrviGridCell *cell = CurCell())
            (cell->*AAction)();
    });
}

TOrviGridCell *TOrviUserFormPopupMenuControllor::CurCell() const
{
    // A dynamic_cast of null gives null, so a missing cell and a cell of another class look the
    // same to callers.
    return FCurField && FCurBizObject ? dynamic_cast<TOrviGridCell *>(FCurBizObject->GetCellByField(FCurField))
                                      : nullptr;
}

void TOrviUserFormPopupMenuControllor::ClearCurCell()
{
    if (TOrviGridCell *cell = CurCell())
        cell->SetNullValue(true);
}
