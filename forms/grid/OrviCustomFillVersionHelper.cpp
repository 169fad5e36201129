/*
 * Rewrites fill items that name a source field directly so that they refer to its caption. The
 * three AdjustFillExpression overloads differ only in how they look a caption up; each passes that
 * lookup to AdjustItems and then marks the manager as upgraded, after which
 * IsFieldNameNameExpression answers false.
 */
#include "OrviCustomFillVersionHelper.h"

#include "OrviBizClass.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviListDataSpecDefine.h"
#include "OrviPropDefine.h"

#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The caption of a source field by name; none when the source lacks it.
using TCaptionOfName = std::function<std::optional<QString>(const QString &)>;

bool IsBareName(const QString &AExpression)
{
    return !AExpression.isEmpty() && !AExpression.contains(u'.');
}

void AdjustItems(TOrviCustomFillManager &AManager, const TCaptionOfName &ACaptionOf)
{
    // Walks backwards because Delete shifts the later items down; going forwards would skip the
    // item after each deleted one.
    for (int i = AManager.Count() - 1; i >= 0; --i) {
        TOrviCustomFillItem *item = AManager.Items(i);
        if (!IsBareName(item->SrcExpression))
            continue;
        // "Qty" with the caption "数量" becomes "数据源.数量". The result holds a ".", so a second pass
        // leaves it alone. Both parts go in with one arg call, so a "%1" inside a caption stays as
        // it is.
        if (const auto caption = ACaptionOf(item->SrcExpression))
            item->SrcExpression = QStringLiteral("%1.%2").arg(QStringLiteral("数据源"), *caption);
        else
            AManager.Delete(i);
    }
}

// None means that the source lacks the field and its item is deleted; a field with an empty
// caption still counts as found.
std::optional<QString> CaptionOf(const TOrviField *AField)
{
    return AField ? std::optional<QString>(AField->Caption()) : std::nullopt;
}

} // namespace

bool TOrviCustomFillVersionHelper::IsFieldNameNameExpression(const TOrviCustomFillManager &ACustomFillManager)
{
    // Version 0 counts the same as no version, so the items decide; with no items the answer is
    // false.
    if (ACustomFillManager.HasVersion && ACustomFillManager.Version != 0)
        return false;
    return std::any_of(ACustomFillManager.begin(), ACustomFillManager.end(),
                       [](const TOrviCustomFillItem *AItem) { return IsBareName(AItem->SrcExpression); });
}

bool TOrviCustomFillVersionHelper::AdjustFillExpression(TOrviCustomFillManager &ACustomFillManager,
                                                        const TOrviListDataSpecDefine *AListSelect)
{
    if (!AListSelect)
        return false;
    AdjustItems(ACustomFillManager,
                [AListSelect](const QString &AName) { return CaptionOf(AListSelect->FindFieldByName(AName)); });
    ACustomFillManager.HasVersion = true;
    ACustomFillManager.Version = 1;
    return true;
}

bool TOrviCustomFillVersionHelper::AdjustFillExpression(TOrviCustomFillManager &ACustomFillManager,
                                                        const TOrviDataTable *ADataTable)
{
    if (!ADataTable)
        return false;
    AdjustItems(ACustomFillManager, [ADataTable](const QString &AName) -> std::optional<QString> {
        const TOrviDataColumn *column = ADataTable->FindDataColumn(AName);
        return column ? std::optional<QString>(column->FieldCaption()) : std::nullopt;
    });
    ACustomFillManager.UpdateToNewVersion();
    return true;
}

bool TOrviCustomFillVersionHelper::AdjustFillExpression(TOrviCustomFillManager &ACustomFillManager,
                                                        const IOrviBizClass *AListSrcClass)
{
    if (!AListSrcClass)
        return false;
    AdjustItems(ACustomFillManager, [AListSrcClass](const QString &AName) {
        return CaptionOf(AListSrcClass->FindBasePropDefineByName(AName));
    });
    ACustomFillManager.UpdateToNewVersion();
    return true;
}
