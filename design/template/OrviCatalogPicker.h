#pragma once
// The catalogue node picker of the template property dialogs. The
// catalogue table's field "m_name" names the tree data interface that lists
// the nodes; the first pick makes a run manager over the page, runs that
// interface once and makes the tree dialog ("目录选择") once over its
// result; every pick presets the current catalogue text and shows the
// dialog. The tree dialog is installed at start-up (SetTreeSelectViewMaker);
// without one a pick checks the table and opens nothing. Main thread only.

#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class QWidget;
class TOrviQueryFuncDataSrc;
class TOrviRunSpecManager;
class TOrviTableMap;
class TOrviTreeListSelectSpecResult;

// The tree list-select dialog as the picker drives it.
class IOrviTreeSelectView
{
public:
    virtual ~IOrviTreeSelectView() = default;
    virtual void SetCaption(const QString &ACaption) = 0;
    // Shows the result's tree for choosing one node.
    virtual void UpdateView(TOrviTreeListSelectSpecResult &ASpec) = 0;
    // Ticks the node whose text is ADefValue.
    virtual void SetDefValue(const QString &ADefValue) = 0;
    // Modal; on OK the chosen node's caption and key went to OnSelect.
    virtual bool ShowDlg() = 0;

    std::function<void(const QString &ACaption, const QString &AKey)> OnSelect;
};

class TOrviCatalogPicker
{
public:
    // A new dialog over the tree interface of ADataSrc, which AManager runs
    // when the dialog loads deeper levels; both outlive the dialog.
    using TTreeSelectViewMaker = std::function<std::unique_ptr<IOrviTreeSelectView>(
        QWidget *AOwner, TOrviRunSpecManager &AManager, const TOrviQueryFuncDataSrc &ADataSrc)>;

    explicit TOrviCatalogPicker(QWidget *AOwner);
    ~TOrviCatalogPicker();
    TOrviCatalogPicker(const TOrviCatalogPicker &) = delete;
    TOrviCatalogPicker &operator=(const TOrviCatalogPicker &) = delete;

    // Replaces what is installed; an empty function removes it.
    static void SetTreeSelectViewMaker(TTreeSelectViewMaker AMaker);

    void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }
    // True when a node was chosen. A table without "m_name", a field without
    // an interface and a failed run are reported and choose nothing.
    bool Pick(const TOrviTableMap *ACatalogTableMap, const QString &ACurrentCaption, QString &ACaption, QString &AKey);

private:
    bool EnsureCatalogView(const TOrviQueryFuncDataSrc &ADataSrc);

    QWidget *FOwner;
    TOrviBizPageService FBizPageService;
    std::unique_ptr<TOrviRunSpecManager> FRunSpecManager;
    std::unique_ptr<IOrviTreeSelectView> FCatalogView;
};
