#pragma once
// What views use to run data interfaces. TOrviDataSpecQueryHelper runs
// drop-list and list-select interfaces in the background for type-ahead
// queries: of several runs in a row only the last one's result reaches
// OnSyncResultEvent, on the main thread; Cancel and the helper's end
// silence the runs still out. TOrviListSelectSpecQueryHelper runs one
// list-select source with a query body, blocking (Execute) or in the
// background (SyncExecute).
//
// Results received stay valid while the helper lives (they belong to the
// runner of its thread manager). Main thread only.

#include <QtCore/QString>

#include <functional>
#include <memory>

class TOrviDataSpecResult;
class TOrviDataSpecThreadManager;
class TOrviListSelectQueryInfo;
class TOrviListSelectSpecResult;
class TOrviPageInfoQueryInfo;
class TOrviQueryBaseInfo;
class TOrviQueryFuncDataSrc;
class TOrviRunSpecManager;
class TOrviWaitedSpecRunner;

class TOrviDataSpecQueryHelper;
using TOrviDataSpecResultEvent =
    std::function<void(TOrviDataSpecQueryHelper &ASender, TOrviDataSpecResult &AResult)>;

class TOrviDataSpecQueryHelper
{
public:
    // ARunSpecManager is borrowed; the background runs use a runner of
    // their own with its catalogue, template name and page service.
    explicit TOrviDataSpecQueryHelper(TOrviRunSpecManager &ARunSpecManager);
    virtual ~TOrviDataSpecQueryHelper();
    TOrviDataSpecQueryHelper(const TOrviDataSpecQueryHelper &) = delete;
    TOrviDataSpecQueryHelper &operator=(const TOrviDataSpecQueryHelper &) = delete;

    TOrviRunSpecManager &RunSpecManager() const { return FRunSpecManager; }
    // Starts a background run of a drop-list or list-select source with the
    // body's text and returns at once; other kinds start nothing. A failed
    // run calls nothing back and shows nothing.
    void SyncExecute(const TOrviQueryFuncDataSrc &ADataSpecSrc, const TOrviQueryBaseInfo &AQueryInfo);
    // Runs started so far call nothing back.
    void Cancel();
    // Whether a background run has not ended yet.
    bool IsRunning() const;

    TOrviDataSpecResultEvent OnSyncResultEvent;

private:
    std::unique_ptr<TOrviDataSpecThreadManager> FDataSpecThreadManager;
    TOrviRunSpecManager &FRunSpecManager;
};

class TOrviListSelectSpecQueryHelper : public TOrviDataSpecQueryHelper
{
public:
    // The source and the body (which may be none) are borrowed.
    TOrviListSelectSpecQueryHelper(TOrviRunSpecManager &ARunSpecManager, const TOrviQueryFuncDataSrc &ADataSpecSrc,
                                   TOrviListSelectQueryInfo *AQueryInfo);
    ~TOrviListSelectSpecQueryHelper() override;

    const TOrviQueryFuncDataSrc &DataSpecSrc() const { return FDataSpecSrc; }
    TOrviListSelectQueryInfo *QueryInfo() const { return FQueryInfo; }

    // A blocking run with the body's text (without a body, a default one
    // of page info alone); whether the page goes along is the body's
    // business, not IsUsePageInfo's. Raises what the runner raises; none
    // for an answer that is no JSON.
    TOrviListSelectSpecResult *Execute(bool IsUsePageInfo);
    // From now on Execute goes through ARunner (borrowed): on its threads,
    // waited for with the main loop running, none while a run is out.
    void RunOnThread(TOrviWaitedSpecRunner &ARunner) { FWaitedRunner = &ARunner; }
    void SyncExecute(const TOrviQueryBaseInfo &AQueryInfo);
    // Empty for a source of the global template, the runner's template for
    // "self" in any case, else the source's template name.
    QString GetDataSpecSrcOwnerTemplateName() const;

private:
    const TOrviQueryBaseInfo &QueryBody();

    const TOrviQueryFuncDataSrc &FDataSpecSrc;
    std::unique_ptr<TOrviPageInfoQueryInfo> FDefQueryInfo;
    TOrviListSelectQueryInfo *FQueryInfo;
    TOrviWaitedSpecRunner *FWaitedRunner = nullptr;
};
