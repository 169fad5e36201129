#pragma once
// Space layouts for the tests: a form layout over a shown window, loaded from
// a style stream of data grid sheets "sheet1", "sheet2", ... (each 6 × 8, its
// caption and docker its name) and a layout JSON, with the run-time layout
// or, at design time, the space base layout (registered under a type of the
// tests' own). The layout form's own space is named "contentLayout".

#include "FormLayoutTestKit.h"

#include "DockLayoutTestKit.h"
#include "GridDockSheetUnitView.h"
#include "OrviDockServer.h"
#include "OrviSpaceBaseLayout.h"

#include <gtest/gtest.h>

#include <memory>

namespace spacelayouttest {

using docktest::Json;

inline const QString DesignTestType = QStringLiteral("spaceDesignTest");

enum class TTime { Design, Run };

inline void RegisterSpaceKinds()
{
    formlayouttest::RegisterAll();
    RegisterGridDockSheetUnitView();
    TOrviFormContentRegister::Register(DesignTestType, true, [](QWidget *AOwner) {
        return std::make_unique<TOrviSpaceBaseLayout>(AOwner, true);
    });
}

// Hands its content layouts the command manager before they build.
class TSpaceFormLayout : public formlayouttest::TParentFormLayout
{
public:
    using TParentFormLayout::TParentFormLayout;

    void InitContentLayout(TOrviFormContent *ALayout) override
    {
        TParentFormLayout::InitContentLayout(ALayout);
        ALayout->InitCommandManager(CommandManager);
    }

    TOrviCommandManager *CommandManager = nullptr;
};

class TSpaceLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSpaceKinds(); }

    // The sheets "sheet1" to "sheet<ASheets>" arranged by ALayout (none: the
    // form was never arranged).
    TOrviSpaceBaseLayout &Load(TTime ATime, int ASheets, const char *ALayout = nullptr,
                               const std::function<void(TOrviGridExInfo &)> &ASheet = {})
    {
        QStringList sheets;
        for (int i = 1; i <= ASheets; ++i)
            sheets << QStringLiteral("sheet%1").arg(i);
        Form = std::make_unique<TSpaceFormLayout>(ATime == TTime::Design);
        Form->Parent.show();
        const QString type = ATime == TTime::Design ? DesignTestType : QString::fromLatin1(OrviSpaceLayoutType);
        TOrviFormContent *content = formlayouttest::Load(
            *Form, formlayouttest::StyleStream(type, sheets, ALayout ? Json(ALayout) : plat::JsonPtr(), {}, ASheet));
        Layout = dynamic_cast<TOrviSpaceBaseLayout *>(content);
        EXPECT_NE(Layout, nullptr);
        return *Layout;
    }
    TGridDockSheetUnitView *View(const char *AName) const
    {
        return dynamic_cast<TGridDockSheetUnitView *>(Layout->FindSheetUnitView(QString::fromLatin1(AName)));
    }
    TOrviDockPanel &Panel(const char *AName) const
    {
        return *Layout->DockServer().FindPanel(QString::fromLatin1(AName));
    }
    TOrviSheetInfoList &Sheets() const { return Form->ContentSheetInfoList(); }

    std::unique_ptr<TSpaceFormLayout> Form;
    TOrviSpaceBaseLayout *Layout = nullptr;
};

// sheet1 in the top panel, sheet2 in the client panel.
inline constexpr char TopAndClient[] =
    R"({"spaceList":[{"name":"contentLayout","zoneList":[)"
    R"({"name":"TopDockPanel","width":800,"height":120,"zoneLimit":120,"children":[)"
    R"({"zoneLimit":120,"controlName":"sheet1","isInside":true,"visible":true}]},)"
    R"({"name":"CustomDockPanel","width":800,"height":400,"zoneLimit":400,"children":[)"
    R"({"zoneLimit":400,"controlName":"sheet2","isInside":true,"visible":true}]}]}]})";

} // namespace spacelayouttest
