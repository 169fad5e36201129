// A form list answer of 10,000 rows x 20 columns (8 CJK texts, 4 integers,
// 3 floats, 2 dates, a boolean, "orviId" and "orviVersion"; about 3.5 MB of
// text) read into a list form (goal ≤ 400 ms, peak memory ≤ 5 x the text;
// the peak is the process's, reported beside the text size).

#include "OrviDataTable.h"
#include "OrviFormActionExecutor.h"
#include "OrviListForm.h"

#include <JsonNode.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

QString ListAnswerText(int ARows)
{
    QStringList fields;
    for (int i = 0; i < 8; ++i)
        fields << QStringLiteral("\"t%1\"").arg(i);
    fields << "\"i0\"" << "\"i1\"" << "\"i2\"" << "\"i3\"" << "\"n0\"" << "\"n1\"" << "\"n2\"" << "\"d0\"" << "\"d1\""
           << "\"b0\"" << "\"orviId\"" << "\"orviVersion\"";
    QString rows;
    rows.reserve(ARows * 360);
    for (int row = 0; row < ARows; ++row) {
        rows += row ? QStringLiteral(",[") : QStringLiteral("[");
        for (int i = 0; i < 8; ++i)
            rows += QStringLiteral("\"销售订单客户名称%1号\",").arg(row % 997 + i);
        rows += QStringLiteral("%1,%2,%3,%4,").arg(row).arg(row * 7).arg(row % 13).arg(-row);
        rows += QStringLiteral("%1.25,%2.5,0.%3,").arg(row).arg(row % 101).arg(row % 9 + 1);
        rows += QStringLiteral("\"2024-03-%1\",\"2024-04-%1 10:20:30\",").arg(row % 28 + 1, 2, 10, QChar(u'0'));
        rows += QStringLiteral("%1,\"%2\",%3]").arg(row % 2 ? "true" : "false").arg(100000 + row).arg(row % 5);
    }
    return QStringLiteral(R"({"templateUrl":"t","tableMapList":[{"name":"tableDefine0","tableCaption":"销售订单","fieldMapList":[]}],)"
                          R"("dataTableList":[{"tableCaption":"销售订单","fieldList":[)") +
           fields.join(u',') + QStringLiteral(R"(],"valueList":[)") + rows +
           QStringLiteral(R"(]}],"pageInfo":{"pageIndex":0,"pageCount":1,"pageSize":10000,"total":10000}})");
}

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ListFormRead(benchmark::State &AState)
{
    const QByteArray text = ListAnswerText(10000).toUtf8();
    for (auto _ : AState) {
        TOrviListForm form(TOrviConsole::No);
        form.ReadFromJson(plat::TJsonNode::ParseUtf8(text));
        benchmark::DoNotOptimize(form.DataTable()->GetDataRowCount());
    }
    AState.counters["text_MB"] = double(text.size()) / 1e6;
    AState.counters["peak_MB"] = double(PeakKiB()) / 1024;
}
BENCHMARK(BM_ListFormRead)->Unit(benchmark::kMillisecond);

} // namespace
