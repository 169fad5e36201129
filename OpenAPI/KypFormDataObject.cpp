/*
 * Ties a form record to the editor that stores it and reads list answers into rows. Save and
 * Delete raise an error without a template name or editor, while the attachment methods quietly do
 * nothing without an editor. The editor is held as a plain pointer and must outlive the records
 * that use it. A list answer carries either a bookmark or page information, and HasBookmark tells
 * which one the last complete read filled.
 */
#include "KypFormDataObject.h"

#include <spInterfacedObject.h>

#include <QtCore/QFileInfo>

namespace KypFormDataObject {

[[noreturn]] void RaiseMissingMember(const QString &AName)
{
    throw EPlainError(QStringLiteral("返回Json内容中没有%1属性").arg(AName));
}

} // namespace KypFormDataObject

QString TKypFormDataObject::GetObjectID() const
{
    const TspRef<TKypRawValue> id = FindRawValue(ObjectIdName);
    return id ? id->GetAsString() : QStringLiteral("new");
}

TspRef<TKypDataObjectList> TKypFormDataObject::GetAttachmentList()
{
    TspRef<TKypDataObjectList> list = FindDetailObject(AttachmentListName);
    return list ? list : AddObjectList(AttachmentListName);
}

void TKypFormDataObject::Save(bool AIsNew)
{
    if (FTemplateName.isEmpty() || !FFormEditor)
        throw EPlainError(QStringLiteral("不允许保存此表单!"));
    const QString id = GetObjectID();
    // A record without an id sends "new" when AIsNew is true and an empty form id when it is
    // false; a record with a real id sends that id in both cases.
    FFormEditor->SaveFormDataObject(FTemplateName, !AIsNew && id == u"new" ? QString() : id, *this);
}

void TKypFormDataObject::Delete()
{
    if (FTemplateName.isEmpty() || !FFormEditor)
        throw EPlainError(QStringLiteral("不允许删除此表单!"));
    FFormEditor->DeleteFormDataObject(FTemplateName, GetObjectID());
}

void TKypFormDataObject::AddAttachment(const QString &AFileName)
{
    if (!FFormEditor)
        return;
    // The upload comes first, so a failed one adds no row.
    const TspRef<TKypFormDataObject> record = FFormEditor->UploadFile(FTemplateName, AFileName);
    if (!record)
        return;
    const TspRef<TKypDataObjectList> list = GetAttachmentList();
    const TspRef<TKypDataObject> row = list->Add();
    const QFileInfo file(AFileName);
    row->AddRawValue(QStringLiteral("附件ID"), record->GetObjectID());
    // Counted after the row was added, so the numbering starts at 1: the first attachment gets 1,
    // the second 2.
    row->AddRawValue(QStringLiteral("recOrder"), std::int64_t(list->GetCount()));
    row->AddRawValue(QStringLiteral("附件名"), file.fileName());
    // Holds the last suffix with its dot: "a.tar.gz" gives ".gz", and a name without a suffix
    // gives an empty text.
    row->AddRawValue(QStringLiteral("类型"), file.suffix().isEmpty() ? QString() : u'.' + file.suffix());
    row->AddRawValue(QStringLiteral("大小"), std::int64_t(file.exists() ? file.size() : 0));
}

bool TKypFormDataObject::DownloadAttachment(const TKypDataObject &AAttachmentRow, QIODevice &AStream)
{
    const TspRef<TKypRawValue> id = AAttachmentRow.FindRawValue(QStringLiteral("附件ID"));
    // False here means nothing was requested and AStream was not touched; a failure during the
    // download is not reported this way.
    if (!id || id->GetAsString().isEmpty() || !FFormEditor)
        return false;
    FFormEditor->DownloadFile(FTemplateName, id->GetAsString(), AStream);
    return true;
}

void TKypFormListDataObject::ReadFromJson(const plat::JsonPtr &AJson)
{
    // The old rows go before the answer is checked, so a null answer or one without "results"
    // raises its error on a cleared list.
    Clear();
    const plat::JsonPtr results = AJson ? AJson->Get(QStringLiteral("results")) : plat::JsonPtr();
    if (!results)
        KypFormDataObject::RaiseMissingMember(QStringLiteral("results"));
    TKypDataObjectList::ReadFromJson(results);
    // A bookmark takes precedence: "pageInfo" is then neither required nor read, and page
    // information from an earlier read stays as it was.
    if (const plat::JsonPtr bookmark = AJson->Get(QStringLiteral("bookmark"))) {
        FHasBookmark = true;
        GetBookmarkInfo().Bookmark = bookmark->AsString();
        GetBookmarkInfo().HasMore = AJson->GetBoolean(QStringLiteral("hasMore"));
        return;
    }
    FHasBookmark = false;
    const plat::JsonPtr pageInfo = AJson->Get(QStringLiteral("pageInfo"));
    // The rows are already loaded at this point, so a caller that catches this error finds them in
    // the list.
    if (!pageInfo)
        KypFormDataObject::RaiseMissingMember(QStringLiteral("pageInfo"));
    GetPageInfo().ReadJson(pageInfo);
}

TKypBookmarkInfo &TKypFormListDataObject::GetBookmarkInfo()
{
    // Created on first use, so a caller can ask before any read and gets an empty bookmark with
    // HasMore false.
    if (!FBookmarkInfo)
        FBookmarkInfo = std::make_unique<TKypBookmarkInfo>();
    return *FBookmarkInfo;
}

TKypPageInfo &TKypFormListDataObject::GetPageInfo()
{
    if (!FPageInfo)
        FPageInfo = std::make_unique<TKypPageInfo>();
    return *FPageInfo;
}

TspRef<TKypFormDataObject> TOAFormDataFactory::CreateFormDataObject(IKypFormEditor *AFormEditor,
                                                                    const QString &ATemplateName)
{
    return spNew<TKypFormDataObject>(AFormEditor, ATemplateName);
}

TspRef<TKypFormListDataObject> TOAFormDataFactory::CreateQueryDataObject()
{
    return spNew<TKypFormListDataObject>();
}

TspRef<TKypFormListDataObject> TOAFormDataFactory::CreatFormListDataObject()
{
    return spNew<TKypFormListDataObject>();
}
