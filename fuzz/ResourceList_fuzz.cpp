// fuzz-libraries: controls
//
// Reads the input as a shape document's resource list: Initial, a control
// bound to every other listed identifier, the load pass run directly, and
// SaveJson. Whatever the list holds, the pass keeps only bound resources, and
// each saved one carries its content's bytes as its data.

#include "OrviResManager.h"

#include "OrviCipherCommon.h"
#include "OrviResUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const plat::JsonPtr doc = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    const auto manager = spNew<TOrviResManager>();
    manager->Initial(doc);
    std::vector<TspRef<OrviResIntfs::IStreamSupport>> bound;
    const plat::JsonPtr listed = manager->SaveJson();
    for (int i = 0; i < listed->Count(); i += 2) {
        plat::JsonPtr reference = plat::TJsonNode::Object();
        reference->SetString(QStringLiteral("id"), listed->At(i)->GetString(QStringLiteral("id")));
        if (TspRef<OrviResIntfs::IStreamSupport> stream = manager->LoadFormJson(reference))
            bound.push_back(std::move(stream));
    }
    manager->LoadAll();
    const plat::JsonPtr saved = manager->SaveJson();
    for (const plat::JsonPtr &resource : saved->Elements()) {
        TspRef<OrviResIntfs::IResStreamObject> found = manager->FindStream(resource->GetString(QStringLiteral("id")));
        const bool isBound = found && std::any_of(bound.begin(), bound.end(), [&](const auto &AStream) {
                                 return AStream.get() == found->GetResObject();
                             });
        const TspRef<IStream> content = found ? found->GetResObject()->GetStream(nullptr) : nullptr;
        if (!isBound || !content ||
            BytesToHex(OrviResUtils::ReadWholeStream(content.get())) !=
                resource->GetString(QStringLiteral("data")))
            std::abort();
    }
    return 0;
}
