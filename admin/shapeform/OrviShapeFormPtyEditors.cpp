#include "OrviShapeFormPtyEditors.h"

#include "FieldView.h"
#include "OrviControlIntfs.h"
#include "OrviDataIntfs.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"
#include "OrviUserTemplate.h"
#include "PrivilegeManagerView.h"

#include <array>

namespace {

const QString ContainerTableProperty = QStringLiteral("数据表");

template <class T>
T *ValueAs(TOrviComponent *AComponent)
{
    return dynamic_cast<T *>(AComponent);
}

// A detail table at the end, whose caption the template keeps unique.
TOrviTableMap *AddTemplateTable(TOrviUserTemplate &ATemplate)
{
    TOrviTableMapManager &tables = ATemplate.TableMaps();
    std::unique_ptr<TOrviTableMap> created = tables.CreateTableMap();
    TOrviTableMap *table = created.get();
    tables.Insert(tables.Count(), std::move(created));
    return table;
}

} // namespace

TOrviTableMap *GetControlTableMap(IOrviUIControl *AControl, TOrviUserTemplate *ATemplate)
{
    auto *control = dynamic_cast<IOrviDBControl *>(AControl);
    if (!control)
        return nullptr;
    if (const TspRef<IOrviDataSource> container = control->GetDataSource())
        return ValueAs<TOrviTableMap>(container->GetVCLObject(ContainerTableProperty));
    return ATemplate->GetMasterTableMap();
}

// ---- privilege

TOrviPrivilegePtyValue::TOrviPrivilegePtyValue(TOrviUserTemplate *ATemplate, TOrviClassPty *AProperty)
    : TOrviBaseVCLObjPtyValue(AProperty), FTemplate(ATemplate)
{}

TOrviVariant TOrviPrivilegePtyValue::ReadValue(TOrviClassPty *)
{
    const auto *privilege = ValueAs<TOrviTemplatePrivilege>(NewValue());
    return privilege ? privilege->Caption : QString();
}

void TOrviPrivilegePtyValue::WriteText(const QString &AText)
{
    SetVCLObj(FTemplate->PrivilegeManager().FindByCaption(AText));
}

std::unique_ptr<TOrviClassPtyValue> TOrviPrivilegePtyEditor::CreateValue(TOrviClassPty *AProperty)
{
    return std::make_unique<TOrviPrivilegePtyValue>(FTemplate, AProperty);
}

bool TOrviPrivilegePtyEditor::ExecuteEditor(TOrviClassPty *AProperty, IOrviUIControl *AControl)
{
    TOrviTemplatePrivilege *privilege = nullptr;
    if (!TPrivilegeManagerView::Select(FTemplate->PrivilegeManager(), privilege))
        return false;
    StoreComponent(AProperty, AControl, privilege);
    return true;
}

void TOrviPrivilegePtyEditor::StoreComponent(TOrviClassPty *AProperty, IOrviUIControl *AControl,
                                             TOrviComponent *AComponent)
{
    auto *instance = dynamic_cast<IPropertySupport *>(AControl);
    std::unique_ptr<TOrviClassPtyValue> created = CreateValue(AProperty);
    auto &value = static_cast<TOrviBaseVCLObjPtyValue &>(*created);
    try {
        value.Initialize(AProperty, instance);
        value.SetVCLObj(AComponent);
        value.SaveToInstance(AProperty, instance);
    } catch (...) {
        value.Finish();
        throw;
    }
    value.Finish();
}

// ---- data item

TOrviVariant TOrviFieldPtyValue::ReadValue(TOrviClassPty *)
{
    const auto *field = ValueAs<TOrviFieldMap>(NewValue());
    return field ? field->Caption() : QString();
}

TOrviVariant TOrviFieldPtyValue::ReadSubValue(TOrviClassPty *ASub)
{
    const auto *field = ValueAs<TOrviFieldMap>(NewValue());
    if (!field)
        return {};
    const QString &name = ASub->PropertyName();
    if (name == u"1")
        return field->FriendlyName();
    if (name == u"2")
        return field->IsPrimaryKey;
    if (name == u"3")
        return !field->Visible;
    return {};
}

void TOrviFieldPtyValue::WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue)
{
    auto *field = ValueAs<TOrviFieldMap>(NewValue());
    if (!field)
        return;
    const QString &name = ASub->PropertyName();
    if (name == u"1")
        field->SetFriendlyName(AValue.ToText());
    else if (name == u"2")
        field->IsPrimaryKey = AValue.ToBoolean();
    else if (name == u"3")
        field->Visible = !AValue.ToBoolean();
}

TOrviFieldMap *TOrviFieldPtyValue::FindOrAddField(const QString &ACaption)
{
    TOrviTableMap *table = GetControlTableMap(Control(), FTemplate);
    if (!table)
        return nullptr;
    if (TOrviFieldMap *field = table->FindFieldMapByCaption(ACaption))
        return field;
    std::unique_ptr<TOrviFieldMap> field = table->CreateDataField();
    auto *control = dynamic_cast<IOrviDBControl *>(Control());
    field->SetFieldType(TOrviFieldPtyEditor::FieldTypeOfValueKind(control->GetValueKind()));
    TOrviFieldMap *added = field.get();
    table->Add(std::move(field));
    table->FixedUpFieldName();
    return added;
}

void TOrviFieldPtyValue::WriteText(const QString &AText)
{
    if (AText.isEmpty()) {
        SetVCLObj(nullptr);
        return;
    }
    auto *field = ValueAs<TOrviFieldMap>(NewValue());
    if (!field) {
        field = FindOrAddField(AText);
        if (!field)
            return;
        ++field->Tag;
        SetVCLObj(field);
    }
    field->SafeSetCaption(AText);
}

void TOrviFieldPtyValue::ChangeVCLObj(IOrviUIControl *AControl, TOrviComponent *AOld, TOrviComponent *)
{
    auto *field = ValueAs<TOrviFieldMap>(AOld);
    if (!field || --field->Tag > 0)
        return;
    if (TOrviTableMap *table = GetControlTableMap(AControl, FTemplate))
        table->Remove(field);
}

std::unique_ptr<TOrviClassPtyValue> TOrviFieldPtyEditor::CreateValue(TOrviClassPty *AProperty)
{
    return std::make_unique<TOrviFieldPtyValue>(FTemplate, AProperty);
}

void TOrviFieldPtyEditor::PrepareProperty(TOrviClassPty *AProperty)
{
    AProperty->AddSubProperty(QStringLiteral("1"), QStringLiteral("显示标题"), 1, false);
    AProperty->AddSubProperty(QStringLiteral("2"), QStringLiteral("主键"), 3, false);
    AProperty->AddSubProperty(QStringLiteral("3"), QStringLiteral("隐藏"), 3, false);
}

void TOrviFieldPtyEditor::UnprepareProperty(TOrviClassPty *AProperty)
{
    AProperty->ClearSubProperty();
}

bool TOrviFieldPtyEditor::IsOnlyRead(IPropertySupport *AInstance)
{
    if (TOrviBaseVCLObjPtyEditor::IsOnlyRead(AInstance))
        return true;
    auto *control = dynamic_cast<IOrviDBControl *>(AInstance);
    const TspRef<IOrviDataSource> container = control ? control->GetDataSource() : TspRef<IOrviDataSource>();
    return container && !ValueAs<TOrviTableMap>(container->GetVCLObject(ContainerTableProperty));
}

TOrviFieldType TOrviFieldPtyEditor::FieldTypeOfValueKind(int AKind)
{
    static constexpr std::array<TOrviFieldType, 9> Types{lftString, lftInteger,   lftDouble, lftBoolean, lftDate,
                                                         lftTime,   lftTimestamp, lftFile,   lftImage};
    return AKind >= 0 && AKind < int(Types.size()) ? Types[std::size_t(AKind)] : lftString;
}

// ---- data table

TOrviVariant TOrviTablePtyValue::ReadValue(TOrviClassPty *)
{
    const auto *table = ValueAs<TOrviTableMap>(NewValue());
    return table ? table->Caption() : QString();
}

void TOrviTablePtyValue::WriteText(const QString &AText)
{
    if (AText.isEmpty()) {
        SetVCLObj(nullptr);
        return;
    }
    auto *table = ValueAs<TOrviTableMap>(NewValue());
    if (!table) {
        table = AddTemplateTable(*FTemplate);
        SetVCLObj(table);
    }
    table->SafeSetCaption(AText);
}

void TOrviTablePtyValue::ChangeVCLObj(IOrviUIControl *, TOrviComponent *AOld, TOrviComponent *)
{
    if (auto *table = ValueAs<TOrviTableMap>(AOld))
        FTemplate->TableMaps().Remove(table);
}

std::unique_ptr<TOrviClassPtyValue> TOrviTablePtyEditor::CreateValue(TOrviClassPty *AProperty)
{
    return std::make_unique<TOrviTablePtyValue>(FTemplate, AProperty);
}

bool TOrviTablePtyEditor::ExecuteEditor(TOrviClassPty *AProperty, IOrviUIControl *AControl)
{
    if (auto *table = ValueAs<TOrviTableMap>(AControl->GetVCLObject(AProperty->PropertyName())))
        return TFieldView::Execute(table);
    TOrviTableMap *table = AddTemplateTable(*FTemplate);
    auto *control = dynamic_cast<IOrviCtrlSupport *>(AControl);
    table->SafeSetCaption(control ? control->GetCaption() : QString());
    if (!TFieldView::Execute(table)) {
        FTemplate->TableMaps().Remove(table);
        return false;
    }
    StoreComponent(AProperty, AControl, table);
    return true;
}
