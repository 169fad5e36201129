#pragma once
// The environment in which procedures and match rules evaluate expressions
// against business objects: a script engine and the context's named values.

#include "GxFormulaValue.h"
#include "spInterfacedObject.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <cstdint>
#include <memory>

class TOrviScriptEngine;

class IOrviBizObjectExceuteContext
{
public:
    static constexpr QUuid IID{0xFDE6EA09, 0xE096, 0x481E, 0xA2, 0x18, 0x5A, 0x62, 0x58, 0x0E, 0x8A, 0xBB};
    virtual ~IOrviBizObjectExceuteContext() = default;

    virtual TOrviScriptEngine &GetScriptEngine() = 0;
    // Evaluation errors come from the engine unchanged.
    virtual TGxFormulaValue CalcExpression(const QString &AExpression) = 0;
    virtual std::int32_t CalcInt(const QString &AExpression) = 0;
    virtual bool CalcBool(const QString &AExpression) = 0;
    virtual QString CalcString(const QString &AExpression) = 0;
    // The text of a named value of the context.
    virtual QString GetValue(const QString &AName) = 0;
};

// A reference-counted context whose calculations run in the engine that
// GetScriptEngine gives; the named values are the subclass's.
class TOrviBizObjectExceuteContext : public TspInterfacedObject, public virtual IOrviBizObjectExceuteContext
{
public:
    TGxFormulaValue CalcExpression(const QString &AExpression) override;
    std::int32_t CalcInt(const QString &AExpression) override;
    bool CalcBool(const QString &AExpression) override;
    QString CalcString(const QString &AExpression) override;
};

// A context with a script engine of its own (expressions buffered), made on
// first use and freed with the context.
class TOrviFormBizObjectExceuteContext : public TOrviBizObjectExceuteContext
{
public:
    TOrviFormBizObjectExceuteContext();
    ~TOrviFormBizObjectExceuteContext() override;

    TOrviScriptEngine &GetScriptEngine() override;

private:
    std::unique_ptr<TOrviScriptEngine> FScritEngine;
};
