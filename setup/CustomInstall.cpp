/*
 * Runs an install, a change or an uninstall as a list of blocks on a worker thread and reports to
 * a notify window. The Create calls all end in Start, which settles the type and path, builds the
 * blocks and launches Execute. Each run first asks every block whether it can proceed, then works
 * through the list, with FWorkCount holding the units of finished blocks. A failed install is
 * rolled back; a failed change or uninstall stops where it is. WaitFor must join one run before
 * Start accepts another.
 */
#include "CustomInstall.h"

#include "Exception.h"
#include "Folders.h"
#include "InstallNotice.h"
#include "Registry.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace {

QString ExceptionText(const std::exception_ptr &AError)
{
    // Rethrowing is how the type behind the pointer is recovered. The pointer must not be null, so
    // callers pass current_exception() from inside a catch block.
    try {
        std::rethrow_exception(AError);
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

} // namespace

bool TCustomInstallBlock::DoProgress(int AProgress)
{
    // Stays false when no callback is set, so a block without one is never told to cancel.
    bool cancel = false;
    if (FProgress)
        FProgress(AProgress, cancel);
    return cancel;
}

void TCustomInstallBlock::ShowError(const QString &AText)
{
    SendInstallText(FNotify, WM_INSTALL_ERROR, plat::WPARAM(AText.size()), AText);
}

void TCustomInstallBlock::ShowStatus(const QString &AText)
{
    SendInstallText(FNotify, WM_INSTALL_STATUS, plat::WPARAM(AText.size()), AText);
}

// The command-line readers see "--name" as the option "-name".
bool HasInstallSwitch(const QString &ACmdLine, const QString &AOption)
{
    return TspString::HasCmdSwitch(ACmdLine, AOption) || TspString::HasCmdSwitch(ACmdLine, u'-' + AOption);
}

QString InstallOption(const QString &ACmdLine, const QString &AOption)
{
    const QString value = TspString::CmdOption(ACmdLine, AOption);
    // An option given with an empty value counts as absent here, and the double-dash form is tried
    // next.
    return value.isEmpty() ? TspString::CmdOption(ACmdLine, u'-' + AOption) : value;
}

TCustomInstall::TCustomInstall() : FOwnFile(plat::ProgramFileName()) {}

TCustomInstall::~TCustomInstall()
{
    // Destroying a std::thread that is still joinable terminates the program, so the run is joined
    // first.
    WaitFor();
}

QString TCustomInstall::GetInstallPath() const
{
    return TInstallUtils::RegGetValueAsStr(plat::HKEY_LOCAL_MACHINE, UninstallKey(), QStringLiteral("InstallLocation"));
}

QString TCustomInstall::UninstallKey() const
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\")
           + TInstallUtils::CLSIDToStr(InstallCLSID());
}

bool TCustomInstall::IsInstalled() const
{
    const QString path = GetInstallPath();
    // A registry entry alone is not enough: if its folder is gone, the program counts as not
    // installed.
    return !path.isEmpty() && QFileInfo(plat::ToFilePath(path)).isDir();
}

TInstallType TCustomInstall::DefaultInstallType() const
{
    if (!IsInstalled())
        return itInstall;
    const bool modify = HasCmdSwitch(QStringLiteral("modify")) || HasCmdSwitch(QStringLiteral("m"));
    // With the same version already installed and no modify switch, the default is to uninstall; a
    // newer or older version leads to a modify.
    return modify || CompareVersion() != 0 ? itModify : itUninstall;
}

QString TCustomInstall::DefaultInstallPath() const
{
    return TInstallUtils::GetIdleDrive(std::int64_t(NeedSpaceSize())) + InstallDir();
}

QString TCustomInstall::NeedDiskSize() const
{
    return TInstallUtils::SpaceSizeToStr(std::int64_t(NeedSpaceSize()));
}

int TCustomInstall::CompareVersion() const
{
    const QString installed =
        TInstallUtils::RegGetValueAsStr(plat::HKEY_LOCAL_MACHINE, UninstallKey(), QStringLiteral("DisplayVersion"));
    // This program's version is the left operand; ModifyRun takes a negative result as a
    // downgrade.
    return TInstallUtils::CompareVer(TInstallUtils::GetFileVersion(FOwnFile), TInstallUtils::StrToVersion(installed));
}

bool TCustomInstall::RunDefaultApp(const QString &AFileName) const
{
    const QString location =
        TInstallUtils::RegGetValueAsStr(plat::HKEY_LOCAL_MACHINE, UninstallKey(), QStringLiteral("InstallLocation"));
    if (location.isEmpty())
        return false;
    const QString fileName = plat::IncludeTrailingPathDelimiter(plat::ToFilePath(location)) + plat::ToFilePath(AFileName);
    return QFileInfo(fileName).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

void TCustomInstall::Create(const QString &AInstallPath, TInstallType AType, plat::HWND ANotify)
{
    Start(AInstallPath, AType, ANotify, false);
}

void TCustomInstall::CreateDefault(const QString &AInstallPath, plat::HWND ANotify)
{
    Start(AInstallPath, DefaultInstallType(), ANotify, false);
}

void TCustomInstall::CreateModify(plat::HWND ANotify)
{
    Start(QString(), itModify, ANotify, false);
}

void TCustomInstall::CreateUninstall(plat::HWND ANotify)
{
    Start(QString(), itUninstall, ANotify, false);
}

void TCustomInstall::CreateQuiet(const QString &AInstallPath, plat::HWND ANotify, TInstallType AType)
{
    Start(AInstallPath, AType, ANotify, true);
}

void TCustomInstall::WaitFor()
{
    // The check makes repeated calls harmless, as well as a call before any run.
    if (FThread.joinable())
        FThread.join();
}

void TCustomInstall::Start(const QString &AInstallPath, TInstallType AType, plat::HWND ANotify, bool AQuiet)
{
    // A finished thread stays joinable until WaitFor, so a second start is silently ignored even
    // after the first run has ended.
    if (FThread.joinable())
        return;
    // Set before CreateBlocks, because AddBlock reads it to decide whether a block gets its
    // callbacks.
    FNotify = ANotify;
    FInstallType = AType;
    // Only an install uses the caller's path, or the default when that is empty; the other types
    // work on the registered location.
    QString path = AType != itInstall ? GetInstallPath() : AInstallPath.isEmpty() ? DefaultInstallPath() : AInstallPath;
    path = plat::ToFilePath(path);
    // "/opt/app//" becomes "/opt/app", while a lone "/" is kept.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    FInstallPath = path;
    FBlocks.clear();
    CreateBlocks(InstallCLSID(), AQuiet);
    // Raised before the thread exists; set afterwards, it could overwrite the false of a run that
    // finished quickly.
    FRunning = true;
    FThread = std::thread([this] {
        Execute();
        FRunning = false;
    });
}

void TCustomInstall::AddBlock(std::unique_ptr<TCustomInstallBlock> ABlock)
{
    if (!ABlock)
        return;
    // Without a notify window the block gets no progress callback, so it cannot be cancelled
    // through one.
    if (FNotify != 0) {
        ABlock->SetNotify(FNotify);
        ABlock->SetOnProgress([this](int AProgress, bool &ACancel) { BlockProgress(AProgress, ACancel); });
    }
    FBlocks.push_back(std::move(ABlock));
}

void TCustomInstall::Execute()
{
    switch (FInstallType) {
    case itInstall:
        FIsSucceed = InstallRun();
        break;
    case itUninstall:
        FIsSucceed = UninstallRun();
        break;
    case itModify:
        FIsSucceed = ModifyRun();
        break;
    default:
        FIsSucceed = true;
    }
    // Sent from the worker thread while FRunning is still true, so a receiver must not take this
    // notice to mean that the thread has ended.
    Notice(WM_INSTALL_FINISHED, FIsSucceed ? 1 : 0, 0);
}

// ACan selects the check that suits the run. The first refusal ends it before the begin notice and
// before any block has done work, so nothing needs undoing.
bool TCustomInstall::PrepareRun(bool (TCustomInstallBlock::*ACan)(const QString &))
{
    FWorkTotal = 0;
    for (const auto &block : FBlocks) {
        if (!((*block).*ACan)(FInstallPath))
            return false;
        FWorkTotal += block->WorkTotal();
    }
    SendInstallText(FNotify, WM_INSTALL_BEGIN, plat::WPARAM(FWorkTotal), FInstallPath);
    return true;
}

bool TCustomInstall::InstallRun()
{
    try {
        if (!PrepareRun(&TCustomInstallBlock::CanInstall))
            return false;
        for (std::size_t i = 0; i < FBlocks.size(); ++i) {
            if (!FBlocks[i]->Install(FInstallPath)) {
                // If a rollback throws in here, the catch below rolls back all blocks, so a block
                // may be asked to roll back twice.
                RollbackFrom(i);
                return false;
            }
            FWorkCount += FBlocks[i]->WorkTotal();
        }
        return true;
    } catch (...) {
        ErrorNotice(ExceptionText(std::current_exception()));
        RollbackAll();
        return false;
    }
}

// The failed block and every block installed before it, the latest first;
// the bar falls back by each block's units.
void TCustomInstall::RollbackFrom(std::size_t AFailed)
{
    Notice(WM_INSTALL_ROLLBACK, 0, 0);
    // The failed block was never counted, so its units are added before the loop subtracts them.
    // With blocks of 30, 50 and 20 and the second failing, the count goes from 30 to 80, then back
    // to 30 and 0.
    FWorkCount += FBlocks[AFailed]->WorkTotal();
    // The index is unsigned: testing before the decrement lets the body see AFailed down to 0 and
    // then stop.
    for (std::size_t i = AFailed + 1; i-- > 0;) {
        // Lowered before the rollback, so progress the block reports meanwhile is added to the
        // units of the blocks before it.
        FWorkCount -= FBlocks[i]->WorkTotal();
        FBlocks[i]->Rollback(FInstallPath);
        Notice(WM_INSTALL_PROGRESS, plat::WPARAM(FWorkCount), FWorkTotal);
    }
}

// After an exception no one knows how far each block got: every block rolls
// back, whatever it did, and one that throws again does not stop the others.
void TCustomInstall::RollbackAll()
{
    for (auto block = FBlocks.rbegin(); block != FBlocks.rend(); ++block) {
        try {
            (*block)->Rollback(FInstallPath);
        } catch (...) {
            ErrorNotice(ExceptionText(std::current_exception()));
        }
    }
}

bool TCustomInstall::ModifyRun()
{
    try {
        // The window is asked only when this program is older than the installed one; a nonzero
        // answer gives up the run before any block is checked.
        if (FNotify != 0 && CompareVersion() < 0 && Notice(WM_INSTALL_DOWNGRADE, 0, 0) != 0)
            return false;
        if (!PrepareRun(&TCustomInstallBlock::CanModify))
            return false;
        for (const auto &block : FBlocks) {
            // Blocks already modified keep their changes when a later one fails.
            if (!block->Modify(FInstallPath))
                return false;
            FWorkCount += block->WorkTotal();
        }
        return true;
    } catch (...) {
        ErrorNotice(ExceptionText(std::current_exception()));
        return false;
    }
}

bool TCustomInstall::UninstallRun()
{
    try {
        if (!PrepareRun(&TCustomInstallBlock::CanUninstall))
            return false;
        // Last block first, the reverse of the install order.
        for (auto block = FBlocks.rbegin(); block != FBlocks.rend(); ++block) {
            if (!(*block)->Uninstall(FInstallPath))
                return false;
            FWorkCount += (*block)->WorkTotal();
        }
        return true;
    } catch (...) {
        ErrorNotice(ExceptionText(std::current_exception()));
        return false;
    }
}

void TCustomInstall::BlockProgress(int AProgress, bool &ACancel)
{
    // A block reports only its own units. With 30 finished and 10 reported, the window gets 40
    // against the total; a nonzero reply asks the block to cancel.
    ACancel = Notice(WM_INSTALL_PROGRESS, plat::WPARAM(AProgress + FWorkCount), FWorkTotal) != 0;
}

plat::LRESULT TCustomInstall::Notice(plat::UINT ANotice, plat::WPARAM AWParam, plat::LPARAM ALParam) const
{
    return SendInstallNotice(FNotify, ANotice, AWParam, ALParam);
}

void TCustomInstall::ErrorNotice(const QString &AText) const
{
    SendInstallText(FNotify, WM_INSTALL_ERROR, plat::WPARAM(AText.size()), AText);
}
