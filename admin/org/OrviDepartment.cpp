/*
 * Holds the data side of departments: reading them from JSON, writing them back, copying them, and
 * turning one into a table row for the tree. TOrviDepartment is the full form with its keys and
 * posts, while TOrviDepartmentRef is a short reference by id, name and code with its own posts.
 * TOrviDepartmentRefManager owns a list of such references and moves the main mark between them.
 */
#include "OrviDepartment.h"

#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldType.h"

// The form keys are read even when the JSON is null; the other fields then keep their earlier
// values.
void TOrviDepartment::ReadFromJson(const plat::JsonPtr &AFormJson)
{
    ReadFormKeys(AFormJson);
    if (!AFormJson)
        return;
    FName = AFormJson->GetString(QStringLiteral("name"));
    FCode = AFormJson->GetString(QStringLiteral("code"));
    FIsBranch = AFormJson->GetBoolean(QStringLiteral("isBranch"));
    FIsDisabled = AFormJson->GetBoolean(QStringLiteral("disabled"));
    FSuperiorFormID = AFormJson->GetString(QStringLiteral("parentId"));
    FSuperiorName = AFormJson->GetString(QStringLiteral("parentName"));
    FSuperiorCode = AFormJson->GetString(QStringLiteral("parentCode"));
    FPostManager.ReadFromJson(AFormJson->Get(QStringLiteral("postList")));
}

// The parent is written by its id alone. Its name and code are read for display but not sent back.
plat::JsonPtr TOrviDepartment::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteFormKeys(result);
    result->SetString(QStringLiteral("name"), FName);
    result->SetString(QStringLiteral("code"), FCode);
    result->SetBoolean(QStringLiteral("isBranch"), FIsBranch);
    result->SetBoolean(QStringLiteral("disabled"), FIsDisabled);
    result->SetString(QStringLiteral("parentId"), FSuperiorFormID);
    result->Set(QStringLiteral("postList"), FPostManager.SaveToJson());
    return result;
}

// Builds a one-row table whose column names match the list's, so the tree can take it like a
// queried row. The caller passes the names of the two key columns, as they depend on the list's
// table map.
std::unique_ptr<TOrviFormDataTable> TOrviDepartment::BuildDataTable(const QString &ATreeKeyFieldName,
                                                                    const QString &AParentIdFieldName) const
{
    auto table = std::make_unique<TOrviFormDataTable>();
    for (const auto &[name, type] : {std::pair{QStringLiteral("m_name"), lftString},
                                     std::pair{QStringLiteral("m_code"), lftString},
                                     std::pair{QStringLiteral("m_is_branch"), lftBoolean},
                                     std::pair{QStringLiteral("m_disabled"), lftBoolean},
                                     std::pair{ATreeKeyFieldName, lftString},
                                     std::pair{AParentIdFieldName, lftString}})
        table->AddColumn(name, type);
    TOrviDataRow *row = table->AddDataRow();
    // The indexes follow the order of the columns added above: 4 is the department's own id and 5
    // its parent's. A column added in between shifts them.
    row->SetAsString(0, FName);
    row->SetAsString(1, FCode);
    row->SetAsBoolean(2, FIsBranch);
    row->SetAsBoolean(3, FIsDisabled);
    row->SetAsString(4, FormID());
    row->SetAsString(5, FSuperiorFormID);
    return table;
}

// Takes over id, name and code only; the posts are not copied, and the caller owns the result.
std::unique_ptr<TOrviDepartmentRef> TOrviDepartmentRef::CreateByAssign(const TOrviDepartmentCommInfo &ASrc)
{
    auto result = std::make_unique<TOrviDepartmentRef>();
    result->FID = ASrc.FID;
    result->FName = ASrc.FName;
    result->FCode = ASrc.FCode;
    return result;
}

void TOrviDepartmentRef::ReadFromJson(const plat::JsonPtr &ADepartmentJo)
{
    // Null empties the posts but leaves id, name and code as they were.
    if (!ADepartmentJo) {
        FPostList.Clear();
        return;
    }
    FName = ADepartmentJo->GetString(QStringLiteral("name"));
    FID = ADepartmentJo->GetString(QStringLiteral("orviId"));
    FCode = ADepartmentJo->GetString(QStringLiteral("code"));
    FPostList.ReadFromJson(ADepartmentJo->Get(QStringLiteral("postList")));
}

// The department's own main mark is not written here, nor does ReadFromJson set it.
plat::JsonPtr TOrviDepartmentRef::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("orviId"), FID);
    result->SetString(QStringLiteral("name"), FName);
    result->SetString(QStringLiteral("code"), FCode);
    result->Set(QStringLiteral("postList"), FPostList.SaveToJson());
    return result;
}

// The first marked post in list order wins; null when none is marked.
TOrviPostRef *TOrviDepartmentRef::FindMainPost() const
{
    for (TOrviPostRef *post : FPostList)
        if (post->FIsMain)
            return post;
    return nullptr;
}

// Compares by address, so the post must be an object from this list. Null, or a post from
// elsewhere, clears the mark on all of them.
void TOrviDepartmentRef::SetMainPost(const TOrviPostRef *APost)
{
    for (TOrviPostRef *post : FPostList)
        post->FIsMain = post == APost;
}

void TOrviDepartmentRefManager::ReadFromJson(const plat::JsonPtr &ADepartmentListJo)
{
    // Cleared before the check, so null or a value that is not an array gives an empty list, not
    // the old one.
    Clear();
    if (!ADepartmentListJo || !ADepartmentListJo->IsKind(plat::TJsonKind::Array))
        return;
    // Each reference is handed to the list first and then filled through the returned pointer. A
    // null element still adds an entry.
    for (const plat::JsonPtr &element : ADepartmentListJo->Elements())
        Add(std::make_unique<TOrviDepartmentRef>())->ReadFromJson(element);
}

plat::JsonPtr TOrviDepartmentRefManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviDepartmentRef *department : *this)
        result->Append(department->SaveToJson());
    return result;
}

// An exact comparison that returns the first match. The list keeps ownership of the result.
TOrviDepartmentRef *TOrviDepartmentRefManager::FindByID(const QString &AID) const
{
    for (TOrviDepartmentRef *department : *this)
        if (department->FID == AID)
            return department;
    return nullptr;
}

TOrviDepartmentRef *TOrviDepartmentRefManager::FindMainDepartment() const
{
    for (TOrviDepartmentRef *department : *this)
        if (department->FIsMain)
            return department;
    return nullptr;
}

// Null changes nothing, so the present main department stays. The new one gets only the department
// mark; choosing its main post is left to SetMainPost.
void TOrviDepartmentRefManager::SetMainDepartment(TOrviDepartmentRef *ADepartment)
{
    if (!ADepartment)
        return;
    for (TOrviDepartmentRef *department : *this)
        if (department != ADepartment && department->FIsMain) {
            department->FIsMain = false;
            // The old main department gives up its main post too, so that post does not stay
            // marked under a department that is no longer the main one.
            department->SetMainPost(nullptr);
        }
    ADepartment->FIsMain = true;
}

// Copies field by field, including the form id and version, so the copy stands for the same stored
// form. A field added to the class has to be added here too, or Clone loses it.
void TOrviDepartment::Assign(const TOrviDepartment &ASrc)
{
    SetFormID(ASrc.FormID());
    SetVersion(ASrc.Version());
    FName = ASrc.FName;
    FCode = ASrc.FCode;
    FIsBranch = ASrc.FIsBranch;
    FIsDisabled = ASrc.FIsDisabled;
    FSuperiorFormID = ASrc.FSuperiorFormID;
    FSuperiorName = ASrc.FSuperiorName;
    FSuperiorCode = ASrc.FSuperiorCode;
    FPostManager.Assign(ASrc.FPostManager);
}

std::unique_ptr<TOrviDepartment> TOrviDepartment::Clone() const
{
    // The template name goes in through the constructor, as Assign does not copy it.
    auto result = std::make_unique<TOrviDepartment>(ClassTemplateName());
    result->Assign(*this);
    return result;
}
