#include "OrviDeltaTableWriter.h"

#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviSentObjectMap.h"

#include <unordered_set>

namespace OrviDeltaTableWriterP {

const QString ClientIdColumn = QStringLiteral("orviClientId");

} // namespace OrviDeltaTableWriterP

bool TOrviDeltaTableWriter::IsSavedField(const TOrviBizField &AField)
{
    return !AField.IsButton();
}

void TOrviDeltaTableWriter::WriteColumns(const TOrviBizObjectSet &ASet, TOrviDataTable &ATable)
{
    ATable.SetTableCaption(ASet.GetBizClassCaption());
    ATable.ClearColumn();
    ASet.ForAllField(true, [&](TOrviBizField *AField) {
        if (IsSavedField(*AField))
            ATable.AddColumn(AField->FieldName(), AField->FieldCaption(), AField->FieldType());
    });
    if (ASet.GetFillDirection() != lfdNone && ATable.FindDataColumnIndex(OrviDeltaTableWriterP::ClientIdColumn) == -1)
        ATable.AddColumn(OrviDeltaTableWriterP::ClientIdColumn, lftBigInt);
}

void TOrviDeltaTableWriter::WriteRows(TOrviBizObjectSet &ASet, TOrviDataTable &ATable, TOrviSentObjectMap &ASent,
                                      const TRowRules &ARules)
{
    TOrviBizIndexMap map;
    TOrviBizIndexMapBuilder::Build(true, ASet, ATable, map, [](TOrviDataTable &, TOrviBizField &AField, bool &AIsSkip) {
        AIsSkip = !IsSavedField(AField);
    });
    const int clientIdColumn = ATable.FindDataColumnIndex(OrviDeltaTableWriterP::ClientIdColumn);
    std::unordered_set<int> autoCodeFields;
    ASet.ForAllField(true, [&](TOrviBizField *AField) {
        if (ARules.IsAutoCodeOnSave(*AField))
            autoCodeFields.insert(AField->FieldIndex());
    });
    for (int i = 0; i < ASet.GetObjectCount(); ++i) {
        TOrviBizObject &bizObject = *ASet.GetBizObject(i);
        if (!ARules.IsSent(bizObject))
            continue;
        TOrviDataRow &row = *ATable.AddDataRow();
        row.SetState(bizObject.State());
        if (clientIdColumn >= 0)
            row.SetAsInt64(clientIdColumn, i);
        ASent.Add(i, &bizObject);
        const bool isNew = bizObject.IsNew();
        for (const auto &[column, fieldIndex] : map)
            if (!isNew || !autoCodeFields.count(fieldIndex))
                ARules.WriteCell(*bizObject.GetCell(fieldIndex), row, column);
        row.AutoLength();
    }
}

bool TOrviDeltaTableWriter::IsAfterSaveField(const TOrviBizObjectSet &ASet, const TOrviBizField &AField,
                                             bool IsAutoCodeOnSave)
{
    return AField.IsStateField() || IsAutoCodeOnSave || AField.FieldName() == ASet.ObjectIDFieldName();
}
