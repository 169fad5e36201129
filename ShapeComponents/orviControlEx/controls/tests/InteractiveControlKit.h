#pragma once
// Test support for the text and interactive controls (no test framework
// here, the fuzz target uses it too): their registration
// under the kit's names, a data monitor and an event receiver that count
// what the controls tell them, an address hook that records what the
// program's opener passes on, and a tool driver that speaks in the
// control's own coordinates.

#include "ControlTestKit.h"
#include "GxLinkHooks.h"
#include "OrviButton.h"
#include "OrviCheckBox.h"
#include "OrviEdit.h"
#include "OrviEventRepeater.h"
#include "OrviFoldButton.h"
#include "OrviHotControl.h"
#include "OrviHotLabel.h"
#include "OrviImageSpirit.h"
#include "OrviLabel.h"
#include "OrviTabButton.h"

namespace interactivetest {

// The kit's controls and the test controls, registered once.
inline void RegisterInteractiveControls()
{
    controltest::RegisterTestControls();
}

// Counts the changes of value the controls report.
class TCountingMonitor : public TspInterfacedObject, public virtual IOrviCtlMonitor
{
public:
    void AssignValueFrom(IOrviDBControl *) override { ++Values; }
    void AssignObjectFrom(IOrviDBControl *) override {}

    int Values = 0;
};

// The events raised through the repeater, in order, as "name".
class TEventLog
{
public:
    TEventLog()
    {
        Repeater.OnEvent = [this](IOrviUIControl *, const QString &AEventName) { Events << AEventName; };
    }
    void Attach(TOrviCustomControl *AControl) { AControl->SetEventRepeater(&Repeater); }

    TOrviEventRepeater Repeater;
    QStringList Events;
};

// Records the addresses the program's opener passes to its hook while it lives.
class TAddressHook
{
public:
    explicit TAddressHook(QStringList *ALog = nullptr)
    {
        SetRunProgramHook([this, ALog](const QString &AText) {
            Opened << AText;
            if (ALog)
                *ALog << QStringLiteral("open ") + AText;
        });
    }
    ~TAddressHook() { SetRunProgramHook(nullptr); }
    TAddressHook(const TAddressHook &) = delete;
    TAddressHook &operator=(const TAddressHook &) = delete;

    QStringList Opened;
};

// Drives a tool with points in the control's own coordinates.
class TToolDriver
{
public:
    TToolDriver(const GxNewShapeIntfs::TJitToolRef &ATool, TGxShape *AControl) : Tool(ATool), FControl(AControl) {}

    void Down(float X, float Y, TShiftState AShift = Qt::LeftButton)
    {
        const TOrviPoint p = FControl->LocalToWorld(TOrviPoint{X, Y});
        Tool->LeftDown(AShift, p.X, p.Y);
    }
    void Up(float X, float Y)
    {
        const TOrviPoint p = FControl->LocalToWorld(TOrviPoint{X, Y});
        Tool->LeftUp(0, p.X, p.Y);
    }
    void Click(float X, float Y)
    {
        Down(X, Y);
        Up(X, Y);
    }
    void DoubleClick(float X, float Y)
    {
        const TOrviPoint p = FControl->LocalToWorld(TOrviPoint{X, Y});
        Tool->LeftDoubleClick(Qt::LeftButton, p.X, p.Y);
    }
    void RightClick(float X, float Y)
    {
        const TOrviPoint p = FControl->LocalToWorld(TOrviPoint{X, Y});
        Tool->RightDown(Qt::RightButton, p.X, p.Y);
        Tool->RightUp(0, p.X, p.Y);
    }

    GxNewShapeIntfs::TJitToolRef Tool;

private:
    TGxShape *FControl;
};

inline TToolDriver PressTool(TGxShape *AControl)
{
    GxNewShapeIntfs::TJitToolRef tool;
    AControl->CreatePressTool(tool);
    return {tool, AControl};
}

inline TToolDriver HoverTool(TGxShape *AControl)
{
    GxNewShapeIntfs::TJitToolRef tool;
    AControl->GetHotJitTool(tool);
    return {tool, AControl};
}

// The property names of a registered class, top level only.
inline QStringList RegisteredProperties(const QString &AClassName)
{
    RegisterInteractiveControls();
    const TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(AClassName);
    return info ? controltest::PropertyNames(info) : QStringList();
}

} // namespace interactivetest
