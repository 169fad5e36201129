#pragma once
// Property values, a default value and method calls of objects that formulas
// reach (cells, the grid, script objects).

#include "GxFormulaValue.h"

#include <QtCore/QString>

#include <span>

class IGxFormulaObjectPropAccess
{
public:
    virtual ~IGxFormulaObjectPropAccess() = default;
    virtual void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) = 0;
    virtual void GetDefaultPropValue(TGxFormulaValue &AResult) = 0;
    virtual void Invoke(const QString &AMethodName, std::span<const TGxFormulaValue> AArgs,
                        TGxFormulaValue &AResult) = 0;
};
