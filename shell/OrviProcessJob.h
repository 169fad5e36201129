#pragma once
// The job of the main process's children: page processes and copies of the
// program start in it and end with it; each member's exit is posted to the
// main window as 1183 with the member's process id in wParam.

#include <Job.h>
#include <Window.h>

#include <QtCore/QProcessEnvironment>
#include <QtCore/QStringList>

#include <functional>

struct TOrviProcessInfo
{
    plat::HWND hMainForm = 0;
    pid_t dwProcessId = 0;
};

class TOrviProcessJob
{
public:
    // AProgram: this program when none is given.
    explicit TOrviProcessJob(plat::HWND AMainWindow, const QString &AProgram = QString());

    // Starts the program with AArguments as a member, AVariables joining its
    // environment (a shadow copy's mark leaves it: the member is a page or
    // service process of a shadow copy, not one itself), and waits (at most 20 s) for its role window. A start
    // that fails gives an empty record; one without a window a record
    // without one.
    TOrviProcessInfo CreateSubProcess(const QStringList &AArguments,
                                      const QProcessEnvironment &AVariables = QProcessEnvironment());
    // "-page", told the main window.
    TOrviProcessInfo CreatePageProcess();
    // Starts the service program AProgram without arguments and waits for
    // its window, the one that answers the link probe with the link marker.
    TOrviProcessInfo CreateServiceProcess(const QString &AProgram, const QProcessEnvironment &AVariables);
    // Starts the program as a member without waiting; its process id, -1
    // when it could not be started.
    pid_t StartMember(const QStringList &AArguments, const QProcessEnvironment &AVariables);

    plat::TJob &Job() { return FJob; }

private:
    // The log lines name what is started ("subProcess", "Service Process").
    TOrviProcessInfo StartAndWait(const QString &AProgram, const QStringList &AArguments,
                                  const QProcessEnvironment &AVariables, const QString &AKind,
                                  const std::function<bool(plat::HWND)> &AIsItsWindow);

    plat::HWND FMainWindow;
    QString FProgram;
    plat::TJob FJob;
};
