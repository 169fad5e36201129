/*
 * Implements one grid cell: it turns typed text, QVariants and other cells' contents into a typed
 * value, turns that value back into display or edit text, and works out which style applies. Typed
 * text runs from SetEditText through SetDisplayText to SetFormula or SetInputText, and recognised
 * input ends in a typed setter. ValueChanged marks the cell and tells the grid, while CheckLoad
 * fetches a delayed value before it is read. Create must run before nearly anything else, because
 * the grid is reached through the row container. Seldom used fields live in a separate block that
 * is allocated on demand.
 */
#include "GxCell.h"

#include "Cells.h"
#include "Exception.h"
#include "FormatSettings.h"
#include "GxCustomGrid.h"
#include "GxEditor.h"
#include "GxFormulaCode.h"
#include "GxFormulaEnvironment.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxInputRecognition.h"
#include "GxNameCells.h"
#include "GxRefName.h"
#include "SmallObjectPool.h"
#include "Unions.h"

#include <QtCore/QDateTime>
#include <QtCore/QMetaType>
#include <QtCore/QVariant>

#include <cmath>
#include <utility>
#include <limits>

std::unique_ptr<TGxCell> TGxCellClass::CreateForGrid(TGqGridRow &AContainer, std::int32_t ACol) const
{
    std::unique_ptr<TGxCell> cell = NewInstance();
    // Construction and attachment are two steps: the constructor knows neither row nor grid, so
    // code that needs Grid() belongs in InitCell, which Create calls.
    cell->Create(AContainer, ACol);
    return cell;
}

void *TGxCell::operator new(std::size_t ASize)
{
    return plat::AllocateSmallObject(ASize);
}

void TGxCell::operator delete(void *APointer, std::size_t ASize)
{
    plat::ReleaseSmallObject(APointer, ASize);
}

const TGxCellClass &TGxCell::Class()
{
    // Built on the first call and shared from then on, so the returned reference stays valid after
    // the call.
    static const TGxCellClassOf<TGxCell> cellClass(QStringLiteral("TGxCell"));
    return cellClass;
}

TGxCell::TGxCell() = default;

// The dependents lose their reference to the cell unless the whole grid
// goes, and the grid forgets the cell before its data is released.
TGxCell::~TGxCell()
{
    // FContainer is tested first because a cell that was never attached has no grid to ask. Such a
    // cell still releases its value and its dependents, but skips the grid's bookkeeping.
    const bool gridGoing = FContainer && Grid().IsDestroying();
    FreeValue(gridGoing);
    if (!gridGoing)
        ReplaceDependentsRef(this, nullptr);
    if (FContainer && !gridGoing) {
        Grid().CellDestroyed(*this);
        // The flags tell whether the grid's name lists hold this cell, so they have to be kept in
        // step by whoever changes a name; a lost flag would leave a dead cell in a list.
        if (PropStates().Contains(cpsHasName))
            Grid().NameCells().RemoveCell(*this);
        if (PropStates().Contains(cpsBindFieldName))
            Grid().BindFieldCells().RemoveCell(*this);
        if (Data())
            Grid().DoCellFreeData(FCol, GetRow());
    }
}

void TGxCell::Create(TGqGridRow &AContainer, std::int32_t ACol)
{
    FContainer = &AContainer;
    FCol = ACol;
    SetPropState(cpsParentFont, true);
    // Runs last, when the container and column are set and Grid() works.
    InitCell();
}

TGxCustomGrid &TGxCell::Grid() const
{
    return FContainer->Container().Grid();
}

// The cell stores its column but not its row; the index is read from the container on each call.
std::int32_t TGxCell::GetRow() const
{
    return FContainer->RowIndex();
}

// Counts from the first column that is not fixed, so a fixed cell gets a negative result: column 0
// with one fixed column gives -1.
std::int32_t TGxCell::GetClientCol() const
{
    return FCol - Grid().FixedColCount();
}

std::int32_t TGxCell::GetClientRow() const
{
    return GetRow() - Grid().FixedRowCount();
}

std::int32_t TGxCell::GetSheetIndex() const
{
    return Grid().GetSheetIndex();
}

std::int32_t TGxCell::GetGlobalSheetIndex() const
{
    return Grid().GetGlobalSheetIndex();
}

bool TGxCell::IsFixedRowCell() const
{
    return GetRow() < Grid().FixedRowCount();
}

bool TGxCell::IsFixedColCell() const
{
    return FCol < Grid().FixedColCount();
}

// Also checks the upper bounds, so a cell beyond the current column or row count is not a client
// cell.
bool TGxCell::IsClientCell() const
{
    const TGxCustomGrid &grid = Grid();
    return FCol >= grid.FixedColCount() && GetRow() >= grid.FixedRowCount() && FCol < grid.ColCount() &&
           GetRow() < grid.RowCount();
}

void TGxCell::SetPropState(TGxCellPropState AState, bool AValue)
{
    // The enumerator's value is the bit number, and only eight bits are kept: value 3 gives the
    // mask 8, while a value of 8 or more would be cut to 0 and never be stored.
    const auto bit = std::uint8_t(1u << AState);
    FPropStates = AValue ? std::uint8_t(FPropStates | bit) : std::uint8_t(FPropStates & ~bit);
}

// Creates the cell's own style on first use, as a copy of the default grid style. Code that merely
// reads should go through OwnStyle or GetRealStyle, or each cell it looks at gets a style of its
// own.
TGxGridStyle &TGxCell::GetStyle()
{
    std::unique_ptr<TGxGridStyle> &style = RareFields().Style;
    if (!style) {
        style = std::make_unique<TGxGridStyle>(DefaultGridStyle());
        style->SetOnChange([this](TGxGridResObject *) { Invalidate(); });
        // Both callbacks hold this cell's address, so the style must not outlive the cell or pass
        // to another one. The parent is looked up when asked for, so later row and column changes
        // count.
        style->SetOnGetDefaultStyle([this](TGxGridStyle *&ADefault) { ADefault = ParentStyle(); });
    }
    return *style;
}

void TGxCell::SetStyle(const TGxGridStyle &AValue)
{
    GetStyle().Assign(AValue);
}

bool TGxCell::IsDefaultStyle() const
{
    const TGxGridStyle *style = OwnStyle();
    return !style || style->Equal(Grid().Style()) || style->IsDefault();
}

// Picks one whole style: the row's if it has one that is not default, then the column's, then the
// grid's. GetRealStyle decides attribute by attribute instead.
TGxGridStyle *TGxCell::ParentStyle() const
{
    TGxGridRow *row = FContainer->RowObjectIfAny();
    if (row && row->HasOwnStyle() && !row->IsDefaultStyle())
        return &row->Style();
    TGxGridColumn &column = Grid().GetColumns(FCol);
    if (column.HasOwnStyle() && !column.Style().IsDefault())
        return &column.Style();
    return &Grid().Style();
}

// The nearest style that claims AAttrib wins: cell, row, column, grid. One cell may thus take its
// format from its own style and its protection from its column.
const TGxGridStyle &TGxCell::GetRealStyle(TGxStyleUsedAttrib AAttrib) const
{
    const TGxGridStyle *style = OwnStyle();
    // A format index other than 0 counts as a format of the cell's own even when uaFormat is not
    // among the used attributes.
    if (style && (style->UseAttributes().Contains(AAttrib) || (AAttrib == uaFormat && style->FormatIndex() != 0)))
        return *style;
    TGxGridRow *row = FContainer->RowObjectIfAny();
    // Cells in fixed rows never look at the column, so a style meant for a data column does not
    // reach its header.
    if (IsFixedRowCell()) {
        if (row && row->Style().UseAttributes().Contains(AAttrib))
            return row->Style();
        return Grid().Style();
    }
    if (row && row->HasOwnStyle() && row->Style().UseAttributes().Contains(AAttrib))
        return row->Style();
    TGxGridColumn &column = Grid().GetColumns(FCol);
    if (column.HasOwnStyle() && column.Style().UseAttributes().Contains(AAttrib))
        return column.Style();
    return Grid().Style();
}

bool TGxCell::CanFree() const
{
    // The main cell of a union has to stay even when empty, since the union and the neighbour
    // lookups refer to it.
    return IsEmpty() && !Grid().IsUnionMainCell(*this);
}

bool TGxCell::CanModify() const
{
    bool allow = true;
    Grid().DoCellCanModify(Coord(), allow);
    return allow;
}

bool TGxCell::CanEdit() const
{
    const TGxCustomGrid &grid = Grid();
    // A locked style blocks editing only while the grid is protected. The grid's callback is asked
    // just when editing is still allowed, so it can refuse but not override the lock.
    bool allow = grid.AllowEdit() && !(grid.IsProtected() && GetRealStyle(uaProtection).Locked());
    if (allow)
        grid.DoCellCanEdit(Coord(), allow);
    return allow;
}

bool TGxCell::CanSelect() const
{
    const TGxCustomGrid &grid = Grid();
    bool allow = true;
    if (grid.IsProtected()) {
        const bool editable = CanEdit();
        // In a protected grid each kind of cell needs its own option, and with neither set nothing
        // is selectable by this rule. The callback below runs in both cases and has the last word.
        allow = (grid.OptionsEx().Contains(goxCanSelectLocked) && !editable) ||
                (grid.OptionsEx().Contains(goxCanSelectUnLocked) && editable);
    }
    grid.DoCellCanSelect(FCol, GetRow(), allow);
    return allow;
}

void TGxCell::Invalidate()
{
    if (!Grid().IsUpdating())
        Grid().InvalidateCell(FCol, GetRow());
}

void TGxCell::Clear(bool AEditMode, bool AClearStyle)
{
    if (AEditMode) {
        if (!CanEdit())
            return;
        const auto &command = TGxGridCommandFactory::Instance().ClearCellCommand;
        // With a command available, the command takes over the whole job and nothing more is done
        // here. Otherwise the clearing goes through SetEditText, with the same checks and events
        // as typed text.
        if (Grid().SupportCommand() && command)
            return Grid().ExecuteCommand(command(*this, AClearStyle));
        SetEditText(QString());
        if (AClearStyle)
            GetStyle().Clear();
        return;
    }
    // Has to be read before FreeValue, so that clearing an already empty cell raises no change.
    // This route asks no permission.
    const bool wasEmpty = IsEmpty();
    FreeValue(false);
    // OwnStyle is used rather than GetStyle, so a cell without a style is not given one just to
    // clear it.
    if (TGxGridStyle *style = OwnStyle(); AClearStyle && style)
        style->Clear();
    if (!wasEmpty)
        ValueChanged();
}

QString TGxCell::GetItem(std::int32_t) const
{
    throw EPlainError(QStringLiteral("此单元格类型不支持该方法"));
}

void TGxCell::SetItem(std::int32_t, const QString &)
{
    throw EPlainError(QStringLiteral("此单元格类型不支持该方法"));
}

std::int32_t TGxCell::Compare(const TGxCell &ADest) const
{
    // Numbers compare by value only when both sides are numeric. A mixed pair compares as text,
    // where "10" comes before "9".
    if (IsNumberValue() && ADest.IsNumberValue()) {
        const long double a = GetAsFloat(), b = ADest.GetAsFloat();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    return GetAsString().compare(ADest.GetAsString(), Qt::CaseSensitive);
}

void TGxCell::SetDisplayText(const QString &AValue, bool ADisplayText)
{
    TGxCustomGrid &grid = Grid();
    QString text = AValue;
    // The callback may refuse the text or rewrite it, so everything below uses text and not
    // AValue. During a batch update it is not asked.
    if (!grid.IsUpdating() && !grid.DoCellTextChanging(Coord(), text))
        return;
    if (!grid.IsLoading() && !grid.IsUpdating())
        grid.DoSetCellText(FCol, GetRow(), ADisplayText, text);
    if (grid.OptionsEx().Contains(goxSupportFormula)) {
        // A lone "=" is too short to be a formula and is stored as text.
        if (text.size() >= 2 && text.front() == u'=') {
            SetFormula(text.mid(1));
        } else {
            SetInputText(text);
            // The type is checked after storing, so wrapping is turned on only if the input stayed
            // a string. This branch looks for line feeds, the one without formula support for
            // carriage returns.
            if (!ADisplayText && ValueType() == zvtString && text.contains(u'\n'))
                WrapForLineBreaks();
        }
    } else if (ADisplayText || !text.contains(u'\r')) {
        SetInputText(text);
    } else {
        WrapForLineBreaks();
        SetInputText(text);
    }
    // Comes after the value and the wrap setting, as both can affect the height. The changed event
    // goes last, when the cell is complete.
    grid.NeedAjustRowHeight(*this);
    Invalidate();
    grid.DoCellTextChanged(FCol, GetRow());
}

void TGxCell::WrapForLineBreaks()
{
    TGxGridStyle &style = GetStyle();
    style.SetWrapText(true);
    // An alignment chosen for the cell is kept; a general one is replaced by the column's.
    if (style.HorzAlign() == haGeneral)
        style.SetHorzAlign(Grid().GetColumns(FCol).Style().HorzAlign());
}

// The built-in text format "@": typed text stays text under it.
constexpr int GxCellTextFormatIndex = 49;

void TGxCell::SetInputText(const QString &AText)
{
    const TGxCustomGrid &grid = Grid();
    // In this mode the cell keeps no text of its own except in fixed rows. Outside loading and
    // batch updates, SetDisplayText has already handed the text to the grid by now.
    if (grid.Options().Contains(goCellNotMaintainData) && !IsFixedRowCell())
        return;
    // These cases skip recognition, so "007" keeps its zeros in a string grid or under the text
    // format.
    if (AText.isEmpty() || grid.OptionsEx().Contains(goxStringGrid) ||
        GetRealStyle(uaFormat).FormatIndex() == GxCellTextFormatIndex) {
        SetAsString(AText);
        return;
    }
    const double now = TGxFormulaEnvironment::Current().Now();
    // Day 0 is 30 December 1899 and the fraction is the time of day: a now of 2.5 gives 1 January
    // 1900 as the reference date for the input.
    StoreRecognised(RecogniseInput(AText, QDate(1899, 12, 30).addDays(qint64(std::floor(now)))));
}

void TGxCell::StoreRecognised(const TGxRecognisedInput &AInput)
{
    // A recognised format is applied only where no style sets one, so a format chosen by the user
    // survives typing.
    if (!AInput.Format.isEmpty() && GetRealStyle(uaFormat).FormatIndex() == 0)
        GetStyle().SetFormatString(AInput.Format);
    switch (AInput.Kind) {
    case zvtNumber:
        SetAsFloat(AInput.Number);
        break;
    case zvtInteger:
        SetAsInteger(AInput.Integer);
        break;
    case zvtBoolean:
        SetAsBoolean(AInput.Boolean);
        break;
    default:
        SetAsString(AInput.Text);
        break;
    }
}

// The route for user edits: a refusal by CanEdit drops the text silently. SetText is the
// counterpart for code and asks CanModify instead.
void TGxCell::SetEditText(const QString &AValue)
{
    if (CanEdit())
        SetDisplayText(AValue, false);
}

void TGxCell::SetText(const QString &AValue)
{
    if (CanModify())
        SetDisplayText(AValue, true);
}

QString TGxCell::FormatNumberText(long double AValue, TColor &AColor) const
{
    const TGxCustomGrid &grid = Grid();
    // Hidden zeros come first, then the grid's own formatting, then the style. AColor is passed
    // only to the last, so the other two leave it as the caller set it.
    if (grid.DontShowZero() && AValue == 0)
        return {};
    QString text;
    if (grid.DoFormatNumber(*this, text))
        return text;
    return GetRealStyle(uaFormat).FormatNumber(AColor, double(AValue));
}

QString TGxCell::FormatDisplayText(bool ADisplayText, TColor &AColor) const
{
    // Must precede the switch, since loading may change the value's type.
    CheckLoad();
    const TGxGridStyle &format = GetRealStyle(uaFormat);
    QString text;
    switch (ValueType()) {
    case zvtNumber:
        if (ADisplayText)
            text = FormatNumberText(GetAsFloat(), AColor);
        else
            text = format.IsDateTimeFormat() ? format.FormatEditDateTime(double(GetAsFloat()))
                                             : plat::FormatGeneral(GetAsFloat(), 15);
        break;
    case zvtString:
        text = GetAsString();
        break;
    case zvtFormula:
        if (!ADisplayText)
            text = u'=' + GetFormula();
        else if (!Grid().CanAutoCalculate() && !GetFormulaCode()->GetIsValueValid())
            text.clear();
        else if (IsNumberValue())
            text = FormatNumberText(GetAsFloat(), AColor);
        else
            // The result's text: an error shows as its error text, as it
            // is painted, where reading it as a string raises.
            GetFormulaCode()->GetText(text);
        break;
    case zvtInteger:
        // The order matters: hidden zeros, then the grid's callback, then the number format. Edit
        // text skips all three and shows plain digits unless the format is a date.
        if (ADisplayText && Grid().DontShowZero() && GetAsInteger() == 0)
            text.clear();
        else if (ADisplayText && Grid().DoFormatNumber(*this, text))
            break;
        else if (ADisplayText && format.FormatIndex() != 0)
            text = format.FormatNumber(AColor, GetAsInteger());
        else if (!ADisplayText && format.IsDateTimeFormat())
            text = format.FormatEditDateTime(GetAsInteger());
        else
            text = QString::number(GetAsInteger());
        break;
    case zvtBoolean:
        text = GetAsBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        break;
    default:
        break;
    }
    // Runs for each type, empty cells included, and may replace the text for display and for
    // editing alike.
    Grid().DoGetCellText(FCol, GetRow(), ADisplayText, text);
    return text;
}

QString TGxCell::GetDisplayText(bool ADisplayText) const
{
    TColor color = 0;
    return FormatDisplayText(ADisplayText, color);
}

QVariant TGxCell::GetValue() const
{
    CheckLoad();
    switch (ValueType()) {
    case zvtNumber:
        return QVariant(double(GetAsFloat()));
    case zvtString:
        return QVariant(GetAsString());
    case zvtFormula: {
        QVariant value;
        GetFormulaCode()->GetValue(value);
        return value;
    }
    case zvtInteger:
        return QVariant(GetAsInteger());
    case zvtBoolean:
        return QVariant(GetAsBoolean());
    default:
        // An empty cell answers a null pointer variant, which SetValue takes back as a request to
        // clear.
        return QVariant::fromValue(nullptr);
    }
}

// Whole numbers beyond 32 bits are stored as floats, never truncated.
void TGxCell::SetValue(const QVariant &AValue)
{
    switch (AValue.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        // The base class is named because this class's own two-parameter Clear hides its version.
        return TGxValue::Clear();
    case QMetaType::Bool:
        // True is stored as the integer -1, not as a boolean value.
        return SetAsInteger(AValue.toBool() ? -1 : 0);
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        // Unsigned 64-bit values are read separately because the upper half of their range does
        // not fit a signed one. 3000000000 exceeds 2147483647 and so goes to SetAsFloat.
        const long double whole = AValue.typeId() == QMetaType::ULongLong ? static_cast<long double>(AValue.toULongLong())
                                                                          : static_cast<long double>(AValue.toLongLong());
        if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
            return SetAsFloat(whole);
        return SetAsInteger(std::int32_t(whole));
    }
    case QMetaType::Float:
    case QMetaType::Double:
        return SetAsFloat(AValue.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // Whole days since 30 December 1899 plus the fraction of the day: 1 January 1900 at noon
        // becomes 2 + 0.5 = 2.5. A plain date has no fraction.
        return SetAsDateTime(double(QDate(1899, 12, 30).daysTo(AValue.toDate())) +
                             (AValue.typeId() == QMetaType::QDateTime
                                  ? AValue.toDateTime().time().msecsSinceStartOfDay() / 86400000.0
                                  : 0.0));
    case QMetaType::QString: {
        const QString text = AValue.toString();
        if (text.size() > 1 && text.front() == u'=')
            return SetFormula(text);
        return SetAsString(text);
    }
    default:
        throw EPlainError(QStringLiteral("can not accept value type: ") + QString::fromLatin1(AValue.metaType().name()));
    }
}

void TGxCell::SetAsDateTime(double AValue)
{
    // An existing date or time format is kept. Otherwise the value decides: 2.5 contains whole
    // days and gets index 14, 0.5 is below one day and gets 20.
    if (!GetRealStyle(uaFormat).IsDateTimeFormat())
        GetStyle().SetFormatIndex(AValue >= 1 ? 14 : 20);
    SetAsFloat(AValue);
}

void TGxCell::SetFormula(const QString &AValue)
{
    const TGxCustomGrid &grid = Grid();
    AssignFormula(AValue, -1, -1, !grid.IsUpdating() && grid.CanAutoCalculate());
}

bool TGxCell::IsFormula() const
{
    // True as well when only the column has a formula, so a true answer does not promise that the
    // cell has formula code of its own.
    if (TGxValue::IsFormula())
        return true;
    const TGxGridColumn *column = Grid().ColumnIfAny(FCol);
    return column && column->GetHasFormula();
}

void TGxCell::ValueChanged()
{
    TGxCustomGrid &grid = Grid();
    // Either state ends gxsReset, so CheckLoad does not fetch the value again. The grid is
    // notified even during a batch update; only the base class's handling is held back.
    FValueState = grid.State() == gsLoading ? gxsLoaded : gxsModified;
    if (!grid.IsUpdating())
        TGxValue::ValueChanged();
    grid.CellValueChangedNotify(*this);
}

void TGxCell::CheckLoad() const
{
    TGxCustomGrid &grid = Grid();
    // Loading happens only for client cells that were never given a value, and only in delayed
    // mode.
    if (!grid.DelayLoadMode() || FValueState != gxsReset || !IsClientCell())
        return;
    const TGridState previous = grid.State();
    // Makes ValueChanged mark the value as loaded and not as modified. The old state is put back
    // on the error path too, or later edits would pass for loaded data.
    grid.SetGridState(gsLoading);
    try {
        grid.DoDelayLoadCellValue(const_cast<TGxCell &>(*this));
    } catch (...) {
        grid.SetGridState(previous);
        throw;
    }
    grid.SetGridState(previous);
}

void TGxCell::Calculate()
{
    if (TGxFormulaCode *code = GetFormulaCode())
        code->Calculate();
}

void TGxCell::CopyValue(TGxCell &ACell)
{
    if (!ACell.CanCopyValue())
        return;
    // A source still waiting for its value would otherwise look empty and wipe this cell.
    ACell.CheckLoad();
    switch (ACell.ValueType()) {
    case zvtNull:
        return FreeValue(false);
    case zvtNumber:
        return SetAsFloat(ACell.GetAsFloat());
    case zvtString:
        return SetAsString(ACell.GetAsString());
    case zvtInteger:
        return SetAsInteger(ACell.GetAsInteger());
    case zvtBoolean:
        return SetAsBoolean(ACell.GetAsBoolean());
    case zvtFormula:
        return AssignFormula(*ACell.GetFormulaCode(), ACell.GetCol(), ACell.GetRow(), !Grid().IsUpdating());
    }
}

void TGxCell::CopyStyle(TGxCell &ASource)
{
    // The style is assigned, not shared, so later changes to the source do not show here. A source
    // without a style clears this cell's own.
    if (const TGxGridStyle *source = ASource.OwnStyle())
        SetStyle(*source);
    else if (TGxGridStyle *style = OwnStyle())
        style->Clear();
    SetImageIndex(ASource.GetImageIndex());
}

void TGxCell::CopyCell(TGxCell &ACell, TGxGridPasteMode APasteMode, bool AEditMode)
{
    if (AEditMode) {
        if (!CanEdit())
            return;
        const auto &command = TGxGridCommandFactory::Instance().CopyCellCommand;
        if (Grid().SupportCommand() && command)
            return Grid().ExecuteCommand(command(*this, ACell, APasteMode));
    }
    // Normal mode copies value and style, value mode just the value, and any other mode just the
    // style.
    if (APasteMode == pmPasteNormal || APasteMode == pmPasteValue)
        CopyValue(ACell);
    if (APasteMode != pmPasteValue)
        CopyStyle(ACell);
}

void TGxCell::Assign(TGxCell &ASource)
{
    CopyValue(ASource);
    CopyStyle(ASource);
}

// Hands over what has to survive when one cell object takes another's place; value and style are
// not part of it.
void TGxCell::MoveExtrasFrom(TGxCell &AOld)
{
    TakeNotesAndDependents(AOld);
    SetData(AOld.Data());
    // Without this the old cell's destructor would ask the grid to free data that now belongs to
    // this cell.
    AOld.SetData(nullptr);
    for (TGxCellPropState state : {cpsHasName, cpsBindFieldName, cpsHasPostil})
        SetPropState(state, AOld.PropStates().Contains(state));
    // Has to happen while AOld is alive, as its destructor sets the references still pointing to
    // it to null.
    ReplaceDependentsRef(&AOld, this);
}

QString TGxCell::Postil() const
{
    return PropStates().Contains(cpsHasPostil) ? GetNoteValue(QStringLiteral("@Postil")) : QString();
}

void TGxCell::SetPostil(const QString &AValue)
{
    if (AValue == Postil())
        return;
    // Postil reads the note only when this flag is set; an empty text clears the flag and still
    // overwrites the stored note.
    SetPropState(cpsHasPostil, !AValue.isEmpty());
    SetNoteValue(QStringLiteral("@Postil"), AValue);
    Invalidate();
}

QString TGxCell::RefName() const
{
    // Counts from 1 at the first cell that is not fixed, so fixed rows and columns do not shift
    // the names.
    return ColRowToRefName(GetClientCol() + 1, GetClientRow() + 1);
}

namespace GxCellNeighbours {

TGxCell *MainCellAt(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TGxCell &cell = AGrid.GetCells(ACol, ARow);
    // A neighbour inside a union is answered as the union's main cell, whichever of its cells was
    // hit.
    return cell.Union() ? &cell.Union()->MainCell() : &cell;
}

} // namespace GxCellNeighbours

TGxCell *TGxCell::LeftCell() const
{
    return FCol == 0 ? nullptr : GxCellNeighbours::MainCellAt(Grid(), FCol - 1, GetRow());
}

TGxCell *TGxCell::UpsideCell() const
{
    return GetRow() == 0 ? nullptr : GxCellNeighbours::MainCellAt(Grid(), FCol, GetRow() - 1);
}

TGxCell *TGxCell::RightCell() const
{
    // Right is the first column past the union: one covering columns 2 to 4 has Right 5, and the
    // neighbour is looked up there.
    const std::int32_t right = Union() ? Union()->BoundsRect().Right : FCol + 1;
    return right >= Grid().ColCount() ? nullptr : GxCellNeighbours::MainCellAt(Grid(), right, GetRow());
}

TGxCell *TGxCell::UndersideCell() const
{
    const std::int32_t bottom = Union() ? Union()->BoundsRect().Bottom : GetRow() + 1;
    return bottom >= Grid().RowCount() ? nullptr : GxCellNeighbours::MainCellAt(Grid(), FCol, bottom);
}

QString TGxCell::Name() const
{
    return PropStates().Contains(cpsHasName) ? Grid().NameCells().GetCellName(*this) : QString();
}

void TGxCell::SetName(const QString &AValue)
{
    Grid().NameCells().SetCellName(*this, AValue);
    // Set after SetCellName, so the flag keeps its old value if that raises. The destructor relies
    // on it to remove the cell from the list.
    SetPropState(cpsHasName, !AValue.isEmpty());
}

QString TGxCell::BindFieldName() const
{
    return PropStates().Contains(cpsBindFieldName) ? Grid().BindFieldCells().GetCellName(*this) : QString();
}

void TGxCell::SetBindFieldName(const QString &AValue)
{
    Grid().BindFieldCells().SetCellName(*this, AValue);
    SetPropState(cpsBindFieldName, !AValue.isEmpty());
    Grid().BindFieldNameChanged(*this, AValue);
}

void TGxCell::SetImageIndex(std::int32_t AValue)
{
    // Also spares a cell the rare block when CopyStyle passes on an unchanged index.
    if (AValue == GetImageIndex())
        return;
    RareFields().ImageIndex = AValue;
    ImageIndexChanged();
    Invalidate();
}

void TGxCell::SetData(void *AValue)
{
    // Setting null on a cell without the rare block has nothing to erase, so the block is not
    // allocated for it.
    if (AValue || FRare)
        RareFields().Data = AValue;
}

void TGxCell::SetUnion(TUnion *AValue)
{
    if (AValue || FRare)
        RareFields().Union = AValue;
}

void *TGxCell::TRareFields::operator new(std::size_t ASize)
{
    return plat::AllocateSmallObject(ASize);
}

void TGxCell::TRareFields::operator delete(void *APointer, std::size_t ASize)
{
    plat::ReleaseSmallObject(APointer, ASize);
}

TGxCell::TRareFields &TGxCell::RareFields()
{
    if (!FRare)
        FRare = std::make_unique<TRareFields>();
    return *FRare;
}

void TGxCell::FormulaChanged()
{
    ValueChanged();
    Invalidate();
}

// Formula code is both made and released through the grid; it must go back through FreeFormulaCode
// and not be deleted here.
TGxFormulaCode *TGxCell::CreateFormulaCode(const QString &AFormula, TGxFormulaCode *AOldCode)
{
    return Grid().CompileFormula(this, AFormula, AOldCode);
}

void TGxCell::FreeFormulaCode(TGxFormulaCode *ACode)
{
    Grid().FreeFormulaCode(ACode);
}

void TGxCell::SetMouseCapture(bool ACapture)
{
    TGxCustomGrid &grid = Grid();
    if (ACapture)
        grid.SetMouseCaptureCell(this);
    else if (grid.MouseCaptureCell() == this)
        grid.SetMouseCaptureCell(nullptr);
}

void TGxCell::CancelMode()
{
    EndEdit(false, true);
}

void TGxCell::BeginEdit(bool)
{
    Grid().SetEditingFlag(true);
    Grid().Selection().SetSelecting(false);
}

void TGxCell::EndEdit(bool, bool)
{
    TGxCustomGrid &grid = Grid();
    // Editing goes on while the editor reports an error or is locked, so a caller cannot assume
    // that it has ended.
    if (grid.Editor().HasError() || grid.Editor().UpdateLocked())
        return;
    grid.SetEditingFlag(false);
    Invalidate();
}

QWidget *TGxCell::GetEditorControl()
{
    // A control supplied by the grid's callback goes before the default editor.
    if (QWidget *control = Grid().DoGetCellEditor(Coord()))
        return control;
    return Grid().DefaultEditor();
}

bool TGxCell::IsEditing() const
{
    const TGxEditor &editor = Grid().Editor();
    // Both tests are needed: the editor belongs to the grid, so it may be visible for another cell
    // or hidden while still tied to this one.
    return editor.isVisible() && editor.Cell() == this;
}

bool TGxCell::CanEditAcceptKey(QChar &AKey)
{
    return Grid().DoCanEditAcceptKey(AKey);
}

void TGxCell::ButtonClick()
{
    Grid().DoCellButtonClick(FCol, GetRow());
}

QRect TGxCell::GetViewRect() const
{
    // Uses the bounds the grid reports for the cell, not just its own column and row.
    return Grid().CalcRangeRect(Grid().GetCellBounds(*this));
}
