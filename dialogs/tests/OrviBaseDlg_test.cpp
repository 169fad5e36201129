#include "OrviBaseDlg.h"

#include "../../design/template/tests/DesignFormWatch.h"
#include "OrviMessageLayer.h"
#include "OrviPath.h"
#include "OvriUserFormHabit.h"
#include "QuillTest.h"

#include <ScreenInfo.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

class TBoundsTestDlg : public TOrviBaseDlg
{
public:
    QString HabitKey;
    bool SaveAnswer = true;
    int SaveCalls = 0;
    int BoundsStores = 0;

    QString GetHabitKey() const override { return HabitKey; }
    bool Save() override
    {
        ++SaveCalls;
        return SaveAnswer;
    }
    void SavePosAndSize() override
    {
        ++BoundsStores;
        TOrviBaseDlg::SavePosAndSize();
    }
};

QString DlgHabitFileOf(const QString &AKey)
{
    return TOrviPath::GetPathObj().GetGlobalBizPath() + AKey + ".size";
}

class OrviBaseDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::ScreenInfo::Pin(plat::ScreenInfo{1920, 1080, 1}); }
    void TearDown() override { plat::ScreenInfo::Pin(std::nullopt); }

    static void PinMonitors(int ACount) { plat::ScreenInfo::Pin(plat::ScreenInfo{1920, 1080, ACount}); }
};

struct TDlgBoundsCase
{
    const char *Name;
    int Monitors;
    int Left, Top, Width, Height;
    int WantLeft, WantTop, WantWidth, WantHeight;
};

struct TDlgCloseCase
{
    const char *Name;
    const char *Button;
    bool SaveAnswer;
    bool WantOpen;
    int WantSaveCalls;
    int WantResult;
};

} // namespace

TEST_F(OrviBaseDlgTest, bounds_are_fitted_to_the_screen)
{
    const TDlgBoundsCase cases[] = {
        {"too wide", 1, 10, 10, 5000, 400, 10, 10, 1910, 400},
        {"too high", 1, 10, 10, 400, 2000, 10, 10, 400, 1070},
        {"screen wide stays", 1, 0, 0, 1920, 1080, 0, 0, 1920, 1080},
        {"too narrow", 1, 10, 10, 8, 5, 10, 10, 20, 20},
        {"one monitor, left past the screen", 1, 3000, 10, 400, 300, 0, 10, 400, 300},
        {"one monitor, top past the screen", 1, 10, 1500, 400, 300, 10, 0, 400, 300},
        {"one monitor, wholly left of the screen", 1, -401, -301, 400, 300, 0, 0, 400, 300},
        {"one monitor, partly left stays", 1, -400, -300, 400, 300, -400, -300, 400, 300},
        {"two monitors, a far position is kept", 2, 3000, 1500, 400, 300, 3000, 1500, 400, 300},
        {"two monitors, sizes still fitted", 2, -3000, 10, 5000, 8, -3000, 10, 1910, 20},
    };
    for (const TDlgBoundsCase &c : cases) {
        SCOPED_TRACE(c.Name);
        PinMonitors(c.Monitors);
        TBoundsTestDlg dlg;
        int left = c.Left, top = c.Top, width = c.Width, height = c.Height;

        dlg.CheckDlgBounds(left, top, width, height);

        EXPECT_EQ(left, c.WantLeft);
        EXPECT_EQ(top, c.WantTop);
        EXPECT_EQ(width, c.WantWidth);
        EXPECT_EQ(height, c.WantHeight);
    }
}

TEST_F(OrviBaseDlgTest, remembered_bounds_are_restored_fitted_at_the_first_show)
{
    TOvriUserFormHabit::SaveGlobalDlgPosAndSize("restoreDlg", {0, 0, 300, 200}, {100, 50, 5100, 450});
    TBoundsTestDlg dlg;
    dlg.HabitKey = "restoreDlg";
    dlg.resize(300, 200);

    dlg.show();

    EXPECT_EQ(dlg.pos(), QPoint(100, 50));
    EXPECT_EQ(dlg.size(), QSize(1910, 400));
    dlg.hide();
    EXPECT_EQ(dlg.BoundsStores, 0);
}

TEST_F(OrviBaseDlgTest, a_dialog_never_shown_stores_no_bounds)
{
    {
        TBoundsTestDlg dlg;
        dlg.HabitKey = "neverShownDlg";
        dlg.resize(300, 200);
        dlg.move(40, 40);
        dlg.FinalizeDlg();
        EXPECT_EQ(dlg.BoundsStores, 0);
    }

    EXPECT_FALSE(QFile::exists(DlgHabitFileOf("neverShownDlg")));
}

TEST_F(OrviBaseDlgTest, a_dialog_moved_after_its_first_show_stores_its_bounds_once)
{
    TBoundsTestDlg dlg;
    dlg.HabitKey = "movedDlg";
    dlg.resize(300, 200);
    dlg.show();
    const QPoint shownAt = dlg.pos();

    dlg.move(shownAt + QPoint(30, 20));
    dlg.hide();
    dlg.FinalizeDlg();

    EXPECT_EQ(dlg.BoundsStores, 1);
    plat::TRect saved;
    ASSERT_TRUE(TOvriUserFormHabit::LoadGlobalDlgPosAndSize("movedDlg", {0, 0, 300, 200}, saved));
    EXPECT_EQ(saved, (plat::TRect{shownAt.x() + 30, shownAt.y() + 20, shownAt.x() + 330, shownAt.y() + 220}));
}

TEST_F(OrviBaseDlgTest, an_empty_habit_key_remembers_nothing)
{
    const QStringList before = QDir(TOrviPath::GetPathObj().GetGlobalBizPath()).entryList(QDir::Files);
    TBoundsTestDlg dlg;
    dlg.resize(300, 200);
    dlg.show();

    dlg.move(dlg.pos() + QPoint(30, 20));
    dlg.hide();

    EXPECT_EQ(dlg.BoundsStores, 1);
    EXPECT_EQ(QDir(TOrviPath::GetPathObj().GetGlobalBizPath()).entryList(QDir::Files), before);
}

TEST_F(OrviBaseDlgTest, becoming_changed_fires_on_changed_and_clearing_fires_nothing)
{
    TBoundsTestDlg dlg;
    int fired = 0;
    dlg.OnChanged = [&](TOrviBaseDlg *ASender) {
        EXPECT_EQ(ASender, &dlg);
        ++fired;
    };

    dlg.SetChanged();
    dlg.SetIsChanged(false);

    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(dlg.IsChanged());
}

TEST_F(OrviBaseDlgTest, an_unchanged_dialog_closes_without_a_question)
{
    TBoundsTestDlg dlg;
    designtest::TQuestionWatch watch("Cancel");
    dlg.show();

    dlg.done(mrCancel);

    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.GetModalResult(), mrCancel);
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.Asked(), 0);
}

TEST_F(OrviBaseDlgTest, a_changed_dialog_asks_before_it_closes)
{
    const TDlgCloseCase cases[] = {
        {"Yes with a failing save stays", "Yes", false, true, 1, mrNone},
        {"Yes with a good save closes with OK", "Yes", true, false, 1, mrOk},
        {"No closes unsaved", "No", true, false, 0, mrCancel},
        {"Cancel stays", "Cancel", true, true, 0, mrNone},
    };
    for (const TDlgCloseCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TBoundsTestDlg dlg;
        dlg.SaveAnswer = c.SaveAnswer;
        dlg.show();
        dlg.SetChanged();
        designtest::TQuestionWatch watch(c.Button);

        dlg.done(mrCancel);

        EXPECT_EQ(watch.Texts(), QStringList{"已做了修改，退出前是否先进行保存?"});
        EXPECT_EQ(watch.Captions(), QStringList{"询问"});
        EXPECT_EQ(dlg.isVisible(), c.WantOpen);
        EXPECT_EQ(dlg.SaveCalls, c.WantSaveCalls);
        EXPECT_EQ(dlg.GetModalResult(), c.WantResult);
    }
}

TEST_F(OrviBaseDlgTest, a_modal_result_set_on_a_changed_dialog_passes_the_question_too)
{
    TBoundsTestDlg dlg;
    dlg.SaveAnswer = false;
    int asked = 0;
    designtest::TFormWatch<TOrviBaseDlg> closer([&](TOrviBaseDlg &ADlg) {
        ADlg.SetChanged();
        designtest::TQuestionWatch yes("Yes");
        ADlg.SetModalResult(mrOk);
        asked += yes.Asked();
        const bool openAfterFailedSave = ADlg.isVisible();
        ADlg.SetIsChanged(false);
        if (openAfterFailedSave)
            ADlg.SetModalResult(mrCancel);
    });

    const bool confirmed = dlg.ShowDlg();

    EXPECT_FALSE(confirmed);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dlg.SaveCalls, 1);
}

TEST_F(OrviBaseDlgTest, the_update_bracket_nests)
{
    TBoundsTestDlg dlg;
    EXPECT_FALSE(dlg.IsUpdating());

    dlg.BeginUpdate();
    dlg.BeginUpdate();
    dlg.EndUpdate();

    EXPECT_TRUE(dlg.IsUpdating());
    dlg.EndUpdate();
    EXPECT_FALSE(dlg.IsUpdating());
}
