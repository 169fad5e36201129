#pragma once
// The toolbar model on a QToolBar: each button is a QAction whose
// objectName is the button's name, and a button with a group path sits in
// a drop-down submenu per part of the path ("A\B" is B inside A). The
// toolbar control is borrowed; the actions and submenus made here are
// freed with their button or their group.

#include "OrviToolBar.h"

#include <QtCore/QPointer>

#include <memory>

class QAction;
class QToolBar;

class TOrviToolBar2000 : public TOrviToolBar
{
public:
    explicit TOrviToolBar2000(QToolBar &AToolbar, const QString &AName = QString());
    ~TOrviToolBar2000() override;

    QToolBar *Control() const { return FToolbar; }

    void BeginUpdate() override;
    void EndUpdate() override;
    // A text button (QAction) of the control, not yet in any place.
    std::unique_ptr<TOrviToolBarBtn> CreateBtn() override;
    void SetVisible(bool AVisible) override;
    void MoveTo(TOrviToolBarBtn *ABtn, int ANewIndex) override;
    // The number of the control's items that are no buttons of this toolbar.
    int GetStartInsertPosition() const override;
    // Nests grouped buttons into their submenus, the others into the
    // control at their index; groups left without buttons are freed.
    void Fixedup() override;
    void AutoHide() override;

private:
    class TGroupFixer;

    QPointer<QToolBar> FToolbar;
    std::unique_ptr<TGroupFixer> FGroupFixer;
};

// A button of a TOrviToolBar2000 and the action it owns.
class TOrviToolbar2000Btn : public TOrviDelayLoadToolBarBtn
{
public:
    TOrviToolbar2000Btn(TOrviToolBar2000 &AOwner, QAction *AItem);
    ~TOrviToolbar2000Btn() override;

    QAction *Item() const { return FItem; }
    QString Name() const override;
    // A name that is no valid component name raises
    // "按钮内部ID名[<name>]出错，请联系开发人员检查!".
    void SetName(const QString &AValue) override;
    // Caption (when it differs), auto-check, enabled, visible, image index
    // and checked go onto the action; a change of visibility hides or shows
    // the control as AutoHide says.
    void Update() override;

private:
    QPointer<QAction> FItem;
    TOrviToolBar2000 &FOwner;
};
