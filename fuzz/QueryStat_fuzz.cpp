// fuzz-libraries: client
//
// Reads the input as a query-statistics template and writes it back, and as
// a colour-marker habit file keyed by the template's fields. Errors the
// readers raise on purpose are fine; crashes and hangs are not.

#include "Exception.h"
#include "OrviGridMarkerDefine.h"
#include "OrviQueryStatTemplate.h"
#include "OrviReporter.h"

#include <QtCore/QTemporaryFile>

#include <cstdint>

namespace {

class TSilentStatReporter : public IOrviReporter
{
public:
    void ShowMessage(TOrviMsgKind, const QString &) override {}
    TOrviAnswer AskYesNo(const QString &) override { return TOrviAnswer::No; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    static TSilentStatReporter reporter;
    static TOrviReporterScope scope(reporter);
    const QByteArrayView bytes(AData, qsizetype(ASize));
    TOrviQueryStatTemplate stat;
    stat.ReadFromJson(plat::TJsonNode::ParseUtf8(bytes));
    try {
        TOrviQueryStatTemplate again;
        again.ReadFromJson(stat.SaveToJson());
    } catch (const Exception &) {
    }

    TOrviFieldList keys;
    for (TOrviListField *field : stat.FieldList())
        keys.Add(field);
    QTemporaryFile file;
    if (file.open() && file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush()) {
        TOrviGridMarkerDefine markers;
        markers.LoadFormFile(file.fileName(), keys);
        markers.SaveJson();
    }
    return 0;
}
