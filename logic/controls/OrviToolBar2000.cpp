#include "OrviToolBar2000.h"

#include <algorithm>

#include "OrviComponentName.h"
#include "OrviException.h"
#include "ResourceManager.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <vector>

namespace OrviToolBar2000Module {

// The image index of a button's action.
constexpr const char *ImageIndexProperty = "imageIndex";

// Takes the action out of the toolbar and the menus that hold it.
void TakeOut(QAction *AItem)
{
    for (QObject *holder : AItem->associatedObjects()) {
        if (auto *toolBar = qobject_cast<QToolBar *>(holder))
            toolBar->removeAction(AItem);
        else if (auto *menu = qobject_cast<QMenu *>(holder))
            menu->removeAction(AItem);
    }
}

// Appended when AIndex is beyond the last item, else inserted at it.
void PutAt(QToolBar &AToolbar, QAction *AItem, int AIndex)
{
    const QList<QAction *> items = AToolbar.actions();
    if (AIndex >= 0 && AIndex < items.size())
        AToolbar.insertAction(items.at(AIndex), AItem);
    else
        AToolbar.addAction(AItem);
}

} // namespace OrviToolBar2000Module

// The submenus the fixer made, each with its caption and its parent (none
// for the control's root), in the order they were made.
class TOrviToolBar2000::TGroupFixer
{
public:
    explicit TGroupFixer(QToolBar &AToolbar) : FToolbar(AToolbar) {}

    void Fixed(const TOrviToolBar2000 &AOwner);

private:
    struct TGroupBtn
    {
        std::unique_ptr<QMenu> Menu;
        QAction *Parent = nullptr;
        bool Stale = false;

        QAction *Item() const { return Menu->menuAction(); }
    };

    QAction *Resolve(const QString &AGroup, int AIndex);
    QAction *FindOrMake(QAction *AParent, const QString &ACaption, int AIndex);

    QToolBar &FToolbar;
    std::vector<TGroupBtn> FGroupBtnList;
};

void TOrviToolBar2000::TGroupFixer::Fixed(const TOrviToolBar2000 &AOwner)
{
    using namespace OrviToolBar2000Module;
    for (TGroupBtn &group : FGroupBtnList) {
        for (QAction *child : group.Menu->actions())
            if (!child->menu())
                group.Menu->removeAction(child);
        group.Stale = true;
    }
    for (int i = 0; i < AOwner.Count(); ++i) {
        auto *btn = static_cast<TOrviToolbar2000Btn *>(AOwner.Btns(i));
        QAction *item = btn->Item();
        QAction *submenu = btn->Group().isEmpty() ? nullptr : Resolve(btn->Group(), i);
        TakeOut(item);
        if (submenu)
            submenu->menu()->addAction(item);
        else
            PutAt(FToolbar, item, i);
    }
    std::erase_if(FGroupBtnList, [](const TGroupBtn &group) { return group.Stale; });
}

QAction *TOrviToolBar2000::TGroupFixer::Resolve(const QString &AGroup, int AIndex)
{
    QString path = AGroup;
    if (path.startsWith(u'\\'))
        path.remove(0, 1);
    if (path.endsWith(u'\\'))
        path.chop(1);
    QAction *current = nullptr;
    for (const QString &part : path.split(u'\\'))
        current = FindOrMake(current, part.trimmed(), AIndex);
    return current;
}

QAction *TOrviToolBar2000::TGroupFixer::FindOrMake(QAction *AParent, const QString &ACaption, int AIndex)
{
    for (TGroupBtn &group : FGroupBtnList)
        if (group.Parent == AParent && group.Item()->text() == ACaption) {
            group.Stale = false;
            return group.Item();
        }
    TGroupBtn group;
    group.Menu = std::make_unique<QMenu>(ACaption);
    group.Parent = AParent;
    QAction *item = group.Item();
    if (AParent)
        AParent->menu()->addAction(item);
    else
        OrviToolBar2000Module::PutAt(FToolbar, item, AIndex);
    if (auto *button = qobject_cast<QToolButton *>(FToolbar.widgetForAction(item)))
        button->setPopupMode(QToolButton::InstantPopup);
    FGroupBtnList.push_back(std::move(group));
    return item;
}

TOrviToolBar2000::TOrviToolBar2000(QToolBar &AToolbar, const QString &AName)
    : TOrviToolBar(AName), FToolbar(&AToolbar), FGroupFixer(std::make_unique<TGroupFixer>(AToolbar))
{
    // Each button shows its picture, of the image list's 16 pixels, with
    // its caption beside it; the bar keeps the height of its captions.
    AToolbar.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AToolbar.setIconSize(QSize(16, 16));
}

TOrviToolBar2000::~TOrviToolBar2000()
{
    Clear();
}

void TOrviToolBar2000::BeginUpdate()
{
    if (FToolbar)
        FToolbar->setUpdatesEnabled(false);
}

void TOrviToolBar2000::EndUpdate()
{
    if (FToolbar)
        FToolbar->setUpdatesEnabled(true);
}

std::unique_ptr<TOrviToolBarBtn> TOrviToolBar2000::CreateBtn()
{
    auto *item = new QAction(FToolbar);
    auto btn = std::make_unique<TOrviToolbar2000Btn>(*this, item);
    btn->SetDisplayMode(cdmText);
    QObject::connect(item, &QAction::triggered, [raw = btn.get()] { raw->Click(); });
    return btn;
}

void TOrviToolBar2000::SetVisible(bool AVisible)
{
    if (FToolbar)
        FToolbar->setVisible(AVisible);
}

void TOrviToolBar2000::MoveTo(TOrviToolBarBtn *ABtn, int ANewIndex)
{
    const int index = IndexOf(ABtn);
    if (index >= 0 && index != ANewIndex && ANewIndex < Count())
        Move(index, ANewIndex);
    if (!FToolbar)
        return;
    const QList<QAction *> items = FToolbar->actions();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i)->objectName() == ABtn->Name()) {
            if (i != ANewIndex && ANewIndex < items.size()) {
                FToolbar->removeAction(items.at(i));
                OrviToolBar2000Module::PutAt(*FToolbar, items.at(i), ANewIndex);
            }
            return;
        }
}

// The control's own items come before the buttons; a rebuild starts after them.
int TOrviToolBar2000::GetStartInsertPosition() const
{
    if (!FToolbar)
        return 0;
    const QList<QAction *> items = FToolbar->actions();
    return int(std::count_if(items.begin(), items.end(), [this](const QAction *AItem) {
        for (int i = 0; i < Count(); ++i)
            if (const auto *btn = dynamic_cast<const TOrviToolbar2000Btn *>(Btns(i)); btn && btn->Item() == AItem)
                return false;
        return true;
    }));
}

void TOrviToolBar2000::Fixedup()
{
    if (!FToolbar)
        return;
    BeginUpdate();
    try {
        FGroupFixer->Fixed(*this);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TOrviToolBar2000::AutoHide()
{
    if (!FToolbar)
        return;
    const QList<QAction *> items = FToolbar->actions();
    SetVisible(std::any_of(items.begin(), items.end(), [](const QAction *item) { return item->isVisible(); }));
}

TOrviToolbar2000Btn::TOrviToolbar2000Btn(TOrviToolBar2000 &AOwner, QAction *AItem) : FItem(AItem), FOwner(AOwner) {}

TOrviToolbar2000Btn::~TOrviToolbar2000Btn()
{
    delete FItem.data();
}

QString TOrviToolbar2000Btn::Name() const
{
    return FItem ? FItem->objectName() : QString();
}

void TOrviToolbar2000Btn::SetName(const QString &AValue)
{
    if (!IsValidComponentName(AValue))
        throw EOrviException::CreateFmt(QStringLiteral("按钮内部ID名[%1]出错，请联系开发人员检查!"), false, AValue);
    if (FItem)
        FItem->setObjectName(AValue);
}

void TOrviToolbar2000Btn::Update()
{
    if (!FItem)
        return;
    if (FItem->text() != Caption())
        FItem->setText(Caption());
    FItem->setCheckable(AutoCheck());
    FItem->setEnabled(Enabled());
    if (FItem->isVisible() != Visible()) {
        FItem->setVisible(Visible());
        FOwner.AutoHide();
    }
    FItem->setProperty(OrviToolBar2000Module::ImageIndexProperty, ImageIndex());
    FItem->setIcon(TResourceManager::BizViewIcon(ImageIndex()));
    FItem->setChecked(Checked());
}
