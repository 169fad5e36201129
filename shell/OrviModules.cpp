/*
 * Starts and ends the program around one table of registration steps. RunQuillgrid checks the
 * switches, prepares the web engine, builds the application object, runs the steps, starts the
 * role with its event loop and then runs the finalisers. The table counts the steps it has run,
 * and the finalisers walk that count back down. A failing step ends the process through EndProcess
 * unless it is marked Swallow. TNoOpenGL must be constructed before the application object, whose
 * construction its setting is meant for.
 */
#include "OrviModules.h"

#include "ClientRegistration.h"
#include "ControlsRegistration.h"
#include "FileLog.h"
#include "GridShapesRegistration.h"
#include "ImageShowView.h"
#include "ModelRegistration.h"
#include "OrviExceptionMessage.h"
#include "OrviHtmlFormMB.h"
#include "OrviBizContentProcess.h"
#include "OrviApp.h"
#include "OrviApplication.h"
#include "OrviAppStart.h"
#include "OrviBrowserForm.h"
#include "OrviCmdLine.h"
#include "OrviRoute.h"
#include "OrviScriptMessageLayers.h"
#include "OrviShellStart.h"
#include "OrviTerminalEnd.h"
#include "ProgramResources.h"
#include "QRCodePainter.h"
#include "SheetRegistration.h"
#include "ShapesRegistration.h"
#include "OvriUserFormHabit.h"
#include "SpTBXSkinManager.h"
#include "WkeWebbrowser.h"

#include <CommonDialogs.h>

#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace OrviModulesTable {

// _Exit runs no destructors, exit handlers or step finalisers, so the log is closed by hand first.
// The reason also goes to stderr, which shows it even when the file log could not start.
void EndProcess(const QString &AStep, const QString &AReason)
{
    const QString text = QStringLiteral("Module initialization failed at [%1]: %2").arg(AStep, AReason);
    WriteLog(text, TLogLevel::Fatal);
    DoneFileLog();
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::_Exit(EXIT_FAILURE);
}

QString ReasonOf(const std::exception &E)
{
    const auto *error = dynamic_cast<const Exception *>(&E);
    return error ? error->ClassName() + QStringLiteral(": ") + error->Message() : ExceptionMessage(E);
}

// A process without web views (the main one) starts without OpenGL: loading
// the software renderer would take most of its application object's tenth
// of a second. The setting holds for that construction only, so that the
// processes this one starts do not inherit it; one the user made stays. The
// web engine's library asks for its shared context all the same, and the
// platform's warning that it has none is expected there. In a run with
// OpenGL turned off (WkeDrawsWithOpenGL) that holds for every process, and
// the engine says so again when it starts, so the filter stays.
class TNoOpenGL
{
public:
    explicit TNoOpenGL(TWkeWebViews AViews)
        : FSetHere(AViews == TWkeWebViews::None && !qEnvironmentVariableIsSet(Variable))
    {
        if (FSetHere)
            qputenv(Variable, "none");
        // With OpenGL turned off but the variable not set here, the filter goes in while FSetHere
        // is false; End then returns early and the filter stays for the rest of the process.
        if (FSetHere || !WkeDrawsWithOpenGL())
            Previous = qInstallMessageHandler(&TNoOpenGL::Filter);
    }
    ~TNoOpenGL() { End(); }
    TNoOpenGL(const TNoOpenGL &) = delete;
    TNoOpenGL &operator=(const TNoOpenGL &) = delete;

    void End()
    {
        // The exchange makes End work once: RunQuillgrid calls it right after the application
        // object is built, and the destructor's later call does nothing.
        if (!std::exchange(FSetHere, false))
            return;
        qunsetenv(Variable);
        qInstallMessageHandler(Previous);
    }

private:
    static void Filter(QtMsgType AType, const QMessageLogContext &AContext, const QString &AText)
    {
        const bool expected = AText.contains(QStringLiteral("Cannot create platform OpenGL context")) ||
                              AText.contains(QStringLiteral("No suitable graphics backend found"));
        if (Previous && !expected)
            Previous(AType, AContext, AText);
    }

    static constexpr char Variable[] = "QT_XCB_GL_INTEGRATION";
    // Static because Qt takes a plain function as handler, which has no object to keep the
    // previous one in.
    static inline QtMessageHandler Previous = nullptr;
    bool FSetHere;
};

TWkeWebViews ProcessWebViews()
{
    return TOrviApp::IsPageApp() || TOrviApp::IsServiceApp() ? TWkeWebViews::Shown : TWkeWebViews::None;
}

void AddHtmlProcessor()
{
    TOrviBizContentProcessRegister::Add(QStringLiteral("text/"), ProcessorClassOf<TOrviHTMLContentProcessor>());
}

} // namespace OrviModulesTable

// The libraries in layer order, then the shell's registers in the order the
// registrations into them need, then the library above the shell, which
// registers into them.
std::vector<TOrviModuleStep> TOrviModules::Steps()
{
    using namespace OrviModulesTable;
    // FileLog stands first so that later failures can be logged, and being first it is also
    // finalised last. ContentProcessRegister must come before HTMLContentProcessor, which adds to
    // it.
    return {
        {QStringLiteral("FileLog"), InitFileLog, DoneFileLog, TOrviStepFailure::Swallow},
        {QStringLiteral("Skins"), RegisterOrviSkins, {}},
        {QStringLiteral("Shapes"), RegisterShapesLibrary, {}},
        {QStringLiteral("Sheet"), RegisterSheetClasses, {}},
        {QStringLiteral("GridShapes"), RegisterGridShapesLibrary, UnregisterGridShapesLibrary},
        {QStringLiteral("ShellMessages"), RegisterShell, {}},
        {QStringLiteral("Script"), InstallScriptMessageLayers, {}},
        {QStringLiteral("BrowserForm"), InstallBrowserForm, UninstallBrowserForm},
        {QStringLiteral("Model"), RegisterModelClasses, {}},
        {QStringLiteral("Controls"), RegisterControlsLibrary, {}},
        {QStringLiteral("QRCodePainter"), InstallQRCodePainter, {}},
        {QStringLiteral("ProgramResources"), RegisterProgramResources, {}},
        {QStringLiteral("ImageViewer"), InstallImageShowView, {}},
        {QStringLiteral("Skin"), TOvriUserFormHabit::LoadSkin, {}},
        {QStringLiteral("ContentProcessRegister"), TOrviBizContentProcessRegister::Create,
         TOrviBizContentProcessRegister::Free},
        {QStringLiteral("ContentTypeMapViewRegister"), TOrviContentTypeMapViewRegister::Create,
         TOrviContentTypeMapViewRegister::Free},
        {QStringLiteral("HTMLContentProcessor"), AddHtmlProcessor, {}},
        {QStringLiteral("WebViews"), InstallWebViews, {}},
        {QStringLiteral("RouteUpdateController"), TOrviRoute::CreateUpdateController,
         TOrviRoute::FreeUpdateController},
        {QStringLiteral("Client"), RegisterClientLibrary, {}},
    };
}

namespace OrviModulesTable {

TOrviModuleTable &Program()
{
    static TOrviModuleTable table(TOrviModules::Steps());
    return table;
}

} // namespace OrviModulesTable

// An empty AEndProcess selects the real EndProcess, which does not return; a replacement may
// return, and then the next steps still run.
TOrviModuleTable::TOrviModuleTable(std::vector<TOrviModuleStep> ASteps, TEndProcess AEndProcess)
    : FSteps(std::move(ASteps)), FEndProcess(AEndProcess ? std::move(AEndProcess) : OrviModulesTable::EndProcess)
{
}

void TOrviModuleTable::Initialize()
{
    if (FStarted)
        return;
    // Set before the loop, so a call to Initialize from inside a step starts nothing again.
    FStarted = true;
    for (const TOrviModuleStep &step : FSteps) {
        Run(step);
        // Counts a step whose failure was swallowed as well, so its finaliser still runs:
        // DoneFileLog is called even if InitFileLog threw.
        ++FInitialized;
    }
}

void TOrviModuleTable::Run(const TOrviModuleStep &AStep)
{
    try {
        AStep.Initialize();
    } catch (const std::exception &E) {
        if (AStep.OnFailure == TOrviStepFailure::EndProcess)
            FEndProcess(AStep.Name, OrviModulesTable::ReasonOf(E));
    } catch (...) {
        if (AStep.OnFailure == TOrviStepFailure::EndProcess)
            FEndProcess(AStep.Name, QStringLiteral("unknown failure"));
    }
}

void TOrviModuleTable::Finalize()
{
    if (FFinished)
        return;
    FFinished = true;
    // With 3 steps run, the indices go 2, 1, 0; steps never reached are not finalised.
    while (FInitialized > 0) {
        const TOrviModuleStep &step = FSteps[--FInitialized];
        if (step.Finalize)
            step.Finalize();
    }
}

void TOrviModules::Initialize()
{
    OrviModulesTable::Program().Initialize();
}

void TOrviModules::Finalize()
{
    OrviModulesTable::Program().Finalize();
}

int RunQuillgrid(int argc, char **argv)
{
    // A refused command line returns its code before the application object or a step exists, so
    // there is nothing to finalise.
    if (const std::optional<int> refused = CheckQuillgridSwitches(argc, argv))
        return *refused;
    const TWkeWebViews views = OrviModulesTable::ProcessWebViews();
    WkePrepareEngine(views);
    OrviModulesTable::TNoOpenGL noOpenGL(views);
    TOrviApplication app(argc, argv);
    noOpenGL.End();
    QApplication::setApplicationDisplayName(QStringLiteral("企业浏览器"));
    // Closing the last window does not end exec; the loop runs until something quits it
    // explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    plat::InstallQtTexts();
    TOrviModules::Initialize();
    int result = 0;
    // If InitApp or StartAppByRole gives false, the event loop is skipped and the result stays 0,
    // but the finalisers below still run.
    if (TOrviApp::InitApp()) {
        if (argc > 1)
            WriteLog(QStringLiteral("cmd: ") + QString::fromLocal8Bit(argv[1]), TLogLevel::Info);
        if (StartAppByRole())
            result = QApplication::exec();
    }
    // The finalisers run while app, a local destroyed on return, still exists.
    TOrviModules::Finalize();
    EndAsInterrupted();
    return result;
}
