// fuzz-libraries: script
//
// Reads the input as a client expression (UTF-8) and evaluates it in a script
// engine with the whole client function library and two bound columns, the
// way conditions and assignments of templates are evaluated. Failures must
// arrive as exceptions of ours, never as crashes or hangs.

#include "Exception.h"
#include "OrviScriptEngine.h"
#include "OrviScriptObject.h"

#include "FuzzApplication.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <cstdint>

namespace {

class TFuzzColumn : public TOrviScriptArray
{
public:
    explicit TFuzzColumn(QStringList AItems) : FItems(std::move(AItems)) {}
    std::int32_t GetCount() const override { return std::int32_t(FItems.size()); }
    QString GetItemStr(std::int32_t AIndex) override { return FItems.value(AIndex); }
    TGxFormulaValue GetItemValue(std::int32_t AIndex) override { return TextValue(FItems.value(AIndex)); }

private:
    QStringList FItems;
};

} // namespace

// TEXT formats through the grid's styles, which need the GUI application.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    static TFuzzColumn names({QStringLiteral("a"), QStringLiteral("b.c"), QString()});
    static TFuzzColumn values({QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("2")});
    TOrviScriptEngine engine;
    engine.AddObject(QStringLiteral("名"), &names);
    engine.AddObject(QStringLiteral("值"), &values);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    try {
        engine.CalcExpression(text);
    } catch (const Exception &) {
    }
    return 0;
}
