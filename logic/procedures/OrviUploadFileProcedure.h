#pragma once
// "uploadFile": uploads files the user picks into a file system of the
// platform (a file template whose records are the files) and hands the
// uploaded files' records to the following steps, one run per file. The
// target folder is a node the user picks in the tree of a folder data
// interface, or else the evaluated folder path.
//
//     {"caption", "name", "varName", "srcObject": <the upload source>}
//
// The upload source, kind word "uploadFile":
//
//     {"type", "filter" (when set), "isComposeMultiRecAsOne" (when true),
//      "fileSystemName", "folderDataSrc" (the folder interface, when set)
//      or "folderPath" (when not empty)}
//
// The file system and the folder path are expressions.

#include "OrviDataSrcDefine.h"
#include "OrviDataSrcProcedure.h"
#include "OrviDataSrcProcedureExecutor.h"

#include "BatchFileUploadView.h"

#include <memory>

class IOrviBizView;
class TOrviQueryFuncDataSrc;

class TOrviUploadFileDataSrcDefine : public TOrviCommDataSrcDefine
{
public:
    TOrviUploadFileDataSrcDefine();
    ~TOrviUploadFileDataSrcDefine() override;

    static QString SrcTypeWord() { return QStringLiteral("uploadFile"); }
    QString SrcType() const override { return SrcTypeWord(); }

    QString FileSystemName() const { return FFileSystemName; }
    void SetFileSystemName(const QString &AValue) { FFileSystemName = AValue; }
    QString FolderPath() const { return FFolderPath; }
    // Drops the folder data source.
    void SetFolderPath(const QString &AValue);
    // None when the folder path is used.
    TOrviQueryFuncDataSrc *FolderPathDataSrc() const { return FFolderPathDataSrc.get(); }
    void SetFolderPathDataSrc(std::unique_ptr<TOrviQueryFuncDataSrc> AValue);

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ASrcObjJo) override;
    // With a folder data source: that source is empty; else the folder path is.
    bool IsEmpty() const override;
    // From another upload source: its file system, a copy of its folder
    // data source or else its folder path, and its filter.
    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;

private:
    QString FFolderPath;
    QString FFileSystemName;
    std::unique_ptr<TOrviQueryFuncDataSrc> FFolderPathDataSrc;
};

class TOrviUploadFileProcedure
    : public TOrviDataSrcKind<TOrviUploadFileProcedure, TOrviDataSrcProcedure, TOrviUploadFileDataSrcDefine>
{
public:
    // A new procedure uploads into the file system "fileBox".
    TOrviUploadFileProcedure();
    // Uses ADataSrcDefine, which must be an upload source; another kind raises
    // "数据源<class>无法转化为上传文件操作，请联系开发人员检查！".
    explicit TOrviUploadFileProcedure(TOrviDataSrcDefine &ADataSrcDefine);

    QString ClassName() const override { return QStringLiteral("TOrviUploadFileProcedure"); }
    QString GetName() const override { return QStringLiteral("uploadFile"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

// Each pass of the batch upload dialog as new file records of the file
// system in the chosen folder, through the view's page.
class TOrviUploadActionCreator : public IOrviUploadHttpActionCreator
{
public:
    TOrviUploadActionCreator(IOrviBizView &ABizView, const QString &AFileSysName, const QString &AFolderID,
                             const QString &AFolderPath)
        : FBizView(ABizView), FFileSysName(AFileSysName), FFolderID(AFolderID), FFolderPath(AFolderPath)
    {
    }

    TspRef<IOrviHttpThreadAction> CreateUploadAction(const QStringList &AFileList,
                                                     std::weak_ptr<IOrviUploadHttpObserver> AObserver) override;

private:
    IOrviBizView &FBizView;
    QString FFileSysName;
    QString FFolderID;
    QString FFolderPath;
};

// The table holds one row per uploaded file: the record as the file system
// saved it (captions 文件名, 类型, 大小, 文件ID) and "m_filesys_name" (文件系统).
class TOrviUploadFileExecutor : public TOrviDataSrcProcedureExecutor
{
public:
    explicit TOrviUploadFileExecutor(TOrviUploadFileProcedure &AProcedure);
    ~TOrviUploadFileExecutor() override;

protected:
    // False when the user cancelled a dialog or nothing was uploaded.
    bool BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                           std::unique_ptr<TOrviDataTable> &ASrcTable) override;

private:
    // The folder's id and path; false when the user cancelled the choice.
    bool ChooseFolder(IOrviBizView &AView, QString &AFolderID, QString &AFolderPath);
    // Takes the first row of one uploaded file's record.
    void CollectResult(const TOrviUploadResult &AResult);

    TOrviUploadFileProcedure &FProcedure;
    std::unique_ptr<TOrviDataTable> FDataSrcTable;
};

// Makes a file field's upload (OrviUserFormCellHooks().UploadFile) run this
// kind with the field's input settings, in a context of the form's view
// for a value change of the field.
void RegisterUploadFileCellHook();
