/*
 * Exposes the layout settings of grid views, browser views and tab hosts as named properties. Each
 * of the three kinds has one table whose rows pair a property name with its value kind, choices,
 * getter and setter. Registration, reading and writing all go through that same table, so a row
 * added there reaches all three. The tables are built on first use and hold no target; the proxy
 * passes its real control in on each access, so one table serves every proxy of its kind.
 */
#include "OrviLayoutControlProxy.h"

#include "Exception.h"
#include "GridDockSheetUnitViewIntf.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviLayoutControlProxy_p.h"
#include "OrviSheetInfo.h"

#include <array>
#include <vector>

using namespace OrviLayoutPty;

const TOrviClassRecord TOrviFormLayoutControl::Class{"TOrviFormLayoutControl", nullptr,
                                                     &TOrviFormLayoutControl::RegisterClass};
// The derived records hold just the address of the base record, so the order in which these
// statics are initialised does not matter.
const TOrviClassRecord TOrviGridUnitViewControlProxy::Class{"TOrviGridUnitViewControlProxy",
                                                            &TOrviFormLayoutControl::Class,
                                                            &TOrviGridUnitViewControlProxy::RegisterClass};
const TOrviClassRecord TOrviBrowserUnitViewControlProxy::Class{"TOrviBrowserUnitViewControlProxy",
                                                               &TOrviFormLayoutControl::Class,
                                                               &TOrviBrowserUnitViewControlProxy::RegisterClass};
const TOrviClassRecord TOrviDockTabControlProxy::Class{"TOrviDockTabControlProxy", &TOrviFormLayoutControl::Class,
                                                       &TOrviDockTabControlProxy::RegisterClass};

// The base contributes no properties; the derived proxies register their own tables.
void TOrviFormLayoutControl::RegisterClass(IClassInfoRegister *) {}

TOrviVariant TOrviFormLayoutControl::GetPropertyValue(const QString &)
{
    // There is no table to read at this level, so any name throws, whatever it is.
    throw EPlainError(QStringLiteral("GetProperty not implementation"));
}

namespace {

using TGridView = IGridDockSheetUnitView;
using TGridRow = TRow<TGridView>;

// The result doubles as the index into the row's choices: 0 when the option is off, 1 when the
// last column or row is stretched.
TOrviVariant GridFitValue(TGridView &AView, TGridOptionEx AOption)
{
    return int(AView.Grid()->OptionsEx().Contains(AOption));
}

void SetGridFit(TGridView &AView, TGridOptionEx AOption, const QString &AName, const TOrviVariant &AValue)
{
    const std::int64_t value = AValue.ToInt64();
    // Checked before the grid is touched, so a bad index such as 2 throws with the property's name
    // and leaves the options as they were.
    if (value != 0 && value != 1)
        throw EOrviPropValueNotHandleException(AName, AValue.ToText());
    // The option is changed in a copy of the whole set, which is then written back, so the other
    // extended options keep their state.
    TGridOptionsEx options = AView.Grid()->OptionsEx();
    if (value == 1)
        options += {AOption};
    else
        options -= {AOption};
    AView.Grid()->SetOptionsEx(options);
}

// One side of the grid's margins, as a member pointer of QMargins' accessors.
TGridRow MarginRow(const char16_t *AName, int (QMargins::*AGet)() const, void (QMargins::*ASet)(int))
{
    // The accessors are captured by value because the row lives on in a static table long after
    // this function has returned.
    return {AName, Integer, {}, [AGet](TGridView &AView) { return TOrviVariant((AView.GridMargins().*AGet)()); },
            [ASet](TGridView &AView, const TOrviVariant &AValue) {
                // All four sides are read, one is changed and all are written back. With left,
                // top, right and bottom at 1, 2, 3, 4, writing 9 through setLeft gives 9, 2, 3, 4.
                QMargins margins = AView.GridMargins();
                (margins.*ASet)(int(AValue.ToInt64()));
                AView.SetGridMargins(margins);
            }};
}

TOrviVariant ImeModeValue(TGridView &AView)
{
    const TImeMode mode = AView.Grid()->ImeMode();
    // The numbers are positions in the row's choice list. Modes other than imClose and imChinese
    // all read as 0, so writing that 0 back stores imDontCare in place of such a mode.
    return mode == imClose ? 1 : mode == imChinese ? 2 : 0;
}

TImeMode ValueImeMode(const TOrviVariant &AValue)
{
    const std::int64_t value = AValue.ToInt64();
    // Unlike SetGridFit this rejects nothing: an index outside the list, say 7, ends up as
    // imDontCare.
    return value == 1 ? imClose : value == 2 ? imChinese : imDontCare;
}

// The title rows, then the grid's own.
const std::vector<TGridRow> &GridRows()
{
    // The view must have its grid and its GridExInfo before a row runs, since the rows dereference
    // both. Row 0 and column 0 alone stand for the fixed rows and columns when the first two
    // switches are read. Any border style but bsNone reads as a visible border. The three run-time
    // hiding flags are read from GridExInfo, so the grid in the designer does not show their
    // state.
    static const std::vector<TGridRow> rows = WithTitleRows<TGridView>({
        {u"显示表格标题行", Boolean, {}, [](TGridView &V) { return TOrviVariant(V.Grid()->GetRowVisible(0)); },
         [](TGridView &V, const TOrviVariant &A) { V.SetGridFixRowVisible(A.ToBoolean()); }},
        {u"显示表格标题列", Boolean, {}, [](TGridView &V) { return TOrviVariant(V.Grid()->GetColVisible(0)); },
         [](TGridView &V, const TOrviVariant &A) { V.SetGridFixColVisible(A.ToBoolean()); }},
        {u"功能选项", Set, {u"支持区域选择:支持区域选择"_qs, u"支持行选:支持行选"_qs},
         [](TGridView &V) { return TOrviVariant(V.GetGridOptions()); },
         [](TGridView &V, const TOrviVariant &A) { V.SetGridOptions(A.ToText()); }},
        {u"表格颜色", Color, {}, [](TGridView &V) { return ColorValue(V.Grid()->Style().BgColor()); },
         [](TGridView &V, const TOrviVariant &A) { V.SetGridColor(ValueColor(A)); }},
        {u"背景颜色", Color, {}, [](TGridView &V) { return ColorValue(V.Grid()->BgColor()); },
         [](TGridView &V, const TOrviVariant &A) { V.SetGridBgColor(ValueColor(A)); }},
        {u"表格线颜色", Color, {}, [](TGridView &V) { return ColorValue(V.Grid()->GridLineColor()); },
         [](TGridView &V, const TOrviVariant &A) { V.Grid()->SetGridLineColor(ValueColor(A)); }},
        {u"显示表格边框", Boolean, {}, [](TGridView &V) { return TOrviVariant(V.Grid()->BorderStyle() != bsNone); },
         [](TGridView &V, const TOrviVariant &A) { V.SetGridBorderVisible(A.ToBoolean()); }},
        {u"运行期隐藏表格线", Boolean, {},
         [](TGridView &V) { return TOrviVariant(V.GridExInfo()->HideGridLineAtRunTime()); },
         [](TGridView &V, const TOrviVariant &A) { V.SetHideGridLineAtRuneTime(A.ToBoolean()); }},
        {u"运行期隐藏树连接线", Boolean, {},
         [](TGridView &V) { return TOrviVariant(V.GridExInfo()->HideTreeLineAtRunTime()); },
         [](TGridView &V, const TOrviVariant &A) { V.SetHideTreeLineAtRuneTime(A.ToBoolean()); }},
        {u"运行期隐藏选择框", Boolean, {},
         [](TGridView &V) { return TOrviVariant(V.GridExInfo()->HideSelectionBoxAtRunTime()); },
         [](TGridView &V, const TOrviVariant &A) { V.GridExInfo()->SetHideSelectionBoxAtRunTime(A.ToBoolean()); }},
        {u"显示斑马色", Boolean, {}, [](TGridView &V) { return TOrviVariant(V.Grid()->ZebraRowColor()); },
         [](TGridView &V, const TOrviVariant &A) { V.Grid()->SetZebraRowColor(A.ToBoolean()); }},
        {u"斑马线颜色", Color, {}, [](TGridView &V) { return ColorValue(V.Grid()->EvenRowColor()); },
         [](TGridView &V, const TOrviVariant &A) { V.Grid()->SetEvenRowColor(ValueColor(A)); }},
        {u"水平铺满", Choice, {u"无"_qs, u"拉伸最后一列"_qs},
         [](TGridView &V) { return GridFitValue(V, goxHorzFullSize); },
         [](TGridView &V, const TOrviVariant &A) { SetGridFit(V, goxHorzFullSize, u"水平铺满"_qs, A); }},
        {u"垂直铺满", Choice, {u"无"_qs, u"拉伸最后一行"_qs},
         [](TGridView &V) { return GridFitValue(V, goxVertFullSize); },
         [](TGridView &V, const TOrviVariant &A) { SetGridFit(V, goxVertFullSize, u"垂直铺满"_qs, A); }},
        MarginRow(u"左外边距", &QMargins::left, &QMargins::setLeft),
        MarginRow(u"右外边距", &QMargins::right, &QMargins::setRight),
        MarginRow(u"上外边距", &QMargins::top, &QMargins::setTop),
        MarginRow(u"下外边距", &QMargins::bottom, &QMargins::setBottom),
        {u"输入法模式", Choice, {u"默认"_qs, u"关闭"_qs, u"中文"_qs}, ImeModeValue,
         [](TGridView &V, const TOrviVariant &A) { V.Grid()->SetImeMode(ValueImeMode(A)); }},
    });
    return rows;
}

using TTitledView = IOrviTitledUnitView;
using TTitledRow = TRow<TTitledView>;

const std::vector<TTitledRow> &BrowserRows()
{
    // The empty list adds nothing to the title rows, so a browser unit offers those and no others.
    static const std::vector<TTitledRow> rows = WithTitleRows<TTitledView>({});
    return rows;
}

using TTabHost = TOrviDockTabHostForm;
using TTabRow = TRow<TTabHost>;

// The host must already have its page control, as the pointer is dereferenced unchecked by every
// row that uses this.
TOrviDockTabPageControl &Pages(TTabHost &AHost)
{
    return *AHost.RealPageContrl();
}

// One side of the page control's padding; every page takes it, the host repaints.
TTabRow PaddingRow(const char16_t *AName, int (QMargins::*AGet)() const, void (QMargins::*ASet)(int))
{
    return {AName, Integer, {}, [AGet](TTabHost &AHost) { return TOrviVariant((Pages(AHost).Padding().*AGet)()); },
            [ASet](TTabHost &AHost, const TOrviVariant &AValue) {
                // The padding is changed as a whole, for the same reason as the grid's margins:
                // the three sides not named by ASet must survive.
                QMargins padding = Pages(AHost).Padding();
                (padding.*ASet)(int(AValue.ToInt64()));
                Pages(AHost).SetPadding(padding);
                // update() just queues a paint, so several sides set one after another can share a
                // single repaint.
                AHost.update();
            }};
}

// The row count is part of the type and has to change with the table: one row too many does not
// compile, while a count larger than the list would leave empty rows at the end.
const std::array<TTabRow, 13> &TabRows()
{
    // Fonts travel as text and go through the host, as does the border; colours, tab height and
    // padding go straight to the page control. The tab position is written to the page control but
    // read back from the host.
    static const std::array<TTabRow, 13> rows{{
        {u"显示边框", Boolean, {}, [](TTabHost &H) { return TOrviVariant(H.BorderVisible()); },
         [](TTabHost &H, const TOrviVariant &A) { H.SetBorderVisible(A.ToBoolean()); }},
        {u"标签位置", Choice, {u"顶部"_qs, u"底部"_qs},
         [](TTabHost &H) { return TOrviVariant(H.TabPosition() == TOrviTabPosition::Top ? 0 : 1); },
         [](TTabHost &H, const TOrviVariant &A) {
             // Only 0 means the top; any other number, not just 1, puts the tabs at the bottom.
             Pages(H).SetTabPosition(A.ToInt64() == 0 ? TOrviTabPosition::Top : TOrviTabPosition::Bottom);
         }},
        {u"标签高度", Integer, {}, [](TTabHost &H) { return TOrviVariant(Pages(H).TabHeight()); },
         [](TTabHost &H, const TOrviVariant &A) { Pages(H).SetTabHeight(int(A.ToInt64())); }},
        {u"背景颜色", Color, {}, [](TTabHost &H) { return ColorValue(Pages(H).BgColor()); },
         [](TTabHost &H, const TOrviVariant &A) { Pages(H).SetBgColor(ValueColor(A)); }},
        {u"活动标签颜色", Color, {}, [](TTabHost &H) { return ColorValue(Pages(H).ActiveTabColor()); },
         [](TTabHost &H, const TOrviVariant &A) {
             Pages(H).SetActiveTabColor(ValueColor(A));
             // Comes after the setter so that the tabs are refreshed with the new colour and not
             // the previous one.
             Pages(H).UpdateTabsBgColor();
         }},
        {u"活动标签字体", Font, {}, [](TTabHost &H) { return TOrviVariant(H.ActiveFontText()); },
         [](TTabHost &H, const TOrviVariant &A) { H.SetActiveFontText(A.ToText()); }},
        {u"热点标签颜色", Color, {}, [](TTabHost &H) { return ColorValue(Pages(H).HotTrackColor()); },
         [](TTabHost &H, const TOrviVariant &A) { Pages(H).SetHotTrackColor(ValueColor(A)); }},
        {u"热点标签字体", Font, {}, [](TTabHost &H) { return TOrviVariant(H.HotTrackFontText()); },
         [](TTabHost &H, const TOrviVariant &A) { H.SetHotTrackFontText(A.ToText()); }},
        {u"非活动标签字体", Font, {}, [](TTabHost &H) { return TOrviVariant(H.InactiveFontText()); },
         [](TTabHost &H, const TOrviVariant &A) { H.SetInactiveFontText(A.ToText()); }},
        PaddingRow(u"左内边距", &QMargins::left, &QMargins::setLeft),
        PaddingRow(u"右内边距", &QMargins::right, &QMargins::setRight),
        PaddingRow(u"上内边距", &QMargins::top, &QMargins::setTop),
        PaddingRow(u"下内边距", &QMargins::bottom, &QMargins::setBottom),
    }};
    return rows;
}

} // namespace

void TOrviDockTabControlProxy::RegisterClass(IClassInfoRegister *AInfo)
{
    // No host is needed here: the table is passed without a target, and the getters and setters
    // receive one only on access.
    RegisterRows<TTabHost>(AInfo, TabRows());
}

TOrviVariant TOrviDockTabControlProxy::GetPropertyValue(const QString &APropName)
{
    // FRealControlForm must be set by the time a property is read or written, since it is
    // dereferenced here and in the setter.
    return ReadRow<TTabHost>(TabRows(), *FRealControlForm, APropName);
}

void TOrviDockTabControlProxy::SetPropertyValue(const QString &APropName, const TOrviVariant &AValue)
{
    // Each tab row has a setter, so none of these properties is read-only.
    WriteRow<TTabHost>(TabRows(), *FRealControlForm, APropName, AValue);
}

void TOrviGridUnitViewControlProxy::RegisterClass(IClassInfoRegister *AInfo)
{
    RegisterRows<TGridView>(AInfo, GridRows());
}

TOrviVariant TOrviGridUnitViewControlProxy::GetPropertyValue(const QString &APropName)
{
    return ReadRow<TGridView>(GridRows(), *FRealControl, APropName);
}

void TOrviGridUnitViewControlProxy::SetPropertyValue(const QString &APropName, const TOrviVariant &AValue)
{
    // Exceptions can start inside a row's setter, as with the two fit choices, after the name has
    // already been matched.
    WriteRow<TGridView>(GridRows(), *FRealControl, APropName, AValue);
}

void TOrviBrowserUnitViewControlProxy::RegisterClass(IClassInfoRegister *AInfo)
{
    RegisterRows<TTitledView>(AInfo, BrowserRows());
}

TOrviVariant TOrviBrowserUnitViewControlProxy::GetPropertyValue(const QString &APropName)
{
    // The explicit template argument binds the rows to the title interface, so the browser proxy
    // needs nothing else from its view.
    return ReadRow<TTitledView>(BrowserRows(), *FRealControl, APropName);
}

void TOrviBrowserUnitViewControlProxy::SetPropertyValue(const QString &APropName, const TOrviVariant &AValue)
{
    WriteRow<TTitledView>(BrowserRows(), *FRealControl, APropName, AValue);
}

QString JoinPropName(const QString &AParent, const QString &AChild)
{
    // Nothing is escaped or skipped: "Font" and "Size" give "Font.Size", and an empty parent still
    // leaves the leading dot, ".Size".
    return AParent + u'.' + AChild;
}

QString JoinPropNames(const QStringList &ANames)
{
    // Uses the same separator as JoinPropName, so both build equal paths. Three names a, b, c give
    // "a.b.c", a single name stays as it is, and an empty list gives an empty string.
    return ANames.join(u'.');
}

void RegisterLayoutControlProxys()
{
    // The base class is not registered on its own and takes part only as the parent in the class
    // records. The names are passed on exactly as spelled here, so a lookup by name has to use the
    // same spelling.
    RegisterPropertyClass(&TOrviGridUnitViewControlProxy::Class, u"OrviGridUnit"_qs, u"表格单元"_qs, QString());
    RegisterPropertyClass(&TOrviDockTabControlProxy::Class, u"OrviPageControl"_qs, u"多标签页"_qs, QString());
    RegisterPropertyClass(&TOrviBrowserUnitViewControlProxy::Class, u"OrviBrowswerUnit"_qs, u"浏览器单元"_qs,
                          QString());
}
