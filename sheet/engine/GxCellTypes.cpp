/*
 * Maps cell kinds to their names and back, and to the class that implements each kind. Both tables
 * are indexed by the enum value, so a new kind needs a place in the enum, the count, the names and
 * the class table together.
 */
#include "GxCellTypes.h"

#include "Exception.h"
#include "GxButtonCell.h"
#include "GxCalendarCell.h"
#include "GxChart.h"
#include "GxCheckBoxCell.h"
#include "GxComboBoxCell.h"
#include "GxCurrencyCell.h"
#include "GxHyperlinkCell.h"
#include "GxImageCell.h"
#include "GxMultiColumnCell.h"
#include "GxNumberSpinCell.h"
#include "GxPasswordBoxCell.h"
#include "GxStdCells.h"

#include <array>

namespace {

// Position is the enum value. Names and constants differ in places: cellEllipsisBtn, 7, is
// "Button", while cellButton, 13, is "Button2".
const std::array<const char16_t *, GxCellTypeCount> GxCellTypeNames = {
    u"Normal", u"TextBox", u"CheckBox", u"RadioBox", u"ComboBox", u"NumberSpin", u"Chart", u"Button", u"Image",
    u"Calendar", u"Currency", u"DropDownList", u"CalendarTime", u"Button2", u"Hyperlink", u"MultiCheckBox",
    u"PasswordBox"};

} // namespace

QString TGxCellTypeManager::CellTypeName(TGxCellType AType)
{
    // "Normal" is accepted as input by CellTypeByName but not returned here; the default kind
    // gives an empty name, which maps back to cellDefault.
    if (AType == cellDefault || AType >= GxCellTypeCount)
        return {};
    return QString::fromUtf16(GxCellTypeNames[AType]);
}

TGxCellType TGxCellTypeManager::CellTypeByName(const QString &ATypeName)
{
    if (ATypeName.isEmpty())
        return cellDefault;
    for (int type = 0; type < GxCellTypeCount; ++type) {
        if (ATypeName.compare(QString::fromUtf16(GxCellTypeNames[std::size_t(type)]), Qt::CaseInsensitive) == 0)
            return TGxCellType(type);
    }
    throw EPlainError(QStringLiteral("无法识别的单元格类型: %1").arg(ATypeName));
}

namespace {

std::array<const TGxCellClass *, GxCellTypeCount> &GxCellTypeClasses()
{
    // Filled at the first call, so a registration made during start-up finds the built-in entries
    // in place and replaces just its own.
    static std::array<const TGxCellClass *, GxCellTypeCount> classes = [] {
        std::array<const TGxCellClass *, GxCellTypeCount> table{};
        table[cellDefault] = &TGxDefaultCell::Class();
        table[cellTextBox] = &TGxTextBoxCell::Class();
        table[cellCheckBox] = &TGxCheckBoxCell::Class();
        table[cellRadioBox] = &TGxRadioBoxCell::Class();
        table[cellComboBox] = &TGxComboBoxCell::Class();
        table[cellNumberSpin] = &TGxNumberSpinCell::Class();
        table[cellChart] = &TGxChart::Class();
        table[cellEllipsisBtn] = &TGxEllipsisBtnCell::Class();
        table[cellImageBox] = &TGxImageCell::Class();
        table[cellCalendar] = &TGxCalendarCell::Class();
        table[cellCurrency] = &TGxCurrencyCell::Class();
        table[cellDropDownList] = &TGxDropDownListCell::Class();
        table[cellCalendarTime] = &TGxCalendarTimeCell::Class();
        table[cellButton] = &TGxButtonCell::Class();
        table[cellHyperlink] = &TGxHyperlinkCell::Class();
        table[cellMultiCheckBox] = &TGxMultiCheckBoxCell::Class();
        table[cellPasswordBox] = &TGxPasswordBoxCell::Class();
        return table;
    }();
    return classes;
}

} // namespace

const TGxCellClass *TGxCellTypeManager::CellClass(TGxCellType AType)
{
    return AType < GxCellTypeCount ? GxCellTypeClasses()[AType] : nullptr;
}

void TGxCellTypeManager::RegisterCellClass(TGxCellType AType, const TGxCellClass *AClass)
{
    // A kind outside the table is ignored without an error. The pointer is kept as it is, so the
    // class object must live as long as the table is used.
    if (AType < GxCellTypeCount)
        GxCellTypeClasses()[AType] = AClass;
}
