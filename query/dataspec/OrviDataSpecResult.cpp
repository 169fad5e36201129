/*
 * Turns the server's answers into results for the client: a single value, drop-list lines, or a
 * table or tree to pick from. Both pick results replace their table map and data table on each
 * read, and fill the table only when the answer holds a first table map. The helpers in the
 * namespace give them the same rules for dialog size and table lookup. A null answer leaves a
 * result as it was, except that a drop list loses its lines.
 */
#include "OrviDataSpecResult.h"

#include "Exception.h"
#include "GxComboItems.h"
#include "OrviClientFormulaJson.h"
#include "OrviDataTable.h"
#include "OrviFormPermission.h"
#include "OrviListSelectFieldMap.h"
#include "OrviPageInfo.h"
#include "OrviTableMap.h"
#include "OrviTreeDataTable.h"

#include <algorithm>

namespace OrviDataSpecResultP {

// One side of the pick dialog: AOrDefault for 0 or none, at least AMinimum.
int ReadSide(const plat::JsonPtr &ASizeJo, const QString &AKey, int ADefault, int AMinimum)
{
    const int value = int(ASizeJo->GetInteger(AKey));
    // With default 860 and minimum 590, 0 gives 860, 300 gives 590 and 900 stays 900. A negative
    // number gives the minimum.
    return value == 0 ? ADefault : std::max(value, AMinimum);
}

// The points carry sizes, x as width and y as height. Each side falls back on its own, so a size
// with only a width still gets the default height.
QPoint ReadViewSize(const plat::JsonPtr &ARegulatJo, QPoint ADefault, QPoint AMinimum)
{
    const plat::JsonPtr size = ARegulatJo->Get(QStringLiteral("viewSize"));
    if (!size)
        return ADefault;
    return QPoint(ReadSide(size, QStringLiteral("width"), ADefault.x(), AMinimum.x()),
                  ReadSide(size, QStringLiteral("height"), ADefault.y(), AMinimum.y()));
}

// The first element of the answer's "tableMapList", read into ATableMap;
// raises without the key, false when the list is empty.
bool ReadFirstTableMap(const plat::JsonPtr &ARegulatJo, TOrviTableMap &ATableMap)
{
    const plat::JsonPtr tables = ARegulatJo->Get(QStringLiteral("tableMapList"));
    // A missing key counts as a broken answer and raises, while an empty list is a valid answer
    // without a table.
    if (!tables)
        throw EPlainError(QStringLiteral("tableMapList json is null"));
    if (tables->Count() == 0)
        return false;
    ATableMap.ReadFromJson(tables->At(0), true, true);
    return true;
}

plat::JsonPtr FirstDataTableJo(const plat::JsonPtr &ARegulatJo)
{
    const plat::JsonPtr tables = ARegulatJo->Get(QStringLiteral("dataTableList"));
    return tables ? tables->At(0) : plat::JsonPtr();
}

// Returns the first match, or -1 when no column has the name.
int ColumnIndexIgnoringCase(const TOrviDataTable &ATable, const QString &AFieldName)
{
    for (int i = 0; i < ATable.GetDataColumnCount(); ++i)
        if (ATable.DataColumns(i)->FieldName().compare(AFieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace OrviDataSpecResultP

void TOrviSystemVarSpecResult::ReadFromJson(const plat::JsonPtr &ARegulatJo)
{
    if (ARegulatJo)
        FSystemValue = ARegulatJo->GetString(QStringLiteral("value"));
}

void TOrviAutoCodeSpecResult::ReadFromJson(const plat::JsonPtr &ARegulatJo)
{
    // The answer itself is the number's text, not an object with a key.
    if (ARegulatJo)
        FAutoCode = ARegulatJo->AsString();
}

void TOrviDropListSpecResult::AddItem(const QString &AKey, const QString &AValue)
{
    FKeyValueList.append(AKey + u'=' + AValue);
}

bool TOrviDropListSpecResult::GetItem(int AIndex, QString &AKey, QString &AValue) const
{
    // Cleared before the range check, so a false return leaves both texts empty.
    AKey.clear();
    AValue.clear();
    if (AIndex < 0 || AIndex >= FKeyValueList.size())
        return false;
    const QString &line = FKeyValueList[AIndex];
    // Splits at the first '=', so a value may hold more of them: "1=a=b" gives key "1" and value
    // "a=b".
    const qsizetype split = line.indexOf(u'=');
    // Without a '=' the index is -1, for which left returns the whole line, so the line becomes
    // the key.
    AKey = line.left(split);
    AValue = split < 0 ? QString() : line.mid(split + 1);
    return true;
}

// The other two overloads run through this one. Only values are passed on, never keys, and the
// loop ends when GetItem reports an index past the last line.
void TOrviDropListSpecResult::GetValueList(const TAddDropValueProc &AAddDropValueProc,
                                           TAddEmptyFirst IsAddEmptyFirst) const
{
    if (!AAddDropValueProc)
        return;
    if (IsAddEmptyFirst == TAddEmptyFirst::Yes)
        AAddDropValueProc(QString());
    QString key;
    QString value;
    for (int i = 0; GetItem(i, key, value); ++i)
        AAddDropValueProc(value);
}

void TOrviDropListSpecResult::GetValueList(QStringList &AValueList, TAddEmptyFirst IsAddEmptyFirst) const
{
    // Appends to the caller's list without clearing it, so entries already there stay in front.
    GetValueList([&](const QString &AValue) { AValueList.append(AValue); }, IsAddEmptyFirst);
}

void TOrviDropListSpecResult::GetValueList(TGxComboItems &AComboItems, TAddEmptyFirst IsAddEmptyFirst) const
{
    GetValueList([&](const QString &AValue) { AComboItems.Add(AValue); }, IsAddEmptyFirst);
}

void TOrviDropListSpecResult::ReadFromJson(const plat::JsonPtr &ARegulatJo)
{
    FKeyValueList.clear();
    if (!ARegulatJo)
        return;
    ARegulatJo->ReadBoolean(QStringLiteral("isAllowInput"), FAllowInput);
    DropDownCount = int(ARegulatJo->GetInteger(QStringLiteral("dropDownCount")));
    // A count of zero or less becomes 8 rows.
    if (DropDownCount <= 0)
        DropDownCount = 8;
    const plat::JsonPtr keys = ARegulatJo->Get(QStringLiteral("keyList"));
    const plat::JsonPtr values = ARegulatJo->Get(QStringLiteral("valueList"));
    if (!keys || !values)
        return;
    // The values set the number of lines. A key list that ends early gives empty keys, and surplus
    // keys are ignored.
    for (int i = 0; i < values->Count(); ++i) {
        const plat::JsonPtr keyJo = keys->At(i);
        QString key = keyJo && !keyJo->IsNull() ? keyJo->AsString() : QString();
        QString value = values->At(i)->IsNull() ? QString() : values->At(i)->AsString();
        // Key and value stand in for each other: an empty key with "Red" gives "Red=Red", and key
        // "1" with a null value gives "1=1".
        if (key.isEmpty())
            key = value;
        if (value.isEmpty())
            value = key;
        AddItem(key, value);
    }
}

// Reading the formula from a null owner gives the default one, so a result has a formula before
// its first answer.
TOrviListSelectSpecResult::TOrviListSelectSpecResult(const QString &ADataSpecName)
    : TOrviDataSpecResult(ADataSpecName), FPageInfo(std::make_unique<TOrviPageInfo>()),
      FClientFormula(ReadClientFormulaJo({})), FPermissions(std::make_unique<TOrviFormPermissions>())
{
}

TOrviListSelectSpecResult::~TOrviListSelectSpecResult() = default;

// Gives the table to the caller and leaves this result without one, so a second call returns null
// until ReadFromJson makes a new table.
std::unique_ptr<TOrviFormDataTable> TOrviListSelectSpecResult::BuildDataTable()
{
    return std::move(FDataTable);
}

void TOrviListSelectSpecResult::ReadFromJson(const plat::JsonPtr &ARegulatJo)
{
    if (!ARegulatJo)
        return;
    ARegulatJo->ReadBoolean(QStringLiteral("isAllowInput"), FAllowInput);
    FTableMap = std::make_unique<TOrviTableMap>();
    // Must be set before ReadFirstTableMap below, so that the fields created while the map is read
    // are of the list-select class.
    FTableMap->SetDataFieldClass([] { return std::make_unique<TOrviListSelectFieldMap>(); });
    FDataTable = std::make_unique<TOrviFormDataTable>();
    const plat::JsonPtr sortTree = ARegulatJo->Get(QStringLiteral("sortTreeDefine"));
    // A JSON null is treated like a missing key, so users of FSortInfoJo need to test only for a
    // null pointer.
    FSortInfoJo = sortTree && !sortTree->IsNull() ? sortTree : plat::JsonPtr();
    FViewSize = OrviDataSpecResultP::ReadViewSize(ARegulatJo, QPoint(860, 564), QPoint(590, 200));
    TOrviFormPermissionReader::ReadFromJson(*FPermissions, ARegulatJo->Get(QStringLiteral("permissionList")));
    // With an empty map list the new table stays unfilled, and the formula, return column and page
    // information keep their earlier values.
    if (OrviDataSpecResultP::ReadFirstTableMap(ARegulatJo, *FTableMap))
        ReadTables(ARegulatJo);
}

void TOrviListSelectSpecResult::ReadTables(const plat::JsonPtr &ARegulatJo)
{
    FClientFormula = ReadClientFormulaJo(ARegulatJo);
    // Must precede the return field lookup, which searches the columns of this table.
    FDataTable->InitDataTable(OrviDataSpecResultP::FirstDataTableJo(ARegulatJo));
    QString returnField;
    // Without "returnField" the first column, 0, supplies the value; a name that matches no column
    // gives -1, which users of the index must handle.
    FReturnValueColumnIndex =
        ARegulatJo->ReadString(QStringLiteral("returnField"), returnField)
            ? OrviDataSpecResultP::ColumnIndexIgnoringCase(*FDataTable, returnField)
            : 0;
    if (const plat::JsonPtr pageInfo = ARegulatJo->Get(QStringLiteral("pageInfo")))
        FPageInfo->ReadFromJson(pageInfo);
}

TOrviTreeListSelectSpecResult::TOrviTreeListSelectSpecResult(const QString &ADataSpecName)
    : TOrviDataSpecResult(ADataSpecName), FClientFormula(ReadClientFormulaJo({})),
      FPermissions(std::make_unique<TOrviFormPermissions>())
{
}

TOrviTreeListSelectSpecResult::~TOrviTreeListSelectSpecResult() = default;

void TOrviTreeListSelectSpecResult::ReadFromJson(const plat::JsonPtr &ARegulatJo)
{
    if (!ARegulatJo)
        return;
    ARegulatJo->ReadBoolean(QStringLiteral("isAllowInput"), FAllowInput);
    ARegulatJo->ReadBoolean(QStringLiteral("isOnlySelectLeafNode"), FIsOnlySelectLeafNode);
    FViewSize = OrviDataSpecResultP::ReadViewSize(ARegulatJo, QPoint(360, 495), QPoint(200, 250));
    TOrviFormPermissionReader::ReadFromJson(*FPermissions, ARegulatJo->Get(QStringLiteral("permissionList")));
    FTableMap = std::make_unique<TOrviTableMap>();
    FDataTable = std::make_unique<TOrviTreeDataTable>();
    // Read before the table map check, so unlike the list result, a tree answer with an empty map
    // list still updates the formula.
    FClientFormula = ReadClientFormulaJo(ARegulatJo);
    if (OrviDataSpecResultP::ReadFirstTableMap(ARegulatJo, *FTableMap))
        FDataTable->InitDataTable(OrviDataSpecResultP::FirstDataTableJo(ARegulatJo));
}
