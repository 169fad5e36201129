// fuzz-libraries: model
//
// Reads the input as a data table in the server's form and reads every cell
// with every typed read: anything but the documented exceptions is a fault.

#include "Exception.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"

#include <QtCore/QString>

#include <cstdint>

namespace {

void ReadCell(TOrviDataRow &ARow, int AColumn)
{
    (void)ARow.GetAsString(AColumn);
    (void)ARow.GetAsBoolean(AColumn);
    (void)ARow.GetAsInt64(AColumn);
    (void)ARow.GetAsFloat(AColumn);
    (void)ARow.IsEmpty(AColumn);
    for (int type = 0; type <= OrviFieldTypeCount; ++type) {
        try {
            (void)ARow.AsPropValueByIndex(AColumn, TOrviFieldType(type));
        } catch (const Exception &) {
        }
    }
    for (double (TOrviDataRow::*read)(int) const :
         {&TOrviDataRow::GetAsDate, &TOrviDataRow::GetAsTime, &TOrviDataRow::GetAsDateTime}) {
        try {
            (void)(ARow.*read)(AColumn);
        } catch (const Exception &) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    TOrviDataTable table;
    try {
        table.InitDataTable(json);
    } catch (const Exception &) {
        return 0;
    }
    for (int r = 0; r < table.GetDataRowCount(); ++r) {
        TOrviDataRow &row = *table.DataRows(r);
        for (int c = 0; c <= table.GetDataColumnCount(); ++c)
            ReadCell(row, c);
        row.AutoLength();
    }
    return 0;
}
