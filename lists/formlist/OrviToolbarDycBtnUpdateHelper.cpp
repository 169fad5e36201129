#include "OrviToolbarDycBtnUpdateHelper.h"

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

void TOrviToolbar2000DycBtnUpdateHelper::BeginUpdate()
{
    FNoUseItemList = std::make_unique<std::vector<QAction *>>(FDycCreatItemList);
    if (FToolBarComm)
        FToolBarComm->setUpdatesEnabled(false);
}

QAction *TOrviToolbar2000DycBtnUpdateHelper::AddBtn(int AIndex, const QString &ABtnName, const QString &ACaption,
                                                   int AImgIndex, TOrviBtnClick AOnClick,
                                                   const TOrviBtnClass &ABtnClass)
{
    QAction *item = FindDycBtn(ABtnName);
    if (item) {
        if (FNoUseItemList)
            std::erase(*FNoUseItemList, item);
        MoveBtn(item, AIndex);
    } else {
        item = CreateBtn(AIndex, ABtnName, ABtnClass);
    }
    item->setText(ACaption);
    item->setToolTip(ACaption);
    item->setProperty("imageIndex", AImgIndex);
    QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
    if (AOnClick)
        QObject::connect(item, &QAction::triggered, item, [click = std::move(AOnClick)] { click(); });
    if (auto *button = qobject_cast<QToolButton *>(FToolBarComm->widgetForAction(item)))
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return item;
}

QAction *TOrviToolbar2000DycBtnUpdateHelper::AddBtn(const QString &ABtnName, const QString &ACaption, int AImgIndex,
                                                   TOrviBtnClick AOnClick, const TOrviBtnClass &ABtnClass)
{
    return AddBtn(int(FToolBarComm->actions().size()), ABtnName, ACaption, AImgIndex, std::move(AOnClick), ABtnClass);
}

void TOrviToolbar2000DycBtnUpdateHelper::EndUpdate()
{
    if (FNoUseItemList) {
        for (auto it = FNoUseItemList->rbegin(); it != FNoUseItemList->rend(); ++it) {
            RemoveItem(*it);
            delete *it;
        }
        FNoUseItemList.reset();
    }
    if (FToolBarComm)
        FToolBarComm->setUpdatesEnabled(true);
}

int TOrviToolbar2000DycBtnUpdateHelper::GetStartIndex() const
{
    return int(FToolBarComm->actions().size()) - Count();
}

void TOrviToolbar2000DycBtnUpdateHelper::RemoveItem(QAction *AItem)
{
    std::erase(FDycCreatItemList, AItem);
}

QAction *TOrviToolbar2000DycBtnUpdateHelper::FindDycBtn(const QString &ABtnName) const
{
    const auto found = std::find_if(FDycCreatItemList.begin(), FDycCreatItemList.end(),
                                    [&](const QAction *AItem) { return AItem->objectName() == ABtnName; });
    return found == FDycCreatItemList.end() ? nullptr : *found;
}

QAction *TOrviToolbar2000DycBtnUpdateHelper::CreateBtn(int AIndex, const QString &ABtnName,
                                                       const TOrviBtnClass &ABtnClass)
{
    QAction *item = ABtnClass ? ABtnClass(*FToolBarComm) : new QAction(FToolBarComm);
    item->setObjectName(ABtnName);
    const QList<QAction *> items = FToolBarComm->actions();
    if (AIndex >= 0 && AIndex < items.size() - 1)
        FToolBarComm->insertAction(items[AIndex], item);
    else
        FToolBarComm->addAction(item);
    FDycCreatItemList.push_back(item);
    return item;
}

void TOrviToolbar2000DycBtnUpdateHelper::MoveBtn(QAction *AItem, int AIndex)
{
    QList<QAction *> items = FToolBarComm->actions();
    const int last = int(items.size()) - 1;
    const int target = std::clamp(AIndex, 0, last);
    if (items.indexOf(AItem) == target)
        return;
    FToolBarComm->removeAction(AItem);
    items.removeOne(AItem);
    if (target < items.size())
        FToolBarComm->insertAction(items[target], AItem);
    else
        FToolBarComm->addAction(AItem);
}
