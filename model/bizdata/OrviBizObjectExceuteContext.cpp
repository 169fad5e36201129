/*
 * Each Calc call passes its expression to the engine that the virtual GetScriptEngine returns, so
 * a subclass decides which engine does the work.
 */
#include "OrviBizObjectExceuteContext.h"

#include "OrviScriptEngine.h"

TGxFormulaValue TOrviBizObjectExceuteContext::CalcExpression(const QString &AExpression)
{
    return GetScriptEngine().CalcExpression(AExpression);
}

std::int32_t TOrviBizObjectExceuteContext::CalcInt(const QString &AExpression)
{
    return GetScriptEngine().CalcInt(AExpression);
}

bool TOrviBizObjectExceuteContext::CalcBool(const QString &AExpression)
{
    return GetScriptEngine().CalcBool(AExpression);
}

QString TOrviBizObjectExceuteContext::CalcString(const QString &AExpression)
{
    return GetScriptEngine().CalcString(AExpression);
}

TOrviFormBizObjectExceuteContext::TOrviFormBizObjectExceuteContext() = default;

// Defined here, where TOrviScriptEngine is a complete type, because the unique_ptr member needs
// that to delete the engine.
TOrviFormBizObjectExceuteContext::~TOrviFormBizObjectExceuteContext() = default;

TOrviScriptEngine &TOrviFormBizObjectExceuteContext::GetScriptEngine()
{
    // Later calls get the same engine, and the reference holds until the context is destroyed.
    if (!FScritEngine)
        FScritEngine = std::make_unique<TOrviScriptEngine>(TOrviBufferExpression::Yes);
    return *FScritEngine;
}
