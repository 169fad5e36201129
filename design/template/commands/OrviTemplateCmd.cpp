/*
 * Undoable edits of a template or a grid. A command takes the old and the new state when it is
 * created, and Exec and Undo pass one or the other to the same routine. Tables and fields are
 * remembered by caption and looked up on each run, so a command still works after its objects were
 * replaced, and does nothing when they are not found. Template sections are kept as JSON and grids
 * as byte streams. The template and grid are held by plain pointer and must outlive the command.
 */
#include "OrviTemplateCmd.h"

#include "OrviBizFormula.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"
#include "OrviTemplateFilePerisister.h"
#include "OrviUserTemplate.h"
#include "WorkSheetReadView.h"

#include "GxCustomGrid.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>

namespace {

// Null stays null, so a section without JSON can be saved and restored too.
plat::JsonPtr CloneOrviCmdJo(const plat::JsonPtr &AJo)
{
    return AJo ? AJo->Clone() : plat::JsonPtr();
}

} // namespace

TOrviTemplateCmd::TOrviTemplateCmd(TOrviUserTemplate *ATemplate)
    : FTemplate(ATemplate)
{
}

// Only the caption is kept of ATable, so the table may be deleted and created again between runs.
// A rename that is still in effect makes the lookup miss.
TOrviTableCmd::TOrviTableCmd(TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable)
    : TOrviTemplateCmd(ATemplate),
      FTableCaption(ATable->Caption())
{
}

TOrviTableMap *TOrviTableCmd::FindTable() const
{
    return FTemplate->FindTableMapByCaption(FTableCaption);
}

// Old and new position both start as the field's present one; a derived command then overwrites
// only the new one.
TOrviFieldCmd::TOrviFieldCmd(TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable,
                             const TOrviFieldMap *AFieldMap)
    : TOrviTableCmd(ATemplate, ATable),
      FNewCol(AFieldMap->Col),
      FNewRow(AFieldMap->Row),
      FOldCol(AFieldMap->Col),
      FOldRow(AFieldMap->Row),
      FFieldCaption(AFieldMap->Caption())
{
}

TOrviFieldMap *TOrviFieldCmd::FindField() const
{
    // The field is searched in the table found now, so a missing table also means no field.
    const TOrviTableMap *table = FindTable();
    return table ? table->FindFieldMapByCaption(FFieldCaption) : nullptr;
}

TOrviFieldMoveGridPositionCmd::TOrviFieldMoveGridPositionCmd(TOrviUserTemplate *ATemplate,
                                                             const TOrviTableMap *ATable,
                                                             const TOrviFieldMap *AFieldMap, int ANewCol,
                                                             int ANewRow)
    : TOrviFieldCmd(ATemplate, ATable, AFieldMap)
{
    // For a field at column 2, row 5 moved to column 4, the base has set old and new to (2, 5) and
    // this makes the new one (4, 5). Undo goes back to (2, 5).
    FNewCol = ANewCol;
    FNewRow = ANewRow;
}

void TOrviFieldMoveGridPositionCmd::Exec()
{
    MoveTo(FNewCol, FNewRow);
}

void TOrviFieldMoveGridPositionCmd::Undo()
{
    MoveTo(FOldCol, FOldRow);
}

void TOrviFieldMoveGridPositionCmd::MoveTo(int ACol, int ARow) const
{
    // Changes only the field's stored position; the cells of the grid are not touched here.
    if (TOrviFieldMap *field = FindField()) {
        field->Col = ACol;
        field->Row = ARow;
    }
}

// The old range is read from the table now, so the command must be created before the range is
// changed.
TOrviTableRangeCmd::TOrviTableRangeCmd(TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable,
                                       const plat::TRect &ANewRange)
    : TOrviTableCmd(ATemplate, ATable),
      FOldRange(ATable->GridRange),
      FNewRange(ANewRange)
{
}

void TOrviTableRangeCmd::Exec()
{
    SetRange(FNewRange);
}

void TOrviTableRangeCmd::Undo()
{
    SetRange(FOldRange);
}

void TOrviTableRangeCmd::SetRange(const plat::TRect &ARange) const
{
    // The range is replaced as a whole, so running Exec or Undo twice gives the same result as
    // once.
    if (TOrviTableMap *table = FindTable())
        table->GridRange = ARange;
}

// The old list is taken from the template and the new one from the caller's edited list, which is
// not needed after this.
TOrviPrivilegeListSaveCmd::TOrviPrivilegeListSaveCmd(TOrviUserTemplate *ATemplate,
                                                     const TOrviTemplatePrivilegeList &AChangedPrivilegeList)
    : TOrviTemplateCmd(ATemplate),
      FOldPrivilegesJo(ATemplate->PrivilegeManager().SaveToJson()),
      FNewPrivilegesJo(AChangedPrivilegeList.SaveToJson())
{
}

// The template reads a copy, so that the snapshot stays as taken.
void TOrviPrivilegeListSaveCmd::Exec()
{
    FTemplate->PrivilegeManager().ReadFromJson(CloneOrviCmdJo(FNewPrivilegesJo));
}

void TOrviPrivilegeListSaveCmd::Undo()
{
    FTemplate->PrivilegeManager().ReadFromJson(CloneOrviCmdJo(FOldPrivilegesJo));
}

TOrviSaveBizFormulaCmd::TOrviSaveBizFormulaCmd(TOrviUserTemplate *ATemplate,
                                               const TOrviTemplateBizFormula &ANewFormula)
    : TOrviTemplateCmd(ATemplate),
      FLastFormulaJo(ATemplate->BizFormula().SaveToJson()),
      FNewFormulaJo(ANewFormula.SaveToJson())
{
}

void TOrviSaveBizFormulaCmd::Exec()
{
    // Reads a clone for the same reason as the privileges: redo must find the formula as it was
    // saved.
    FTemplate->BizFormula().ReadFromJson(CloneOrviCmdJo(FNewFormulaJo));
}

void TOrviSaveBizFormulaCmd::Undo()
{
    FTemplate->BizFormula().ReadFromJson(CloneOrviCmdJo(FLastFormulaJo));
}

// All four values are cloned, so edits to the caller's or the template's nodes before the first
// Exec do not change what the command holds.
TOrviSaveClientFormulaCmd::TOrviSaveClientFormulaCmd(TOrviUserTemplate *ATemplate,
                                                     const plat::JsonPtr &ANewFormulaJo,
                                                     const plat::JsonPtr &ANewScriptJo)
    : TOrviTemplateCmd(ATemplate),
      FLastFormulaJo(CloneOrviCmdJo(ATemplate->ClientFormulaJo())),
      FNewFormulaJo(CloneOrviCmdJo(ANewFormulaJo)),
      FLastScriptJo(CloneOrviCmdJo(ATemplate->ClientScriptJo())),
      FNewScriptJo(CloneOrviCmdJo(ANewScriptJo))
{
}

void TOrviSaveClientFormulaCmd::Exec()
{
    Write(FNewFormulaJo, FNewScriptJo);
}

void TOrviSaveClientFormulaCmd::Undo()
{
    Write(FLastFormulaJo, FLastScriptJo);
}

void TOrviSaveClientFormulaCmd::Write(const plat::JsonPtr &AFormulaJo, const plat::JsonPtr &AScriptJo) const
{
    // Formula and script are written together, so neither can be undone without the other.
    FTemplate->SetClientFormulaJo(AFormulaJo);
    FTemplate->SetClientScriptJo(AScriptJo);
}

// Both streams come from the caller; creating this command does not change the grid.
TOrviImportFileCmd::TOrviImportFileCmd(TGxCustomGrid *AGrid, const QByteArray &AOldGridStream,
                                       const QByteArray &ANewGridStream)
    : FGrid(AGrid),
      FOldGridStream(AOldGridStream),
      FNewGridStream(ANewGridStream)
{
}

void TOrviImportFileCmd::Exec()
{
    Load(FNewGridStream);
}

void TOrviImportFileCmd::Undo()
{
    Load(FOldGridStream);
}

void TOrviImportFileCmd::Load(const QByteArray &AGridStream) const
{
    QBuffer stream;
    // The data has to be set before the buffer is opened: QBuffer ignores setData while it is
    // open.
    stream.setData(AGridStream);
    stream.open(QIODevice::ReadOnly);
    FGrid->LoadFromStream(stream, true);
}

QByteArray TOrviImportFileCmd::SavedGrid(TGxCustomGrid &AGrid)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    // Writes with the same flag that Load reads with, so the two sides of the round trip match.
    AGrid.SaveToStream(stream, true);
    return stream.data();
}

// The order matters: the base initialiser saves the old grid before ReadFile overwrites it. The
// import thus already shows in the grid when the constructor ends, and the result is saved so that
// Exec can bring it back after an undo without the file. A failed read leaves the new stream
// empty.
TOrviImportFileCmd2::TOrviImportFileCmd2(TGxCustomGrid *AGrid, const QString &AFileName)
    : TOrviImportFileCmd(AGrid, SavedGrid(*AGrid), QByteArray())
{
    if (ReadFile(*AGrid, AFileName))
        FNewGridStream = SavedGrid(*AGrid);
}

bool TOrviImportFileCmd2::ReadFile(TGxCustomGrid &AGrid, const QString &AFileName)
{
    // Takes the part after the last dot, compared without case: "Plan.v2.XLSX" gives "XLSX" and is
    // read as a worksheet.
    const QString ext = QFileInfo(AFileName).suffix();
    const auto is = [&ext](QStringView AExt) { return ext.compare(AExt, Qt::CaseInsensitive) == 0; };
    if (is(u"xls") || is(u"xlsx"))
        return TWorkSheetReadView::Execute(AFileName, &AGrid);
    if (is(u"txt")) {
        // The text goes into client cells, under a header row and column of their own.
        AGrid.LoadFromTextFile(AFileName, 0, 0);
        return true;
    }
    if (is(u"qgt")) {
        TOrviTemplateFilePerisister::LoadStyle(AFileName, AGrid);
        return true;
    }
    // The reader wants a variable for the sheet index; its value is not used afterwards. Every
    // other extension, or none, ends up here. Only this reader and the worksheet one can report
    // failure, as the text and style branches return true.
    int sheetIndex = -1;
    return TOrviQGSSheetReadView::Execute(AFileName, &AGrid, sheetIndex);
}

void TOrviImportFileCmd2::Exec()
{
    // A cancelled import has nothing to apply, so the grid is not reloaded.
    if (!IsCancelled())
        TOrviImportFileCmd::Exec();
}

void TOrviImportFileCmd2::Undo()
{
    // Mirrors Exec, so a cancelled command leaves the grid alone in both directions.
    if (!IsCancelled())
        TOrviImportFileCmd::Undo();
}
