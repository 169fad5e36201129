// fuzz-libraries: client
//
// Reads the input as a designer's source template (its tables and the
// system privileges of its "privilegeMap"), then builds a new template's
// privileges from the map and refreshes them again as for a saved one.
// Errors the readers raise on purpose are fine; crashes and hangs are not.

#include "Exception.h"
#include "OrviSrcTemplate.h"
#include "OrviTemplatePrivilege.h"
#include "OrviUserTemplate.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    TOrviSrcTemplate source;
    try {
        source.ReadFromJson(plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize))));
    } catch (const Exception &) {
        return 0;
    }
    TOrviUserTemplate templ;
    source.PrivilegeMap().BuildPrivilegeList(templ.PrivilegeManager());
    const int built = templ.PrivilegeManager().Count();
    source.PrivilegeMap().AppendPrivilegeList(templ.PrivilegeManager());
    if (templ.PrivilegeManager().Count() < built)
        std::abort();
    source.FindTableMapByName(QStringLiteral("role"));
    return 0;
}
