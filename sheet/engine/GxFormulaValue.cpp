#include "GxFormulaValue.h"

namespace {

const std::array<QString, GxErrorCodeCount> ErrorTexts = {
    QStringLiteral("#Unknown"), QStringLiteral("#NULL!"), QStringLiteral("#DIV/0!"),
    QStringLiteral("#VALUE!"),  QStringLiteral("#REF!"),  QStringLiteral("#NAME?"),
    QStringLiteral("#NUM!"),    QStringLiteral("#N/A"),   QStringLiteral("#PARAM!"),
};

QString GridFormulaMessage(std::uint16_t ACode, const QString &AMsg)
{
    QString message = QStringLiteral("ErrorCode:%1\r").arg(ACode);
    if (ACode < GxErrorCodeCount)
        message += ErrorTexts[ACode] + u'\r';
    return message + AMsg;
}

} // namespace

void ClearFormulaValue(TGxFormulaValue &AValue)
{
    AValue.VArray.reset();
    AValue.VArrayCount = 0;
    AValue.ValueType = fvNull;
}

void SetFormulaNumber(TGxFormulaValue &AValue, long double ANumber)
{
    AValue.ValueType = fvNumber;
    AValue.VNumber = ANumber;
}

void SetFormulaInteger(TGxFormulaValue &AValue, std::int32_t AInteger)
{
    SetFormulaNumber(AValue, AInteger);
}

void SetFormulaDate(TGxFormulaValue &AValue, long double ASerial)
{
    AValue.ValueType = fvDate;
    AValue.VNumber = ASerial;
}

void SetFormulaDateTime(TGxFormulaValue &AValue, long double ASerial)
{
    AValue.ValueType = fvDateTime;
    AValue.VNumber = ASerial;
}

void SetFormulaString(TGxFormulaValue &AValue, const QString &AText)
{
    AValue.ValueType = fvString;
    AValue.VString = AText;
}

void SetFormulaBoolean(TGxFormulaValue &AValue, bool ABoolean)
{
    AValue.ValueType = fvBoolean;
    AValue.VBoolean = ABoolean;
}

void SetFormulaError(TGxFormulaValue &AValue, std::uint16_t ACode)
{
    AValue.ValueType = fvError;
    AValue.VErrorCode = ACode;
}

bool IsNumericValueType(TGxFormulaValueType AType)
{
    return AType == fvNumber || AType == fvDate || AType == fvDateTime;
}

QString GxErrorCodeStr(std::uint16_t ACode)
{
    if (ACode < GxErrorCodeCount)
        return ErrorTexts[ACode];
    return u'#' + QString::number(ACode);
}

EGridFormula::EGridFormula(std::uint16_t AErrorCode, const QString &AErrorMsg)
    : EGxError(GridFormulaMessage(AErrorCode, AErrorMsg)), FErrorCode(AErrorCode), FErrorMsg(AErrorMsg)
{
}

void RaiseGridFormulaError(std::uint16_t ACode, const QString &AMsg)
{
    throw EGridFormula(ACode, AMsg);
}

EFormulaCycleRef::EFormulaCycleRef(std::int32_t ACol, std::int32_t ARow)
    : EGxError(QStringLiteral("公式存在循环引用Cells[%1, %2]").arg(ACol).arg(ARow))
{
}

TGxFormulaValue ErrorValue(std::uint16_t ACode)
{
    TGxFormulaValue value;
    SetFormulaError(value, ACode);
    return value;
}

TGxFormulaValue NumberValue(TGxFormulaValueType AKind, long double ANumber)
{
    TGxFormulaValue value;
    value.ValueType = AKind;
    value.VNumber = ANumber;
    return value;
}

TGxFormulaValue TextValue(const QString &AText)
{
    TGxFormulaValue value;
    SetFormulaString(value, AText);
    return value;
}

TGxFormulaValue BooleanValue(bool ABoolean)
{
    TGxFormulaValue value;
    SetFormulaBoolean(value, ABoolean);
    return value;
}
