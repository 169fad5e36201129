#pragma once
// What the table map editor's source files share: the field grid's columns
// and the texts its cells show.

#include "GxCellTypes.h"
#include "GxStyleRecord.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace TableMapViewP {

// The field grid's data columns in their order (column 0 is the row numbers).
struct TFieldColumn
{
    const char *Name;
    const char16_t *Title;
    TGxCellType Type;
    int Width;
};

inline constexpr TFieldColumn FieldColumns[] = {
    {"grid", u"表格", cellDropDownList, 46},
    {"PositionTitle", u"位置", cellComboBox, 40},
    {"Position", u"位置", cellComboBox, 40},
    {"FieldName", u"字段内部名称", cellDefault, 0},
    {"FieldCaption", u"名称", cellDefault, 70},
    {"FieldFriendlyName", u"显示标题", cellDefault, 73},
    {"Type", u"数据类型", cellDropDownList, 56},
    {"ExCellType", u"扩展类型", cellDropDownList, 52},
    {"IsFilled", u"必填", cellCheckBox, 31},
    {"ReadOnly", u"只读", cellCheckBox, 0},
    {"Regulate", u"填写规范", cellEllipsisBtn, 92},
    {"DefValue", u"默认值", cellDefault, 0},
    {"Width", u"宽度", cellDefault, 31},
    {"IsPrimaryKey", u"主键", cellCheckBox, 30},
    {"Hide", u"在总表隐藏", cellCheckBox, 65},
    {"Istemp", u"临时", cellCheckBox, 0},
    {"MergeValue", u"同值合并", cellCheckBox, 52},
};

// The extended cell types by their index (TOrviCellTypeEx).
inline QStringList ExCellTypeCaptions()
{
    return {QStringLiteral("无"), QStringLiteral("富文本"), QStringLiteral("条形码"), QStringLiteral("二维码")};
}

inline const QString RowTitleMark = QStringLiteral("行");
inline const QString ColTitleMark = QStringLiteral("列");
inline constexpr TColor ButtonFaceColor = 0xFF00000F;
inline constexpr TColor WhiteColor = 0xFFFFFF;

} // namespace TableMapViewP
