#pragma once
// Upgrades the source expressions of a fill configuration from bare field
// names to "数据源.<caption>", the caption taken from the fill's source: a
// list-select data spec, a data table or a business class.

class IOrviBizClass;
class TOrviCustomFillManager;
class TOrviDataTable;
class TOrviListDataSpecDefine;

class TOrviCustomFillVersionHelper
{
public:
    TOrviCustomFillVersionHelper() = delete;

    // False once the manager carries a version other than 0; otherwise true
    // when an item's source expression has no ".".
    static bool IsFieldNameNameExpression(const TOrviCustomFillManager &ACustomFillManager);

    // Bare names found in the source become "数据源.<caption>", the others
    // are deleted, expressions with a "." stay; the manager becomes version
    // 1. Nothing and false without a source; otherwise true.
    static bool AdjustFillExpression(TOrviCustomFillManager &ACustomFillManager,
                                     const TOrviListDataSpecDefine *AListSelect);
    static bool AdjustFillExpression(TOrviCustomFillManager &ACustomFillManager, const TOrviDataTable *ADataTable);
    static bool AdjustFillExpression(TOrviCustomFillManager &ACustomFillManager,
                                     const IOrviBizClass *AListSrcClass);
};
