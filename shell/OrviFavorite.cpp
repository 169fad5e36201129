#include "OrviFavorite.h"

#include "OrviPath.h"
#include "OrviSuperObjHelper.h"

#include <JsonNode.h>

#include <QtCore/QFile>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

const QString IconKey = QStringLiteral("iconIndex");
const QString UrlKey = QStringLiteral("url");
const QString CaptionKey = QStringLiteral("caption");
const QString ItemsKey = QStringLiteral("items");

} // namespace

TOrviFavorite::TOrviFavorite(int AIconIndex, TNotifyEvent AOnChange)
    : FIconIndex(AIconIndex), FCaption(QStringLiteral("网络书签")), FOnChange(std::move(AOnChange))
{
}

TOrviFavorite::~TOrviFavorite() = default;

void TOrviFavorite::Initialize(const QString &AUrl, const QString &ACaption, int AIconIndex)
{
    const bool changed = FIconIndex != AIconIndex || FCaption != ACaption;
    FIconIndex = AIconIndex;
    SetUrl(AUrl);
    FCaption = ACaption;
    if (changed)
        Changed();
}

TOrviFavorite &TOrviFavorite::Root()
{
    TOrviFavorite *node = this;
    while (node->FOwner)
        node = node->FOwner;
    return *node;
}

void TOrviFavorite::BeginUpdate()
{
    ++Root().FUpdate;
}

void TOrviFavorite::EndUpdate()
{
    TOrviFavorite &root = Root();
    if (--root.FUpdate == 0 && root.FOnChange)
        root.FOnChange(root);
}

void TOrviFavorite::Changed()
{
    if (Root().FUpdate == 0 && FOnChange)
        FOnChange(*this);
}

std::unique_ptr<TOrviFavorite> TOrviFavorite::NewNode(int AIconIndex) const
{
    return std::make_unique<TOrviFavorite>(AIconIndex, FOnChange);
}

std::unique_ptr<TOrviFavorite> TOrviFavorite::Copy(const TOrviFavorite &ASource) const
{
    auto node = NewNode(ASource.FIconIndex);
    node->FUrl = ASource.FUrl;
    node->FCaption = ASource.FCaption;
    for (const auto &item : ASource.FItems)
        node->Insert(node->Copy(*item), -1);
    return node;
}

TOrviFavorite *TOrviFavorite::Insert(std::unique_ptr<TOrviFavorite> ANode, int AIndex)
{
    ANode->FOwner = this;
    TOrviFavorite *node = ANode.get();
    if (AIndex < 0 || AIndex >= GetCount())
        FItems.push_back(std::move(ANode));
    else
        FItems.insert(FItems.begin() + AIndex, std::move(ANode));
    return node;
}

std::unique_ptr<TOrviFavorite> TOrviFavorite::Take(int AIndex)
{
    std::unique_ptr<TOrviFavorite> node = std::move(FItems[std::size_t(AIndex)]);
    FItems.erase(FItems.begin() + AIndex);
    node->FOwner = nullptr;
    return node;
}

TOrviFavorite *TOrviFavorite::AddFolder(const QString &ACaption, int AIndex)
{
    auto node = NewNode(FolderIcon);
    node->FCaption = ACaption;
    TOrviFavorite *result = Insert(std::move(node), AIndex);
    Changed();
    return result;
}

TOrviFavorite *TOrviFavorite::AddItem(const QString &AUrl, const QString &ACaption, int AIndex, int AIconIndex)
{
    auto node = NewNode(AIconIndex);
    node->SetUrl(AUrl);
    node->FCaption = ACaption;
    TOrviFavorite *result = Insert(std::move(node), AIndex);
    Changed();
    return result;
}

TOrviFavorite *TOrviFavorite::AddItems(const TOrviFavorite &ASource, int AIndex)
{
    TOrviFavorite *result = Insert(Copy(ASource), AIndex);
    Changed();
    return result;
}

void TOrviFavorite::Assign(const TOrviFavorite &ASource)
{
    // The source may be one of this node's own items.
    std::vector<std::unique_ptr<TOrviFavorite>> copies;
    for (const auto &item : ASource.FItems)
        copies.push_back(Copy(*item));
    Clear();
    for (auto &copy : copies)
        Insert(std::move(copy), -1);
    if (!copies.empty())
        Changed();
}

void TOrviFavorite::Clear()
{
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

void TOrviFavorite::Del(int AIndex)
{
    if (AIndex < 0 || AIndex >= GetCount())
        return;
    Take(AIndex);
    Changed();
}

void TOrviFavorite::Delete()
{
    if (FOwner)
        FOwner->Del(FOwner->IndexOf(this));
}

TOrviFavorite *TOrviFavorite::FindItem(const QString &AUrl) const
{
    if (AUrl.isEmpty())
        return nullptr;
    for (auto item = FItems.rbegin(); item != FItems.rend(); ++item) {
        if ((*item)->FUrl == AUrl)
            return item->get();
        if (TOrviFavorite *found = (*item)->FindItem(AUrl))
            return found;
    }
    return nullptr;
}

void TOrviFavorite::DeleleItem(const QString &AUrl)
{
    if (TOrviFavorite *node = FindItem(AUrl))
        node->Delete();
}

void TOrviFavorite::DeleleItem(TOrviFavorite *ANode)
{
    if (ANode && ANode != this && Contains(ANode))
        ANode->Delete();
}

bool TOrviFavorite::Contains(const TOrviFavorite *ANode) const
{
    for (const TOrviFavorite *node = ANode; node; node = node->FOwner)
        if (node == this)
            return true;
    return false;
}

void TOrviFavorite::ChangeIndex(int AIndex)
{
    if (!FOwner)
        return;
    const int count = FOwner->GetCount();
    const int index = AIndex < 0 ? count + AIndex : AIndex;
    if (index < 0 || index >= count)
        return;
    TOrviFavorite &owner = *FOwner;
    owner.Insert(owner.Take(owner.IndexOf(this)), index);
    owner.Changed();
}

TOrviFavorite *TOrviFavorite::ChangeOwner(TOrviFavorite *AFolder)
{
    // Moving a node into itself would free the copy with the original.
    if (!AFolder || AFolder == FOwner || !FOwner || Contains(AFolder))
        return this;
    TOrviFavorite *copy = AFolder->AddItems(*this, -1);
    Delete();
    return copy;
}

void TOrviFavorite::EnumBookmarks(std::vector<std::pair<QString, TOrviFavorite *>> &AList)
{
    for (const auto &item : FItems) {
        if (!item->GetIsFolder())
            AList.emplace_back(item->FCaption, item.get());
        item->EnumBookmarks(AList);
    }
}

void TOrviFavorite::EnumFolders(std::vector<TOrviFavorite *> &AList)
{
    if (!GetIsFolder())
        return;
    AList.push_back(this);
    for (const auto &item : FItems)
        item->EnumFolders(AList);
}

int TOrviFavorite::IndexOf(const TOrviFavorite *ANode) const
{
    for (int index = 0; index < GetCount(); ++index)
        if (FItems[std::size_t(index)].get() == ANode)
            return index;
    return -1;
}

bool TOrviFavorite::HasNode(const TOrviFavorite *ANode) const
{
    if (ANode == this)
        return true;
    for (const auto &item : FItems)
        if (item->HasNode(ANode))
            return true;
    return false;
}

bool TOrviFavorite::GetIsFolder() const
{
    return !FItems.empty() || (FIconIndex == FolderIcon && FUrl.isEmpty());
}

TOrviFavorite *TOrviFavorite::Item(int AIndex) const
{
    return AIndex < 0 || AIndex >= GetCount() ? nullptr : FItems[std::size_t(AIndex)].get();
}

void TOrviFavorite::SetCaption(const QString &AValue)
{
    if (FCaption == AValue)
        return;
    FCaption = AValue;
    Changed();
}

void TOrviFavorite::SetIconIndex(int AValue)
{
    if (FIconIndex == AValue)
        return;
    FIconIndex = AValue;
    Changed();
}

void TOrviFavorite::SetUrl(const QString &AValue)
{
    FUrl = AValue.trimmed();
}

void TOrviFavorite::SaveToJson(const JsonPtr &AJson) const
{
    AJson->SetInteger(IconKey, FIconIndex);
    AJson->SetString(UrlKey, FUrl);
    AJson->SetString(CaptionKey, FCaption);
    if (FItems.empty())
        return;
    JsonPtr items = TJsonNode::Array();
    for (const auto &item : FItems) {
        JsonPtr child = TJsonNode::Object();
        item->SaveToJson(child);
        items->Append(child);
    }
    AJson->Set(ItemsKey, items);
}

void TOrviFavorite::ReadFromJson(const JsonPtr &AJson)
{
    if (FOwner) {
        FIconIndex = int(AJson->GetInteger(IconKey));
        SetUrl(AJson->GetString(UrlKey));
        FCaption = AJson->GetString(CaptionKey);
    }
    const JsonPtr items = AJson->Get(ItemsKey);
    if (!items || items->Kind() == plat::TJsonKind::Null)
        return;
    FItems.clear();
    for (const JsonPtr &element : items->Elements()) {
        TOrviFavorite *node = Insert(NewNode(FolderIcon), -1);
        if (element && element->Kind() == plat::TJsonKind::Object)
            node->ReadFromJson(element);
    }
}

QString TOrviFavorite::FileName(const QString &AFileName)
{
    return AFileName.isEmpty() ? TOrviPath::GetPathObj().GetFavoriteConf() : AFileName;
}

void TOrviFavorite::LoadFromFile(const QString &AFileName)
{
    FItems.clear();
    QFile file(FileName(AFileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const JsonPtr json = TJsonNode::ParseUtf8(file.readAll());
    if (json && json->Kind() == plat::TJsonKind::Object)
        ReadFromJson(json);
}

void TOrviFavorite::SaveToFile(const QString &AFileName) const
{
    const JsonPtr json = TJsonNode::Object();
    SaveToJson(json);
    TOrviSuperObjHelper::SaveToFile(json, FileName(AFileName));
}
