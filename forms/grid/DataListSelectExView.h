#pragma once
// The typing popup of a list-select cell: a borderless drop-down under the
// cell that lists a list-select data interface's rows for the text typed so
// far. Every request runs in the background through the query helper and
// asks for 20 rows; only the last request's result reaches the view, on the
// main thread. Once every row of a text is loaded, a longer text that begins
// with it narrows the list locally (TOrviLocalFuzzySearcher); a shorter or
// different one asks the server again. An interface none of whose fields
// the server searches gets the text as a row filter on its return field.
// With one searchable field the chosen record's text is proposed to the
// editor, which echoes it back once without a new search.
//
// The view keeps every received row until it goes (at most 20 a request,
// for the popup's life); the rows handed out by GetSelect are the caller's.
// Closed, the view detaches its result event and deletes itself (with its
// drop-down) later from the event loop, so a holder keeps it in a QPointer.
// Main thread only.

#include "DataListSelectBaseView.h"
#include "OrviFieldType.h"
#include "OrviTemplateFuncClientEventAnalyser.h"

#include <Rect.h>

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TOrviBizObjectSet;
class TOrviDataSpecResult;
class TOrviDataTable;
class TOrviFormPopuper;
class TOrviGridBizObject;
class TOrviPageInfo;

class TOrviLocalFuzzySearcher
{
public:
    // The set and fields are borrowed.
    TOrviLocalFuzzySearcher(TOrviBizObjectSet &ADataListDataSet, std::vector<TOrviBizField *> AFuzzyFieldList);

    // The text the loaded rows were requested with.
    void StartWith(const QString &AFuzzTextTag);
    // Accepts a non-empty text that the loaded rows cover: any text after an
    // empty tag, else one longer than the tag that begins with it. Accepted,
    // each record shows when a fuzzy field's text contains AFuzzText
    // (case-sensitive) and hides otherwise.
    bool FuzzySearch(const QString &AFuzzText);

private:
    bool Accepts(const QString &AFuzzText) const;
    bool Matches(TOrviGridBizObject &ARecord, const QString &AFuzzText) const;

    bool FIsEmptyTag = true;
    QString FFuzzTextTag;
    TOrviBizObjectSet &FDataListDataSet;
    std::vector<TOrviBizField *> FFuzzyFieldList;
};

// The popup's analyser: that of every pick dialog.
class TOrviDataListClientEventAnalyser : public TOrviTemplateFuncClientEventAnalyser
{
public:
    using TOrviTemplateFuncClientEventAnalyser::TOrviTemplateFuncClientEventAnalyser;
};

class TDataListSelectExView : public TDataListSelectBaseView
{
    Q_OBJECT
public:
    static constexpr int PopupPageSize = 20;
    static constexpr int MaxPopupWidth = 600;
    static constexpr int MaxPopupHeight = 300;

    // The chosen rows in a table of the result's columns, or none.
    using TSelectDataRowProc = std::function<void(std::unique_ptr<TOrviDataTable> ADataTable)>;
    using TNotifyProc = std::function<void(TDataListSelectExView &ASender)>;
    using TOrviAutoCompeteTextEvent = std::function<void(TDataListSelectExView &ASender, const QString &AText)>;

    explicit TDataListSelectExView(QWidget *AOwner = nullptr);
    ~TDataListSelectExView() override;

    // Opens as the typing popup at AOwnerRect (screen coordinates of the
    // cell) and searches AFilterText. The helper, which must have a query
    // body, is borrowed and must outlive the view.
    void PopupAndFilter(const plat::TRect &AOwnerRect, TOrviListSelectSpecQueryHelper &AQueryHelper,
                        const QString &AFilterText, TSelectDataRowProc ACallBackWhenOK, TNotifyProc ACallbackOnClose);
    void FuzzySearch(const QString &AFilterText);
    // Whether a shown record has AText in one of the fuzzy fields.
    bool IsValidFuzzyText(const QString &AText) const;
    void MoveNext(bool IsUp);
    // The data row of the selected record moves to ASelectDataRows.
    bool GetSelect(std::vector<std::unique_ptr<TOrviDataRow>> &ASelectDataRows);
    // Hides the drop-down and closes; a result still out shows nothing.
    void CancelPopup();
    // Enter: the chosen row (or none) to the OK callback, then closes.
    void OkSelect();
    // The next 20 rows, appended, while not all are shown.
    void LoadMore();
    // Page 0 of 20 rows, a new request.
    void Refresh() override;
    // The list as a form list exports it (the popup picks one row, so it
    // has no export of chosen rows).
    void SaveToExcel(bool IsCSV, const TspRef<IOrviExportExcelContentParams> &AExcelContentParam) override;
    TOrviClientEventAnalyser *GetClientEventAnalyser() override { return FClientEventAnalyser.get(); }

    TOrviFormPopuper *Popuper() const { return FPopuper; }
    TOrviPageInfo &PopupPageInfo() const { return *FPageInfo; }
    // Records of the list that show.
    int VisibleRecordCount() const;

    QPushButton *pnlAppend;
    TOrviAutoCompeteTextEvent OnAutoCompeteTextEvent;

protected:
    void DoRowSelected(TOrviBizObject *ABizObject) override;
    void DoScrollToEnd(TOrviBizObjectSet *ASender) override;
    // Closed by its drop-down closing up (the focus went elsewhere), the
    // popup closes as CancelPopup does.
    void closeEvent(QCloseEvent *AEvent) override;

private:
    void InitView(TOrviListSelectSpecQueryHelper &AQueryHelper);
    void LayOutAutoComplete();
    void SendRequest();
    void DoSpecResult(TOrviDataSpecResult &AResult);
    // False when the result is not to be shown.
    bool ParseFirstResult(TOrviListSelectSpecResult &ASpec);
    void TakeRows(TOrviDataTable &ADataTable);
    void BuildFuzzyFields(TOrviListSelectSpecResult &ASpec);
    void UpdateAppendState();
    // The record at a row of the list (the query row has none).
    TOrviBizObject *RecordAt(int ARow) const;
    TOrviBizObject *CurrentRecord() const;
    // The first shown record's row from AFrom on, in steps of AStep, becomes current.
    void MoveToRecordRow(int AFrom, int AStep);
    // With one fuzzy field, the record's text goes to the editor.
    void ProposeCompletion(TOrviBizObject *ABizObject);
    void RequestLocalRowFilter(const QString &AText);
    void ShowDropDown();
    QSize DropDownSize() const;
    bool HandleKey(std::uint16_t AKey);
    void ClosePopupView();

    bool FCancelPopup = false;
    bool FHasPrasedSpecResult = false;
    bool FNotSupportFuzzySearchAtServer = false;
    QString FReturnFieldName;
    TOrviFieldType FReturnFieldType = lftString;
    bool FIsAppending = false;
    bool FIsAutoCompleteMode = false;
    bool FHasShown = false;
    bool FIsClosed = false;
    // The text of the last request that was not an append.
    QString FRequestedText;
    std::vector<TOrviBizField *> FFuzzyBizFieldList;
    std::vector<std::unique_ptr<TOrviDataRow>> FDataRowBuffer;
    plat::TRect FPopupOwnerScreenRect;
    QPointer<TOrviFormPopuper> FPopuper;
    TSelectDataRowProc FCallBackWhenOK;
    TNotifyProc FCallbackOnClose;
    std::unique_ptr<TOrviPageInfo> FPageInfo;
    std::unique_ptr<TOrviLocalFuzzySearcher> FLocalFuzzySearcher;
    std::unique_ptr<TOrviDataListClientEventAnalyser> FClientEventAnalyser;
    QStringList FAutoCompeteList;
};
