#pragma once
// The editor of property type 20, a BPMN element's settings: shown as
// "< 属性 >", without a dialog of its own.

#include "OrviBaseObjPtyEditor.h"

class TOrviBPMNPtyEditor : public TOrviBaseObjPtyEditor
{
public:
    bool HasEditor() override { return false; }
    QString EditorDisplay() override { return QStringLiteral("< 属性 >"); }
    bool ExecuteEditor(TOrviClassPty *, const plat::JsonPtr &, IPropertySupport *) override { return false; }
};
