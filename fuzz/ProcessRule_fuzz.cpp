// fuzz-libraries: client
//
// Reads the input as a process rule (its template keys, events, tasks and
// connections) and writes it back. Errors the readers raise on purpose are
// fine; crashes and hangs are not.

#include "Exception.h"
#include "OrviProcessRuleDefine.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const plat::JsonPtr input = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    try {
        TOrviProcessRuleDefine rule;
        rule.ReadFromJson(input);
        TOrviProcessRuleDefine again;
        again.ReadFromJson(rule.SaveToJson());
    } catch (const Exception &) {
    }
    return 0;
}
