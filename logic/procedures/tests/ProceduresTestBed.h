#pragma once
// Data-source procedures in a test: a business view that gives tables of
// the running form by name and finds the template's tables, selection
// dialogs answered from a queue, and a run of a procedure's executor whose
// continuation records what an expression reads for each row.

#include "OrviDataSrcProcedure.h"
#include "OrviDataSrcSelectViews.h"
#include "OrviFitlerInfo.h"
#include "OrviModalForm.h"
#include "OrviResourceRule.h"
#include "logic/LogicTestBed.h"

#include <QtWidgets/QDialog>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace procedurestest {

// The view's tables are made on request by name; its business classes are
// the template's tables by name.
class TDataSrcTestView : public logictest::TLogicTestView
{
public:
    TDataSrcTestView(const QString &ATemplateName, IOrviBizTemplate &ATemplate)
        : TLogicTestView(ATemplateName), FTemplate(ATemplate)
    {
    }

    std::map<QString, std::function<std::unique_ptr<TOrviDataTable>()>> Tables;
    // What BuildSrcDataTable was asked: "<table>|<filter>|<include hidden>".
    QStringList TableRequests;
    TOrviBizPageService BizPageService;

    using TLogicTestView::BuildSrcDataTable;
    std::unique_ptr<TOrviDataTable> BuildSrcDataTable(const QString &ABizClassName,
                                                      const IOrviFitlerInfo &AFitlerInfo) override
    {
        TableRequests << ABizClassName + u'|' + AFitlerInfo.GetFilter() + u'|' +
                             (AFitlerInfo.GetIsIncludeHideRow() ? u'1' : u'0');
        const auto found = Tables.find(ABizClassName);
        return found == Tables.end() ? nullptr : found->second();
    }
    IOrviBizClass *FindBizClass(const QString &ABizClassName) override
    {
        return FTemplate.FindBizClassByName(ABizClassName);
    }
    TOrviBizPageService CreateBizPageService() override { return BizPageService; }

private:
    IOrviBizTemplate &FTemplate;
};

// A table of one integer column "数量" holding AValues.
inline std::unique_ptr<TOrviDataTable> QuantityTable(const std::vector<int> &AValues)
{
    auto table = std::make_unique<TOrviDataTable>();
    table->AddColumn(QStringLiteral("qty"), QStringLiteral("数量"), lftInteger);
    for (const int value : AValues)
        table->AddDataRow()->SetAsInt64(0, value);
    return table;
}

// Both selection dialogs, answered in turn from Answers (the chosen row
// indexes, or none for cancel); a dialog asked with no answer left
// cancels. Installed for the object's life.
class TDialogAnswers
{
public:
    TDialogAnswers()
    {
        SetDataTableSelectView([this](const TOrviBizPageService &, bool, std::vector<int> &ASelectDataRows,
                                      TOrviDataTable &, TOrviTableMap &, const QString &ATemplateName) {
            Asked << ATemplateName;
            return Answer(ASelectDataRows);
        });
        SetDataListSelectView([this](const TOrviBizPageService &, TOrviListSelectSpecResult *&,
                                     IOrviListSelectSpecQuery &, std::vector<int> &ASelectDataRows, bool) {
            Asked << QStringLiteral("list");
            return Answer(ASelectDataRows);
        });
    }
    ~TDialogAnswers()
    {
        SetDataTableSelectView({});
        SetDataListSelectView({});
    }
    TDialogAnswers(const TDialogAnswers &) = delete;
    TDialogAnswers &operator=(const TDialogAnswers &) = delete;

    std::deque<std::optional<std::vector<int>>> Answers;
    // The template names the table dialog was asked with; "list" for the list-select dialog.
    QStringList Asked;

private:
    bool Answer(std::vector<int> &ASelectDataRows)
    {
        if (Answers.empty())
            return false;
        const std::optional<std::vector<int>> answer = Answers.front();
        Answers.pop_front();
        if (answer)
            ASelectDataRows = *answer;
        return answer.has_value();
    }
};

// Message layers answered with Result instead of shown; their texts in Shown.
class TModalAnswer
{
public:
    explicit TModalAnswer(int AResult) : Result(AResult)
    {
        SetShowModalForm([this](QDialog &AForm) {
            Shown << AForm.windowTitle();
            return Result;
        });
    }
    ~TModalAnswer() { SetShowModalForm({}); }
    TModalAnswer(const TModalAnswer &) = delete;
    TModalAnswer &operator=(const TModalAnswer &) = delete;

    int Result;
    QStringList Shown;
};

struct TSourceRun
{
    bool Step = false;
    // The values of the expressions as text for each run of the rest of the block, joined by "/".
    QStringList Seen;
};

// Runs the procedure's executor in AContext; the rest of the block reads AExpressions.
inline TSourceRun RunSource(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                            const QStringList &AExpressions)
{
    TSourceRun run;
    const TspRef<IOrviProcedureExecutor> executor = AProcedure.CreateExecuter();
    executor->Init(AContext);
    executor->SetOnNextExectueEvent([&run, &AExpressions](IOrviCodeBlockContext &ARowContext) {
        QStringList values;
        for (const QString &expression : AExpressions)
            values << TOrviPropValueConvert::ToStr(ARowContext.CalcExpression(expression));
        run.Seen << values.join(u'/');
        return true;
    });
    run.Step = executor->Execute(nullptr);
    return run;
}

inline TSourceRun RunSource(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                            const QString &AExpression)
{
    return RunSource(AProcedure, AContext, QStringList{AExpression});
}

} // namespace procedurestest
