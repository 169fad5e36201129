// Named properties of the control for the property inspector and the
// client scripts, and the registration of its class's properties.

#include "OrviCustomControl.h"

#include "GxShapeJson.h"
#include "OrviPropertyTable_p.h"

#include <vector>

using plat::TJsonForm;
using plat::TJsonNode;

namespace OrviCustomControlProps {

QString JsonText(const plat::JsonPtr &AJson)
{
    return AJson ? AJson->AsJson(TJsonForm::Compact) : QString();
}

TOrviRect TextToRect(const TOrviVariant &AValue)
{
    return OrviJsonToRect(TJsonNode::Parse(OrviVarToStr(AValue, QString())));
}

void AddSides(IClassPtyRegister *AProperty)
{
    AddPtyProperty(AProperty, QStringLiteral("top"), QStringLiteral("上"), false, 2);
    AddPtyProperty(AProperty, QStringLiteral("bottom"), QStringLiteral("下"), false, 2);
    AddPtyProperty(AProperty, QStringLiteral("left"), QStringLiteral("左"), false, 2);
    AddPtyProperty(AProperty, QStringLiteral("right"), QStringLiteral("右"), false, 2);
}

void AddSidesProperty(IClassInfoRegister *AInfo, const QString &AName)
{
    AddSides(AddClassProperty(AInfo, AName, 7, false));
}

} // namespace OrviCustomControlProps

using namespace OrviCustomControlProps;

struct TOrviCustomControl::TPropertyEntry
{
    QStringView Name;
    TOrviVariant (*Get)(TOrviCustomControl &AControl);
    // Null for a property that is only read.
    void (*Set)(TOrviCustomControl &AControl, const TOrviVariant &AValue);
};

// The names, the place and the size.
std::vector<TOrviCustomControl::TPropertyEntry> TOrviCustomControl::PlacementProperties()
{
    using C = TOrviCustomControl;
    using V = const TOrviVariant &;
    return {
        {u"类型", [](C &A) { return TOrviVariant(A.GetCtrlClassName()); }, nullptr},
        {u"名称", [](C &A) { return TOrviVariant(A.GetName()); },
         [](C &A, V AValue) { A.SetName(OrviVarToStr(AValue, A.GetName())); }},
        {u"描述", [](C &A) { return TOrviVariant(A.GetCaption()); },
         [](C &A, V AValue) { A.SetCaption(OrviVarToStr(AValue, A.GetCaption())); }},
        {u"权限", [](C &A) { return TOrviVariant(A.FPrivilege); },
         [](C &A, V AValue) { A.FPrivilege = OrviVarToStr(AValue, A.FPrivilege); }},
        {u"对齐", [](C &A) { return TOrviVariant(int(A.FAlign)); },
         [](C &A, V AValue) { A.SetAlign(TOrviAlignStyle(OrviVarToEnum(AValue, alsBottom, A.FAlign))); }},
        {u"锚定", [](C &A) { return TOrviVariant(JsonText(OrviSetToJson<TOrviAlignAnchor>(A.FAnchors))); },
         [](C &A, V AValue) {
             QString text = OrviVarToStr(AValue, QString());
             if (text.isEmpty())
                 text = QStringLiteral("[]");
             A.SetAnchors(OrviJsonToSet<TOrviAlignAnchor>(TJsonNode::Parse(text), OrviDefaultAnchors));
         }},
        {u"左距", [](C &A) { return TOrviVariant(A.DistanceText(aaLeft)); },
         [](C &A, V AValue) { A.SetDistanceText(aaLeft, OrviVarToStr(AValue, A.DistanceText(aaLeft))); }},
        {u"顶距", [](C &A) { return TOrviVariant(A.DistanceText(aaTop)); },
         [](C &A, V AValue) { A.SetDistanceText(aaTop, OrviVarToStr(AValue, A.DistanceText(aaTop))); }},
        {u"右距", [](C &A) { return TOrviVariant(A.DistanceText(aaRight)); },
         [](C &A, V AValue) { A.SetDistanceText(aaRight, OrviVarToStr(AValue, A.DistanceText(aaRight))); }},
        {u"底距", [](C &A) { return TOrviVariant(A.DistanceText(aaBottom)); },
         [](C &A, V AValue) { A.SetDistanceText(aaBottom, OrviVarToStr(AValue, A.DistanceText(aaBottom))); }},
        {u"宽度", [](C &A) { return TOrviVariant(A.CtlWidth()); },
         [](C &A, V AValue) { A.SetCtlWidth(OrviVarToStr(AValue, A.CtlWidth())); }},
        {u"高度", [](C &A) { return TOrviVariant(A.CtlHeight()); },
         [](C &A, V AValue) { A.SetCtlHeight(OrviVarToStr(AValue, A.CtlHeight())); }},
    };
}

// The layer, the box, the states and the frame.
std::vector<TOrviCustomControl::TPropertyEntry> TOrviCustomControl::StateProperties()
{
    using C = TOrviCustomControl;
    using V = const TOrviVariant &;
    return {
        {u"层", [](C &A) { return TOrviVariant(A.GetZOrder()); },
         [](C &A, V AValue) {
             const int z = OrviVarToInt(AValue, A.GetZOrder());
             if (z == A.GetZOrder())
                 return;
             A.SetZOrder(z);
             A.Invalidate();
             if (const TShapeRef parent = A.GetParent())
                 parent->Realign();
         }},
        {u"外边距", [](C &A) { return TOrviVariant(JsonText(OrviRectToJson(A.FMargin))); },
         [](C &A, V AValue) {
             A.SetMargin(TextToRect(AValue));
             if (const TShapeRef parent = A.GetParent(); parent && A.FAlign != alsCustom)
                 parent->Realign();
         }},
        {u"内边距", [](C &A) { return TOrviVariant(JsonText(OrviRectToJson(A.FPadding))); },
         [](C &A, V AValue) { A.SetPadding(TextToRect(AValue)); }},
        {u"禁用", [](C &A) { return TOrviVariant(!A.FInteriorEnabled); },
         [](C &A, V AValue) { A.SetEnabled(!OrviVarToBool(AValue, !A.FInteriorEnabled)); }},
        {u"隐藏", [](C &A) { return TOrviVariant(A.FHide); },
         [](C &A, V AValue) { A.SetIsHide(OrviVarToBool(AValue, A.FHide)); }},
        {u"可用", [](C &A) { return TOrviVariant(A.FInteriorEnabled); },
         [](C &A, V AValue) { A.SetEnabled(OrviVarToBool(AValue, A.FInteriorEnabled)); }},
        {u"水平", [](C &A) { return TOrviVariant(int(A.FHorzScroll)); },
         [](C &A, V AValue) { A.SetHorzScroll(TOrviScrollStyle(OrviVarToEnum(AValue, srsAuto, A.FHorzScroll))); }},
        {u"垂直", [](C &A) { return TOrviVariant(int(A.FVertScroll)); },
         [](C &A, V AValue) { A.SetVertScroll(TOrviScrollStyle(OrviVarToEnum(AValue, srsAuto, A.FVertScroll))); }},
        {u"显示", [](C &A) { return TOrviVariant(A.GetVisible()); },
         [](C &A, V AValue) { A.SetVisible(OrviVarToBool(AValue, A.GetVisible())); }},
        {u"字体",
         [](C &A) {
             return A.HasFont() ? TOrviVariant(JsonText(GxShapeJson::FontToJson(A.GetFont()))) : TOrviVariant();
         },
         [](C &A, V AValue) {
             if (!A.HasFont())
                 return;
             GxShapeJson::JsonToFont(TJsonNode::Parse(OrviVarToStr(AValue, QString())), A.GetFont());
             A.Invalidate();
         }},
        {u"边框图片", [](C &A) { return TOrviVariant(A.FFrameImage ? QStringLiteral("$") : QString()); },
         [](C &A, V AValue) { A.SetFrame(OrviVarToStr(AValue, QString())); }},
        {u"边框宽度", [](C &A) { return TOrviVariant(JsonText(OrviRectToJson(A.FFrame))); },
         [](C &A, V AValue) { A.SetFrameRect(TextToRect(AValue)); }},
        {u"阴影", [](C &A) { return TOrviVariant(JsonText(OrviRectToJson(A.FShadow))); },
         [](C &A, V AValue) {
             A.SetShadow(TextToRect(AValue));
             A.Invalidate();
         }},
    };
}

// One entry per property name; the names compare exactly.
const std::vector<TOrviCustomControl::TPropertyEntry> &TOrviCustomControl::PropertyTable()
{
    static const std::vector<TPropertyEntry> table = [] {
        std::vector<TPropertyEntry> entries = PlacementProperties();
        const std::vector<TPropertyEntry> states = StateProperties();
        entries.insert(entries.end(), states.begin(), states.end());
        return entries;
    }();
    return table;
}

const TOrviCustomControl::TPropertyEntry *TOrviCustomControl::FindProperty(const QString &AName)
{
    return OrviPropertyTable::Find(PropertyTable(), AName);
}

TOrviVariant TOrviCustomControl::GetPropertyValue(const QString &AName)
{
    return OrviPropertyTable::Value(FindProperty(AName), *this);
}

void TOrviCustomControl::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    OrviPropertyTable::SetValue(FindProperty(AName), *this, AValue);
}

void TOrviCustomControl::RegisterClass(IClassInfoRegister *AInfo)
{
    AddClassProperty(AInfo, QStringLiteral("类型"), 1, true);
    AddClassProperty(AInfo, QStringLiteral("名称"), 0, false);
    AddClassProperty(AInfo, QStringLiteral("描述"), 1, false);
    AddClassProperty(AInfo, QStringLiteral("权限"), 16, false);
    RegisterBindingProperty(AInfo);
    const bool realign = SupportRealign();
    if (realign)
        AddClassEnumProperty(AInfo, QStringLiteral("对齐"),
                             {QStringLiteral("锚定"), QStringLiteral("居中"), QStringLiteral("自动排版"),
                              QStringLiteral("充满"), QStringLiteral("左对齐"), QStringLiteral("右对齐"),
                              QStringLiteral("顶对齐"), QStringLiteral("底对齐")},
                             false, 5);
    IClassPtyRegister *anchors = AddClassProperty(AInfo, QStringLiteral("锚定"), 9, false);
    AddPtyProperty(anchors, QStringLiteral("顶距"), QStringLiteral("上"), false, 1);
    if (realign)
        AddPtyProperty(anchors, QStringLiteral("底距"), QStringLiteral("下"), false, 1);
    AddPtyProperty(anchors, QStringLiteral("左距"), QStringLiteral("左"), false, 1);
    if (realign)
        AddPtyProperty(anchors, QStringLiteral("右距"), QStringLiteral("右"), false, 1);
    AddClassProperty(AInfo, QStringLiteral("宽度"), 1, false);
    AddClassProperty(AInfo, QStringLiteral("高度"), 1, false);
    AddClassProperty(AInfo, QStringLiteral("层"), 2, false);
    AddSidesProperty(AInfo, QStringLiteral("外边距"));
    AddSidesProperty(AInfo, QStringLiteral("内边距"));
    AddClassProperty(AInfo, QStringLiteral("禁用"), 3, false);
    AddClassProperty(AInfo, QStringLiteral("隐藏"), 3, false);
}

// ---- registration helpers of the concrete controls

void RegisterAlignmentProperty(IClassInfoRegister *AInfo, const QString &AName)
{
    AddClassEnumProperty(
        AInfo, AName,
        {QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐"), QStringLiteral("自动大小")}, false,
        5);
}

void RegisterVAlignmentProperty(IClassInfoRegister *AInfo, const QString &AName)
{
    AddClassEnumProperty(AInfo, AName, {QStringLiteral("顶对齐"), QStringLiteral("居中"), QStringLiteral("底对齐")},
                         false, 5);
}

void RegisterQRLevelProperty(IClassInfoRegister *AInfo, const QString &AName)
{
    AddClassEnumProperty(AInfo, AName,
                         {QStringLiteral("低"), QStringLiteral("中"), QStringLiteral("一般"), QStringLiteral("高")},
                         false, 5);
}

void RegisterFrameGroup(IClassInfoRegister *AInfo)
{
    IClassPtyRegister *group = AddClassProperty(AInfo, QStringLiteral("边框"), 9, false);
    AddPtyProperty(group, QStringLiteral("边框图片"), QStringLiteral("样式图片"), false, 12);
    AddSides(AddPtyProperty(group, QStringLiteral("边框宽度"), QStringLiteral("宽度"), false, 7));
    AddSides(AddPtyProperty(group, QStringLiteral("阴影"), QStringLiteral("阴影"), false, 7));
}

void RegisterStateFrameGroup(IClassInfoRegister *AInfo)
{
    IClassPtyRegister *group = AddClassProperty(AInfo, QStringLiteral("边框"), 9, false);
    AddPtyProperty(group, QStringLiteral("边框常态"), QStringLiteral("常态"), false, 14);
    AddPtyProperty(group, QStringLiteral("边框高亮"), QStringLiteral("高亮"), false, 14);
    AddPtyProperty(group, QStringLiteral("边框点击"), QStringLiteral("点击"), false, 14);
    AddPtyProperty(group, QStringLiteral("边框选中"), QStringLiteral("选中"), false, 14);
    AddPtyProperty(group, QStringLiteral("边框宽度"), QStringLiteral("宽度"), false, 2);
}

TOrviCorners OrviJsonToCorners(const plat::JsonPtr &AJson)
{
    return TOrviCorners(OrviJsonToSet<TOrviCorner>(AJson, 0xF));
}
