#include "OrviFileListBizTable.h"

#include "OrviBizField.h"
#include "OrviBizViewUrl.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviFileTransfer.h"
#include "OrviFormPersister.h"
#include "OrviFormProcedureExecutor.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizObjectSet.h"

#include <ErrorView.h>
#include <GxCell.h>
#include <GxCustomDataGrid.h>
#include <GxDataGridColumn.h>
#include <GxGridStyle.h>

#include <QtCore/QScopeGuard>

namespace OrviFileListBizTableImpl {

constexpr std::int32_t OperateColWidth = 50;
const char16_t *const OperateCaptions[] = {u"下载", u"查看", u"删除"};

} // namespace OrviFileListBizTableImpl

// Records.

TOrviFileListBizObject::TOrviFileListBizObject(TOrviFileListBizTable &ATable)
    : TOrviVertExBizObject(ATable), FFileListTable(ATable)
{
}

QString TOrviFileListBizObject::FieldText(int AFieldIndex) const
{
    if (AFieldIndex < 0)
        return QString();
    return const_cast<TOrviFileListBizObject *>(this)->GetCell(AFieldIndex)->AsString();
}

QString TOrviFileListBizObject::GetFileID() const
{
    return FieldText(FFileListTable.FFileIDField);
}

QString TOrviFileListBizObject::GetFileName() const
{
    return FieldText(FFileListTable.FFileFileNameField);
}

QString TOrviFileListBizObject::GetFileType() const
{
    return FieldText(FFileListTable.FFileTypeField);
}

QString TOrviFileListBizObject::GetFileSystemName() const
{
    return FieldText(FFileListTable.FFileSystemNameFiled);
}

QString TOrviFileListBizObject::GetDownloadUrl() const
{
    return TOrviBizPageServiceUrl::GetFileUri(FFileListTable.BizPageService(), OrviUrlPathSegment(GetFileSystemName()),
                                              OrviUrlPathSegment(GetFileID()));
}

void TOrviFileListBizObject::SetOperateCells(bool IsButtons)
{
    TGxCustomDataGrid *grid = FFileListTable.FormDataGrid();
    if (!grid || FFileListTable.FDownloadCol < 0)
        return;
    const std::int32_t row = SrcPos();
    const std::int32_t cols[] = {FFileListTable.FDownloadCol, FFileListTable.FLookCol, FFileListTable.FDeletCol};
    for (int i = 0; i < 3; ++i) {
        grid->SetCellTypes(cols[i], row, IsButtons ? cellButton : cellDefault);
        TGxCell &cell = grid->GetCells(cols[i], row);
        cell.SetText(IsButtons ? QString::fromUtf16(OrviFileListBizTableImpl::OperateCaptions[i]) : QString());
        if (IsButtons)
            cell.GetStyle().SetFontSize(9);
    }
}

void TOrviFileListBizObject::InitCtrl(bool IsInitDataSpecValue, bool IsAutoCalcFormula)
{
    TOrviVertExBizObject::InitCtrl(IsInitDataSpecValue, IsAutoCalcFormula);
    if (FHasCtrls)
        return;
    FHasCtrls = true;
    SetOperateCells(true);
}

void TOrviFileListBizObject::ClearValue()
{
    TOrviVertExBizObject::ClearValue();
    FHasCtrls = false;
    SetOperateCells(false);
}

void TOrviFileListBizObject::RecreateCtrls(bool)
{
    TOrviVertExBizObject::RecreateCtrls(true);
    FHasCtrls = false;
    SetOperateCells(false);
}

// The table.

TOrviFileListBizTable::TOrviFileListBizTable()
    : FDeleGridRowHelper(plat::AllocateHWnd([this](plat::TMessage &AMessage) {
          if (AMessage.Msg == DeleteRowMessage)
              DeleteRow(std::int32_t(AMessage.WParam));
      }))
{
}

TOrviFileListBizTable::~TOrviFileListBizTable()
{
    plat::DeallocateHWnd(FDeleGridRowHelper);
}

std::unique_ptr<TOrviDetailBizObject> TOrviFileListBizTable::CreateDetailObject()
{
    return std::make_unique<TOrviFileListBizObject>(*this);
}

bool TOrviFileListBizTable::IsOperateColHidden() const
{
    return TableMap() && TableMap()->HideFileOperateCol;
}

void TOrviFileListBizTable::BuildGridMap(const TOrviGetStyleGridProc &AStyleGridLoader)
{
    TOrviVertExBizTable::BuildGridMap(AStyleGridLoader);
    AddOperateCols(*FormDataGrid());
    BindFileFields();
}

void TOrviFileListBizTable::AddOperateCols(TGxCustomDataGrid &AGrid)
{
    AGrid.BeginUpdate();
    const auto update = qScopeGuard([&AGrid] { AGrid.EndUpdate(); });
    const std::int32_t last = AGrid.ColCount() - 1;
    const std::int32_t header = TableMap()->GridRange.Top - 1;
    TGxCell *headerCell = nullptr;
    const bool hasHeaderCell = header >= 0 && AGrid.SeekCell(last, header, headerCell);
    TGxGridStyle style = hasHeaderCell ? TGxGridStyle(headerCell->GetStyle()) : TGxGridStyle();
    if (!hasHeaderCell)
        style.SetFontSize(10);
    style.SetFormatString(QStringLiteral("@"));
    style.SetHorzAlign(haCenter);
    AGrid.SetColCount(last + 4);
    FDownloadCol = last + 1;
    FLookCol = last + 2;
    FDeletCol = last + 3;
    for (std::int32_t col = FDownloadCol; col <= FDeletCol; ++col) {
        AGrid.GetColumns(col).SetStyle(style);
        AGrid.SetColWidths(col, OrviFileListBizTableImpl::OperateColWidth);
    }
    if (header >= 0 && header < AGrid.FixedRowCount())
        AddOperateHeader(AGrid);
    AGrid.SetColVisible(FDeletCol, !IsOperateColHidden());
    AGrid.SetColVisible(FDownloadCol, !IsOperateColHidden());
    AGrid.SetColVisible(FLookCol, !IsOperateColHidden());
}

void TOrviFileListBizTable::AddOperateHeader(TGxCustomDataGrid &AGrid)
{
    const std::int32_t header = TableMap()->GridRange.Top - 1;
    try {
        AGrid.Merge(QRect(QPoint(FDownloadCol, header), QPoint(FDeletCol, header)));
        TGxCell &cell = AGrid.GetCells(FDownloadCol, header);
        cell.SetText(QStringLiteral("操作"));
        cell.GetStyle().SetHorzAlign(haCenter);
    } catch (const std::exception &E) {
        RaiseOrviError(QStringLiteral("系统在构建%1的操作列时出错:%2").arg(AGrid.objectName(), ExceptionMessage(E)));
    }
}

void TOrviFileListBizTable::BindFileFields()
{
    const TOrviBizFieldList &fields = FieldList();
    FFileFileNameField = fields.Get(QStringLiteral("m_name"))->FieldIndex();
    FFileIDField = fields.Get(QStringLiteral("m_file_id"))->FieldIndex();
    FFileTypeField = fields.Get(QStringLiteral("m_type"))->FieldIndex();
    FFileSystemNameFiled = fields.Get(QStringLiteral("m_filesys_name"))->FieldIndex();
    TOrviBizField *size = fields.Get(QStringLiteral("m_size"));
    FFileSizeField = size->FieldIndex();
    FSizeColMapItem = BizColMap().FindColMap(size);
}

void TOrviFileListBizTable::SetAllowEdit(bool AValue)
{
    TOrviVertExBizTable::SetAllowEdit(AValue);
    if (FormDataGrid() && FDeletCol >= 0 && !IsOperateColHidden())
        FormDataGrid()->SetColVisible(FDeletCol, AValue);
}

// Operations.

bool TOrviFileListBizTable::IsOperateCol(std::int32_t ACol) const
{
    return ACol >= 0 && (ACol == FDownloadCol || ACol == FLookCol || ACol == FDeletCol);
}

bool TOrviFileListBizTable::IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    if (AGrid == FormDataGrid() && IsOperateCol(ACol) && FindBizObjectAtSrcPos(ARow))
        return true;
    return TOrviVertExBizTable::IsInMapGrid(AGrid, ACol, ARow);
}

void TOrviFileListBizTable::DoCellTextChanging(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow,
                                               QString &ANewText, bool &AAccept)
{
    if (AGrid == FormDataGrid() && IsOperateCol(ACol))
        AAccept = true;
    else
        TOrviVertExBizTable::DoCellTextChanging(AGrid, ACol, ARow, ANewText, AAccept);
}

TOrviFileListBizObject &TOrviFileListBizTable::FileAt(std::int32_t ARow) const
{
    auto *file = dynamic_cast<TOrviFileListBizObject *>(FindBizObjectAtSrcPos(ARow));
    if (!file)
        RaiseOrviError(QStringLiteral("未有找到绑定文件对象，请联系开发人员检查!"));
    return *file;
}

void TOrviFileListBizTable::DoCellButtonClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    const bool isDeleteOfRow = ACol != FDeletCol || FindBizObjectAtSrcPos(ARow);
    if (IsOperateColHidden() || AGrid != FormDataGrid() || !IsOperateCol(ACol) || !isDeleteOfRow)
        return TOrviVertExBizTable::DoCellButtonClick(AGrid, ACol, ARow);
    try {
        TOrviFileListBizObject &file = FileAt(ARow);
        if (ACol == FDeletCol)
            PostDeleteRow(ARow);
        else if (file.HasCtrls())
            ACol == FDownloadCol ? DownloadFile(file) : LookFile(file);
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void TOrviFileListBizTable::DownloadFile(TOrviFileListBizObject &AFile) const
{
    OrviDownloadFileAs(BizPageService(), AFile.GetDownloadUrl(), AFile.GetFileName(), AFile.GetFileType());
}

void TOrviFileListBizTable::LookFile(TOrviFileListBizObject &AFile) const
{
    TOrviPageService *service = BizPageService().PageService;
    if (!service)
        throw EOrviNullParamException(QStringLiteral("TOrviFileListBizTable.LookFile"), QStringLiteral("PageService"));
    TOrviFormProcedureExecutor::OpenForm(*service, AFile.GetDownloadUrl(), QString(), QString());
}

void TOrviFileListBizTable::PostDeleteRow(std::int32_t ARow)
{
    SetChanged(true);
    plat::PostMessage(FDeleGridRowHelper, DeleteRowMessage, plat::WPARAM(ARow));
}

void TOrviFileListBizTable::DeleteRow(std::int32_t ARow)
{
    if (TOrviDetailBizObject *record = FindBizObjectAtSrcPos(ARow))
        DelObject(record->GetObjectIndex());
}

void TOrviFileListBizTable::DoDrawCellText(TGxCustomGrid *AGrid, TGxCanvas &ACanvas, const QRect &ARect,
                                           std::int32_t ACol, std::int32_t ARow, const QString &AText,
                                           bool &ADefaultDraw)
{
    TOrviVertExBizTable::DoDrawCellText(AGrid, ACanvas, ARect, ACol, ARow, AText, ADefaultDraw);
    if (!FSizeColMapItem || AGrid != FormDataGrid() || ACol != FSizeColMapItem->GetSrcPos())
        return;
    TOrviDetailBizObject *record = FindBizObjectAtSrcPos(ARow);
    TOrviBizCell *size = record ? record->GetCell(FFileSizeField) : nullptr;
    if (!size || size->IsNull() || size->AsString().isEmpty())
        return;
    ADefaultDraw = false;
    OrviDrawFileSize(ACanvas, ARect, size->AsInteger(), ARect.left());
}

void RegisterFileListBizTable()
{
    TOrviUserFormBizObjectSetClasses::Register(uskFileList, [] { return std::make_unique<TOrviFileListBizTable>(); });
}
