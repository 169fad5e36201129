// The batch save dialog's save run: the check, the batches and their
// answers, and the rows left at the end.
#include "OrviBatchFormListView.h"

#include "ErrorView.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "HttpView.h"
#include "OrviAttachmentBuffer.h"
#include "OrviBizHttpThreadAction.h"
#include "OrviBizViewIntf.h"
#include "OrviDataRow.h"
#include "OrviDataRowCellConverter.h"
#include "OrviDataTable.h"
#include "OrviDataTableHelper.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFillInValidateChecker.h"
#include "OrviMessageLayer.h"
#include "OrviPageService.h"
#include "OrviResourceRule.h"
#include "OrviRangeForm.h"
#include "OrviTableMap.h"
#include "OrviUserCipher.h"

#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <memory>

namespace {

constexpr plat::TColor BatchRejectedColor = 0x0000FF;
constexpr plat::TColor BatchSavedColor = 0xF5F5F5;

// Whether the file decodes as a JPEG, PNG or BMP picture of at most the limit.
bool IsUploadablePicture(const QString &APath)
{
    const QFileInfo info(APath);
    if (!info.isFile() || info.size() > TBatchFormListView::PictureLimit)
        return false;
    QImageReader reader(APath);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png" && format != "bmp")
        return false;
    return !reader.read().isNull();
}

} // namespace

void TBatchFormListView::SaveClick()
{
    const QPointer<TBatchFormListView> self(this);
    SetEditing(false);
    const auto enable = qScopeGuard([self] {
        if (self)
            self->SetEditing(true);
    });
    gridFormList->HideEditor(true);
    if (gridFormList->RowCount() <= 1 || !CheckRows() || !self)
        return;
    ResetRun();
    FSplitSave = gridFormList->RowCount() > BatchSize;
    if (FSplitSave)
        ShowHintMsg(QStringLiteral("导入数据数量过多，系统将分批导入, 每次取%1条数据!").arg(BatchSize),
                    QStringLiteral("提示"));
    int lastRow = 0;
    for (int first = 1; first < gridFormList->RowCount(); first += BatchSize) {
        const int last = std::min(first + BatchSize - 1, gridFormList->RowCount() - 1);
        SetStateInfo(QStringLiteral("正在批量保存[%1]行到[%2]行的数据.......").arg(first).arg(last));
        gridFormList->SetCurRow(first);
        const TBatchEnd end = SaveBatch(first, last);
        lastRow = last;
        if (end == TBatchEnd::Stop)
            break;
    }
    EndRun(lastRow);
}

// Checking.

bool TBatchFormListView::CheckRows()
{
    const QPointer<TBatchFormListView> self(this);
    setEnabled(false);
    const auto enable = qScopeGuard([self] {
        if (self)
            self->setEnabled(true);
    });
    const int rows = gridFormList->RowCount();
    for (int row = 1; row < rows; ++row) {
        if ((row - 1) % CheckStatusStep == 0) {
            SetStateInfo(QStringLiteral("正在检查保存数据行%1 - %2").arg(row).arg(std::min(row + CheckStatusStep, rows)));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!self)
                return false;
        }
        if (IsDataRowEmpty(row) || gridFormList->GetCells(StateCol, row).GetAsBoolean())
            continue;
        if (!CheckRow(row))
            return false;
    }
    return true;
}

bool TBatchFormListView::CheckRow(int ARow)
{
    for (int col = FirstFieldCol; col < gridFormList->ColCount(); ++col) {
        TOrviFieldMap *field = ColumnField(col);
        TGxCell *cell = nullptr;
        if (!field || !gridFormList->SeekCell(col, ARow, cell))
            continue;
        const QString path = cell->GetAsString().trimmed();
        if (field->FieldType() == lftImage && cell->Note().isEmpty() && !path.isEmpty()
            && !CheckPictureFile(path, col, ARow))
            return false;
        QString message;
        if (!chkSkipCheck->isChecked() && TOrviFillInValidateChecker::CheckFilledCell(*field, *cell, message)) {
            LocateCell(col, ARow);
            ShowWarningMsg(message, QStringLiteral("警告"));
            return false;
        }
    }
    return true;
}

bool TBatchFormListView::CheckPictureFile(const QString &APath, int ACol, int ARow)
{
    QString message;
    if (!QFileInfo::exists(APath))
        message = QStringLiteral("图片文件:%1不存在，请填写正确的文件路径或者清空!").arg(APath);
    else if (!IsUploadablePicture(APath))
        message = QStringLiteral("图片文件:%1不是有效的图片(仅支持png,bmp,jpg)!").arg(APath);
    else
        return true;
    LocateCell(ACol, ARow);
    ShowWarningMsg(message, QStringLiteral("警告"));
    return false;
}

void TBatchFormListView::ResetRun()
{
    FSaveResultHasError = false;
    FSeverError = false;
    FIgnoreErrorSave = false;
    for (int row = 1; row < gridFormList->RowCount(); ++row)
        SetRowMark(row, rmNone, gridFormList->GetRowObject(row).Tag);
}

// One batch.

TBatchFormListView::TBatchEnd TBatchFormListView::SaveBatch(int AFirst, int ALast)
{
    const int records = BuildBatch(AFirst, ALast);
    if (records < 0)
        return TBatchEnd::Stop;
    if (records == 0) {
        for (int row = AFirst; row <= ALast; ++row)
            SetRowMark(row, rmDone, QString());
        return TBatchEnd::Next;
    }
    try {
        TOrviPageService *service = FBizView->GetPageService();
        QString contentType;
        const QString answer =
            THttpView::Execute(QStringLiteral("批量保存数据"),
                               spNew<TOrviBatchSaveAction>(service, FSaveUrl, FForm->ToCommitJsonStr()), contentType);
        FForm->UpdateJsonAfterSave(plat::TJsonNode::Parse(answer), contentType);
        return ReadRejected(answer, AFirst, ALast);
    } catch (const EOrviIgnoreException &) {
        return TBatchEnd::Stop;
    } catch (const std::exception &E) {
        FSeverError = true;
        SetStateInfo(QStringLiteral("保存出错!"));
        ShowExceptionWithText(QStringLiteral("保存出错!"), E, false);
        return TBatchEnd::Stop;
    }
}

int TBatchFormListView::BuildBatch(int AFirst, int ALast)
{
    FForm->DataTableList().Clear();
    auto *table = static_cast<TOrviBatchDeltDataTable *>(FForm->DataTableList().AddDataTable());
    TOrviDataTableHelper::GetTableBaseInfo(*table, *FMainTableMap, TOrviClientIdColumn::Add);
    table->UpdateWhenDuplicate = chkUpdateWhenDuplicate->isChecked();
    for (int row = AFirst; row <= ALast; ++row)
        if (!IsDataRowEmpty(row) && !BuildRecord(*table, row))
            return -1;
    return table->GetDataRowCount();
}

bool TBatchFormListView::BuildRecord(TOrviBatchDeltDataTable &ATable, int ARow)
{
    for (int col = FirstFieldCol; col < gridFormList->ColCount(); ++col) {
        TOrviFieldMap *field = ColumnField(col);
        if (field && field->FieldType() == lftImage && !UploadPicture(gridFormList->GetCells(col, ARow), col, ARow))
            return false;
    }
    TOrviDataRow &record = *ATable.AddDataRow();
    record.SetState(ldsNew);
    const int orderCol = ATable.FindDataColumnIndex(FMainTableMap->RecOrderFieldName);
    if (orderCol >= 0)
        record.SetAsFloat(orderCol, ARow);
    record.SetAsString(ATable.GetDataColumnIndex(FMainTableMap->ObjIdFieldName), QStringLiteral("0"));
    record.SetAsInt64(ATable.GetDataColumnCount() - 1, ARow);
    for (int col = FirstFieldCol; col < gridFormList->ColCount(); ++col) {
        TOrviFieldMap *field = ColumnField(col);
        const int column = field ? ATable.FindDataColumnIndex(field->Name()) : -1;
        TGxCell *cell = nullptr;
        if (column >= 0 && gridFormList->SeekCell(col, ARow, cell))
            TOrviDataRowCellConverter::SetCellValueToRec(*cell, record, column, field->FieldType(),
                                                         TOrviEmptyCell::Write);
    }
    if (FIsUserSysTemplate)
        EncipherUser(ATable, ATable.GetDataRowCount() - 1);
    return true;
}

// A local picture path becomes the uploaded picture's attachment note.
bool TBatchFormListView::UploadPicture(TGxCell &ACell, int ACol, int ARow)
{
    const QString path = ACell.GetAsString().trimmed();
    if (!ACell.Note().isEmpty() || path.isEmpty())
        return true;
    if (!CheckPictureFile(path, ACol, ARow))
        return false;
    auto found = FBatchImageBuffer.find(path);
    if (found == FBatchImageBuffer.end()) {
        TOrviBatchImageBufferItem item;
        try {
            TOrviAttachmentBuffer::GetFileBuffer().PostFile(FBizView->CreateBizPageService(), path, QString(),
                                                             FBizView->TemplateName(), item.FileInfo);
            item.ImageIndex = gridFormList->LoadImage(path);
        } catch (const std::exception &E) {
            LocateCell(ACol, ARow);
            ShowExceptionWithText(QStringLiteral("上传图片时出错!"), E, false);
            return false;
        }
        found = FBatchImageBuffer.insert(path, item);
    }
    ACell.SetNote(found->FileInfo);
    ACell.SetImageIndex(found->ImageIndex);
    ACell.GetStyle().SetImageAlign(iaUniformStretch);
    return true;
}

void TBatchFormListView::EncipherUser(TOrviBatchDeltDataTable &ATable, int ARecord)
{
    TOrviDataRow &record = *ATable.DataRows(ARecord);
    const TOrviFieldMap *account = FMainTableMap->FindFieldMapByCaption(QStringLiteral("账号"));
    const TOrviFieldMap *password = FMainTableMap->FindFieldMapByCaption(QStringLiteral("密码"));
    if (const int col = account ? ATable.FindDataColumnIndex(account->Name()) : -1; col >= 0)
        record.SetAsString(col, TOrviUserCipher::EncryptAccount(record.GetAsString(col)));
    if (const int col = password ? ATable.FindDataColumnIndex(password->Name()) : -1; col >= 0)
        record.SetAsString(col, TOrviUserCipher::EncryptPWD(record.GetAsString(col), lhtMD5));
}

// The answer's first table lists the rejected records by client id.
TBatchFormListView::TBatchEnd TBatchFormListView::ReadRejected(const QString &AAnswer, int AFirst, int ALast)
{
    const plat::JsonPtr answer = plat::TJsonNode::Parse(AAnswer);
    const plat::JsonPtr tables = answer ? answer->Get(QStringLiteral("dataTableList")) : plat::JsonPtr();
    TOrviDataTable rejected;
    if (tables && tables->IsKind(plat::TJsonKind::Array) && tables->Count() > 0)
        rejected.InitDataTable(tables->At(0));
    if (rejected.GetDataRowCount() == 0) {
        for (int row = AFirst; row <= ALast; ++row)
            SetRowMark(row, rmDone, QString());
        return TBatchEnd::Next;
    }
    FSaveResultHasError = true;
    QHash<int, QString> errors;
    const int idCol = rejected.GetDataColumnIndex(QStringLiteral("orviClientId"));
    const int errorCol = rejected.FindDataColumnIndex(QStringLiteral("orviError"));
    for (int i = 0; i < rejected.GetDataRowCount(); ++i)
        errors.insert(int(rejected.DataRows(i)->GetAsInt64(idCol)),
                      errorCol < 0 ? QString() : rejected.DataRows(i)->GetAsString(errorCol));
    for (int row = AFirst; row <= ALast; ++row) {
        const bool isRejected = errors.contains(row);
        SetRowMark(row, isRejected ? rmRejected : rmDone, errors.value(row));
        gridFormList->GetRowObject(row).Style().SetBgColor(isRejected ? BatchRejectedColor : BatchSavedColor);
    }
    if (!FSplitSave)
        return TBatchEnd::Stop;
    if (!FIgnoreErrorSave) {
        const QString question = QStringLiteral("批量导入有%1条记录未成功，是否继续保存?").arg(rejected.GetDataRowCount());
        if (QueryMsg(question, QStringLiteral("询问"), mbNo, OrviButtons({mbYes, mbNo})) != mrYes)
            return TBatchEnd::Stop;
        FIgnoreErrorSave = true;
    }
    return TBatchEnd::Next;
}

void TBatchFormListView::EndRun(int ALastRow)
{
    SetStateInfo(QStringLiteral("批量保存操作结束!"));
    TVornDataGrid &grid = *gridFormList;
    bool hasRed = false;
    for (int row = std::min(ALastRow, grid.RowCount() - 1); row >= 1; --row) {
        if (RowMark(row) == rmDone) {
            grid.DeleteRow(row, 1);
            continue;
        }
        hasRed = hasRed || RowMark(row) == rmRejected;
        SetRowMark(row, rmNone, grid.GetRowObject(row).Tag);
    }
    if (grid.RowCount() <= 1)
        grid.SetRowCount(2);
    pgc1->setVisible(FSaveResultHasError || hasRed);
    if (FSaveResultHasError) {
        grid.SetCurRow(1);
        CurrentRowChanged(1);
        ShowHintMsg(QStringLiteral("批量操作完成，红色的数据行表示未保存成功，详细参见错误信息!"), QStringLiteral("提示"));
    } else if (!FSeverError) {
        SetStateInfo(QStringLiteral("批量导入成功!"));
        ShowHintMsg(QStringLiteral("批量导入成功!"), QStringLiteral("提示"));
    }
}
