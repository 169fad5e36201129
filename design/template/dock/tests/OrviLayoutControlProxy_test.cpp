/*
 * Checks how the grid unit proxy turns property names and variant values into calls on a grid unit
 * view, and what it reads back. The tests write through Proxy and then look at View, whose setters
 * act at once with no command or history between. Refused values and unhandled names surface as
 * exceptions, and their messages are compared in full. Two short tests at the end cover the base
 * proxy and the joining of property names.
 */
#include "OrviLayoutControlProxy.h"

#include "GridDockSheetUnitViewIntf.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviException.h"
#include "OrviSheetInfo.h"
#include "PropGridTestKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A grid unit view whose setters apply at once to a real grid and its info.
class TDirectGridUnitView : public IGridDockSheetUnitView
{
public:
    // Both members exist once the body runs, so the info can be given the grid's address here.
    TDirectGridUnitView() { FInfo.SetGrid(&FGrid); }

    TVornDataGrid *Grid() const override { return &FGrid; }
    TOrviGridExInfo *GridExInfo() const override { return &FInfo; }
    QString GetInnerName() const override { return FGrid.objectName(); }
    TOrviSheetInfo *UnitSheetInfo() const override { return &FInfo; }
    QString Caption() const override { return FCaption; }
    QMargins GridMargins() const override { return FMargins; }
    void SetGridMargins(const QMargins &AValue) override { FMargins = AValue; }
    QString TitleBarFontText() const override { return FTitleFont; }
    // Sets only the view's own font text. TitleFontData in the sheet info, which a test below
    // reads, is not touched here, so the proxy has to write it itself.
    void ApplyTitleBarFont(const QString &AFontText) override { FTitleFont = AFontText; }
    void UpdateCaption(const QString &AValue) override { FCaption = AValue; }
    void SetTitleBarVisible(bool AVisible) override { FInfo.SetTitleBarVisible(AVisible); }
    void SetTitleHorzAlign(TOrviTitleHorzAlign AHorzAlign) override { FInfo.SetTitleHorzAlign(AHorzAlign); }
    void SetTitleBarColor(plat::TColor AColor) override { FInfo.SetTitleBarColor(AColor); }
    void SetTitleBarHeight(int AHeight) override { FInfo.SetTitleBarHeight(AHeight); }
    // Hides or shows row 0 alone, whatever the number of fixed rows; the column setter does the
    // same with column 0.
    void SetGridFixRowVisible(bool AVisible) override { FGrid.SetRowVisible(0, AVisible); }
    void SetGridFixColVisible(bool AVisible) override { FGrid.SetColVisible(0, AVisible); }
    QString GetGridOptions() const override { return FOptions; }
    void SetGridOptions(const QString &AOptions) override { FOptions = AOptions; }
    void SetGridColor(plat::TColor AColor) override { FGrid.Style().SetBgColor(AColor); }
    void SetGridBgColor(plat::TColor AColor) override { FGrid.SetBgColor(AColor); }
    void SetGridBorderVisible(bool AVisible) override { FGrid.SetBorderStyle(AVisible ? bsSingle : bsNone); }
    void SetHideGridLineAtRuneTime(bool AValue) override { FInfo.SetHideGridLineAtRunTime(AValue); }
    void SetHideTreeLineAtRuneTime(bool AValue) override { FInfo.SetHideTreeLineAtRunTime(AValue); }

private:
    // Mutable because the const accessors hand out non-const pointers. Declared before FInfo,
    // which is given its address, so the grid is destroyed after the info.
    mutable TVornDataGrid FGrid;
    mutable TOrviDataGridSheetInfo FInfo;
    QString FCaption;
    QMargins FMargins;
    QString FTitleFont;
    // An empty JSON array, kept and returned as plain text without any effect on the grid.
    QString FOptions = QStringLiteral("[]");
};

class GridUnitProxy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The editors manager is shared by all tests in the process, so registration is skipped
        // once the class is known. The test that counts the colour properties expects one of each.
        if (!TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(&TOrviGridUnitViewControlProxy::Class))
            RegisterLayoutControlProxys();
    }

    // Gives the message of the exception a write raises, or an empty string if the write goes
    // through. Exceptions not derived from Exception pass on to the test.
    QString Failure(const QString &AName, const TOrviVariant &AValue)
    {
        try {
            Proxy.SetPropertyValue(AName, AValue);
        } catch (const Exception &AError) {
            return AError.Message();
        }
        return {};
    }

    TDirectGridUnitView View;
    // Takes the address of View, which must therefore be declared first.
    TOrviGridUnitViewControlProxy Proxy{&View};
};

TEST_F(GridUnitProxy, choice_and_flag_values_map_onto_the_grid)
{
    struct Case
    {
        const char16_t *Name;
        int Written;
        int Read;
    };
    // Alignment 5 and input mode 7 are unknown choices and read back as 0, while known ones read
    // back as written. The rows run in order on one view, so writing 1 and then 0 to 垂直铺满 shows
    // the flag being cleared again.
    const Case cases[] = {
        {u"标题对齐方式", 5, 0}, {u"标题对齐方式", 2, 2}, {u"输入法模式", 7, 0}, {u"输入法模式", 2, 2},
        {u"输入法模式", 1, 1},   {u"水平铺满", 1, 1},     {u"垂直铺满", 1, 1},   {u"垂直铺满", 0, 0},
        {u"标题高度", 30, 30},  {u"左外边距", 4, 4},     {u"下外边距", 7, 7},
    };

    for (const Case &c : cases) {
        const QString name = QString::fromUtf16(c.Name);
        // All rows share one expectation, so the trace tells which property and value failed.
        SCOPED_TRACE(name.toStdString() + " " + std::to_string(c.Written));
        Proxy.SetPropertyValue(name, c.Written);
        EXPECT_EQ(Proxy.GetPropertyValue(name).ToInt64(), c.Read);
    }
}

TEST_F(GridUnitProxy, writes_reach_the_grid_and_the_sheet_info)
{
    Proxy.SetPropertyValue(u"标题对齐方式"_qs, 5);
    Proxy.SetPropertyValue(u"输入法模式"_qs, 7);
    Proxy.SetPropertyValue(u"水平铺满"_qs, 1);
    Proxy.SetPropertyValue(u"上外边距"_qs, 9);
    Proxy.SetPropertyValue(u"标题字体"_qs, u"{\"name\":\"宋体\"}"_qs);

    EXPECT_EQ(View.GridExInfo()->TitleHorzAlign(), thaLeft);
    EXPECT_EQ(View.Grid()->ImeMode(), imDontCare);
    EXPECT_TRUE(View.Grid()->OptionsEx().Contains(goxHorzFullSize));
    // QMargins takes left, top, right, bottom: writing only the top margin, 9, must keep the other
    // three at 0.
    EXPECT_EQ(View.GridMargins(), QMargins(0, 9, 0, 0));
    EXPECT_EQ(View.GridExInfo()->TitleFontData(), u"{\"name\":\"宋体\"}"_qs);
}

TEST_F(GridUnitProxy, a_fit_value_other_than_0_or_1_is_refused_and_changes_nothing)
{
    // Turned on first, so that a refused write which cleared the option anyway would be noticed.
    Proxy.SetPropertyValue(u"水平铺满"_qs, 1);

    // Unlike the choice properties, which fall back to 0, a flag raises an error naming the
    // property and the value.
    EXPECT_EQ(Failure(u"水平铺满"_qs, 2), u"水平铺满的属性的值2未处理，请联系开发人员检查!"_qs);

    EXPECT_TRUE(View.Grid()->OptionsEx().Contains(goxHorzFullSize));
}

TEST_F(GridUnitProxy, unhandled_names_raise_the_place_and_the_name)
{
    // 名称 is registered as read-only, and writing it raises the same message as a name the proxy
    // does not handle.
    EXPECT_EQ(Failure(u"名称"_qs, u"grid2"_qs), u"SetProperty的属性名称未实现，请联系开发人员检查!"_qs);
    EXPECT_EQ(Failure(u"宽度"_qs, 1), u"SetProperty的属性宽度未实现，请联系开发人员检查!"_qs);
    try {
        Proxy.GetPropertyValue(u"宽度"_qs);
        // Reached only if the read raised nothing, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE();
    } catch (const EOrviPropNotFindException &AError) {
        EXPECT_EQ(AError.Message(), u"GetProperty的属性宽度未实现，请联系开发人员检查!"_qs);
    }
}

TEST_F(GridUnitProxy, colours_are_registered_once_and_read_back_as_opaque_argb)
{
    TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(u"OrviGridUnit"_qs);
    ASSERT_NE(info, nullptr);
    int backgrounds = 0;
    int lines = 0;
    for (int i = 0; i < info->PropertyCount(); ++i) {
        // The comparison adds 1 or 0. Counting is needed because a lookup by name would not reveal
        // a property registered twice.
        backgrounds += info->Property(i)->PropertyName() == u"背景颜色"_qs;
        lines += info->Property(i)->PropertyName() == u"表格线颜色"_qs;
    }

    // Opaque ARGB exceeds a signed 32-bit int, hence the 64-bit value. 0xFF102030 is red 10, green
    // 20, blue 30; the grid's colour has blue in the high byte and no alpha, giving 0x302010.
    Proxy.SetPropertyValue(u"背景颜色"_qs, std::int64_t(0xFF102030));
    Proxy.SetPropertyValue(u"表格线颜色"_qs, std::int64_t(0xFF405060));

    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(info->Describe(), u"表格单元"_qs);
    EXPECT_EQ(info->FindPropertyObj(u"背景颜色"_qs)->PropertyType(), 10002);
    EXPECT_TRUE(info->FindPropertyObj(u"名称"_qs)->OnlyRead());
    EXPECT_EQ(View.Grid()->BgColor(), 0x302010u);
    EXPECT_EQ(View.Grid()->GridLineColor(), 0x605040u);
    // Reading swaps the bytes back and restores the FF alpha. A result squeezed through a signed
    // 32-bit int would be negative and fail here.
    EXPECT_EQ(Proxy.GetPropertyValue(u"背景颜色"_qs).ToInt64(), 0xFF102030);
    EXPECT_EQ(Proxy.GetPropertyValue(u"表格线颜色"_qs).ToInt64(), 0xFF405060);
}

TEST(TOrviFormLayoutControl, the_base_proxy_reads_nothing)
{
    TOrviFormLayoutControl proxy;

    try {
        proxy.GetPropertyValue(u"标题"_qs);
        ADD_FAILURE();
    } catch (const Exception &AError) {
        EXPECT_EQ(AError.Message(), u"GetProperty not implementation"_qs);
    }
}

TEST(JoinPropNames, joins_nested_names_with_dots)
{
    // No names give an empty string and a single name gets no dot, so dots stand only between
    // names.
    EXPECT_EQ(JoinPropNames({}), QString());
    EXPECT_EQ(JoinPropNames({u"a"_qs}), u"a"_qs);
    EXPECT_EQ(JoinPropNames({u"a"_qs, u"b"_qs, u"c"_qs}), u"a.b.c"_qs);
    EXPECT_EQ(JoinPropName(u"字体"_qs, u"名称"_qs), u"字体.名称"_qs);
}

} // namespace
