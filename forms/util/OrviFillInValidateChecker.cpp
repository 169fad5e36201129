/*
 * Judges whether a grid cell's content suits its field and words the message when it does not.
 * CheckFilledCell deals with pictures and empty cells itself and passes a filled cell to
 * CheckFillingCell, which tests the type through TypeFault and then the field's own rules.
 * CheckFillType stands apart: it compares two field types without looking at a cell.
 */
#include "OrviFillInValidateChecker.h"

#include "FormatSettings.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxGridStyle.h"
#include "OrviFieldMap.h"
#include "OrviFormatDateTime.h"
#include "OrviGridHelper.h"
#include "OrviInputValidate.h"
#include "OrviTextUtils.h"

namespace OrviFillInValidateCheckerP {

bool IsNumberType(TOrviFieldType AType)
{
    return AType == lftInteger || AType == lftBigInt || AType == lftFloat || AType == lftDouble;
}

bool IsIntegerText(const QString &AText)
{
    // Surrounding blanks are ignored, but the whole rest must be a decimal number within 64 bits:
    // " 42 " passes, while "1.5", an empty text and "9223372036854775808" fail.
    bool ok = false;
    AText.trimmed().toLongLong(&ok);
    return ok;
}

bool IsMomentText(TOrviFieldType AType, const QString &AText)
{
    if (AType == lftDate)
        return TOrviFormatDateTime::TryStrToDate(AText);
    return AType == lftTime ? TOrviFormatDateTime::TryStrToTime(AText) : TOrviFormatDateTime::TryStrToDateTime(AText);
}

// The type test's message, or an empty text when the value fits the type.
QString TypeFault(TOrviFieldType AType, const TGxCell &ACell)
{
    const QString text = ACell.GetText();
    switch (AType) {
    case lftInteger:
    case lftBigInt:
        return ACell.IsNumberValue() || IsIntegerText(text) ? QString() : QStringLiteral("请输入有效的整数!");
    case lftFloat:
    case lftDouble:
        return ACell.IsNumberValue() || plat::TryStrToFloat(text.trimmed()) ? QString()
                                                                             : QStringLiteral("请输入有效的数字!");
    case lftBoolean:
        return ACell.GetCellType() == cellCheckBox || text.isEmpty() || IsBoolText(text)
                   ? QString()
                   : QStringLiteral("请输入有效的是否型内容!");
    case lftDate:
    case lftTime:
    case lftTimestamp:
        // A date typed as text is parsed as such. Any other value must be a number whose format is
        // a date-time one, so a plain 45000 shown as a number is refused although it could stand
        // for a day.
        if (ACell.ValueType() == zvtString)
            return IsMomentText(AType, text) ? QString()
                                             : QStringLiteral("请联系开发人员检查单元格类型是否为日期时间类型!");
        return ACell.IsNumberValue() && ACell.GetRealStyle(uaFormat).IsDateTimeFormat()
                   ? QString()
                   : QStringLiteral("请输入有效的日期类型内容!");
    default:
        return {};
    }
}

QString FieldTitle(const TOrviFieldMap &AFieldMap)
{
    return AFieldMap.Caption().isEmpty() ? AFieldMap.Name() : AFieldMap.Caption();
}

bool MustBeFilled(const TOrviFieldMap &AFieldMap)
{
    // A field the user cannot edit is not demanded, even when it is marked must-fill.
    return AFieldMap.MustFill && AFieldMap.Editable;
}

} // namespace OrviFillInValidateCheckerP

bool TOrviFillInValidateChecker::CheckFillingCell(TOrviFieldMap &AFieldMap, const TGxCell &ACell,
                                                  QString &AInvalidateMsg)
{
    // A formula is accepted before the type and the rules are looked at, and AInvalidateMsg keeps
    // whatever the caller had in it.
    if (ACell.ValueType() == zvtFormula)
        return false;
    // An empty message means the type fits. The rules run only after that, so they can count on a
    // value of the right type, and their own message replaces the empty one.
    AInvalidateMsg = OrviFillInValidateCheckerP::TypeFault(AFieldMap.FieldType(), ACell);
    if (!AInvalidateMsg.isEmpty())
        return true;
    TOrviFieldInputValidateSet &rules = AFieldMap.InputValidateSet();
    return !rules.IsEmpty() && !rules.CheckCellValue(ACell, AInvalidateMsg);
}

bool TOrviFillInValidateChecker::CheckFilledCell(TOrviFieldMap &AFieldMap, const TGxCell &AFillCell,
                                                 QString &AInvalidateMsg)
{
    using namespace OrviFillInValidateCheckerP;
    const TOrviFieldType type = AFieldMap.FieldType();
    // A picture is judged by the cell's note and not by its text, so this branch must come before
    // the empty-cell test. Type test and input rules are not applied to pictures.
    if (type == lftImage) {
        if (!MustBeFilled(AFieldMap) || !AFillCell.Note().isEmpty())
            return false;
        AInvalidateMsg = QStringLiteral("请选择[%1]的图片").arg(FieldTitle(AFieldMap));
        return true;
    }
    if (!TOrviGridHelper::IsCellEmpty(AFillCell))
        return CheckFillingCell(AFieldMap, AFillCell, AInvalidateMsg);
    // An empty Boolean passes even when the field is must-fill.
    if (!MustBeFilled(AFieldMap) || type == lftBoolean)
        return false;
    AInvalidateMsg = QStringLiteral("[%1]不能为空值").arg(FieldTitle(AFieldMap));
    return true;
}

bool TOrviFillInValidateChecker::CheckFillType(TOrviFieldType ASrcType, TOrviFieldType ATargetType)
{
    using namespace OrviFillInValidateCheckerP;
    if (ASrcType == ATargetType)
        return true;
    // The rules run one way only. An integer may fill a Boolean but not the reverse, and a
    // timestamp may fill a date while a date cannot fill a timestamp. Number types fill each
    // other, lftDouble into lftInteger included. Timestamps, pictures and files accept only their
    // own type, which the equality test above has already let through.
    switch (ATargetType) {
    case lftString:
    case lftMemo:
        return true;
    case lftBoolean:
        return ASrcType == lftInteger || ASrcType == lftBigInt;
    case lftDate:
    case lftTime:
        return ASrcType == lftTimestamp;
    case lftInteger:
    case lftFloat:
    case lftDouble:
    case lftBigInt:
        return IsNumberType(ASrcType);
    default:
        return false;
    }
}
