#pragma once
// A shown draw panel of 800 × 600 in design status with a BPMN project on
// it, for the tests of the project and of the designer's tools; elements
// are made through the kind register at a place in the panel's root.

#include "OrviBPMNBase.h"
#include "OrviBPMNProject.h"
#include "OrviBPMNRegister.h"
#include "OrviDrawPanel.h"
#include "OrviPtysRegister.h"

#include "../../../orviShapeEx/tests/GdiPlusFixture.h"
#include "../../controls/tests/ControlTestKit.h"

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

namespace bpmntest {

class BpmnPanel : public GdiPlus
{
protected:
    void SetUp() override
    {
        GdiPlus::SetUp();
        controltest::RegisterTestControls();
        TOrviPtyEditorsRegister::EditorsManager()->InstallShapeClassLookups();
        FWindow = std::make_unique<QWidget>();
        FWindow->resize(800, 600);
        FPanel = new TOrviDrawPanel(FWindow.get());
        FPanel->setGeometry(0, 0, 800, 600);
        FPanel->SetStatus(ssDesign);
        FWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
        FProject = std::make_unique<TOrviBPMNProject>(FPanel);
        FProject->NewProject(QStringLiteral("test"), QStringLiteral("process1"), QStringLiteral("流程"));
    }
    void TearDown() override
    {
        FProject.reset();
        FWindow.reset();
        GdiPlus::TearDown();
    }

    GxNewShapeIntfs::IShape *Root() { return FPanel->ShapeManager().get(); }

    // The panel at that size, its drawing emptied.
    void ResizePanel(QSize ASize)
    {
        FPanel->setGeometry(QRect(QPoint(0, 0), ASize));
        QCoreApplication::processEvents();
        FProject->NewProject(QStringLiteral("test"), QStringLiteral("p"), QStringLiteral("p"));
    }

    template <class T = TOrviBPMNBase>
    T *Add(int AType, float X, float Y, GxNewShapeIntfs::IShape *AParent = nullptr)
    {
        TOrviBPMNBase *element = CreateBPMNShapeByType(AParent ? AParent : Root(), AType);
        element->MoveTo(X, Y);
        return dynamic_cast<T *>(element);
    }

    std::unique_ptr<QWidget> FWindow;
    TOrviDrawPanel *FPanel = nullptr;
    std::unique_ptr<TOrviBPMNProject> FProject;
};

// Where a new task made beside a task goes, as the panel's size leaves room.
struct TPlacementCase
{
    const char *Name;
    QSize Panel;
    TOrviPoint Task;
    TOrviPoint Expected;
    // Put on the task one z level higher.
    bool Raised;
};

inline const std::vector<TPlacementCase> &PlacementCases()
{
    static const std::vector<TPlacementCase> cases{
        {"room on the right", {800, 600}, {100, 100}, {290, 100}, false},
        {"near the right edge", {800, 600}, {650, 100}, {650, 220}, false},
        {"no room anywhere", {150, 150}, {30, 30}, {30, 30}, true},
    };
    return cases;
}

inline int TypeOf(IOrviBPMNShape *AShape)
{
    return AShape->GetBPMNData()->GetBPMNType();
}

} // namespace bpmntest
