#pragma once
// One form record of a template as the open API exchanges it, with its
// object id and its attachment rows, and the rows of a list answer with
// their paging or bookmark. A record is saved, deleted and given files
// through the form editor (the application object) it was made by.

#include "KypPageInfo.h"
#include "KypValue.h"

#include <QtCore/QByteArray>

#include <memory>

class QIODevice;
class TKypFormDataObject;

// What form data objects need of the application object.
class IKypFormEditor
{
public:
    virtual ~IKypFormEditor() = default;

    virtual bool DeleteFormDataObject(const QString &ATemplateName, const QString &AFormId) = 0;
    // Sends the object and reads the server's answer back into it.
    virtual void SaveFormDataObject(const QString &ATemplateName, const QString &AFormId,
                                    TKypFormDataObject &AFormDataObject)
        = 0;
    virtual void DownloadFile(const QString &ATemplateName, const QString &AFileId, QIODevice &AFileStream) = 0;
    virtual TspRef<TKypFormDataObject> UploadFile(const QString &ATemplateName, const QByteArray &AFileData,
                                                  const QString &AContentType, const QString &AFileName)
        = 0;
    virtual TspRef<TKypFormDataObject> UploadFile(const QString &ATemplateName, const QString &AFileName) = 0;
};

class TKypFormDataObject : public TKypDataObject
{
public:
    static inline const QString ObjectIdName = QStringLiteral("objectId");
    static inline const QString AttachmentListName = QStringLiteral("附件");

    TKypFormDataObject(IKypFormEditor *AFormEditor, const QString &ATemplateName)
        : FTemplateName(ATemplateName), FFormEditor(AFormEditor)
    {
    }

    const QString &TemplateName() const { return FTemplateName; }
    // The "objectId" text, or "new" when there is none.
    QString GetObjectID() const;
    // The "附件" object list, added when missing.
    TspRef<TKypDataObjectList> GetAttachmentList();
    // Raises "不允许保存此表单!" without a template name (or an editor). The
    // form id sent is the object id, empty when AIsNew is false and the object
    // is new.
    void Save(bool AIsNew);
    // Raises "不允许删除此表单!" without a template name (or an editor).
    void Delete();
    // Uploads the file and appends its attachment row.
    void AddAttachment(const QString &AFileName);
    // The file of the row's "附件ID" into AStream; false when the row has none.
    bool DownloadAttachment(const TKypDataObject &AAttachmentRow, QIODevice &AStream);

private:
    QString FTemplateName;
    IKypFormEditor *FFormEditor = nullptr;
};

struct TKypBookmarkInfo
{
    bool HasMore = false;
    QString Bookmark;
};

// The rows of a list answer, with its page information or its bookmark.
class TKypFormListDataObject : public TKypDataObjectList
{
public:
    // "results" gives the rows; "bookmark" with "hasMore", else "pageInfo",
    // gives the rest. A missing member raises "返回Json内容中没有%s属性".
    void ReadFromJson(const plat::JsonPtr &AJson) override;

    bool HasBookmark() const { return FHasBookmark; }
    TKypBookmarkInfo &GetBookmarkInfo();
    TKypPageInfo &GetPageInfo();

private:
    std::unique_ptr<TKypPageInfo> FPageInfo;
    bool FHasBookmark = false;
    std::unique_ptr<TKypBookmarkInfo> FBookmarkInfo;
};

class TOAFormDataFactory
{
public:
    TOAFormDataFactory() = delete;

    static TspRef<TKypFormDataObject> CreateFormDataObject(IKypFormEditor *AFormEditor, const QString &ATemplateName);
    static TspRef<TKypFormListDataObject> CreateQueryDataObject();
    static TspRef<TKypFormListDataObject> CreatFormListDataObject();
};
