#pragma once
// Builds popup menu items. An item is a QAction owned by its menu; its
// image index and tag travel as the action's properties "imageIndex" and
// "tag" (an item without a tag has none).

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

class QAction;
class QMenu;

using TOrviMenuClick = std::function<void(QAction *)>;

class TOrviMenuItemConstructor
{
public:
    // Appended to AMenu; the tag is set only when ATag is valid.
    static QAction *NewMenuItem(QMenu &AMenu, const QString &ACaption, int AImgIndex, const TOrviMenuClick &AClick,
                                const QVariant &ATag = {});
    static QAction *NewMenuItem(QMenu &AMenu, const QString &ACaption, const TOrviMenuClick &AClick);
    // Bound to AClickAction, whose caption it shows; without one, ACaption.
    static QAction *NewMenuItem(QMenu &AMenu, const QString &ACaption, QAction *AClickAction);
    static QAction *NewSpace(QMenu &AMenu);

    // -1 for an item without an image.
    static int ImageIndex(const QAction &AItem);
    static QVariant Tag(const QAction &AItem);
};
