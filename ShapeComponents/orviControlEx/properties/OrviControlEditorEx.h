#pragma once
// The core of a property grid that is not tied to a grid: it keeps the
// object being edited, reads a property's value for a cell, writes a value
// typed into a cell, and runs a property's dialog. A subclass fills its view
// from the object's class info and refreshes it after every write.

#include "OrviPtysIntfs.h"

#include <QtCore/QString>

class TOrviClassInfo;
class TOrviClassPty;
class TOrviClassPtyEditor;

class TOrviControlEditorEx
{
public:
    virtual ~TOrviControlEditorEx() = default;

    IPropertySupport *Control() const { return FDest.get(); }

    // Fills the view from the class info; null (an unregistered class)
    // leaves no rows.
    virtual void LoadClassInfo(TOrviClassInfo *AClassInfo) = 0;
    // Keeps AControl; when it is set, loads its class info.
    virtual void Initial(IPropertySupport *AControl);
    virtual void RefreshProperty() {}

    // The editor's display text, or without an editor the raw value.
    TOrviVariant GetPropValue(TOrviClassPty *APty, TOrviClassPtyEditor *AEditor);
    // A typed value: through the editor as text (null as ""), or without one
    // as it is, an emptied value as its type's empty value; then refreshes.
    // What the object raises passes on.
    void SetPropValue(TOrviClassPty *APty, TOrviClassPtyEditor *AEditor, const TOrviVariant &AValue);
    static bool HasPropEditor(TOrviClassPtyEditor *AEditor);
    // The new display text when the dialog was confirmed (and the view is
    // refreshed), else AOldText.
    QString ExecutePropEditor(TOrviClassPty *APty, TOrviClassPtyEditor *AEditor, const QString &AOldText);

    // The value an emptied cell writes for a property type; null for types
    // that get none.
    static TOrviVariant EmptyValue(int APropertyType);

protected:
    TspRef<IPropertySupport> FDest;
};
