/*
 * Masks a cell's text on display and edits it through a mask edit with the same asterisk, using
 * that editor only when the grid supplies none of its own for the cell.
 */
#include "GxPasswordBoxCell.h"

#include "GxCustomGrid.h"

namespace {

const TGxCellClassOf<TGxPasswordBoxCell> GxPasswordBoxCellClass(QStringLiteral("TGxPasswordBoxCell"));
const TGxEditorClassOf<TGxPasswordMaskEdit> GxPasswordMaskEditClass(QStringLiteral("TGxPasswordMaskEdit"));

} // namespace

const TGxCellClass &TGxPasswordBoxCell::Class()
{
    return GxPasswordBoxCellClass;
}

QString TGxPasswordBoxCell::FormatDisplayText(bool ADisplayText, TColor &AColor) const
{
    const QString text = TGxBaseEditCell::FormatDisplayText(ADisplayText, AColor);
    // Only display text is masked; with ADisplayText false the real text is returned. size()
    // counts UTF-16 units, so a character outside the basic plane shows as two asterisks.
    return ADisplayText ? QString(text.size(), u'*') : text;
}

void TGxPasswordBoxCell::SetInputText(const QString &AText)
{
    if (!Grid().Options().Contains(goCellNotMaintainData))
        SetAsString(AText);
}

QWidget *TGxPasswordBoxCell::GetEditorControl()
{
    if (QWidget *control = Grid().DoGetCellEditor(Coord()))
        return control;
    return Grid().GetCellEditorOfClass(TGxPasswordMaskEdit::Class());
}

TGxPasswordMaskEdit::TGxPasswordMaskEdit(QWidget *AParent) : TGxCellMaskEdit(AParent)
{
    SetPasswordChar(u'*');
}

const TGxEditorClass &TGxPasswordMaskEdit::Class()
{
    return GxPasswordMaskEditClass;
}
