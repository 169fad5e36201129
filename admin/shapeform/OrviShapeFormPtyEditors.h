#pragma once
// The property kinds of shape-form controls that point into the form's user
// template: a privilege (type 16), a data item of the control's table (type
// 17) and a data table (type 18). While designing, a control holds the
// template's object under the property's name; the values below find,
// create and release those objects as the designer types or picks them.
//
// A data item counts the controls that hold it in its Tag: choosing a field
// adds one, releasing it takes one, and a field no control holds leaves its
// table. A released table leaves the template. The template is borrowed
// and outlives the editors. Main thread.

#include "OrviBaseVCLObjPtyEditor.h"
#include "OrviFieldType.h"

class IOrviUIControl;
class TOrviFieldMap;
class TOrviTableMap;
class TOrviTemplatePrivilege;
class TOrviUserTemplate;

// The table a control's data items belong to: the "数据表" of its data
// container, else the template's master table; none for a control that is
// not data-bound or whose container has no table.
TOrviTableMap *GetControlTableMap(IOrviUIControl *AControl, TOrviUserTemplate *ATemplate);

class TOrviPrivilegePtyValue : public TOrviBaseVCLObjPtyValue
{
public:
    TOrviPrivilegePtyValue(TOrviUserTemplate *ATemplate, TOrviClassPty *AProperty);

    void WriteSubValue(TOrviClassPty *, const TOrviVariant &) override {}
    TOrviVariant ReadSubValue(TOrviClassPty *) override { return {}; }
    // The privilege's caption.
    TOrviVariant ReadValue(TOrviClassPty *AProperty) override;
    // The privilege of that caption, none when the list has no such one.
    void WriteText(const QString &AText) override;

protected:
    void ChangeVCLObj(IOrviUIControl *, TOrviComponent *, TOrviComponent *) override {}

    TOrviUserTemplate *FTemplate;
};

class TOrviPrivilegePtyEditor : public TOrviBaseVCLObjPtyEditor
{
public:
    explicit TOrviPrivilegePtyEditor(TOrviUserTemplate *ATemplate) : FTemplate(ATemplate) {}

    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override;
    bool HasEditor() override { return true; }
    // Picks one of the template's privileges for the control.
    bool ExecuteEditor(TOrviClassPty *AProperty, IOrviUIControl *AControl) override;

protected:
    // Makes AComponent the control's value of AProperty, releasing the one it replaces.
    void StoreComponent(TOrviClassPty *AProperty, IOrviUIControl *AControl, TOrviComponent *AComponent);

    TOrviUserTemplate *FTemplate;
};

class TOrviFieldPtyValue : public TOrviPrivilegePtyValue
{
public:
    using TOrviPrivilegePtyValue::TOrviPrivilegePtyValue;

    // "1" 显示标题 (the friendly name), "2" 主键, "3" 隐藏 (not visible).
    void WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue) override;
    TOrviVariant ReadSubValue(TOrviClassPty *ASub) override;
    // The field's caption.
    TOrviVariant ReadValue(TOrviClassPty *AProperty) override;
    // Empty clears; else the chosen field is renamed, or without one the
    // table's field of that caption (a new data field typed after the
    // control's value kind when there is none) is chosen and captioned.
    void WriteText(const QString &AText) override;

protected:
    void ChangeVCLObj(IOrviUIControl *AControl, TOrviComponent *AOld, TOrviComponent *ANew) override;

private:
    TOrviFieldMap *FindOrAddField(const QString &ACaption);
};

class TOrviFieldPtyEditor : public TOrviBaseVCLObjPtyEditor
{
public:
    explicit TOrviFieldPtyEditor(TOrviUserTemplate *ATemplate) : FTemplate(ATemplate) {}

    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override;
    void PrepareProperty(TOrviClassPty *AProperty) override;
    void UnprepareProperty(TOrviClassPty *AProperty) override;
    bool ExecuteEditor(TOrviClassPty *, IOrviUIControl *) override { return false; }
    // Also under a data container without a table.
    bool IsOnlyRead(IPropertySupport *AInstance) override;

    // The field type of a data-bound control's value kind (0 text ... 8 image);
    // a kind beyond these is text.
    static TOrviFieldType FieldTypeOfValueKind(int AKind);

private:
    TOrviUserTemplate *FTemplate;
};

class TOrviTablePtyValue : public TOrviPrivilegePtyValue
{
public:
    using TOrviPrivilegePtyValue::TOrviPrivilegePtyValue;

    // The table's caption.
    TOrviVariant ReadValue(TOrviClassPty *AProperty) override;
    // Empty clears; else the chosen table (a new one of the template when
    // there is none) is captioned with the text made unique.
    void WriteText(const QString &AText) override;

protected:
    void ChangeVCLObj(IOrviUIControl *AControl, TOrviComponent *AOld, TOrviComponent *ANew) override;
};

class TOrviTablePtyEditor : public TOrviPrivilegePtyEditor
{
public:
    using TOrviPrivilegePtyEditor::TOrviPrivilegePtyEditor;

    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override;
    // The control's table, or a new one captioned after the control, in
    // "图形数据项定义"; a new table is kept on OK only.
    bool ExecuteEditor(TOrviClassPty *AProperty, IOrviUIControl *AControl) override;
};
