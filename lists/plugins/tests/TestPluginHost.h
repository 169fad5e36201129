#pragma once
// A plug-in folder of its own with a copy of the test plug-in, a manager of
// the given class with one library of it for every content type, a proxy
// of the given class bound to the manager, and the log of what the
// plug-in's windows receive.

#include "OrviHostClasses.h"
#include "OrviPluginFolder.h"
#include "TestPlugin.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <dlfcn.h>

#include <algorithm>
#include <vector>

namespace plugintest {

struct TLoggedMessage
{
    plat::HWND Wnd;
    plat::UINT Msg;
    plat::WPARAM WParam;
    plat::LPARAM LParam;
};

// Every fixture's folder is a new one, whatever its classes.
inline int PluginFolders = 0;

template <class TManager, class TProxy>
class TPluginHostFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FFolder = quilltest::MakeTempDir(QStringLiteral("plugins%1").arg(++PluginFolders));
        SetOrviPluginFolder(FFolder);
        FPath = FFolder + "TestPlugin.so";
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_TEST_PLUGIN), FPath));
        QFile::setPermissions(FPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        FManager.OnError = [this](TOrviCustomPluginLib *, std::int32_t ACode) { FErrors.push_back(ACode); };
        FLibrary = static_cast<TOrviViewLib *>(FManager.PluginFactorys().Add());
        FLibrary->SetFileName(FPath);
        FLibrary->SetMIMETypes(QStringLiteral("*/*"));
        FProxy.SetPluginMgr(&FManager);
    }

    void TearDown() override { SetOrviPluginFolder(QString()); }

    // The loaded test plug-in, or null.
    void *Loaded() const
    {
        void *module = ::dlopen(QFile::encodeName(FPath).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (module)
            ::dlclose(module);
        return module;
    }

    // Sets the loaded plug-in up; its windows then log here.
    void Configure(TestPluginConfig AConfig)
    {
        void *module = ::dlopen(QFile::encodeName(FPath).constData(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(module, nullptr);
        AConfig.OnMessage = &TPluginHostFixture::Log;
        AConfig.Ctx = this;
        reinterpret_cast<TestPluginConfigure>(::dlsym(module, "TestPlugin_Configure"))(&AConfig);
        ::dlclose(module);
    }

    std::size_t Count(plat::HWND AWnd, plat::UINT AMsg) const
    {
        return std::count_if(FLog.begin(), FLog.end(),
                             [&](const TLoggedMessage &m) { return m.Wnd == AWnd && m.Msg == AMsg; });
    }

    static void Log(void *ACtx, uint64_t AWnd, uint32_t AMsg, uint64_t AWParam, int64_t ALParam)
    {
        static_cast<TPluginHostFixture *>(ACtx)->FLog.push_back({AWnd, AMsg, AWParam, ALParam});
    }

    QString FFolder;
    QString FPath;
    std::vector<std::int32_t> FErrors;
    std::vector<TLoggedMessage> FLog;
    TManager FManager;
    TOrviViewLib *FLibrary = nullptr;
    TProxy FProxy;
};

} // namespace plugintest
