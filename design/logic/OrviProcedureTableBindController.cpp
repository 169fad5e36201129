/*
 * Moves a choice from a combo box into the bound procedure, and a binding from the procedure back
 * into the boxes. A box change passes through WatchBox to TableChanged or FieldChanged, which
 * update the procedure first and fire the events after; UpdateView goes the other way and drops a
 * binding it cannot find in the table box. The derived classes fill that box and read its items
 * through GetTableAt. Boxes, update controller and procedure must be set, and the table box
 * filled, before UpdateView runs.
 */
#include "OrviProcedureTableBindController.h"

#include "ErrorView.h"
#include "OrviBindTableProcedure.h"
#include "OrviBizClass.h"
#include "OrviBizClassViewHelper.h"
#include "OrviImageComboBox.h"
#include "OrviPropDefine.h"
#include "OrviUpdateController.h"
#include "OrviUpdateScope.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>

namespace OrviProcedureTableBindControllerP {

// The object a plain box's item carries.
template <class T>
T *ItemObject(const QComboBox &ABox, int AIndex)
{
    // The cast goes through void and is unchecked, so T must be the very type whose pointer
    // AddItemObject was given.
    return AIndex < 0 ? nullptr : static_cast<T *>(ABox.itemData(AIndex).value<void *>());
}

void AddItemObject(QComboBox &ABox, const QString &ACaption, const void *AObject)
{
    ABox.addItem(ACaption, QVariant::fromValue(const_cast<void *>(AObject)));
}

} // namespace OrviProcedureTableBindControllerP

TOrviProcedureTableBindBaseController::~TOrviProcedureTableBindBaseController()
{
    // The handlers capture this, and a connection lasts as long as its box, so a surviving box
    // would call into a destroyed controller.
    for (const QMetaObject::Connection &connection : FBoxConnections)
        QObject::disconnect(connection);
}

void TOrviProcedureTableBindBaseController::InitTableCtrl(TOrviUpdateController &AUpdateCtrl, QComboBox &ATableCbb)
{
    FUpdateControler = &AUpdateCtrl;
    FTableCbb = &ATableCbb;
    WatchBox(ATableCbb, [this] { TableChanged(); });
}

void TOrviProcedureTableBindBaseController::WatchBox(QComboBox &ABox, std::function<void()> AHandler)
{
    FBoxConnections.push_back(QObject::connect(&ABox, &QComboBox::currentIndexChanged, &ABox,
                                               [AHandler = std::move(AHandler)] { ShowingException(AHandler); }));
}

bool TOrviProcedureTableBindBaseController::IsUpdating() const
{
    return FUpdateControler && FUpdateControler->IsUpdating();
}

void TOrviProcedureTableBindBaseController::Changed()
{
    if (OnChanged)
        OnChanged();
}

bool TOrviProcedureTableBindBaseController::IsOffered(TOrviObjectField *ATable) const
{
    bool handled = false;
    if (OnLoadDeitalTableHandleEvent)
        OnLoadDeitalTableHandleEvent(ATable, handled);
    return !handled;
}

TOrviObjectField *TOrviProcedureTableBindBaseController::GetSelectedTable(int AIndex) const
{
    // A negative index falls back to the current item, which is -1 again for an empty box and ends
    // as null.
    const int index = AIndex < 0 && FTableCbb ? FTableCbb->currentIndex() : AIndex;
    return index < 0 ? nullptr : GetTableAt(index);
}

TOrviObjectField *TOrviProcedureTableBindBaseController::BoundTable() const
{
    const IOrviBizClass *bound = FBindTableProcedure ? FBindTableProcedure->BizClass() : nullptr;
    return bound ? bound->GetBizClassPropDefine() : nullptr;
}

void TOrviProcedureTableBindBaseController::TableChanged()
{
    if (IsUpdating() || !FBindTableProcedure)
        return;
    TOrviObjectField *table = GetSelectedTable();
    // Stopping at an unchanged table also keeps the field, which the field controller's BindTable
    // would clear.
    if (table == BoundTable())
        return;
    BindTable(table);
    if (OnTableChanged)
        OnTableChanged(table);
    Changed();
}

void TOrviProcedureTableBindBaseController::BindTable(TOrviObjectField *ATable)
{
    FBindTableProcedure->SetBizClass(ATable ? ATable->BizClass() : nullptr);
}

void TOrviProcedureTableBindBaseController::SelectBoundTable()
{
    const TOrviObjectField *bound = BoundTable();
    int index = -1;
    for (int i = 0; bound && i < FTableCbb->count() && index < 0; ++i)
        if (GetTableAt(i) == bound)
            index = i;
    {
        const QSignalBlocker blocker(FTableCbb);
        FTableCbb->setCurrentIndex(index);
    }
    // Without a binding the index is negative as well; the base ClearBindTable then finds no class
    // and returns, so OnChanged stays silent.
    if (index < 0)
        ClearBindTable();
}

void TOrviProcedureTableBindBaseController::ClearBindTable()
{
    if (!FBindTableProcedure->BizClass())
        return;
    FBindTableProcedure->SetBizClass(nullptr);
    Changed();
}

void TOrviProcedureTableBindBaseController::UpdateView()
{
    const TOrviUpdateScope update(*FUpdateControler);
    SelectBoundTable();
}

void TOrviProcedureFieldBindBaseController::InitProcedure(TOrviBindFieldProcedure *AProcedure)
{
    // The base method is hidden, not overridden: called through the base type it would set just
    // the table pointer and leave the field code without a procedure.
    TOrviProcedureTableBindBaseController::InitProcedure(AProcedure);
    FBindFieldProcedure = AProcedure;
}

void TOrviProcedureFieldBindBaseController::InitFieldCtrl(QComboBox &AFieldCbb)
{
    FFieldCbb = &AFieldCbb;
    WatchBox(AFieldCbb, [this] { FieldChanged(); });
}

void TOrviProcedureFieldBindBaseController::UpdateView()
{
    // The table goes first because it may drop the binding and with it the field; the field box is
    // then filled from what is left.
    TOrviProcedureTableBindBaseController::UpdateView();
    UpdateFieldCombobox(*FFieldCbb, FBindFieldProcedure->BizClass(), FBindFieldProcedure->Field());
}

void TOrviProcedureFieldBindBaseController::BindTable(TOrviObjectField *ATable)
{
    TOrviProcedureTableBindBaseController::BindTable(ATable);
    // The old field belongs to the previous table. Refilling blocks the box's signals, so
    // FieldChanged does not run and TableChanged reports the change.
    FBindFieldProcedure->SetField(nullptr);
    UpdateFieldCombobox(*FFieldCbb, FBindFieldProcedure->BizClass(), nullptr);
}

void TOrviProcedureFieldBindBaseController::ClearBindTable()
{
    TOrviProcedureTableBindBaseController::ClearBindTable();
    FBindFieldProcedure->SetField(nullptr);
}

void TOrviProcedureFieldBindBaseController::FieldChanged()
{
    if (IsUpdating() || !FBindFieldProcedure)
        return;
    // No current item gives a null field, which unbinds the old one.
    TOrviField *field = GetComboboxBindField(*FFieldCbb, FFieldCbb->currentIndex());
    FBindFieldProcedure->SetField(field);
    if (OnFieldChanged)
        OnFieldChanged(field);
    Changed();
}

TOrviField *TOrviProcedureFieldBindBaseController::GetComboboxBindField(const QComboBox &ACombobox, int AIndex)
{
    return OrviProcedureTableBindControllerP::ItemObject<TOrviField>(ACombobox, AIndex);
}

void TOrviProcedureFieldBindBaseController::UpdateFieldCombobox(QComboBox &ACombobox, const IOrviBizClass *ABizClass,
                                                                const TOrviField *AField)
{
    const QSignalBlocker blocker(ACombobox);
    ACombobox.clear();
    int index = -1;
    for (int i = 0; ABizClass && i < ABizClass->GetBasePropDefineCount(); ++i) {
        const TOrviField *field = ABizClass->GetBasePropDefine(i);
        if (!field || field->GetFieldKind() == lfkState)
            continue;
        // The position is counted in the box, not in the class, since skipped fields take no item:
        // with a plain field, a state field and then AField, the count is 1 when AField is
        // reached, so item 1 is selected, not 2.
        if (field == AField)
            index = ACombobox.count();
        OrviProcedureTableBindControllerP::AddItemObject(ACombobox, field->Caption(), field);
    }
    // Qt makes the first item added to an empty box current, so -1 must be set explicitly to show
    // nothing.
    ACombobox.setCurrentIndex(index);
}

void TOrviImageCbbProcedureFieldBindController::InitCtrl(TOrviUpdateController &AUpdateCtrl,
                                                         TOrviImageComboBox &ATableCbb, QComboBox &AFieldCbb)
{
    FImageTableCbb = &ATableCbb;
    InitTableCtrl(AUpdateCtrl, ATableCbb);
    InitFieldCtrl(AFieldCbb);
}

void TOrviImageCbbProcedureFieldBindController::InitCbbTable(IOrviBizTemplate *ATemplate)
{
    const QSignalBlocker blocker(FImageTableCbb);
    FImageTableCbb->clear();
    const TOrviObjectField *own = ATemplate ? ATemplate->GetBizClassPropDefine() : nullptr;
    TOrviBizClassViewHelper::InitBizClassCtrl(ATemplate, [this, own](TOrviObjectField *ATable) {
        if (!IsOffered(ATable))
            return;
        const int level = ATable == own ? 0 : 1;
        FImageTableCbb->AddItem(ATable == own ? QStringLiteral("本表单") : ATable->Caption(), level, level, ATable);
    });
    // Signals are blocked, so the procedure does not learn of this choice; UpdateView replaces it
    // with the real binding.
    FImageTableCbb->setCurrentIndex(FImageTableCbb->count() > 0 ? 0 : -1);
}

TOrviObjectField *TOrviImageCbbProcedureFieldBindController::GetTableAt(int AIndex) const
{
    return TOrviBizClassViewHelper::GetBizClass(*FImageTableCbb, AIndex);
}

void TOrviDetailTableBindController::InitCbbTable(IOrviBizTemplate *ATemplate)
{
    QComboBox &box = *TableCbb();
    const QSignalBlocker blocker(box);
    box.clear();
    TOrviBizClassViewHelper::InitSubBizClassCtrl(ATemplate, [this, &box](TOrviObjectField *ATable) {
        if (IsOffered(ATable))
            OrviProcedureTableBindControllerP::AddItemObject(box, ATable->Caption(), ATable);
    });
    // Undoes Qt's own choice of the first item, which would show a table the procedure may not be
    // bound to.
    box.setCurrentIndex(-1);
}

TOrviObjectField *TOrviDetailTableBindController::GetTableAt(int AIndex) const
{
    return OrviProcedureTableBindControllerP::ItemObject<TOrviObjectField>(*TableCbb(), AIndex);
}
