/*
 * Runs the drop-down that completes text typed into an editor: it asks a query helper for rows,
 * lists them in a grid and hands the chosen row to a callback. FuzzySearch decides for each text
 * whether the loaded rows can be narrowed in place or a new request is due. Results arrive in
 * DoSpecResult, which takes over the rows, fills or extends the list, proposes a completion and
 * shows the popup. Choosing and cancelling both end in ClosePopupView, which acts only once and
 * cuts the link to the helper.
 */
#include "DataListSelectExView.h"

#include "ErrorView.h"
#include "GxCustomDataGrid.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataSpecQueryHelper.h"
#include "OrviDataSpecResult.h"
#include "OrviDataTable.h"
#include "OrviExportExcel.h"
#include "OrviFilterItem.h"
#include "OrviFormatDateTime.h"
#include "OrviGridBizObjectSet.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviListSelectFieldMap.h"
#include "OrviPageInfo.h"
#include "OrviPopupMenuView.h"
#include "OrviQueryInfo.h"
#include "OrviTableMap.h"
#include "OrviVertExBizTable.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <cmath>

namespace DataListSelectExViewP {

// The popup's body: the query's body with the popup's own page.
class TPopupQueryBody : public TOrviQueryBaseInfo
{
public:
    // Keeps references only, so it must not outlive the query info and the page info.
    TPopupQueryBody(const TOrviListSelectQueryInfo &AQueryInfo, const TOrviPageInfo &APageInfo)
        : FQueryInfo(AQueryInfo), FPageInfo(APageInfo)
    {
    }
    plat::JsonPtr SaveToJsonJo() const override
    {
        plat::JsonPtr body = FQueryInfo.SaveToJsonJo();
        // Set last, so that the body carries the popup's page.
        body->Set(QStringLiteral("pageInfo"), FPageInfo.SaveToJson());
        return body;
    }

private:
    const TOrviListSelectQueryInfo &FQueryInfo;
    const TOrviPageInfo &FPageInfo;
};

// False as well for an unknown name or a field map of another type, since the cast then gives
// null.
bool IsSupportFuzzySearch(const TOrviTableMap &ATableMap, const QString &AName)
{
    const auto *field = dynamic_cast<const TOrviListSelectFieldMap *>(ATableMap.FindFieldMap(AName));
    return field && field->IsSupportFuzzySearch;
}

// False for an empty table map, which sends the popup to the row filter instead.
bool HasServerFuzzyField(const TOrviTableMap &ATableMap)
{
    return std::any_of(ATableMap.begin(), ATableMap.end(), [](const auto &AField) {
        const auto *field = dynamic_cast<const TOrviListSelectFieldMap *>(AField.get());
        return field && field->IsSupportFuzzySearch;
    });
}

// The day's filter for a timestamp text, or a like one.
void AddReturnFieldFilter(TOrviFilterItem &AItem, TOrviFieldType AType, const QString &AText)
{
    double value = 0;
    switch (AType) {
    case lftString:
    case lftDate:
    case lftTime:
    case lftMemo:
        AItem.AddFilterExpression(lfoLike, AText, true);
        return;
    case lftTimestamp:
        // A half-typed date doesn't parse and is searched as plain text.
        if (!TOrviFormatDateTime::TryStrToDateTime(AText, value)) {
            AItem.AddFilterExpression(lfoLike, AText, true);
            return;
        }
        // Dropping the time gives the start of the day: 45000.75 becomes 45000, and the filter
        // takes everything from 45000 up to but not including 45001.
        value = std::floor(value);
        AItem.AddFilterExpression(lfoGreaterEqual, TOrviFormatDateTime::DateToStr(value), true);
        AItem.AddFilterExpression(lfoLess, TOrviFormatDateTime::DateToStr(value + 1), true);
        return;
    default:
        AItem.AddFilterExpression(lfoEqual, AText, true);
    }
}

} // namespace DataListSelectExViewP

// Local narrowing.

TOrviLocalFuzzySearcher::TOrviLocalFuzzySearcher(TOrviBizObjectSet &ADataListDataSet,
                                                 std::vector<TOrviBizField *> AFuzzyFieldList)
    : FDataListDataSet(ADataListDataSet), FFuzzyFieldList(std::move(AFuzzyFieldList))
{
}

// ATag is the text that the loaded rows were requested for; an empty one means that they are the
// full list.
void TOrviLocalFuzzySearcher::StartWith(const QString &AFuzzTextTag)
{
    FFuzzTextTag = AFuzzTextTag;
    FIsEmptyTag = AFuzzTextTag.isEmpty();
}

// The rows at hand are enough only if the new text extends the one they were loaded for. After
// "ab", "abc" is accepted, while "ab" itself, "a" and "xab" are not. Empty text is always refused.
bool TOrviLocalFuzzySearcher::Accepts(const QString &AFuzzText) const
{
    if (AFuzzText.isEmpty())
        return false;
    return FIsEmptyTag || (AFuzzText.size() > FFuzzTextTag.size() && AFuzzText.startsWith(FFuzzTextTag));
}

// One containing field is enough, and case counts. A missing cell doesn't match, and with no
// fields every record is hidden.
bool TOrviLocalFuzzySearcher::Matches(TOrviGridBizObject &ARecord, const QString &AFuzzText) const
{
    return std::any_of(FFuzzyFieldList.begin(), FFuzzyFieldList.end(), [&](TOrviBizField *AField) {
        const TOrviBizCell *cell = ARecord.GetCellByField(AField);
        return cell && cell->AsString().contains(AFuzzText, Qt::CaseSensitive);
    });
}

// False means that nothing was changed and the caller has to send a request.
bool TOrviLocalFuzzySearcher::FuzzySearch(const QString &AFuzzText)
{
    if (!Accepts(AFuzzText))
        return false;
    FDataListDataSet.BeginUpdate();
    // Goes over all records, not just the visible ones, so going from "abc" to "abd" brings back
    // rows that the first text had hidden.
    for (int index = FDataListDataSet.ObjectCount() - 1; index >= 0; --index)
        if (auto *record = dynamic_cast<TOrviGridBizObject *>(FDataListDataSet.GetBizObject(index)))
            record->SetVisible(Matches(*record, AFuzzText));
    FDataListDataSet.EndUpdate();
    return true;
}

// The popup.

TDataListSelectExView::TDataListSelectExView(QWidget *AOwner)
    : TDataListSelectBaseView(AOwner), FPageInfo(std::make_unique<TOrviPageInfo>()),
      FClientEventAnalyser(std::make_unique<TOrviDataListClientEventAnalyser>(*this))
{
    pnlAppend = new QPushButton(QStringLiteral("点击我加载更多"), pnlClient);
    pnlAppend->setObjectName(QStringLiteral("pnlAppend"));
    pnlAppend->setFlat(true);
    pnlAppend->hide();
    pnlClient->layout()->addWidget(pnlAppend);
    connect(pnlAppend, &QPushButton::clicked, this, [this] { LoadMore(); });
}

TDataListSelectExView::~TDataListSelectExView()
{
    // ClosePopupView has already done both steps below.
    if (FIsClosed)
        return;
    // The handler captures this view and would otherwise be called on a destroyed object.
    if (FQueryHelper)
        FQueryHelper->OnSyncResultEvent = {};
    if (FPopuper)
        FPopuper->deleteLater();
}

// Shows nothing itself: the popup opens with the first result that has rows. Mode, callbacks and
// owner rectangle are set before the search because handling a result depends on them.
void TDataListSelectExView::PopupAndFilter(const plat::TRect &AOwnerRect, TOrviListSelectSpecQueryHelper &AQueryHelper,
                                           const QString &AFilterText, TSelectDataRowProc ACallBackWhenOK,
                                           TNotifyProc ACallbackOnClose)
{
    FMultiSelect = false;
    FIsAutoCompleteMode = true;
    FCallBackWhenOK = std::move(ACallBackWhenOK);
    FCallbackOnClose = std::move(ACallbackOnClose);
    FPopupOwnerScreenRect = AOwnerRect;
    InitView(AQueryHelper);
    FuzzySearch(AFilterText);
}

void TDataListSelectExView::InitView(TOrviListSelectSpecQueryHelper &AQueryHelper)
{
    FQueryHelper = &AQueryHelper;
    FQueryInfo = AQueryHelper.QueryInfo();
    // Requests and searches dereference the query info without a further check, so a helper
    // without one is refused here.
    if (!FQueryInfo)
        throw EOrviException(QStringLiteral("列表选择的查询没有查询信息"));
    FQueryHelper->OnSyncResultEvent = [this](TOrviDataSpecQueryHelper &, TOrviDataSpecResult &AResult) {
        DoSpecResult(AResult);
    };
    LayOutAutoComplete();
}

void TDataListSelectExView::LayOutAutoComplete()
{
    for (QWidget *widget : {pnlSelected, pnlBottom, pnlSortTree, static_cast<QWidget *>(toolBarFunc),
                            static_cast<QWidget *>(toolBarPage)})
        widget->hide();
    splitterMain->setHandleWidth(0);
    splitterSelected->setHandleWidth(0);
    // As a plain frameless widget the view can sit inside the popup instead of being a window of
    // its own.
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    gridListValue->SetBorderStyle(bsNone);
    gridListValue->SetOptionsEx(gridListValue->OptionsEx() + TGridOptionsEx{goxHorzFullSize});
    gridListValue->SetColor(TColor(0xFFFFFF));
    gridListValue->SetOptions(gridListValue->Options() + TGridOptions{goRowSelect});
    gridListValue->SetColVisible(0, false);
    gridListValue->Selection().DisableDrag = true;
}

// Requests.

void TDataListSelectExView::SendRequest()
{
    // The body is a temporary that lives until the end of this statement.
    FQueryHelper->SyncExecute(DataListSelectExViewP::TPopupQueryBody(*FQueryInfo, *FPageInfo));
}

void TDataListSelectExView::Refresh()
{
    if (!FIsAutoCompleteMode)
        return TDataListSelectBaseView::Refresh();
    // A new search starts at the first page and by page index; LoadMore switches to row index.
    FPageInfo->PageIndex = 0;
    FPageInfo->IsUseRowIndex = false;
    FPageInfo->PageSize = PopupPageSize;
    FIsAppending = false;
    // Once all rows for this text are loaded, it becomes the base that local narrowing extends.
    FRequestedText = FQueryInfo->FuzzySearch;
    SendRequest();
}

void TDataListSelectExView::LoadMore()
{
    // The button shows only while rows are left to fetch, so its state also stops requests past
    // the end. isVisibleTo ignores whether the popup itself is on screen.
    if (!FIsAutoCompleteMode || !pnlAppend->isVisibleTo(this) || !FSpec)
        return;
    FPageInfo->IsUseRowIndex = true;
    // The zero-based index of the last loaded row: 19 when 20 rows are listed.
    FPageInfo->RowIndex = GetDataListSet()->ObjectCount() - 1;
    FPageInfo->PageSize = PopupPageSize;
    FPageInfo->PageIndex += 1;
    FIsAppending = true;
    SendRequest();
}

// Scrolling to the end does what a click on the button does, and LoadMore's own check covers the
// case that nothing is left.
void TDataListSelectExView::DoScrollToEnd(TOrviBizObjectSet *)
{
    LoadMore();
}

void TDataListSelectExView::FuzzySearch(const QString &AFilterText)
{
    // A proposed completion comes back here as if it had been typed. Each one is swallowed once;
    // otherwise a proposal would start a search, which would propose again.
    if (FAutoCompeteList.removeOne(AFilterText))
        return;
    // Narrowing in place needs the complete list. While the button shows, matching rows may still
    // be on the server, so the search goes there.
    if (FLocalFuzzySearcher && !pnlAppend->isVisibleTo(this) && FLocalFuzzySearcher->FuzzySearch(AFilterText)) {
        // The previous current row may just have been hidden, so the list goes back to the top and
        // to the first visible record.
        gridListValue->SetTopRow(gridListValue->FixedRowCount());
        MoveToRecordRow(0, 1);
    } else if (FNotSupportFuzzySearchAtServer) {
        RequestLocalRowFilter(AFilterText);
    } else {
        FQueryInfo->FuzzySearch = AFilterText;
        Refresh();
    }
    if (FPopuper && FPopuper->isVisible())
        FPopuper->raise();
}

// For queries without a field that the server can search: the text travels as a filter on the
// return column. Empty text leaves no filter, so the request brings all rows.
void TDataListSelectExView::RequestLocalRowFilter(const QString &AText)
{
    TOrviFilterManager &filters = FQueryInfo->RowFilterManager();
    filters.Clear();
    // The text must not go along as a search text too.
    FQueryInfo->FuzzySearch.clear();
    if (!AText.isEmpty()) {
        auto *item = filters.Add(std::make_unique<TOrviFilterItem>());
        item->SetField(FReturnFieldName);
        DataListSelectExViewP::AddReturnFieldFilter(*item, FReturnFieldType, AText);
    }
    Refresh();
    // The rows come for that text, though it travels as a filter.
    FRequestedText = AText;
}

// Results.

void TDataListSelectExView::DoSpecResult(TOrviDataSpecResult &AResult)
{
    auto *spec = dynamic_cast<TOrviListSelectSpecResult *>(&AResult);
    if (FIsClosed || !spec || !spec->TableMap() || !spec->DataTable())
        return;
    // The first result may only reveal how to search. ParseFirstResult has then sent a second
    // request, and these rows are dropped.
    if (!FHasPrasedSpecResult && !ParseFirstResult(*spec))
        return;
    TOrviDataTable &table = *spec->DataTable();
    // An empty answer doesn't open the drop-down, but once it has been shown, an empty answer
    // empties the list.
    if (FIsAutoCompleteMode && !FHasShown && table.GetDataRowCount() == 0)
        return;
    FSpec = spec;
    // No completion is proposed while the rows load.
    FFuzzyBizFieldList.clear();
    // Comes before loading, so that the rows belong to the view from the moment the list is
    // filled.
    TakeRows(table);
    FPageInfo->AssignKeyInfo(spec->PageInfo());
    try {
        if (FIsAppending)
            OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteAppend(
                *GetDataListSet(), table,
                [this](TOrviBizObjectSet *ASender, TOrviBizObject *ARecord, TOrviDataRow *ARow) {
                    DoRowLoaded(ASender, ARecord, ARow);
                });
        else
            ShowResult(*spec->TableMap(), table);
    } catch (const std::exception &E) {
        ShowException(E);
        return;
    }
    // Looks up fields in the loaded list, and its outcome is needed by both the completion and the
    // local searcher below.
    BuildFuzzyFields(*spec);
    // Further pages of the same search must not change the text in the editor.
    if (!FIsAppending)
        ProposeCompletion(CurrentRecord());
    FIsAppending = false;
    UpdateAppendState();
    ShowDropDown();
}

// Learns from the first result which fields can be searched and which column holds the returned
// value. False means that a new request is under way and this result must not be shown.
bool TDataListSelectExView::ParseFirstResult(TOrviListSelectSpecResult &ASpec)
{
    // Set before the request below, whose answer comes through DoSpecResult again; otherwise it
    // would be parsed as a first result and sent out once more.
    FHasPrasedSpecResult = true;
    FNotSupportFuzzySearchAtServer = !DataListSelectExViewP::HasServerFuzzyField(*ASpec.TableMap());
    if (const TOrviDataColumn *column = ASpec.DataTable()->DataColumns(ASpec.ReturnValueColumnIndex())) {
        FReturnFieldName = column->FieldName();
        FReturnFieldType = column->FieldType();
    }
    if (!FNotSupportFuzzySearchAtServer)
        return true;
    // A copy is needed: RequestLocalRowFilter clears FQueryInfo->FuzzySearch before it reads the
    // text, and a reference to it would then be empty.
    const QString typed = FQueryInfo->FuzzySearch;
    RequestLocalRowFilter(typed);
    return false;
}

// The rows move into the buffer; the table keeps listing them.
void TDataListSelectExView::TakeRows(TOrviDataTable &ADataTable)
{
    // A table that no longer owns its rows has been through here before. Taking them twice would
    // put one row under two owners and delete it twice.
    if (!ADataTable.OwnsRows())
        return;
    ADataTable.SetOwnsRows(false);
    for (int index = 0; index < ADataTable.GetDataRowCount(); ++index)
        FDataRowBuffer.emplace_back(ADataTable.DataRows(index));
}

// With server search these are the fields marked for it, otherwise only the return column, matched
// by name regardless of case. Fields that the list doesn't have are left out.
void TDataListSelectExView::BuildFuzzyFields(TOrviListSelectSpecResult &ASpec)
{
    FFuzzyBizFieldList.clear();
    TOrviVertExBizTable &list = *GetDataListSet();
    for (const auto &fieldMap : *ASpec.TableMap()) {
        const bool isFuzzy = FNotSupportFuzzySearchAtServer
                                 ? fieldMap->Name().compare(FReturnFieldName, Qt::CaseInsensitive) == 0
                                 : DataListSelectExViewP::IsSupportFuzzySearch(*ASpec.TableMap(), fieldMap->Name());
        if (TOrviBizField *field = isFuzzy ? list.FindBizFieldByName(fieldMap->Name()) : nullptr)
            FFuzzyBizFieldList.push_back(field);
    }
}

void TDataListSelectExView::UpdateAppendState()
{
    if (!FIsAutoCompleteMode)
        return;
    // Counts hidden records too, because narrowing doesn't change how many were loaded. With 50 of
    // 120 the button shows; with 120 of 120 it goes and local narrowing becomes possible.
    const bool isAllShown = GetDataListSet()->ObjectCount() >= FPageInfo->Total;
    pnlAppend->setVisible(!isAllShown);
    if (!isAllShown)
        return;
    if (!FLocalFuzzySearcher)
        FLocalFuzzySearcher = std::make_unique<TOrviLocalFuzzySearcher>(*GetDataListSet(), FFuzzyBizFieldList);
    FLocalFuzzySearcher->StartWith(FRequestedText);
}

// Records hidden by local narrowing are left out, unlike in ObjectCount.
int TDataListSelectExView::VisibleRecordCount() const
{
    TOrviVertExBizTable &list = *GetDataListSet();
    int count = 0;
    for (int index = 0; index < list.ObjectCount(); ++index)
        if (auto *record = dynamic_cast<TOrviGridBizObject *>(list.GetBizObject(index)); record && record->Visible())
            ++count;
    return count;
}

// The drop-down.

QSize TDataListSelectExView::DropDownSize() const
{
    // The columns fill the list, which spans the view once it shows; before
    // that their widths are still those of the result.
    int width = 0;
    for (int col = 0; col < gridListValue->ColCount(); ++col)
        if (gridListValue->GetColVisible(col))
            width += gridListValue->GetColWidths(col);
    width = std::max(width, this->width());
    // Room for a whole page even if fewer rows came, taking the first row's height for all: at 20
    // pixels and 10 rows that is 201, before the limit applies.
    const int height = gridListValue->GetRowHeights(0) * FPageInfo->PageSize + 1;
    return {std::min(width + 1, MaxPopupWidth), std::min(height, MaxPopupHeight)};
}

void TDataListSelectExView::ShowDropDown()
{
    // A result that arrives after a cancel must not bring the popup back.
    if (FCancelPopup)
        return;
    const plat::TRect rect = FPopupOwnerScreenRect;
    const bool isFirst = !FPopuper;
    if (isFirst) {
        FPopuper = new TOrviFormPopuper();
        FPopuper->setStyleSheet(QStringLiteral("background: white"));
        FPopuper->SetOnHandleKeyDown([this](std::uint16_t AKey, plat::TShiftState) { return HandleKey(AKey); });
        // The focus moving into the list (a click, MoveNext) keeps the drop-down.
        FPopuper->OnCanHide = [this](bool &IsCanHide) {
            const QWidget *focus = QApplication::focusWidget();
            IsCanHide = !focus || !FPopuper->isAncestorOf(focus);
        };
        FPopuper->SetChildView(this);
        // The columns fill the view's width, so it takes the result's size first.
        resize(FSpec->ViewSize().x(), FSpec->ViewSize().y());
    }
    // Later results keep the popup's size, so it doesn't jump while the user types.
    const QSize size = isFirst ? DropDownSize() : FPopuper->size();
    FPopuper->Popup([rect, size](TOrviPopupMenuView &APopup) {
        APopup.UpdatePopition(rect, size.width(), size.height());
    });
    // From now on an empty result is let through to clear the list.
    FHasShown = true;
}

void TDataListSelectExView::SaveToExcel(bool, const TspRef<IOrviExportExcelContentParams> &AExcelContentParam)
{
    TOrviFormListGridExportExcel::ExportExcel(*gridListValue, TemplateName(), {}, AExcelContentParam.get());
}

// Keys, choice and closing.

bool TDataListSelectExView::HandleKey(std::uint16_t AKey)
{
    // True means that the key is used up; false leaves it to the popup, so that ordinary typing
    // goes on.
    switch (AKey) {
    case plat::VK_RETURN:
        OkSelect();
        return true;
    case plat::VK_ESCAPE:
        CancelPopup();
        return true;
    case plat::VK_UP:
    case plat::VK_DOWN:
        MoveNext(AKey == plat::VK_UP);
        return true;
    default:
        return false;
    }
}

void TDataListSelectExView::MoveNext(bool IsUp)
{
    const int step = IsUp ? -1 : 1;
    // The search starts beside the current row and skips hidden ones: going down from 5 with 6
    // hidden lands on 7. At either end the current row stays.
    MoveToRecordRow(gridListValue->CurRow() + step, step);
    // Moves the focus into the list, which OnCanHide accepts as a reason to stay open.
    gridListValue->setFocus();
    gridListValue->update();
}

void TDataListSelectExView::DoRowSelected(TOrviBizObject *ABizObject)
{
    TDataListSelectBaseView::DoRowSelected(ABizObject);
    ProposeCompletion(ABizObject);
}

// Proposes only with exactly one searchable field, since with several it would be open whose text
// to complete.
void TDataListSelectExView::ProposeCompletion(TOrviBizObject *ABizObject)
{
    if (!FIsAutoCompleteMode || !ABizObject || FFuzzyBizFieldList.size() != 1 || !OnAutoCompeteTextEvent)
        return;
    const TOrviBizCell *cell = ABizObject->GetCellByField(FFuzzyBizFieldList.front());
    const QString text = cell ? cell->AsString() : QString();
    // Noted before the event, because the handler may change the editor's text at once and so lead
    // back into FuzzySearch.
    FAutoCompeteList << text;
    OnAutoCompeteTextEvent(*this, text);
}

// Needs an exact match, including case, and looks at hidden records as well. Before the first
// result it is false.
bool TDataListSelectExView::IsValidFuzzyText(const QString &AText) const
{
    if (!FSpec)
        return false;
    TOrviVertExBizTable &list = *GetDataListSet();
    for (int index = 0; index < list.ObjectCount(); ++index)
        for (TOrviBizField *field : FFuzzyBizFieldList)
            if (const TOrviBizCell *cell = list.GetBizObject(index)->GetCellByField(field);
                cell && cell->AsString() == AText)
                return true;
    return false;
}

// Uses a column past the fixed ones even if the current column is a fixed one. The result is null
// for a row without a record, such as a heading.
TOrviBizObject *TDataListSelectExView::RecordAt(int ARow) const
{
    TGxCustomDataGrid &grid = *gridListValue;
    return GetDataListSet()->GetCellBizObject(&grid, std::max(grid.CurCol(), grid.FixedColCount()), ARow);
}

TOrviBizObject *TDataListSelectExView::CurrentRecord() const
{
    return RecordAt(gridListValue->CurRow());
}

// AStep must not be zero, or the loop would stay on one row. If no visible record is found, the
// current row is left alone.
void TDataListSelectExView::MoveToRecordRow(int AFrom, int AStep)
{
    TGxCustomDataGrid &grid = *gridListValue;
    for (int row = AFrom; row >= 0 && row < grid.RowCount(); row += AStep)
        if (grid.GetRowVisible(row) && RecordAt(row)) {
            grid.ChangeCurrent(QPoint(std::max(grid.CurCol(), grid.FixedColCount()), row), true, true);
            return;
        }
}

// Moves the current record's row out of the buffer, so the caller owns it from here on. False if
// there is no current record or its row isn't in the buffer.
bool TDataListSelectExView::GetSelect(std::vector<std::unique_ptr<TOrviDataRow>> &ASelectDataRows)
{
    TOrviBizObject *record = CurrentRecord();
    TOrviDataRow *row = record ? RecordDataRow(*record) : nullptr;
    const auto found = std::find_if(FDataRowBuffer.begin(), FDataRowBuffer.end(),
                                    [row](const auto &ABuffered) { return row && ABuffered.get() == row; });
    // A null row never matches, so a record without a data row ends here too.
    if (found == FDataRowBuffer.end())
        return false;
    ASelectDataRows.push_back(std::move(*found));
    FDataRowBuffer.erase(found);
    return true;
}

// Return closes the popup even with nothing selected; the callback then gets a null table.
void TDataListSelectExView::OkSelect()
{
    std::vector<std::unique_ptr<TOrviDataRow>> rows;
    GetSelect(rows);
    std::unique_ptr<TOrviDataTable> chosen;
    if (!rows.empty() && FSpec && FSpec->DataTable()) {
        // Its page's table lists it without owning it.
        if (TOrviDataTable *page = rows.front()->Owner())
            page->Remove(rows.front().get());
        // release() hands the row over to the new table, which is why the old page's table has to
        // drop it first.
        chosen = TOrviDataTable::CreateInit(*FSpec->DataTable(), {rows.front().release()});
    }
    // Taken into a local so that it can run last, after the close callback, without relying on
    // this view's state.
    TSelectDataRowProc callBack = std::move(FCallBackWhenOK);
    ClosePopupView();
    if (callBack)
        callBack(std::move(chosen));
}

// The choice callback isn't called on this path; the owner hears only of the closing.
void TDataListSelectExView::CancelPopup()
{
    FCancelPopup = true;
    ClosePopupView();
}

// Closing from outside counts as a cancel. If ClosePopupView itself led here, its FIsClosed check
// ends the second pass.
void TDataListSelectExView::closeEvent(QCloseEvent *AEvent)
{
    TDataListSelectBaseView::closeEvent(AEvent);
    if (FIsAutoCompleteMode && AEvent->isAccepted())
        CancelPopup();
}

void TDataListSelectExView::ClosePopupView()
{
    if (FIsClosed)
        return;
    // Set before CloseUp, which may come back here through the close event.
    FIsClosed = true;
    if (FQueryHelper)
        FQueryHelper->OnSyncResultEvent = {};
    if (FPopuper) {
        FPopuper->CloseUp();
        // Deletion waits for the event loop because this can run inside the popup's own key
        // handler.
        FPopuper->deleteLater();
    } else {
        // No result ever opened a popup, so the view has to remove itself.
        deleteLater();
    }
    // Comes last, yet the view passed along is still alive, as its deletion is only scheduled.
    if (FCallbackOnClose)
        FCallbackOnClose(*this);
}
