#pragma once
// The folder page's documents in a test: the libraries they need, and the
// program's toolbar document in a run-time draw panel of 600 x 42 inside
// its container, its pictures decoded, with the toolbar over the container.

#include "../../../ShapeComponents/orviShapeEx/tests/GdiPlusFixture.h"
#include "ControlsRegistration.h"
#include "OrviDrawPanel.h"
#include "OrviFolderToolBar.h"
#include "OrviPtysRegister.h"
#include "OrviResManager.h"
#include "OrviUIResource.h"
#include "ProgramResources.h"
#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QWidget>

#include <functional>

namespace folderstest {

// What the folder page's documents need: the shapes library (so that a
// scene gets its canvas), the control classes and the program's pictures,
// for the object's life.
class TFolderDocumentLibraries
{
public:
    TFolderDocumentLibraries()
    {
        RegisterShapesLibrary();
        RegisterControlsLibrary();
        RegisterProgramResources();
        TOrviPtyEditorsRegister::EditorsManager()->InstallShapeClassLookups();
    }
    ~TFolderDocumentLibraries()
    {
        DefaultCanvasClass = nullptr;
        DefaultFilterClass = nullptr;
    }
    TFolderDocumentLibraries(const TFolderDocumentLibraries &) = delete;
    TFolderDocumentLibraries &operator=(const TFolderDocumentLibraries &) = delete;
};

class TToolBarDocument
{
public:
    TToolBarDocument()
    {
        Panel = new TOrviDrawPanel(&Container);
        Container.resize(600, 42);
        Panel->setGeometry(0, 0, 600, 42);
        Panel->SetStatus(ssRun);
    }
    ~TToolBarDocument() { ToolBar.reset(); }
    TToolBarDocument(const TToolBarDocument &) = delete;
    TToolBarDocument &operator=(const TToolBarDocument &) = delete;

    void Open(const QString &ADocument = LoadUIResource(QStringLiteral("ToolbarUI")))
    {
        Panel->SetAsJson(ADocument);
        quilltest::WaitFor([] { return TOrviLoadResThread::RunningCount() == 0; });
        QCoreApplication::processEvents();
    }
    TOrviFolderToolBar &OpenAndBind()
    {
        Open();
        ToolBar->InitPanel(*Panel);
        return *ToolBar;
    }
    // An action with a caption and an icon index that counts its triggers.
    QAction &Action(const QString &ACaption, int AImageIndex)
    {
        auto *action = new QAction(ACaption, &Container);
        action->setProperty("imageIndex", AImageIndex);
        QObject::connect(action, &QAction::triggered, [this] {
            ++Triggered;
            if (OnTrigger)
                OnTrigger();
        });
        return *action;
    }
    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 0; i < ToolBar->Count(); ++i)
            captions << ToolBar->Btns(i)->Caption();
        return captions;
    }

    // Made before the panel.
    TFolderDocumentLibraries Libraries;
    QWidget Container;
    TOrviDrawPanel *Panel = nullptr;
    std::unique_ptr<TOrviFolderToolBar> ToolBar = std::make_unique<TOrviFolderToolBar>(Container);
    int Triggered = 0;
    std::function<void()> OnTrigger;
};

} // namespace folderstest
