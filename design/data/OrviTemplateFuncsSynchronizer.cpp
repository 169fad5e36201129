#include "OrviTemplateFuncsSynchronizer.h"

#include "OrviDropListDataSpecDefine.h"
#include "OrviExpressionHelper.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviListDataSpecDefine.h"
#include "OrviTemplateFunctions.h"
#include "OrviTreeSelectDataSpecDefine.h"

#include <algorithm>

namespace {

bool SameText(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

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

bool TOrviDataSpecCaptionSynchronizer::Replace(QString &AText, const QString &AOld, const QString &ANew)
{
    const QString replaced = TOrviExpressionHelper::ReplaceObjName(AText, AOld, ANew);
    if (SameText(replaced, AText))
        return false;
    AText = replaced;
    return true;
}

void TOrviDataSpecCaptionSynchronizer::ReplaceListTexts(TOrviListSelectDefine &AListSelect, const QString &AOld,
                                                        const QString &ANew)
{
    Replace(AListSelect.Filter, AOld, ANew);
    for (TOrviListField *field : AListSelect.FieldList())
        Replace(field->Expression, AOld, ANew);
}

void TOrviDataSpecCaptionSynchronizer::ReplaceFilterValues(TOrviDataSpecFilterManager &AFilter, const QString &AOld,
                                                           const QString &ANew)
{
    if (AFilter.IsUseFilterExpression) {
        Replace(AFilter.FilterExpression, AOld, ANew);
        return;
    }
    for (TOrviDataSpecFilterItem *item : AFilter.ItemFilter())
        for (QString &value : item->Values)
            Replace(value, AOld, ANew);
}

void TOrviDataSpecTableCaptionSynchronizer::Init(const QString &AOldTablePath, const QString &ANewTablePath)
{
    FOldTablePath = AOldTablePath;
    FNewTablePath = ANewTablePath;
}

void TOrviDataSpecTableCaptionSynchronizer::SynchronizeDropList(TOrviDropListDataSpecDefine &ADropList)
{
    TOrviDropListTableValueDefine &table = ADropList.TableValueDefine();
    if (ADropList.IsDataFromTable && ReplacePath(table.TablePath))
        ReplaceFilterValues(table.Filter(), FOldTablePath, FNewTablePath);
}

void TOrviDataSpecTableCaptionSynchronizer::SynchronizeTreeSelect(TOrviTreeSelectDataSpecDefine &ATreeSelect)
{
    if (!ATreeSelect.IsDataFromTable)
        return;
    TOrviTreeTableValueDefine &table = ATreeSelect.GetTreeTableValueDefine();
    if (ReplacePath(table.TablePath))
        ReplaceFilterValues(table.Filter(), FOldTablePath, FNewTablePath);
}

void TOrviDataSpecTableCaptionSynchronizer::SynchronizeListSelect(TOrviListSelectDefine &AListSelect)
{
    const bool changed = AListSelect.DataSrcConfigEx().Version() >= 3 ? SynchronizeJoins(AListSelect)
                                                                       : SynchronizeOldJoins(AListSelect);
    if (changed)
        ReplaceListTexts(AListSelect, FOldTablePath, FNewTablePath);
}

bool TOrviDataSpecTableCaptionSynchronizer::SynchronizeJoins(TOrviListSelectDefine &AListSelect) const
{
    bool changed = false;
    for (TOrviTableJoin *join : AListSelect.DataSrcConfigEx()) {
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
    if (!changed)
        return false;
    for (TOrviTableJoinOn *joinOn : old->JoinOnManager()) {
        ReplacePath(joinOn->LeftTablePath);
        ReplacePath(joinOn->RightTablePath);
    }
    return true;
}

void TOrviDataSpecFieldCaptionSynchronizer::Init(const QString &ATablePath, const QString &AOldField,
                                                 const QString &ANewField)
{
    FTablePath = ATablePath;
    FOldField = AOldField;
    FNewField = ANewField;
    FOldFieldPath = ATablePath + u'.' + AOldField;
    FNewFieldPath = ATablePath + u'.' + ANewField;
}

bool TOrviDataSpecFieldCaptionSynchronizer::IsMyTable(const QString &ATablePath) const
{
    return SameText(ATablePath, FTablePath);
}

void TOrviDataSpecFieldCaptionSynchronizer::RenameField(QString &AFieldName) const
{
    if (SameText(AFieldName, FOldField))
        AFieldName = FNewField;
}

void TOrviDataSpecFieldCaptionSynchronizer::RewriteFilter(TOrviDataSpecFilterManager &AFilter) const
{
    if (!AFilter.IsUseFilterExpression)
        for (TOrviDataSpecFilterItem *item : AFilter.ItemFilter())
            if (item->Field == FOldField)
                item->Field = FNewField;
    ReplaceFilterValues(AFilter, FOldFieldPath, FNewFieldPath);
}

void TOrviDataSpecFieldCaptionSynchronizer::SynchronizeDropList(TOrviDropListDataSpecDefine &ADropList)
{
    TOrviDropListTableValueDefine &table = ADropList.TableValueDefine();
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
    switch (table.TreeMadeBy) {
    case ltbGroup:
        for (TOrviTreeByGroupItem *item : table.GetGroupTreeInfo()) {
            RenameField(item->ValueField);
            RenameField(item->GroupField);
        }
        break;
    case ltbCode: {
        TOrviTreeMadeByCode &code = table.GetCodeTreeInfo();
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
        const bool uses = old && std::any_of(old->LinkedFormTableList().begin(), old->LinkedFormTableList().end(),
                                             [this](const TOrviDataSrcTable *ATable) {
                                                 return ATable->TablePath.contains(FTablePath, Qt::CaseInsensitive);
                                             });
        if (!uses)
            return;
    }
    ReplaceListTexts(AListSelect, FOldFieldPath, FNewFieldPath);
}

void TOrviDataSpecFieldCaptionSynchronizer::SynchronizeJoinSides(TOrviListSelectDefine &AListSelect) const
{
    for (TOrviTableJoin *join : AListSelect.DataSrcConfigEx())
        for (TOrviJoinOn *joinOn : join->OnList())
            for (TJoinOnFieldAssociated *side : {&joinOn->RightTable(), &joinOn->LeftTable()})
                if (IsMyTable(side->TablePath))
                    RenameField(side->FieldCaption);
}

void TOrviTemplateFuncsSynchronizer::SynchronizeTableCaption(TOrviTemplateFunctions &AFunction,
                                                             const QString &AOldTablePath,
                                                             const QString &ANewTablePath)
{
    TOrviDataSpecTableCaptionSynchronizer synchronizer;
    synchronizer.Init(AOldTablePath, ANewTablePath);
    SynchronizeAll(AFunction, synchronizer);
}

void TOrviTemplateFuncsSynchronizer::SynchronizeFieldCaption(TOrviTemplateFunctions &AFunction,
                                                             const QString &ATablePath, const QString &ANewField,
                                                             const QString &AOldField)
{
    TOrviDataSpecFieldCaptionSynchronizer synchronizer;
    synchronizer.Init(ATablePath, AOldField, ANewField);
    SynchronizeAll(AFunction, synchronizer);
}
