/*
 * Moves values between grid cells, data rows and formula values, with the field type choosing how
 * each one is read, compared and written. The assign kind is settled first: formulas and format
 * strings go to their own places on the cell, and only value kinds reach the type switches. The
 * comparing variants write just what differs and report through IsSameValue, which callers can use
 * to detect changes. Images and files live in the cell's note, so they are compared, cleared and
 * read there and not in the cell's value.
 */
#include "OrviDataRowCellConverter.h"

#include "GxAttachmentCell.h"
#include "GxCell.h"
#include "GxFormulaValue.h"
#include "GxGridStyle.h"
#include "OrviBizCell.h"
#include "OrviCellValue.h"
#include "OrviDataRow.h"
#include "OrviDataTimeHelper.h"
#include "OrviFormatDateTime.h"
#include "OrviPropValueConvert.h"

#include <cmath>

namespace OrviDataRowCellConverterP {

// File data goes only to attachment cells; for any other cell the call does nothing.
void WriteFile(TGxCell &ACell, const QString &AAttachmentJson)
{
    if (auto *attachment = dynamic_cast<TGxAttachmentCell *>(&ACell))
        attachment->UpdateData(AAttachmentJson);
}

// An attachment cell clears itself; any other cell has its content and its note reset separately,
// since the note is where file text is looked for.
void ClearFile(TGxCell &ACell)
{
    if (auto *attachment = dynamic_cast<TGxAttachmentCell *>(&ACell))
        return attachment->Clear();
    ACell.Clear(false, false);
    ACell.SetNote(QString());
}

// The comparing form of the formula and format assign kinds; false for
// the value kinds.
bool AssignText(TGxCell &ACell, const QString &AText, TOrviAssignType AAssignType, bool &IsSameValue)
{
    // Only a changed formula turns this false. A format string is written every time and leaves it
    // true. Value kinds also get true here, which is the answer when the caller stops early.
    IsSameValue = true;
    if (AAssignType == latFormatString) {
        ACell.GetStyle().SetFormatString(AText);
        return true;
    }
    if (AAssignType != latFormula)
        return false;
    // Formulas are compared without regard to case, so "sum(a1)" does not replace "SUM(A1)" and
    // counts as the same.
    if (ACell.GetFormula().compare(AText, Qt::CaseInsensitive) != 0) {
        ACell.SetFormula(AText);
        IsSameValue = false;
    }
    return true;
}

bool ClearValue(TGxCell &ACell)
{
    if (ACell.IsEmpty())
        return false;
    ACell.Clear(false, false);
    return true;
}

// Clears what a null value replaces; true when the cell held something.
bool ClearForNull(TGxCell &ACell, TOrviFieldType AFieldType)
{
    // What counts as holding something depends on the type: the note for images and files, true
    // for a Boolean, any content for the rest. A null Boolean is turned into false, so a cell that
    // already reads as false is left alone and reports no change.
    switch (AFieldType) {
    case lftImage:
        if (ACell.Note().isEmpty())
            return false;
        ACell.Clear(false, false);
        ACell.SetNote(QString());
        return true;
    case lftFile:
        if (ACell.Note().isEmpty())
            return false;
        ClearFile(ACell);
        return true;
    case lftBoolean:
        if (!ACell.GetAsBoolean())
            return false;
        ACell.SetAsBoolean(false);
        return true;
    default:
        return ClearValue(ACell);
    }
}

bool DiffersInt64(const TGxCell &ACell, std::int64_t AValue)
{
    // The emptiness test comes first so that a 0 is still written into an empty cell. Text that
    // looks like a number also differs, and is replaced by a real number.
    return ACell.IsEmpty() || !ACell.IsNumberValue() || TOrviCellValue::AsInt64(ACell) != AValue;
}

bool DiffersFloat(const TGxCell &ACell, double AValue)
{
    // A cell holding 2.5 and a value of 2.5000000001 are 1e-10 apart and count as equal; a gap of
    // 1e-9 or more is a difference.
    return ACell.IsEmpty() || !ACell.IsNumberValue() || std::fabs(double(ACell.GetAsFloat()) - AValue) >= 1e-9;
}

bool RowValueDiffers(const TGxCell &ACell, const TOrviDataRow &ADataRow, int ACol, TOrviFieldType AFieldType)
{
    switch (AFieldType) {
    case lftInteger:
    case lftBigInt:
        return DiffersInt64(ACell, ADataRow.GetAsInt64(ACol));
    case lftFloat:
    case lftDouble:
        return DiffersFloat(ACell, ADataRow.GetAsFloat(ACol));
    case lftBoolean:
        return ACell.GetAsBoolean() != ADataRow.GetAsBoolean(ACol);
    case lftImage:
    case lftFile:
        return ACell.Note() != ADataRow.GetAsString(ACol);
    // Texts and date types are compared by the cell's text, because the row hands dates over as
    // text too.
    default:
        return ACell.GetText() != ADataRow.GetAsString(ACol);
    }
}

void WriteRowValue(TGxCell &ACell, const TOrviDataRow &ADataRow, int ACol, TOrviFieldType AFieldType)
{
    switch (AFieldType) {
    case lftString:
    case lftMemo:
        return ACell.SetAsString(ADataRow.GetAsString(ACol));
    case lftInteger:
    case lftBigInt:
        return TOrviCellValue::SetAsInt64(ACell, ADataRow.GetAsInt64(ACol));
    case lftFloat:
    case lftDouble:
        return ACell.SetAsFloat(ADataRow.GetAsFloat(ACol));
    case lftBoolean:
        return ACell.SetAsBoolean(ADataRow.GetAsBoolean(ACol));
    case lftImage:
        return ACell.SetNote(ADataRow.GetAsString(ACol));
    case lftFile:
        return WriteFile(ACell, ADataRow.GetAsString(ACol));
    case lftDate:
    case lftTime:
    case lftTimestamp:
        // A row's date or time is passed on as text through SetText, and not converted to a moment
        // here.
        return ACell.SetText(ADataRow.GetAsString(ACol));
    default:
        return;
    }
}

// The difference is worked out by the caller before this runs, so the write cannot influence the
// answer. True means written, which is why callers negate it for IsSameValue.
template <class TWrite>
bool WriteWhen(bool ADiffers, TWrite AWrite)
{
    if (ADiffers)
        AWrite();
    return ADiffers;
}

// Reduces the value to the part the field type stores, so that MomentDiffers and the write both
// work on the same number.
double MomentOf(const TGxFormulaValue &AValue, TOrviFieldType AFieldType)
{
    if (AFieldType == lftDate)
        return TOrviPropValueConvert::ToDate(AValue);
    return AFieldType == lftTime ? TOrviPropValueConvert::ToTime(AValue) : TOrviPropValueConvert::ToDateTime(AValue);
}

// Dates by their day, times by the time of day, timestamps by the moment.
bool MomentDiffers(const TGxCell &ACell, double AValue, TOrviFieldType AFieldType)
{
    double moment = 0;
    // A cell that cannot be read as a date counts as different and is overwritten.
    if (!TOrviCellValue::TryAsDateTime(ACell, moment))
        return true;
    if (AFieldType == lftDate)
        return !TOrviFormatDateTime::SameDateValue(moment, AValue);
    if (AFieldType == lftTime)
        return !TOrviFormatDateTime::SameTimeValue(moment, AValue);
    return !TOrviFormatDateTime::SameDateTimeValue(moment, AValue);
}

// Writes the converted value unless the cell holds it; true when it wrote.
bool WriteFormulaValue(TGxCell &ACell, const TGxFormulaValue &AValue, TOrviFieldType AFieldType)
{
    using TConvert = TOrviPropValueConvert;
    // The value is converted to the field's type before it is compared, so a text "5" for an
    // integer field equals a cell holding the number 5 and causes no write.
    switch (AFieldType) {
    case lftInteger:
    case lftBigInt: {
        const std::int64_t number = TConvert::ToInt(AValue);
        return WriteWhen(DiffersInt64(ACell, number), [&] { TOrviCellValue::SetAsInt64(ACell, number); });
    }
    case lftFloat:
    case lftDouble: {
        const double number = TConvert::ToDouble(AValue);
        return WriteWhen(DiffersFloat(ACell, number), [&] { ACell.SetAsFloat(number); });
    }
    case lftBoolean: {
        const bool flag = TConvert::ToBoolean(AValue);
        return WriteWhen(ACell.GetAsBoolean() != flag, [&] { ACell.SetAsBoolean(flag); });
    }
    case lftDate:
    case lftTime:
    case lftTimestamp: {
        const double moment = MomentOf(AValue, AFieldType);
        return WriteWhen(MomentDiffers(ACell, moment, AFieldType), [&] { ACell.SetAsDateTime(moment); });
    }
    case lftImage:
        // Images and files are both compared by the note, but a file is written through the
        // attachment cell while an image sets the note directly.
        return WriteWhen(ACell.Note() != TConvert::ToStr(AValue), [&] { ACell.SetNote(TConvert::ToStr(AValue)); });
    case lftFile:
        return WriteWhen(ACell.Note() != TConvert::ToStr(AValue), [&] { WriteFile(ACell, TConvert::ToStr(AValue)); });
    default:
        return WriteWhen(ACell.GetAsString() != TConvert::ToStr(AValue),
                         [&] { ACell.SetAsString(TConvert::ToStr(AValue)); });
    }
}

bool ClearsAsNull(const TGxFormulaValue &AValue, TOrviFieldType AFieldType)
{
    if (AValue.ValueType == fvNull)
        return true;
    // An empty text means no value for numbers, Booleans, dates, images and files. For text fields
    // it is a value of its own and is written as such.
    return AValue.ValueType == fvString && AValue.VString.isEmpty() && AFieldType != lftString &&
           AFieldType != lftMemo;
}

} // namespace OrviDataRowCellConverterP

void TOrviDataRowCellConverter::SetRecValueToCell(TGxCell &AValueCell, const TOrviDataRow &ADataRow,
                                                  int AColumnIndex, TOrviFieldType AFieldType,
                                                  TOrviAssignType AAssignType)
{
    using namespace OrviDataRowCellConverterP;
    // Formula and format kinds come before the formula check below, so a cell that already has a
    // formula can still be given a new one.
    if (AAssignType == latFormula)
        return AValueCell.SetFormula(ADataRow.GetAsString(AColumnIndex));
    if (AAssignType == latFormatString)
        return AValueCell.GetStyle().SetFormatString(ADataRow.GetAsString(AColumnIndex));
    // A plain value must not replace a formula, so such a cell is left untouched, even for a null.
    if (AValueCell.ValueType() == zvtFormula)
        return;
    if (!ADataRow.IsNull(AColumnIndex))
        return WriteRowValue(AValueCell, ADataRow, AColumnIndex, AFieldType);
    if (AFieldType == lftFile)
        return ClearFile(AValueCell);
    // A null Boolean empties the cell here, whereas the comparing overload sets it to false. For
    // images the note has to go as well, because it holds the value.
    AValueCell.Clear(false, false);
    if (AFieldType == lftImage)
        AValueCell.SetNote(QString());
}

void TOrviDataRowCellConverter::SetRecValueToCell(TGxCell &AValueCell, const TOrviDataRow &ADataRow,
                                                  int AColumnIndex, TOrviFieldType AFieldType, bool &IsSameValue,
                                                  TOrviAssignType AAssignType)
{
    using namespace OrviDataRowCellConverterP;
    // AssignText runs first and sets IsSameValue in every case, so a formula cell that is skipped
    // by the second test reports no change.
    if (AssignText(AValueCell, ADataRow.GetAsString(AColumnIndex), AAssignType, IsSameValue) ||
        AValueCell.ValueType() == zvtFormula)
        return;
    // Nulls are handled before the typed comparison, which would otherwise read a typed value from
    // a null column.
    if (ADataRow.IsNull(AColumnIndex)) {
        IsSameValue = !ClearForNull(AValueCell, AFieldType);
        return;
    }
    IsSameValue = !WriteWhen(RowValueDiffers(AValueCell, ADataRow, AColumnIndex, AFieldType),
                             [&] { WriteRowValue(AValueCell, ADataRow, AColumnIndex, AFieldType); });
}

void TOrviDataRowCellConverter::SetValueToCell(TGxCell &AValueCell, const TGxFormulaValue &AValue,
                                               TOrviFieldType AFieldType, TOrviAssignType AAssignType)
{
    // The comparing overload does the work; its answer is dropped, so equal values are not
    // rewritten here either.
    bool same = true;
    SetValueToCell(AValueCell, AValue, AFieldType, same, AAssignType);
}

void TOrviDataRowCellConverter::SetValueToCell(TGxCell &AValueCell, const TGxFormulaValue &AValue,
                                               TOrviFieldType AFieldType, bool &IsSameValue,
                                               TOrviAssignType AAssignType)
{
    using namespace OrviDataRowCellConverterP;
    if (AssignText(AValueCell, TOrviPropValueConvert::ToStr(AValue), AAssignType, IsSameValue))
        return;
    // A null Boolean empties the cell here; ClearForNull would set it to false instead, as it does
    // for a row's null. For example, a cell holding true becomes empty and IsSameValue becomes
    // false.
    if (ClearsAsNull(AValue, AFieldType))
        IsSameValue = !(AFieldType == lftBoolean ? ClearValue(AValueCell) : ClearForNull(AValueCell, AFieldType));
    else
        IsSameValue = !WriteFormulaValue(AValueCell, AValue, AFieldType);
}

void TOrviDataRowCellConverter::SetCellValueToRec(const TGxCell &ACell, TOrviDataRow &ADataRow, int AColumnIndex,
                                                  TOrviFieldType AFieldType, TOrviEmptyCell AEmptyCell)
{
    // Images and files keep their value in the note, so their emptiness is judged by the note and
    // not by the cell's content.
    const bool tagged = AFieldType == lftImage || AFieldType == lftFile;
    // With Ignore an empty cell leaves the row's earlier value in place. With any other setting
    // the write goes on, and an empty cell's typed value replaces it.
    if (AEmptyCell == TOrviEmptyCell::Ignore && (tagged ? ACell.Note().isEmpty() : ACell.IsEmpty()))
        return;
    switch (AFieldType) {
    case lftString:
    case lftMemo:
        return ADataRow.SetAsString(AColumnIndex, ACell.GetAsString());
    case lftInteger:
    case lftBigInt:
        return ADataRow.SetAsInt64(AColumnIndex, TOrviCellValue::AsInt64(ACell));
    case lftFloat:
    case lftDouble:
        return ADataRow.SetAsFloat(AColumnIndex, double(ACell.GetAsFloat()));
    case lftBoolean:
        return ADataRow.SetAsBoolean(AColumnIndex, ACell.GetAsBoolean());
    case lftImage:
    case lftFile:
        return ADataRow.SetAsString(AColumnIndex, ACell.Note());
    case lftDate:
    case lftTime:
    case lftTimestamp:
        // Dates and times are stored in the row as text, the same form in which WriteRowValue
        // hands them to a cell.
        return ADataRow.SetAsString(AColumnIndex, GetDataTimeOrviValue(AFieldType, ACell));
    default:
        return;
    }
}

void TOrviDataRowCellConverter::SetRecValueToRec(const TOrviDataRow &ASrcDataRow, int ASrcValueIndex,
                                                 TOrviDataRow &ADestDataRow, int ADestValueIndex)
{
    ADestDataRow.SetValue(ADestValueIndex, ASrcDataRow, ASrcValueIndex);
}

QString TOrviDataRowCellConverter::GetDataTimeOrviValue(TOrviFieldType AFieldType, const TGxCell &ACell)
{
    // Blank text gives an empty result before any date is read. A cell of string type returns its
    // trimmed text as typed, so " soon " becomes "soon"; only other cells are formatted from their
    // moment by field type.
    const QString text = ACell.GetText().trimmed();
    if (text.isEmpty() || ACell.ValueType() == zvtString)
        return text;
    return TOrviDataTimeHelper::GetDataTimeStr(AFieldType, ACell.GetAsDateTime());
}

QString TOrviDataRowCellConverter::GetDataTimeOrviValue(TOrviFieldType AFieldType, const TOrviBizCell &ACell)
{
    // Only blankness is taken from the text; otherwise the cell's number is used as the moment,
    // with no special path for typed text.
    if (ACell.AsString().trimmed().isEmpty())
        return {};
    return TOrviDataTimeHelper::GetDataTimeStr(AFieldType, ACell.AsFloat());
}
