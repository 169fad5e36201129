#pragma once
// What the in-place editor asks of the control it hosts, and how a grid
// makes editor controls of a class. A control that is no IGxCellEditor is
// still hosted: it simply ignores binding, loading, saving and cancelling.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <typeinfo>

class QWidget;
class TGxCell;

class IGxCellEditor
{
public:
    virtual ~IGxCellEditor() = default;
    // Bind to ACell (taking its wrap setting), or unbind with null.
    virtual void BindCell(TGxCell *ACell) = 0;
    // Take ACell's edit text (null: the bound cell); not modified afterwards.
    virtual void LoadCell(TGxCell *ACell) = 0;
    // When modified, write the text into ACell (null: the bound cell).
    virtual void SaveCell(TGxCell *ACell) = 0;
    // The editor is being hidden: close drop-downs and pending modes.
    virtual void CancelMode() = 0;
};

// A class of editor controls: its name and how a grid makes one. The same
// class is the same object; a grid keeps one control per class.
class TGxEditorClass
{
public:
    explicit TGxEditorClass(QString AName) : FName(std::move(AName)) {}
    virtual ~TGxEditorClass() = default;
    TGxEditorClass(const TGxEditorClass &) = delete;
    TGxEditorClass &operator=(const TGxEditorClass &) = delete;

    const QString &Name() const { return FName; }
    virtual std::unique_ptr<QWidget> Create(QWidget *AParent) const = 0;
    virtual bool IsClassOf(const QWidget &AControl) const = 0;

private:
    QString FName;
};

template <class TControl> class TGxEditorClassOf : public TGxEditorClass
{
public:
    using TGxEditorClass::TGxEditorClass;
    std::unique_ptr<QWidget> Create(QWidget *AParent) const override { return std::make_unique<TControl>(AParent); }
    // Through TControl, whose type is complete where the template is used:
    // the widget's own type is not complete here, and typeid needs it.
    bool IsClassOf(const QWidget &AControl) const override
    {
        const auto *control = dynamic_cast<const TControl *>(&AControl);
        return control && typeid(*control) == typeid(TControl);
    }
};

// The process-wide registry of editor classes by name, so that stored
// forms can name them; filled by the library's registration routine.
void RegisterEditorClass(const TGxEditorClass &AClass);
const TGxEditorClass *FindEditorClass(const QString &AName);
// The registered names, in no particular order.
QStringList EditorClassNames();
