#pragma once
// The name/value list that prefills a new form: from the list it was
// created in (the selected category-tree node and the default filters),
// from query parameters, or from a JSON object of initial values. Each
// result belongs to the caller.

#include "JsonNode.h"

#include <memory>

class TOrviFormListViewQueryInfo;
class TOrviParamValueList;
class TOrviQueryParamManager;

// A category tree of a form list: sets the values its selected node implies.
class TOrviSortTreeViewHelper
{
public:
    virtual ~TOrviSortTreeViewHelper() = default;
    virtual void GetNewFormParams(TOrviParamValueList &AParamList) = 0;
};

class TOrviFormParamValueBuilder
{
public:
    TOrviFormParamValueBuilder() = delete;

    // The tree node's values, then each default filter's first compared
    // value for a field the tree set nothing for; nothing when no value results.
    static std::unique_ptr<TOrviParamValueList> BuildNewFormParamList(TOrviSortTreeViewHelper *ASortTreeView,
                                                                      TOrviFormListViewQueryInfo &AQueryInfo);
    // Nothing without parameters or for none.
    static std::unique_ptr<TOrviParamValueList> Build(const TOrviQueryParamManager *AQueryParams);
    // Every member's value as text, in order; nothing without an object, an
    // empty list for an empty one.
    static std::unique_ptr<TOrviParamValueList> Build(const plat::JsonPtr &AInitValuesJo);
};
