// Ending processes by their program file.

#include "spFiles.h"

#include "Folders.h"
#include "Job.h"
#include "Process.h"

#include <QtCore/QFileInfo>

#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kPasses = 5;
constexpr std::chrono::milliseconds kPassPause{2500};

// One walk over the processes of this user running AExeFile. A refused
// termination ends the pass with false; a process that ended meanwhile is
// passed over.
bool KillPass(const QString &AExeFile, bool AIgnoreJob, bool AllInstance)
{
    const uid_t user = ::getuid();
    const pid_t self = ::getpid();
    for (const plat::TProcessEntry &entry : plat::ProcessSnapshot()) {
        if (entry.Uid != user || entry.Pid == self || entry.ExeFile != AExeFile)
            continue;
        if (!AIgnoreJob && plat::TJob::ProcessInJob(entry.Pid))
            continue;
        switch (plat::TerminateProcess(entry.Pid, AExeFile)) {
        case plat::TTerminate::Killed:
            if (!AllInstance)
                return true;
            break;
        case plat::TTerminate::Gone:
            break;
        case plat::TTerminate::Refused:
            return false;
        }
    }
    return true;
}

bool KillProgram(const QString &AFileName, bool AIgnoreJob, bool AllInstance)
{
    const QFileInfo file(plat::ToFilePath(AFileName));
    if (AFileName.isEmpty() || !file.isFile())
        return true;
    const QString exeFile = file.canonicalFilePath();
    for (int pass = 0; pass < kPasses; ++pass) {
        if (pass > 0)
            std::this_thread::sleep_for(kPassPause);
        if (KillPass(exeFile, AIgnoreJob, AllInstance))
            return true;
    }
    return false;
}

} // namespace

bool TspFiles::KillProcess(const QString &AFileName, bool AIgnoreJob, bool AllInstance)
{
    return KillProgram(AFileName, AIgnoreJob, AllInstance);
}

bool TspFiles::KillProcessFromName(const QString &AName, bool AIgnoreJob, bool AllInstance)
{
    if (AName.isEmpty())
        return true;
    const QString name = plat::ToFilePath(AName);
    const QString fileName = name.contains(u'/') ? name : plat::FolderPath(plat::TFolder::ProgramDir) + name;
    return KillProgram(fileName, AIgnoreJob, AllInstance);
}
