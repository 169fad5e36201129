/*
 * Reads, writes, copies and searches posts, both the light reference and the full post of a
 * department. The two list classes share the templates below, which differ only in the post type
 * they build, and each post converts itself to and from JSON. Copying goes through Assign and
 * Clone rather than JSON, because the saved form leaves the user accounts out.
 */
#include "OrviPost.h"

namespace {

bool IsArrayNode(const plat::JsonPtr &ANode)
{
    return ANode && ANode->IsKind(plat::TJsonKind::Array);
}

// The list is cleared first, so a missing or non-array node leaves it empty instead of keeping old
// posts. Each element yields a post, even a null one, which stays blank: three elements give three
// posts in the same order.
template <class TPost, class TList>
void ReadPostList(TList &AList, const plat::JsonPtr &APostListJo)
{
    AList.Clear();
    if (!IsArrayNode(APostListJo))
        return;
    for (const plat::JsonPtr &element : APostListJo->Elements())
        AList.Add(std::make_unique<TPost>())->ReadFromJson(element);
}

template <class TList>
plat::JsonPtr SavePostList(const TList &AList)
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const auto *post : AList)
        result->Append(post->SaveToJson());
    return result;
}

template <class TList>
auto FindPostByID(const TList &AList, const QString &AID) -> decltype(AList.First())
{
    // Without this test an empty id would match the first post that has no id yet.
    if (AID.isEmpty())
        return nullptr;
    for (auto *post : AList)
        if (post->FID == AID)
            return post;
    return nullptr;
}

} // namespace

// Name "Clerk" and code "C1" give "Clerk(C1)"; with either one empty the brackets are dropped.
QString OrviDisplayOf(const QString &AName, const QString &ACode)
{
    if (!AName.isEmpty() && !ACode.isEmpty())
        return AName + u'(' + ACode + u')';
    if (!AName.isEmpty())
        return AName;
    if (!ACode.isEmpty())
        return ACode;
    return QStringLiteral("未命名");
}

QString TOrviPostRef::GetDisplay() const
{
    return OrviDisplayOf(FName, FCode);
}

// A null node leaves the fields as they were. FTag and FIsMain are not touched by any read.
void TOrviPostRef::ReadFromJson(const plat::JsonPtr &APostJo)
{
    if (!APostJo)
        return;
    FName = APostJo->GetString(QStringLiteral("name"));
    FID = APostJo->GetString(QStringLiteral("orviId"));
    FCode = APostJo->GetString(QStringLiteral("code"));
}

plat::JsonPtr TOrviPostRef::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("orviId"), FID);
    result->SetString(QStringLiteral("name"), FName);
    result->SetString(QStringLiteral("code"), FCode);
    return result;
}

void TOrviPostManager::ReadFromJson(const plat::JsonPtr &APostListJo)
{
    ReadPostList<TOrviPostRef>(*this, APostListJo);
}

plat::JsonPtr TOrviPostManager::SaveToJson() const
{
    return SavePostList(*this);
}

TOrviPostRef *TOrviPostManager::FindByID(const QString &APostID) const
{
    return FindPostByID(*this, APostID);
}

void TOrviOrganPost::ReadFromJson(const plat::JsonPtr &APostJo)
{
    TOrviPostRef::ReadFromJson(APostJo);
    // The base returns silently on null, so the test is repeated before the node is used here.
    if (!APostJo)
        return;
    FDescription = APostJo->GetString(QStringLiteral("desc"));
    // Dropped first, so that reading into a used post cannot keep the former superior when the new
    // node has none.
    FSuperior.reset();
    if (plat::JsonPtr superior = APostJo->Get(QStringLiteral("superior"));
        superior && superior->IsKind(plat::TJsonKind::Object)) {
        FSuperior = std::make_unique<TOrviPostRef>();
        FSuperior->ReadFromJson(superior);
    }
    FUserList.clear();
    // A null element adds an empty account, which keeps the list as long as the array.
    if (plat::JsonPtr users = APostJo->Get(QStringLiteral("userList")); IsArrayNode(users))
        for (const plat::JsonPtr &user : users->Elements())
            FUserList.append(user ? user->GetString(QStringLiteral("account")) : QString());
    FRoleManager.ReadFromJson(APostJo->Get(QStringLiteral("roleList")));
}

plat::JsonPtr TOrviOrganPost::SaveToJson() const
{
    plat::JsonPtr result = TOrviPostRef::SaveToJson();
    result->SetString(QStringLiteral("desc"), FDescription);
    // Without a superior the key is left out, which ReadFromJson takes as none.
    if (FSuperior)
        result->Set(QStringLiteral("superior"), FSuperior->SaveToJson());
    result->Set(QStringLiteral("roleList"), FRoleManager.SaveToJson());
    result->Set(QStringLiteral("userList"), plat::TJsonNode::Array());
    return result;
}

void TOrviOrganPostManager::ReadFromJson(const plat::JsonPtr &APostListJo)
{
    ReadPostList<TOrviOrganPost>(*this, APostListJo);
}

plat::JsonPtr TOrviOrganPostManager::SaveToJson() const
{
    return SavePostList(*this);
}

TOrviOrganPost *TOrviOrganPostManager::FindByID(const QString &AID) const
{
    return FindPostByID(*this, AID);
}

void TOrviPostRef::Assign(const TOrviPostRef &ASrc)
{
    FID = ASrc.FID;
    FName = ASrc.FName;
    FCode = ASrc.FCode;
}

void TOrviOrganPost::Assign(const TOrviOrganPost &ASrc)
{
    TOrviPostRef::Assign(ASrc);
    FDescription = ASrc.FDescription;
    // The superior is copied into an object of its own, so the two posts can change or drop theirs
    // independently.
    FSuperior.reset();
    if (ASrc.FSuperior) {
        FSuperior = std::make_unique<TOrviPostRef>();
        FSuperior->Assign(*ASrc.FSuperior);
    }
    FUserList = ASrc.FUserList;
    FRoleManager.Assign(ASrc.FRoleManager);
}

std::unique_ptr<TOrviOrganPost> TOrviOrganPost::Clone() const
{
    auto result = std::make_unique<TOrviOrganPost>();
    result->Assign(*this);
    return result;
}

// The former posts are destroyed here, so pointers to them from Items or FindByID end with this
// call.
void TOrviOrganPostManager::Assign(const TOrviOrganPostManager &ASrc)
{
    Clear();
    for (const TOrviOrganPost *post : ASrc)
        Add(post->Clone());
}
