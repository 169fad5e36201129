#pragma once
// A designed template on a real form layout for the designer command tests:
// the sales order template bound to the one grid "sheet1" (12 × 16) of a
// page layout, the design view's history attached to that grid, the command
// facade over both, questions answered by a recording reporter. A snapshot
// holds what an undo must restore: the template JSON, the grid stream and
// the sheet list's names.

#include "OrviUserTemplateCommandHelper.h"

#include "FormLayoutTestKit.h"

#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviReporter.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"
#include "../../../model/services/tests/TemplateFixture.h"

#include <QtCore/QBuffer>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace designercmdtest {

struct TDesignSnapshot
{
    QString TemplateJson;
    QByteArray GridStream;
    QStringList SheetNames;

    friend bool operator==(const TDesignSnapshot &, const TDesignSnapshot &) = default;
};

// Loads a page layout of the one grid "sheet1" (12 × 16) with the history
// attached, and binds the template's tables to it; the grid, or none when
// the layout did not load.
inline TGxCustomDataGrid *LoadSalesOrderSheet(formlayouttest::TParentFormLayout &ALayout, TOrviUserTemplate &ATemplate,
                                              TVornGridCommandHistory &AHistory)
{
    formlayouttest::RegisterAll();
    formlayouttest::Load(ALayout, formlayouttest::StyleStream(QStringLiteral("page"), {QStringLiteral("sheet1")}, {},
                                                              [](TGxCustomDataGrid &AGrid) {
                                                                  AGrid.SetColCount(12);
                                                                  AGrid.SetRowCount(16);
                                                              }));
    TGxCustomDataGrid *grid = ALayout.FindGrid(QStringLiteral("sheet1"));
    if (!grid)
        return nullptr;
    grid->SetCommandHistory(&AHistory);
    AHistory.SetMaxCount(10);
    for (TOrviTableMap *table : ATemplate.TableMaps())
        table->GridName = QStringLiteral("sheet1");
    for (const auto &field : *ATemplate.GetMasterTableMap())
        if (field->Col >= 0)
            field->SetGridName(QStringLiteral("sheet1"));
    TOrviUserTemplateDesignHelper::FixedupTemplateTableMapedGrid(ATemplate, &ALayout.GridManager());
    return grid;
}

class TDesignerCmdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid = LoadSalesOrderSheet(Layout, *Template, History);
        ASSERT_NE(Grid, nullptr);
        Helper.Init(&History, Template.get(), &Layout);
        Helper.OnGetIsChanged = [this] { return IsChanged; };
        Helper.OnSetIsChanged = [this](bool AValue) { IsChanged = AValue; };
        Helper.OnUpdateView = [this](void *) { ++UpdateCount; };
    }
    void TearDown() override { Grid->SetCommandHistory(nullptr); }

    TDesignSnapshot Snapshot() const
    {
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        Grid->SaveToStream(stream, true);
        QStringList names;
        TOrviGridSheetHelper::ForAllGrid(&Layout.ContentSheetInfoList(),
                                         [&](TGxCustomDataGrid &AGrid) { names << AGrid.objectName(); });
        return {Template->SaveToJson()->AsJson(), stream.data(), names};
    }
    // Runs the step, then checks that undo gives back the state from before
    // it and redo the state after it.
    void ExpectRoundTrip(const std::function<void()> &AStep)
    {
        const TDesignSnapshot before = Snapshot();
        AStep();
        const TDesignSnapshot after = Snapshot();

        History.Undo();
        ExpectSnapshot(before, "undo");
        History.Redo();
        ExpectSnapshot(after, "redo");
    }

    void ExpectSnapshot(const TDesignSnapshot &AExpected, const char *AWhen) const
    {
        SCOPED_TRACE(AWhen);
        const TDesignSnapshot now = Snapshot();
        EXPECT_EQ(now.TemplateJson, AExpected.TemplateJson);
        EXPECT_TRUE(now.GridStream == AExpected.GridStream);
        EXPECT_EQ(now.SheetNames, AExpected.SheetNames);
    }
    QStringList UndoList() const
    {
        QStringList list;
        History.GetUndoList(list);
        return list;
    }
    TOrviTableMap *Table(const QString &ACaption) const { return Template->FindTableMapByCaption(ACaption); }
    TOrviFieldMap *Field(const QString &ATable, const QString &ACaption) const
    {
        const TOrviTableMap *table = Table(ATable);
        return table ? table->FindFieldMapByCaption(ACaption) : nullptr;
    }
    void Select(int ALeft, int ATop, int ARight, int ABottom) const
    {
        Grid->ChangeCurrent(QPoint(ALeft, ATop), false, true);
        Grid->SelectRange(ALeft, ATop, ARight, ABottom);
    }

    formlayouttest::TParentFormLayout Layout{true};
    TGxCustomDataGrid *Grid = nullptr;
    TVornGridCommandHistory History;
    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TOrviUserTemplateCommandHelper Helper;
    TOrviRecordingReporter Reporter{TOrviAnswer::No};
    TOrviReporterScope ReporterScope{Reporter};
    bool IsChanged = false;
    int UpdateCount = 0;
};

} // namespace designercmdtest
