#include "SpTBXSkinManager.h"

#include "SpTBXChromeSkin.h"
#include "SpTBXMailStyleSkin.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

TSpTBXSkinManager::TSpTBXSkinManager() : FCurrentName(QStringLiteral("Chrome"))
{
}

TSpTBXSkinManager::~TSpTBXSkinManager() = default;

TSpTBXSkinManager &TSpTBXSkinManager::Instance()
{
    static TSpTBXSkinManager instance;
    return instance;
}

void TSpTBXSkinManager::AddSkin(const QString &ASkinName, TSkinFactory AFactory)
{
    FSkins[ASkinName] = std::move(AFactory);
    if (ASkinName == FCurrentName)
        FCurrent.reset();
}

QStringList TSpTBXSkinManager::SkinNames() const
{
    QStringList names;
    for (const auto &[name, factory] : FSkins)
        names += name;
    return names;
}

bool TSpTBXSkinManager::SetSkin(const QString &ASkinName)
{
    if (!FSkins.contains(ASkinName))
        return false;
    if (ASkinName == FCurrentName && FCurrent)
        return true;
    FCurrentName = ASkinName;
    FCurrent.reset();
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        for (QWidget *widget : QApplication::allWidgets())
            widget->update();
    }
    return true;
}

const TSpTBXSkinOptions *TSpTBXSkinManager::CurrentSkin()
{
    if (!FCurrent) {
        const auto it = FSkins.find(FCurrentName);
        if (it != FSkins.end())
            FCurrent = it->second();
    }
    return FCurrent.get();
}

void RegisterOrviSkins()
{
    TSpTBXSkinManager &manager = TSpTBXSkinManager::Instance();
    manager.AddSkin(QStringLiteral("Chrome"), [] { return std::make_unique<TSpTBXChromeSkin>(); });
    manager.AddSkin(QStringLiteral("MailStyle"), [] { return std::make_unique<TSpTBXMailStyleSkin>(); });
    manager.SetSkin(QStringLiteral("Chrome"));
}
