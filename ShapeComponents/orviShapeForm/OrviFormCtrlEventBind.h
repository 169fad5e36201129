#pragma once
// How a business control reports to the layout that holds it: a button
// pressed, a value changed, a picture wanted.

class TOrviBizCtrl;
class TOrviBizField;
class TOrviBizObject;

class IOrviFormCtrlEventBind
{
public:
    virtual ~IOrviFormCtrlEventBind() = default;
    virtual void BtnCtrlClick(TOrviBizCtrl *ASender, TOrviBizObject *ABizObject, TOrviBizField *ABizField) = 0;
    virtual void CtrlValueChanged(TOrviBizCtrl *ASender, TOrviBizObject *ABizObject, TOrviBizField *ABizField) = 0;
    // Reported only when AIsLoad is set.
    virtual void LoadImage(TOrviBizCtrl *ASender, bool AIsLoad) = 0;
};
