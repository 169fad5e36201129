/*
 * Ties grid columns to template fields by text: the caption stored while setting up a column is
 * the key that later comparisons test.
 */
#include "OrviGridBindFieldHelper.h"

#include "GxDataGridColumn.h"
#include "OrviFieldMap.h"

QString TOrviGridBindFieldHelper::GetColumnFieldCaption(const TGxDataGridColumn &AColumn)
{
    return AColumn.ColName.isEmpty() ? AColumn.Title() : AColumn.ColName;
}

void TOrviGridBindFieldHelper::InitColumnTitle(TGxDataGridColumn &AColumn, const TOrviFieldMap &AField)
{
    AColumn.SetTitle(AField.DisplayName());
    // A field with an empty caption leaves the column matched by its display name.
    AColumn.ColName = AField.Caption();
}

bool TOrviGridBindFieldHelper::IsFieldColumn(const TGxDataGridColumn &AColumn, const QString &AFieldCaption)
{
    return GetColumnFieldCaption(AColumn) == AFieldCaption;
}
