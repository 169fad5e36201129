/*
 * Shows a form's attachments as grid rows and carries uploads, deletions, saving and downloads for
 * them. Init must come first, as it binds the grid, the table map and the layout settings the rest
 * uses. Grid row r belongs to FRows[r - 1], row 0 being the headings, and a RecID of 0 marks an
 * attachment not yet saved. SaveChangedFillData sends those rows with the ids gathered in
 * FRecIDManager and remembers them in FSentRows; UpdateBindInfoAfterCommit then gives them their
 * new ids. Both kinds of download end in DownloadInto.
 */
#include "OrviFormAttachmentFiller.h"

#include "OrviDownloadedFiles.h"
#include "ErrorView.h"
#include "FileLog.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "Screen.h"
#include "JsonNode.h"
#include "OrviAttachmentBuffer.h"
#include "OrviAttachmentInfo.h"
#include "OrviBizViewUrl.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviDataTableHelper.h"
#include "OrviException.h"
#include "OrviFileDlg.h"
#include "OrviFormExtraInfoLayout.h"
#include "FormExtraInfoPnl.h"
#include "OrviMessageLayer.h"
#include "OrviPath.h"
#include "OrviRangeForm.h"
#include "OrviTableMap.h"
#include "OrviTextUtils.h"
#include "OrviUserTemplate.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryFile>
#include <QtGui/QFontMetrics>

#include <algorithm>

namespace OrviAttachFillP {

const QString ClientIdColumn = QStringLiteral("orviClientId");
constexpr TColor ActionColor = 0x826A2D; // red 45, green 106, blue 130
// The least height of a wrapped row in DrawRow, and the height FitHeight reckons for each added
// row.
constexpr int RowHeight = 19;

// One uploader shared by all fillers. It starts empty, and UploadAttachment then posts the files
// one by one.
TOrviAttachmentBatchUploader &BatchUploader()
{
    static TOrviAttachmentBatchUploader uploader;
    return uploader;
}

// The desktop's program for the file, run with an argument list (no shell).
void OpenWithDesktop(const QString &AFile)
{
    QProcess::startDetached(QStringLiteral("xdg-open"), {AFile});
}

// Starts with the desktop opener and SetFileOpener puts that back for an empty function, so
// DownloadInto can call it without a test.
TOrviAttachmentOpener &FileOpener()
{
    static TOrviAttachmentOpener opener = &OpenWithDesktop;
    return opener;
}

// The data-table column names of a table map version: (preferred, other).
struct TFileColumnNames
{
    QString Size, SizeAlt, Name, NameAlt, Type, TypeAlt, Owner, FileId, FileIdAlt;
};

// Version 0 tables know one name per column, other versions two for most of them. An empty
// alternative tells RequiredColumn to look for a single name.
TFileColumnNames FileColumnNames(int AVersion)
{
    if (AVersion != 0)
        return {"m_size",     "m_fileSize", "m_name",    "m_fileName", "m_type",
                "m_fileType", "m_owner",    "m_file_id", "m_fileId"};
    return {"fileSize", {}, "fileName", {}, "fileType", {}, "owner", "fileId", {}};
}

int RequiredColumn(const TOrviDataTable &ATable, const TOrviTableMap &AMap, const QString &AName,
                   const QString &AAltName)
{
    // An empty alternative is kept out of the lookup, so that it is not searched for as a column
    // name.
    if (AAltName.isEmpty())
        return TOrviDataTableHelper::GetColIndex(ATable, AMap, TOrviMissingColumn::Raise, AName);
    return TOrviDataTableHelper::GetColIndex(ATable, AMap, TOrviMissingColumn::Raise, AName, AAltName);
}

} // namespace OrviAttachFillP

// The QObject serves as the context of the deletions DeleteRow posts. It dies with the filler, and
// Qt then drops calls still queued for it, so none of them runs on a destroyed filler.
TOrviFormAttachmentFiller::TOrviFormAttachmentFiller() : FDelGridRowHelper(std::make_unique<QObject>()) {}

TOrviFormAttachmentFiller::~TOrviFormAttachmentFiller() = default;

void TOrviFormAttachmentFiller::SetBatchUploader(TOrviAttachmentBatchUploader AUploader)
{
    OrviAttachFillP::BatchUploader() = std::move(AUploader);
}

bool TOrviFormAttachmentFiller::HasBatchUploader()
{
    return bool(OrviAttachFillP::BatchUploader());
}

void TOrviFormAttachmentFiller::SetFileOpener(TOrviAttachmentOpener AOpener)
{
    // An empty function means "back to the default", not "open nothing".
    OrviAttachFillP::FileOpener() = AOpener ? std::move(AOpener) : &OrviAttachFillP::OpenWithDesktop;
}

// Layout.

void TOrviFormAttachmentFiller::Init(TOrviFormExtraInfoLayout *AExtraInfoLayout, const QString &ATempName,
                                     TOrviTableMap *ATableMap, const TOrviAttachmentPnlConfig *ALayoutConfig)
{
    // Keeps borrowed pointers: layout, table map and config must outlive the filler's use, as
    // FitHeight and the save methods read them later. The fields are set before LayoutGrid and
    // BindMouse, which work on them.
    FExtraInfoLayout = AExtraInfoLayout;
    FAttachmentGrid = AExtraInfoLayout->GetAttachmentGrid();
    FAttachmentGrid->SetShowHeaderMenu(false);
    FRecIDManager.clear();
    FSentRows.clear();
    FTemplateName = ATempName;
    FTableMap = ATableMap;
    FLayoutConfig = ALayoutConfig;
    LayoutGrid();
    BindMouse();
    // A fixed panel is at least 50 high: a DefHeight of 30 gives 50, one of 120 stays 120. With
    // AutoHeight the height comes from FitHeight once rows are filled.
    if (!FLayoutConfig->AutoHeight)
        FExtraInfoLayout->ChangedAttachmentPnlHeight(std::max(FLayoutConfig->DefHeight, 50), 0);
}

std::int32_t TOrviFormAttachmentFiller::OrderCol() const
{
    // The order value sits in the last column, so its index depends on SetColCount having run in
    // LayoutGrid.
    return FAttachmentGrid->ColCount() - 1;
}

void TOrviFormAttachmentFiller::LayoutGrid()
{
    TVornDataGrid &grid = *FAttachmentGrid;
    // Comes before the column settings below, which need the columns to exist. A map of 8 fields
    // gives 15 columns, with the order value in column 14.
    grid.SetColCount(FTableMap->Count() + 7);
    // The one row left is the heading row; FRows is cleared with it so that both stay in step.
    grid.SetRowCount(1);
    FRows.clear();
    grid.SetShowGridLine(false);
    grid.SetColor(plat::SystemColor(plat::COLOR_BTNFACE));
    grid.SetAllowEdit(false);
    grid.SetOptions(grid.Options() - TGridOptions{goRangeSelect});
    grid.SetOptionsEx(grid.OptionsEx() + TGridOptionsEx{goxHideHorzScrollBar} - TGridOptionsEx{goxHideVertScrollBar});
    for (std::int32_t col = FFileCaptionCol; col <= FDeletCol; ++col) {
        TGxGridStyle &style = grid.Columns(col).Style();
        style.SetFormatString(QStringLiteral("@"));
        // Long file names wrap in the caption column; DrawRow makes the row high enough for the
        // lines.
        style.SetWrapText(col == FFileCaptionCol);
        if (col != FFileCaptionCol)
            style.SetHorzAlign(haCenter);
    }
    grid.SetColVisible(0, false);
    grid.Columns(0).SetTitle(QStringLiteral(" "));
    grid.Columns(FImageCol).SetTitle(QStringLiteral(" "));
    grid.SetColWidths(FImageCol, 30);
    grid.Columns(FFileCaptionCol).SetTitle(QStringLiteral("文件名"));
    grid.SetColWidths(FFileCaptionCol, 200);
    for (std::int32_t col : {FDownloadCol, FLookCol, FDeletCol})
        grid.SetColWidths(col, 60);
    grid.Columns(FDownloadCol).SetTitle(QStringLiteral("操作"));
    // One heading spans the three action columns.
    grid.Merge(QRect(QPoint(FDownloadCol, 0), QPoint(FDeletCol, 0)));
    // The hidden columns are the store of the raw file values: saving, downloading and the caption
    // read them back through CellText. Hiding them is fine, dropping them is not.
    for (std::int32_t col = FTableFileSizeCol; col <= FTableFileNameCol; ++col)
        grid.SetColVisible(col, false);
    grid.SetColVisible(OrderCol(), false);
    // Hidden or not, the title row stays row 0, and the attachments start at row 1.
    grid.SetRowVisible(0, FLayoutConfig->ShowTitleRow);
}

bool TOrviFormAttachmentFiller::IsActionCell(std::int32_t ACol, std::int32_t ARow) const
{
    // The lower bound of 1 keeps the merged heading above the actions from acting as a button.
    return ARow >= 1 && ARow <= AttachmentCount() && (ACol == FDownloadCol || ACol == FLookCol || ACol == FDeletCol);
}

void TOrviFormAttachmentFiller::BindMouse()
{
    TVornDataGrid &grid = *FAttachmentGrid;
    // The three handlers capture this, so the grid may raise them only while the filler exists.
    grid.OnCellMouseEnter = [this](TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) {
        if (!IsActionCell(ACol, ARow))
            return;
        TGxGridStyle &style = AGrid->GetCells(ACol, ARow).GetStyle();
        style.SetFontStyle(style.FontStyle() + TFontStyles{fsUnderline});
        AGrid->setCursor(Qt::PointingHandCursor);
    };
    grid.OnCellMouseLeave = [this](TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) {
        if (IsActionCell(ACol, ARow)) {
            TGxGridStyle &style = AGrid->GetCells(ACol, ARow).GetStyle();
            style.SetFontStyle(style.FontStyle() - TFontStyles{fsUnderline});
        }
        // Outside the test, so the hand cursor also goes away when the row left behind is no
        // longer an action row, for instance after a deletion.
        AGrid->unsetCursor();
    };
    grid.OnMouseUp = [this](TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState, int X, int Y) {
        if (AButton != Qt::LeftButton)
            return;
        // The point returned holds the column in x and the row in y.
        const QPoint cell = AGrid->PtToCoord(QPoint(X, Y));
        if (!IsActionCell(cell.x(), cell.y()))
            return;
        // IsActionCell let just three columns through, so the last branch is the view column.
        if (cell.x() == FDeletCol)
            DeleteRow(cell.y());
        else if (cell.x() == FDownloadCol)
            DownloadRow(cell.y());
        else
            LookRow(cell.y());
    };
}

// Loading.

void TOrviFormAttachmentFiller::ResolveColumns(const TOrviDataTable &ADataTable)
{
    // The indexes hold for the table passed in and no other. RenderFillData and
    // SaveChangedFillData therefore each resolve them anew before touching a row.
    const OrviAttachFillP::TFileColumnNames names = OrviAttachFillP::FileColumnNames(FTableMap->Version);
    // The order column is optional: -1 means the table has none, and both loading and saving test
    // for it. The other columns are looked up with Raise.
    FRecOrderFieldIndex = ADataTable.FindDataColumnIndex(FTableMap->RecOrderFieldName);
    FRecIDFieldIndex = OrviAttachFillP::RequiredColumn(ADataTable, *FTableMap, FTableMap->ObjIdFieldName, {});
    FDataTableFileSizeCol = OrviAttachFillP::RequiredColumn(ADataTable, *FTableMap, names.Size, names.SizeAlt);
    FDataTableFileNameCol = OrviAttachFillP::RequiredColumn(ADataTable, *FTableMap, names.Name, names.NameAlt);
    FDataTableFileTypeCol = OrviAttachFillP::RequiredColumn(ADataTable, *FTableMap, names.Type, names.TypeAlt);
    FDataTableOwnerCol = OrviAttachFillP::RequiredColumn(ADataTable, *FTableMap, names.Owner, {});
    FDataTableFileIDCol = OrviAttachFillP::RequiredColumn(ADataTable, *FTableMap, names.FileId, names.FileIdAlt);
}

void TOrviFormAttachmentFiller::RenderFillData(const TOrviDataTable &ADataTable)
{
    // Returns before ResolveColumns, so an empty table need not have the file columns.
    if (ADataTable.GetDataRowCount() == 0) {
        BuildEmptyFill();
        return;
    }
    ResolveColumns(ADataTable);
    TVornDataGrid &grid = *FAttachmentGrid;
    grid.BeginUpdate();
    try {
        // One row more than the records, for the headings: 3 records make 4 grid rows, and record
        // a - 1 goes to row a.
        grid.SetRowCount(ADataTable.GetDataRowCount() + 1);
        FRows.clear();
        for (int a = 1; a <= ADataTable.GetDataRowCount(); ++a) {
            const TOrviDataRow &row = *ADataTable.DataRows(a - 1);
            TOrviAttachmentInfo info;
            info.FileName = row.GetAsString(FDataTableFileNameCol);
            info.FileSize = row.GetAsInt64(FDataTableFileSizeCol);
            info.FileType = row.GetAsString(FDataTableFileTypeCol);
            info.Owner = row.GetAsString(FDataTableOwnerCol);
            info.FileID = row.GetAsString(FDataTableFileIDCol);
            // The id is parsed from text, and text that is no number gives 0, the mark of an
            // unsaved row. The entry is pushed in the same pass as the row is filled, which keeps
            // FRows and the grid parallel.
            FRows.push_back(
                std::make_shared<TAttachmentRow>(TAttachmentRow{row.GetAsString(FRecIDFieldIndex).toLongLong()}));
            FillRowFile(a, info);
            // Without an order column the position stands in: 1, 2, 3 and so on.
            grid.GetCells(OrderCol(), a)
                .SetText(FRecOrderFieldIndex == -1 ? QString::number(a) : row.GetAsString(FRecOrderFieldIndex));
        }
    } catch (...) {
        // BeginUpdate needs its EndUpdate on the failing path too, or the grid would stay locked
        // in its update.
        grid.EndUpdate();
        throw;
    }
    grid.EndUpdate();
    // The height is measured after EndUpdate, once the rows are in their final state.
    FitHeight(0);
    FIsChanged = false;
}

void TOrviFormAttachmentFiller::BuildEmptyFill()
{
    FAttachmentGrid->SetRowCount(1);
    FRows.clear();
    FitHeight(0);
    FIsChanged = false;
}

void TOrviFormAttachmentFiller::FillRowFile(std::int32_t ARow, const TOrviAttachmentInfo &AInfo)
{
    TVornDataGrid &grid = *FAttachmentGrid;
    // The raw values go in first because DrawRow builds the caption from these cells, not from
    // AInfo.
    grid.GetCells(FTableFileNameCol, ARow).SetText(AInfo.FileName);
    grid.GetCells(FTableFileSizeCol, ARow).SetText(QString::number(AInfo.FileSize));
    grid.GetCells(FTableFileTypeCol, ARow).SetText(AInfo.FileType);
    grid.GetCells(FTableOwnerCol, ARow).SetText(AInfo.Owner);
    grid.GetCells(FTableFileIDCol, ARow).SetText(AInfo.FileID);
    DrawRow(ARow);
}

void TOrviFormAttachmentFiller::DrawRow(std::int32_t ARow)
{
    TVornDataGrid &grid = *FAttachmentGrid;
    // Both arguments are put in by one call, so a file name that itself contains "%2" stays as it
    // is. Chained calls would replace it with the size.
    const QString caption = QStringLiteral("%1(%2)").arg(
        CellText(FTableFileNameCol, ARow), FormatByteCount(CellText(FTableFileSizeCol, ARow).toLongLong()));
    grid.GetCells(FFileCaptionCol, ARow).SetText(caption);
    const std::pair<std::int32_t, const char16_t *> actions[] = {
        {FDownloadCol, u"下载"}, {FLookCol, u"查看"}, {FDeletCol, u"删除"}};
    for (const auto &[col, text] : actions) {
        TGxCell &cell = grid.GetCells(col, ARow);
        cell.SetText(QString::fromUtf16(text));
        cell.GetStyle().SetFontColor(OrviAttachFillP::ActionColor);
    }
    const int textWidth = QFontMetrics(grid.font()).horizontalAdvance(caption) + 10;
    // Leaves 200 for the other columns, but not below 50. In a grid 700 wide a text of 630 gets
    // 500; in one 220 wide the limit of 20 is raised to 50.
    const int width = std::max(50, std::min(textWidth, grid.width() - 200));
    // The column only grows here, so a short name does not narrow it for the longer names in other
    // rows.
    if (width > grid.GetColWidths(FFileCaptionCol))
        grid.SetColWidths(FFileCaptionCol, width);
    if (textWidth > grid.GetColWidths(FFileCaptionCol)) {
        // Division rounded up: a text of 630 in a column of 500 gives (630 + 499) / 500 = 2 lines.
        // With a font height of 15 the row becomes 2 * 15 + 4 = 34, above the minimum of 19.
        const int lines = (textWidth + grid.GetColWidths(FFileCaptionCol) - 1) / grid.GetColWidths(FFileCaptionCol);
        grid.SetRowHeights(ARow, std::max(OrviAttachFillP::RowHeight, lines * QFontMetrics(grid.font()).height() + 4));
    }
}

QString TOrviFormAttachmentFiller::CellText(std::int32_t ACol, std::int32_t ARow) const
{
    return FAttachmentGrid->GetCells(ACol, ARow).GetText();
}

void TOrviFormAttachmentFiller::FitHeight(int AAddedRows)
{
    // Does nothing before Init, with a fixed height, or while there is no panel to measure.
    if (!FLayoutConfig || !FLayoutConfig->AutoHeight || !FExtraInfoLayout->GetExtraInfoPnl())
        return;
    int height = FExtraInfoLayout->GetExtraInfoPnl()->GetAttachmentAreaCalcHeight();
    // A MaxHeight of 0 or less means no limit. With a measured 400, a limit of 300 and two added
    // rows, the layout is told 300 and 38.
    if (FLayoutConfig->MaxHeight > 0)
        height = std::min(height, FLayoutConfig->MaxHeight);
    FExtraInfoLayout->ChangedAttachmentPnlHeight(height, AAddedRows * OrviAttachFillP::RowHeight);
}

std::int64_t TOrviFormAttachmentFiller::RecID(std::int32_t ARow) const
{
    // at() throws for a row without an attachment; row 0 becomes a huge index and throws as well.
    return FRows.at(std::size_t(ARow - 1))->RecID;
}

std::int32_t TOrviFormAttachmentFiller::GridRowOf(const TAttachmentRow *ARow) const
{
    // Looks for the entry itself, by address, so it finds the present row even after rows above it
    // were deleted. The result is the index plus 1, or -1 when the entry is gone.
    const auto found =
        std::find_if(FRows.begin(), FRows.end(), [&](const TRowPtr &AItem) { return AItem.get() == ARow; });
    return found == FRows.end() ? -1 : std::int32_t(found - FRows.begin()) + 1;
}

// Saving and the answer.

bool TOrviFormAttachmentFiller::StrongCheckIsChanged() const
{
    // Looks beyond the flag: a noted deletion or a row still without a record id counts as a
    // change even when FIsChanged is false, as after a commit that returned no id for the row.
    return FIsChanged || !FRecIDManager.empty() ||
           std::any_of(FRows.begin(), FRows.end(), [](const TRowPtr &ARow) { return ARow->RecID == 0; });
}

void TOrviFormAttachmentFiller::SaveChangedFillData(TOrviFormDeltDataTable &ADataTable)
{
    // Sets up the table's columns, the client id among them, so it must run before the indexes are
    // resolved.
    TOrviDataTableHelper::GetTableBaseInfo(ADataTable, *FTableMap, TOrviClientIdColumn::Add);
    ResolveColumns(ADataTable);
    const int clientIdColumn = ADataTable.FindDataColumnIndex(OrviAttachFillP::ClientIdColumn);
    FSentRows.clear();
    for (std::int32_t c = 1; c <= AttachmentCount(); ++c) {
        // Saved rows are not sent again; only the unsaved ones become records.
        if (FRows[std::size_t(c - 1)]->RecID != 0)
            continue;
        TOrviDataRow &row = *ADataTable.AddDataRow();
        row.SetState(ldsNew);
        // The grid row number at sending time is the key the answer is matched by. With rows 1 and
        // 2 saved and row 3 new, the table gets one record with client id 3.
        row.SetAsInt64(clientIdColumn, c);
        if (FRecOrderFieldIndex != -1)
            row.SetAsFloat(FRecOrderFieldIndex, CellText(OrderCol(), c).toDouble());
        row.SetAsInt64(FRecIDFieldIndex, 0);
        row.SetAsString(FDataTableFileNameCol, CellText(FTableFileNameCol, c));
        row.SetAsInt64(FDataTableFileSizeCol, CellText(FTableFileSizeCol, c).toLongLong());
        row.SetAsString(FDataTableFileTypeCol, CellText(FTableFileTypeCol, c));
        row.SetAsString(FDataTableOwnerCol, CellText(FTableOwnerCol, c));
        row.SetAsString(FDataTableFileIDCol, CellText(FTableFileIDCol, c));
        row.AutoLength();
        // Remembers the row itself weakly rather than by number: it may move or be deleted before
        // the answer arrives, and the key still leads to the right entry or to nothing.
        FSentRows[c] = FRows[std::size_t(c - 1)];
    }
    // Replaces the list instead of adding to it, so ids from an earlier call on the same table do
    // not stay.
    ADataTable.DeleRecList.clear();
    for (std::int64_t id : FRecIDManager)
        ADataTable.DeleRecList << QString::number(id);
}

void TOrviFormAttachmentFiller::UpdateBindInfoAfterCommit(const TOrviDataTable *AUpdatedDataTable)
{
    FIsChanged = false;
    FRecIDManager.clear();
    // A missing table or column gives -1 and skips the matching, but the check for rows without an
    // id below still runs. After sending a new row, a null answer therefore raises, provided the
    // row still exists.
    const int clientIdColumn = AUpdatedDataTable ? AUpdatedDataTable->GetClientIDColumnIndex() : -1;
    const int idColumn = AUpdatedDataTable ? AUpdatedDataTable->FindDataColumnIndex(FTableMap->ObjIdFieldName) : -1;
    if (clientIdColumn != -1 && idColumn != -1) {
        for (int i = 0; i < AUpdatedDataTable->GetDataRowCount(); ++i) {
            const TOrviDataRow &row = *AUpdatedDataTable->DataRows(i);
            // A record without a client id is treated like one with an unknown key, and is logged
            // and skipped.
            const auto sent =
                row.IsNull(clientIdColumn) ? FSentRows.end() : FSentRows.find(row.GetAsInt64(clientIdColumn));
            // Null also when the user deleted the row between saving and the answer; there is then
            // no entry left to take the id.
            const TRowPtr line = sent == FSentRows.end() ? nullptr : sent->second.lock();
            if (line)
                line->RecID = row.GetAsString(idColumn).toLongLong();
            else
                WriteLog(QStringLiteral("保存结果[%1]的记录orviClientId=%2没有对应的附件，已跳过")
                             .arg(FTableMap->Caption())
                             .arg(row.GetAsInt64(clientIdColumn)),
                         TLogLevel::Warn);
        }
    }
    // A sent row deleted meanwhile does not count as lacking, since nothing in the grid waits for
    // its id.
    const bool lacking = std::any_of(FSentRows.begin(), FSentRows.end(), [](const auto &AEntry) {
        const TRowPtr line = AEntry.second.lock();
        return line && line->RecID == 0;
    });
    // Cleared before raising, so a later answer cannot be matched with the rows of this save. Rows
    // without an id keep RecID 0 and go out again with the next save.
    FSentRows.clear();
    if (lacking)
        RaiseOrviErrorFmt(QStringLiteral("数据表[%1]的保存结果缺少记录标识，请联系开发人员检查!"),
                          FTableMap->Caption());
}

plat::JsonPtr TOrviFormAttachmentFiller::GetDataPropJo() const
{
    // Lists saved and unsaved attachments alike, in grid order; without attachments the result is
    // an empty array, not null.
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (std::int32_t row = 1; row <= AttachmentCount(); ++row) {
        plat::JsonPtr item = plat::TJsonNode::Object();
        item->SetString(QStringLiteral("附件名"), CellText(FTableFileNameCol, row));
        item->SetInteger(QStringLiteral("大小"), CellText(FTableFileSizeCol, row).toLongLong());
        item->SetString(QStringLiteral("类型"), CellText(FTableFileTypeCol, row));
        item->SetString(QStringLiteral("上传人"), CellText(FTableOwnerCol, row));
        item->SetString(QStringLiteral("附件ID"), CellText(FTableFileIDCol, row));
        result->Append(item);
    }
    return result;
}

// Uploads.

void TOrviFormAttachmentFiller::AppendRow(const TOrviAttachmentInfo &AInfo)
{
    TVornDataGrid &grid = *FAttachmentGrid;
    // The count includes the heading row, so it equals the index of the row about to be added.
    const std::int32_t row = grid.RowCount();
    // Continues from the last row's order value rather than from the count, because deletions
    // leave gaps: after rows ordered 1 and 3 the new one gets 4. The first attachment gets 1.
    const double order = row > 1 ? CellText(OrderCol(), row - 1).toDouble() + 1 : 1;
    grid.SetRowCount(row + 1);
    // The entry is added together with the grid row and has to start with RecID 0, or
    // SaveChangedFillData would pass it over.
    FRows.push_back(std::make_shared<TAttachmentRow>());
    grid.GetCells(OrderCol(), row).SetText(QString::number(order));
    TOrviAttachmentInfo info = AInfo;
    info.Owner.clear();
    FillRowFile(row, info);
    FIsChanged = true;
}

bool TOrviFormAttachmentFiller::AddAttachment(const QString &ADefFile, const QString &AFiler)
{
    // An empty name becomes an empty list, which makes the other overload ask the user for files.
    return AddAttachment(ADefFile.isEmpty() ? QStringList() : QStringList{ADefFile}, AFiler);
}

bool TOrviFormAttachmentFiller::AddAttachment(const QStringList &AFileList, const QString &AFiler)
{
    QStringList files = AFileList;
    // Cancelling the dialog gives false, with nothing added.
    if (files.isEmpty() && !TOrviFileDlg::GetOpenFiles(QStringLiteral("请选择上传的文件"), AFiler, files))
        return false;
    int added = 0;
    const bool isSucc =
        UploadAttachment(FBizPageService, FTemplateName, files, [&](const QString &, const TOrviAttachmentInfo &AInfo) {
            // Runs once for each file reported as uploaded, so rows appear as the uploads succeed.
            AppendRow(AInfo);
            ++added;
        });
    if (isSucc)
        FitHeight(added);
    return isSucc;
}

bool TOrviFormAttachmentFiller::UploadAttachment(const TOrviBizPageService &ABizPageService,
                                                 const QString &ATemplateName, const QStringList &AFileList,
                                                 const TOrviAttachmentProc &ASuccUploadFileProc)
{
    // Nothing to upload counts as success, and no request is made.
    if (AFileList.isEmpty())
        return true;
    try {
        // The batch uploader takes over for two or more files; a single file takes the loop below
        // even when one is installed.
        if (AFileList.size() > 1 && OrviAttachFillP::BatchUploader())
            return OrviAttachFillP::BatchUploader()(ABizPageService, ATemplateName, AFileList, ASuccUploadFileProc);
        // The files go up one after another and the first failure ends the loop; files reported
        // before it keep their rows.
        for (const QString &file : AFileList) {
            std::unique_ptr<TOrviAttachmentInfo> info;
            TOrviAttachmentBuffer::GetFileBuffer().PostFile(ABizPageService, file, QFileInfo(file).fileName(),
                                                            ATemplateName, info);
            // A post that leaves no info behind is not reported to the caller.
            if (ASuccUploadFileProc && info)
                ASuccUploadFileProc(file, *info);
        }
    } catch (const std::exception &E) {
        // The error is shown here and turned into false, so callers need not catch or report it
        // again.
        ShowExceptionWithText(QStringLiteral("上传文件失败!"), E, false);
        return false;
    }
    return true;
}

bool TOrviFormAttachmentFiller::AddFormToAttachment(TGxCustomGrid &AFormGrid, const QString &ASaveFileName)
{
    // The file is made in the viewing folder and deleted afterwards: a name
    // with a folder in it would write and delete a file elsewhere.
    if (ASaveFileName.contains(u'/') || ASaveFileName.contains(u'\\'))
        RaiseOrviError(QStringLiteral("附件文件名%1不能包含路径，请检查!").arg(ASaveFileName));
    QDir().mkpath(LookFolder());
    const QString file = QDir(LookFolder()).filePath(ASaveFileName + QStringLiteral(".xls"));
    // Declared before SaveToExcel, so the file is removed on every way out, including an exception
    // while it is being written. The upload must be finished by then, which holds as PostFile is
    // given the file within this call.
    struct TRemoveAfter
    {
        QString File;
        ~TRemoveAfter() { QFile::remove(File); }
    } removeAfter{file};
    AFormGrid.SaveToExcel(file, FTemplateName);
    const QString fileName = QFileInfo(file).fileName();
    // An attachment with the same name is replaced instead of added twice: saving as "Report"
    // looks for a row named "Report.xls", with case taken into account.
    for (std::int32_t row = 1; row <= AttachmentCount(); ++row) {
        if (CellText(FTableFileNameCol, row) != fileName)
            continue;
        return UploadAttachment(FBizPageService, FTemplateName, {file},
                                [&](const QString &, const TOrviAttachmentInfo &AInfo) {
                                    // Reached only after a successful upload, so a failed one
                                    // leaves the row as it was. A saved row with id 57 puts 57
                                    // among the deletions and goes back to RecID 0; the next save
                                    // then deletes the old record and creates a new one. An
                                    // unsaved row has no record to delete.
                                    TAttachmentRow &line = *FRows[std::size_t(row - 1)];
                                    if (line.RecID != 0)
                                        FRecIDManager.push_back(line.RecID);
                                    line.RecID = 0;
                                    FillRowFile(row, AInfo);
                                    FIsChanged = true;
                                });
    }
    return AddAttachment(file, QString());
}

// Row actions.

void TOrviFormAttachmentFiller::SetDelColVisible(bool AVisible)
{
    FAttachmentGrid->SetColVisible(FDeletCol, AVisible);
}

void TOrviFormAttachmentFiller::DeleteRow(std::int32_t ARow)
{
    if (ARow < 1 || ARow > AttachmentCount())
        return;
    const TRowPtr &line = FRows[std::size_t(ARow - 1)];
    // The row stays visible until the posted removal runs, so it can be clicked again; the search
    // keeps its id from being listed twice. An unsaved row has no id to note.
    if (line->RecID != 0 && std::find(FRecIDManager.begin(), FRecIDManager.end(), line->RecID) == FRecIDManager.end())
        FRecIDManager.push_back(line->RecID);
    FIsChanged = true;
    // Not inside the grid's own mouse event: the line goes when the posted
    // deletion arrives, wherever it is by then.
    const std::weak_ptr<TAttachmentRow> posted = line;
    // A queued call on the helper object runs from the event loop, after the mouse handler has
    // returned. It carries a weak reference, so a row gone by then is not kept alive.
    QMetaObject::invokeMethod(
        FDelGridRowHelper.get(), [this, posted] { RemoveRow(posted); }, Qt::QueuedConnection);
}

void TOrviFormAttachmentFiller::RemoveRow(const std::weak_ptr<TAttachmentRow> &ARow)
{
    const TRowPtr line = ARow.lock();
    // A second removal posted for the same row finds the entry expired and does nothing.
    const std::int32_t row = line ? GridRowOf(line.get()) : -1;
    if (row == -1)
        return;
    // The grid row and its entry must go together, or every later row would be paired with the
    // wrong record id.
    FAttachmentGrid->DeleteRow(row, 1);
    FRows.erase(FRows.begin() + (row - 1));
    FitHeight(0);
}

void TOrviFormAttachmentFiller::DownloadRow(std::int32_t ARow)
{
    // Works from the hidden cells and not from the record id, so an uploaded attachment can be
    // fetched before the form is saved.
    if (ARow >= 1 && ARow <= AttachmentCount())
        DownloadAttachment(FBizPageService, FTemplateName, CellText(FTableFileIDCol, ARow),
                           CellText(FTableFileTypeCol, ARow), CellText(FTableFileNameCol, ARow), false);
}

void TOrviFormAttachmentFiller::LookRow(std::int32_t ARow)
{
    // The same as a download but for the last argument, which asks for viewing instead of saving.
    if (ARow >= 1 && ARow <= AttachmentCount())
        DownloadAttachment(FBizPageService, FTemplateName, CellText(FTableFileIDCol, ARow),
                           CellText(FTableFileTypeCol, ARow), CellText(FTableFileNameCol, ARow), true);
}

// Downloads.

QString TOrviFormAttachmentFiller::LookFolder()
{
    const QString folder = TOrviPath::GetPathObj().GetOrviBOSTempPath();
    QDir().mkpath(folder);
    // Gives the owner alone access to the viewing folder, and does so on each call, so a folder
    // that existed before with wider permissions is narrowed too.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

bool TOrviFormAttachmentFiller::CanLookFileType(const QString &AFileType)
{
    return OrviIsViewableFileType(AFileType);
}

// The dialog offers the server's name only as one file name, and a default
// extension only when it is plain.
bool TOrviFormAttachmentFiller::GetSaveFile(const QString &AFileType, const QString &ADefFileName, bool IsLookFile,
                                            QString &AFileName)
{
    // For saving, the user chooses the target and false means the dialog was cancelled. For
    // viewing no one is asked, and a failure raises instead.
    if (!IsLookFile)
        return TOrviFileDlg::GetSaveFile(QString(), QString(), OrviLocalFileName(ADefFileName),
                                         OrviPlainFileSuffix(AFileType), AFileName);
    const QString type = OrviPlainFileSuffix(AFileType);
    // QTemporaryFile replaces the XXXXXX with characters that make the name unique, so two files
    // viewed within one second do not collide. The type stays at the end, where the desktop can
    // tell the program by it.
    QTemporaryFile target(
        QDir(LookFolder())
            .filePath(QDateTime::currentDateTime().toString("yyMMdd_hhmmss") + QStringLiteral("_XXXXXX.") + type));
    // Without this the file would be deleted when target leaves scope. It has to stay, first to
    // reserve the name for DownloadInto and then for the program that shows it.
    target.setAutoRemove(false);
    if (!target.open())
        RaiseOrviErrorFmt(QStringLiteral("无法创建临时文件: %1"), target.errorString());
    AFileName = target.fileName();
    return true;
}

void TOrviFormAttachmentFiller::DownloadAttachment(const TOrviBizPageService &ABizPageService,
                                                   const QString &ATemplateName, const QString &AFileID,
                                                   const QString &AFileType, const QString &ADefFileName,
                                                   bool IsLookFile)
{
    DownloadInto(AFileID, AFileType, ADefFileName, IsLookFile, [&](QIODevice &ATarget) {
        const std::unique_ptr<QBuffer> stream = TOrviAttachmentBuffer::GetFileBuffer().GetFileStream(
            ABizPageService, ATemplateName, AFileID, QStringLiteral("application/octet-stream"));
        // The attachment is held in memory as a whole and then written; a short write, as on a
        // full disk, raises instead of passing for a complete file.
        if (ATarget.write(stream->data()) != stream->data().size())
            RaiseOrviErrorFmt(QStringLiteral("无法写入文件: %1"), ADefFileName);
    });
}

void TOrviFormAttachmentFiller::DownloadFile(const TOrviBizPageService &ABizPageService,
                                             const QString &AFileSysTemplateName, const QString &AFileID,
                                             const QString &AFileType, const QString &ADefFileName, bool IsLookFile)
{
    // Differs from DownloadAttachment in the fetch: the file is addressed by a URI and written
    // straight to the target, without a buffer here.
    DownloadInto(AFileID, AFileType, ADefFileName, IsLookFile, [&](QIODevice &ATarget) {
        TOrviAttachmentBuffer::GetFileBuffer().GetFile(
            ABizPageService, TOrviBizPageServiceUrl::GetFileUri(ABizPageService, AFileSysTemplateName, AFileID),
            ATarget, QStringLiteral("application/octet-stream"));
    });
}

void TOrviFormAttachmentFiller::DownloadInto(const QString &AFileID, const QString &AFileType,
                                             const QString &ADefFileName, bool IsLookFile,
                                             const std::function<void(QIODevice &ATarget)> &AFetch)
{
    if (AFileID.isEmpty())
        return;
    // A type that cannot be viewed is offered for saving instead. The inner call passes false for
    // IsLookFile, so it cannot come back into this branch.
    if (IsLookFile && !CanLookFileType(AFileType)) {
        ShowHintMsg(QStringLiteral("当前文件不支持预览"));
        DownloadInto(AFileID, AFileType, ADefFileName, false, AFetch);
        return;
    }
    try {
        QString fileName;
        // A cancelled dialog ends the download without a message and before anything is fetched.
        if (!GetSaveFile(AFileType, ADefFileName, IsLookFile, fileName))
            return;
        QFile target(fileName);
        // WriteOnly empties an existing file, which includes the one GetSaveFile created to
        // reserve the name.
        if (!target.open(QIODevice::WriteOnly))
            RaiseOrviErrorFmt(QStringLiteral("无法写入文件: %1"), fileName);
        AFetch(target);
        // Closed before the check and the opener, so that buffered data is on disk when another
        // program reads the file.
        target.close();
        // Viewing takes two checks: the type before the download and the written file after it. If
        // the second fails, the user gets the hint and the file is not opened.
        if (IsLookFile && !OrviIsViewableFile(fileName))
            ShowHintMsg(QStringLiteral("当前文件不支持预览"));
        else if (IsLookFile)
            OrviAttachFillP::FileOpener()(fileName);
        else
            ShowHintMsg(QStringLiteral("文件下载成功"), QStringLiteral("提示"));
    } catch (const std::exception &E) {
        // Errors from choosing the target up to opening the file end here as a message, so callers
        // cannot tell a failed download from a finished one.
        ShowExceptionWithText(QStringLiteral("下载文件时出错!"), E, false);
    }
}
