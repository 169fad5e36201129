#pragma once
// The program's start-up routine: every library's registration step in one
// fixed order (the layers from the bottom up, then the shell's registers,
// then the library client above the shell), each run once per process in
// every role, before any window exists; the steps' finalisers run in the
// reverse order at the end. A step that fails ends the process with the
// failure logged: a program with half-filled registries would fail later in
// ways no one could trace. Only the file log may fail quietly; the program
// then runs without it. Main thread. Since it names every library, it is
// built with the top one, client, though it lives beside the shell's start.

#include <QtCore/QString>

#include <functional>
#include <vector>

enum class TOrviStepFailure { EndProcess, Swallow };

struct TOrviModuleStep
{
    QString Name;
    std::function<void()> Initialize;
    // May be empty.
    std::function<void()> Finalize;
    TOrviStepFailure OnFailure = TOrviStepFailure::EndProcess;
};

class TOrviModuleTable
{
public:
    // How a failing step ends the process; tests replace it.
    using TEndProcess = std::function<void(const QString &AStep, const QString &AReason)>;

    explicit TOrviModuleTable(std::vector<TOrviModuleStep> ASteps, TEndProcess AEndProcess = {});

    // A second call runs nothing.
    void Initialize();
    // The finalisers of the steps that ran, last first; once.
    void Finalize();

private:
    void Run(const TOrviModuleStep &AStep);

    std::vector<TOrviModuleStep> FSteps;
    TEndProcess FEndProcess;
    std::size_t FInitialized = 0;
    bool FStarted = false;
    bool FFinished = false;
};

class TOrviModules
{
public:
    TOrviModules() = delete;

    static void Initialize();
    static void Finalize();
    // The program's steps in their order, each named after its library or
    // register.
    static std::vector<TOrviModuleStep> Steps();
};

// The program's whole start: the application object, the start-up routine,
// the role's start and its event loop; the exit code of the process.
int RunQuillgrid(int argc, char **argv);
