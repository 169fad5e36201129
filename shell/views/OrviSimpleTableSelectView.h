#pragma once
// The table-select drop-down used as a question: Select drops it under a
// control or a grid cell and waits, running the application's events,
// until the user has accepted a table (which the handler may refuse) or
// the drop-down is gone.

#include "TableSelectBaseView.h"

#include <functional>

class IOrviBizClass;
class IOrviBizTemplate;
class TGxCell;
class TOrviSimpleTableSelectView;

// IsAccept is true on entry; clearing it keeps the view open.
using TOrviAcceptSelectEvent = std::function<void(TOrviSimpleTableSelectView *Sender, IOrviBizTemplate *ATemplate,
                                                  IOrviBizClass *ATable, bool &IsAccept)>;

class TOrviSimpleTableSelectView : public TTableSelectBaseView
{
    Q_OBJECT
public:
    using TTableSelectBaseView::TTableSelectBaseView;

    // AHandler stands in for OnAcceptSelect during the call. True when a
    // table was accepted.
    bool Select(QWidget &APopupCtrl, IOrviBizTemplate *&ATemplate, IOrviBizClass *&ATable, QString &ATablePath,
                const TOrviAcceptSelectEvent &AHandler);
    bool Select(const TGxCell &APopupCell, IOrviBizTemplate *&ATemplate, IOrviBizClass *&ATable, QString &ATablePath,
                const TOrviAcceptSelectEvent &AHandler);

    TGxTreeNode *SelectedNode() const { return FSelectedNode; }

    TOrviAcceptSelectEvent OnAcceptSelect;

protected:
    void AcceptCurrentNode() override;

private:
    bool RunSelect(const std::function<void()> &APopup, IOrviBizTemplate *&ATemplate, IOrviBizClass *&ATable,
                   QString &ATablePath, const TOrviAcceptSelectEvent &AHandler);

    TGxTreeNode *FSelectedNode = nullptr;
};
