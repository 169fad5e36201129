/*
 * Builds, recognises and removes a template's attachment table, prepares the grid that shows it,
 * keeps table captions from clashing and sets how a list selection fills its destination table. A
 * file-list table is made from one constant column list: the caller's choices filter it, and each
 * column left becomes a field with the next free grid column. The resulting column count is stored
 * in the table's grid range, which the grid set-up later reads, so the table has to be built
 * first. The methods keep no state of their own; they work on the template, table or grid passed
 * in.
 */
#include "OrviUserTemplateDesignHelper.h"

#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxStyleRecord.h"
#include "OrviBizClass.h"
#include "OrviFieldMap.h"
#include "OrviNameHelper.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTableMap.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"

#include <algorithm>
#include <array>

namespace {

const QString AttachmentCaption = QStringLiteral("附件");

// Always columns go into each file list; the other two kinds depend on what the caller of
// AddFileListTable asks for.
enum class TFileListColKind { Always, OwnerCol, FileSysCol };

struct TFileListCol
{
    const char16_t *Caption;
    const char16_t *Name;
    const char16_t *OldName; // in a table of version 0
    TOrviFieldType FieldType;
    int Width;
    TFileListColKind Kind;
};

// The order here is the order of the grid columns, so moving an entry moves its column in newly
// built tables.
constexpr std::array<TFileListCol, 6> FileListCols{{
    {u"文件名", u"m_name", u"fileName", lftString, 300, TFileListColKind::Always},
    {u"类型", u"m_type", u"fileType", lftString, 80, TFileListColKind::Always},
    {u"大小", u"m_size", u"fileSize", lftBigInt, 80, TFileListColKind::Always},
    {u"文件系统", u"m_filesys_name", u"m_filesys_name", lftString, 0, TFileListColKind::FileSysCol},
    {u"文件ID", u"m_file_id", u"fileId", lftString, 0, TFileListColKind::Always},
    {u"上传人", u"m_owner", u"owner", lftString, 100, TFileListColKind::OwnerCol},
}};

bool HasFileListCol(const TFileListCol &ACol, TOrviFileListOwnerCol AOwnerCol, TOrviFileListFileSysCol AFileSysCol)
{
    switch (ACol.Kind) {
    case TFileListColKind::OwnerCol:
        return AOwnerCol == TOrviFileListOwnerCol::With;
    case TFileListColKind::FileSysCol:
        return AFileSysCol == TOrviFileListFileSysCol::With;
    default:
        return true;
    }
}

// Reads the table's Version to choose between the two names, so Version has to be set before the
// first field is added.
void AddFileListField(TOrviTableMap &ATable, const TFileListCol &ACol, int AGridCol)
{
    std::unique_ptr<TOrviFieldMap> field = ATable.CreateDataField();
    field->SetName(QString::fromUtf16(ATable.Version == 0 ? ACol.OldName : ACol.Name));
    field->SetCaption(QString::fromUtf16(ACol.Caption));
    field->SetFieldType(ACol.FieldType);
    field->Width = ACol.Width;
    field->Col = AGridCol;
    field->Row = 1;
    // The table takes ownership here and the local pointer is empty afterwards, so the field is
    // filled in completely before this.
    ATable.Add(std::move(field));
}

struct TAttachmentGridCol
{
    const char16_t *Name;
    int Width;
};

constexpr std::array<TAttachmentGridCol, 5> AttachmentGridCols{{
    {u"m_name", 300}, {u"m_type", 100}, {u"m_size", 100}, {u"m_filesys_name", 200}, {u"m_file_id", 0},
}};

// Matches columns by field name, not by position, since a field's column depends on which optional
// fields the table was built with.
void InitAttachmentGridColumns(TGxCustomDataGrid &AGrid, const TOrviTableMap &ATable)
{
    for (const TAttachmentGridCol &col : AttachmentGridCols) {
        const TOrviFieldMap *field = ATable.FindFieldMap(QString::fromUtf16(col.Name));
        // A table built without the file system column has no m_filesys_name field, and a field
        // may lie outside the grid; both are passed over and the remaining columns are still set.
        if (!field || field->Col < 0 || field->Col >= AGrid.ColCount())
            continue;
        // Width 0, as for m_file_id, leaves the column in the grid but gives it no room.
        AGrid.SetColWidths(field->Col, col.Width);
        AGrid.Columns(field->Col).SetTitle(field->DisplayName());
    }
}

} // namespace

bool TOrviUserTemplateDesignHelper::IsSysTable(const QString &ACaption)
{
    return ACaption == AttachmentCaption;
}

// Compares with the template's own attachment caption, while the overload above compares with the
// fixed one. A null table is not a system table.
bool TOrviUserTemplateDesignHelper::IsSysTable(const TOrviUserTemplate &ATemplate, const TOrviTableMap *ATable)
{
    return ATable && ATable->Caption() == ATemplate.AttachmentTableCaption;
}

bool TOrviUserTemplateDesignHelper::IsAttachmentTable(const TOrviTableMap *ATable)
{
    return ATable && IsSysTable(ATable->Caption());
}

int TOrviUserTemplateDesignHelper::GetTableCountWithoutSys(const TOrviUserTemplate &ATemplate)
{
    const auto &tables = ATemplate.TableMaps();
    return int(std::count_if(tables.begin(), tables.end(),
                             [&](const TOrviTableMap *ATable) { return !IsSysTable(ATemplate, ATable); }));
}

// Does nothing when the template already has an attachment table, so repeated calls add no second
// one.
void TOrviUserTemplateDesignHelper::AddAttachmentTable(TOrviUserTemplate &ATemplate)
{
    if (ATemplate.GetAttachmentTableMap())
        return;
    TOrviTableMap *table = AddFileListTable(ATemplate, ATemplate.AttachmentTableCaption, TOrviFileListOwnerCol::With,
                                            TOrviFileListFileSysCol::Without);
    // Replaces the lttFileList type that AddFileListTable has just set, so it must come after that
    // call.
    table->TableType = lttComm;
}

TOrviTableMap *TOrviUserTemplateDesignHelper::AddFileListTable(TOrviUserTemplate &ATemplate, const QString &ACaption,
                                                              TOrviFileListOwnerCol AOwnerCol,
                                                              TOrviFileListFileSysCol AFileSysCol)
{
    TOrviTableMap *table = ATemplate.AddNewTableMap(ACaption);
    table->FillDirection = lfdVect;
    table->SetIsAllowExtendData(true);
    // Must precede the loop below, because AddFileListField picks the field names by this version.
    table->Version = ATemplate.AttachmentTableVersion;
    table->TableType = lttFileList;
    int col = 0;
    // The column number grows only for columns that are kept, so a skipped one leaves no gap. With
    // the owner but without the file system column, m_file_id gets column 4 and m_owner column 5,
    // and the range below ends at column 5.
    for (const TFileListCol &fileCol : FileListCols)
        if (HasFileListCol(fileCol, AOwnerCol, AFileSysCol))
            AddFileListField(*table, fileCol, ++col);
    table->GridRange = {1, 1, col, 4};
    return table;
}

void TOrviUserTemplateDesignHelper::DelAttachmentTable(TOrviUserTemplate &ATemplate)
{
    if (!ATemplate.GetAttachmentTableMap())
        return;
    for (const TOrviTableMap *table : ATemplate.TableMaps())
        if (IsAttachmentTable(table)) {
            // Removing changes the list this loop walks, so the method returns at once instead of
            // stepping on.
            ATemplate.TableMaps().Remove(table);
            return;
        }
}

void TOrviUserTemplateDesignHelper::InitAttachmentGrid(TGxCustomDataGrid &AGrid, const TOrviTableMap &ATable)
{
    AGrid.BeginUpdate();
    // One more than the last field column, because fields start at column 1 and column 0 is hidden
    // below. A range ending at 5 gives 6 columns. The count must be set before
    // InitAttachmentGridColumns, which skips columns beyond it.
    AGrid.SetColCount(ATable.GridRange.Right + 1);
    AGrid.SetDefaultFixedRowHeight(28);
    AGrid.SetRowCount(1);
    AGrid.SetDefaultRowHeight(25);
    AGrid.SetRowCount(5);
    AGrid.SetShowGridLine(false);
    AGrid.SetColor(clWindow);
    AGrid.SetBgColor(0xFFFFFF);
    AGrid.SetColWidths(0, 20);
    InitAttachmentGridColumns(AGrid, ATable);
    AGrid.SetColVisible(0, false);
    AGrid.EndUpdate();
}

void TOrviUserTemplateDesignHelper::FixedupTemplateTableMapedGrid(TOrviUserTemplate &ATemplate,
                                                                  const TOrviFormGridManager *AGridList)
{
    for (TOrviTableMap *table : ATemplate.TableMaps())
        if (!IsSysTable(ATemplate, table))
            TOrviTableMapSetHelper::FixedupTableMapGrid(*table, AGridList);
}

namespace OrviUserTemplateDesignHelperModule {

// The comparison is case-sensitive; without a master table nothing clashes.
bool IsMasterFieldCaption(const TOrviUserTemplate &ATemplate, const QString &ACaption)
{
    const TOrviTableMap *master = ATemplate.GetMasterTableMap();
    return master && std::any_of(master->begin(), master->end(),
                                 [&](const auto &AField) { return AField->Caption() == ACaption; });
}

// Tables are told apart by Name, so the table's own present caption is no clash. Unlike the master
// field check, this one ignores case.
bool IsOtherTableCaption(const TOrviUserTemplate &ATemplate, const TOrviTableMap &ATable, const QString &ACaption)
{
    const auto &tables = ATemplate.TableMaps();
    return std::any_of(tables.begin(), tables.end(), [&](const TOrviTableMap *AOther) {
        return AOther->Name() != ATable.Name() && AOther->Caption().compare(ACaption, Qt::CaseInsensitive) == 0;
    });
}

} // namespace OrviUserTemplateDesignHelperModule

QString TOrviUserTemplateDesignHelper::FixedTableMapCaption(const TOrviUserTemplate &ATemplate,
                                                           const TOrviTableMap &ATable,
                                                           const QString &AProposedCaption)
{
    using namespace OrviUserTemplateDesignHelperModule;
    QString caption = TOrviNameHelper::FixedName(AProposedCaption);
    if (caption == ATemplate.AttachmentTableCaption)
        caption += u'1';
    // A single-data table's caption is not compared with master fields or other tables.
    if (ATable.IsSingleData())
        return caption;
    // Each added 1 can cause a new clash, so both checks run again until neither finds one. With a
    // master field "A" and another table "a1", the caption "A" becomes "A1", then "A11". It ends
    // because the caption keeps growing while the captions compared are finite in number.
    for (;;) {
        while (IsMasterFieldCaption(ATemplate, caption))
            caption += u'1';
        if (!IsOtherTableCaption(ATemplate, ATable, caption))
            return caption;
        caption += u'1';
    }
}

// Chooses insert only when the destination table has a fill direction and several selected records
// stay separate records; in all other cases, a missing table or class included, it chooses update.
void TOrviFieldListSelectDataSpecFillFixer::FixedFillDestTableFuncType(const TOrviListSelectDataSrc &AListSelect,
                                                                       TOrviCustomFillManager &ACustomFill)
{
    const TOrviObjectField *destTable = ACustomFill.FillTable();
    const bool isFilled = destTable && destTable->BizClass() && destTable->BizClass()->GetFillDirection() != lfdNone;
    if (!isFilled || !AListSelect.IsMultiSelect || AListSelect.IsComposeMultiRecAsOne()) {
        ACustomFill.SetDestTableFuncType(ldtUpdate);
        return;
    }
    ACustomFill.SetDestTableFuncType(ldtInsert);
    // Rows already there are cleared before the insert; the update branch leaves this flag as it
    // was.
    ACustomFill.IsClearDataBeforeInsert = true;
}
