#pragma once
// The executors of the client-built data sources. The table kinds may let
// the user narrow their table in the selection dialog: the table then keeps
// the chosen rows in the order chosen; a cancelled dialog leaves no table
// and stops the block without a message. The event kinds first drop the
// rows for which the definition's filter is false, the current row being
// reachable in the filter as "剪贴板数据源" or "设备数据源".

#include "OrviDataSrcProcedureExecutor.h"

#include <QtCore/QString>

#include <memory>

class TOrviCliboardSrcProcedure;
class TOrviConstantDataSrcProcedure;
class TOrviEventDataSrcProcedure;
class TOrviExternalDataSrcProcedure;
class TOrviInterchangeEventArgs;
class TOrviMessageDlgProcedure;
class TOrviSelfSrcProcedure;
class TOrviTableMap;

class TOrviConstantDataTableExecutor : public TOrviDataSrcProcedureExecutor
{
public:
    explicit TOrviConstantDataTableExecutor(TOrviConstantDataSrcProcedure &AProcedure);

protected:
    // The selection dialog over ASrcTable, whose columns ATableMap
    // describes; ATemplateName keys the dialog's column settings. False,
    // with no table left, when cancelled.
    bool SelectDataTable(const QString &ATemplateName, TOrviTableMap &ATableMap,
                         std::unique_ptr<TOrviDataTable> &ASrcTable);

    TOrviConstantDataSrcProcedure &FConstantDataSrcProcedure;
};

class TOrviSelfSrcProcedureExecutor : public TOrviConstantDataTableExecutor
{
public:
    explicit TOrviSelfSrcProcedureExecutor(TOrviSelfSrcProcedure &AProcedure);

protected:
    // The view's rows of the table that pass the filter; the dialog only
    // for a repeating table. A table the view has no class of raises
    // "找不到本表单的表<name>,请联系设计人员检查!".
    bool BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                           std::unique_ptr<TOrviDataTable> &ASrcTable) override;

private:
    TOrviSelfSrcProcedure &FProcedure;
};

// The rows of the running event's data, filtered, optionally chosen in the
// dialog under the template name APrefix + the data name. Without event
// arguments of the kind's class the step is false.
class TOrviExternalDataTableExecutor : public TOrviConstantDataTableExecutor
{
protected:
    TOrviExternalDataTableExecutor(TOrviExternalDataSrcProcedure &AProcedure, const QString &AProxyName,
                                   const QString &ATemplatePrefix);

    bool BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                           std::unique_ptr<TOrviDataTable> &ASrcTable) override;
    virtual const TOrviInterchangeEventArgs *EventArgs() = 0;

private:
    // Deletes, from the last row to the first, the rows the filter is false for.
    void FilterRows(TOrviDataTable &ATable);

    QString FProxyName;
    QString FTemplatePrefix;
};

class TOrviCliboardSrcProcedureExecutor : public TOrviExternalDataTableExecutor
{
public:
    explicit TOrviCliboardSrcProcedureExecutor(TOrviCliboardSrcProcedure &AProcedure);

protected:
    const TOrviInterchangeEventArgs *EventArgs() override;
};

class TOrviEventDataSrcProcedureExecutor : public TOrviExternalDataTableExecutor
{
public:
    explicit TOrviEventDataSrcProcedureExecutor(TOrviEventDataSrcProcedure &AProcedure);

protected:
    const TOrviInterchangeEventArgs *EventArgs() override;
};

// Asks the question and gives the pressed button's value in one column "返回值".
class TOrviMessageDlgProcedureExecutor : public TOrviDataSrcProcedureExecutor
{
public:
    explicit TOrviMessageDlgProcedureExecutor(TOrviMessageDlgProcedure &AProcedure);

protected:
    // An empty button list, an answer without a listed button and an
    // unknown modal result raise.
    bool BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                           std::unique_ptr<TOrviDataTable> &ASrcTable) override;

private:
    int AskQuestion();

    TOrviMessageDlgProcedure &FProcedure;
};
