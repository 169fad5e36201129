#pragma once
// The base of every control that shows or edits a value of the form's data:
// it names the field it is bound to (or, for a control that stands for a
// table, the data source), holds the monitor the data binding installs, and
// offers the value operations that the concrete controls implement.

#include "OrviCustomControl.h"

class TOrviCustomDBControl : public TOrviCustomControl, public virtual IOrviDBControl
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    const QString &FieldName() const { return FFieldName; }
    void SetFieldName(const QString &AValue) { FFieldName = AValue; }
    int RowIndex() { return GetGroupId(); }
    void Assign(TGxShape *ASource) override;

    // IOrviDBControl
    QString GetFieldName() override { return IsDataTable() ? QString() : FFieldName; }
    void SetMonitor(IOrviCtlMonitor *AMonitor) override { FMonitor = AMonitor; }
    IOrviCtlMonitor *Monitor() const { return FMonitor; }
    int GetRowIndex() override { return RowIndex(); }
    TspRef<IOrviShapeRoot> GetShapeRoot() override;

    // Virtual operations of the data-bound control
    // The nearest data-bound ancestor's data source; a data source answers itself.
    TspRef<IOrviDataSource> GetDataSource() override;
    virtual QString GetDataSourceName();
    // Class operation: whether the control stands for a whole table.
    virtual bool IsDataTable() { return false; }
    int GetValueKind() override { return 0; }
    TOrviVariant GetValue() override { return {}; }
    TspRef<IInterface> GetObjectValue() override { return nullptr; }
    void SetValue(const TOrviVariant &) override {}
    void SetObjectValue(const TspRef<IInterface> &) override {}

    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    void BindData(IOrviData *ATarget, const QString &AFieldName) override;
    void RegisterFields(IOrviTable *ATable) override;
    // A table control has each child control, last first, register its fields into ATable.
    void CollectChildFields(IOrviTable *ATable);

protected:
    TOrviCustomDBControl() = default;

    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    void RegisterBindingProperty(IClassInfoRegister *AInfo) override;
    // A deleted control leaves its cell.
    void BeforeDelete() override;
    // Tells the monitor that the user changed the plain value, or the object value.
    void ValueChanged();
    void ObjectValueChanged();
    // "数据表" for a table control, else "数据项".
    QString BindingPropertyName() { return IsDataTable() ? QStringLiteral("数据表") : QStringLiteral("数据项"); }

private:
    QString FFieldName;
    IOrviCtlMonitor *FMonitor = nullptr;
};
