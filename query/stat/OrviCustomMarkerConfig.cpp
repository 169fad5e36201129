/*
 * Reads and writes a template's marker settings and keeps the list of key fields behind them. The
 * base class handles the enable flag and leaves the key fields to virtual hooks, which the
 * statistics class fills by turning captions into fields through its finder. The list borrows its
 * fields and drops one when the observer reports its deletion.
 */
#include "OrviCustomMarkerConfig.h"

#include "OrviBizClassLoader.h"
#include "OrviFieldObserver.h"
#include "OrviPropDefine.h"

#include <algorithm>

void TOrviCustomMarkerConfig::ReadFromJson(const plat::JsonPtr &AJson)
{
    Enable = false;
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return;
    AJson->ReadBoolean(QStringLiteral("enable"), Enable);
    ReadKeyFieldJson(AJson);
}

plat::JsonPtr TOrviCustomMarkerConfig::SaveJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("enable"), Enable);
    SaveKeyFieldJson(result);
    return result;
}

TOrviTableMarkerConfig::TOrviTableMarkerConfig()
    : TOrviList(TOwnership::Borrow), FFieldObserver(std::make_unique<TOrviFieldObserver>())
{
    // Only the address is compared: the field part of the sender is gone, so
    // it cannot be cast back to a field.
    FFieldObserver->OnFieldDelete = [this](const TOrviComponent *ASender) {
        // Removes the entry without freeing the field, as the list only borrows it.
        if (const auto found = std::find(begin(), end(), ASender); found != end())
            Delete(int(found - begin()));
    };
}

// Defined here, where TOrviFieldObserver is complete; the header merely declares it, and
// unique_ptr needs the full type to destroy it.
TOrviTableMarkerConfig::~TOrviTableMarkerConfig() = default;

int TOrviTableMarkerConfig::Add(TOrviField *AField)
{
    // Without this registration a deleted field would leave a dangling pointer in the list.
    FFieldObserver->RegistNotification(AField);
    return TOrviList::Add(AField);
}

bool TOrviTableMarkerConfig::Contains(const QString &AFieldCaption) const
{
    return std::any_of(begin(), end(), [&](const TOrviField *AField) { return AField->Caption() == AFieldCaption; });
}

plat::JsonPtr TOrviTableMarkerConfig::SaveJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("table"), GetTable());
    plat::JsonPtr captions = plat::TJsonNode::Array();
    for (const TOrviField *field : *this)
        captions->Append(plat::TJsonNode::String(field->Caption()));
    result->Set(QStringLiteral("keyFieldList"), captions);
    return result;
}

TOrviStatTempCustomMarkerConfig::TOrviStatTempCustomMarkerConfig(const IOrviFieldMapExpression *AFieldFinder)
    : FFieldFinder(AFieldFinder), FKeyFieldConfig(std::make_unique<TOrviStatTempTableMarkerConfig>())
{
}

TOrviStatTempCustomMarkerConfig::~TOrviStatTempCustomMarkerConfig() = default;

void TOrviStatTempCustomMarkerConfig::SaveKeyFieldJson(const plat::JsonPtr &AJson) const
{
    // An empty list is written as an explicit null, so the name is present in the object either
    // way.
    AJson->Set(QStringLiteral("tableMarkerConfig"),
               FKeyFieldConfig->Count() == 0 ? plat::TJsonNode::Null() : FKeyFieldConfig->SaveJson());
}

void TOrviStatTempCustomMarkerConfig::ReadKeyFieldJson(const plat::JsonPtr &AJson)
{
    // Reading replaces the old keys, even when the table is null or malformed. ReadFromJson
    // returns before this call if the whole object is absent, and the keys then stay.
    FKeyFieldConfig->Clear();
    const plat::JsonPtr table = AJson->Get(QStringLiteral("tableMarkerConfig"));
    const plat::JsonPtr keys = table && table->IsKind(plat::TJsonKind::Object)
                                   ? table->Get(QStringLiteral("keyFieldList"))
                                   : plat::JsonPtr();
    if (!keys || !keys->IsKind(plat::TJsonKind::Array))
        return;
    // Keeps the saved order: for captions A, X, B where X finds no field, the list becomes A, B.
    for (int i = 0; i < keys->Count(); ++i)
        if (TOrviField *field = FFieldFinder->FindFieldByExpress(keys->At(i)->AsString()))
            FKeyFieldConfig->Add(field);
}
