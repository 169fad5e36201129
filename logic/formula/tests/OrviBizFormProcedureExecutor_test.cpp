/*
 * Checks how a data source step drives the steps below it in a graph block: once per row with the
 * row reachable as "q" in expressions, once when it makes no table, and not at all for an empty
 * table. The fixture builds one such graph, and each test adjusts its two procedures before
 * running the block. The order of work is read from View.Records, and IsBound tells whether "q" is
 * still known to the script engine afterwards.
 */
#include "OrviBizFormProcedureExecutor.h"

#include "GxFormulaName.h"
#include "OrviGraphCodeBlock.h"
#include "logic/LogicTestBed.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace logictest;

namespace {

// A graph: the start step, the source "S" of test rows below it and the
// action "A" below the source, whose parameter n is "q.数量".
class TDataSrcExecutorTest : public TLogicFixture
{
protected:
    TDataSrcExecutorTest()
    {
        auto source = Make<TTestSourceProcedure>(QStringLiteral("S"));
        // Kept before the move, because the block owns the procedure from then on; the pointer is
        // valid as long as Block is.
        Source = source.get();
        auto action = Make<TTestActionProcedure>(QStringLiteral("A"));
        action->Params.AddParamBind(QStringLiteral("n"), QStringLiteral("q.数量"), false);
        Action = action.get();
        Block.AddDefalut(std::move(source));
        // The source sits at step "execute1", and the action is linked below it.
        Block.AddLinkItem(Block.ExecuteList().Find("execute1"), std::move(action), 2);
    }

    bool IsBound(const QString &AName) const
    {
        std::int32_t index = -1;
        return Context->GetScriptEngine().Names().Find(AName, index);
    }

    TOrviGraphCodeBlock Block;
    TTestSourceProcedure *Source = nullptr;
    TTestActionProcedure *Action = nullptr;
};

} // namespace

TEST_F(TDataSrcExecutorTest, the_rest_of_the_block_runs_once_per_row_with_the_row_in_expressions)
{
    Source->RowCount = 3;

    EXPECT_TRUE(Block.Execute(Handler, *Context));

    EXPECT_EQ(View.Records, (QStringList{"S", "A:n=1", "A:n=2", "A:n=3"}));
    // The row's name must not outlast the run, or later expressions could still resolve it.
    EXPECT_FALSE(IsBound("q"));
}

TEST_F(TDataSrcExecutorTest, the_first_row_the_rest_answers_false_for_stops_the_rows)
{
    Source->RowCount = 3;
    int runs = 0;
    // Answers true on run 1 and false on run 2, so the third row is never reached.
    Action->OnExecute = [&] { return ++runs < 2; };

    EXPECT_FALSE(Block.Execute(Handler, *Context));

    EXPECT_EQ(View.Records, (QStringList{"S", "A:n=1", "A:n=2"}));
    EXPECT_FALSE(IsBound("q"));
}

TEST_F(TDataSrcExecutorTest, a_table_without_rows_runs_nothing_and_goes_on)
{
    Source->RowCount = 0;

    EXPECT_TRUE(Block.Execute(Handler, *Context));

    EXPECT_EQ(View.Records, QStringList{"S"});
}

TEST_F(TDataSrcExecutorTest, without_a_table_the_rest_runs_once)
{
    Source->MakesTable = false;
    // The parameter reads "q.数量", and without a table there is no row to give "q" a value.
    Action->Params.Clear();

    EXPECT_TRUE(Block.Execute(Handler, *Context));

    EXPECT_EQ(View.Records, (QStringList{"S", "A"}));
}

TEST_F(TDataSrcExecutorTest, the_name_is_removed_when_an_error_passes)
{
    Source->RowCount = 2;
    Action->OnExecute = []() -> bool { throw std::runtime_error("boom"); };

    // The action's std::runtime_error reaches the caller as an EOrviException.
    EXPECT_THROW(Block.Execute(Handler, *Context), EOrviException);

    EXPECT_FALSE(IsBound("q"));
}

TEST_F(TDataSrcExecutorTest, without_a_continuation_the_source_only_answers)
{
    auto source = Make<TTestSourceProcedure>(QStringLiteral("S"));
    source->RowCount = 3;
    // A condition block simply holds the procedure and links nothing below it, so even three rows
    // record a single "S".
    TOrviConditionCodeBlock block;
    block.AddProcedure(std::move(source));

    EXPECT_TRUE(block.Execute(Handler, *Context));

    EXPECT_EQ(View.Records, QStringList{"S"});
}

TEST_F(TDataSrcExecutorTest, an_action_goes_on_only_after_it_succeeded)
{
    auto stop = Make<TTestActionProcedure>(QStringLiteral("stop"));
    stop->Answer = false;
    TOrviGraphCodeBlock block;
    block.AddDefalut(std::move(stop));
    block.AddLinkItem(block.ExecuteList().Find("execute1"), Make<TTestActionProcedure>(QStringLiteral("after")), 2);

    EXPECT_FALSE(block.Execute(Handler, *Context));

    EXPECT_EQ(View.Records, QStringList{"stop"});
}
