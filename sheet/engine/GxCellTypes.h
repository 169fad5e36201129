#pragma once
// The cell kinds by number and name. Workbooks and templates store both,
// so the order and the names are fixed.

#include <QtCore/QString>

#include <cstdint>

class TGxCellClass;

enum TGxCellType : std::uint8_t {
    cellDefault, cellTextBox, cellCheckBox, cellRadioBox, cellComboBox, cellNumberSpin, cellChart, cellEllipsisBtn,
    cellImageBox, cellCalendar, cellCurrency, cellDropDownList, cellCalendarTime, cellButton, cellHyperlink,
    cellMultiCheckBox, cellPasswordBox
};
constexpr int GxCellTypeCount = 17;

class TGxCellTypeManager
{
public:
    // The kind's name; empty for cellDefault.
    static QString CellTypeName(TGxCellType AType);
    // Case-insensitive; an empty name is cellDefault, "Normal" too. An
    // unknown name raises "无法识别的单元格类型: " and the name.
    static TGxCellType CellTypeByName(const QString &ATypeName);
    // The cell class made for a kind; null while that kind has none.
    static const TGxCellClass *CellClass(TGxCellType AType);
    // Kinds whose classes live elsewhere register them at start (the
    // library's registration routine); a later registration replaces.
    static void RegisterCellClass(TGxCellType AType, const TGxCellClass *AClass);
};
