/*
 * Carries property values into grid cells and back. InitPropertyCellKind sets up a row's value
 * cell, PutPropertyValue fills it by the variant's kind, and PropertyCellValue reads back a
 * variant whose kind follows what the cell holds.
 */
#include "OrviPropCells.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviPtysRegister.h"

TGxCellType PropertyCellKind(int APropertyType)
{
    switch (APropertyType) {
    case 2:
    case 4:
        return cellNumberSpin;
    case 3:
        return cellCheckBox;
    case 5:
    case 6:
        return cellDropDownList;
    default:
        return cellTextBox;
    }
}

TGxCellType InitPropertyCellKind(TGxCustomDataGrid &AGrid, int ARow, const TOrviClassPty &APty, bool AHasDialog)
{
    // A dialog wins over the type: a type 5 property with a dialog gets the button cell and no
    // list items.
    const TGxCellType kind = AHasDialog ? cellEllipsisBtn : PropertyCellKind(APty.PropertyType());
    AGrid.SetCellTypes(2, ARow, kind);
    TGxCell &cell = AGrid.GetCells(2, ARow);
    if (kind == cellDropDownList)
        for (const QString &item : APty.Defaults())
            cell.AddItem(item);
    if (kind == cellTextBox)
        cell.GetStyle().SetFormatString(QStringLiteral("@"));
    return kind;
}

void PutPropertyValue(TGxCell &ACell, const TOrviVariant &AValue)
{
    switch (AValue.Kind()) {
    case TOrviVariant::TKind::Boolean:
        ACell.SetAsBoolean(AValue.ToBoolean());
        return;
    case TOrviVariant::TKind::Integer:
    case TOrviVariant::TKind::Double:
        // Integers pass through double too, so they are exact up to 2^53.
        ACell.SetAsFloat(AValue.ToDouble());
        return;
    case TOrviVariant::TKind::Null:
    case TOrviVariant::TKind::Text:
        break;
    }
    ACell.SetAsString(AValue.ToText());
}

TOrviVariant PropertyCellValue(const TGxCell &ACell)
{
    switch (ACell.ValueType()) {
    case zvtNull:
        return {};
    case zvtBoolean:
        return ACell.GetAsBoolean();
    case zvtInteger:
        return ACell.GetAsInteger();
    case zvtNumber:
        return double(ACell.GetAsFloat());
    case zvtString:
    case zvtFormula:
        break;
    }
    const QString text = ACell.GetAsString();
    // Empty text counts as null, so a cleared text cell and an empty one read alike.
    return text.isEmpty() ? TOrviVariant() : TOrviVariant(text);
}
