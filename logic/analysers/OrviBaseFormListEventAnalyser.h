#pragma once
// The analyser of lists of a template's forms: the data-list analyser with
// the template (its main table, for the tree keys of new forms) and the
// double click on a row, which runs "onFormListRowDbClick" as a queued
// task titled "双击行"; a second double click replaces the task still
// waiting. Main thread.

#include "OrviDataListEventAnalyser.h"

#include "spInterface.h"

class IOrviBizClass;
class TOrviASingletonEventTask;
class TOrviBizField;

class TOrviBaseFormListEventAnalyser : public TOrviDataListEventAnalyser
{
public:
    explicit TOrviBaseFormListEventAnalyser(TOrviBizView &AViewAccess);
    ~TOrviBaseFormListEventAnalyser() override;

    // The list's template as a business class; borrowed.
    IOrviBizClass *BizTemplate() const { return FBizTemplate; }

    virtual void UpdatePermissionList(const TOrviFormPermissions *APermissionList) { (void)APermissionList; }
    // Queues the double-click handler when it has code blocks. Answers true.
    virtual bool BizObjectRowDblClick(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *AObjectRow,
                                      TOrviBizField *AField);
    virtual void InitParam(const TOrviClientFormula &AClientFormula, IOrviBizClass *ABizTemplate,
                           const TOrviFormPermissions *APermissionList);
    // A double-click task waits or runs; the list keeps its linked rows
    // meanwhile.
    bool DblClicking() const { return bool(FDblClickTask); }

    std::unique_ptr<TOrviParamBindManager> GetSiblingFormParamBinds() override;
    std::unique_ptr<TOrviParamBindManager> GetChildFormParamBinds() override;

private:
    TspRef<TOrviASingletonEventTask> FDblClickTask;
    IOrviBizClass *FBizTemplate = nullptr;
};
