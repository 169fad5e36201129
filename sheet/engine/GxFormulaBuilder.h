#pragma once
// Renders a token queue back to formula text: a walk with a stack of texts,
// operators joining their operands without spaces ("and"/"or" with one on
// each side), calls and groups wrapped in their parentheses.

#include "GxTokenType.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class TGxGridCalcExpress;
class TGxTokenQueue;

class TGxFormulaBuilder
{
public:
    explicit TGxFormulaBuilder(const TGxGridCalcExpress &AEngine) : FEngine(AEngine) {}

    QString Build(const TGxTokenQueue &ATokens);

private:
    void Step(TGxTokenQueue &AQueue);
    bool Binary(TGxTokenType AKind);
    void OpenPars(TGxTokenQueue &AQueue);
    void Function(const TGxTokenQueue &AQueue);
    void Operand(const TGxTokenQueue &AQueue);
    QString SheetPrefix(std::int32_t AGlobalSheetIndex) const;
    QString FunctionName(std::int32_t ANumber) const;
    QString PopText();

    const TGxGridCalcExpress &FEngine;
    QStringList FTexts;
};
