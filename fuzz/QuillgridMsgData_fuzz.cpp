// fuzz-libraries: client
//
// Reads the input as UTF-8 text that the clipboard or a device hands over:
// the head of the client's data interchange format, then its rows as the
// event arguments build a table of them. A text that is no head may raise
// the client's exception; a head that passes must name version 1 and a data
// name; the clipboard's check never accepts what the device check refuses.
// Rows that do not load raise the client's exception. Anything else is a
// fault.

#include "OrviDataInterchangeArgs.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviQuillgridMsgDataFormat.h"
#include "OrviTableMap.h"

#include <cstdint>
#include <cstdlib>

namespace {

void CheckHead(const QString &AText)
{
    std::int32_t version = 0;
    QString dataName;
    bool isOrvi = false;
    try {
        isOrvi = TOrviQuillgridMsgDataFormat::IsOrviFormat(AText, version, dataName);
        if (isOrvi && (version != 1 || dataName.isEmpty()))
            std::abort();
    } catch (const EOrviException &) {
    }
    try {
        if (TOrviQuillgridMsgDataFormat::IsOrviText(AText, version, dataName) && !isOrvi)
            std::abort();
    } catch (const EOrviException &) {
    }
}

void BuildRows(const TOrviInterchangeEventArgs &AArgs)
{
    std::unique_ptr<TOrviDataTable> table;
    std::unique_ptr<TOrviTableMap> tableMap;
    try {
        AArgs.BuildDataTable(table, tableMap);
    } catch (const EOrviException &) {
        return;
    }
    if (!table || !tableMap || tableMap->Count() != table->GetDataColumnCount())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    CheckHead(text);
    BuildRows(TOrviClipboardChangedEventArgs(text, QStringLiteral("订单")));
    BuildRows(TOrviDeviceEventDataArgs(QStringLiteral("scale"), text, QStringLiteral("订单")));
    return 0;
}
