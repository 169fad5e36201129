#pragma once
// Runs data interfaces for the administration views over their page
// service: drop lists (by source, or by a global interface's name) and the
// list-select dialog over a global list-select interface. Results belong
// to the executor's run-spec manager and stay valid while the executor
// lives. Main thread.

#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TOrviDataRow;
class TOrviDropListSpecResult;
class TOrviListSelectSpecResult;
class TOrviQueryFuncDataSrc;
class TOrviRunSpecManager;

class TOrviDataSrcExecutor : public TOrviBizPageServiceWrapper
{
public:
    TOrviDataSrcExecutor();
    ~TOrviDataSrcExecutor() override;

    // The first call makes the run-spec manager on the page service; later
    // calls change nothing.
    void InitBizPageService(const TOrviBizPageService &ABizPageService) override;

    // A failed run is shown after "查询下拉菜单时出错！" and answers false.
    bool GetDropList(const TOrviQueryFuncDataSrc &ADataSrc, const QString &AQueryString,
                     TOrviDropListSpecResult *&ADataSrcResult);
    bool GetDropList(const QString &AGlobleDropName, const QString &AQueryString,
                     TOrviDropListSpecResult *&ADataSrcResult);
    // The query: a list-select body without page information whose one
    // parameter is AParamName = AParamValue.
    bool GetDropList(const QString &AGlobleDropName, const QString &AParamName, const QString &AParamValue,
                     TOrviDropListSpecResult *&ADataSrcResult);
    // The dialog over the first page of the interface: false when the run
    // gives nothing or the dialog is cancelled; else ADataRowList holds the
    // chosen rows (one unless IsMuiltSelect) of ADataSrcResult's table. Run
    // failures raise.
    bool GetListSelect(const QString &AGlobleListSelectName, std::vector<TOrviDataRow *> &ADataRowList,
                       bool IsMuiltSelect, TOrviListSelectSpecResult *&ADataSrcResult);
    // ADataRow is the first chosen row.
    bool GetListSelect(const QString &AGlobleListSelectName, TOrviDataRow *&ADataRow,
                       TOrviListSelectSpecResult *&ADataSrcResult);

private:
    TOrviRunSpecManager &RunSpecManager() const;

    std::unique_ptr<TOrviRunSpecManager> FRunSpecManager;
};
