// fuzz-libraries: model
//
// Reads the input as a data-source definition and writes it back; nothing
// may be raised, an unknown data-interface type included.

#include "OrviDataSrcDefine.h"
#include "OrviDataSrcDefineCreator.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    const std::unique_ptr<TOrviDataSrcDefine> source = TOrviDataSrcDefineCreator::CreateDataSrcDefine(json);
    if (source) {
        const plat::JsonPtr written = source->SaveToJson();
        const std::unique_ptr<TOrviDataSrcDefine> again = TOrviDataSrcDefineCreator::CreateDataSrcDefine(written);
        if (!again || again->SaveToJson()->AsJson() != written->AsJson())
            std::abort();
    }
    return 0;
}
