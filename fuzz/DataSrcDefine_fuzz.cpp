// fuzz-libraries: model
//
// Reads the input as a data-source definition and writes it back. Only the
// creator's refusal of an unknown data-spec type may be raised.

#include "OrviDataSrcDefine.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviException.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    try {
        const std::unique_ptr<TOrviDataSrcDefine> source = TOrviDataSrcDefineCreator::CreateDataSrcDefine(json);
        if (source) {
            const plat::JsonPtr written = source->SaveToJson();
            const std::unique_ptr<TOrviDataSrcDefine> again = TOrviDataSrcDefineCreator::CreateDataSrcDefine(written);
            if (!again || again->SaveToJson()->AsJson() != written->AsJson())
                std::abort();
        }
    } catch (const EOrviException &E) {
        if (E.Message() != QStringLiteral("CreateQueryFuncDataSrc接口有未处理的类型，请检查!"))
            std::abort();
    }
    return 0;
}
