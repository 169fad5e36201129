#pragma once
// The attachment panel of a sheet form: the extra-information layout's
// attachment grid, one line per file of the template's attachment table
// (row 0 the title row), with the actions download, view and delete. It
// keeps track of new and removed files, writes them as one delta table of
// the form's commit and takes the record ids of new files from the answer.
// File contents travel through TOrviAttachmentBuffer.
//
// Each attachment line is a row object (its record id, 0 for a file not yet
// saved) kept in grid order. A deletion is posted with the row object, not
// its number, so that quick deletions remove the lines clicked; a save
// remembers which row object each "orviClientId" came from, so the answer
// finds its lines even when lines came or went meanwhile. Main thread only.

#include "OrviGridFiller.h"
#include "OrviResourceRule.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QIODevice;
class QObject;
class TGxCustomGrid;
class TOrviAttachmentInfo;
class TOrviAttachmentPnlConfig;
class TOrviDataTable;
class TOrviFormDeltDataTable;
class TOrviFormExtraInfoLayout;
class TOrviTableMap;
class TVornDataGrid;

namespace plat {
class JsonPtr;
}

// Told of each file uploaded: its path and what the server made of it.
using TOrviAttachmentProc = std::function<void(const QString &AFile, const TOrviAttachmentInfo &AInfo)>;
// Uploads several files at once (the batch upload view installs one);
// false when the upload failed or was cancelled.
using TOrviAttachmentBatchUploader =
    std::function<bool(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                       const QStringList &AFileList, const TOrviAttachmentProc &ASuccUploadFileProc)>;
// Opens a downloaded file with the desktop's program for it.
using TOrviAttachmentOpener = std::function<void(const QString &AFile)>;

class TOrviFormAttachmentFiller : public TOrviGridFiller
{
public:
    // Grid columns.
    enum : std::int32_t {
        FImageCol = 1,
        FFileCaptionCol = 2,
        FDownloadCol = 3,
        FLookCol = 4,
        FDeletCol = 5,
        FTableFileSizeCol = 6,
        FTableFileTypeCol = 7,
        FTableFileIDCol = 8,
        FTableOwnerCol = 9,
        FTableFileNameCol = 10
    };

    TOrviFormAttachmentFiller();
    ~TOrviFormAttachmentFiller() override;

    // Binds the filler to the layout's attachment grid and lays it out; the
    // removed ids are forgotten. Layout, table map and configuration are
    // borrowed.
    void Init(TOrviFormExtraInfoLayout *AExtraInfoLayout, const QString &ATempName, TOrviTableMap *ATableMap,
              const TOrviAttachmentPnlConfig *ALayoutConfig);
    void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }
    // One line per row; unchanged afterwards.
    void RenderFillData(const TOrviDataTable &ADataTable);
    void BuildEmptyFill();
    // Caption and columns of the attachment table, one new row per unsaved
    // file ("orviClientId" its line), the removed ids as deleted.
    void SaveChangedFillData(TOrviFormDeltDataTable &ADataTable);
    // The answer's object ids onto the lines sent. Null: the answer had no
    // attachment table. New files still without id then raise
    // "数据表[<caption>]的保存结果缺少记录标识，请联系开发人员检查!".
    void UpdateBindInfoAfterCommit(const TOrviDataTable *AUpdatedDataTable);
    // [{"附件名", "大小", "类型", "上传人", "附件ID"}] in grid order.
    plat::JsonPtr GetDataPropJo() const;
    // One file, or the files chosen together in the open dialog when
    // ADefFile (AFileList) is empty; false when nothing was uploaded.
    bool AddAttachment(const QString &ADefFile, const QString &AFiler);
    bool AddAttachment(const QStringList &AFileList, const QString &AFiler);
    // The grid as "<name>.xls" among the attachments, replacing the file of
    // that name. A name holding a folder raises
    // "附件文件名<name>不能包含路径，请检查!".
    bool AddFormToAttachment(TGxCustomGrid &AFormGrid, const QString &ASaveFileName);
    void SetDelColVisible(bool AVisible);
    void SetIsChanged(bool AValue) { FIsChanged = AValue; }
    // Marked changed, removed ids, or an unsaved file.
    bool StrongCheckIsChanged() const;

    // The grid actions of a line (from 1).
    void DeleteRow(std::int32_t ARow);
    void DownloadRow(std::int32_t ARow);
    void LookRow(std::int32_t ARow);
    int AttachmentCount() const { return int(FRows.size()); }
    std::int64_t RecID(std::int32_t ARow) const;
    TVornDataGrid *AttachmentGrid() const { return FAttachmentGrid; }

    // Uploads the files: several through the batch uploader when one is
    // installed, else one by one; false on a failure (shown).
    static bool UploadAttachment(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                                 const QStringList &AFileList, const TOrviAttachmentProc &ASuccUploadFileProc);
    // Viewing: a unique file in the private temporary folder; downloading:
    // the save dialog's choice. False when cancelled.
    static bool GetSaveFile(const QString &AFileType, const QString &ADefFileName, bool IsLookFile,
                            QString &AFileName);
    static void DownloadAttachment(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                                   const QString &AFileID, const QString &AFileType, const QString &ADefFileName,
                                   bool IsLookFile);
    // The same for the attachment cells of grids: by the file's address
    // under the file-system template.
    static void DownloadFile(const TOrviBizPageService &ABizPageService, const QString &AFileSysTemplateName,
                             const QString &AFileID, const QString &AFileType, const QString &ADefFileName,
                             bool IsLookFile);
    // Only 1 to 10 letters or digits that name no program, script or
    // desktop entry are opened for viewing.
    static bool CanLookFileType(const QString &AFileType);
    // The folder viewed files go to, made private to the user.
    static QString LookFolder();

    static void SetBatchUploader(TOrviAttachmentBatchUploader AUploader);
    static bool HasBatchUploader();
    // xdg-open by default (and when given none); tests put their own.
    static void SetFileOpener(TOrviAttachmentOpener AOpener);

private:
    struct TAttachmentRow
    {
        std::int64_t RecID = 0;
    };
    using TRowPtr = std::shared_ptr<TAttachmentRow>;

    // Nothing without a file id; a refused type is only hinted. AFetch
    // writes the file into the target; failures are shown.
    static void DownloadInto(const QString &AFileID, const QString &AFileType, const QString &ADefFileName,
                             bool IsLookFile, const std::function<void(QIODevice &ATarget)> &AFetch);
    void LayoutGrid();
    // Action cells underline under the mouse; a left click on one acts.
    void BindMouse();
    bool IsActionCell(std::int32_t ACol, std::int32_t ARow) const;
    void ResolveColumns(const TOrviDataTable &ADataTable);
    void DrawRow(std::int32_t ARow);
    void AppendRow(const TOrviAttachmentInfo &AInfo);
    void FillRowFile(std::int32_t ARow, const TOrviAttachmentInfo &AInfo);
    void FitHeight(int AAddedRows);
    void RemoveRow(const std::weak_ptr<TAttachmentRow> &ARow);
    std::int32_t GridRowOf(const TAttachmentRow *ARow) const;
    QString CellText(std::int32_t ACol, std::int32_t ARow) const;
    std::int32_t OrderCol() const;

    TOrviFormExtraInfoLayout *FExtraInfoLayout = nullptr;
    const TOrviAttachmentPnlConfig *FLayoutConfig = nullptr;
    TOrviTableMap *FTableMap = nullptr;
    TVornDataGrid *FAttachmentGrid = nullptr;
    TOrviBizPageService FBizPageService;
    QString FTemplateName;
    bool FIsChanged = false;
    int FDataTableFileNameCol = -1;
    int FDataTableFileSizeCol = -1;
    int FDataTableFileTypeCol = -1;
    int FDataTableOwnerCol = -1;
    int FDataTableFileIDCol = -1;
    int FRecOrderFieldIndex = -1;
    int FRecIDFieldIndex = -1;
    std::vector<TRowPtr> FRows;
    std::vector<std::int64_t> FRecIDManager;
    std::map<std::int64_t, std::weak_ptr<TAttachmentRow>> FSentRows;
    // Receives the posted deletions; gone with the filler.
    std::unique_ptr<QObject> FDelGridRowHelper;
};
