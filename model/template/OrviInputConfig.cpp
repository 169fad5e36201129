/*
 * Turns editor settings into JSON and back, and keeps the table that maps a kind name to a
 * factory. Loading starts at the registry: the "type" text selects a factory, which makes an empty
 * object whose virtual LoadFromJson then reads its own keys. Saving and loading run down the class
 * chain, each level calling its base first and then handling its own keys. CopyFrom follows the
 * same chain and is what Clone uses. Kinds must be registered before the first Load, because an
 * unknown name yields null instead of an error.
 */
#include "OrviInputConfig.h"

#include "Exception.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviQueryFuncDataSrc.h"

#include <QtCore/QHash>

#include <mutex>

namespace OrviInputConfigP {

// False for a null pointer as well as for another JSON kind, so callers can dereference the node
// after a true result.
bool IsObject(const plat::JsonPtr &AJson)
{
    return AJson && AJson->IsKind(plat::TJsonKind::Object);
}

struct TInputRegistry
{
    // Guards Factories; both registration and lookup take it before touching the table.
    std::mutex Lock;
    QHash<QString, TOrviInputConfigRegist::TFactory> Factories;
};

// The function-local static is built on the first call, and the language makes that construction
// thread-safe. A registration that runs during static initialisation therefore still finds a ready
// table.
TInputRegistry &InputRegistry()
{
    static TInputRegistry registry;
    return registry;
}

} // namespace OrviInputConfigP

// Root of the save chain: derived classes add their keys to the object returned here, so "type" is
// always present and comes from the virtual InputType.
plat::JsonPtr TOrviInputConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("type"), InputType());
    return result;
}

plat::JsonPtr TOrviKeyInputConfig::SaveToJson() const
{
    plat::JsonPtr result = TOrviInputConfig::SaveToJson();
    result->SetString(QStringLiteral("value"), Value);
    return result;
}

// Without an object Value keeps its old content, unlike the option list and the flags in derived
// classes, which are reset.
void TOrviKeyInputConfig::LoadFromJson(const plat::JsonPtr &ADefineJo)
{
    if (OrviInputConfigP::IsObject(ADefineJo))
        Value = ADefineJo->GetString(QStringLiteral("value"));
}

TOrviInputOption *TOrviInputOptionList::AddOption(const QString &AValue, bool ASelected)
{
    TOrviInputOption *option = Add(std::make_unique<TOrviInputOption>());
    option->Value = AValue;
    option->Selected = ASelected;
    return option;
}

// Makes new option objects from the values, so the two lists share no options.
void TOrviInputOptionList::Assign(const TOrviInputOptionList &ASrc)
{
    Clear();
    for (const TOrviInputOption *option : ASrc)
        AddOption(option->Value, option->Selected);
}

void TOrviInputOptionList::LoadFromJson(const plat::JsonPtr &AOptionsJo)
{
    Clear();
    if (!AOptionsJo || !AOptionsJo->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &option : AOptionsJo->Elements())
        AddOption(option->GetString(QStringLiteral("value")), option->GetBoolean(QStringLiteral("selected")));
}

plat::JsonPtr TOrviInputOptionList::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviInputOption *option : *this) {
        plat::JsonPtr element = plat::TJsonNode::Object();
        element->SetString(QStringLiteral("value"), option->Value);
        if (option->Selected)
            element->SetBoolean(QStringLiteral("selected"), true);
        result->Append(element);
    }
    return result;
}

void TOrviItemsInputConfig::GetStrings(QStringList &AStrs) const
{
    for (const TOrviInputOption *option : FItems)
        AStrs << option->Value;
}

plat::JsonPtr TOrviItemsInputConfig::SaveToJson() const
{
    plat::JsonPtr result = TOrviKeyInputConfig::SaveToJson();
    result->Set(QStringLiteral("optionList"), FItems.SaveToJson());
    return result;
}

void TOrviItemsInputConfig::LoadFromJson(const plat::JsonPtr &ADefineJo)
{
    TOrviKeyInputConfig::LoadFromJson(ADefineJo);
    // A null pointer is passed on purpose when there is no object: the list loader clears itself
    // first, so old options go away.
    FItems.LoadFromJson(OrviInputConfigP::IsObject(ADefineJo) ? ADefineJo->Get(QStringLiteral("optionList"))
                                                              : plat::JsonPtr());
}

// CopyFrom is not virtual. Each level has to call its base by name, and a field added to a class
// must be added to its CopyFrom too, or Clone loses it.
void TOrviItemsInputConfig::CopyFrom(const TOrviItemsInputConfig &ASrc)
{
    Value = ASrc.Value;
    FItems.Assign(ASrc.FItems);
}

plat::JsonPtr TOrviSelectInputConfigBase::SaveToJson() const
{
    plat::JsonPtr result = TOrviItemsInputConfig::SaveToJson();
    result->SetBoolean(QStringLiteral("allowKey"), AlloKey);
    return result;
}

void TOrviSelectInputConfigBase::LoadFromJson(const plat::JsonPtr &ADefineJo)
{
    TOrviItemsInputConfig::LoadFromJson(ADefineJo);
    // The left operand protects the call on the right, and a definition that is no object resets
    // the flag to false.
    AlloKey = OrviInputConfigP::IsObject(ADefineJo) && ADefineJo->GetBoolean(QStringLiteral("allowKey"));
}

void TOrviSelectInputConfigBase::CopyFrom(const TOrviSelectInputConfigBase &ASrc)
{
    TOrviItemsInputConfig::CopyFrom(ASrc);
    AlloKey = ASrc.AlloKey;
}

plat::JsonPtr TOrviMemoInputConfigBase::SaveToJson() const
{
    plat::JsonPtr result = TOrviItemsInputConfig::SaveToJson();
    result->SetBoolean(QStringLiteral("autoExplandHeight"), AutoExplandHeight);
    // With expansion off the height is left out, so a MaxHeight of 300 is not kept across a save
    // and load; it comes back as -1.
    if (AutoExplandHeight)
        result->SetInteger(QStringLiteral("maxHeight"), MaxHeight);
    return result;
}

void TOrviMemoInputConfigBase::LoadFromJson(const plat::JsonPtr &ADefineJo)
{
    TOrviItemsInputConfig::LoadFromJson(ADefineJo);
    const bool present = OrviInputConfigP::IsObject(ADefineJo);
    AutoExplandHeight = present && ADefineJo->GetBoolean(QStringLiteral("autoExplandHeight"));
    // Reset before the optional read, so a height from an earlier load cannot survive a definition
    // without auto expansion.
    MaxHeight = -1;
    // A true flag implies that ADefineJo is an object, which makes the dereference valid without
    // another test.
    if (AutoExplandHeight)
        ADefineJo->ReadInteger(QStringLiteral("maxHeight"), MaxHeight);
}

void TOrviMemoInputConfigBase::CopyFrom(const TOrviMemoInputConfigBase &ASrc)
{
    TOrviItemsInputConfig::CopyFrom(ASrc);
    AutoExplandHeight = ASrc.AutoExplandHeight;
    MaxHeight = ASrc.MaxHeight;
}

// IsUseOriginal has no key of its own. It is expressed by the absence of "limit", which is how
// LoadFromJson gets it back.
plat::JsonPtr TOrviImageInputConfigBase::SaveToJson() const
{
    plat::JsonPtr result = TOrviInputConfig::SaveToJson();
    if (!Filter.isEmpty())
        result->SetString(QStringLiteral("filter"), Filter);
    if (!IsUseOriginal) {
        // When a limit is wanted but none was set, the class defaults are written: width 600,
        // height 800, "scaleDown".
        const TOrviUploadLimit limit = UploadLimit ? *UploadLimit : TOrviUploadLimit();
        plat::JsonPtr limitJo = plat::TJsonNode::Object();
        limitJo->SetInteger(QStringLiteral("width"), limit.LimitWidth);
        limitJo->SetInteger(QStringLiteral("height"), limit.LimitHeight);
        limitJo->SetString(QStringLiteral("restrictType"),
                           limit.RestrictType == lrtError ? QStringLiteral("error") : QStringLiteral("scaleDown"));
        result->Set(QStringLiteral("limit"), limitJo);
    }
    return result;
}

// Resets everything first, so a missing or wrong definition means no filter and the original
// picture.
void TOrviImageInputConfigBase::LoadFromJson(const plat::JsonPtr &ADefineJo)
{
    Filter.clear();
    IsUseOriginal = true;
    UploadLimit.reset();
    if (!OrviInputConfigP::IsObject(ADefineJo))
        return;
    Filter = ADefineJo->GetString(QStringLiteral("filter"));
    const plat::JsonPtr limit = ADefineJo->Get(QStringLiteral("limit"));
    // Only an object under "limit" switches the original picture off; any other content leaves the
    // reset state, with UploadLimit null.
    if (!OrviInputConfigP::IsObject(limit))
        return;
    IsUseOriginal = false;
    UploadLimit = std::make_unique<TOrviUploadLimit>();
    UploadLimit->LimitWidth = int(limit->GetInteger(QStringLiteral("width")));
    UploadLimit->LimitHeight = int(limit->GetInteger(QStringLiteral("height")));
    // Only "error", in any letter case, selects lrtError; any other text falls back to scaling
    // down.
    UploadLimit->RestrictType =
        limit->GetString(QStringLiteral("restrictType")).compare(u"error", Qt::CaseInsensitive) == 0 ? lrtError
                                                                                                      : lrtScaleDown;
}

// Copies the limit into a new object, so later edits do not reach the source. A source without a
// limit object gives a copy that uses the original picture, which also keeps the dereference below
// from meeting null.
void TOrviImageInputConfigBase::CopyFrom(const TOrviImageInputConfigBase &ASrc)
{
    Filter = ASrc.Filter;
    IsUseOriginal = ASrc.IsUseOriginal || !ASrc.UploadLimit;
    UploadLimit = IsUseOriginal ? nullptr : std::make_unique<TOrviUploadLimit>(*ASrc.UploadLimit);
}

TOrviFileInputConfigBase::TOrviFileInputConfigBase() : FileSystemName(DefaultFileSystemName()) {}

// Defined here because the header only forward-declares TOrviQueryFuncDataSrc, and unique_ptr
// needs the complete type to delete it.
TOrviFileInputConfigBase::~TOrviFileInputConfigBase() = default;

// Drops the data source even when AValue is empty, so the path and the source are not both set
// through the setters.
void TOrviFileInputConfigBase::SetFolderPath(const QString &AValue)
{
    FFolderPath = AValue;
    FFolderDataSrc.reset();
}

// Takes ownership and clears the path. Passing null therefore leaves neither a source nor a path.
void TOrviFileInputConfigBase::SetFolderDataSrc(std::unique_ptr<TOrviQueryFuncDataSrc> AValue)
{
    FFolderDataSrc = std::move(AValue);
    FFolderPath.clear();
}

plat::JsonPtr TOrviFileInputConfigBase::SaveToJson() const
{
    plat::JsonPtr result = TOrviInputConfig::SaveToJson();
    if (!Filter.isEmpty())
        result->SetString(QStringLiteral("filter"), Filter);
    result->SetString(QStringLiteral("fileSystemName"), FileSystemName);
    if (FFolderDataSrc)
        result->Set(QStringLiteral("folderDataSrc"), FFolderDataSrc->SaveToJson());
    if (!FFolderPath.isEmpty())
        result->SetString(QStringLiteral("folderPath"), FFolderPath);
    return result;
}

void TOrviFileInputConfigBase::LoadFromJson(const plat::JsonPtr &ADefineJo)
{
    Filter.clear();
    FFolderPath.clear();
    FFolderDataSrc.reset();
    FileSystemName.clear();
    if (!OrviInputConfigP::IsObject(ADefineJo))
        return;
    Filter = ADefineJo->GetString(QStringLiteral("filter"));
    FFolderPath = ADefineJo->GetString(QStringLiteral("folderPath"));
    FFolderDataSrc =
        TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(ADefineJo->Get(QStringLiteral("folderDataSrc")), false);
    FileSystemName = ADefineJo->GetString(QStringLiteral("fileSystemName"));
    // An empty name is replaced by the default, whose text includes the quotation marks.
    if (FileSystemName.isEmpty())
        FileSystemName = DefaultFileSystemName();
}

void TOrviFileInputConfigBase::CopyFrom(const TOrviFileInputConfigBase &ASrc)
{
    Filter = ASrc.Filter;
    FFolderPath = ASrc.FFolderPath;
    FileSystemName = ASrc.FileSystemName;
    FFolderDataSrc.reset();
    // The path takes precedence: the source is cloned only when no path is set. The clone is a
    // separate object owned by this config, and the cast restores the type that Clone returns as a
    // base pointer.
    if (ASrc.FFolderDataSrc && ASrc.FFolderPath.isEmpty())
        FFolderDataSrc.reset(static_cast<TOrviQueryFuncDataSrc *>(ASrc.FFolderDataSrc->Clone().release()));
}

// Test and insertion happen under one lock, so two threads cannot both register the same name. On
// a duplicate the first factory stays in place.
void TOrviInputConfigRegist::RegistInput(const QString &AType, TFactory AFactory)
{
    OrviInputConfigP::TInputRegistry &registry = OrviInputConfigP::InputRegistry();
    const std::lock_guard lock(registry.Lock);
    if (registry.Factories.contains(AType))
        throw EPlainError(QStringLiteral("Duplicates not allowed"));
    registry.Factories.insert(AType, std::move(AFactory));
}

std::unique_ptr<TOrviInputConfig> TOrviInputConfigRegist::Load(const plat::JsonPtr &AParentJo,
                                                               const QString &AInputPropName)
{
    if (!OrviInputConfigP::IsObject(AParentJo))
        return nullptr;
    return Load(AParentJo->Get(AInputPropName));
}

std::unique_ptr<TOrviInputConfig> TOrviInputConfigRegist::Load(const plat::JsonPtr &ADefineJo)
{
    if (!OrviInputConfigP::IsObject(ADefineJo))
        return nullptr;
    // The factory is copied out under the lock and called after its release. The mutex is not
    // recursive, so a factory that used the registry itself would otherwise block.
    TFactory factory;
    {
        OrviInputConfigP::TInputRegistry &registry = OrviInputConfigP::InputRegistry();
        const std::lock_guard lock(registry.Lock);
        factory = registry.Factories.value(ADefineJo->GetString(QStringLiteral("type")));
    }
    if (!factory)
        return nullptr;
    // The factory has to return an object, since the result is used without a null test.
    std::unique_ptr<TOrviInputConfig> result = factory();
    result->LoadFromJson(ADefineJo);
    return result;
}
