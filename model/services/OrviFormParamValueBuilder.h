#pragma once
// The name/value list that prefills a new form: from the list it was
// created in (the selected category-tree node and the default filters),
// from query parameters, or from a JSON object of initial values. Each
// result belongs to the caller.

#include "JsonNode.h"

#include <functional>
#include <memory>

class QWidget;
class TOrviFilterManager;
class TOrviFormListViewQueryInfo;
class TOrviParamValueList;
class TOrviQueryParamManager;
class TOrviRunSpecManager;
class TOrviTableMap;

// The category tree panel beside a list (form lists, list-select dialogs):
// bound to the list's master table, data-interface runner and category
// filters, built in a host control from the list's "sortTreeDefine"; its
// selected nodes become the filters, and the values they imply prefill a new
// form. The panel is installed at start-up (SetMaker); until then Create
// gives none and the lists keep the panel's area hidden. Main thread.
class IOrviSortTreeView
{
public:
    using TMaker = std::function<std::unique_ptr<IOrviSortTreeView>()>;

    virtual ~IOrviSortTreeView() = default;

    static void SetMaker(TMaker AMaker);
    static bool HasMaker();
    // None without a maker.
    static std::unique_ptr<IOrviSortTreeView> Create();

    // Each borrowed.
    virtual void InitMasterTable(TOrviTableMap *ATableMap) = 0;
    virtual void InitSortFilterManager(TOrviFilterManager *ASortFilterManager) = 0;
    virtual void InitRunSpecManager(TOrviRunSpecManager *ARunSpecManager) = 0;
    virtual void SetNodeImageIndex(int AImageIndex) = 0;
    // True when a panel was built in AParent, AWidth wide unless the
    // definition says otherwise.
    virtual bool InitSortTree(const plat::JsonPtr &ASortInfoJo, QWidget *AParent, int AWidth) = 0;
    // The panel shows nothing worth choosing.
    virtual bool CanHideView() = 0;
    virtual void Resize() = 0;
    virtual void GetNewFormParams(TOrviParamValueList &AParamList) = 0;

    // The panel changed the category filters.
    std::function<void()> OnNoticfyUpdate;
};

class TOrviFormParamValueBuilder
{
public:
    TOrviFormParamValueBuilder() = delete;

    // The tree node's values, then each default filter's first compared
    // value for a field the tree set nothing for; nothing when no value results.
    static std::unique_ptr<TOrviParamValueList> BuildNewFormParamList(IOrviSortTreeView *ASortTreeView,
                                                                      TOrviFormListViewQueryInfo &AQueryInfo);
    // Nothing without parameters or for none.
    static std::unique_ptr<TOrviParamValueList> Build(const TOrviQueryParamManager *AQueryParams);
    // Every member's value as text, in order; nothing without an object, an
    // empty list for an empty one.
    static std::unique_ptr<TOrviParamValueList> Build(const plat::JsonPtr &AInitValuesJo);
};
