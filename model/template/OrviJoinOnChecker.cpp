/*
 * Walks the table joins of a definition in order and records each problem as text, filed under the
 * table join or under the condition it concerns. The other two overloads of Check end up in the
 * one that takes a set of check types, and the text overload then flattens FError into lines. A
 * table join without findings gets no entry. The entries point into the definition, so read them
 * before its joins or conditions are removed.
 */
#include "OrviJoinOnChecker.h"

#include "OrviJoinOnDataSrcDefine.h"

namespace OrviJoinOnCheckerP {

using TCheck = TOrviJoinOnDataSrcDefineErrorCheckType;

// The findings about one side of a condition.
void CheckSide(const TJoinOnFieldAssociated &ASide, const QString &ASideName,
               const TOvriJoinOnDataSrcDefineErrorCheckTypes &ATypes, QStringList &AFindings)
{
    if (ATypes.Contains(TCheck::ectCheckJoinOnBizClassLoading) && !ASide.IsBizClassLoaded())
        AFindings << QStringLiteral("%1 [%2] 未能加载业务对象").arg(ASideName, ASide.TablePath);
    // A field is looked up through its class, so a side whose class did not load usually lacks the
    // field too and gives two findings.
    if (ATypes.Contains(TCheck::ectCheckJoinOnFieldLoading) && !ASide.IsFieldLoaded())
        AFindings << QStringLiteral("%1 [%2] 缺失字段 [%3]").arg(ASideName, ASide.TablePath, ASide.GetDisplayFieldCaption());
}

QStringList JoinOnFindings(const TOrviJoinOn &AJoinOn, const TOvriJoinOnDataSrcDefineErrorCheckTypes &ATypes)
{
    QStringList findings;
    CheckSide(AJoinOn.LeftTable(), QStringLiteral("表1"), ATypes, findings);
    CheckSide(AJoinOn.RightTable(), QStringLiteral("表2"), ATypes, findings);
    // IsSame is false while either class is null, so the path comparison covers unloaded sides;
    // the class comparison catches two different paths that lead to one table.
    const bool sameTable = AJoinOn.LeftTable().IsSame(AJoinOn.RightTable().BizClass()) ||
                           AJoinOn.LeftTable().TablePath == AJoinOn.RightTable().TablePath;
    if (ATypes.Contains(TCheck::ectCheckJoinOnLeftRightSameName) && sameTable)
        findings << QStringLiteral("表1和表2是同一个表 [%1]").arg(AJoinOn.LeftTable().TablePath);
    return findings;
}

} // namespace OrviJoinOnCheckerP

void TOrviJoinOnDataSrcDefineErrorChecker::Check(const TOvriJoinOnDataSrcDefineErrorCheckTypes &ACheckType)
{
    // Clear keeps the ID counter: after a run that made entries 0 and 1, the next run starts at 2.
    FError.Clear();
    for (int i = 0; i < FJoinOnDataSrc.Count(); ++i) {
        TOrviTableJoin &tableJoin = *FJoinOnDataSrc.Items(i);
        bool canCheck = true;
        DoCanCheck(tableJoin, canCheck);
        if (canCheck)
            CheckTableJoin(tableJoin, i, ACheckType);
    }
}

void TOrviJoinOnDataSrcDefineErrorChecker::CheckTableJoin(TOrviTableJoin &ATableJoin, int AIndex,
                                                          const TOvriJoinOnDataSrcDefineErrorCheckTypes &ATypes)
{
    using OrviJoinOnCheckerP::TCheck;
    TOrviTableJoinErrorItem *item = nullptr;
    // Makes the entry on the first finding and returns the same one afterwards, so a table join
    // has at most one entry.
    const auto errorItem = [&] {
        if (!item) {
            item = FError.Add();
            item->TableJoin = &ATableJoin;
        }
        return item;
    };
    const int conditions = ATableJoin.OnList().Count();
    if (ATypes.Contains(TCheck::ectCheckTableJoinBizClassLoading) && !ATableJoin.IsLoad())
        errorItem()->ErrorDescriptions << QStringLiteral("[%1] 缺少业务对象").arg(ATableJoin.TablePath);
    // Index 0 is the leftmost table and must have no conditions; from index 1 on at least one is
    // needed.
    if (ATypes.Contains(TCheck::ectCheckTableJoinOnListCount) && AIndex > 0 && conditions == 0)
        errorItem()->ErrorDescriptions << QStringLiteral("[%1] 缺少关联信息").arg(ATableJoin.TablePath);
    if (ATypes.Contains(TCheck::ectCheckTableJoinOnListCount) && AIndex == 0 && conditions > 0)
        errorItem()->ErrorDescriptions << QStringLiteral("[%1] 是最左表，不能拥有关联数据").arg(ATableJoin.TablePath);
    for (TOrviJoinOn *joinOn : ATableJoin.OnList()) {
        const QStringList findings = OrviJoinOnCheckerP::JoinOnFindings(*joinOn, ATypes);
        if (findings.isEmpty())
            continue;
        TOrviJoinOnErrorItem *joinOnItem = errorItem()->OnListError.Add();
        joinOnItem->JoinOn = joinOn;
        joinOnItem->ErrorDescription = findings;
    }
}

void TOrviJoinOnDataSrcDefineErrorChecker::Check()
{
    using OrviJoinOnCheckerP::TCheck;
    Check({TCheck::ectCheckTableJoinBizClassLoading, TCheck::ectCheckJoinOnBizClassLoading,
           TCheck::ectCheckJoinOnFieldLoading, TCheck::ectCheckJoinOnLeftRightSameName});
}

void TOrviJoinOnDataSrcDefineErrorChecker::Check(QString &AErrorText)
{
    Check();
    AErrorText.clear();
    // Table findings already name their path in brackets, so only the condition findings get it
    // added here.
    for (int i = 0; i < FError.Count(); ++i) {
        const TOrviTableJoinErrorItem &item = *FError.Items(i);
        for (const QString &description : item.ErrorDescriptions)
            AErrorText += description + QStringLiteral("\r\n");
        for (int j = 0; j < item.OnListError.Count(); ++j)
            for (const QString &description : item.OnListError.Items(j)->ErrorDescription)
                AErrorText += u'[' + item.TableJoin->TablePath + u']' + description + QStringLiteral("\r\n");
    }
}

void TOrviJoinOnDataSrcDefineErrorChecker::DoCanCheck(TOrviTableJoin &ATableJoin, bool &ACanCheck)
{
    // Set before the handler runs, so a handler that leaves the flag alone lets the join be
    // checked.
    ACanCheck = true;
    if (OnCanCheck)
        OnCanCheck(*this, ATableJoin, ACanCheck);
}
