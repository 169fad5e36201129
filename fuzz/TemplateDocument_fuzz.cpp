// fuzz-libraries: model
//
// Reads the input as a template document, writes it and reads the written
// document again, then as a user template and as a whole form whose commit
// is written. Errors the readers raise on purpose are fine; crashes and
// hangs are not.

#include "Exception.h"
#include "OrviReporter.h"
#include "OrviRangeForm.h"
#include "OrviTemplate.h"
#include "OrviUserTemplate.h"

#include <cstdint>

namespace {

// Warnings about unreadable names are dropped.
class TSilentReporter : public IOrviReporter
{
public:
    void ShowMessage(TOrviMsgKind, const QString &) override {}
    TOrviAnswer AskYesNo(const QString &) override { return TOrviAnswer::No; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    static TSilentReporter reporter;
    static TOrviReporterScope scope(reporter);
    const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    try {
        TOrviTemplate templ;
        templ.ReadFromJson(json);
        TOrviTemplate again;
        again.ReadFromJson(templ.SaveToJson());
        templ.CloneTableMaps(again);
        again.SaveToJson();
    } catch (const Exception &) {
    }
    try {
        TOrviUserTemplate user;
        user.ReadFromJson(json);
        TOrviUserTemplate again;
        again.ReadFromJson(user.SaveToJson());
    } catch (const Exception &) {
    }
    try {
        TOrviMasterForm form;
        form.ReadFromJson(json);
        form.SaveToJson();
        form.UpdateJsonAfterSave(json, QStringLiteral("application/json"));
    } catch (const Exception &) {
    }
    return 0;
}
