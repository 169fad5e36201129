#pragma once
// A shown draw panel of 400 × 300 inside a parent widget of TParentWidget,
// in run status as a shape form hosts it, with the controls RegisterControls
// names and the property editors' class lookups installed.

#include "../../../orviShapeEx/tests/GdiPlusFixture.h"
#include "OrviDrawPanel.h"
#include "OrviPtysRegister.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <memory>

template <class TParentWidget>
class TDrawPanelTestBed : public GdiPlus
{
protected:
    void SetUp() override
    {
        GdiPlus::SetUp();
        RegisterControls();
        TOrviPtyEditorsRegister::EditorsManager()->InstallShapeClassLookups();
        FParent = std::make_unique<TParentWidget>();
        FParent->resize(400, 300);
        FPanel = new TOrviDrawPanel(FParent.get());
        FPanel->setGeometry(0, 0, 400, 300);
        PanelMade();
        FParent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FParent.get()));
    }
    void TearDown() override
    {
        FParent.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GdiPlus::TearDown();
    }

    virtual void RegisterControls() = 0;
    // The panel is made and not yet shown.
    virtual void PanelMade() {}

    std::unique_ptr<TParentWidget> FParent;
    TOrviDrawPanel *FPanel = nullptr;
};
