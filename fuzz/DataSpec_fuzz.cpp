// fuzz-libraries: model
//
// Reads the input as a data interface definition and writes it back, and as the
// answer of each kind of data interface run. Errors the readers raise on purpose
// are fine; crashes and hangs are not.

#include "Exception.h"
#include "OrviDataSpecDefine.h"
#include "OrviDataSpecResult.h"
#include "OrviReporter.h"

#include <cstdint>

namespace {

// Warnings about unreadable names are dropped.
class TSilentReporter : public IOrviReporter
{
public:
    void ShowMessage(TOrviMsgKind, const QString &) override {}
    TOrviAnswer AskYesNo(const QString &) override { return TOrviAnswer::No; }
};

template <class TResult>
void ReadResult(const plat::JsonPtr &AJson)
{
    try {
        TResult result(QStringLiteral("fuzz"));
        result.ReadFromJson(AJson);
    } catch (const Exception &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    static TSilentReporter reporter;
    static TOrviReporterScope scope(reporter);
    const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    try {
        if (const auto define = TOrviDataSpecReader::ReadDataSpec(json, nullptr))
            TOrviDataSpecReader::ReadDataSpec(define->SaveToJson(), nullptr);
    } catch (const Exception &) {
    }
    ReadResult<TOrviSystemVarSpecResult>(json);
    ReadResult<TOrviAutoCodeSpecResult>(json);
    ReadResult<TOrviDropListSpecResult>(json);
    ReadResult<TOrviListSelectSpecResult>(json);
    ReadResult<TOrviTreeListSelectSpecResult>(json);
    return 0;
}
