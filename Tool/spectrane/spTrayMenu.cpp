#include "spTrayMenu.h"

#include "spGuardedCall_p.h"

#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>

TspTrayMenu::TspTrayMenu(TspTrayMenu *APrev, const QString &ACaption, ITrayMenuSupport *ANotify)
    : FPrev(APrev), FNotify(ANotify), FCaption(ACaption)
{
    if (FPrev)
        FPrev->FNext = TspRef<ITrayMenuItemSupport>(this);
}

void TspTrayMenu::Popup()
{
    if (!FNext)
        return;
    QMenu menu;
    FNext->InsertItems(&menu, 0);
    const QAction *chosen = menu.exec(QCursor::pos());
    const int command = chosen ? chosen->data().toInt() : 0;
    // The chain may have changed while the menu was open.
    if (command != 0 && FNext)
        FNext->ItemClick(1, command);
}

void TspTrayMenu::ClearMenus()
{
    TspRef<ITrayMenuItemSupport> entry = std::exchange(FNext, nullptr);
    while (entry) {
        entry->SetPrev(nullptr);
        entry = entry->Next();
    }
}

void TspTrayMenu::RemoveMenu()
{
    if (!FPrev)
        return;
    // Unlinking drops the reference that kept this entry alive.
    const TspRef<TspTrayMenu> self(this);
    if (FNext)
        FNext->SetPrev(FPrev);
    FPrev->FNext = std::exchange(FNext, nullptr);
    FPrev = nullptr;
}

void TspTrayMenu::ChangeNotify(ITrayMenuSupport *ANotify)
{
    FNotify = ANotify;
}

void TspTrayMenu::InsertItems(QMenu *AMenu, int AIndex)
{
    AMenu->addAction(FCaption)->setData(AIndex + 1);
    if (FNext)
        FNext->InsertItems(AMenu, AIndex + 1);
}

void TspTrayMenu::ItemClick(int AIndex, int ACommand)
{
    if (AIndex == ACommand)
        Click();
    else if (FNext)
        FNext->ItemClick(AIndex + 1, ACommand);
}

void TspTrayMenu::AddTrayMenu(const QString &ACaption, ITrayMenuSupport *ANotify)
{
    if (FNext)
        FNext->AddTrayMenu(ACaption, ANotify);
    else
        spNew<TspTrayMenu>(this, ACaption, ANotify);
}

void TspTrayMenu::RemoveTrayMenu(const QString &ACaption)
{
    if (FCaption == ACaption)
        RemoveMenu();
    else if (FNext)
        FNext->RemoveTrayMenu(ACaption);
}

void TspTrayMenu::Click()
{
    const TspRef<ITrayMenuSupport> notify = FNotify;
    if (!notify)
        return;
    // The receiver may remove this entry.
    const TspRef<TspTrayMenu> self(this);
    GuardedCall(notify.get(), [&] { notify->TrayMenuClick(this); });
}
