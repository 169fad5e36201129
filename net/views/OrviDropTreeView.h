#pragma once
// The catalogue picker: a drop-down tree of nodes whose double-clicked node
// is handed to the owner by caption and note. Main thread only.

#include "OrviDropDownBaseView.h"

#include <functional>

class TVornTreeView;

// 201 by 288 with a navy one-pixel frame around a read-only tree under the
// title "目录(双击确定)". It builds itself without the popup base's steps,
// so the application's Escape and deactivation leave it alone; losing
// activation hides it.
class TOrviDropTreeView : public TOrviDropDownBaseView
{
    Q_OBJECT
public:
    // The chosen node's caption and note.
    using TOrviSelectItemEvent = std::function<void(const QString &ACaption, const QString &AId)>;

    explicit TOrviDropTreeView(QWidget *AOwner = nullptr);

    // Makes the first node in tree order whose note is AValue the current
    // row; an empty or unknown note changes nothing.
    virtual void SetDefId(const QString &AValue);
    QString TreeTitle() const;
    void SetTreeTitle(const QString &AValue);
    // Owned by the popup; the owner fills its tree.
    TVornTreeView &TreeView() const { return *FTreeView; }

    TOrviSelectItemEvent OnSelectNode;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void NodeDblClick(const QPoint &AAt);

    TVornTreeView *FTreeView;
};
