#include "OrviMenuItemConstructor.h"

#include "ResourceManager.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace {

const char *const MenuImageIndexProp = "imageIndex";
const char *const MenuTagProp = "tag";

} // namespace

QAction *TOrviMenuItemConstructor::NewMenuItem(QMenu &AMenu, const QString &ACaption, int AImgIndex,
                                               const TOrviMenuClick &AClick, const QVariant &ATag)
{
    auto *item = new QAction(ACaption, &AMenu);
    item->setProperty(MenuImageIndexProp, AImgIndex);
    item->setIcon(TResourceManager::BizViewIcon(AImgIndex));
    if (ATag.isValid())
        item->setProperty(MenuTagProp, ATag);
    if (AClick)
        QObject::connect(item, &QAction::triggered, item, [item, AClick] { AClick(item); });
    AMenu.addAction(item);
    return item;
}

QAction *TOrviMenuItemConstructor::NewMenuItem(QMenu &AMenu, const QString &ACaption, const TOrviMenuClick &AClick)
{
    return NewMenuItem(AMenu, ACaption, -1, AClick);
}

QAction *TOrviMenuItemConstructor::NewMenuItem(QMenu &AMenu, const QString &ACaption, QAction *AClickAction)
{
    QAction *item = NewMenuItem(AMenu, AClickAction ? AClickAction->text() : ACaption, TOrviMenuClick());
    if (AClickAction)
        QObject::connect(item, &QAction::triggered, AClickAction, &QAction::trigger);
    return item;
}

QAction *TOrviMenuItemConstructor::NewSpace(QMenu &AMenu)
{
    QAction *item = AMenu.addSeparator();
    item->setText(QStringLiteral("-"));
    return item;
}

int TOrviMenuItemConstructor::ImageIndex(const QAction &AItem)
{
    const QVariant index = AItem.property(MenuImageIndexProp);
    return index.isValid() ? index.toInt() : -1;
}

QVariant TOrviMenuItemConstructor::Tag(const QAction &AItem)
{
    return AItem.property(MenuTagProp);
}
