/*
 * Caches one compiled expression, keyed by its text and the engine's address, and recompiles when
 * either differs.
 */
#include "OrviCompiledExpression.h"

#include "OrviScriptEngine.h"

TOrviCompiledExpression::TOrviCompiledExpression() = default;

TOrviCompiledExpression::~TOrviCompiledExpression() = default;

const TOrviTokenQueue &TOrviCompiledExpression::Get(TOrviScriptEngine &AEngine, const QString &AExpression)
{
    if (!FCode || FEngine != &AEngine || FText != AExpression) {
        // Dropped first: if Compile raises, FCode stays empty and the next Get compiles again.
        FCode.reset();
        FCode = AEngine.Compile(AExpression);
        FText = AExpression;
        FEngine = &AEngine;
    }
    return *FCode;
}
