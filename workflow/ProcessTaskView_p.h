#pragma once
// The task view's update bracket and the folding panels of its executor
// page. A titled panel of the executor page whose content folds
// away: collapsed it is its title's height plus a margin, expanded a fixed
// height or, without one, its title and content's heights. The toggle's
// hint says what a click does ("展开", "收拢").

#include <QtWidgets/QWidget>

class QToolButton;

// The task view's update bracket for a scope: its handlers do nothing
// while the count is above zero.
class TOrviTaskViewUpdate
{
public:
    explicit TOrviTaskViewUpdate(int &ACount) : FCount(ACount) { ++FCount; }
    ~TOrviTaskViewUpdate() { --FCount; }
    TOrviTaskViewUpdate(const TOrviTaskViewUpdate &) = delete;
    TOrviTaskViewUpdate &operator=(const TOrviTaskViewUpdate &) = delete;

private:
    int &FCount;
};

class TOrviTaskFoldPanel : public QWidget
{
public:
    // AExpandedHeight 0: as high as title and content need.
    TOrviTaskFoldPanel(QWidget &AParent, const QString &ATitle, int ACollapsedExtra, int AExpandedHeight = 0);

    QWidget &Content() const { return *FContent; }
    QToolButton &Toggle() const { return *FToggle; }
    bool IsExpanded() const { return FIsExpanded; }
    void SetExpanded(bool AValue);

private:
    QWidget *FTitleBar;
    QToolButton *FToggle;
    QWidget *FContent;
    int FCollapsedExtra;
    int FExpandedHeight;
    bool FIsExpanded = true;
};
