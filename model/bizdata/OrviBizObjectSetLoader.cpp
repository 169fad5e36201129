#include "OrviBizObjectSetLoader.h"

#include "Exception.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviSentObjectMap.h"

#include <algorithm>

// Index maps.

void TOrviBizIndexMap::Add(int AColumnIndex, int AFieldIndex)
{
    if (std::any_of(FPairs.begin(), FPairs.end(), [&](const TPair &APair) { return APair.first == AColumnIndex; }))
        throw EListError(QStringLiteral("Duplicates not allowed"));
    FPairs.emplace_back(AColumnIndex, AFieldIndex);
}

void TOrviBizIndexMapBuilder::Build(bool IsInCludeSysField, const TOrviBizObjectSet &ABizObjectSet,
                                    TOrviDataTable &ADataTable, TOrviBizIndexMap &AMap,
                                    const TOrviBuildMathIndexMapProcHook &ABuildHook)
{
    ABizObjectSet.ForAllField(IsInCludeSysField, [&](TOrviBizField *AField) {
        bool skip = false;
        if (ABuildHook)
            ABuildHook(ADataTable, *AField, skip);
        if (skip)
            return;
        const int column = ADataTable.FindDataColumnIndex(AField->FieldName());
        if (column != -1)
            AMap.Add(column, AField->FieldIndex());
    });
}

void TOrviBizIndexMapBuilder::BuildFromDataTable(const TOrviBizObjectSet &ABizObjectSet,
                                                 const TOrviDataTable &ADataTable, TOrviBizIndexMap &AMap)
{
    for (int i = 0; i < ADataTable.GetDataColumnCount(); ++i)
        if (const TOrviBizField *field = ABizObjectSet.FindBizFieldByName(ADataTable.DataColumns(i)->FieldName()))
            AMap.Add(i, field->FieldIndex());
}

// Loaders.

void TOrviBizObjectSetLoader::LoadBizObject(TOrviBizObject &ABizObject, TOrviDataRow &ADataRow,
                                            const TOrviBizIndexMap &AMap, bool IsBindDataRowToObj)
{
    for (const auto &[column, fieldIndex] : AMap)
        ABizObject.GetCell(fieldIndex)->SetValue(ADataRow, column);
    ABizObject.SetState(ldsNone);
    if (IsBindDataRowToObj)
        ABizObject.Data = &ADataRow;
}

void TOrviBizObjectSetLoader::SkipButtonField(TOrviDataTable &ADataTable, TOrviBizField &AField, bool &AIsSkip)
{
    (void)ADataTable;
    AIsSkip = AField.IsButton();
}

void TOrviBizObjectSetLoader::LoadAnswerRows(TOrviBizObjectSet &ABizObjectSet, const TOrviSentObjectMap &ASent,
                                             TOrviDataTable &ADataTable,
                                             const std::function<void(TOrviBizIndexMap &)> &ABuildMap)
{
    const int clientIdColumn = ADataTable.GetClientIDColumnIndex();
    if (ABizObjectSet.GetObjectCount() == 0 || clientIdColumn < 0)
        return;
    const TOrviBizObjectSetLoadScope loading(ABizObjectSet);
    TOrviBizIndexMap map;
    ABuildMap(map);
    ASent.ForAnswerRows(ADataTable, clientIdColumn, [&](TOrviBizObject &ABizObject, TOrviDataRow &ARow) {
        LoadBizObject(ABizObject, ARow, map, false);
    });
}

bool TOrviBizObjectSetLoader::HasRows(const TOrviDataTable &ADataTable)
{
    return ADataTable.GetDataRowCount() > 0;
}

void TOrviBizObjectSetLoader::Init(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                                   bool IsBindDataRowToObj)
{
    const int rows = ADataTable.GetDataRowCount();
    if (rows == 0)
        return;
    const TOrviBizObjectSetLoadScope loading(ABizObjectSet);
    if (ABizObjectSet.GetObjectCount() < rows)
        ABizObjectSet.AddBizObject(rows - ABizObjectSet.GetObjectCount());
    TOrviBizIndexMap map;
    TOrviBizIndexMapBuilder::Build(ABizObjectSet.HasRecOrderField(), ABizObjectSet, ADataTable, map,
                                   &SkipButtonField);
    for (int i = 0; i < rows; ++i)
        LoadBizObject(*ABizObjectSet.GetBizObject(i), *ADataTable.DataRows(i), map, IsBindDataRowToObj);
    if (!ABizObjectSet.HasRecOrderField())
        return;
    const double lastOrder = ABizObjectSet.GetBizObject(rows - 1)->GetRecOrder();
    for (int k = 0; rows + k < ABizObjectSet.GetObjectCount(); ++k)
        ABizObjectSet.GetBizObject(rows + k)->SetRecOrder(lastOrder + k + 1);
}

void TOrviBizObjectSetLoader::Append(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                                     bool IsBindDataRowToObj)
{
    const int rows = ADataTable.GetDataRowCount();
    if (rows == 0)
        return;
    const TOrviBizObjectSetLoadScope loading(ABizObjectSet);
    const int start = ABizObjectSet.GetObjectCount();
    ABizObjectSet.AddBizObject(rows);
    TOrviBizIndexMap map;
    TOrviBizIndexMapBuilder::Build(true, ABizObjectSet, ADataTable, map, &SkipButtonField);
    for (int i = 0; i < rows; ++i)
        LoadBizObject(*ABizObjectSet.GetBizObject(start + i), *ADataTable.DataRows(i), map, IsBindDataRowToObj);
}

void TOrviBizObjectSetLoader::FixedupDataTableRecOrder(bool IsAppend, const TOrviBizObjectSet &ABizObjectSet,
                                                       TOrviDataTable &ADataTable)
{
    const QString name = ABizObjectSet.RecOrderFieldName();
    if (!ABizObjectSet.HasRecOrderField() || ADataTable.FindDataColumnIndex(name) != -1)
        return;
    const int column = ADataTable.AddColumn(name, lftDouble)->ColumnIndex();
    const TOrviBizObject *last = ABizObjectSet.Last();
    const double start = IsAppend && last ? last->GetRecOrder() : 0;
    for (int i = 0; i < ADataTable.GetDataRowCount(); ++i)
        ADataTable.DataRows(i)->SetAsFloat(column, start + 1.0 * (i + 1));
}

// Builders.

std::unique_ptr<TOrviDataTable> TOrviBizObjectDataBuilder::BuildDataTable(TOrviBizObjectSet &ABizObjectSet,
                                                                          const TOrviBizObjectCanBuildChecker &AChecker)
{
    auto table = std::make_unique<TOrviDataTable>();
    try {
        Build(ABizObjectSet, AChecker, *table);
    } catch (const Exception &E) {
        RaiseOrviErrorFmt(QStringLiteral("构建数据表[%1]时出错，错误原因:%2"), ABizObjectSet.GetBizClassCaption(),
                          E.Message());
    }
    return table;
}

void TOrviBizObjectDataBuilder::Build(TOrviBizObjectSet &ABizObjectSet, const TOrviBizObjectCanBuildChecker &AChecker,
                                      TOrviDataTable &ADataTable)
{
    ADataTable.SetTableCaption(ABizObjectSet.GetBizClassCaption());
    ADataTable.ClearColumn();
    ABizObjectSet.ForAllField(false, [&](TOrviBizField *AField) {
        ADataTable.AddColumn(AField->FieldName(), AField->FieldCaption(), AField->FieldType());
    });
    TOrviBizIndexMap map;
    TOrviBizIndexMapBuilder::Build(false, ABizObjectSet, ADataTable, map);
    for (int i = 0; i < ABizObjectSet.GetObjectCount(); ++i) {
        TOrviBizObject &bizObject = *ABizObjectSet.GetBizObject(i);
        if ((AChecker && !AChecker(bizObject)) || bizObject.IsEmpty(false))
            continue;
        TOrviDataRow &row = *ADataTable.AddDataRow();
        for (const auto &[column, fieldIndex] : map)
            bizObject.GetCell(fieldIndex)->AssignTo(row, column);
    }
}
