#pragma once
// The client formula editor that the list select and tree select designers
// embed in their "填表公式" page. It comes from the logic designer and is
// installed at start-up (Maker); without it the designers hide the page and
// keep the formula as read.

#include "OrviBaseDlg.h"
#include "OrviFormTemplateDesignerView.h"

#include <functional>
#include <memory>

class QTabWidget;

struct TOrviDataSpecFormulaView
{
    // The editor made inside AParent on AParam (formula JSON edited in
    // place by its Save), frameless and without its own buttons.
    using TMaker = std::function<std::unique_ptr<TOrviBaseDlg>(QWidget &AParent,
                                                               const TOrviClientFormulaViewParam &AParam)>;
    static inline TMaker Maker;
};

// A designer's formula page: shown only with an installed editor, which is
// made on the first visit; leaving the page, or saving the designer, needs
// the editor's save to succeed (else the page comes back).
class TOrviDataSpecFormulaPage
{
public:
    using TParamMaker = std::function<TOrviClientFormulaViewParam()>;

    TOrviDataSpecFormulaPage() = default;
    ~TOrviDataSpecFormulaPage() { QObject::disconnect(FConnection); }
    TOrviDataSpecFormulaPage(const TOrviDataSpecFormulaPage &) = delete;
    TOrviDataSpecFormulaPage &operator=(const TOrviDataSpecFormulaPage &) = delete;

    void Init(QTabWidget &APages, QWidget &APage, TParamMaker AParamMaker, std::function<void()> AOnChanged);
    // True without an editor.
    bool Save();

private:
    void PageChanged();

    QTabWidget *FPages = nullptr;
    QWidget *FPage = nullptr;
    TParamMaker FParamMaker;
    std::function<void()> FOnChanged;
    // For a designer without a data interface helper of its own.
    std::unique_ptr<TOrviDataSpecHelper> FDataSpecHelper;
    std::unique_ptr<TOrviBaseDlg> FView;
    bool FIsShown = false;
    QMetaObject::Connection FConnection;
};
