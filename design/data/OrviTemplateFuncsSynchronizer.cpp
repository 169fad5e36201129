/*
 * Rewrites the table paths and field names held by data specs, in place. The two static entry
 * points at the end each build a fresh synchronizer, let Init work out the old and new spellings,
 * and then hand it the specs one after another; Synchronize picks the handler by the spec's
 * dynamic type. Init has to come first, since without its lists nothing matches. The handlers
 * check the table path in a spec's structure before they touch its filter and expression texts,
 * except that a field rename goes through the texts of list selects of version 3 and up without
 * that check.
 */
#include "OrviTemplateFuncsSynchronizer.h"

#include "DataDesignText_p.h"
#include "OrviDropListDataSpecDefine.h"
#include "OrviExpressionHelper.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviListDataSpecDefine.h"
#include "OrviTemplateFunctions.h"
#include "OrviTreeSelectDataSpecDefine.h"

#include <algorithm>

using DataDesignText::SameText;

namespace {

void SynchronizeAll(TOrviTemplateFunctions &AFunction, TOrviDataSpecCaptionSynchronizer &ASynchronizer)
{
    for (TOrviDataSpecDefine *spec : AFunction)
        ASynchronizer.Synchronize(*spec);
}

} // namespace

void TOrviDataSpecCaptionSynchronizer::Synchronize(TOrviDataSpecDefine &ADataSpec)
{
    if (auto *dropList = dynamic_cast<TOrviDropListDataSpecDefine *>(&ADataSpec))
        SynchronizeDropList(*dropList);
    else if (auto *listSelect = dynamic_cast<TOrviListSelectDefine *>(&ADataSpec))
        SynchronizeListSelect(*listSelect);
    else if (auto *treeSelect = dynamic_cast<TOrviTreeSelectDataSpecDefine *>(&ADataSpec))
        SynchronizeTreeSelect(*treeSelect);
}

QStringList TOrviDataSpecCaptionSynchronizer::PathSpellings(const QString &APath, const QString &ATemplateName)
{
    static const QString local = QStringLiteral("本模板");
    QStringList spellings{APath};
    // The alias must be the whole path or be followed by a dot, so a template whose name merely
    // begins with 本模板 is not taken for it. With ATemplateName 销售订单, the path 本模板.订单明细 also yields
    // 销售订单.订单明细: mid drops the alias and keeps the dot. The bare alias yields just 销售订单.
    if (!ATemplateName.isEmpty() && (APath == local || APath.startsWith(local + u'.')))
        spellings << ATemplateName + APath.mid(local.size());
    return spellings;
}

TOrviDataSpecCaptionSynchronizer::TPathPairs TOrviDataSpecCaptionSynchronizer::PathPairs(const QString &AOld,
                                                                                        const QString &ANew,
                                                                                        const QString &ATemplateName)
{
    const QStringList olds = PathSpellings(AOld, ATemplateName);
    const QStringList news = PathSpellings(ANew, ATemplateName);
    TPathPairs pairs;
    // Both lists hold the given path first and the spelling with the template's name second, so
    // equal positions belong together. If just one of the two paths lies under 本模板, the lists have
    // two entries and one, and only the first pair is made.
    for (qsizetype i = 0; i < std::min(olds.size(), news.size()); ++i)
        pairs.emplace_back(olds[i], news[i]);
    return pairs;
}

bool TOrviDataSpecCaptionSynchronizer::Replace(QString &AText, const TPathPairs &APaths)
{
    bool changed = false;
    // There is no stop at a hit: each pair works on the text the earlier pairs left, so an
    // expression that uses both 本模板.订单明细 and 销售订单.订单明细 gets both rewritten.
    for (const auto &[oldPath, newPath] : APaths) {
        const QString replaced = TOrviExpressionHelper::ReplaceObjName(AText, oldPath, newPath);
        if (!SameText(replaced, AText)) {
            AText = replaced;
            changed = true;
        }
    }
    return changed;
}

void TOrviDataSpecCaptionSynchronizer::ReplaceListTexts(TOrviListSelectDefine &AListSelect, const TPathPairs &APaths)
{
    Replace(AListSelect.Filter, APaths);
    for (TOrviListField *field : AListSelect.FieldList())
        Replace(field->Expression, APaths);
}

void TOrviDataSpecCaptionSynchronizer::ReplaceFilterValues(TOrviDataSpecFilterManager &AFilter,
                                                           const TPathPairs &APaths)
{
    // Only the form in use is rewritten; item values stay as they are while the filter is in
    // expression mode.
    if (AFilter.IsUseFilterExpression) {
        Replace(AFilter.FilterExpression, APaths);
        return;
    }
    for (TOrviDataSpecFilterItem *item : AFilter.ItemFilter())
        for (QString &value : item->Values)
            Replace(value, APaths);
}

void TOrviDataSpecTableCaptionSynchronizer::Init(const QString &AOldTablePath, const QString &ANewTablePath,
                                                 const QString &ATemplateName)
{
    // For 本模板.订单明细 renamed to 本模板.明细 in the template 销售订单 this holds two pairs, the second being
    // 销售订单.订单明细 to 销售订单.明细. Without a template name only the first is made.
    FTablePaths = PathPairs(AOldTablePath, ANewTablePath, ATemplateName);
}

void TOrviDataSpecTableCaptionSynchronizer::SynchronizeDropList(TOrviDropListDataSpecDefine &ADropList)
{
    TOrviDropListTableValueDefine &table = ADropList.TableValueDefine();
    // ReplacePath renames the path, and its answer tells whether the list reads the renamed table,
    // so the filter of a list on another table is not touched. IsDataFromTable is tested first,
    // which leaves alone a path still kept by a fixed-value list.
    if (ADropList.IsDataFromTable && ReplacePath(table.TablePath))
        ReplaceFilterValues(table.Filter(), FTablePaths);
}

void TOrviDataSpecTableCaptionSynchronizer::SynchronizeTreeSelect(TOrviTreeSelectDataSpecDefine &ATreeSelect)
{
    if (!ATreeSelect.IsDataFromTable)
        return;
    TOrviTreeTableValueDefine &table = ATreeSelect.GetTreeTableValueDefine();
    if (ReplacePath(table.TablePath))
        ReplaceFilterValues(table.Filter(), FTablePaths);
}

void TOrviDataSpecTableCaptionSynchronizer::SynchronizeListSelect(TOrviListSelectDefine &AListSelect)
{
    // From version 3 on the tables are named in the joins, before that in the structure behind
    // Old(). Either way the filter and the expressions are rewritten only after a path in the
    // structure has changed.
    const bool changed = AListSelect.DataSrcConfigEx().Version() >= 3 ? SynchronizeJoins(AListSelect)
                                                                       : SynchronizeOldJoins(AListSelect);
    if (changed)
        ReplaceListTexts(AListSelect, FTablePaths);
}

bool TOrviDataSpecTableCaptionSynchronizer::SynchronizeJoins(TOrviListSelectDefine &AListSelect) const
{
    bool changed = false;
    for (TOrviTableJoin *join : AListSelect.DataSrcConfigEx()) {
        // ReplacePath stands left of || so that it runs even when changed is already true; the
        // other way round the first hit would short-circuit the rest and leave later paths with
        // the old caption.
        changed = ReplacePath(join->TablePath) || changed;
        for (TOrviJoinOn *joinOn : join->OnList()) {
            // Both sides: a table joined with itself names the table twice.
            changed = ReplacePath(joinOn->RightTable().TablePath) || changed;
            changed = ReplacePath(joinOn->LeftTable().TablePath) || changed;
        }
    }
    return changed;
}

bool TOrviDataSpecTableCaptionSynchronizer::SynchronizeOldJoins(TOrviListSelectDefine &AListSelect) const
{
    TOrviOldJoinOnDataSrcDefineV1_2 *old = AListSelect.DataSrcConfigEx().Old();
    if (!old)
        return false;
    bool changed = false;
    for (TOrviDataSrcTable *table : old->LinkedFormTableList())
        changed = ReplacePath(table->TablePath) || changed;
    // The linked tables decide: if none was renamed, the join conditions are not visited. Once one
    // was, the answers of ReplacePath below no longer matter.
    if (!changed)
        return false;
    for (TOrviTableJoinOn *joinOn : old->JoinOnManager()) {
        ReplacePath(joinOn->LeftTablePath);
        ReplacePath(joinOn->RightTablePath);
    }
    return true;
}

void TOrviDataSpecFieldCaptionSynchronizer::Init(const QString &ATablePath, const QString &AOldField,
                                                 const QString &ANewField, const QString &ATemplateName)
{
    // FTablePaths is compared with the paths in a spec's structure, while FFieldPaths rewrites
    // texts. For the field 数量 of 本模板.订单明细 renamed to 订货数量, the first pair is 本模板.订单明细.数量 to
    // 本模板.订单明细.订货数量.
    FTablePaths = PathSpellings(ATablePath, ATemplateName);
    FOldField = AOldField;
    FNewField = ANewField;
    // Cleared so that a second Init does not leave the pairs of the first rename in force.
    FFieldPaths.clear();
    for (const QString &path : FTablePaths)
        FFieldPaths.emplace_back(path + u'.' + AOldField, path + u'.' + ANewField);
}

bool TOrviDataSpecFieldCaptionSynchronizer::IsMyTable(const QString &ATablePath) const
{
    // The whole path has to match, so 本模板.订单明细2 does not count as 本模板.订单明细.
    return std::any_of(FTablePaths.begin(), FTablePaths.end(),
                       [&ATablePath](const QString &APath) { return SameText(ATablePath, APath); });
}

void TOrviDataSpecFieldCaptionSynchronizer::RenameField(QString &AFieldName) const
{
    if (SameText(AFieldName, FOldField))
        AFieldName = FNewField;
}

void TOrviDataSpecFieldCaptionSynchronizer::RewriteFilter(TOrviDataSpecFilterManager &AFilter) const
{
    // Items name their field bare, so it is compared with the caption alone; values and
    // expressions are rewritten by full path, which leaves a field of the same name under another
    // table as it is.
    if (!AFilter.IsUseFilterExpression)
        for (TOrviDataSpecFilterItem *item : AFilter.ItemFilter())
            if (item->Field == FOldField)
                item->Field = FNewField;
    ReplaceFilterValues(AFilter, FFieldPaths);
}

void TOrviDataSpecFieldCaptionSynchronizer::SynchronizeDropList(TOrviDropListDataSpecDefine &ADropList)
{
    TOrviDropListTableValueDefine &table = ADropList.TableValueDefine();
    // The field names below are bare captions, so this check is what keeps a field of the same
    // name in another table from being renamed.
    if (!ADropList.IsDataFromTable || !IsMyTable(table.TablePath))
        return;
    RewriteFilter(table.Filter());
    RenameField(table.ValueField);
    RenameField(table.SortFiled);
}

void TOrviDataSpecFieldCaptionSynchronizer::SynchronizeTreeSelect(TOrviTreeSelectDataSpecDefine &ATreeSelect)
{
    TOrviTreeTableValueDefine &table = ATreeSelect.GetTreeTableValueDefine();
    if (!ATreeSelect.IsDataFromTable || !IsMyTable(table.TablePath))
        return;
    RewriteFilter(table.Filter());
    // Only the settings of the way the tree is currently built are renamed; those of the other
    // ways stay as they are.
    switch (table.TreeMadeBy) {
    case ltbGroup:
        for (TOrviTreeByGroupItem *item : table.GetGroupTreeInfo()) {
            RenameField(item->ValueField);
            RenameField(item->GroupField);
        }
        break;
    case ltbCode: {
        TOrviTreeMadeByCode &code = table.GetCodeTreeInfo();
        // The loop goes over pointers, because a list of QString values would have copies renamed
        // and the settings left unchanged.
        for (QString *name : {&code.CodeField, &code.ValueField, &code.SortField})
            RenameField(*name);
        break;
    }
    case ltbParent: {
        TOrviTreeMadeByParent &parent = table.GetParentTreeInfo();
        for (QString *name : {&parent.KeyField, &parent.ParentField, &parent.ValueField, &parent.SortField})
            RenameField(*name);
        break;
    }
    }
}

void TOrviDataSpecFieldCaptionSynchronizer::SynchronizeListSelect(TOrviListSelectDefine &AListSelect)
{
    TOrviJoinOnDataSrcDefine &source = AListSelect.DataSrcConfigEx();
    if (source.Version() >= 3) {
        SynchronizeJoinSides(AListSelect);
    } else {
        TOrviOldJoinOnDataSrcDefineV1_2 *old = source.Old();
        // This test is looser than IsMyTable: a linked path counts as soon as it contains one of
        // the spellings, so 本模板.订单明细2 passes for 本模板.订单明细. Such a hit only lets the texts be
        // tried, and there the pairs still replace nothing but whole field paths.
        const bool uses = old && std::any_of(old->LinkedFormTableList().begin(), old->LinkedFormTableList().end(),
                                             [this](const TOrviDataSrcTable *ATable) {
                                                 return std::any_of(FTablePaths.begin(), FTablePaths.end(),
                                                                    [ATable](const QString &APath) {
                                                                        return ATable->TablePath.contains(
                                                                            APath, Qt::CaseInsensitive);
                                                                    });
                                             });
        if (!uses)
            return;
    }
    ReplaceListTexts(AListSelect, FFieldPaths);
}

void TOrviDataSpecFieldCaptionSynchronizer::SynchronizeJoinSides(TOrviListSelectDefine &AListSelect) const
{
    for (TOrviTableJoin *join : AListSelect.DataSrcConfigEx())
        for (TOrviJoinOn *joinOn : join->OnList())
            for (TJoinOnFieldAssociated *side : {&joinOn->RightTable(), &joinOn->LeftTable()})
                if (IsMyTable(side->TablePath))
                    RenameField(side->FieldCaption);
}

// The specs hold the new path as soon as this returns, so a field rename that follows must name
// the table by ANewTablePath; the old path no longer matches.
void TOrviTemplateFuncsSynchronizer::SynchronizeTableCaption(TOrviTemplateFunctions &AFunction,
                                                             const QString &AOldTablePath,
                                                             const QString &ANewTablePath,
                                                             const QString &ATemplateName)
{
    TOrviDataSpecTableCaptionSynchronizer synchronizer;
    synchronizer.Init(AOldTablePath, ANewTablePath, ATemplateName);
    SynchronizeAll(AFunction, synchronizer);
}

void TOrviTemplateFuncsSynchronizer::SynchronizeFieldCaption(TOrviTemplateFunctions &AFunction,
                                                             const QString &ATablePath, const QString &ANewField,
                                                             const QString &AOldField, const QString &ATemplateName)
{
    TOrviDataSpecFieldCaptionSynchronizer synchronizer;
    // The new caption comes before the old in this function's parameters, but Init wants the old
    // one first. All are QString, so a swapped call compiles and renames in the wrong direction.
    synchronizer.Init(ATablePath, AOldField, ANewField, ATemplateName);
    SynchronizeAll(AFunction, synchronizer);
}
