/*
 * Turns numeric error codes into display texts and builds the engine's exceptions. EGridFormula
 * hands a composed message to its base class and keeps the code and the bare message apart for
 * handlers that need them.
 */
#include "GxFormulaValue.h"

namespace {

// The position is the error code, so the order is fixed.
const std::array<QString, GxErrorCodeCount> ErrorTexts = {
    QStringLiteral("#Unknown"), QStringLiteral("#NULL!"), QStringLiteral("#DIV/0!"),
    QStringLiteral("#VALUE!"),  QStringLiteral("#REF!"),  QStringLiteral("#NAME?"),
    QStringLiteral("#NUM!"),    QStringLiteral("#N/A"),   QStringLiteral("#PARAM!"),
};

QString GridFormulaMessage(std::uint16_t ACode, const QString &AMsg)
{
    // Code 7 gives the code line, then #N/A, then AMsg; code 20 gets no text line.
    QString message = QStringLiteral("ErrorCode:%1\r").arg(ACode);
    if (ACode < GxErrorCodeCount)
        message += ErrorTexts[ACode] + u'\r';
    return message + AMsg;
}

} // namespace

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

