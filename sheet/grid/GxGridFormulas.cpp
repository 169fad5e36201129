/*
 * Keeps a grid's formulas as compiled tokens together with their last values. CreateFormula
 * compiles text into an item without calculating it; a later read calculates the value if it is
 * not valid, and CalculateAll does so for the whole list. Reset clears FValueValid, while
 * Calculate and SetValue set it, and all reads depend on that flag. Evaluation goes through the
 * engine, whose callbacks TGxDataGridFormulas ties to the cells and events of its grid.
 */
#include "GxGridFormulas.h"

#include "Exception.h"
#include "GxArea.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxExceptionReporter.h"
#include "GxFormulaCalcGraph.h"
#include "GxFormulaFunction.h"
#include "GxFormulaFunctionCaller.h"
#include "GxFormulaName.h"
#include "GxGridCalcExpress.h"
#include "GxGridRange.h"
#include "GxStdFunctionList.h"
#include "GxValue.h"

#include <QtCore/QVariant>

// TGxGridFormulaItem ---------------------------------------------------------

QString TGxGridFormulaItem::GetFormula() const
{
    TGxGridCalcExpress *engine = FOwner.CalcExpress();
    // The text is rebuilt from the tokens, so it follows references changed by OffsetRef or
    // ReplaceRef. Without an engine it is empty.
    return engine ? engine->BuildFormula(FTokens) : QString();
}

void TGxGridFormulaItem::NotifyDependents()
{
    if (FCell)
        FCell->QueueDependents();
}

// Reading is calculating: the formulas this one reads are brought up to
// date first, one at a time, so long chains never nest deep.
void TGxGridFormulaItem::EnsureValue() const
{
    // The cast lets a const read fill the cached value. Calculation can throw, and the GetValue
    // overloads let that reach their caller, unlike GetText and GetValueType.
    if (!FValueValid)
        FormulaCalcGraph().CalcOnTheSpot(const_cast<TGxGridFormulaItem &>(*this));
}

void TGxGridFormulaItem::GetValue(QString &AValue) const
{
    EnsureValue();
    AValue = TGxGridCalcExpress::ConvertToString(FValue, true);
}

void TGxGridFormulaItem::GetValue(long double &AValue) const
{
    EnsureValue();
    AValue = TGxGridCalcExpress::ConvertToFloat(FValue);
}

void TGxGridFormulaItem::GetValue(bool &AValue) const
{
    EnsureValue();
    AValue = TGxGridCalcExpress::ConvertToBoolean(FValue);
}

void TGxGridFormulaItem::GetValue(TGxFormulaValue &AValue) const
{
    EnsureValue();
    AValue = FValue;
}

void TGxGridFormulaItem::GetValue(QVariant &AValue) const
{
    EnsureValue();
    AValue = TGxGridCalcExpress::ConvertToVariant(FValue);
}

void TGxGridFormulaItem::GetText(QString &AText) const
{
    // Cleared first, so a failed calculation is reported and leaves an empty text.
    AText.clear();
    try {
        EnsureValue();
        AText = TGxGridCalcExpress::ConvertToString(FValue, false);
    } catch (const std::exception &error) {
        ReportGxException(error);
    }
}

// Stores a result without running the formula. The tokens stay, so after a Reset the next read
// calculates again; the other SetValue overloads work alike.
void TGxGridFormulaItem::SetValue(const QString &AValue)
{
    SetFormulaString(FValue, AValue);
    FValueValid = true;
}

void TGxGridFormulaItem::SetValue(long double AValue)
{
    SetFormulaNumber(FValue, AValue);
    FValueValid = true;
}

void TGxGridFormulaItem::SetValue(bool AValue)
{
    SetFormulaBoolean(FValue, AValue);
    FValueValid = true;
}

void TGxGridFormulaItem::SetValue(const TGxFormulaValue &AValue)
{
    FValue = AValue;
    FValueValid = true;
}

TGxFormulaValueType TGxGridFormulaItem::GetValueType() const
{
    try {
        EnsureValue();
    } catch (const std::exception &error) {
        ReportGxException(error);
        // A formula that fails to calculate has no type to give, so it counts as null.
        return fvNull;
    }
    return FValue.ValueType;
}

void TGxGridFormulaItem::CopyFrom(const TGxFormulaCode &ASour)
{
    const auto *source = dynamic_cast<const TGxGridFormulaItem *>(&ASour);
    TGxGridCalcExpress *engine = FOwner.CalcExpress();
    // Only the tokens are copied; the value and its valid flag stay as they were.
    if (source && engine)
        engine->CopyTokens(source->FTokens, FTokens);
}

void TGxGridFormulaItem::OffsetRef(std::int32_t ASheetIndex, std::int32_t AOffsetCol, std::int32_t AOffsetRow)
{
    if (TGxGridCalcExpress *engine = FOwner.CalcExpress())
        engine->OffsetRef(FTokens, ASheetIndex, AOffsetCol, AOffsetRow);
}

void TGxGridFormulaItem::GetRefList(std::vector<TGxObject *> &AList) const
{
    if (TGxGridCalcExpress *engine = FOwner.CalcExpress())
        engine->GetRefList(FTokens, AList);
}

void TGxGridFormulaItem::ReplaceRef(TGxValue *AOldRef, TGxValue *ANewRef)
{
    if (TGxGridCalcExpress *engine = FOwner.CalcExpress())
        engine->ReplaceRef(FTokens, AOldRef, ANewRef);
}

bool TGxGridFormulaItem::HasDateTimeFunc(bool &AHasDateFunc, bool &AHasTimeFunc) const
{
    TGxGridCalcExpress *engine = FOwner.CalcExpress();
    // Without an engine the result is false and both flags keep the caller's values.
    return engine && engine->HasDateTimeFunc(FTokens, AHasDateFunc, AHasTimeFunc);
}

void TGxGridFormulaItem::Calculate()
{
    // Being entered again before EndCalc means the formula depends on itself, as when A1 reads B1
    // and B1 reads A1.
    if (IsCalculating()) {
        // Marked valid before the throw, so the next read takes the stored value instead of
        // running into the cycle again.
        FValueValid = true;
        EndCalc(true);
        throw EFormulaCycleRef(FCell ? FCell->GetCol() : -1, FCell ? FCell->GetRow() : -1);
    }
    BeginCalc();
    try {
        FOwner.Evaluate(*this);
        FValueValid = true;
        // Runs inside the try and before EndCalc, so an exception from the handler counts as a
        // failed calculation.
        if (OnChange)
            OnChange();
    } catch (...) {
        FValueValid = true;
        // Without this the item would still count as calculating, and its next Calculate would
        // report a cycle.
        EndCalc(true);
        throw;
    }
    // An error value is passed on as a failure, just like an exception.
    EndCalc(FValue.ValueType == fvError);
}

void TGxGridFormulaItem::Reset()
{
    if (IsCalculating())
        ReportGxException(EPlainError(QStringLiteral("公式正在被计算")));
    // The tokens are kept, so the next read evaluates the formula afresh.
    FValueValid = false;
    ClearFormulaValue(FValue);
    FValue.VArray.reset();
}

// Lists the formulas this one reads directly, not those further down the chain. Plain values are
// left out, and duplicates are not removed here.
void TGxGridFormulaItem::GetPrecedents(std::vector<TGxFormulaCode *> &AList) const
{
    std::vector<TGxObject *> refs;
    GetRefList(refs);
    const auto addCode = [&AList](const TGxValue &AValue) {
        if (TGxFormulaCode *code = AValue.GetFormulaCode())
            AList.push_back(code);
    };
    for (TGxObject *ref : refs) {
        if (const auto *value = dynamic_cast<const TGxValue *>(ref))
            addCode(*value);
        else if (const auto *area = dynamic_cast<const TGxArea *>(ref))
            area->ForEachExistingValue(addCode);
    }
}

// TGxGridFormulas --------------------------------------------------------------

TGxGridFormulas::~TGxGridFormulas()
{
    // TGxDataGridFormulas has already emptied the list in its own destructor, while its engine was
    // alive; then nothing is left to do here.
    ClearFormulas();
}

// Returns null when there is no engine. A reused item is recompiled in place and keeps its address
// and its position in the list; a new one goes to the end.
TGxGridFormulaItem *TGxGridFormulas::CreateFormula(const QString &AFormula, TGxGridFormulaItem *AReuse,
                                                   bool ARaiseError, TGxValue *ACell)
{
    if (!FCalcExpress)
        return nullptr;
    TGxGridFormulaItem *item = AReuse;
    if (item) {
        item->SetCell(ACell);
    } else {
        FItems.push_back(std::make_unique<TGxGridFormulaItem>(*this, ACell));
        item = FItems.back().get();
        // The item remembers its own position, so RemoveFormula can erase it without a search.
        item->FPlace = std::prev(FItems.end());
    }
    try {
        FCalcExpress->Compile(AFormula, item->Tokens(), GetSheetIndex(), ARaiseError);
    } catch (...) {
        // A new item that fails to compile is taken out again. A reused one existed before the
        // call and stays in the list.
        if (!AReuse)
            RemoveFormula(item);
        throw;
    }
    // Drops the value of the former formula; the new one is calculated when it is first read.
    item->Reset();
    return item;
}

// Destroys the item, so the caller's pointer is dead afterwards. Null, codes of another class and
// items of another list are ignored.
void TGxGridFormulas::RemoveFormula(TGxFormulaCode *AItem)
{
    auto *item = dynamic_cast<TGxGridFormulaItem *>(AItem);
    if (item && &item->FOwner == this)
        FItems.erase(item->FPlace);
}

// A cell still holding one of the items gives it back through its grid,
// so that no cell keeps a freed code.
void TGxGridFormulas::ClearFormulas()
{
    while (!FItems.empty()) {
        TGxGridFormulaItem *item = FItems.front().get();
        TGxValue *cell = item->Cell();
        // The cell may have moved on to another code, and then its value must not be freed.
        if (cell && cell->GetFormulaCode() == item)
            cell->FreeValue(false);
        // If FreeValue already removed the item, the front is now a different one, whose cell has
        // not yet been told. Otherwise it is popped here, so every pass shortens the list.
        if (!FItems.empty() && FItems.front().get() == item)
            FItems.pop_front();
    }
}

TGxGridFormulaItem *TGxGridFormulas::GetItem(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        return nullptr;
    // Steps through the list from the front, so the cost grows with the index.
    return std::next(FItems.begin(), AIndex)->get();
}

void TGxGridFormulas::Evaluate(TGxGridFormulaItem &AItem)
{
    const TGxValue *cell = AItem.Cell();
    // The owner is given in client coordinates, or as -1, -1 for a formula without a cell.
    const TGxSheetCellCoord owner{GetSheetIndex(), cell ? cell->GetClientCol() : -1, cell ? cell->GetClientRow() : -1};
    FCalcExpress->Execute(AItem.Tokens(), AItem.ValueRef(), owner, false);
}

void TGxGridFormulas::CalculateAll()
{
    // A call made from within the pass, for instance by an OnChange handler, returns at once
    // instead of starting a second pass.
    if (FIsCalculating)
        return;
    FIsCalculating = true;
    // Clears the flag even when a formula throws; left set, it would block every later
    // CalculateAll.
    struct TDone
    {
        bool &Flag;
        ~TDone() { Flag = false; }
    } done{FIsCalculating};
    // All are reset before any is calculated. If the first formula reads the last, it then gets a
    // fresh value and not the one from the previous pass.
    for (const auto &item : FItems)
        item->Reset();
    for (auto it = FItems.begin(); it != FItems.end();) {
        // Steps on before Calculate, so the loop does not depend on this item still being in the
        // list afterwards. An exception ends the pass, and the formulas not reached are calculated
        // when read.
        TGxGridFormulaItem &item = **it++;
        item.Calculate();
    }
}

// AFlag picks the token queue's member to test, so one method serves both columns and rows. The
// marked items are all reset before the first is calculated, since they may read one another.
void TGxGridFormulas::UpdateMarked(bool TGxTokenQueue::*AFlag)
{
    std::vector<TGxGridFormulaItem *> marked;
    for (const auto &item : FItems) {
        if (item->Tokens().*AFlag)
            marked.push_back(item.get());
    }
    for (TGxGridFormulaItem *item : marked)
        item->Reset();
    for (TGxGridFormulaItem *item : marked)
        item->Calculate();
}

void TGxGridFormulas::UpdateColumns()
{
    UpdateMarked(&TGxTokenQueue::FHasFunctionColumn);
}

void TGxGridFormulas::UpdateRows()
{
    UpdateMarked(&TGxTokenQueue::FHasFunctionRow);
}

void TGxGridFormulas::EndUpdate(bool ACalcAll)
{
    // Held at 0, so an extra call cannot push the lock below zero. With a lock of 2 the first call
    // only lowers it to 1, and the second may calculate.
    FUpdateLock = std::max(FUpdateLock - 1, 0);
    if (FUpdateLock == 0 && ACalcAll)
        CalculateAll();
}

TGxUserFunctionList *TGxGridFormulas::UserFunctions() const
{
    // Needs an engine to be set, as do StdFunctions and Names; only CreateFormula checks for one.
    return FCalcExpress->UserFunctions();
}

const TGxStdFunctionList &TGxGridFormulas::StdFunctions() const
{
    return FCalcExpress->Functions();
}

TGxFormulaNameList &TGxGridFormulas::Names() const
{
    return FCalcExpress->Names();
}

// TGxDataGridFormulas ----------------------------------------------------------

TGxDataGridFormulas::TGxDataGridFormulas(TGxCustomDataGrid &AGrid)
    : TGxGridFormulas(nullptr),
      FGrid(AGrid),
      FUserFunctions(std::make_unique<TGxUserFunctionList>()),
      FOwnEngine(std::make_unique<TGxGridCalcExpress>())
{
    // The base starts with a null engine because FOwnEngine is built after it; the engine is
    // handed over here, before any formula can be compiled.
    FOwnEngine->SetUserFunctions(FUserFunctions.get());
    SetCalcExpress(FOwnEngine.get());
    BindEngineEvents();
}

// The items go while the engine that built them still exists.
TGxDataGridFormulas::~TGxDataGridFormulas()
{
    ClearFormulas();
}

void TGxDataGridFormulas::BindEngineEvents()
{
    TGxGridCalcExpress &engine = *FOwnEngine;
    // The grid stands alone, so every sheet name resolves to -1.
    engine.OnGetSheetIndex = [](const QString &, std::int32_t &AIndex) { AIndex = -1; };
    engine.OnGetSheetName = [this](std::int32_t, QString &AName) { AName = FGrid.windowTitle(); };
    // Past the largest sheet a reference names no cell: the rows up to it
    // would each take a slot of the grid's row list.
    engine.OnGetRefObject = [this](std::int32_t, std::int32_t ACol, std::int32_t ARow, TGxValue *&AObj) {
        constexpr std::int32_t MaxRefCols = 16384, MaxRefRows = 1048576;
        // Column 16383 is the last one accepted, and 16384 gives null. References count from the
        // first client cell, so with one fixed column and row (0, 0) is grid cell (1, 1).
        AObj = ACol < 0 || ARow < 0 || ACol >= MaxRefCols || ARow >= MaxRefRows
                   ? nullptr
                   : &FGrid.GetCells(ACol + FGrid.FixedColCount(), ARow + FGrid.FixedRowCount());
    };
    engine.OnGetAreaObject = [this](std::int32_t, const TGxAreaRecord &AArea, TGxArea *&AObj) {
        // QRect includes both corner points, so an area from column 0 to 2 is three columns wide.
        AObj = FGrid.MakeClientRange(QRect(QPoint(AArea.Left, AArea.Top), QPoint(AArea.Right, AArea.Bottom)));
    };
    engine.OnGetNameValue = [this](TGxFormulaName &AName) { DoGetNameValue(AName); };
    engine.OnForArea = [this](std::int32_t, std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight,
                              std::int32_t ABottom, const std::function<void(TGxValue &)> &AFunc) {
        FGrid.ForExistingClientCells(QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom)), AFunc);
    };
    engine.OnCallDynamicFunction = [this](TGxFormulaFunctionCaller &ACaller, TGxFormulaValue &AResult) {
        // Cleared first, so a call that nobody answers yields an empty result and not a leftover
        // one.
        AResult = TGxFormulaValue();
        FGrid.DoCallFunction(ACaller, AResult);
    };
}

void TGxDataGridFormulas::DoGetNameValue(TGxFormulaName &AName)
{
    if (FGrid.OnFormulaGetNameValue)
        FGrid.OnFormulaGetNameValue(AName);
}

// TGxDataGridColumnFormulas ----------------------------------------------------

void TGxDataGridColumnFormulas::Calculate(std::int32_t ARow)
{
    // Stored before the pass because DoGetNameValue reads it while the formulas run. CalculateAll
    // resets every item, so no value from the former row survives.
    FCalcRowIndex = ARow;
    CalculateAll();
}

void TGxDataGridColumnFormulas::DoGetNameValue(TGxFormulaName &AName)
{
    // Column names carry negative IDs: -1 stands for column 0 and -3 for column 2.
    const std::int32_t col = -AName.ID() - 1;
    // Both tests must hold for the name to be read from the cell in the current row. Any other
    // name goes to the event.
    if (AName.ID() < 0 && Grid().IsColumnName(AName.Name())) {
        Grid().GetCells(col, FCalcRowIndex).GetFormulaValue(AName.Value());
        return;
    }
    if (Grid().OnColumnFormulaGetNameValue)
        Grid().OnColumnFormulaGetNameValue(AName);
}
