/*
 * Lets the user pick files and a target folder, uploads them in a batch dialog and gathers the
 * returned records into one table for the steps that follow. The source define holds the settings,
 * the procedure owns or wraps that define, and the executor evaluates its expressions, opens the
 * dialogs and collects a row per answered file. A form's file field reaches the same executor
 * through a hook, which builds a temporary procedure from the field's input settings. A folder
 * interface takes precedence over a folder path wherever both could apply.
 */
#include "OrviUploadFileProcedure.h"

#include "GxCustomDataGrid.h"
#include "OrviBizView.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataRow.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviDataSrcDefine_p.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFileDlg.h"
#include "OrviInputConfig.h"
#include "OrviProcedureExecutors_p.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRunSpecManager.h"
#include "OrviSheetInfo.h"
#include "OrviUploadAction.h"
#include "OrviUserFormBizObject.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormGridCell.h"
#include "OrviValueChangedEventArgs.h"
#include "TreeDataListSelectView.h"

#include <TypeClassName.h>

#include <typeinfo>

namespace OrviUploadFileProcedureP {

const QString FileSystemColumn = QStringLiteral("m_filesys_name");

// The captions the record's columns take in the steps that follow.
const std::pair<const char16_t *, const char16_t *> ColumnCaptions[] = {
    {u"m_name", u"文件名"},     {u"m_type", u"类型"}, {u"m_size", u"大小"}, {u"m_file_id", u"文件ID"},
    {u"m_filesys_name", u"文件系统"}};

// Compares with the fixed names and falls back to the column's own caption, so "m_size" becomes
// "大小" while an unlisted column keeps its caption.
QString CaptionOf(const TOrviDataColumn &AColumn)
{
    for (const auto &[name, caption] : ColumnCaptions)
        if (AColumn.FieldName() == QStringView(name))
            return QString::fromUtf16(caption);
    return AColumn.FieldCaption();
}

TOrviUploadFileDataSrcDefine &UploadSourceOf(TOrviDataSrcDefine &ADataSrcDefine)
{
    // The pointer form of the cast gives null on a mismatch, so the error can name the actual
    // class of the source instead of a bare bad_cast.
    auto *source = dynamic_cast<TOrviUploadFileDataSrcDefine *>(&ADataSrcDefine);
    if (!source)
        RaiseOrviErrorFmt(QStringLiteral("数据源%1无法转化为上传文件操作，请联系开发人员检查！"),
                          TypeClassName(typeid(ADataSrcDefine)));
    return *source;
}

// The file-system column set to AFileSystem in every row; added as a text column when missing.
void SetFileSystemColumn(TOrviDataTable &ATable, const QString &AFileSystem)
{
    int column = ATable.FindDataColumnIndex(FileSystemColumn);
    if (column < 0)
        column = ATable.AddColumn(FileSystemColumn, QStringLiteral("文件系统"), lftString)->ColumnIndex();
    for (int row = 0; row < ATable.GetDataRowCount(); ++row) {
        TOrviDataRow &dataRow = *ATable.DataRows(row);
        // The column may have been added after this row was cloned into the table, so the row's
        // length is adjusted before the cell is written.
        dataRow.AutoLength();
        dataRow.SetAsString(column, AFileSystem);
    }
}

// The business view that shows the set's grids.
TOrviBizView *ViewOfSet(const TOrviUserFormBizObjectSet &ASet)
{
    TOrviBizView *view = nullptr;
    // Climbs from a grid through its parent widgets until a business view turns up. Once one is
    // found the loop does nothing for further grids; the result stays null if no grid sits inside
    // such a view.
    TOrviGridSheetHelper::ForAllGrid(ASet.SheetInfoList(), [&view](TGxCustomDataGrid &AGrid) {
        for (QWidget *widget = &AGrid; widget && !view; widget = widget->parentWidget())
            view = qobject_cast<TOrviBizView *>(widget);
    });
    return view;
}

std::unique_ptr<TOrviQueryFuncDataSrc> CloneFolders(const TOrviQueryFuncDataSrc &AFolders)
{
    // Ownership moves from the released clone to the typed pointer. The static cast relies on
    // Clone returning the same class as its source.
    return std::unique_ptr<TOrviQueryFuncDataSrc>(static_cast<TOrviQueryFuncDataSrc *>(AFolders.Clone().release()));
}

// Runs the upload for a single file field without a stored procedure. The result is null when the
// field's set is shown in no business view or when the run fails.
std::unique_ptr<TOrviDataTable> UploadFieldFile(const TOrviFileInputConfigBase &AConfig,
                                                TOrviUserFormBizObject &ABizObject, TOrviBizField &AField)
{
    TOrviUserFormBizObjectSet &set = *ABizObject.GetOwnerSet();
    TOrviBizView *view = ViewOfSet(set);
    if (!view)
        return nullptr;
    // The executor keeps a reference to this local procedure, so it is declared outside the try
    // block and outlives the executor.
    TOrviUploadFileProcedure procedure;
    TOrviUploadFileDataSrcDefine &define = procedure.DataSrcDefine();
    // Replaces the "fileBox" default that the procedure's constructor has set.
    define.SetFileSystemName(AConfig.FileSystemName);
    define.SetFilter(AConfig.Filter);
    if (AConfig.FolderDataSrc())
        define.SetFolderPathDataSrc(CloneFolders(*AConfig.FolderDataSrc()));
    else
        define.SetFolderPath(AConfig.FolderPath());
    const TOrviValueChangedEventArgs args(&set, &AField, &ABizObject);
    std::unique_ptr<TOrviDataTable> table;
    // The cell's menu and clicks call this from the event loop: the view shows what fails.
    try {
        const TspRef<IOrviCodeBlockContext> context = view->CreateExceuteContext(&args);
        const TspRef<IOrviProcedureExecutor> executor = procedure.CreateExecuter();
        // The context has to be in place before the run, because the file system and folder path
        // are expressions to be evaluated.
        executor->Init(*context);
        dynamic_cast<IOrviDataSrcProcedureExecutor &>(*executor).ExecuteDataSrcTable(view, nullptr, table);
    } catch (const std::exception &E) {
        view->HandleException(E);
        // Drops whatever the run had already stored, so a failure hands the caller null and not a
        // partial table.
        table.reset();
    }
    return table;
}

} // namespace OrviUploadFileProcedureP

// The source.

TOrviUploadFileDataSrcDefine::TOrviUploadFileDataSrcDefine() = default;

TOrviUploadFileDataSrcDefine::~TOrviUploadFileDataSrcDefine() = default;

void TOrviUploadFileDataSrcDefine::SetFolderPath(const QString &AValue)
{
    FFolderPath = AValue;
    FFolderPathDataSrc.reset();
}

// Leaves FFolderPath as it was. While a source is set, the path is ignored by saving, IsEmpty and
// the run; passing null brings the kept path back into use.
void TOrviUploadFileDataSrcDefine::SetFolderPathDataSrc(std::unique_ptr<TOrviQueryFuncDataSrc> AValue)
{
    FFolderPathDataSrc = std::move(AValue);
}

// Writes at most one folder key. With a folder source set, a path still held in memory is not
// saved and is gone after reloading.
plat::JsonPtr TOrviUploadFileDataSrcDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviCommDataSrcDefine::SaveToJson();
    result->SetString(QStringLiteral("fileSystemName"), FFileSystemName);
    if (FFolderPathDataSrc)
        result->Set(QStringLiteral("folderDataSrc"), FFolderPathDataSrc->SaveToJson());
    else if (!FFolderPath.isEmpty())
        result->SetString(QStringLiteral("folderPath"), FFolderPath);
    return result;
}

void TOrviUploadFileDataSrcDefine::ReadFromJson(const plat::JsonPtr &ASrcObjJo)
{
    TOrviCommDataSrcDefine::ReadFromJson(ASrcObjJo);
    // Cleared ahead of the kind check, so null or non-object JSON leaves these settings empty and
    // not at the values of an earlier read.
    FFileSystemName.clear();
    FFolderPath.clear();
    FFolderPathDataSrc.reset();
    if (!ASrcObjJo || !ASrcObjJo->IsKind(plat::TJsonKind::Object))
        return;
    FFileSystemName = ASrcObjJo->GetString(QStringLiteral("fileSystemName"));
    FFolderPathDataSrc =
        TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(ASrcObjJo->Get(QStringLiteral("folderDataSrc")), false);
    // The path is read only when no folder source could be created, so a source in the JSON wins
    // over a path beside it.
    if (!FFolderPathDataSrc)
        FFolderPath = ASrcObjJo->GetString(QStringLiteral("folderPath"));
}

// The file system name does not count: a new procedure already names "fileBox", yet its source is
// empty until a folder is given.
bool TOrviUploadFileDataSrcDefine::IsEmpty() const
{
    return FFolderPathDataSrc ? FFolderPathDataSrc->IsEmpty() : FFolderPath.isEmpty();
}

void TOrviUploadFileDataSrcDefine::Assign(const TOrviDataSrcDefine *ASrc)
{
    const auto *source = dynamic_cast<const TOrviUploadFileDataSrcDefine *>(ASrc);
    // A source of another kind, or null, leaves this one unchanged and raises nothing.
    if (!source)
        return;
    FFileSystemName = source->FFileSystemName;
    if (source->FFolderPathDataSrc)
        SetFolderPathDataSrc(OrviUploadFileProcedureP::CloneFolders(*source->FFolderPathDataSrc));
    else
        SetFolderPath(source->FFolderPath);
    SetFilter(source->Filter());
}

std::unique_ptr<TOrviDataSrcDefine> TOrviUploadFileDataSrcDefine::Clone() const
{
    return OrviCloneDataSrc(*this);
}

// The procedure.

TOrviUploadFileProcedure::TOrviUploadFileProcedure()
{
    // The setting is an expression, so the inner quotes belong to the value: evaluating "fileBox"
    // with its quotes yields the plain text fileBox, while without them it would be read as a
    // name.
    DataSrcDefine().SetFileSystemName(QStringLiteral("\"fileBox\""));
}

TOrviUploadFileProcedure::TOrviUploadFileProcedure(TOrviDataSrcDefine &ADataSrcDefine)
    : TOrviDataSrcKind(OrviUploadFileProcedureP::UploadSourceOf(ADataSrcDefine))
{
}

TspRef<IOrviProcedureExecutor> TOrviUploadFileProcedure::CreateExecuter()
{
    // The executor refers back to this procedure, which must therefore outlive it.
    return spNew<TOrviUploadFileExecutor>(*this);
}

// Passes on both folder values, of which ChooseFolder fills at most one. The action gets a page
// service requested for this call, and the observer is handed over as a weak pointer, so the
// creator does not keep it alive.
TspRef<IOrviHttpThreadAction> TOrviUploadActionCreator::CreateUploadAction(
    const QStringList &AFileList, std::weak_ptr<IOrviUploadHttpObserver> AObserver)
{
    return spNew<TOrviUploadAction>(AFileList, std::move(AObserver), FBizView.CreateBizPageService(), FFileSysName,
                                    FFolderID, FFolderPath);
}

// The run.

TOrviUploadFileExecutor::TOrviUploadFileExecutor(TOrviUploadFileProcedure &AProcedure)
    : TOrviDataSrcProcedureExecutor(AProcedure), FProcedure(AProcedure)
{
}

TOrviUploadFileExecutor::~TOrviUploadFileExecutor() = default;

bool TOrviUploadFileExecutor::ChooseFolder(IOrviBizView &AView, QString &AFolderID, QString &AFolderPath)
{
    const TOrviUploadFileDataSrcDefine &define = FProcedure.DataSrcDefine();
    const TOrviQueryFuncDataSrc *folders = define.FolderPathDataSrc();
    // Path mode opens no dialog and leaves the id empty; an evaluated path that is empty is
    // accepted as it is.
    if (!folders) {
        AFolderPath = CalcStrExpression(define.FolderPath());
        return true;
    }
    // A folder interface that is present but empty is a setup error, raised before the tree dialog
    // opens.
    if (folders->IsEmpty())
        procedureexecutors::RaiseTop(QStringLiteral("未指定上传目录数据接口, 请联系设计人员检查!"));
    TOrviRunSpecManager runSpecManager(nullptr, AView.TemplateName(), AView.CreateBizPageService());
    QString caption;
    // Only the chosen node's id is handed back: the caption stays local and AFolderPath remains
    // empty.
    return TTreeDataListSelectView::Execute(runSpecManager, *folders, nullptr,
                                            TOrviTreeSelectOperateInfoFactory::CreateRunTimeTreeOperateInfo(), caption,
                                            AFolderID);
}

void TOrviUploadFileExecutor::CollectResult(const TOrviUploadResult &AResult)
{
    // The pointer form of any_cast gives null for another content type instead of throwing, so
    // such an answer, a null table or one without rows adds nothing.
    const auto *answer = std::any_cast<std::shared_ptr<TOrviDataTable>>(&AResult);
    if (!answer || !*answer || (*answer)->GetDataRowCount() == 0)
        return;
    const TOrviDataTable &table = **answer;
    // The first usable answer fixes the columns. Later rows are added without comparing columns,
    // so they must have the same layout.
    if (!FDataSrcTable) {
        FDataSrcTable = std::make_unique<TOrviDataTable>();
        for (int i = 0; i < table.GetDataColumnCount(); ++i) {
            const TOrviDataColumn &column = *table.DataColumns(i);
            FDataSrcTable->AddColumn(column.FieldName(), OrviUploadFileProcedureP::CaptionOf(column),
                                     column.FieldType());
        }
    }
    // One row per answered file: of three files where one returns no record, two rows remain.
    // Releasing the clone gives it to the table.
    FDataSrcTable->Add(table.DataRows(0)->Clone().release());
}

bool TOrviUploadFileExecutor::BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *,
                                                std::unique_ptr<TOrviDataTable> &ASrcTable)
{
    const TOrviUploadFileDataSrcDefine &define = FProcedure.DataSrcDefine();
    // Evaluated before any dialog, so a missing file system is reported before the user has picked
    // files.
    const QString fileSystem = CalcStrExpression(define.FileSystemName());
    if (fileSystem.isEmpty())
        procedureexecutors::RaiseTop(QStringLiteral("未指定上传对应的文件系统, 请联系设计人员检查!"));
    CheckDialogThread(QStringLiteral("上传文件对话框"));
    QStringList files;
    if (!TOrviFileDlg::GetOpenFiles(QStringLiteral("上传文件"), define.Filter(), files))
        return false;
    QString folderId, folderPath;
    // Cancelling here ends the run before anything is uploaded, even though files are already
    // chosen.
    if (!ChooseFolder(*AViewAccess, folderId, folderPath))
        return false;
    TOrviUploadActionCreator creator(*AViewAccess, fileSystem, folderId, folderPath);
    // Rows left from an earlier run of this executor must not mix with the new ones.
    FDataSrcTable.reset();
    TBatchFileUploadView::Execute(QStringLiteral("上传文件"), creator, files,
                                  [this](const QString &, const TOrviUploadResult &AResult) { CollectResult(AResult); });
    // The table is read as soon as the dialog returns, so it counts the results delivered by then.
    if (!FDataSrcTable || FDataSrcTable->GetDataRowCount() == 0)
        return false;
    // Stores the evaluated name, not the expression, once the rows are complete.
    OrviUploadFileProcedureP::SetFileSystemColumn(*FDataSrcTable, fileSystem);
    ASrcTable = std::move(FDataSrcTable);
    return true;
}

// Installs the field upload in the shared cell hooks; calling it again sets the same function.
void RegisterUploadFileCellHook()
{
    OrviUserFormCellHooks().UploadFile = &OrviUploadFileProcedureP::UploadFieldFile;
}
