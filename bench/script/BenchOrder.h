#pragma once
// The engine object the script benchmarks bind as "订单": 数量 is 12, every
// other property 80.

#include "OrviScriptObject.h"

class TBenchOrder : public TOrviScriptObject
{
public:
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override
    {
        AResult = NumberValue(fvNumber, APropCaption == u"数量" ? 12 : 80);
    }
};
