/*
 * Drives the typing popup against a local test server and checks the requests it sends, the
 * records it shows and what it hands back. A test calls Serve to set the rows, Open to create the
 * view and run the first search, then Type or a view method, and finally reads the recorded
 * requests and the callback results. The view deletes itself through a deferred delete, so tests
 * flush that event explicitly before checking that it is gone. Searches run asynchronously, which
 * is why Open and Type wait for the helper to become idle.
 */
#include "DataListSelectExView.h"

#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "OrviBizObject.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataSpecQueryHelper.h"
#include "OrviDataTable.h"
#include "OrviFilterItem.h"
#include "OrviHttpThread.h"
#include "OrviPageInfo.h"
#include "OrviPopupMenuView.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"
#include "OrviSheetInfo.h"
#include "OrviVertExBizTable.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

// The typing popup over the server's list interface func_list1, whose
// fields and rows each test sets through the listInterface hook.
class DataListSelectExViewTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        RegisterSheetInfoKinds();
        Manager = std::make_unique<TOrviRunSpecManager>(nullptr, QStringLiteral("销售订单"), FBizPageService);
        Source.DataSpecName = QStringLiteral("func_list1");
        Body = std::make_unique<TOrviListSelectQueryInfo>(true);
        // Built last because it takes the manager, the source and the body, which have to exist by
        // then.
        Helper = std::make_unique<TOrviListSelectSpecQueryHelper>(*Manager, Source, Body.get());
    }
    void TearDown() override
    {
        // The view goes first, since it was opened on the helper; the helper follows, and request
        // threads are joined before the base fixture is torn down.
        if (View)
            View->CancelPopup();
        // A deferred delete normally waits for the event loop. Sending it by hand destroys the
        // view here, before Helper is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Helper.reset();
        TOrviHttpThread::JoinRunningThreads(std::chrono::seconds(10));
        TServicesFixture::TearDown();
    }

    // After a reset of the server, the interface's fields (code, fuzzy
    // unless told, of AType; name) and rows, and AHooks.
    void Serve(const QStringList &ACodes, bool IsFuzzy = true, int AType = 0, const QString &AHooks = {}) const
    {
        // Also restarts the request record that Runs reads, so counts in a test begin at its
        // latest Serve.
        FServer.Reset();
        plat::JsonPtr rows = plat::TJsonNode::Array();
        for (const QString &code : ACodes) {
            plat::JsonPtr row = plat::TJsonNode::Array();
            row->Append(plat::TJsonNode::String(code));
            row->Append(plat::TJsonNode::String(QStringLiteral("名称") + code));
            rows->Append(row);
        }
        // Only code carries isSupportFuzzySearch; name leaves it out, and the validity test relies
        // on that difference.
        const QString fields = QStringLiteral(R"([{"name":"code","caption":"编号","type":%1,"isSupportFuzzySearch":%2},)"
                                              R"({"name":"name","caption":"名称"}])")
                                   .arg(AType)
                                   .arg(IsFuzzy ? QStringLiteral("true") : QStringLiteral("false"));
        // The two-argument arg replaces both markers in one pass, so a percent sign inside the
        // fields is not taken for a marker.
        const QString list = QStringLiteral(R"({"fieldList":%1,"rowList":%2})").arg(fields, rows->AsJson());
        // Percent-encoding turns the JSON with its Chinese captions into plain ASCII, so
        // fromLatin1 loses nothing.
        Hook(QStringLiteral("listInterface=") + QString::fromLatin1(QUrl::toPercentEncoding(list)));
        if (!AHooks.isEmpty())
            Hook(AHooks);
    }
    void Open(const QString &AText)
    {
        // Nobody here owns the view: it deletes itself after closing, and the QPointer then turns
        // null.
        View = new TDataListSelectExView();
        View->InitBizPageService(FBizPageService);
        View->OnAutoCompeteTextEvent = [this](TDataListSelectExView &, const QString &AText) { Proposed << AText; };
        View->PopupAndFilter(plat::TRect{100, 100, 200, 120}, *Helper, AText,
                             [this](std::unique_ptr<TOrviDataTable> ATable) {
                                 // A null table is stored as 0, which keeps "called back with
                                 // nothing" apart from an unset Chosen, meaning never called back.
                                 Chosen = ATable ? ATable->GetDataRowCount() : 0;
                                 ChosenCode = ATable && ATable->GetDataRowCount() > 0
                                                  ? ATable->DataRows(0)->GetAsString(0)
                                                  : QString();
                             },
                             [this](TDataListSelectExView &) { ++Closed; });
        WaitForRuns();
    }
    void Type(const QString &AText)
    {
        View->FuzzySearch(AText);
        WaitForRuns();
    }
    void WaitForRuns() const
    {
        // A run that ends is not yet a result shown, so events still queued are processed after
        // the wait.
        EXPECT_TRUE(quilltest::WaitFor([this] { return !Helper->IsRunning(); }, std::chrono::seconds(20)));
        QCoreApplication::processEvents();
    }
    // The query bodies of the list runs since the last reset.
    QList<plat::JsonPtr> Runs() const
    {
        QList<plat::JsonPtr> bodies;
        for (const plat::JsonPtr &request : FServer.Requests()) {
            if (!request->GetString(QStringLiteral("path")).contains(QStringLiteral("func_list1")))
                continue;
            const plat::JsonPtr parts = request->Get(QStringLiteral("parts"));
            // The query body is the text of the multipart section named queryParams; a request
            // without parts adds nothing.
            for (int index = 0; parts && index < parts->Count(); ++index)
                if (parts->At(index)->GetString(QStringLiteral("name")) == QStringLiteral("queryParams"))
                    bodies << plat::TJsonNode::Parse(parts->At(index)->GetString(QStringLiteral("text")));
        }
        return bodies;
    }
    static int PageValue(const plat::JsonPtr &ABody, const char *AKey)
    {
        return int(ABody->Get(QStringLiteral("pageInfo"))->GetInteger(QString::fromLatin1(AKey)));
    }
    // The codes of the records that show.
    QStringList Shown() const
    {
        QStringList codes;
        TOrviVertExBizTable &list = *View->GetDataListSet();
        // Records present but not visible are skipped, so local narrowing can be seen here
        // although ObjectCount may not change.
        for (int index = 0; index < list.ObjectCount(); ++index)
            if (auto *record = dynamic_cast<TOrviGridBizObject *>(list.GetBizObject(index)); record->Visible())
                codes << View->RecordDataRow(*record)->GetAsString(0);
        return codes;
    }
    // The list row of the record AIndex.
    int RowOf(int AIndex) const
    {
        TGxCustomDataGrid &grid = *View->gridListValue;
        TOrviVertExBizTable &list = *View->GetDataListSet();
        // A record's index need not be its grid row, so the rows are searched for the one whose
        // cell in column 1 belongs to the record. The answer is -1 if no row does.
        for (int row = 0; row < grid.RowCount(); ++row)
            if (list.GetCellBizObject(&grid, 1, row) == list.GetBizObject(AIndex))
                return row;
        return -1;
    }
    static QStringList Codes(int ACount, const QString &APrefix = QStringLiteral("a"))
    {
        QStringList codes;
        for (int index = 1; index <= ACount; ++index)
            codes << APrefix + QString::number(index);
        return codes;
    }

    std::unique_ptr<TOrviRunSpecManager> Manager;
    TOrviListQueryDataSrc Source;
    std::unique_ptr<TOrviListSelectQueryInfo> Body;
    std::unique_ptr<TOrviListSelectSpecQueryHelper> Helper;
    QPointer<TDataListSelectExView> View;
    QStringList Proposed;
    // Unset until the select callback runs, then the number of rows handed over.
    std::optional<int> Chosen;
    QString ChosenCode;
    int Closed = 0;
};

} // namespace

TEST_F(DataListSelectExViewTest, typing_sends_one_request_of_twenty_rows_and_narrows_locally_once_all_are_loaded)
{
    // Three of these codes contain "a", fewer than a page of 20, so the first result is complete
    // and typing "ab" needs no second request. The local match respects case: "ab1" stays and
    // "aB2" drops out.
    Serve({QStringLiteral("ab1"), QStringLiteral("aB2"), QStringLiteral("a3"), QStringLiteral("c4")});

    Open(QStringLiteral("a"));
    const QList<plat::JsonPtr> first = Runs();
    Type(QStringLiteral("ab"));
    const int afterNarrowing = int(Runs().size());
    const QStringList narrowed = Shown();
    // Widening the text again is not answered locally: it costs the second request, whose result
    // includes "aB2".
    Type(QStringLiteral("a"));

    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0]->GetString(QStringLiteral("fuzzySearch")), QStringLiteral("a"));
    EXPECT_EQ(PageValue(first[0], "pageSize"), 20);
    EXPECT_EQ(PageValue(first[0], "pageIndex"), 0);
    EXPECT_EQ(afterNarrowing, 1);
    EXPECT_EQ(narrowed, QStringList{QStringLiteral("ab1")});
    EXPECT_EQ(Runs().size(), 2);
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("ab1"), QStringLiteral("aB2"), QStringLiteral("a3")}));
}

TEST_F(DataListSelectExViewTest, a_first_result_without_rows_opens_no_popup)
{
    Serve({QStringLiteral("c1")});

    Open(QStringLiteral("zz"));

    EXPECT_EQ(Runs().size(), 1);
    // The request did go out; only the popup is withheld, as no code contains "zz".
    EXPECT_EQ(View->Popuper(), nullptr);
}

TEST_F(DataListSelectExViewTest, the_drop_down_takes_the_result_size_first_so_its_columns_fill_600_by_300)
{
    struct TCase
    {
        int Rows;
        int Columns;
    };
    // One row with listColumns=0 and three rows with listColumns=12 must give the same size, so
    // neither count may influence it.
    for (const TCase &item : {TCase{1, 0}, TCase{3, 12}}) {
        SCOPED_TRACE(item.Columns);
        Serve(Codes(item.Rows), true, 0, QStringLiteral("listColumns=%1").arg(item.Columns));
        Open(QStringLiteral("a"));
        ASSERT_NE(View->Popuper(), nullptr);
        const TGxCustomDataGrid &grid = *View->gridListValue;

        const QSize size = View->Popuper()->size();

        // Room for 20 rows plus one pixel, capped at 300: a row height of 14 would give 281, while
        // 24 would give 481 and so 300.
        EXPECT_EQ(size.height(), std::min(grid.GetRowHeights(0) * 20 + 1, 300));
        EXPECT_EQ(size.width(), 600);
        EXPECT_TRUE(View->gridListValue->Selection().DisableDrag);
        // Each pass opens a new view, so the old one has to be closed and destroyed before View is
        // overwritten.
        View->CancelPopup();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(View.isNull());
    }
}

TEST_F(DataListSelectExViewTest, a_proposed_completion_echoed_back_once_triggers_no_search)
{
    // 25 matches exceed the page of 20, so the list is incomplete and new text has to go to the
    // server. With fewer rows a missing request would prove nothing about the echo.
    Serve(Codes(25, QStringLiteral("ab")));
    Open(QStringLiteral("ab"));
    View->MoveNext(false);
    ASSERT_FALSE(Proposed.isEmpty());
    const QString proposed = Proposed.last();

    // The editor reports the completed text back as if typed. That first echo is swallowed,
    // leaving the count at 1; the same text typed again is a real search and makes it 2.
    Type(proposed);
    const int afterEcho = int(Runs().size());
    Type(proposed);

    EXPECT_EQ(proposed, QStringLiteral("ab1"));
    EXPECT_EQ(afterEcho, 1);
    EXPECT_EQ(Runs().size(), 2);
}

TEST_F(DataListSelectExViewTest, load_more_asks_the_next_page_and_hides_once_all_rows_are_shown)
{
    Serve(Codes(25));
    Open(QStringLiteral("a"));
    // Read before the click, because loading the remaining rows hides the button. isVisibleTo asks
    // about the button relative to View, whether or not View itself is on screen.
    const bool visibleFirst = View->pnlAppend->isVisibleTo(View);

    View->pnlAppend->click();
    WaitForRuns();

    // Asserted rather than expected, since the next line indexes the second run.
    ASSERT_EQ(Runs().size(), 2);
    const plat::JsonPtr more = Runs()[1];
    EXPECT_TRUE(visibleFirst);
    EXPECT_EQ(PageValue(more, "pageIndex"), 1);
    // With 20 rows loaded the last has zero-based index 19. The page brings the other 5, making 25
    // and leaving nothing to load.
    EXPECT_EQ(PageValue(more, "rowIndex"), 19);
    EXPECT_EQ(PageValue(more, "pageSize"), 20);
    EXPECT_EQ(View->GetDataListSet()->ObjectCount(), 25);
    EXPECT_FALSE(View->pnlAppend->isVisibleTo(View));
}

TEST_F(DataListSelectExViewTest, without_server_search_the_text_filters_the_return_field_by_its_type)
{
    struct TCase
    {
        int Type;
        QString Text;
        QList<int> Operators;
        QStringList Values;
    };
    // A date text becomes two expressions, on the day itself and on the following day; the plain
    // text becomes one. Either way a single record of the three must remain.
    const QList<TCase> cases{
        {8, QStringLiteral("2025-01-15"), {3, 4}, {QStringLiteral("2025-01-15"), QStringLiteral("2025-01-16")}},
        {0, QStringLiteral("a1"), {10}, {QStringLiteral("a1")}},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Type);
        Serve({QStringLiteral("2025-01-15 10:00:00"), QStringLiteral("2025-01-16 09:00:00"), QStringLiteral("a1")},
              false, item.Type);
        // Body lives through both cases, so a filter left from the first would break the check for
        // exactly one filter in the second.
        Body->RowFilterManager().Clear();
        Open(item.Text);

        const QList<plat::JsonPtr> runs = Runs();

        ASSERT_EQ(runs.size(), 2);
        const plat::JsonPtr filters = runs[1]->Get(QStringLiteral("filter"));
        // The body is printed on failure because the assertion alone would not show which filter
        // was sent.
        ASSERT_TRUE(filters && filters->Count() == 1) << runs[1]->AsJson().toStdString();
        const plat::JsonPtr expressions = filters->At(0)->Get(QStringLiteral("expressionList"));
        ASSERT_EQ(expressions->Count(), item.Operators.size());
        for (int index = 0; index < expressions->Count(); ++index) {
            EXPECT_EQ(expressions->At(index)->GetInteger(QStringLiteral("operator")), item.Operators[index]);
            EXPECT_EQ(expressions->At(index)->GetString(QStringLiteral("value")), item.Values[index]);
        }
        EXPECT_EQ(View->GetDataListSet()->ObjectCount(), 1);
        View->CancelPopup();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DataListSelectExViewTest, keys_move_within_the_rows_keeping_the_drop_down_and_enter_hands_over_the_current_row)
{
    Serve({QStringLiteral("a1"), QStringLiteral("a2")});
    Open(QStringLiteral("a"));
    TGxCustomDataGrid &grid = *View->gridListValue;
    const int first = RowOf(0);
    const int second = RowOf(1);
    // Starts on the first record, so the move up has nowhere to go and must leave the row
    // unchanged.
    grid.ChangeCurrent(QPoint(1, first), true, true);

    View->MoveNext(true);
    const int afterUp = grid.CurRow();
    View->MoveNext(false);
    const int afterDown = grid.CurRow();
    // This second move down starts on the last row. That it stays there shows in the code handed
    // over, "a2", as afterDown was read before it.
    View->MoveNext(false);
    QCoreApplication::processEvents();
    // Noted before OkSelect, after which the popup and its view are destroyed.
    const bool isStillShown = View->Popuper()->isVisible();
    View->OkSelect();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(isStillShown);
    EXPECT_EQ(afterUp, first);
    EXPECT_EQ(afterDown, second);
    EXPECT_EQ(Chosen, 1);
    EXPECT_EQ(ChosenCode, QStringLiteral("a2"));
    EXPECT_EQ(Closed, 1);
    EXPECT_TRUE(View.isNull());
}

TEST_F(DataListSelectExViewTest, enter_with_nothing_chosen_calls_back_with_nothing)
{
    Serve({QStringLiteral("a1")});
    Open(QStringLiteral("a"));
    // Emptying the list leaves no record to choose, yet the callback must still run: Chosen
    // becomes 0 instead of staying unset.
    View->GetDataListSet()->Clear();

    View->OkSelect();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(Chosen, 0);
    EXPECT_EQ(Closed, 1);
}

TEST_F(DataListSelectExViewTest, a_result_after_cancel_shows_nothing_and_the_view_goes_once)
{
    // The delay holds the answer back for 300 ms, so both cancels come before it. Open is not used
    // because it would wait for the result.
    Serve({QStringLiteral("a1")}, true, 0, QStringLiteral("delayMs=300"));
    View = new TDataListSelectExView();
    View->InitBizPageService(FBizPageService);
    View->PopupAndFilter(plat::TRect{}, *Helper, QStringLiteral("a"), {}, [this](TDataListSelectExView &) { ++Closed; });

    View->CancelPopup();
    // The view still exists here, its deletion being deferred; a second cancel must not report
    // closing again.
    View->CancelPopup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Waits for the late answer with the view already destroyed. The helper's result event has to
    // be detached by then, or it would call into a deleted object.
    WaitForRuns();

    EXPECT_TRUE(View.isNull());
    EXPECT_EQ(Closed, 1);
    EXPECT_FALSE(Helper->OnSyncResultEvent);
}

TEST_F(DataListSelectExViewTest, a_typed_text_is_valid_when_a_record_has_it_in_a_fuzzy_field)
{
    Serve({QStringLiteral("a1"), QStringLiteral("a2")});
    Open(QStringLiteral("a"));

    // The whole value has to match: "a2" is a code, while "a" is only part of two codes. "名称a1" is
    // the full name of a record, but that field is not marked fuzzy.
    EXPECT_TRUE(View->IsValidFuzzyText(QStringLiteral("a2")));
    EXPECT_FALSE(View->IsValidFuzzyText(QStringLiteral("a")));
    EXPECT_FALSE(View->IsValidFuzzyText(QStringLiteral("名称a1")));
}

TEST_F(DataListSelectExViewTest, the_drop_down_takes_enter_escape_and_arrows_and_leaves_other_keys_to_the_editor)
{
    struct TCase
    {
        Qt::Key Key;
        bool IsTaken;
        int Closed;
        // Left unset where no selection is reported: Escape closes the view without calling the
        // select callback, whereas Return hands over one row.
        std::optional<int> Chosen;
    };
    const QList<TCase> cases{{Qt::Key_Down, true, 0, {}}, {Qt::Key_A, false, 0, {}}, {Qt::Key_Escape, true, 1, {}},
                             {Qt::Key_Return, true, 1, 1}};
    for (const TCase &item : cases) {
        SCOPED_TRACE(int(item.Key));
        Serve({QStringLiteral("a1"), QStringLiteral("a2")});
        // Closed and Chosen belong to the fixture, so without this reset one key's outcome would
        // count towards the next.
        Closed = 0;
        Chosen.reset();
        Open(QStringLiteral("a"));
        ASSERT_NE(View->Popuper(), nullptr);
        // From the first record, Down must give a row offset of 1, and the other keys 0.
        View->gridListValue->ChangeCurrent(QPoint(1, RowOf(0)), true, true);

        const bool isTaken = View->Popuper()->DoHandleKeyDown(QKeyEvent(QEvent::KeyPress, item.Key, Qt::NoModifier));
        // Measured before the flush, because Escape and Return have by now scheduled the view's
        // deletion and the grid would be gone afterwards.
        const int row = View->gridListValue->CurRow() - RowOf(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(isTaken, item.IsTaken);
        EXPECT_EQ(Closed, item.Closed);
        EXPECT_EQ(Chosen, item.Chosen);
        EXPECT_EQ(View.isNull(), item.Closed == 1);
        EXPECT_EQ(row, item.Key == Qt::Key_Down ? 1 : 0);
        // Down and A leave the view open, so it is closed here before the next pass creates
        // another.
        if (View)
            View->CancelPopup();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

