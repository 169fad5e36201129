#pragma once
// The change watches of an editing view. A view holds one as a member: it
// goes with the view's own part, before the widget base frees the controls,
// some of which (a combo box losing the focus) still report a change as they
// go, so that no report reaches a half-destroyed view.

#include <QtCore/QList>
#include <QtCore/QObject>

#include <functional>

class QWidget;

class TOrviChangeWatch
{
public:
    // AChanged runs on every change of the controls' values: texts of edits,
    // memos and drop-downs, chosen entries, check boxes and buttons, until
    // the watch goes.
    void Watch(const QList<QWidget *> &AControls, const std::function<void()> &AChanged);

private:
    QObject FContext;
};
