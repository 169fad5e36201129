#pragma once
// The property grid of the shape-form designer. For a control it shows the
// properties registered for the control's class as rows of a tree grid
// (sub-properties as collapsed child rows; column 1 the caption, column 2
// the value shown through the property's editor) and writes typed or chosen
// values back; for the form itself (no control) six fixed rows of the
// scene. The caption cell of a row keeps its property, the value cell the
// editor (null without one). The grid's button and value events count only
// while a mode is attached: rows are built and refreshed detached, so that
// filling cells is no user edit. The grid, draw panel and template belong
// to the designer; the edited object is kept until the next Initial. Main
// thread only.

#include "OrviControlEditorEx.h"

#include <QtCore/QPointer>

#include <functional>

class TGxCell;
class TGxTreeNode;
class TOrviDrawPanel;
class TOrviTableMap;
class TOrviUserTemplate;
class TVornTreeGrid;

class TOrviCtrlEditor : public TOrviControlEditorEx
{
public:
    using TNotifyEvent = std::function<void(TOrviCtrlEditor *ASender)>;
    // Opens the field definition dialog of a table; installed by the data
    // definition designer.
    using TFieldViewExecute = std::function<void(TOrviTableMap *ATableMap)>;

    TOrviCtrlEditor(TVornTreeGrid *AGrid, TOrviDrawPanel *AForm, TOrviUserTemplate *ATemplate);
    ~TOrviCtrlEditor() override;
    TOrviCtrlEditor(const TOrviCtrlEditor &) = delete;
    TOrviCtrlEditor &operator=(const TOrviCtrlEditor &) = delete;

    static void SetFieldViewExecute(TFieldViewExecute AExecute);
    static bool HasFieldViewExecute();

    bool IsFormEditor() const { return FIsFormEditor; }
    // Null shows the form's rows.
    void Initial(IPropertySupport *AControl) override;
    void LoadClassInfo(TOrviClassInfo *AClassInfo) override;
    void RefreshProperty() override;

    TNotifyEvent OnFormSizeChange;
    // After a name or caption changed.
    TNotifyEvent OnUpdataName;

private:
    enum class TMode { Detached, Control, Form };
    class TDetached;

    void AddPropertyRow(TGxTreeNode *AParent, TOrviClassPty *APty);
    void InitValueCell(int ARow, TOrviClassPty *APty, TOrviClassPtyEditor *AEditor);
    bool IsLockedRow(TOrviClassPty *APty, TOrviClassPtyEditor *AEditor);
    void ShowValue(int ARow);
    void ShowFormRows();
    void ShowFormRow(int ARow);
    TGxCell &AddFormRow(const QString &ACaption);

    // A value cell's event, to the handler of the attached mode; an error
    // raised there is reported.
    void Route(int ACol, int ARow, void (TOrviCtrlEditor::*AForm)(int), void (TOrviCtrlEditor::*AControl)(int));
    void ControlValueChanged(int ARow);
    void ControlButtonClick(int ARow);
    void FormValueChanged(int ARow);
    void FormButtonClick(int ARow);

    QPointer<TVornTreeGrid> FPropertyEditor;
    TOrviDrawPanel *FForm;
    TOrviUserTemplate *FTemplate;
    bool FIsFormEditor = false;
    TMode FMode = TMode::Detached;
};
