#pragma once
// Adds the common Cut, Copy and Paste entries to a form grid's popup menu.
// The grid is each entry's tag; the menu is borrowed.

#include "OrviMenuItemConstructor.h"

#include <QtCore/QPointer>

class TGxCustomGrid;

class TOrviGridCommPopupMenuControllor : public TOrviMenuItemConstructor
{
public:
    explicit TOrviGridCommPopupMenuControllor(QMenu &APopupMenu);

    QAction *AddMenuItem(const QString &ACaption, int AImgIndex, const QVariant &ATag, const TOrviMenuClick &AClick);
    QAction *AddSpace();
    // "剪切" (24) unless read-only, "复制" (25), "粘贴" (26) unless read-only,
    // then a separator. Paste fits the heights of the pasted rows.
    void Update(TGxCustomGrid &AGrid, bool IsReadOnly);

private:
    QPointer<QMenu> FPopupMenu;
};
