/*
 * Exposes the layout form and the window around it as named properties. Each proxy rests on a
 * static table of rows, a row holding a name, a type, a reader and a writer; registration, reading
 * and writing all go through that table, so a new property needs only a new row. The proxies keep
 * no values: the readers and writers act on the form itself, or on the page container fetched from
 * it at each call. Window rows have dotted names, and a group must stand before the rows nested in
 * it.
 */
#include "OrviSpaceLayoutProxies.h"

#include "OrviColorEditors.h"
#include "OrviLayoutControlProxy_p.h"
#include "OrviSpaceBaseLayout.h"

#include <array>
#include <map>
#include <vector>

using namespace OrviLayoutPty;

const TOrviClassRecord TOrviFormControlProxy::Class{"TOrviFormControlProxy", &TOrviFormLayoutControl::Class,
                                                    &TOrviFormControlProxy::RegisterClass};
const TOrviClassRecord TOrviWindowControlProxy::Class{"TOrviWindowControlProxy", &TOrviFormLayoutControl::Class,
                                                      &TOrviWindowControlProxy::RegisterClass};

namespace OrviSpaceLayoutProxiesParts {

// Type codes that the rows hand to registration. The group codes mark rows that only hold others.
// OrviColor goes with ColorValue and ValueColor, HtmlColor with TOrviHtmlColorEditor, so a row's
// code and its lambdas must agree.
constexpr int OrviColor = 14;
constexpr int PropGroup = 9;
constexpr int PropSubGroup = 10;
constexpr int HtmlColor = 10001;

using TForm = TOrviSpaceBaseLayout;
using TFormRow = TRow<TForm>;

// A size constraint or margin as size text; a text equal to the current
// one changes nothing, another one realigns the form in its page.
TFormRow SizeRow(const char16_t *AName, TOrviSizeInfo TOrviAlignInfo::*AInfo)
{
    return {AName, Text, {},
            [AInfo](TForm &AForm) { return TOrviVariant(SizeInfoToStr(AForm.CustomAlignInfo().*AInfo)); },
            [AInfo](TForm &AForm, const TOrviVariant &AValue) {
                // The reference lets StrToSizeInfo change the form's own record; a change to a
                // copy would be lost.
                TOrviSizeInfo &info = AForm.CustomAlignInfo().*AInfo;
                if (AValue.ToText() == SizeInfoToStr(info))
                    return;
                StrToSizeInfo(info, AValue.ToText());
                if (AForm.PageContainer())
                    AForm.PageContainer()->UpdateAlign();
            }};
}

TFormRow FormPaddingRow(const char16_t *AName, int (QMargins::*AGet)() const, void (IOrviLayoutAlign::*ASet)(int))
{
    // Reads from the widget's contents margins but writes through IOrviLayoutAlign, so a written
    // value reads back only if the setter ends up in those margins.
    return {AName, Integer, {}, [AGet](TForm &AForm) { return TOrviVariant((AForm.contentsMargins().*AGet)()); },
            [ASet](TForm &AForm, const TOrviVariant &AValue) { (AForm.*ASet)(int(AValue.ToInt64())); }};
}

const std::vector<TFormRow> &FormRows()
{
    // Built once, on first use. The border row reduces a width to yes or no: a width of 3 reads as
    // true, and writing true sets it to 1.
    static const std::vector<TFormRow> rows{
        {u"显示边框", Boolean, {}, [](TForm &F) { return TOrviVariant(F.BoarderWidthEx() > 0); },
         [](TForm &F, const TOrviVariant &A) { F.SetBoarderWidthEx(A.ToBoolean() ? 1 : 0); }},
        SizeRow(u"最小宽度", &TOrviAlignInfo::WidthMin),
        SizeRow(u"最大宽度", &TOrviAlignInfo::WidthMax),
        SizeRow(u"最小高度", &TOrviAlignInfo::HeightMin),
        SizeRow(u"最大高度", &TOrviAlignInfo::HeightMax),
        SizeRow(u"左外边距", &TOrviAlignInfo::MarginLeft),
        SizeRow(u"右外边距", &TOrviAlignInfo::MarginRight),
        SizeRow(u"上外边距", &TOrviAlignInfo::MarginTop),
        SizeRow(u"下外边距", &TOrviAlignInfo::MarginBottom),
        {u"背景颜色", OrviColor, {}, [](TForm &F) { return ColorValue(F.GetBgColor()); },
         [](TForm &F, const TOrviVariant &A) { F.SetBgColor(ValueColor(A)); }},
        FormPaddingRow(u"左内边距", &QMargins::left, &IOrviLayoutAlign::SetPaddingLeft),
        FormPaddingRow(u"右内边距", &QMargins::right, &IOrviLayoutAlign::SetPaddingRight),
        FormPaddingRow(u"上内边距", &QMargins::top, &IOrviLayoutAlign::SetPaddingTop),
        FormPaddingRow(u"下内边距", &QMargins::bottom, &IOrviLayoutAlign::SetPaddingBottom),
    };
    return rows;
}

// The window's rows by full name; a group has neither reader nor writer.
using TWindow = IOrviPageContainer;
using TWindowRow = TRow<TWindow>;

TOrviFormDlgLayoutConfig &Dlg(TWindow &AWindow)
{
    // Needs a window whose GetDlgConfig() is not null. The rows call this anew each time and keep
    // no reference.
    return *AWindow.GetDlgConfig();
}

TWindowRow IntRow(const char16_t *AName, std::function<int(TWindow &)> AGet, std::function<void(TWindow &, int)> ASet)
{
    // The accessors are copied into the lambdas, since the parameters end with this call while the
    // row lives on in the static table.
    return {AName, Integer, {}, [AGet](TWindow &W) { return TOrviVariant(AGet(W)); },
            [ASet](TWindow &W, const TOrviVariant &A) { ASet(W, int(A.ToInt64())); }};
}

TWindowRow HtmlColorRow(const char16_t *AName, std::function<plat::TColor &(TWindow &)> AColor)
{
    // AColor returns a reference, so one accessor serves both for reading and as the target of the
    // assignment.
    return {AName, HtmlColor, {}, [AColor](TWindow &W) { return TOrviVariant(TOrviHtmlColorEditor::GetValue(AColor(W))); },
            [AColor](TWindow &W, const TOrviVariant &A) { AColor(W) = TOrviHtmlColorEditor::ToColor(A.ToText()); }};
}

// The four sides of the dialog's border under AGroup, named left, top,
// right and bottom: their widths or their colours.
void AddBorderRows(std::vector<TWindowRow> &ARows, const char16_t *AGroup, const std::array<const char16_t *, 4> &ANames,
                   bool AColors)
{
    using TSide = TOrviBorderLine &(TOrviBorderOption::*)();
    // The loop pairs this order with ANames by index: 0 is left, 1 top, 2 right and 3 bottom.
    const std::array<TSide, 4> sides{&TOrviBorderOption::Left, &TOrviBorderOption::Top, &TOrviBorderOption::Right,
                                     &TOrviBorderOption::Bottom};
    ARows.push_back({AGroup, PropSubGroup, {}, {}, {}});
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // The member pointer is captured by value because sides ends with this call. The explicit
        // reference return types matter: without them the lambdas would return copies instead of
        // the border's own line and colour.
        const auto line = [side = sides[i]](TWindow &W) -> TOrviBorderLine & { return (Dlg(W).Border().*side)(); };
        if (AColors)
            ARows.push_back(HtmlColorRow(ANames[i], [line](TWindow &W) -> plat::TColor & { return line(W).Color; }));
        else
            ARows.push_back(IntRow(ANames[i], [line](TWindow &W) { return line(W).Width; },
                                   [line](TWindow &W, int A) { line(W).Width = A; }));
    }
}

std::vector<TWindowRow> MakeWindowRows()
{
    // The part of a name before its last point has to equal the name of a group row above it,
    // letter for letter.
    std::vector<TWindowRow> rows{
        IntRow(u"左内边距", &TWindow::GetPaddingLeft, &TWindow::SetPaddingLeft),
        IntRow(u"右内边距", &TWindow::GetPaddingRight, &TWindow::SetPaddingRight),
        IntRow(u"上内边距", &TWindow::GetPaddingTop, &TWindow::SetPaddingTop),
        IntRow(u"下内边距", &TWindow::GetPaddingBottom, &TWindow::SetPaddingBottom),
        {u"背景颜色", OrviColor, {}, [](TWindow &W) { return ColorValue(W.GetBgColor()); },
         [](TWindow &W, const TOrviVariant &A) { W.SetBgColor(ValueColor(A)); }},
        {u"对话框", PropGroup, {}, {}, {}},
        IntRow(u"对话框.宽度", [](TWindow &W) { return Dlg(W).Width(); }, [](TWindow &W, int A) { Dlg(W).SetWidth(A); }),
        IntRow(u"对话框.高度", [](TWindow &W) { return Dlg(W).Height(); },
               [](TWindow &W, int A) { Dlg(W).SetHeight(A); }),
        {u"对话框.标题栏", PropSubGroup, {}, {}, {}},
        IntRow(u"对话框.标题栏.高度", [](TWindow &W) { return Dlg(W).Title().Height(); },
               [](TWindow &W, int A) { Dlg(W).Title().SetHeight(A); }),
        {u"对话框.标题栏.颜色", HtmlColor, {},
         [](TWindow &W) { return TOrviVariant(TOrviHtmlColorEditor::GetValue(Dlg(W).Title().Color())); },
         [](TWindow &W, const TOrviVariant &A) {
             Dlg(W).Title().SetColor(TOrviHtmlColorEditor::ToColor(A.ToText()));
         }},
    };
    AddBorderRows(rows, u"对话框.边框宽度",
                  {u"对话框.边框宽度.左", u"对话框.边框宽度.上", u"对话框.边框宽度.右", u"对话框.边框宽度.下"}, false);
    AddBorderRows(rows, u"对话框.边框颜色",
                  {u"对话框.边框颜色.左", u"对话框.边框颜色.上", u"对话框.边框颜色.右", u"对话框.边框颜色.下"}, true);
    return rows;
}

const std::vector<TWindowRow> &WindowRows()
{
    // FindRow hands out pointers into this table, so it must not change once built.
    static const std::vector<TWindowRow> rows = MakeWindowRows();
    return rows;
}

} // namespace OrviSpaceLayoutProxiesParts

using namespace OrviSpaceLayoutProxiesParts;

void TOrviFormControlProxy::RegisterClass(IClassInfoRegister *AInfo)
{
    // The form's rows have no groups, so the flat helper is enough; the window's rows need the
    // nesting done below.
    RegisterRows<TForm>(AInfo, FormRows());
}

TOrviVariant TOrviFormControlProxy::GetPropertyValue(const QString &APropName)
{
    return ReadRow<TForm>(FormRows(), FRealRootForm, APropName);
}

void TOrviFormControlProxy::SetPropertyValue(const QString &APropName, const TOrviVariant &AValue)
{
    WriteRow<TForm>(FormRows(), FRealRootForm, APropName, AValue);
}

// A nested row goes under the row of its parent's name, captioned by the
// last part of its own.
void TOrviWindowControlProxy::RegisterClass(IClassInfoRegister *AInfo)
{
    std::map<QString, IClassPtyRegister *> groups;
    for (const TWindowRow &row : WindowRows()) {
        // For "对话框.标题栏.高度" the last point is at index 7, so the parent is "对话框.标题栏" and the
        // caption "高度". "对话框" has no point and is added to the class itself.
        const QString name = QString::fromUtf16(row.Name);
        const qsizetype point = name.lastIndexOf(u'.');
        IClassPtyRegister *added =
            point < 0 ? AddClassProperty(AInfo, name, row.Type, false)
                      : AddPtyProperty(groups[name.left(point)], name, name.mid(point + 1), false, row.Type);
        // A row without a reader is a group, kept here for the rows that follow. Looking up a
        // group that is not yet added would put a null entry into the map.
        if (!row.Read)
            groups[name] = added;
    }
}

TOrviVariant TOrviWindowControlProxy::GetPropertyValue(const QString &APropName)
{
    const TWindowRow *row = FindRow<TWindow>(WindowRows(), APropName);
    IOrviPageContainer *window = FRealRootForm.PageContainer();
    // A group row is found by its name too, but has no reader and so gives a null variant.
    return row && row->Read && window ? row->Read(*window) : TOrviVariant();
}

void TOrviWindowControlProxy::SetPropertyValue(const QString &APropName, const TOrviVariant &AValue)
{
    const TWindowRow *row = FindRow<TWindow>(WindowRows(), APropName);
    // Writing to a group, or without a page container, does nothing.
    if (IOrviPageContainer *window = FRealRootForm.PageContainer(); row && row->Write && window)
        row->Write(*window, AValue);
}

void RegisterSpaceLayoutProxys()
{
    RegisterPropertyClass(&TOrviFormControlProxy::Class, u"OrviForm"_qs, u"布局表单"_qs, QString());
    RegisterPropertyClass(&TOrviWindowControlProxy::Class, u"OrviWindow"_qs, u"布局窗口"_qs, QString());
}
