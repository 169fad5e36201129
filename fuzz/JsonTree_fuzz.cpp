// fuzz-libraries: platform
//
// Reads the input as JSON text, both as UTF-8 bytes and as a UTF-16 text,
// and checks that whatever tree comes out is written in every form as text
// that reads back to the same tree.

#include "JsonNode.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>

namespace {

void Visit(const plat::TJsonNode &ANode)
{
    (void)ANode.AsInteger();
    (void)ANode.AsDouble();
    (void)ANode.AsBoolean();
    for (const plat::TJsonMember &m : ANode.Members()) {
        (void)ANode.GetString(m.Key);
        Visit(*m.Value);
    }
    for (const plat::JsonPtr &e : ANode.Elements())
        Visit(*e);
}

void CheckRoundTrip(const plat::JsonPtr &ATree)
{
    if (!ATree)
        return;
    Visit(*ATree);
    const QString expected = ATree->AsJson(plat::TJsonForm::Compact);
    for (const plat::TJsonForm form : {plat::TJsonForm::Escaped, plat::TJsonForm::Compact, plat::TJsonForm::Indented}) {
        const plat::JsonPtr again = plat::TJsonNode::ParseUtf8(ATree->AsJsonUtf8(form));
        if (!again || again->AsJson(plat::TJsonForm::Compact) != expected)
            std::abort();
    }
    if (ATree->Clone()->AsJson(plat::TJsonForm::Compact) != expected)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QByteArrayView bytes(AData, qsizetype(ASize));
    CheckRoundTrip(plat::TJsonNode::ParseUtf8(bytes));
    CheckRoundTrip(plat::TJsonNode::Parse(QString::fromUtf8(bytes)));
    return 0;
}
