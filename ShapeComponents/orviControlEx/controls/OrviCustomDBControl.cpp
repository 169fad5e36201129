#include "OrviCustomDBControl.h"

#include "OrviDataIntfs.h"

using GxNewShapeIntfs::TShapeRef;
using plat::JsonPtr;

namespace OrviCustomDBControlImpl {

QString DataKey(bool ATable)
{
    return ATable ? QStringLiteral("dataSource") : QStringLiteral("fieldName");
}

} // namespace OrviCustomDBControlImpl

using OrviCustomDBControlImpl::DataKey;

const TGxShapeClass &TOrviCustomDBControl::ClassRecord()
{
    static const TGxShapeClass record{"TOrviCustomDBControl", &TOrviCustomControl::ClassRecord(), nullptr, nullptr};
    return record;
}

void TOrviCustomDBControl::Assign(TGxShape *ASource)
{
    TOrviCustomControl::Assign(ASource);
    if (auto *source = dynamic_cast<TOrviCustomDBControl *>(ASource))
        FFieldName = source->FFieldName;
}

TspRef<IOrviShapeRoot> TOrviCustomDBControl::GetShapeRoot()
{
    const TShapeRef top = GetTopShape();
    return dynamic_cast<IOrviShapeRoot *>(top ? top.get() : static_cast<GxNewShapeIntfs::IShape *>(this));
}

TspRef<IOrviDataSource> TOrviCustomDBControl::GetDataSource()
{
    for (TShapeRef parent = GetParent(); parent; parent = parent->GetParent())
        if (auto *control = dynamic_cast<TOrviCustomDBControl *>(parent.get()))
            return control->GetDataSource();
    return nullptr;
}

QString TOrviCustomDBControl::GetDataSourceName()
{
    const TspRef<IOrviDataSource> source = GetDataSource();
    return source ? source->GetDataSourceName() : QString();
}

void TOrviCustomDBControl::ValueChanged()
{
    if (FMonitor)
        FMonitor->AssignValueFrom(this);
}

void TOrviCustomDBControl::ObjectValueChanged()
{
    if (FMonitor)
        FMonitor->AssignObjectFrom(this);
}

void TOrviCustomDBControl::BeforeDelete()
{
    TOrviCustomControl::BeforeDelete();
    if (auto *cell = dynamic_cast<IOrviDataLink *>(FMonitor))
        cell->RemoveLink(this);
    FMonitor = nullptr;
}

void TOrviCustomDBControl::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviCustomControl::DoSaveToJson(AJson);
    if (!FFieldName.isEmpty())
        AJson->SetString(DataKey(IsDataTable()), FFieldName);
}

void TOrviCustomDBControl::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviCustomControl::DoLoadFromJson(AJson);
    FFieldName = AJson->GetString(DataKey(IsDataTable()));
}

TOrviVariant TOrviCustomDBControl::GetPropertyValue(const QString &AName)
{
    if (AName == BindingPropertyName())
        return FFieldName;
    return TOrviCustomControl::GetPropertyValue(AName);
}

void TOrviCustomDBControl::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (AName == BindingPropertyName())
        FFieldName = OrviVarToStr(AValue, FFieldName);
    else
        TOrviCustomControl::SetPropertyValue(AName, AValue);
}

void TOrviCustomDBControl::RegisterBindingProperty(IClassInfoRegister *AInfo)
{
    AddClassProperty(AInfo, BindingPropertyName(), IsDataTable() ? 18 : 17, false);
}

void TOrviCustomDBControl::BindData(IOrviData *ATarget, const QString &AFieldName)
{
    if (ATarget && !AFieldName.isEmpty() && FFieldName.compare(AFieldName, Qt::CaseInsensitive) == 0)
        if (auto *link = dynamic_cast<IOrviDataLink *>(ATarget))
            link->AddLink(this);
    TOrviCustomControl::BindData(ATarget, AFieldName);
}

void TOrviCustomDBControl::RegisterFields(IOrviTable *ATable)
{
    if (!FFieldName.isEmpty() && ATable)
        ATable->AddField(FFieldName);
    TOrviCustomControl::RegisterFields(ATable);
}

void TOrviCustomDBControl::CollectChildFields(IOrviTable *ATable)
{
    if (!IsDataTable())
        return;
    for (int i = GetCount() - 1; i >= 0; --i)
        if (auto *control = dynamic_cast<TOrviCustomControl *>(GetChild(i).get()))
            control->RegisterFields(ATable);
}
