/*
 * Sets each field's control configuration from the form's grid cells: whether the cell is locked
 * and which input control with which value stands for it. FixedUp walks the template's tables
 * except system tables, and FixField finds a field's cell from the table's fill direction and the
 * grid name. Convert then turns the cell type into an input configuration. Image, memo and file
 * fields get a configuration by field type instead. A null configuration means that the cell gives
 * nothing to record.
 */
#include "OrviFieldControlConfigFixer.h"

#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviFieldMap.h"
#include "OrviFormGridManager.h"
#include "OrviInputConfig.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"

#include <QtCore/QPoint>
#include <QtCore/QStringList>

namespace {

template <class TConfig>
std::unique_ptr<TOrviInputConfig> WithValue(const QString &AValue)
{
    auto config = std::make_unique<TConfig>();
    config->Value = AValue;
    return config;
}

bool IsItemIndex(const TGxCell &ACell, std::int32_t AIndex)
{
    return AIndex >= 0 && AIndex < ACell.GetItemCount();
}

// The cell's items as options, the one at ASelected selected.
void AddOptions(TOrviItemsInputConfig &AConfig, const TGxCell &ACell, std::int32_t ASelected)
{
    for (std::int32_t i = 0; i < ACell.GetItemCount(); ++i)
        AConfig.Items().AddOption(ACell.GetItem(i), i == ASelected);
}

// A value beyond the items gives the cell's text, as the combo box does.
std::unique_ptr<TOrviInputConfig> RadioConfig(const TGxCell &ACell)
{
    auto config = std::make_unique<TOrviRadioInputConfig>();
    const std::int32_t index = ACell.GetAsInteger();
    AddOptions(*config, ACell, index);
    // Index -1 means no choice, so Value stays at its default. With 3 items, index 1 gives the
    // second item.
    if (index != -1 && ACell.GetItemCount() > 0)
        config->Value = IsItemIndex(ACell, index) ? ACell.GetItem(index) : ACell.GetText();
    return config;
}

std::unique_ptr<TOrviInputConfig> SelectConfig(const TGxComboBoxCell &ACell, bool AAllowKey)
{
    auto config = std::make_unique<TOrviSelectInputConfig>();
    config->AlloKey = AAllowKey;
    const std::int32_t index = ACell.ItemIndex();
    AddOptions(*config, ACell, index);
    // Unlike the radio box, index -1 also takes the cell's text, which keeps text that is not
    // among the items.
    config->Value = IsItemIndex(ACell, index) ? ACell.GetItem(index) : ACell.GetText();
    return config;
}

std::unique_ptr<TOrviInputConfig> MultiCheckConfig(const TGxCell &ACell)
{
    auto config = std::make_unique<TOrviMultiCheckInputConfig>();
    config->Value = ACell.GetText();
    const QStringList checked = config->Value.split(u',');
    // Items are matched exactly against the comma-separated parts: "A,C" checks A and C but not B,
    // while "A, C" would miss C because of the space.
    for (std::int32_t i = 0; i < ACell.GetItemCount(); ++i)
        config->Items().AddOption(ACell.GetItem(i), checked.contains(ACell.GetItem(i)));
    return config;
}

std::unique_ptr<TOrviInputConfig> TextConfig(const TGxCell &ACell, TGxCellType AType)
{
    if (ACell.IsEmpty())
        return nullptr;
    // Calendar cells record the text as displayed, other cells their raw string.
    const bool shown = AType == cellCalendar || AType == cellCalendarTime;
    return WithValue<TOrviTextBoxInputConfig>(shown ? ACell.GetDisplayText(true) : ACell.GetAsString());
}

// The sheet position of a field's cell, (-1, -1) for none.
QPoint FieldCellAt(const TOrviTableMap &ATable, const TOrviFieldMap &AField)
{
    // For repeated rows or columns this is the first data cell: a vertical table whose range
    // starts at row 4 puts a field in column 2 at (2, 4). In a cross table the fill type decides
    // which of the field's own coordinates is used, and data fields share the range's top left
    // corner.
    const plat::TRect &range = ATable.GridRange;
    const QPoint none(-1, -1);
    switch (ATable.FillDirection) {
    case lfdNone:
        return AField.Col != -1 && AField.Row != -1 ? QPoint(AField.Col, AField.Row) : none;
    case lfdVect:
        return range.Top != -1 && AField.Col != -1 ? QPoint(AField.Col, range.Top) : none;
    case lfdHorz:
        return range.Left != -1 && AField.Row != -1 ? QPoint(range.Left, AField.Row) : none;
    case lfdCross:
        break;
    }
    if (range.Left == -1 || (AField.Col == -1 && AField.Row == -1))
        return none;
    switch (TOrviTableMapHelper::GetFieldFillType(ATable, AField)) {
    case cftRow:
        return AField.Row != -1 ? QPoint(range.Left, AField.Row) : none;
    case cftCol:
        return AField.Col != -1 ? QPoint(AField.Col, range.Top) : none;
    case cftData:
        break;
    }
    return QPoint(range.Left, range.Top);
}

TGxCell *FieldCell(const TOrviTableMap &ATable, const TOrviFieldMap &AField, const TOrviFormGridManager *AGridList)
{
    // In a single-data table each field names its own grid; otherwise all fields share the table's
    // grid.
    const QString gridName = ATable.IsSingleData() ? AField.GridName() : ATable.GridName;
    TGxCustomDataGrid *grid = AGridList && !gridName.isEmpty() ? AGridList->FindGrid(gridName) : nullptr;
    const QPoint at = FieldCellAt(ATable, AField);
    return grid && at.x() != -1 ? &grid->GetCells(at.x(), at.y()) : nullptr;
}

std::unique_ptr<TOrviInputConfig> OwnTypeConfig(TOrviFieldType AType)
{
    switch (AType) {
    case lftImage:
        return std::make_unique<TOrviImageInputConfig>();
    case lftMemo:
        return std::make_unique<TOrviMemoInputConfig>();
    default:
        // The caller passes only image, memo or file types, so this branch stands for files.
        return std::make_unique<TOrviFileInputConfig>();
    }
}

void FixField(const TOrviTableMap &ATable, TOrviFieldMap &AField, const TOrviFormGridManager *AGridList)
{
    TGxCell *cell = FieldCell(ATable, AField, AGridList);
    TOrviFieldControlConfig &config = AField.ControlConfig();
    // Set for every field type; a field without a cell counts as unlocked.
    config.IsLocked = cell && cell->GetRealStyle(uaProtection).Locked();
    const TOrviFieldType type = AField.FieldType();
    if (type == lftImage || type == lftMemo || type == lftFile) {
        // An existing configuration of these types is kept, while other fields have theirs
        // replaced on every run.
        if (!config.InputConfig())
            config.SetInputConfig(OwnTypeConfig(type));
        return;
    }
    // Without a cell any earlier configuration is removed.
    config.SetInputConfig(cell ? TOrviInputConfigConverter::Convert(*cell) : nullptr);
}

} // namespace

std::unique_ptr<TOrviInputConfig> TOrviInputConfigConverter::Convert(TGxCell &ACell)
{
    const auto type = TGxCellType(ACell.GetCellType());
    switch (type) {
    case cellCheckBox:
        // Only a checked box is recorded; an unchecked one gives no configuration.
        return static_cast<TGxCheckBoxCell &>(ACell).Checked()
                   ? WithValue<TOrviCheckBoxInputConfig>(QStringLiteral("True"))
                   : nullptr;
    case cellRadioBox:
        return RadioConfig(ACell);
    case cellComboBox:
    case cellDropDownList:
        // The cast relies on both types being combo box cells. Only the real combo box allows
        // typed text.
        return SelectConfig(static_cast<TGxComboBoxCell &>(ACell), type == cellComboBox);
    case cellEllipsisBtn:
        return WithValue<TOrviEclipseBtnTextInputConfig>(ACell.GetText());
    case cellButton:
        return WithValue<TOrviBtnInputConfig>(ACell.GetText());
    case cellMultiCheckBox:
        return MultiCheckConfig(ACell);
    case cellPasswordBox:
        // The value is left empty, so the cell's password text does not enter the configuration.
        return WithValue<TOrviPasswordInputConfig>(QString());
    case cellChart:
    case cellImageBox:
        return nullptr;
    default:
        return TextConfig(ACell, type);
    }
}

void TOrviFieldControlConfigFixer::FixedUp(TOrviUserTemplate &ATemplate, const TOrviFormGridManager *AGridList)
{
    for (TOrviTableMap *table : ATemplate.TableMaps()) {
        if (TOrviUserTemplateDesignHelper::IsSysTable(ATemplate, table))
            continue;
        for (const auto &field : *table)
            FixField(*table, *field, AGridList);
    }
}
