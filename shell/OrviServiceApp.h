#pragma once
// The application of a service process: it hosts the service plug-in named
// by its environment and links it to the main application, whose window it
// also learns from the environment. It answers for the service window (its
// owner hands it the window's messages).

#include "OrviMsgReceiver.h"
#include "OrviServicePlugin.h"
#include "OrviThreadIntfs.h"

#include <QtCore/QMap>

#include <memory>

// The plug-in's name (without ".so") and the main window, in decimal.
inline constexpr char OrviServiceVariable[] = "C5A44E2924414CFB96EAB7D61506E7FService";
inline constexpr char OrviMainWindowVariable[] = "C5A44E2924414CFB96EAB7D61506E7F5XXMain";

// A service request: {"service", "path", "data"}; "data" is ARequest's JSON
// value when it is JSON text (a device request's object, a quoted name),
// else the text.
QString ServiceRequestText(const QString &AService, const QString &APath, const QString &ARequest);

class TOrviServiceApp : public TOrviMsgReceiver, private OrviServicePlugin::IOrviServiceHost
{
public:
    // APluginFolder ends with "/"; by default the program's folder.
    explicit TOrviServiceApp(plat::HWND AWindow, const QString &APluginFolder = QString());
    ~TOrviServiceApp() override;

    void Dispatch(plat::TMessage &AMessage) override;

    plat::HWND MainApp() const { return FMainApp; }
    bool HasPlugin() const { return FPlugin != nullptr; }
    QString Cache(const QString &AName) const { return FCaches.value(AName); }

    // A plug-in (or service program) name is letters, digits and "_" only,
    // and with ASuffix names a regular file of the folder that no one but
    // its owner may change.
    static bool IsTrustedPlugin(const QString &AFolder, const QString &AName,
                                const QString &ASuffix = QStringLiteral(".so"));

protected:
    void Initialize() override;
    void DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;
    void DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;

private:
    struct TLibraryCloser
    {
        void operator()(void *ALibrary) const;
    };
    struct TServiceReleaser
    {
        void operator()(OrviServicePlugin::IOrviService *AService) const { AService->Release(); }
    };

    void LoadPlugin();
    void Answer(plat::HWND ASender, const QString &AAnswer);
    void Send(plat::UINT ACode, const QStringList &ALines);

    std::u16string GetServiceName() override;
    std::u16string GetCache(const std::u16string &AName) override;
    void SetCache(const std::u16string &AName, const std::u16string &AValue) override;
    void VIPRelogin() override;
    std::int64_t VIPGetStatus() override;
    void Navigate(const std::u16string &AUrl, const std::u16string &ATarget, const std::u16string &ABookmark,
                  const std::u16string &AHeaders) override;
    void Log(const std::u16string &AText) override;
    void Reset() override;
    void AddTrayMenu(const std::u16string &ACaption) override;

    QString FPluginFolder;
    QMap<QString, QString> FCaches;
    plat::HWND FMainApp = 0;
    std::unique_ptr<void, TLibraryCloser> FPluginLib;
    std::unique_ptr<OrviServicePlugin::IOrviService, TServiceReleaser> FPlugin;
};
