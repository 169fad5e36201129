/*
 * Gives each test a design layout built from a preset, with its history and dialogs under the
 * test's control. SetUp registers the needed classes and routes modal dialogs to Answer. Build
 * must come before the helpers that use Layout or Form; it makes the form, connects the history if
 * wanted, builds the preset and starts with an empty history. ExpectRoundTrip then runs a step and
 * compares snapshots around undo and redo.
 */
#pragma once
// The space layout designer on a shown form layout for the tests: the sales
// order template, the designer's history under the command facade (or no
// facade at all), the presets built as the layout selector builds them, the
// structure tree written as indented lines, and message boxes recorded by
// their texts and answered from a queue.

#include "SpaceLayoutTestKit.h"

#include "ContentLayoutSelector.h"
#include "DesignerCmdKit.h"
#include "DialogTexts.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviPtysRegister.h"
#include "OrviSpaceLayoutProxies.h"
#include "PageContainer.h"
#include "SpaceDesignLayout.h"

#include "GxTreeGrid.h"
#include "GxTreeNode.h"

#include <QtCore/QCoreApplication>

#include <deque>

namespace spacedesigntest {

// Installs the layouts the selector builds; loads no file.
class TDesignFormLayout : public spacelayouttest::TSpaceFormLayout, public IOrviContentInit, public IOrviContentLoader
{
public:
    using TSpaceFormLayout::TSpaceFormLayout;
    using TOrviFormLayout::EnsureContainer;

    // Passes the selector's call on to the base class, which does the actual installing.
    void InitContentLayout(TOrviFormContent *ALayout) override { TSpaceFormLayout::InitContentLayout(ALayout); }
    TOrviFormContent *LoadFromFile(const QString &) override { return nullptr; }
};

enum class TPreset { Def, MainAndDetail, MainAndPage };
enum class THistory { Facade, None };

class TSpaceDesignTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        spacelayouttest::RegisterSpaceKinds();
        // The register outlives a single test, so the proxies are added only when they are not yet
        // known.
        if (!TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(&TOrviFormControlProxy::Class))
            RegisterSpaceLayoutProxys();
        // The handler captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        SetShowModalForm([this](QDialog &AForm) { return Answer(AForm); });
    }
    void TearDown() override
    {
        SetShowModalForm({});
        // The form goes while the template, history and helper it was given still exist.
        Form.reset();
    }

    TSpaceDesignLayout &Build(TPreset APreset, THistory AHistory = THistory::Facade)
    {
        Form = std::make_unique<TDesignFormLayout>(true);
        Form->InitTemplate(Template.get());
        // With THistory::None the helper is neither initialised nor set as the form's command
        // manager.
        if (AHistory == THistory::Facade) {
            Helper.Init(&History, Template.get(), Form.get());
            Form->CommandManager = &Helper;
        }
        Form->Parent.show();
        QWidget *page = Form->EnsureContainer().Page();
        TOrviFormContent *content =
            APreset == TPreset::Def             ? TContentLayoutSelector::BuildSpaceLayout_Main(page, Form.get())
            : APreset == TPreset::MainAndDetail ? TContentLayoutSelector::BuildSpaceLayout_MainDetail(page, Form.get())
                                                : TContentLayoutSelector::BuildSpaceLayout_MainPageDetail(page, Form.get());
        Layout = dynamic_cast<TSpaceDesignLayout *>(content);
        EXPECT_NE(Layout, nullptr);
        // Whatever building the preset recorded is dropped, so undo cannot go back past the
        // finished preset and UndoList shows only the test's own steps.
        History.Clear();
        return *Layout;
    }
    // The structure tree, two spaces a level.
    QStringList TreeLines() const
    {
        QStringList lines;
        TGxTree &tree = Layout->tvSpace->Tree();
        for (int i = 0; i < tree.Count(); ++i)
            lines << QString(tree.Items(i)->Level() * 2, u' ') + tree.Items(i)->Caption();
        return lines;
    }
    // Returns the first node with this caption in tree order, or null if there is none.
    TGxTreeNode *Node(const QString &ACaption) const
    {
        TGxTree &tree = Layout->tvSpace->Tree();
        for (int i = 0; i < tree.Count(); ++i)
            if (tree.Items(i)->Caption() == ACaption)
                return tree.Items(i);
        return nullptr;
    }
    TGridDockSheetUnitView *View(int AIndex) const
    {
        return dynamic_cast<TGridDockSheetUnitView *>(Layout->UnitViewList().Items(AIndex));
    }
    TOrviDockPanel &Panel(TOrviDockPanelSide ASide) const
    {
        // The side's enum value serves as the index, so the enum and the server's panel list must
        // keep the same order.
        return *Layout->DockServer().Panels()[std::size_t(ASide)];
    }
    void Activate(QWidget *AWindow) { Layout->ViewActivated(AWindow); }
    // Posted messages run, deferred deletions happen.
    static void Flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Deferred deletions are sent explicitly, because Qt does not carry them out in
        // processEvents when no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    designercmdtest::TDesignSnapshot Snapshot() const
    {
        // One list holds the sheets as name:caption and then the view names in view order, so a
        // rename, a new caption, an added view or a changed order makes snapshots differ.
        // Positions of the views are not included.
        QStringList names;
        for (const TOrviSheetInfo *info : Form->ContentSheetInfoList())
            names << info->Name() + u':' + info->Caption();
        for (const TDockSheetUnitView *view : Layout->UnitViewList())
            names << view->objectName();
        return {Template->SaveToJson()->AsJson(), {}, names};
    }
    // Runs the step, then checks that undo gives back the state from before
    // it and redo the state after it.
    void ExpectRoundTrip(const std::function<void()> &AStep)
    {
        const designercmdtest::TDesignSnapshot before = Snapshot();
        AStep();
        Flush();
        const designercmdtest::TDesignSnapshot after = Snapshot();
        // A step that changed nothing would make the undo and redo checks meaningless, so a
        // difference is required first.
        EXPECT_FALSE(after == before);

        History.Undo();
        EXPECT_TRUE(Snapshot() == before) << "undo";
        History.Redo();
        EXPECT_TRUE(Snapshot() == after) << "redo";
    }
    QStringList UndoList() const
    {
        QStringList list;
        History.GetUndoList(list);
        return list;
    }
    // Each dialog uses up one queued answer. With one answer queued, the first dialog gets it and
    // a second one gets mrCancel, so a test queues its answers before the step that asks.
    int Answer(QDialog &AForm)
    {
        Shown << designtemplatetest::DialogTexts(AForm);
        if (Answers.empty())
            return mrCancel;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    // Matches a part of a recorded text, so a test need not repeat the whole message.
    bool WasShown(const QString &AText) const
    {
        return std::any_of(Shown.begin(), Shown.end(), [&](const QString &AShown) { return AShown.contains(AText); });
    }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TVornGridCommandHistory History;
    TOrviUserTemplateCommandHelper Helper;
    std::unique_ptr<TDesignFormLayout> Form;
    TSpaceDesignLayout *Layout = nullptr;
    QStringList Shown;
    std::deque<int> Answers;
};

} // namespace spacedesigntest
