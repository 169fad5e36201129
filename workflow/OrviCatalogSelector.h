#pragma once
// The catalogue picker of the process rule designer: the catalogue tree
// table's field "m_name" names the tree data interface whose nodes are the
// catalogues; the dialog ("树形列表") is made once, owned, over a run
// manager given by the caller or made (and owned) on first use; it is a
// window of its own, as the template designers' catalogue picker's is. A
// choice reaches OnSelectCatalog with the node's caption and id. Main
// thread.

#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TOrviRunSpecManager;
class TOrviTableMap;
class TTreeDataListSelectView;

class TOrviCatalogSelector : public TOrviBizPageServiceWrapper
{
public:
    TOrviCatalogSelector();
    ~TOrviCatalogSelector() override;
    TOrviCatalogSelector(const TOrviCatalogSelector &) = delete;
    TOrviCatalogSelector &operator=(const TOrviCatalogSelector &) = delete;

    // Both borrowed; without a manager the selector makes its own.
    void Init(TOrviTableMap &ACatalogTableMap, TOrviRunSpecManager *ARunSpecManager);
    // A table without "m_name" shows "目录树表中Name字段为空, 请检查!", a
    // field without an interface "目录树Name字段未绑定数据接口，请检查!";
    // otherwise the dialog opens with ADefaultId ticked.
    void Select(const QString &ADefaultId);

    std::function<void(const QString &ACaption, const QString &AId)> OnSelectCatalog;

private:
    TOrviTableMap *FCatalogTableMap = nullptr;
    TOrviRunSpecManager *FRunSpecManager = nullptr;
    std::unique_ptr<TOrviRunSpecManager> FOwnRunSpecManager;
    std::unique_ptr<TTreeDataListSelectView> FCatalogView;
};
