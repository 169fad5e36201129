#pragma once
// The business control of a shape form: it carries the value of one
// business cell to one data cell of the loaded shape document (and so to
// every control linked to that cell) and back, converting by the field's
// type. It is the data cell's monitor: a user's edit reaches it as
// DataChanged, and the cell's notice then writes the value back to the
// data cell, which sets the other controls without a further notice.
// Pictures are fetched and uploaded synchronously through the process's
// attachment buffer.
//
// The scene's class of the same name is OrviShapeControl::TOrviShapeControl.

#include "OrviDataIntfs.h"
#include "OrviFormControl.h"

class IOrviFormCtrlEventBind;

namespace Orvi_Form_ShapeControl {

class TOrviShapeControl : public TOrviBizCtrl, public virtual IOrviDataMonitor
{
public:
    using TOrviBizCtrl::TOrviBizCtrl;
    // Stops being the data cell's monitor.
    ~TOrviShapeControl() override;

    // Both are kept; the control becomes AShapeCtrl's monitor.
    virtual void InitCtrl(const TspRef<IOrviData> &AShapeCtrl, IOrviFormCtrlEventBind *AEventBind);
    IOrviData *ShapeCtrl() const { return FShapeCtrl.get(); }
    IOrviFormCtrlEventBind *EventBind() const { return FEventBind; }

    void UpdateCtrl() override;
    // The data cell's value into the business cell, inside the cell's load
    // bracket (no notices).
    void UpdateBiz() override;
    void FreeCtrl() override {}
    bool GetEnabled() override { return true; }
    void SetEnabled(bool) override {}

    // IOrviDataMonitor: the controls' value into the business cell.
    void DataChanged(IOrviData *AData) override;

private:
    void ShowPicture(TOrviBizCell &ACell);
    void UploadPicture(TOrviBizCell &ACell, IOrviData &AData);

    TspRef<IOrviData> FShapeCtrl;
    IOrviFormCtrlEventBind *FEventBind = nullptr;
    // The address of the picture on the data cell.
    QString FShownPicture;
};

} // namespace Orvi_Form_ShapeControl
