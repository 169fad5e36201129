#pragma once
// Runs data interfaces on the server for a form, list, dialog or designer: a
// interface reference (template id or "self", interface name) becomes the "query"
// address of "t/<id>/<name>" or "<self template>/<name>" (each part encoded
// as a path segment), the query parameters are posted as "queryParams", and
// the answer becomes the result of the interface's kind. Auto numbers give their
// code; every other result is owned by the manager until it is destroyed,
// so repeated runs give new objects that all stay valid. Kinds of interfaces come
// from the data-interface catalogue.
//
// Threads: runs may come from the main thread and from data-interface worker
// threads. The exchange takes no lock; results are added under FLock. A
// reference-counted manager (TOrviAutoIntfRunSpecManager, made with spNew)
// lives while any runner holds a reference, so a view closed during a run
// frees it after the last runner. The catalogue is loaded on the main thread.

#include "OrviDataSpecType.h"
#include "OrviNotRefIntfObject.h"
#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <vector>

class IOrviCallBackControllor;
class TOrviDataSpecCatalogManager;
class TOrviDataSpecResult;
class TOrviDropListSpecResult;
class TOrviListSelectSpecResult;
class TOrviQueryFuncDataSrc;
class TOrviTreeListSelectSpecResult;
struct TOrviDataSpecItem;

class IOrviFuncInterfaceResultBuilder : public virtual IInterface
{
public:
    virtual void Clear() = 0;
    virtual TOrviDataSpecType GetSpecType(const QString &ATemplateId, const QString &ASpecName) = 0;
    virtual TOrviDropListSpecResult *GetDropListSpecByUrl(const QString &AUrl, const QString &AQueryParams,
                                                          IOrviCallBackControllor *AController) = 0;
    virtual TOrviDropListSpecResult *GetDropListSpec(const QString &ATemplateId, const QString &ASpecName,
                                                     IOrviCallBackControllor *AController,
                                                     const QString &AQueryParams) = 0;
    virtual TOrviDropListSpecResult *GetDropListSpec(const TOrviQueryFuncDataSrc &ADataSrc,
                                                     const QString &AQueryParams,
                                                     IOrviCallBackControllor *AController) = 0;
    virtual TOrviListSelectSpecResult *GetListSelectSpec(const QString &ATemplateId, const QString &ASpecName,
                                                         IOrviCallBackControllor *AController,
                                                         const QString &AQueryParams) = 0;
    virtual TOrviListSelectSpecResult *GetListSelectSpec(const TOrviQueryFuncDataSrc &ADataSrc,
                                                         const QString &AQueryParams,
                                                         IOrviCallBackControllor *AController) = 0;
    virtual TOrviTreeListSelectSpecResult *GetTreeListSelectSpec(const QString &ATemplateId, const QString &ASpecName,
                                                                 const QString &AQueryParams) = 0;
    virtual TOrviTreeListSelectSpecResult *GetTreeListSelectSpec(const QString &ATemplateId, const QString &ASpecName,
                                                                 const QString &AQueryParams,
                                                                 IOrviCallBackControllor *AController) = 0;
    virtual TOrviTreeListSelectSpecResult *GetTreeListSelectSpec(const TOrviQueryFuncDataSrc &ADataSrc,
                                                                 const QString &AQueryParams) = 0;
    virtual void GetAutoCodeSpecResult(const QString &ATemplateId, const QString &ASpecName, QString &ACode,
                                       const QString &AQueryParams) = 0;
    virtual void GetAutoCodeSpecResult(const TOrviQueryFuncDataSrc &ADataSrc, const QString &AQueryParams,
                                       QString &ACode) = 0;
    virtual void GetSysVarSpecResult(const TOrviQueryFuncDataSrc &ADataSrc, QString &AValue) = 0;
};

class TOrviRunSpecManager : public TOrviNotRefIntfObject, public IOrviFuncInterfaceResultBuilder
{
public:
    // Owns the catalogue it creates later.
    TOrviRunSpecManager();
    // Uses the catalogue without owning it.
    explicit TOrviRunSpecManager(TOrviDataSpecCatalogManager *ACatalog);
    TOrviRunSpecManager(TOrviDataSpecCatalogManager *ACatalog, const QString &ASelfTemplateName,
                        const TOrviBizPageService &ABizPageService);
    ~TOrviRunSpecManager() override;

    // The run address becomes the "query" rule, the list address "formList".
    void InitBizPageService(const TOrviBizPageService &ABizPageService);
    const TOrviBizPageService &BizPageService() const { return FPageServices; }
    void InitSelfTemplateName(const QString &AName) { FSelfTemplateName = AName; }
    const QString &SelfTemplateName() const { return FSelfTemplateName; }
    // Creates, loads and owns a catalogue when there is none. Main thread.
    void InitDataSpecCataList();
    TOrviDataSpecCatalogManager *DataSpecCatalogList() const { return FDataSpecCatalogList; }
    const QString &RunDataSpecUrl() const { return FRunDataSpecUrl; }

    // IOrviFuncInterfaceResultBuilder. Runs raise "执行数据接口时出错，原因是
    // 未替换self属性，请联系开发人员检查!" for "self" without a self template
    // name and "数据接口ID[<name>]查询结果为空" for an empty answer; a
    // controller that no longer accepts, or an answer that is no JSON (not
    // for auto numbers), gives nothing. A controller that stops accepting
    // while the run is out abandons its exchange (the connection closes).
    void Clear() override {}
    // Loads the catalogue first; the catalogue raises for a missing interface.
    TOrviDataSpecType GetSpecType(const QString &ATemplateId, const QString &ASpecName) override;
    // Posts to AUrl as it is.
    TOrviDropListSpecResult *GetDropListSpecByUrl(const QString &AUrl, const QString &AQueryParams,
                                                  IOrviCallBackControllor *AController) override;
    TOrviDropListSpecResult *GetDropListSpec(const QString &ATemplateId, const QString &ASpecName,
                                             IOrviCallBackControllor *AController,
                                             const QString &AQueryParams) override;
    TOrviDropListSpecResult *GetDropListSpec(const TOrviQueryFuncDataSrc &ADataSrc, const QString &AQueryParams,
                                             IOrviCallBackControllor *AController) override;
    TOrviListSelectSpecResult *GetListSelectSpec(const QString &ATemplateId, const QString &ASpecName,
                                                 IOrviCallBackControllor *AController,
                                                 const QString &AQueryParams) override;
    TOrviListSelectSpecResult *GetListSelectSpec(const TOrviQueryFuncDataSrc &ADataSrc, const QString &AQueryParams,
                                                 IOrviCallBackControllor *AController) override;
    TOrviTreeListSelectSpecResult *GetTreeListSelectSpec(const QString &ATemplateId, const QString &ASpecName,
                                                         const QString &AQueryParams) override;
    TOrviTreeListSelectSpecResult *GetTreeListSelectSpec(const TOrviQueryFuncDataSrc &ADataSrc,
                                                         const QString &AQueryParams) override;
    // Empty when there is no code.
    void GetAutoCodeSpecResult(const QString &ATemplateId, const QString &ASpecName, QString &ACode,
                               const QString &AQueryParams) override;
    void GetAutoCodeSpecResult(const TOrviQueryFuncDataSrc &ADataSrc, const QString &AQueryParams,
                               QString &ACode) override;
    TOrviTreeListSelectSpecResult *GetTreeListSelectSpec(const QString &ATemplateId, const QString &ASpecName,
                                                         const QString &AQueryParams,
                                                         IOrviCallBackControllor *AController) override;
    // The same run with a controller.
    void GetAutoCodeSpecResult(const QString &ATemplateId, const QString &ASpecName, QString &ACode,
                               const QString &AQueryParams, IOrviCallBackControllor *AController);
    // Always of the global template, without parameters.
    void GetSysVarSpecResult(const TOrviQueryFuncDataSrc &ADataSrc, QString &AValue) override;

    // Raises "模板[Id:<id>]的数据接口<name>没有找到!" when the catalogue lacks it.
    TOrviDataSpecItem &GetSpecDefineProtype(const QString &ATemplateId, const QString &ASpecName) const;
    TOrviDataSpecItem &GetSpecDefineProtype(const TOrviQueryFuncDataSrc &ADataSrc) const;

    // How many results the manager holds.
    int ResultCount() const;

protected:
    // Called by every constructor: nothing here; the reference-counted
    // kind switches counting on.
    virtual void SetupRefCount() {}

private:
    QString SpecUrl(const QString &ATemplateId, const QString &ASpecName) const;
    QString RunSpecText(const QString &AUrl, const QString &AQueryParams, const QString &AEmptyName,
                        IOrviCallBackControllor *AController) const;
    template <class TResult>
    TResult *RunSpec(const QString &AUrl, const QString &ASpecName, const QString &AQueryParams,
                     IOrviCallBackControllor *AController, const QString &AEmptyName);
    template <class TResult>
    TResult *RunSpec(const QString &ATemplateId, const QString &ASpecName, const QString &AQueryParams,
                     IOrviCallBackControllor *AController);
    TOrviDataSpecResult *AddResult(std::unique_ptr<TOrviDataSpecResult> AResult);

    mutable std::mutex FLock;
    QString FDataSpecListUrl;
    QString FRunDataSpecUrl;
    QString FSelfTemplateName;
    TOrviBizPageService FPageServices;
    // Runs on worker threads may end after the page: they keep its service.
    std::shared_ptr<TOrviPageService> FPageServiceHold;
    std::unique_ptr<TOrviDataSpecCatalogManager> FOwnedCatalogList;
    TOrviDataSpecCatalogManager *FDataSpecCatalogList = nullptr;
    std::vector<std::unique_ptr<TOrviDataSpecResult>> FAllSpecList;
};

// Made with spNew: freed with its last reference.
class TOrviAutoIntfRunSpecManager : public TOrviRunSpecManager
{
public:
    TOrviAutoIntfRunSpecManager();
    explicit TOrviAutoIntfRunSpecManager(TOrviDataSpecCatalogManager *ACatalog);
    TOrviAutoIntfRunSpecManager(TOrviDataSpecCatalogManager *ACatalog, const QString &ASelfTemplateName,
                                const TOrviBizPageService &ABizPageService);

protected:
    void SetupRefCount() override { SetHasRef(true); }
};

// Makes the manager that runs data interfaces for a view.
class TOrviRunSpecManagerCreator
{
public:
    TOrviRunSpecManagerCreator() = delete;

    // In design mode the data-interface catalogue is loaded at once; at run
    // time it waits for the first need.
    static std::unique_ptr<TOrviRunSpecManager> Create(const TOrviBizPageService &APageService, bool IsRunTime);
};
