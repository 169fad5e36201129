#include "OrviVornGridDocument.h"

#include "Exception.h"
#include "Screen.h"

#include <QtCore/QStringList>

#include <array>
#include <optional>

namespace OrviVornGridNames {

const std::array<QString, GxBorderSideCount> BorderSides{
    QStringLiteral("left"),          QStringLiteral("top"),           QStringLiteral("right"),
    QStringLiteral("bottom"),        QStringLiteral("diagonalDown"),  QStringLiteral("diagonalUp"),
    QStringLiteral("diagonalDown1"), QStringLiteral("diagonalDown2"), QStringLiteral("diagonalUp1"),
    QStringLiteral("diagonalUp2")};

const std::array<QString, 14> BorderStyles{
    QStringLiteral("none"),         QStringLiteral("thin"),          QStringLiteral("medium"),
    QStringLiteral("dashed"),       QStringLiteral("dotted"),        QStringLiteral("thick"),
    QStringLiteral("double"),       QStringLiteral("hair"),          QStringLiteral("mediumDashed"),
    QStringLiteral("dashDot"),      QStringLiteral("mediumDashDot"), QStringLiteral("dashDotDot"),
    QStringLiteral("mediumDashDotDot"), QStringLiteral("slantedDashDot")};

// By kind: the cellType name and the input type; empty where there is none.
struct TKindNames
{
    QString CellType;
    QString InputType;
};

const std::array<TKindNames, GxCellTypeCount> Kinds{{
    {QStringLiteral("text"), QStringLiteral("text")},
    {QStringLiteral("text"), QStringLiteral("text")},
    {QStringLiteral("checkBox"), QStringLiteral("checkBox")},
    {QStringLiteral("radio"), QStringLiteral("radio")},
    {QStringLiteral("comboBox"), {}},
    {QStringLiteral("number"), QStringLiteral("number")},
    {QStringLiteral("chart"), {}},
    {QStringLiteral("ellipsisBtn"), QStringLiteral("ellipsisBtn")},
    {QStringLiteral("image"), QStringLiteral("image")},
    {QStringLiteral("datetime"), QStringLiteral("datetime")},
    {QStringLiteral("currency"), QStringLiteral("currency")},
    {QStringLiteral("dropDownList"), {}},
    {QStringLiteral("time"), QStringLiteral("time")},
    {QStringLiteral("button"), QStringLiteral("button")},
    {QStringLiteral("url"), QStringLiteral("url")},
    {{}, {}},
    {{}, {}},
}};

// The kinds an input type names when read back ("url" is not among them).
const std::array<TGxCellType, 10> InputKinds{cellTextBox,   cellCheckBox,  cellEllipsisBtn, cellCalendar,
                                             cellButton,    cellImageBox,  cellCurrency,    cellCalendarTime,
                                             cellRadioBox,  cellNumberSpin};

template <std::size_t N> std::optional<std::size_t> FindText(const std::array<QString, N> &ANames, const QString &AText)
{
    for (std::size_t i = 0; i < N; ++i)
        if (ANames[i].compare(AText, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

bool IsHexDigits(const QString &AText)
{
    bool ok = false;
    AText.toUInt(&ok, 16);
    return ok && AText.size() == 6 && !AText.startsWith(u'+') && !AText.startsWith(u'-');
}

} // namespace OrviVornGridNames

QString TOrviVornGridConvertHelper::GetHorzAlign(TGxGridHorzAlign AValue)
{
    switch (AValue) {
    case haGeneral:
        return {};
    case haCenter:
        return QStringLiteral("center");
    case haRight:
        return QStringLiteral("right");
    default:
        return QStringLiteral("left");
    }
}

TGxGridHorzAlign TOrviVornGridConvertHelper::GetHorzAlign(const QString &AText)
{
    if (AText.compare(u"center", Qt::CaseInsensitive) == 0)
        return haCenter;
    if (AText.compare(u"right", Qt::CaseInsensitive) == 0)
        return haRight;
    return haLeft;
}

QString TOrviVornGridConvertHelper::GetVertAlign(TGxGridVertAlign AValue)
{
    switch (AValue) {
    case vaCenter:
        return {};
    case vaBottom:
        return QStringLiteral("bottom");
    default:
        return QStringLiteral("top");
    }
}

TGxGridVertAlign TOrviVornGridConvertHelper::GetVertAlign(const QString &AText)
{
    if (AText.compare(u"center", Qt::CaseInsensitive) == 0)
        return vaCenter;
    if (AText.compare(u"bottom", Qt::CaseInsensitive) == 0)
        return vaBottom;
    return vaTop;
}

QString TOrviVornGridConvertHelper::GetColor(TColor AColor)
{
    const TColor rgb = plat::ColorToRGB(AColor);
    return QStringLiteral("#%1%2%3")
        .arg(rgb & 0xFF, 2, 16, QChar(u'0'))
        .arg((rgb >> 8) & 0xFF, 2, 16, QChar(u'0'))
        .arg((rgb >> 16) & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

TColor TOrviVornGridConvertHelper::GetColorValue(const QString &AText)
{
    const QString digits = AText.startsWith(u'#') ? AText.mid(1) : AText;
    if (!OrviVornGridNames::IsHexDigits(digits))
        return clBlack;
    const std::uint32_t rgb = digits.toUInt(nullptr, 16);
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

QString TOrviVornGridConvertHelper::GetBorderSide(TGxGridBorderSide ASide)
{
    return OrviVornGridNames::BorderSides[ASide];
}

TGxGridBorderSide TOrviVornGridConvertHelper::GetBorderSideValue(const QString &AText)
{
    return TGxGridBorderSide(OrviVornGridNames::FindText(OrviVornGridNames::BorderSides, AText).value_or(gbLeft));
}

QString TOrviVornGridConvertHelper::GetBorderStyle(TGxGridBorderStyle AStyle)
{
    return OrviVornGridNames::BorderStyles[AStyle];
}

TGxGridBorderStyle TOrviVornGridConvertHelper::GetBorderStyle(const QString &AText)
{
    return TGxGridBorderStyle(OrviVornGridNames::FindText(OrviVornGridNames::BorderStyles, AText).value_or(gbsNone));
}

QString TOrviVornGridConvertHelper::GetCellTypeStr(TGxCellType AType)
{
    const QString &name = OrviVornGridNames::Kinds.at(AType).CellType;
    if (name.isEmpty())
        throw Exception(QStringLiteral("还有单元格类型未处理，请联系开发人员检查！"));
    return name;
}

TGxCellType TOrviVornGridConvertHelper::GetCellType(const QString &AText)
{
    // Both plain kinds are named "text"; it reads as cellDefault.
    for (std::size_t i = 0; i < OrviVornGridNames::Kinds.size(); ++i) {
        const QString &name = OrviVornGridNames::Kinds[i].CellType;
        if (!name.isEmpty() && name.compare(AText, Qt::CaseInsensitive) == 0)
            return TGxCellType(i);
    }
    throw Exception(QStringLiteral("未知的CellType值%1").arg(AText));
}

QString TOrviVornGridConvertHelper::GetInputType(TGxCellType AType)
{
    const QString &name = OrviVornGridNames::Kinds.at(AType).InputType;
    if (name.isEmpty())
        throw Exception(QStringLiteral("[%1]类型不能做为Input属性").arg(TGxCellTypeManager::CellTypeName(AType)));
    return name;
}

TGxCellType TOrviVornGridConvertHelper::GetCellTypeByInputType(const QString &AText)
{
    for (TGxCellType kind : OrviVornGridNames::InputKinds)
        if (OrviVornGridNames::Kinds[kind].InputType.compare(AText, Qt::CaseInsensitive) == 0)
            return kind;
    throw Exception(QStringLiteral("未知的InputType值%1").arg(AText));
}

std::int32_t TOrviVornGridConvertHelper::GetFontSize(const QString &AText)
{
    const qsizetype px = AText.indexOf(QStringLiteral("px"));
    bool ok = false;
    const std::int32_t size = (px < 0 ? AText : AText.left(px)).trimmed().toInt(&ok);
    return ok ? size : 8;
}

QString TOrviVornGridConvertHelper::GetFontSizeStr(std::int32_t ASize)
{
    return QString::number(ASize) + QStringLiteral("px");
}
