/*
 * Conversion runs as a fixed chain of passes that ConvertToNewVersion drives over one old
 * definition and one new one. Paths are first brought to the current spelling, then all of them
 * are resolved once, so that the later passes can count on them. The listed tables are then
 * weighted by use and sorted into table joins, and last the pairs are hung on those joins as
 * conditions. ResolveTablePath is the common step behind the passes. The old definition is working
 * storage too: its pair paths and sides may be changed in place.
 */
#include "JoinOnDataSrcOldVersionConverter_p.h"

#include "DataDesignText_p.h"
#include "OrviBizClass.h"
#include "OrviBizClassLoader.h"
#include "OrviException.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviPropDefine.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using DataDesignText::SameText;

namespace JoinOnDataSrcOldVersionConverterP {

const QString LocalTemplateAlias = QStringLiteral("本模板");
// Added once, when the local template's entry is created. A pair adds at most 3 to one entry, so
// ordinary pair counts do not reach this value and the local template sorts first.
constexpr int LocalTemplateWeight = 10000;

struct TWeightedTable
{
    QString Path;
    int Weight;
};
using TWeightedTables = std::vector<TWeightedTable>;

// "A.B.C" gives "A"; a path without a dot is returned whole.
QString TemplatePart(const QString &APath)
{
    return APath.section(u'.', 0, 0);
}

[[noreturn]] void RaiseNotLoaded(const QString &APath)
{
    RaiseOrviErrorFmt(QStringLiteral("无法加载[%1]的业务对象."), APath);
}

// Looks one level down only; ResolveTablePath calls it once per path piece. The first table with
// the caption wins, and the result is null when none has it or when that table has no class.
IOrviBizClass *DetailTableByCaption(const IOrviBizClass &ABizClass, const QString &ACaption)
{
    for (int i = 0; i < ABizClass.GetObjPropDefineCount(); ++i)
        if (const TOrviObjectField *table = ABizClass.GetObjPropDefine(i); table && table->Caption() == ACaption)
            return table->BizClass();
    return nullptr;
}

// The class that holds a detail table whose property is named APath, or a
// class with detail tables named APath itself; detail tables are searched
// depth first, in order.
const IOrviBizClass *FindPropertyHolder(const IOrviBizClass &ABizClass, const QString &APath)
{
    if (ABizClass.GetObjPropDefineCount() > 0 && ABizClass.GetName() == APath)
        return &ABizClass;
    // A property's own name is tested before the search goes below it, and its whole subtree is
    // searched before the next property. With equal names, the first one met in that order
    // decides.
    for (int i = 0; i < ABizClass.GetObjPropDefineCount(); ++i) {
        const TOrviObjectField *table = ABizClass.GetObjPropDefine(i);
        if (!table)
            continue;
        if (table->ObjClassName() == APath)
            return &ABizClass;
        if (const IOrviBizClass *detail = table->BizClass())
            if (const IOrviBizClass *found = FindPropertyHolder(*detail, APath))
                return found;
    }
    return nullptr;
}

// The entry a pair path counts for: its own, else, for a bare template
// name, the first of that template.
TWeightedTable *EntryOf(TWeightedTables &ATables, const QString &APath)
{
    // Whole paths are compared over the full list before the template fallback, so an exact entry
    // wins even when it stands after another of the same template. With the single entry "A.X",
    // the path "A" counts for it, while "A.Y" gets null.
    for (TWeightedTable &table : ATables)
        if (SameText(table.Path, APath))
            return &table;
    if (APath.contains(u'.'))
        return nullptr;
    for (TWeightedTable &table : ATables)
        if (SameText(TemplatePart(table.Path), APath))
            return &table;
    return nullptr;
}

// A path that has no entry adds nothing and raises nothing.
void AddWeight(TWeightedTables &ATables, const QString &APath, int AWeight)
{
    if (TWeightedTable *table = EntryOf(ATables, APath))
        table->Weight += AWeight;
}

// Path and field must move together, or a field would end up with the other side's table.
void ExchangeSides(TOrviTableJoinOn &APair)
{
    std::swap(APair.LeftTablePath, APair.RightTablePath);
    std::swap(APair.LeftTableField, APair.RightTableField);
}

} // namespace JoinOnDataSrcOldVersionConverterP

using namespace JoinOnDataSrcOldVersionConverterP;

void TJoinOnDataSrcOldVersionConverter::ConvertToNewVersion(bool AFullTablePath,
                                                            TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersion,
                                                            TOrviJoinOnDataSrcDefine &ANewVersion) const
{
    // The order of the steps matters. Version 1 paths are rewritten before the check, which would
    // otherwise test the old spelling, and the check comes before CreateTableJoins, which does not
    // look at whether a path resolved. Joins must exist before AddJoinOn can locate them.
    ANewVersion.Clear();
    if (AOldVersion.Version == 1)
        RewriteVersion1Paths(AOldVersion);
    CheckPathsLoad(AOldVersion);
    CreateTableJoins(AOldVersion, ANewVersion);
    for (int k = 0; k < AOldVersion.JoinOnManager().Count(); ++k)
        AddJoinOn(AFullTablePath, k, *AOldVersion.JoinOnManager().Items(k), ANewVersion);
}

bool TJoinOnDataSrcOldVersionConverter::ResolveTablePath(const QString &APath, IOrviBizTemplate *&ATemplate,
                                                         IOrviBizClass *&ABizClass) const
{
    // Both results are cleared first and set only when the whole path resolves, so a caller never
    // sees a template without its class. The split yields at least one piece even for an empty
    // path, so taking the first is valid.
    ATemplate = nullptr;
    ABizClass = nullptr;
    const QStringList pieces = APath.split(u'.');
    IOrviBizTemplate *bizTemplate = nullptr;
    IOrviBizClass *bizClass = nullptr;
    if (!FLoader.SafeLoadBizClass(pieces.first().trimmed(), bizTemplate, bizClass))
        return false;
    // A piece that names no detail table any more fails the path, so that
    // a deleted table is never read as its master.
    for (qsizetype i = 1; bizClass && i < pieces.size(); ++i)
        bizClass = DetailTableByCaption(*bizClass, pieces[i].trimmed());
    if (!bizTemplate || !bizClass)
        return false;
    ATemplate = bizTemplate;
    ABizClass = bizClass;
    return true;
}

void TJoinOnDataSrcOldVersionConverter::RewriteVersion1Paths(TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersion) const
{
    // Only tables that resolve take part in the search. One that does not is passed over here and
    // raised by CheckPathsLoad afterwards.
    std::vector<const IOrviBizTemplate *> templates;
    for (const TOrviDataSrcTable *table : AOldVersion.LinkedFormTableList()) {
        IOrviBizTemplate *bizTemplate = nullptr;
        IOrviBizClass *bizClass = nullptr;
        if (ResolveTablePath(table->TablePath, bizTemplate, bizClass))
            templates.push_back(bizTemplate);
    }
    // Templates are tried in the order of the table list and the first holder found gives the new
    // path. A path that matches nothing is returned unchanged, so pairs already written as
    // ordinary paths survive.
    const auto rewritten = [&templates](const QString &APath) {
        for (const IOrviBizTemplate *bizTemplate : templates)
            if (const IOrviBizClass *holder = FindPropertyHolder(*bizTemplate, APath))
                return holder->GetPath(QString());
        return APath;
    };
    for (TOrviTableJoinOn *pair : AOldVersion.JoinOnManager()) {
        pair->LeftTablePath = rewritten(pair->LeftTablePath);
        pair->RightTablePath = rewritten(pair->RightTablePath);
    }
}

void TJoinOnDataSrcOldVersionConverter::CheckPathsLoad(const TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersion) const
{
    // Tables come before pairs, so the error names the first bad path in that order, and a broken
    // table is reported ahead of the pairs that use it.
    QStringList paths;
    for (const TOrviDataSrcTable *table : AOldVersion.LinkedFormTableList())
        paths << table->TablePath;
    for (const TOrviTableJoinOn *pair : AOldVersion.JoinOnManager())
        paths << pair->LeftTablePath << pair->RightTablePath;
    for (const QString &path : paths) {
        IOrviBizTemplate *bizTemplate = nullptr;
        IOrviBizClass *bizClass = nullptr;
        if (!ResolveTablePath(path, bizTemplate, bizClass))
            RaiseNotLoaded(path);
    }
}

// Without a local template nothing counts as local, not even the alias.
bool TJoinOnDataSrcOldVersionConverter::IsLocalTemplateName(const QString &ATemplatePart) const
{
    return FLocalTemplate &&
           (SameText(ATemplatePart, LocalTemplateAlias) || SameText(ATemplatePart, FLocalTemplate->GetName()));
}

// One table join per template part, the most used first; tables used
// equally keep the order in which they were listed.
void TJoinOnDataSrcOldVersionConverter::CreateTableJoins(const TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersion,
                                                         TOrviJoinOnDataSrcDefine &ANewVersion) const
{
    TWeightedTables tables;
    for (const TOrviDataSrcTable *table : AOldVersion.LinkedFormTableList()) {
        const QString &path = table->TablePath;
        const QString templatePart = TemplatePart(path);
        const auto entry = std::find_if(tables.begin(), tables.end(), [&templatePart](const TWeightedTable &ATable) {
            return SameText(ATable.Path, templatePart);
        });
        if (entry == tables.end())
            tables.push_back({path, IsLocalTemplateName(templatePart) ? LocalTemplateWeight : 0});
        else if (!path.section(u'.', 1).isEmpty())
            entry->Path = path;
    }
    for (const TOrviTableJoinOn *pair : AOldVersion.JoinOnManager()) {
        // In a pair of two different paths the left table counts double. The pairs A-B and A-C
        // give A 4, B 1 and C 1, so A goes first, with B and C in listed order. A pair naming one
        // path twice gives it 1 + 1.
        const bool differ = pair->LeftTablePath != pair->RightTablePath;
        AddWeight(tables, pair->LeftTablePath, differ ? 2 : 1);
        AddWeight(tables, pair->RightTablePath, 1);
    }
    std::stable_sort(tables.begin(), tables.end(),
                     [](const TWeightedTable &A, const TWeightedTable &B) { return A.Weight > B.Weight; });
    for (const TWeightedTable &table : tables) {
        IOrviBizTemplate *bizTemplate = nullptr;
        IOrviBizClass *bizClass = nullptr;
        // The result is not tested because CheckPathsLoad has already resolved each of these
        // paths.
        ResolveTablePath(table.Path, bizTemplate, bizClass);
        ANewVersion.AddTableJoin(bizTemplate, bizClass, table.Path);
    }
}

void TJoinOnDataSrcOldVersionConverter::AddJoinOn(bool AFullTablePath, int APairIndex, TOrviTableJoinOn &APair,
                                                  TOrviJoinOnDataSrcDefine &ANewVersion) const
{
    // Positions in the new definition decide which side is the later table, so all table joins
    // must have been added by now.
    int left = ANewVersion.Locate(APair.LeftTablePath, 0, !AFullTablePath);
    if (left < 0)
        RaiseNotLoaded(APair.LeftTablePath);
    int right = ANewVersion.Locate(APair.RightTablePath, 0, !AFullTablePath);
    if (right < 0)
        RaiseNotLoaded(APair.RightTablePath);
    // The second test catches two tables of one template that have separate joins, such as "A.X"
    // and "A.Y". The row number in the message counts from 1.
    if (left == right || SameText(TemplatePart(APair.LeftTablePath), TemplatePart(APair.RightTablePath)))
        RaiseOrviErrorFmt(QStringLiteral("在表字段关联列表的第[%1]行中，过滤项中出现了表1与表2为相同的数据表，暂此种用法， "
                                         "请手动删除此项，把逻辑写在过滤条件中"),
                          APairIndex + 1);
    // With left at 2 and right at 0, the sides are exchanged and the condition goes to item 2,
    // where both tables are already known. This has to precede FillSide, which copies the sides
    // from the pair.
    if (right < left) {
        ExchangeSides(APair);
        std::swap(left, right);
    }
    auto joinOn = std::make_unique<TOrviJoinOn>();
    FillSide(joinOn->LeftTable(), APair.LeftTablePath, APair.LeftTableField);
    FillSide(joinOn->RightTable(), APair.RightTablePath, APair.RightTableField);
    ANewVersion.Items(right)->OnList().Add(std::move(joinOn));
}

// The side takes the table and, when the path loads, its class and the
// field of that name.
void TJoinOnDataSrcOldVersionConverter::FillSide(TJoinOnFieldAssociated &ASide, const QString &APath,
                                                 const QString &AFieldName) const
{
    // The names are stored before the path is resolved, so a side that does not load still tells
    // which table and field it meant.
    ASide.TablePath = APath;
    ASide.FieldName = AFieldName;
    IOrviBizTemplate *bizTemplate = nullptr;
    IOrviBizClass *bizClass = nullptr;
    if (!ResolveTablePath(APath, bizTemplate, bizClass))
        return;
    ASide.Template = bizTemplate;
    ASide.SetBizClass(bizClass);
}
