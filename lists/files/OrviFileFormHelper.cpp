#include "OrviFileFormHelper.h"

#include "OrviBizViewUrl.h"
#include "OrviDataRow.h"
#include "OrviException.h"
#include "OrviFormPersister.h"
#include "OrviNetRequest.h"
#include "OrviRangeForm.h"
#include "OrviResourceRule.h"

#include <QtCore/QFileInfo>

namespace OrviFileFormHelperImpl {

// The record's columns after its id, in the order the server reads them.
const char16_t *const RecordColumns[] = {u"m_folder_id", u"m_folder_path", u"m_name", u"m_url",
                                         u"m_type", u"m_size", u"m_file_version"};
enum : int { colFolderId = 1, colFolderPath, colName, colUrl, colType };

void FillNewRecord(TOrviFormDeltDataTable &ATable, const QString &AFolderID, const QString &AFolderPath,
                   const QString &AFullFileName)
{
    ATable.Clear();
    ATable.ClearColumn();
    ATable.AddColumn(QStringLiteral("orviId"), lftString);
    for (const char16_t *column : RecordColumns)
        ATable.AddColumn(QString::fromUtf16(column), lftString);
    TOrviDataRow *row = ATable.AddDataRow();
    row->AutoLength();
    const QFileInfo file(AFullFileName);
    row->SetAsString(colFolderId, AFolderID);
    row->SetAsString(colFolderPath, AFolderPath);
    row->SetAsString(colName, file.fileName());
    row->SetAsString(colType, file.suffix().remove(u'.'));
    row->SetState(ldsNew);
}

} // namespace OrviFileFormHelperImpl

void TOrviFileFormHelper::NewFileForm(const TOrviBizPageService &ABizPageService, const QString &ASysFileTemplateName,
                                      const QString &AFolderID, const QString &AFolderPath,
                                      const QString &AFullFileName, const TOrviNewFileDataRowProc &ANewFormProc)
{
    NewFileForm(ABizPageService, ASysFileTemplateName, AFolderID, AFolderPath, AFullFileName, TOrviNetWorkObserver(),
                ANewFormProc);
}

void TOrviFileFormHelper::NewFileForm(const TOrviBizPageService &ABizPageService, const QString &ASysFileTemplateName,
                                      const QString &AFolderID, const QString &AFolderPath,
                                      const QString &AFullFileName, const TOrviNetWorkObserver &AObserver,
                                      const TOrviNewFileDataRowProc &ANewFormProc)
{
    if (!ABizPageService.PageService)
        throw EOrviNullParamException(QStringLiteral("TOrviFileFormHelper.NewFileForm"), QStringLiteral("PageService"));
    TOrviCommitNewForm form(ASysFileTemplateName);
    OrviFileFormHelperImpl::FillNewRecord(form.MainDataTable(), AFolderID, AFolderPath, AFullFileName);
    const QString url =
        TOrviBizPageServiceUrl::GetNewFormUri(ABizPageService, OrviUrlPathSegment(ASysFileTemplateName));
    TOrviFormSaver::SaveFileForm(*ABizPageService.PageService, url, form, AFullFileName, AObserver,
                                 bool(ANewFormProc));
    if (!ANewFormProc)
        return;
    TOrviFormDeltDataTable &saved = form.MainDataTable();
    if (saved.GetDataRowCount() == 0)
        RaiseOrviError(QStringLiteral("上传文件返回的记录为空，请联系开发人员检查！"));
    const int fileId = saved.AddColumn(QStringLiteral("m_file_id"), QStringLiteral("文件ID"), lftString)->ColumnIndex();
    TOrviDataRow &row = *saved.DataRows(0);
    row.AutoLength();
    row.SetAsString(fileId, form.FormID());
    std::vector<std::unique_ptr<TOrviFormDeltDataTable>> tables = form.DataTableList().TakeAll();
    ANewFormProc(std::move(tables.front()), row);
}
