#pragma once
// The catalogue node picker of the template property dialogs. The
// catalogue table's field "m_name" names the tree data interface that lists
// the nodes; the first pick makes a run manager over the page, runs that
// interface once and makes the tree dialog ("目录选择") once over its
// result; every pick presets the current catalogue text and shows the
// dialog, whose OK hands over the current node's caption and key. The
// dialog is a window of its own, so that it outlives whatever widget holds
// the picker. Main thread only.

#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <memory>

class TOrviQueryFuncDataSrc;
class TOrviRunSpecManager;
class TOrviTableMap;
class TTreeDataListSelectView;

class TOrviCatalogPicker
{
public:
    TOrviCatalogPicker();
    ~TOrviCatalogPicker();
    TOrviCatalogPicker(const TOrviCatalogPicker &) = delete;
    TOrviCatalogPicker &operator=(const TOrviCatalogPicker &) = delete;

    void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }
    // True when a node was chosen. A table without "m_name", a field without
    // an interface and a failed run are reported and choose nothing. The
    // table is borrowed for as long as the picker lives.
    bool Pick(const TOrviTableMap *ACatalogTableMap, const QString &ACurrentCaption, QString &ACaption, QString &AKey);

    // The tree dialog captioned ACaption over one run of the interface;
    // a failed run is shown and gives none. The manager and the source are
    // borrowed for the dialog's life.
    static std::unique_ptr<TTreeDataListSelectView> MakeCatalogView(TOrviRunSpecManager &ARunSpecManager,
                                                                    const TOrviQueryFuncDataSrc &ADataSrc,
                                                                    const QString &ACaption);

private:
    bool EnsureCatalogView(const TOrviQueryFuncDataSrc &ADataSrc);

    TOrviBizPageService FBizPageService;
    std::unique_ptr<TOrviRunSpecManager> FRunSpecManager;
    std::unique_ptr<TTreeDataListSelectView> FCatalogView;
};
