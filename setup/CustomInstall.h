#pragma once
// The install engine. A product derives from TCustomInstall, names its
// identity and default folder and creates its blocks; one run (install,
// modify or uninstall) then runs the blocks on a worker thread, counts work
// units for a progress bar, rolls a failed install back and reports to the
// notify window (see InstallNotice.h).
//
// An engine object is first the product's class-level facts (is it
// installed, where, which version) and runs nothing; one of the Create
// operations then makes its blocks and starts its one run. Whoever starts a
// run waits for it (WaitFor) before freeing the engine; the destructor waits
// too, but a derived product is already gone by then.

#include "InstallUtils.h"
#include "Window.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

enum TInstallType { itInstall, itUninstall, itModify };

// A switch or option of the installer's command line (the process's own
// when ACmdLine is empty), also in its Linux form with "--".
bool HasInstallSwitch(const QString &ACmdLine, const QString &AOption);
QString InstallOption(const QString &ACmdLine, const QString &AOption);

// The block's own count of finished units; the listener sets ACancel to ask
// the block to stop.
using TOnProgress = std::function<void(int AProgress, bool &ACancel)>;

// One step of an installation. Every operation but WorkTotal takes the
// installation folder without a trailing "/".
class TCustomInstallBlock
{
public:
    virtual ~TCustomInstallBlock() = default;

    virtual int WorkTotal() const { return 1; }
    virtual void Rollback(const QString &AInstallPath) { Uninstall(AInstallPath); }
    virtual bool CanInstall(const QString &) { return true; }
    virtual bool CanModify(const QString &AInstallPath) { return CanInstall(AInstallPath); }
    virtual bool CanUninstall(const QString &AInstallPath) { return CanInstall(AInstallPath); }
    virtual bool Install(const QString &AInstallPath) = 0;
    virtual bool Modify(const QString &AInstallPath) { return Install(AInstallPath); }
    virtual bool Uninstall(const QString &AInstallPath) = 0;

    plat::HWND Notify() const { return FNotify; }
    void SetNotify(plat::HWND ANotify) { FNotify = ANotify; }
    void SetOnProgress(TOnProgress AProgress) { FProgress = std::move(AProgress); }

protected:
    // Reports AProgress; true when the listener asked to stop (false
    // without a listener).
    bool DoProgress(int AProgress);
    void ShowError(const QString &AText);
    void ShowStatus(const QString &AText);

private:
    plat::HWND FNotify = 0;
    TOnProgress FProgress;
};

class TCustomInstall
{
public:
    TCustomInstall();
    virtual ~TCustomInstall();
    TCustomInstall(const TCustomInstall &) = delete;
    TCustomInstall &operator=(const TCustomInstall &) = delete;

    // The product: the folder a new installation gets below the base
    // folder, its GUID, the bytes it needs and where it is installed.
    virtual QString InstallDir() const = 0;
    virtual QUuid InstallCLSID() const = 0;
    virtual std::uint64_t NeedSpaceSize() const { return 0; }
    // "InstallLocation" of the uninstall entry, or empty.
    virtual QString GetInstallPath() const;

    // "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\{GUID}".
    QString UninstallKey() const;
    bool IsInstalled() const;
    TInstallType DefaultInstallType() const;
    QString DefaultInstallPath() const;
    QString NeedDiskSize() const;
    // This installer's version against the installed "DisplayVersion".
    int CompareVersion() const;
    // Opens AFileName of the installation folder with its handler; false
    // when there is no installation or no such file.
    bool RunDefaultApp(const QString &AFileName) const;

    // The running program file and command line, which tests replace.
    const QString &OwnFile() const { return FOwnFile; }
    void SetOwnFile(const QString &AFileName) { FOwnFile = AFileName; }
    // The Windows-form command line; empty means the process's own.
    const QString &CmdLine() const { return FCmdLine; }
    void SetCmdLine(const QString &ACmdLine) { FCmdLine = ACmdLine; }
    QString CmdParam(int AIndex) const { return TspString::CmdParam(FCmdLine, AIndex); }
    QString CmdOption(const QString &AOption) const { return InstallOption(FCmdLine, AOption); }
    bool HasCmdSwitch(const QString &AOption) const { return HasInstallSwitch(FCmdLine, AOption); }

    // Each makes the blocks and starts the one run. For itInstall the folder
    // is AInstallPath, or DefaultInstallPath when that is empty; for the
    // other modes it is GetInstallPath. CreateQuiet makes the blocks of a
    // quiet run.
    void Create(const QString &AInstallPath, TInstallType AType, plat::HWND ANotify);
    void CreateDefault(const QString &AInstallPath, plat::HWND ANotify);
    void CreateModify(plat::HWND ANotify);
    void CreateUninstall(plat::HWND ANotify);
    void CreateQuiet(const QString &AInstallPath, plat::HWND ANotify, TInstallType AType);
    // Waits for the run's thread; returns at once when none was started.
    void WaitFor();
    // Whether a run started and has not sent its finished notice yet.
    bool IsRunning() const { return FRunning.load(); }
    // The outcome, meaningful once the run has ended.
    bool IsSucceed() const { return FIsSucceed; }
    virtual TInstallType GetInstallType() const { return FInstallType; }
    const QString &InstallPath() const { return FInstallPath; }

protected:
    virtual void CreateBlocks(const QUuid &ACLSID, bool AQuiet) = 0;
    // Adds a block after those added before (a missing one is ignored); with
    // a notify window the block gets it and the engine listens to its
    // progress.
    void AddBlock(std::unique_ptr<TCustomInstallBlock> ABlock);
    virtual void Execute();

private:
    void Start(const QString &AInstallPath, TInstallType AType, plat::HWND ANotify, bool AQuiet);
    bool InstallRun();
    bool ModifyRun();
    bool UninstallRun();
    bool PrepareRun(bool (TCustomInstallBlock::*ACan)(const QString &));
    void RollbackFrom(std::size_t AFailed);
    void RollbackAll();
    void BlockProgress(int AProgress, bool &ACancel);
    plat::LRESULT Notice(plat::UINT ANotice, plat::WPARAM AWParam, plat::LPARAM ALParam) const;
    void ErrorNotice(const QString &AText) const;

    plat::HWND FNotify = 0;
    // In the order they were added (install order).
    std::vector<std::unique_ptr<TCustomInstallBlock>> FBlocks;
    int FWorkCount = 0;
    int FWorkTotal = 0;
    TInstallType FInstallType = itInstall;
    QString FInstallPath;
    bool FIsSucceed = false;
    QString FOwnFile;
    QString FCmdLine;
    std::atomic<bool> FRunning{false};
    std::thread FThread;
};
