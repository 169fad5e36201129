// fuzz-libraries: client
//
// Reads the input as the JSON of client code blocks, execute lists and
// procedures: an object as a block of each client block class and as a
// procedure of its "name"'s kind, an array (or an object's "executeList")
// as steps. What is read is written, read into a new
// object and written again, which must give the same text; a graph block
// also builds its graph, which may be refused as too large. Input that a
// reader refuses with the client's error (a colour that is no number, a
// list item without its name) is left there. Crashes, hangs and texts that
// change on the second trip are faults.

#include "Exception.h"
#include "LogicRegistration.h"
#include "OrviGraphCodeBlock.h"
#include "OrviProcedureRegister.h"
#include "OrviSingleProcedureCodeBlock.h"

#include <JsonNode.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using TBlockFactory = std::function<std::unique_ptr<TOrviClientCodeBlock>()>;

template <class T>
TBlockFactory FactoryOf()
{
    return [] { return std::make_unique<T>(); };
}

const std::vector<TBlockFactory> &BlockFactories()
{
    static const std::vector<TBlockFactory> factories = {
        FactoryOf<TOrviConditionCodeBlock>(),     FactoryOf<TOrviGraphCodeBlock>(),
        FactoryOf<TOrviSingleExecuteCodeBlock>(), FactoryOf<TOrviAssignValueCodeBlock>(),
        FactoryOf<TOrviOpenFormBlock>(),          FactoryOf<TOrviNewFormCodeBlock>(),
        FactoryOf<TOrviAddFormAttachmentCodeBlock>()};
    return factories;
}

// Reads AJson into a new object, writes it, and checks that reading that
// text back writes it unchanged.
template <class TMake, class TRead, class TWrite>
void RoundTrip(const plat::JsonPtr &AJson, TMake AMake, TRead ARead, TWrite AWrite)
{
    auto first = AMake();
    if (!first)
        return;
    try {
        ARead(*first, AJson);
    } catch (const Exception &) {
        return;
    }
    const QString written = AWrite(*first)->AsJson();
    auto second = AMake();
    ARead(*second, plat::TJsonNode::Parse(written));
    if (AWrite(*second)->AsJson() != written)
        std::abort();
}

void ReadBlock(const plat::JsonPtr &AJson, const TBlockFactory &AFactory)
{
    RoundTrip(
        AJson, AFactory, [](TOrviClientCodeBlock &ABlock, const plat::JsonPtr &AText) { ABlock.ReadFromJson(AText); },
        [](const TOrviClientCodeBlock &ABlock) { return ABlock.SaveToJson(); });
    TOrviGraphCodeBlock graph;
    try {
        graph.ReadFromJson(AJson);
        (void)graph.BuildGraph();
    } catch (const Exception &) {
    }
    (void)AFactory()->HasAddAttachment();
}

void ReadSteps(const plat::JsonPtr &AJson)
{
    RoundTrip(
        AJson, [] { return std::make_unique<TOrviExecuteManager>(); },
        [](TOrviExecuteManager &ASteps, const plat::JsonPtr &AText) { ASteps.ReadFromJson(AText); },
        [](const TOrviExecuteManager &ASteps) { return ASteps.SaveToJson(); });
}

void ReadProcedure(const plat::JsonPtr &AJson)
{
    const QString name = AJson->GetString(QStringLiteral("name"));
    RoundTrip(
        AJson, [&name] { return TOrviProcedureRegister::Instance().CreateProcedure(name); },
        [](TOrviClientProcedure &AProcedure, const plat::JsonPtr &AText) { AProcedure.ReadFromJson(AText); },
        [](const TOrviClientProcedure &AProcedure) { return AProcedure.Clone()->SaveToJson(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    RegisterLogic();
    const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    if (!json)
        return 0;
    if (json->IsKind(plat::TJsonKind::Array)) {
        ReadSteps(json);
        return 0;
    }
    if (!json->IsKind(plat::TJsonKind::Object))
        return 0;
    for (const TBlockFactory &factory : BlockFactories())
        ReadBlock(json, factory);
    ReadProcedure(json);
    if (const plat::JsonPtr steps = json->Get(QStringLiteral("executeList")))
        ReadSteps(steps);
    return 0;
}
