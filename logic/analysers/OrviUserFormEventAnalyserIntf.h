#pragma once
// What the sheet form's filler asks of the form's event analyser: whether a
// field is locked because a running code block fills it, and the value-change
// and cell-button steps of the form's client events. TOrviUserFormEventAnalyser
// implements it. Main thread only.

class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviField;

class IOrviUserFormEventAnalyser
{
public:
    virtual ~IOrviUserFormEventAnalyser() = default;
    virtual bool IsLockedInCodeBlock(const TOrviField *AField) const = 0;
    // "onValuedChanged" and the field's own events; errors reach the caller.
    virtual void CellValueChanged(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                                  TOrviBizField *ATriggerBizField) = 0;
    virtual void CellBtnClick(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                              TOrviBizField *ATriggerBizField) = 0;
};
