#pragma once
// An expression text compiled once and kept until the text changes. A
// compiled expression refers to the engine's names by position, so it is
// also compiled anew for another engine.

#include <QtCore/QString>

#include <memory>

class TOrviScriptEngine;
class TOrviTokenQueue;

class TOrviCompiledExpression
{
public:
    TOrviCompiledExpression();
    ~TOrviCompiledExpression();
    TOrviCompiledExpression(const TOrviCompiledExpression &) = delete;
    TOrviCompiledExpression &operator=(const TOrviCompiledExpression &) = delete;

    // The compiled AExpression for AEngine; a compile error raises the
    // engine's client error.
    const TOrviTokenQueue &Get(TOrviScriptEngine &AEngine, const QString &AExpression);

private:
    QString FText;
    const TOrviScriptEngine *FEngine = nullptr;
    std::unique_ptr<TOrviTokenQueue> FCode;
};
