#pragma once
// The tray icon's right-click menu: a chain of entries hanging from a root
// entry that has no caption and no receiver. Each entry holds a counted
// reference to the next one (which keeps the rest of the chain alive) and
// a plain pointer to the previous one. Operations run along the chain.

#include "spCustomObject.h"

#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QMenu;
QT_END_NAMESPACE

class ITrayMenu;
class TspTrayMenu;

// Given by the program for each entry.
class ITrayMenuSupport : public virtual IInterface
{
public:
    virtual void TrayMenuClick(ITrayMenu *AMenu) = 0;
};

class ITrayMenu : public virtual IInterface
{
public:
    virtual QString GetCaption() = 0;
    virtual void SetCaption(const QString &AValue) = 0;
    // Unlinks the entry from its chain.
    virtual void RemoveMenu() = 0;
    virtual void ChangeNotify(ITrayMenuSupport *ANotify) = 0;
};

class ITrayMenuItemSupport : public virtual IInterface
{
public:
    // Adds this entry and those behind it to AMenu, this one at AIndex with
    // the command number AIndex + 1.
    virtual void InsertItems(QMenu *AMenu, int AIndex) = 0;
    // Clicks the entry whose number, counting this one as AIndex, is ACommand.
    virtual void ItemClick(int AIndex, int ACommand) = 0;
    virtual void SetPrev(TspTrayMenu *APrev) = 0;
    // Appends a new entry at the end of the chain.
    virtual void AddTrayMenu(const QString &ACaption, ITrayMenuSupport *ANotify) = 0;
    // Removes the first entry from here on whose caption is exactly ACaption.
    virtual void RemoveTrayMenu(const QString &ACaption) = 0;
    virtual TspRef<ITrayMenuItemSupport> Next() = 0;
};

class TspTrayMenu final : public TspCustomObject, public ITrayMenuItemSupport, public ITrayMenu
{
public:
    // Links itself behind APrev, when given.
    TspTrayMenu(TspTrayMenu *APrev, const QString &ACaption, ITrayMenuSupport *ANotify);

    // Shows the entries behind this one as a popup menu at the cursor and
    // clicks the chosen one.
    void Popup();
    // Releases the entries behind this one; none of them keeps a link.
    void ClearMenus();

    QString GetCaption() override { return FCaption; }
    void SetCaption(const QString &AValue) override { FCaption = AValue; }
    void RemoveMenu() override;
    void ChangeNotify(ITrayMenuSupport *ANotify) override;

    void InsertItems(QMenu *AMenu, int AIndex) override;
    void ItemClick(int AIndex, int ACommand) override;
    void SetPrev(TspTrayMenu *APrev) override { FPrev = APrev; }
    void AddTrayMenu(const QString &ACaption, ITrayMenuSupport *ANotify) override;
    void RemoveTrayMenu(const QString &ACaption) override;
    TspRef<ITrayMenuItemSupport> Next() override { return FNext; }

private:
    void Click();

    TspTrayMenu *FPrev = nullptr;
    TspRef<ITrayMenuItemSupport> FNext;
    TspRef<ITrayMenuSupport> FNotify;
    QString FCaption;
};
