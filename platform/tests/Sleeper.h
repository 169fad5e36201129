#pragma once
// A helper process for process tests: a copy of sleep run from a folder of
// the test's own, so that no other process runs the same file. It is killed
// when the object goes.

#include "Process.h"
#include "QuillTest.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>

class TSleeper
{
public:
    explicit TSleeper(const QString &AFolderName,
                      const QProcessEnvironment &AEnvironment = QProcessEnvironment::systemEnvironment())
        : FProgram(ProgramIn(AFolderName))
    {
        FProcess.setProcessEnvironment(AEnvironment);
        FProcess.start(FProgram, {"1000"});
        // QProcess may report the start before the program replaced the
        // child, and the kernel shows the new file before its environment.
        FStarted = FProcess.waitForStarted() && quilltest::WaitFor([this] {
                       return QFile::symLinkTarget(QString("/proc/%1/exe").arg(Pid())) == FProgram
                              && plat::ProcessEnvironmentValue(Pid(), "HOME").has_value();
                   });
    }
    ~TSleeper()
    {
        FProcess.kill();
        FProcess.waitForFinished();
    }

    // The copy of sleep in the test's folder AFolderName.
    static QString ProgramIn(const QString &AFolderName)
    {
        const QString fileName = quilltest::MakeTempDir(AFolderName) + "sleeper";
        if (!QFile::exists(fileName))
            QFile::copy("/bin/sleep", fileName);
        return fileName;
    }

    bool Started() const { return FStarted; }
    pid_t Pid() const { return static_cast<pid_t>(FProcess.processId()); }
    const QString &Program() const { return FProgram; }
    QProcess &Process() { return FProcess; }

private:
    QString FProgram;
    QProcess FProcess;
    bool FStarted = false;
};
