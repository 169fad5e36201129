#include "GxCellTypes.h"

#include "Exception.h"
#include "GxStdCells.h"

#include <array>

namespace {

const std::array<const char16_t *, GxCellTypeCount> GxCellTypeNames = {
    u"Normal", u"TextBox", u"CheckBox", u"RadioBox", u"ComboBox", u"NumberSpin", u"Chart", u"Button", u"Image",
    u"Calendar", u"Currency", u"DropDownList", u"CalendarTime", u"Button2", u"Hyperlink", u"MultiCheckBox",
    u"PasswordBox"};

} // namespace

QString TGxCellTypeManager::CellTypeName(TGxCellType AType)
{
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
    static std::array<const TGxCellClass *, GxCellTypeCount> classes = [] {
        std::array<const TGxCellClass *, GxCellTypeCount> table{};
        table[cellDefault] = &TGxDefaultCell::Class();
        table[cellTextBox] = &TGxTextBoxCell::Class();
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
    if (AType < GxCellTypeCount)
        GxCellTypeClasses()[AType] = AClass;
}
