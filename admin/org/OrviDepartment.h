#pragma once
// Departments: the record of the organisation template (a form whose id is
// the department's id) and the references a user record holds, each with
// the user's posts in it. Within a reference list at most one department
// is the main one, within a reference at most one post is the main post,
// and a department that stops being the main one loses its main post.

#include "OrviForm.h"
#include "OrviPost.h"

#include <memory>

class TOrviFormDataTable;

class TOrviDepartment : public TOrviForm
{
public:
    explicit TOrviDepartment(const QString &AClassTemplateName) { SetClassTemplateName(AClassTemplateName); }

    void ReadFromJson(const plat::JsonPtr &AFormJson) override;
    // The parent's name and code are read only: never written.
    plat::JsonPtr SaveToJson() const override;
    // One row of name, code, branch and disabled flags ("m_name", "m_code",
    // "m_is_branch", "m_disabled"), the form id and the parent's form id
    // under the two column names given: the department as a tree row.
    std::unique_ptr<TOrviFormDataTable> BuildDataTable(const QString &ATreeKeyFieldName,
                                                       const QString &AParentIdFieldName) const;
    // Form id, version, name, code, flags, the parent's id, name and code,
    // and clones of the posts.
    void Assign(const TOrviDepartment &ASrc);
    std::unique_ptr<TOrviDepartment> Clone() const;

    QString FSuperiorFormID;
    QString FName;
    bool FIsBranch = false;
    bool FIsDisabled = false;
    TOrviOrganPostManager FPostManager;
    QString FCode;
    QString FSuperiorName;
    QString FSuperiorCode;
};

class TOrviDepartmentCommInfo
{
public:
    TOrviDepartmentCommInfo() = default;
    TOrviDepartmentCommInfo(const QString &AID, const QString &ACode, const QString &AName)
        : FID(AID), FName(AName), FCode(ACode)
    {
    }
    virtual ~TOrviDepartmentCommInfo() = default;

    QString GetDisplay() const { return OrviDisplayOf(FName, FCode); }

    QString FID;
    QString FName;
    QString FCode;
};

class TOrviDepartmentRef : public TOrviDepartmentCommInfo
{
public:
    static std::unique_ptr<TOrviDepartmentRef> CreateByAssign(const TOrviDepartmentCommInfo &ASrc);

    void ReadFromJson(const plat::JsonPtr &ADepartmentJo);
    plat::JsonPtr SaveToJson() const;
    TOrviPostRef *FindMainPost() const;
    TOrviPostRef *FindPostByID(const QString &AID) const { return FPostList.FindByID(AID); }
    // Marks APost alone as the main post; none clears every mark.
    void SetMainPost(const TOrviPostRef *APost);

    TOrviPostManager FPostList;
    // Not stored: the user record carries it as "mainDepartmentId".
    bool FIsMain = false;
};

class TOrviDepartmentRefManager : public TOrviList<TOrviDepartmentRef>
{
public:
    void ReadFromJson(const plat::JsonPtr &ADepartmentListJo);
    plat::JsonPtr SaveToJson() const;
    TOrviDepartmentRef *FindByID(const QString &AID) const;
    TOrviDepartmentRef *FindMainDepartment() const;
    // Nothing for none; the former main department loses its main post.
    void SetMainDepartment(TOrviDepartmentRef *ADepartment);
    std::unique_ptr<TOrviDepartmentRef> RemoveWithoutFree(TOrviDepartmentRef *ADepartment) { return Extract(ADepartment); }
};
