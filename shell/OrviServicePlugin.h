#pragma once
// The interface between a service process and the service plug-in it
// hosts. The plug-in is a shared library of the program's folder, built with
// the program's compiler and standard library, that exports
//     extern "C" void OrviClassFactory(IOrviService **AService, IOrviServiceHost *AHost);
// which stores its service object in *AService. The host owns itself and
// outlives the service; the service is given back through Release. Texts
// are UTF-16.

#include <cstdint>
#include <string>

namespace OrviServicePlugin {

class IOrviService
{
public:
    // The main application's process has gone.
    virtual void ProcessExit() = 0;
    virtual std::u16string Request(const std::u16string &AText) = 0;
    virtual void TrayClick(const std::u16string &ACaption) = 0;
    // The page window that the plug-in made for the address, or 0.
    virtual std::uint64_t Navigate(const std::u16string &AValue, std::uint64_t AMainWindow, std::uint64_t ASender) = 0;
    virtual void Release() = 0;

protected:
    ~IOrviService() = default;
};

class IOrviServiceHost
{
public:
    virtual std::u16string GetServiceName() = 0;
    virtual std::u16string GetCache(const std::u16string &AName) = 0;
    virtual void SetCache(const std::u16string &AName, const std::u16string &AValue) = 0;
    virtual void VIPRelogin() = 0;
    virtual std::int64_t VIPGetStatus() = 0;
    virtual void Navigate(const std::u16string &AUrl, const std::u16string &ATarget, const std::u16string &ABookmark,
                          const std::u16string &AHeaders) = 0;
    virtual void Log(const std::u16string &AText) = 0;
    virtual void Reset() = 0;
    virtual void AddTrayMenu(const std::u16string &ACaption) = 0;

protected:
    ~IOrviServiceHost() = default;
};

using TOrviClassFactory = void (*)(IOrviService **AService, IOrviServiceHost *AHost);

} // namespace OrviServicePlugin
