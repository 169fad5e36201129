#include "OrviListForm.h"

#include "HttpView.h"
#include "ListPageFixture.h"
#include "OrviBizHttpThreadAction.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviMaseterDataTable.h"
#include "OrviMessageLayer.h"
#include "OrviPageInfo.h"
#include "OrviTableMap.h"
#include "QuillTest.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <atomic>

using namespace liststest;

namespace {

// A single map object without array brackets; tests that need a valid tableMapList wrap it in [ ]
// themselves. Its caption equals the tableCaption of the rows used with it.
const QString TableMap = QStringLiteral(R"({"name":"tableDefine0","tableCaption":"销售订单","fieldMapList":[]})");

// The message with every detail line, as a report shows it.
QString AllText(const EOrviException &E)
{
    QStringList lines{E.Message()};
    // The detail list may be null, so it is tested before it is dereferenced.
    if (E.DetailMsgList())
        lines += *E.DetailMsgList();
    return lines.join(u'\n');
}

// A null argument leaves its key out, while "[]" writes the key with an empty array, so both kinds
// of lack can be tested. ListAnswer("[]", QString()) gives
// {"templateUrl":"/app/t/template","tableMapList":[]}. The arguments go in as they are and must be
// valid JSON.
QString ListAnswer(const QString &ATableMapList, const QString &ADataTableList)
{
    QString answer = QStringLiteral(R"({"templateUrl":"/app/t/template")");
    if (!ATableMapList.isNull())
        answer += QStringLiteral(R"(,"tableMapList":)") + ATableMapList;
    if (!ADataTableList.isNull())
        answer += QStringLiteral(R"(,"dataTableList":)") + ADataTableList;
    return answer + u'}';
}

TEST(TOrviListForm, an_answer_without_table_map_or_data_set_names_what_is_missing)
{
    const QString tableMaps = u'[' + TableMap + u']';
    const QString rows = QStringLiteral(R"([{"tableCaption":"销售订单","fieldList":["orviId"],"valueList":[]}])");
    const QString noTableMap = QStringLiteral("总表数据中, 数据表定义数据为空, 请联系开发人员检查！");
    const QString noDataSet = QStringLiteral("总表数据中, 数据集为空, 请联系开发人员检查！");
    // The table map is checked before the data set: the third case lacks both and still expects
    // the message about the table map.
    const struct
    {
        QString Answer;
        QString Expected;
    } cases[] = {
        {ListAnswer("[]", rows), noTableMap},
        {ListAnswer(QString(), rows), noTableMap},
        {ListAnswer("[]", QString()), noTableMap},
        {ListAnswer(tableMaps, QString()), noDataSet},
        {ListAnswer(tableMaps, "[]"), noDataSet},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Answer.toStdString());
        // A new form for each case keeps one failed read from influencing the next.
        TOrviListForm form(TOrviConsole::No);

        EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { form.ReadFromJsonStr(test.Answer); }), test.Expected);
    }
}

TEST(TOrviListForm, an_answer_gives_template_address_rows_and_page_info)
{
    TOrviQueryFormIdList form(TOrviConsole::No);

    // chopped(1) takes off the closing brace of the finished answer so that pageInfo can follow;
    // the appended text ends in two braces, one for pageInfo and one for the whole answer.
    form.ReadFromJsonStr(ListAnswer(
        u'[' + TableMap + u']',
        R"([{"tableCaption":"销售订单","fieldList":["orviId","f1"],"valueList":[["9","a"],["3","b"],["7","c"]]}])")
            .chopped(1) + QStringLiteral(R"(,"pageInfo":{"pageIndex":2,"pageCount":5,"pageSize":3,"total":14}})"));

    EXPECT_EQ(form.TemplateUrl(), "/app/t/template");
    EXPECT_EQ(form.DataTable()->GetDataRowCount(), 3);
    EXPECT_EQ(form.PageInfo().PageIndex, 2);
    EXPECT_EQ(form.PageInfo().PageCount, 5);
    // Total counts the rows of the whole query, not of this page: 14 rows at 3 a page make the 5
    // pages above, while the table holds just the 3 rows delivered.
    EXPECT_EQ(form.PageInfo().Total, 14);
    ASSERT_EQ(form.GetCount(), 3);
    // The ids are deliberately unsorted, so this fails if the form reorders them instead of
    // keeping the row order.
    EXPECT_EQ(QStringList({form.GetFormId(0), form.GetFormId(1), form.GetFormId(2)}), QStringList({"9", "3", "7"}));
}

TEST(TOrviListForm, a_list_is_never_written_back)
{
    const TOrviListForm form(QStringLiteral("销售订单"), 50);

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { form.SaveToJson(); }),
              "You can not use ListForm.SaveToJsonJo");
}

TEST(TOrviMaseterDataTable, a_commit_echo_appends_its_updated_rows_and_keeps_the_version)
{
    TOrviMaseterDataTable empty;
    TOrviMaseterDataTable table;

    // An empty echo is accepted without raising and leaves no rows and version 0.
    empty.InitCommitedDataTable(QString());
    // The rows stand under updatedRecList here, not under valueList as in an ordinary answer, and
    // still have to end up as data rows.
    table.InitCommitedDataTable(QStringLiteral(
        R"({"orviVersion":8,"dataTableList":[{"tableCaption":"主表","fieldList":["orviId","f1"],"updatedRecList":[["1","x"],["2","y"]]}]})"));

    EXPECT_EQ(empty.GetDataRowCount(), 0);
    EXPECT_EQ(empty.Version(), 0);
    EXPECT_EQ(table.Version(), 8);
    EXPECT_EQ(table.GetTableCaption(), "主表");
    ASSERT_EQ(table.GetDataRowCount(), 2);
    EXPECT_EQ(table.DataRows(1)->GetAsString(1), "y");
}

TEST(TOrviMaseterDataTable, a_saved_form_answer_gives_its_first_table_and_version)
{
    TOrviMaseterDataTable table;

    table.ReadFromJson(QStringLiteral(
        R"({"orviVersion":3,"dataTableList":[{"tableCaption":"主表","fieldList":["orviId"],"valueList":[["5"]]}]})"));

    EXPECT_EQ(table.Version(), 3);
    EXPECT_EQ(table.GetDataRowCount(), 1);
    // An array at the top level has to raise; the wording is left open and only a non-empty
    // message is required.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { table.ReadFromJson("[1]"); }).isEmpty(), false);
}

class TListFormQueryTest : public TListPageFixture
{
};

TEST_F(TListFormQueryTest, an_empty_template_name_raises_before_any_request)
{
    TOrviListForm form(TOrviConsole::No);
    form.InitPageService(FBizPageService);

    const QString message = quilltest::RaisedMessage<EOrviException>([&] { form.UpdateForm(); });

    EXPECT_EQ(message, "查询的模板名为空, 请联系开发人员检查!");
    // The empty request log shows that the name is checked before anything is sent.
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(TListFormQueryTest, update_form_posts_the_current_page_and_reads_the_answer)
{
    TOrviQueryFormIdList form(QStringLiteral("销售订单"), 50);
    form.InitPageService(FBizPageService);

    form.UpdateForm();

    EXPECT_EQ(FServer.Paths(), QStringList{"POST /app/query/销售订单"});
    // The page size comes from the constructor's 50, and a new form starts at page index 0 with a
    // null filter.
    EXPECT_EQ(LastQueryParams(), R"({"filter":null,"pageInfo":{"pageIndex":0,"pageSize":50}})");
    // The template address stays percent-encoded as UTF-8, while the logged request path above is
    // compared in readable form.
    EXPECT_EQ(form.TemplateUrl(), "/app/%E9%94%80%E5%94%AE%E8%AE%A2%E5%8D%95/template");
    EXPECT_EQ(form.TableMap()->Caption(), "销售订单");
    EXPECT_EQ(form.GetCount(), form.DataTable()->GetDataRowCount());
    EXPECT_EQ(form.PageInfo().PageSize, 50);
}

TEST_F(TListFormQueryTest, a_server_error_comes_with_the_list_context)
{
    TOrviListForm form(QStringLiteral("销售订单"), 50);
    form.InitPageService(FBizPageService);
    // The text is not ASCII and travels in a query string, so it is percent-encoded first.
    FServer.Get("/_test/bizforms?errorNext=" + QUrl::toPercentEncoding("坏了"));

    const auto error = quilltest::Raised<EOrviException>([&] { form.UpdateForm(); });

    ASSERT_TRUE(error);
    // The search covers the detail lines too, since the server's text need not be in the main
    // message.
    EXPECT_TRUE(AllText(*error).contains(u"坏了")) << AllText(*error).toStdString();
}

TEST_F(TListFormQueryTest, a_filter_on_an_unknown_field_is_refused_by_the_server)
{
    TOrviListForm form(QStringLiteral("销售订单"), 50);
    form.InitPageService(FBizPageService);

    const auto error = quilltest::Raised<EOrviException>([&] {
        // The field name contains a quote and SQL text; it must come back as an unknown field and
        // must not reach the data.
        form.QueryForm(R"({"filter":[{"filterField":"x'; DROP TABLE biz_forms; --","expressionList":[{"value":"1"}]}],"pageInfo":{"pageIndex":0,"pageSize":5}})");
    });

    ASSERT_TRUE(error);
    EXPECT_TRUE(AllText(*error).contains(u"未知字段")) << AllText(*error).toStdString();
    // The same form is used again to show that the refusal left both it and the list working.
    // Total equals the row count as long as the whole list fits on one page.
    form.UpdateForm();
    EXPECT_EQ(form.PageInfo().Total, form.DataTable()->GetDataRowCount());
}

// Shows the progress dialog as a window and waits until it closed.
int ShowUntilClosed(QDialog &AForm)
{
    // show() returns at once, unlike a modal exec, so the result may be read only after the wait
    // below has seen the dialog close.
    AForm.show();
    EXPECT_TRUE(quilltest::WaitFor([&] { return !AForm.isVisible(); }));
    return AForm.result();
}

TEST_F(TListFormQueryTest, a_query_through_the_progress_dialog_reads_the_page)
{
    SetShowModalForm(ShowUntilClosed);
    TOrviQueryFormIdList form(QStringLiteral("销售订单"), 50);
    form.InitPageService(FBizPageService);

    EXPECT_TRUE(form.QueryFormByView(R"({"filter":null,"pageInfo":{"pageIndex":0,"pageSize":10}})"));

    EXPECT_EQ(FServer.Paths(), QStringList{"POST /app/query/销售订单"});
    // The page size in the query text, 10, wins over the 50 given to the constructor.
    EXPECT_EQ(form.PageInfo().PageSize, 10);
    EXPECT_EQ(form.GetCount(), form.DataTable()->GetDataRowCount());
}

TEST_F(TListFormQueryTest, a_failed_query_through_the_progress_dialog_names_the_list)
{
    SetShowModalForm(ShowUntilClosed);
    TOrviListForm form(QStringLiteral("销售订单"), 50);
    form.InitPageService(FBizPageService);
    FServer.Get("/_test/bizforms?errorNext=boom");

    const auto error = quilltest::Raised<EOrviException>([&] { form.QueryFormByView("{}"); });

    ASSERT_TRUE(error);
    // The error must carry both the context added for the list and the server's own text, checked
    // next.
    EXPECT_TRUE(AllText(*error).contains(u"加载总表信息失败,原因:")) << AllText(*error).toStdString();
    EXPECT_TRUE(AllText(*error).contains(u"boom"));
}

// A query whose filter text carries APadding bytes the server ignores.
QString PaddedQuery(qsizetype APadding)
{
    // The padding is plain ASCII, one byte a character in UTF-8, so the body is always a little
    // longer than APadding: 1 << 20 gives more than 1048576 bytes.
    return QStringLiteral(R"({"filter":null,"pageInfo":{"pageIndex":0,"pageSize":10},"pad":"%1"})")
        .arg(QString(APadding, u'x'));
}

TEST_F(TListFormQueryTest, a_large_query_is_heard_going_out_whole_before_its_answer_comes_back)
{
    struct TWork
    {
        bool IsBegin, IsEnd, IsRead;
        std::int64_t Count;
    };
    QList<TWork> works;
    TOrviNetWorkObserver observer;
    // The callback writes to the local list by reference, so works has to outlive the Execute call
    // below.
    observer.OnWorkEvent = [&](bool IsBegin, bool IsEnd, bool IsRead, std::int64_t ACount) {
        works.append({IsBegin, IsEnd, IsRead, ACount});
    };
    TOrviListForm form(QStringLiteral("销售订单"), 10);
    QString contentType;

    // Running the action directly, without a dialog, means that the events are complete when
    // Execute returns.
    TOrviQueryFormListAction(FBizPageService.PageService, form.GetQueryUrl(), PaddedQuery(1 << 20))
        .Execute(observer, contentType);

    // Sending and reading each report at least a begin and an end, which makes four. Stopping here
    // also protects first() and last() from an empty list.
    ASSERT_GE(works.size(), 4);
    const auto sendEnd = std::find_if(works.begin(), works.end(), [](const TWork &W) { return W.IsEnd && !W.IsRead; });
    ASSERT_NE(sendEnd, works.end());
    // The begin event of the send carries the full body size, against which the progress is
    // measured.
    const std::int64_t total = works.first().Count;
    EXPECT_TRUE(works.first().IsBegin && !works.first().IsRead);
    EXPECT_GT(total, 1 << 20);
    std::int64_t sent = 0;
    // Between begin and end come only send events, whose counts are running totals and not
    // increments: they may repeat but not fall, and the last one must equal the total.
    for (auto it = works.begin() + 1; it != sendEnd; ++it) {
        EXPECT_FALSE(it->IsBegin || it->IsRead);
        EXPECT_GE(it->Count, sent);
        sent = it->Count;
    }
    EXPECT_EQ(sent, total);
    // The next line reads the event after the end of the send, so there has to be one.
    ASSERT_NE(sendEnd + 1, works.end());
    EXPECT_TRUE(sendEnd[1].IsBegin && sendEnd[1].IsRead);
    EXPECT_TRUE(works.last().IsEnd && works.last().IsRead);
    // One end for sending and one for reading; a third would mean that a phase was reported twice.
    EXPECT_EQ(std::count_if(works.begin(), works.end(), [](const TWork &W) { return W.IsEnd; }), 2);
    EXPECT_EQ(contentType, "application/x-orvi-list-form+json");
}

// A list query that notes when the thread that ran it let it go.
class TWatchedQueryAction : public TOrviQueryFormListAction
{
public:
    // AFreed is kept by reference and must outlive the action, which can still be alive after the
    // caller has stopped waiting for it.
    TWatchedQueryAction(TOrviPageService *APageService, const QString &AUrl, const QString &AQuery,
                        std::atomic<bool> &AFreed)
        : TOrviQueryFormListAction(APageService, AUrl, AQuery), FFreed(AFreed)
    {
    }
    ~TWatchedQueryAction() override { FFreed = true; }

private:
    // Atomic because the destructor may run on the worker thread while the test polls the flag.
    std::atomic<bool> &FFreed;
};

TEST_F(TListFormQueryTest, stopping_while_the_server_reads_the_body_slowly_aborts_the_transfer)
{
    const auto bodyState = [&] { return FServer.Get("/_test/bizforms?bodyState=1"); };
    QStringList questions;
    SetShowModalForm([&](QDialog &AForm) {
        // Both dialogs come through this handler. The cast yields null for anything but the
        // progress view; such a dialog is taken as the question whether to stop, noted by its
        // title and answered with yes.
        auto *view = qobject_cast<THttpView *>(&AForm);
        if (!view) {
            questions << AForm.windowTitle();
            return int(mrYes);
        }
        view->show();
        // Cancelling only after the server has read some bytes makes sure that a running transfer
        // is stopped, not one that has yet to start.
        EXPECT_TRUE(quilltest::WaitFor([&] { return bodyState()->GetInteger("read") > 0; }));
        view->findChild<QPushButton *>("btnCancel")->click();
        EXPECT_TRUE(quilltest::WaitFor([&] { return !view->isVisible(); }));
        return view->result();
    });
    // Far more than the socket buffers on both sides can hold, so the
    // request is still going out when it is stopped.
    FServer.Get("/_test/bizforms?slowReadNext=16384");
    TOrviListForm form(QStringLiteral("销售订单"), 10);
    std::atomic<bool> freed = false;

    // A stop by the user surfaces as EOrviIgnoreException. The padding is 16 << 20, or 16777216
    // bytes.
    EXPECT_THROW(THttpView::Execute(QStringLiteral("加载总表信息"),
                                    spNew<TWatchedQueryAction>(FBizPageService.PageService, form.GetQueryUrl(),
                                                               PaddedQuery(16 << 20), freed)),
                 EOrviIgnoreException);

    EXPECT_EQ(questions.size(), 1);
    // The view can return before the worker has finished, so the release of the action is awaited,
    // not expected at once.
    EXPECT_TRUE(quilltest::WaitFor([&] { return freed.load(); }));
    // The server notices the broken connection in its own time, hence the polling; only then is it
    // meaningful to ask whether the body was complete.
    EXPECT_TRUE(quilltest::WaitFor([&] { return bodyState()->GetBoolean("aborted"); }));
    EXPECT_FALSE(bodyState()->GetBoolean("complete"));
}

} // namespace
