#pragma once
// Keep a view's table box (and field box) in step with the table (and
// field) its procedure is bound to. A view makes a controller, gives it
// its update controller, boxes and procedure, fills the table box from the
// template (InitCbbTable), shows the binding (UpdateView) and listens to
// the events. Box items carry their objects: a table's object field in the
// table box, a field in the field box. Choices the designer makes bind the
// procedure at once; box changes are ignored while the view's update
// bracket is open, and programmatic fills never count as choices. What a
// choice (or a handler of its events) raises is shown, never passed to the
// event loop.
//
// A binding the boxes cannot show (its table is no longer offered) is
// dropped when the view is filled, with OnChanged. Boxes, update
// controller and procedure are borrowed. Main thread.

#include <QtCore/QMetaObject>
#include <QtCore/QString>

#include <functional>
#include <vector>

class IOrviBizClass;
class IOrviBizTemplate;
class QComboBox;
class TOrviBindFieldProcedure;
class TOrviBindTableProcedure;
class TOrviField;
class TOrviImageComboBox;
class TOrviObjectField;
class TOrviUpdateController;

class TOrviProcedureTableBindBaseController
{
public:
    TOrviProcedureTableBindBaseController() = default;
    // Lets the boxes go: they may outlive the controller.
    virtual ~TOrviProcedureTableBindBaseController();
    TOrviProcedureTableBindBaseController(const TOrviProcedureTableBindBaseController &) = delete;
    TOrviProcedureTableBindBaseController &operator=(const TOrviProcedureTableBindBaseController &) = delete;

    void InitProcedure(TOrviBindTableProcedure *AProcedure) { FBindTableProcedure = AProcedure; }
    // Fills the table box from the template's tables that the filter keeps.
    virtual void InitCbbTable(IOrviBizTemplate *ATemplate) = 0;
    // Shows the binding inside the view's update bracket.
    virtual void UpdateView();
    // The object field of the item (-1: the current one); none outside the items.
    TOrviObjectField *GetSelectedTable(int AIndex = -1) const;

    // After every change of the binding.
    std::function<void()> OnChanged;
    // The table chosen, none for no choice.
    std::function<void(TOrviObjectField *ATable)> OnTableChanged;
    // Each table before it is offered: set AHandled to keep it out.
    std::function<void(TOrviObjectField *ATable, bool &AHandled)> OnLoadDeitalTableHandleEvent;

protected:
    void InitTableCtrl(TOrviUpdateController &AUpdateCtrl, QComboBox &ATableCbb);
    // Calls AHandler on each change of the box's current item, showing what it raises.
    void WatchBox(QComboBox &ABox, std::function<void()> AHandler);
    // The table box's change handler: a table other than the bound one is
    // bound (BindTable), then OnTableChanged and OnChanged.
    void TableChanged();
    // Binds the procedure to the table (none for none).
    virtual void BindTable(TOrviObjectField *ATable);
    // Shows the bound table, or drops a binding the box does not offer.
    void SelectBoundTable();
    // Removes a binding, with OnChanged.
    virtual void ClearBindTable();
    virtual TOrviObjectField *GetTableAt(int AIndex) const = 0;
    // Whether the filter lets ATable into the box.
    bool IsOffered(TOrviObjectField *ATable) const;
    bool IsUpdating() const;
    void Changed();

    QComboBox *TableCbb() const { return FTableCbb; }
    TOrviBindTableProcedure *BindTableProcedure() const { return FBindTableProcedure; }

private:
    // The object field of the bound table; none without a binding.
    TOrviObjectField *BoundTable() const;

    TOrviUpdateController *FUpdateControler = nullptr;
    QComboBox *FTableCbb = nullptr;
    TOrviBindTableProcedure *FBindTableProcedure = nullptr;
    std::vector<QMetaObject::Connection> FBoxConnections;
};

// A table box and a field box; a new table clears the field. State fields
// are never offered.
class TOrviProcedureFieldBindBaseController : public TOrviProcedureTableBindBaseController
{
public:
    // Keeps the procedure as the table-bound procedure it also is.
    void InitProcedure(TOrviBindFieldProcedure *AProcedure);
    void UpdateView() override;

    // None for a negative index.
    static TOrviField *GetComboboxBindField(const QComboBox &ACombobox, int AIndex);
    // Refills the box with the class's fields that are no state fields, in
    // order, and selects AField (nothing when it is not among them).
    static void UpdateFieldCombobox(QComboBox &ACombobox, const IOrviBizClass *ABizClass, const TOrviField *AField);

    // The field chosen, none for no choice.
    std::function<void(TOrviField *AField)> OnFieldChanged;

protected:
    void InitFieldCtrl(QComboBox &AFieldCbb);
    // Also clears the field and lists the new table's fields.
    void BindTable(TOrviObjectField *ATable) override;
    void ClearBindTable() override;

private:
    void FieldChanged();

    QComboBox *FFieldCbb = nullptr;
    TOrviBindFieldProcedure *FBindFieldProcedure = nullptr;
};

// "本表单" (image 0, indent 0) for the template's own table, then its other
// tables (image 1, indent 1); the first item is chosen on filling.
class TOrviImageCbbProcedureFieldBindController : public TOrviProcedureFieldBindBaseController
{
public:
    void InitCtrl(TOrviUpdateController &AUpdateCtrl, TOrviImageComboBox &ATableCbb, QComboBox &AFieldCbb);
    void InitCbbTable(IOrviBizTemplate *ATemplate) override;

protected:
    TOrviObjectField *GetTableAt(int AIndex) const override;

private:
    TOrviImageComboBox *FImageTableCbb = nullptr;
};

// The template's detail tables under their captions; none is chosen on filling.
class TOrviDetailTableBindController : public TOrviProcedureTableBindBaseController
{
public:
    void InitCtrl(TOrviUpdateController &AUpdateCtrl, QComboBox &ATableCbb) { InitTableCtrl(AUpdateCtrl, ATableCbb); }
    void InitCbbTable(IOrviBizTemplate *ATemplate) override;

protected:
    TOrviObjectField *GetTableAt(int AIndex) const override;
};
