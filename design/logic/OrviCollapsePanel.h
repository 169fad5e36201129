#pragma once
// A case panel of the business code block editor: a title at (5, 3), a
// toggle and a content widget. Expanded, the content stands at (1, 26),
// as wide as the panel less 2, and the panel is the content's height + 30
// high; collapsed, the content is hidden and the panel 26 high. A panel may
// carry a one-line read-only mirror of a text, shown while collapsed. Each
// switch outside the shared update bracket reports through OnSwitched (the
// stack then lays out again from the panel).

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class TOrviUpdateController;

class TOrviCollapsePanel : public QWidget
{
public:
    TOrviCollapsePanel(QWidget *AParent, const char *AName, const QString &ATitle,
                       TOrviUpdateController &AUpdateCtrler);

    // The content, owned by the panel from now on; its height is kept.
    void SetContent(QWidget &AContent);
    QWidget *Content() const { return FContent; }
    // Adds the mirror, ending AMirrorRightGap pixels before the right edge.
    QLineEdit &AddMirror(int AMirrorRightGap = 0);
    void SetMirrorRightGap(int AValue);
    void SetMirrorText(const QString &AText);
    QLabel &Title() const { return *FTitle; }
    QToolButton &Toggle() const { return *FToggle; }
    // Where the toggle stands for the panel's width, also before a pending
    // resize reached the panel.
    int ToggleLeft() const;

    bool IsExpanded() const { return FIsExpanded; }
    void SetExpanded(bool AValue);
    void Switch() { SetExpanded(!FIsExpanded); }
    // Whether the toggle is offered (a panel always expanded has none).
    void SetCollapsible(bool AValue);
    // What an expanded panel adds to its content's height (30 unless set).
    void SetExpandedExtra(int AValue) { FExpandedExtra = AValue; }

    std::function<void()> OnSwitched;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void PlaceContent();

    TOrviUpdateController &FUpdateCtrler;
    QLabel *FTitle;
    QToolButton *FToggle;
    QLineEdit *FMirror = nullptr;
    QWidget *FContent = nullptr;
    int FMirrorRightGap = 0;
    int FExpandedExtra = 30;
    bool FIsExpanded = true;
};
