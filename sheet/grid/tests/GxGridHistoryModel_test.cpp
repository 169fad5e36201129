#include "CellClassManager.h"
#include "Cells.h"
#include "GqGridModels.h"
#include "GxCell.h"
#include "GxCommandManager.h"
#include "GxCustomGrid.h"
#include "GxGridTestCells.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A table of texts and values that performs row and column changes and
// reports them, as a model behind a grid does.
class TGxTableModel : public IGqGridModel
{
public:
    void InsertRows(std::int32_t AIndex, std::int32_t ACount) override
    {
        Calls.push_back(QStringLiteral("insert rows %1 %2").arg(AIndex).arg(ACount));
        Rows += ACount;
        for (const auto &listener : Listeners)
            listener->ModelRowsChanged(AIndex, ACount, true, *this);
    }
    void InsertCols(std::int32_t AIndex, std::int32_t ACount) override
    {
        Calls.push_back(QStringLiteral("insert cols %1 %2").arg(AIndex).arg(ACount));
        Cols += ACount;
        for (const auto &listener : Listeners)
            listener->ModelColsChanged(AIndex, ACount, true, *this);
    }
    void DeleteRows(std::int32_t AIndex, std::int32_t ACount) override
    {
        Calls.push_back(QStringLiteral("delete rows %1 %2").arg(AIndex).arg(ACount));
        Rows -= ACount;
        for (const auto &listener : Listeners)
            listener->ModelRowsChanged(AIndex, ACount, false, *this);
    }
    void DeleteCols(std::int32_t AIndex, std::int32_t ACount) override
    {
        Calls.push_back(QStringLiteral("delete cols %1 %2").arg(AIndex).arg(ACount));
        Cols -= ACount;
        for (const auto &listener : Listeners)
            listener->ModelColsChanged(AIndex, ACount, false, *this);
    }
    QVariant GetCellValue(std::int32_t ACol, std::int32_t ARow) const override
    {
        const auto found = Values.find({ACol, ARow});
        return found == Values.end() ? QVariant() : found->second;
    }
    QString GetCellText(std::int32_t ACol, std::int32_t ARow) const override
    {
        const auto found = Texts.find({ACol, ARow});
        return found == Texts.end() ? QString() : found->second;
    }
    std::int32_t GetRowCount() const override { return Rows; }
    std::int32_t GetColCount() const override { return Cols; }
    void AddListener(std::shared_ptr<IGqGridModelListener> AListener) override { Listeners.push_back(std::move(AListener)); }
    void RemoveListener(const std::shared_ptr<IGqGridModelListener> &AListener) override
    {
        std::erase(Listeners, AListener);
    }

    std::int32_t Rows = 5, Cols = 5;
    std::map<std::pair<std::int32_t, std::int32_t>, QString> Texts;
    std::map<std::pair<std::int32_t, std::int32_t>, QVariant> Values;
    std::vector<std::shared_ptr<IGqGridModelListener>> Listeners;
    std::vector<QString> Calls;
};

// A cell kind that keeps what its model reports.
class TGxModelCell : public TGxCell
{
public:
    void LoadModelValue(const QVariant &AValue) override { ModelValue = AValue; }
    QVariant ModelValue{QStringLiteral("untouched")};
};

// A command of one grid that counts its runs.
class TGxRunCountingCommand : public TGxGridCommand
{
public:
    TGxRunCountingCommand(const void *AGrid, std::int32_t &ARuns) : FGrid(AGrid), FRuns(ARuns) {}

    bool BelongTo(const void *AGrid) const override { return AGrid == FGrid; }

protected:
    void Exec() override { ++FRuns; }
    void Undo() override { --FRuns; }

private:
    const void *FGrid;
    std::int32_t &FRuns;
};

} // namespace

TEST(TGqGridModelListener, a_report_creates_cells_only_for_text_or_a_value)
{
    TGxCustomGrid grid;
    auto model = std::make_shared<TGxTableModel>();
    grid.SetModel(model);
    model->Texts[{1, 1}] = QStringLiteral("text");
    model->Values[{2, 1}] = 7;
    grid.GetCells(3, 1).SetValue(QStringLiteral("old"));

    model->Listeners.front()->ModelCellsChanged(1, 1, 4, 1, *model);

    EXPECT_EQ(grid.GetCells(1, 1).GetText(), QStringLiteral("text"));
    TGxCell *cell = nullptr;
    ASSERT_TRUE(grid.SeekCell(2, 1, cell));
    EXPECT_TRUE(cell->GetText().isEmpty());
    EXPECT_EQ(grid.GetCells(3, 1).GetText(), QString()); // an existing cell takes the empty text
    EXPECT_FALSE(grid.SeekCell(4, 1, cell));
    EXPECT_EQ(GxCreatedCellCount(grid), 3);
}

TEST(TGqGridModelListener, a_cell_kind_bound_to_the_model_takes_its_values)
{
    TGxCustomGrid grid;
    auto model = std::make_shared<TGxTableModel>();
    grid.SetModel(model);
    static const TGxCellClassOf<TGxModelCell> modelCellClass(QStringLiteral("TGxModelCell"));
    grid.CellClass().SetColCellClass(2, modelCellClass);
    model->Values[{2, 1}] = 7;
    auto &existing = static_cast<TGxModelCell &>(grid.GetCells(2, 2));

    model->Listeners.front()->ModelCellsChanged(2, 1, 2, 2, *model);

    EXPECT_EQ(static_cast<TGxModelCell &>(grid.GetCells(2, 1)).ModelValue, QVariant(7));
    EXPECT_TRUE(existing.ModelValue.isNull()); // an existing cell takes Null
}

TEST(TGqGridModelListener, row_and_column_edits_go_through_the_model_and_come_back)
{
    TGxCustomGrid grid;
    auto model = std::make_shared<TGxTableModel>();
    grid.SetModel(model);
    model->Texts[{2, 3}] = QStringLiteral("new");
    std::vector<QString> inserted;
    grid.OnInsertRow = [&](TGxCustomGrid *, std::int32_t AIndex, std::int32_t ACount) {
        inserted.push_back(QStringLiteral("%1 %2").arg(AIndex).arg(ACount));
    };

    grid.InsertRow(3, 2, true); // the model is told the index as given
    grid.InsertCol(2, 1);
    grid.DeleteCol(2, 1);
    grid.DeleteRow(4, 1);

    EXPECT_EQ(model->Calls, (std::vector<QString>{QStringLiteral("insert rows 3 2"), QStringLiteral("insert cols 2 1"),
                                                  QStringLiteral("delete cols 2 1"), QStringLiteral("delete rows 4 1")}));
    EXPECT_EQ(inserted, std::vector<QString>{QStringLiteral("3 2")});
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.GetCells(2, 3).GetText(), QStringLiteral("new"));
}

TEST(TGqGridModelListener, a_model_replaced_or_outliving_its_grid_loses_the_listener)
{
    auto model = std::make_shared<TGxTableModel>();
    auto other = std::make_shared<TGxTableModel>();
    {
        TGxCustomGrid grid;
        grid.SetModel(model);
        grid.SetModel(model);
        EXPECT_EQ(model->Listeners.size(), 1U);
        grid.SetModel(nullptr);
        EXPECT_TRUE(model->Listeners.empty());
        grid.SetModel(model);
        grid.SetModel(other);
        EXPECT_TRUE(model->Listeners.empty());
        EXPECT_EQ(other->Listeners.size(), 1U);
    }
    EXPECT_TRUE(other->Listeners.empty());
}

TEST(TGxGridCommandHistory, commands_run_through_the_attached_history_or_at_once)
{
    TGxCustomGrid grid;
    std::int32_t runs = 0;
    EXPECT_FALSE(grid.SupportCommand());
    grid.ExecuteCommand(std::make_unique<TGxRunCountingCommand>(&grid, runs));
    EXPECT_EQ(runs, 1);

    TVornGridCommandHistory history;
    grid.SetCommandHistory(&history);
    grid.ExecuteCommand(std::make_unique<TGxRunCountingCommand>(&grid, runs));
    history.Undo();

    EXPECT_TRUE(grid.SupportCommand());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(history.Count(), 1);
}

TEST(TGxGridCommandHistory, a_grid_takes_its_commands_out_of_a_history_it_leaves)
{
    TVornGridCommandHistory history, next;
    TGxCustomGrid other;
    std::int32_t runs = 0;
    {
        TGxCustomGrid grid;
        grid.SetCommandHistory(&history);
        other.SetCommandHistory(&history);
        grid.ExecuteCommand(std::make_unique<TGxRunCountingCommand>(&grid, runs));
        other.ExecuteCommand(std::make_unique<TGxRunCountingCommand>(&other, runs));
        grid.SetCommandHistory(&next); // leaves the first history
        EXPECT_EQ(history.Count(), 1);
        grid.ExecuteCommand(std::make_unique<TGxRunCountingCommand>(&grid, runs));
        EXPECT_EQ(next.Count(), 1);
    }
    EXPECT_EQ(next.Count(), 0); // the grid went
    {
        auto gone = std::make_unique<TVornGridCommandHistory>();
        other.SetCommandHistory(gone.get());
    }
    EXPECT_FALSE(other.SupportCommand()); // the history went
}

namespace {

// An insert-row command that inserts directly and deletes on undo.
class TGxInsertRowsCommand : public TGxGridCommand
{
public:
    TGxInsertRowsCommand(TGxCustomGrid &AGrid, std::int32_t AIndex, std::int32_t ACount)
        : FGrid(AGrid), FIndex(AIndex), FCount(ACount)
    {
    }

    bool BelongTo(const void *AGrid) const override { return AGrid == &FGrid; }

protected:
    void Exec() override { FGrid.DoInsertRow(FIndex, false, FCount); }
    void Undo() override { FGrid.DoDeleteRow(FIndex, FCount); }

private:
    TGxCustomGrid &FGrid;
    std::int32_t FIndex, FCount;
};

} // namespace

TEST(TGxGridCommandHistory, row_edits_become_one_undo_step_each_while_the_factory_has_the_command)
{
    TGxGridCommandFactory &factory = TGxGridCommandFactory::Instance();
    const TGxGridCommandFactory saved = factory;
    factory.InsertRowCommand = [](TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACount,
                                  bool) -> std::unique_ptr<TGxGridCommand> {
        return std::make_unique<TGxInsertRowsCommand>(AGrid, ARow, ACount);
    };
    factory.DeleteRowCommand = {};
    TGxCustomGrid grid;
    TVornGridCommandHistory history;
    auto model = std::make_shared<TGxTableModel>();
    grid.SetModel(model);
    grid.SetCommandHistory(&history);

    grid.InsertRow(2, 3, false);
    const std::int32_t inserted = grid.RowCount();
    history.Undo();
    const std::int32_t undone = grid.RowCount();
    grid.DeleteRow(2, 1); // no delete command: the model has it

    factory = saved;
    EXPECT_EQ(inserted, 8);
    EXPECT_EQ(undone, 5);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(model->Calls, std::vector<QString>{QStringLiteral("delete rows 2 1")});
}
