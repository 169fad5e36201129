#pragma once
// The process's skins by name, and the one selected. Skins are registered
// with a factory at start-up and made when first selected; the selection
// starts at "Chrome". Main thread only.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>

class TSpTBXSkinOptions;

class TSpTBXSkinManager
{
public:
    using TSkinFactory = std::function<std::unique_ptr<TSpTBXSkinOptions>()>;

    static TSpTBXSkinManager &Instance();

    // A name registered again gets the new factory.
    void AddSkin(const QString &ASkinName, TSkinFactory AFactory);
    QStringList SkinNames() const;

    // False, keeping the current skin, for a name that is not registered.
    // Repaints every widget when the skin changes.
    bool SetSkin(const QString &ASkinName);
    const QString &CurrentSkinName() const { return FCurrentName; }
    // The selected skin, or null while its name is not registered.
    const TSpTBXSkinOptions *CurrentSkin();

private:
    TSpTBXSkinManager();
    ~TSpTBXSkinManager();

    std::map<QString, TSkinFactory> FSkins;
    QString FCurrentName;
    std::unique_ptr<TSpTBXSkinOptions> FCurrent;
};

// Registers "Chrome" and "MailStyle" and selects "Chrome".
void RegisterOrviSkins();
