// fuzz-libraries: script
//
// Reads the input as a template's script (UTF-8), initialises a container
// with it and calls each of its functions with a number, a text, an engine
// object and a column, as expressions would. Scripts that fail, loop or
// exhaust memory must end in exceptions of ours (the limit is short here),
// never in crashes or hangs.

#include "Exception.h"
#include "OrviCustomScript.h"
#include "OrviScriptObject.h"

#include <QtCore/QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <span>

namespace {

class TFuzzOrder : public TOrviScriptObject
{
public:
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override
    {
        AResult = TextValue(APropCaption);
    }
    void GetDefaultPropValue(TGxFormulaValue &AResult) override { AResult = NumberValue(fvNumber, 2); }
};

class TFuzzColumn : public TOrviScriptArray
{
public:
    std::int32_t GetCount() const override { return 2; }
    QString GetItemStr(std::int32_t AIndex) override { return QString::number(AIndex); }
    TGxFormulaValue GetItemValue(std::int32_t AIndex) override { return NumberValue(fvNumber, AIndex); }
};

TGxFormulaValue ObjectValue(TGxComObject *AObject)
{
    TGxFormulaValue value;
    value.ValueType = fvObject;
    value.VObject = AObject;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    static TFuzzOrder order;
    static TFuzzColumn column;
    const TGxFormulaValue args[] = {NumberValue(fvNumber, 1.5), TextValue("x"), ObjectValue(&order),
                                    ObjectValue(&column)};
    TOrviCustomScript script;
    script.SetTimeLimit(std::chrono::milliseconds(100));
    try {
        script.InitScript(QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    } catch (const Exception &) {
        return 0;
    }
    for (const auto &func : script.Funcs()) {
        const std::size_t count = std::min<std::size_t>(std::size_t(func->ParamNames().size()), std::size(args));
        try {
            func->Call(std::span<const TGxFormulaValue>(args, count));
        } catch (const Exception &) {
        }
    }
    return 0;
}
