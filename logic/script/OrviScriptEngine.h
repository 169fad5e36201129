#pragma once
// The client expression evaluator: the formula engine with the seven
// built-in names ("当前日期", "当前时间", "常量", "座席状态常量",
// "通讯操作类型常量", "系统变量", "询问框结果常量"), the client function library
// and the grid custom functions, typed evaluations, and an optional cache of
// compiled expressions keyed by the exact expression text.
//
// Creation is cheap, since every code block makes an engine: the library and
// grid functions sit in one process-wide table filled once, which each
// engine's user function list continues with what is added to that engine
// alone (the template's script functions).
//
// Callers bind their objects by name, evaluate, and remove the names of
// objects that die before the engine: the engine neither owns them nor
// learns of their end. Failures leave as client errors whose message is
// "解析赋值表达式[<expression>]时出错, "; silent aborts stay silent. Main
// thread only.

#include "GxGridCalcExpress.h"
#include "GxTokenQueue.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <unordered_map>

class TGxComObject;

// A compiled expression.
class TOrviTokenQueue : public TGxTokenQueue
{
};

// The compiled expressions of one engine by their exact text; entries are
// never evicted.
class TOrviExpressionTokenBuffer
{
public:
    TOrviTokenQueue *FindToken(const QString &AExpression) const;
    TOrviTokenQueue &AddToken(const QString &AExpression, std::unique_ptr<TOrviTokenQueue> ATokenQuene);
    std::int32_t Count() const { return std::int32_t(FTokenList.size()); }
    void Clear() { FTokenList.clear(); }

private:
    std::unordered_map<QString, std::unique_ptr<TOrviTokenQueue>> FTokenList;
};

enum class TOrviBufferExpression { No, Yes };

class TOrviScriptEngine : public TGxGridCalcExpress
{
public:
    explicit TOrviScriptEngine(TOrviBufferExpression AIsBufferExpression = TOrviBufferExpression::Yes);
    ~TOrviScriptEngine() override;

    // Binds AScriptObject under AName, replacing what the name held; null
    // removes the name. A new name is a constant of the next tag.
    void AddObject(const QString &AName, TGxComObject *AScriptObject);
    void RemoveObject(const QString &AName) { AddObject(AName, nullptr); }
    // Drops every name and sets the built-in ones up again, with the time
    // read anew.
    void Clear();

    // An error value raises "计算出错，原因:<error text>"; every failure
    // leaves wrapped with the expression.
    TGxFormulaValue CalcExpression(const QString &AExpression);
    // Runs a queue compiled earlier; AExpression only names it in errors.
    TGxFormulaValue CalcExpression(const TGxTokenQueue &AExpressionCode, const QString &AExpression);
    // Typed evaluations: null gives false, 0 and the empty text; any other
    // kind than the one asked for raises "计算结果类型不正确, 请检查[%1]是不是%2结果表达式".
    // An empty text gives 0 or the empty text without being evaluated.
    bool CalcBool(const QString &AExpression);
    bool CalcBool(const TGxTokenQueue &AExpressionCode, const QString &AExpression);
    // Truncated toward zero; EIntOverflow beyond 32 bits.
    std::int32_t CalcInt(const QString &AExpression);
    QString CalcString(const QString &AExpression);
    // A new queue; a compile error raises a client error with its message.
    std::unique_ptr<TOrviTokenQueue> Compile(const QString &AExpression);
    using TGxGridCalcExpress::Compile;

    static QString GetTypeStr(TGxFormulaValueType APropType);

    // The cache, null before the first buffered evaluation.
    const TOrviExpressionTokenBuffer *ExpressionTokenBuffer() const { return FExpressionTokenBuffer.get(); }

private:
    void InitNames();
    static bool BoolOf(const TGxFormulaValue &AValue, const QString &AExpression);
    const TGxTokenQueue &GetBufferedTokens(const QString &AExpression);
    TGxFormulaValue Evaluate(const QString &AExpression, const TGxTokenQueue *ACode);
    // Cached queues refer to names by position: when names come or go, the
    // positions they hold may no longer mean the same names.
    void NamesChanged();

    std::unique_ptr<TGxUserFunctionList> FUserFunctionList;
    std::unique_ptr<TOrviExpressionTokenBuffer> FExpressionTokenBuffer;
    bool FIsBufferExpression;
};
