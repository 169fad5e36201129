#include "OrviCipherCommon.h"
#include "OrviResManager.h"
#include "OrviResUtils.h"

#include <benchmark/benchmark.h>

namespace {

// A document's resource list: ACount pictures of 16 KiB each.
plat::JsonPtr ResourceDocument(int ACount)
{
    plat::JsonPtr doc = plat::TJsonNode::Array();
    for (int i = 0; i < ACount; ++i) {
        QByteArray bytes(16 * 1024, char(i));
        bytes[0] = char(i >> 8);
        plat::JsonPtr resource = plat::TJsonNode::Object();
        resource->SetString(QStringLiteral("id"), OrviResUtils::MD5OfBuffer(bytes));
        resource->SetString(QStringLiteral("data"), BytesToHex(bytes));
        doc->Append(resource);
    }
    return doc;
}

// The placeholders of the document, and one control bound to each.
std::vector<TspRef<OrviResIntfs::IStreamSupport>> OpenDocument(TOrviResManager &AManager, const plat::JsonPtr &ADoc)
{
    AManager.Initial(ADoc);
    std::vector<TspRef<OrviResIntfs::IStreamSupport>> bound;
    for (const plat::JsonPtr &resource : ADoc->Elements()) {
        plat::JsonPtr reference = plat::TJsonNode::Object();
        reference->SetString(QStringLiteral("id"), resource->GetString(QStringLiteral("id")));
        bound.push_back(AManager.LoadFormJson(reference));
    }
    return bound;
}

// What the main thread does when a document opens; nothing is decoded here.
void ResourceListOpen(benchmark::State &AState)
{
    const plat::JsonPtr doc = ResourceDocument(int(AState.range(0)));
    for (auto _ : AState) {
        const auto manager = spNew<TOrviResManager>();
        benchmark::DoNotOptimize(OpenDocument(*manager, doc).data());
    }
}

// The loader thread's pass over the same document: every picture decoded.
void ResourceListLoadPass(benchmark::State &AState)
{
    const plat::JsonPtr doc = ResourceDocument(int(AState.range(0)));
    for (auto _ : AState) {
        AState.PauseTiming();
        const auto manager = spNew<TOrviResManager>();
        const auto bound = OpenDocument(*manager, doc);
        AState.ResumeTiming();
        manager->LoadAll();
    }
}

} // namespace

BENCHMARK(ResourceListOpen)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(ResourceListLoadPass)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
