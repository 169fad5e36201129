#include "OrviFormDataTableBuilder.h"

#include "ConflictSolveView.h"
#include "OrviDataTableHelper.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTemplate.h"

#include <QtCore/QSet>

namespace OrviFormDataTableBuilderImpl {

enum class TObjIdColumn { Omit, Add };

// One data table being filled, with the names its rows may skip unasked.
class TTableFill
{
public:
    TTableFill(const TOrviTableMap &ATable, TObjIdColumn AObjIdColumn, QSet<QString> AKnownNames)
        : FTable(ATable), FKnownNames(std::move(AKnownNames)), FRows(plat::TJsonNode::Array()),
          FColumns(plat::TJsonNode::Array())
    {
        for (const auto &field : ATable)
            AddColumn(field->Name(), field->FieldType());
        if (AObjIdColumn == TObjIdColumn::Add && !ATable.FindFieldMap(ATable.ObjIdFieldName))
            AddColumn(ATable.ObjIdFieldName, lftString);
    }

    // Every column starts null, so that the object id of a record stays null.
    void AddRow(const plat::JsonPtr &AObject)
    {
        const plat::JsonPtr row = plat::TJsonNode::Array();
        for (int i = 0; i < FColumns->Count(); ++i)
            row->Append(plat::TJsonNode::Null());
        for (const auto &[name, value] : AObject->Members()) {
            if (const TOrviField *field = FTable.FindBasePropDefineByCaption(name))
                row->SetAt(FTable.IndexOf(field), Checked(name, value));
            else if (!FKnownNames.contains(name))
                AskSkip(name);
        }
        FRows->Append(row);
    }

    plat::JsonPtr Json() const
    {
        plat::JsonPtr result = plat::TJsonNode::Object();
        result->SetString(QStringLiteral("tableCaption"), FTable.Caption());
        result->Set(QStringLiteral("metaList"), FColumns);
        result->Set(QStringLiteral("valueList"), FRows);
        return result;
    }

private:
    void AddColumn(const QString &AName, TOrviFieldType AType)
    {
        plat::JsonPtr column = plat::TJsonNode::Object();
        column->SetString(QStringLiteral("fieldName"), AName);
        column->SetInteger(QStringLiteral("fieldType"), AType);
        FColumns->Append(column);
    }

    static const plat::JsonPtr &Checked(const QString &AName, const plat::JsonPtr &AValue)
    {
        if (AValue->IsKind(plat::TJsonKind::Object) || AValue->IsKind(plat::TJsonKind::Array))
            TOrviDataTableHelper::ConvertFieldType(AName, AValue);
        return AValue;
    }

    void AskSkip(const QString &AName)
    {
        bool isSameLater = true;
        if (!TConflictSolveView::Execute(
                QStringLiteral("属性[%1]不存在").arg(AName),
                QStringLiteral("表单表[%1]中不存在属性[%2]\r\n\r\n选择[跳过]继续, 否则中止打开表单文件").arg(FTable.Caption(), AName),
                isSameLater))
            RaiseIgnore();
        if (isSameLater)
            FKnownNames.insert(AName);
    }

    const TOrviTableMap &FTable;
    QSet<QString> FKnownNames;
    plat::JsonPtr FRows;
    plat::JsonPtr FColumns;
};

QSet<QString> MasterKnownNames(const TOrviTemplate &ATemplate)
{
    QSet<QString> names{QStringLiteral("templateName"), QStringLiteral("className")};
    for (const TOrviTableMap *table : ATemplate.TableMaps())
        names.insert(table->Caption());
    return names;
}

} // namespace OrviFormDataTableBuilderImpl

using namespace OrviFormDataTableBuilderImpl;

plat::JsonPtr TOrviFormDataTableBuilder::Execute(const TOrviTemplate &ATemplate, const plat::JsonPtr &ANameValueFormJo)
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    const TOrviTableMap *master = ATemplate.GetMasterTableMap();
    TTableFill masterFill(*master, TObjIdColumn::Omit, MasterKnownNames(ATemplate));
    masterFill.AddRow(ANameValueFormJo);
    result->Append(masterFill.Json());
    for (const TOrviTableMap *table : ATemplate.TableMaps()) {
        const plat::JsonPtr records = table == master ? plat::JsonPtr() : ANameValueFormJo->Get(table->Caption());
        if (!records)
            continue;
        TTableFill fill(*table, TObjIdColumn::Add, {});
        for (const plat::JsonPtr &record : records->Elements())
            fill.AddRow(record);
        result->Append(fill.Json());
    }
    return result;
}
