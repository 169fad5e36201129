#include "OrviHotControl.h"

#include "GxLinkHooks.h"
#include "GxShapeJson.h"
#include "OrviBackground.h"

#include <span>

using plat::JsonPtr;
using plat::TJsonNode;

namespace OrviHotControlImpl {

constexpr int HandCursorKind = 8;
constexpr int ArrowCursorKind = 1;

QString HotCornersText(TOrviCorners ACorners)
{
    return OrviSetToJson<TOrviCorner>(ACorners)->AsJson(plat::TJsonForm::Compact);
}

// One of the eight colours: its property name, its JSON key and its accessors.
struct THotColour
{
    const char16_t *Name;
    const char16_t *Key;
    TOrviColor (TOrviHotControl::*Get)() const;
    void (TOrviHotControl::*Set)(TOrviColor);
};

const THotColour HotColours[] = {
    {u"常态", u"colorDefault", &TOrviHotControl::DefaultColor, &TOrviHotControl::SetDefaultColor},
    {u"高亮", u"colorOver", &TOrviHotControl::OverColor, &TOrviHotControl::SetOverColor},
    {u"点击", u"colorHint", &TOrviHotControl::HintColor, &TOrviHotControl::SetHintColor},
    {u"选中", u"colorChecked", &TOrviHotControl::CheckedColor, &TOrviHotControl::SetCheckedColor},
    {u"边框常态", u"colorBorderDefault", &TOrviHotControl::BorderDefaultColor,
     &TOrviHotControl::SetBorderDefaultColor},
    {u"边框高亮", u"colorBorderOver", &TOrviHotControl::BorderOverColor, &TOrviHotControl::SetBorderOverColor},
    {u"边框点击", u"colorBorderHint", &TOrviHotControl::BorderHintColor, &TOrviHotControl::SetBorderHintColor},
    {u"边框选中", u"colorBorderChecked", &TOrviHotControl::BorderCheckedColor,
     &TOrviHotControl::SetBorderCheckedColor},
};

const THotColour *FindHotColour(const QString &AName)
{
    for (const THotColour &colour : HotColours)
        if (AName == colour.Name)
            return &colour;
    return nullptr;
}

} // namespace OrviHotControlImpl

using namespace OrviHotControlImpl;

const TGxShapeClass &TOrviHotControl::ClassRecord()
{
    static const TGxShapeClass record{"TOrviHotControl", &TOrviCustomDBControl::ClassRecord(),
                                      &GxCreateShape<TOrviHotControl>, &GxBareShape<TOrviHotControl>};
    return record;
}

void TOrviHotControl::InitDefault()
{
    TOrviCustomDBControl::InitDefault();
    const float side = float(OrviRound(PixelsToWorld(100)));
    SetSizeFields(side, side);
    SetContentSize(side, side);
}

// ---- settings

void TOrviHotControl::SetLook(int AValue)
{
    if (AValue == FType)
        return;
    FType = AValue;
    Invalidate();
}

void TOrviHotControl::ShowLook(int ALook, const std::function<void()> &AAlso)
{
    BeginUpdate();
    SetLook(ALook);
    AAlso();
    EndUpdate();
}

void TOrviHotControl::RepaintIfLook(int ALook)
{
    if (FType == ALook)
        Invalidate();
}

void TOrviHotControl::RepaintBorderIfLook(int ALook)
{
    if (FBorderSize != 0)
        RepaintIfLook(ALook);
}

void TOrviHotControl::SetDefaultColor(TOrviColor AValue)
{
    FDefault = AValue;
    RepaintIfLook(0);
}

void TOrviHotControl::SetCheckedColor(TOrviColor AValue)
{
    FCheckedColor = AValue;
    RepaintIfLook(0);
}

void TOrviHotControl::SetOverColor(TOrviColor AValue)
{
    FOver = AValue;
    RepaintIfLook(1);
}

void TOrviHotControl::SetHintColor(TOrviColor AValue)
{
    FHint = AValue;
    RepaintIfLook(2);
}

void TOrviHotControl::SetBorderDefaultColor(TOrviColor AValue)
{
    FBorderDefault = AValue;
    RepaintBorderIfLook(0);
}

void TOrviHotControl::SetBorderCheckedColor(TOrviColor AValue)
{
    FBorderChecked = AValue;
    RepaintBorderIfLook(0);
}

void TOrviHotControl::SetBorderOverColor(TOrviColor AValue)
{
    FBorderOver = AValue;
    RepaintBorderIfLook(1);
}

void TOrviHotControl::SetBorderHintColor(TOrviColor AValue)
{
    FBorderHint = AValue;
    RepaintBorderIfLook(2);
}

void TOrviHotControl::SetBorderSize(float AValue)
{
    if (AValue == FBorderSize)
        return;
    FBorderSize = AValue;
    Invalidate();
}

void TOrviHotControl::SetCornerRadius(float AValue)
{
    if (AValue == FCornerRadius)
        return;
    FCornerRadius = AValue;
    if (FCorners != 0)
        Invalidate();
}

void TOrviHotControl::SetCorners(TOrviCorners AValue)
{
    if (AValue == FCorners)
        return;
    FCorners = AValue;
    if (FCornerRadius != 0)
        Invalidate();
}

void TOrviHotControl::Click()
{
    DoEventEx(QStringLiteral("onClick"), OnClick);
    if (!FURL.isEmpty())
        RunProgram(FURL);
}

// ---- capabilities and tools

bool TOrviHotControl::CanResizeWidth()
{
    return IsRun() || TOrviCustomDBControl::CanResizeWidth();
}

bool TOrviHotControl::CanResizeHeight()
{
    return IsRun() || TOrviCustomDBControl::CanResizeHeight();
}

bool TOrviHotControl::HitTestChildren(TJitToolRef &ATool, float X, float Y)
{
    if (IsRun() && !(FAsPanel && EffectiveEnabled())) {
        ATool.reset();
        return false;
    }
    return TOrviCustomDBControl::HitTestChildren(ATool, X, Y);
}

GxNewShapeIntfs::TJitToolRef TOrviHotControl::ChildToolAt(TOrviPoint ALocal)
{
    TJitToolRef tool;
    TOrviCustomDBControl::HitTestChildren(tool, ALocal.X, ALocal.Y);
    return tool;
}

void TOrviHotControl::CreatePressTool(TJitToolRef &ATool)
{
    if (IsRun() && !FAsPanel)
        ATool = EffectiveEnabled() ? NewPressTool() : nullptr;
    else
        TOrviCustomDBControl::CreatePressTool(ATool);
}

GxNewShapeIntfs::TJitToolRef TOrviHotControl::NewPressTool()
{
    return spNew<TOrviEventHotJitTool>(this);
}

void TOrviHotControl::GetHotJitTool(TJitToolRef &ATool)
{
    ATool.reset();
    if (!FAsPanel)
        ATool = spNew<TOrviHotHotJitTool>(this);
}

void TOrviHotControl::ApplyChecked()
{
    if (GetCount() == 0) {
        if (FType != 2)
            Invalidate();
        return;
    }
    BeginUpdate();
    ForEachChildControl([this](TOrviCustomControl *AChild) { AChild->SetChecked(Checked()); });
    EndUpdate();
}

void TOrviHotControl::CheckedChanged()
{
    ApplyChecked();
}

// ---- painting

void TOrviHotControl::PaintControl(TOrviCanvas *ACanvas)
{
    if (FType == 2)
        FillAndBorder(ACanvas, FHint, FBorderHint);
    else if (Checked())
        FillAndBorder(ACanvas, FCheckedColor, FBorderChecked);
    else if (FType == 1)
        FillAndBorder(ACanvas, FOver, FBorderOver);
    else
        FillAndBorder(ACanvas, FDefault, FBorderDefault);
}

void TOrviHotControl::FillAndBorder(TOrviCanvas *ACanvas, TOrviColor AFill, TOrviColor ABorder)
{
    if (AFill == 0 && ABorder == 0) {
        if (IsDesign())
            FrameOutline(ACanvas, {.Stroke = 0xFF000000, .Thickness = 2, .Corners = 0});
        return;
    }
    if ((ABorder >> 24) != 0 && FBorderSize != 0) {
        FrameRect(ACanvas, {.Fill = AFill, .Stroke = ABorder, .Thickness = FBorderSize, .Corners = FCorners,
                            .Radius = FCornerRadius});
        return;
    }
    TOrviBounds box = GetContentRect();
    if (ABorder != 0) {
        const float half = FBorderSize / 2;
        box = {box.X + half, box.Y + half, box.Width - FBorderSize, box.Height - FBorderSize};
    }
    FrameRect(ACanvas, box, {.Fill = AFill, .Stroke = 0, .Corners = FCorners, .Radius = FCornerRadius});
}

// ---- navigation helpers

void TOrviHotControl::ShowPanel(const QString &AName, bool AVisible)
{
    TGxShape *parent = ParentShape();
    if (AName.isEmpty() || !parent)
        return;
    if (const TShapeRef panel = parent->FindByName(AName))
        panel->SetVisible(AVisible);
}

void TOrviHotControl::RemoveNavigationItems(IClassInfoRegister *AInfo)
{
    AInfo->DelEvent(QStringLiteral("onPopup"));
    AInfo->DelEvent(QStringLiteral("onDoubleClick"));
    for (const char16_t *name : {u"响应事件", u"自动大小", u"组合面板", u"隐藏"})
        AInfo->DelProperty(QString::fromUtf16(name));
}

void TOrviHotControl::SaveNavigationJson(const JsonPtr &AJson, const QString &APanelName)
{
    TOrviHotControl::DoSaveToJson(AJson);
    AJson->Remove(QStringLiteral("div"));
    AJson->Remove(QStringLiteral("onEvent"));
    if (!APanelName.isEmpty())
        AJson->SetString(QStringLiteral("panel"), APanelName);
}

// ---- copies, JSON and properties

void TOrviHotControl::Assign(TGxShape *ASource)
{
    TOrviCustomDBControl::Assign(ASource);
    auto *source = dynamic_cast<TOrviHotControl *>(ASource);
    if (!source || source == this)
        return;
    FURL = source->FURL;
    FJitEvent = source->FJitEvent;
    FAsPanel = source->FAsPanel;
    FHandCursor = source->FHandCursor;
    for (const THotColour &colour : HotColours)
        (this->*colour.Set)((source->*colour.Get)());
    SetBorderSize(source->FBorderSize);
    SetCornerRadius(source->FCornerRadius);
    SetCorners(source->FCorners);
}

void TOrviHotControl::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviCustomDBControl::DoSaveToJson(AJson);
    AJson->SetString(QStringLiteral("url"), FURL);
    if (FHandCursor)
        AJson->SetBoolean(QStringLiteral("cursor"), true);
    if (!FJitEvent)
        AJson->SetBoolean(QStringLiteral("onEvent"), false);
    if (FAsPanel)
        AJson->SetBoolean(QStringLiteral("div"), true);
    for (const THotColour &colour : HotColours)
        if (const TOrviColor value = (this->*colour.Get)(); value != 0)
            AJson->SetString(QString::fromUtf16(colour.Key), GxShapeJson::AlphaColorToHtml(value));
    if (FCornerRadius != 0)
        AJson->SetDouble(QStringLiteral("cornerRadius"), FCornerRadius);
    if (FBorderSize != 0)
        AJson->SetDouble(QStringLiteral("border"), FBorderSize);
    if (FCorners != OrviAllCorners)
        AJson->Set(QStringLiteral("corners"), OrviSetToJson<TOrviCorner>(FCorners));
}

void TOrviHotControl::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviCustomDBControl::DoLoadFromJson(AJson);
    FURL = AJson->GetString(QStringLiteral("url"));
    FHandCursor = AJson->GetBoolean(QStringLiteral("cursor"));
    for (const THotColour &colour : HotColours)
        (this->*colour.Set)(GxShapeJson::HtmlToAlphaColor(AJson->GetString(QString::fromUtf16(colour.Key)), 0));
    FCornerRadius = float(AJson->GetDouble(QStringLiteral("cornerRadius")));
    FCorners = OrviJsonToCorners(AJson->Get(QStringLiteral("corners")));
    FBorderSize = float(AJson->GetDouble(QStringLiteral("border")));
    FJitEvent = true;
    AJson->ReadBoolean(QStringLiteral("onEvent"), FJitEvent);
    FAsPanel = AJson->GetBoolean(QStringLiteral("div"));
}

void TOrviHotControl::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviCustomDBControl::RegisterClass(AInfo);
    AInfo->AddEvent(QStringLiteral("onClick"), QStringLiteral("单击"));
    AInfo->AddEvent(QStringLiteral("onDoubleClick"), QStringLiteral("双击"));
    AInfo->AddEvent(QStringLiteral("onPopup"), QStringLiteral("右键菜单"));
    IClassPtyRegister *group = AddClassProperty(AInfo, QStringLiteral("背景"), 9, false);
    for (const THotColour &colour : std::span(HotColours).first(4))
        AddPtyProperty(group, QString::fromUtf16(colour.Name), QString::fromUtf16(colour.Name), false, 14);
    AddPtyProperty(group, QStringLiteral("圆角半径"), QStringLiteral("圆角半径"), false, 2);
    TOrviBackground::RegisterCornerSet(AddPtyProperty(group, QStringLiteral("圆角"), QStringLiteral("圆角"), false, 11));
    RegisterStateFrameGroup(AInfo);
    AddClassProperty(AInfo, QStringLiteral("超链接地址"), 1, false);
    AddClassProperty(AInfo, QStringLiteral("焦点光标"), 3, false);
    AddClassProperty(AInfo, QStringLiteral("响应事件"), 3, false);
    AddClassProperty(AInfo, QStringLiteral("组合面板"), 3, false);
    AddClassProperty(AInfo, QStringLiteral("自动大小"), 3, false);
}

TOrviVariant TOrviHotControl::GetPropertyValue(const QString &AName)
{
    if (const THotColour *colour = FindHotColour(AName))
        return TOrviVariant(std::int64_t((this->*colour->Get)()));
    if (AName == u"圆角半径")
        return TOrviVariant(int(FCornerRadius));
    if (AName == u"圆角")
        return TOrviVariant(HotCornersText(FCorners));
    if (AName == u"边框宽度")
        return TOrviVariant(int(FBorderSize));
    if (AName == u"超链接地址")
        return TOrviVariant(FURL);
    if (AName == u"焦点光标")
        return TOrviVariant(FHandCursor);
    if (AName == u"响应事件")
        return TOrviVariant(FJitEvent);
    if (AName == u"组合面板")
        return TOrviVariant(FAsPanel);
    if (AName == u"自动大小")
        return TOrviVariant(HorzAuto());
    return TOrviCustomDBControl::GetPropertyValue(AName);
}

void TOrviHotControl::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (const THotColour *colour = FindHotColour(AName))
        (this->*colour->Set)(OrviVarToColor(AValue, (this->*colour->Get)()));
    else if (AName == u"圆角半径")
        SetCornerRadius(float(OrviVarToFloat(AValue, FCornerRadius)));
    else if (AName == u"圆角")
        SetCorners(TOrviCorners(
            OrviJsonToSet<TOrviCorner>(TJsonNode::Parse(OrviVarToStr(AValue, HotCornersText(FCorners))), FCorners)));
    else if (AName == u"边框宽度")
        SetBorderSize(float(OrviVarToFloat(AValue, FBorderSize)));
    else if (AName == u"超链接地址")
        FURL = OrviVarToStr(AValue, FURL);
    else if (AName == u"焦点光标")
        FHandCursor = OrviVarToBool(AValue, FHandCursor);
    else if (AName == u"响应事件")
        FJitEvent = OrviVarToBool(AValue, FJitEvent);
    else if (AName == u"组合面板")
        FAsPanel = OrviVarToBool(AValue, FAsPanel);
    else if (AName == u"自动大小")
        SetHorzAuto(OrviVarToBool(AValue, HorzAuto()));
    else
        TOrviCustomDBControl::SetPropertyValue(AName, AValue);
}

// ---- the children's hover tools

TOrviHotChildTools::TOrviHotChildTools(TGxShape *AControl)
{
    for (int i = 0; i < AControl->GetCount(); ++i) {
        const GxNewShapeIntfs::TShapeRef child = AControl->GetChild(i);
        GxNewShapeIntfs::TJitToolRef tool;
        if (child->GetVisible())
            child->GetHotJitTool(tool);
        if (tool)
            FJitTools.push_back(tool);
    }
}

void TOrviHotChildTools::LeftDown(TShiftState Shift, float X, float Y)
{
    for (const auto &tool : FJitTools)
        tool->LeftDown(Shift, X, Y);
}

void TOrviHotChildTools::LeftUp(TShiftState Shift, float X, float Y)
{
    for (const auto &tool : FJitTools)
        tool->LeftUp(Shift, X, Y);
}

void TOrviHotChildTools::MouseEnter()
{
    for (const auto &tool : FJitTools)
        tool->MouseEnter();
}

void TOrviHotChildTools::MouseLeave()
{
    for (const auto &tool : FJitTools)
        tool->MouseLeave();
}

// ---- the press tool

TOrviEventHotJitTool::TOrviEventHotJitTool(TOrviHotControl *AControl)
    : TGxJitToolBase(AControl), FControl(AControl), FJitTools(AControl), FHandCursor(AControl->HandCursor()),
      FJitEvent(AControl->JitEvent())
{
}

bool TOrviEventHotJitTool::Inside(float X, float Y)
{
    return OrviPointInBounds(FControl->WorldToLocal(TOrviPoint{X, Y}), FControl->GetContainerRect());
}

GxNewShapeIntfs::TJitToolRef TOrviEventHotJitTool::ChildTool(float X, float Y)
{
    return FControl->ChildToolAt(FControl->WorldToLocal(TOrviPoint{X, Y}));
}

void TOrviEventHotJitTool::ChildrenLeftDown(TShiftState Shift, float X, float Y)
{
    FJitTools.LeftDown(Shift, X, Y);
}

void TOrviEventHotJitTool::Clicked()
{
    FControl->Click();
}

void TOrviEventHotJitTool::LeftDown(TShiftState Shift, float X, float Y)
{
    FDown = true;
    TGxJitToolBase::LeftDown(Shift, X, Y);
    FControl->ShowLook(2, [&] { ChildrenLeftDown(Shift, X, Y); });
}

void TOrviEventHotJitTool::LeftUp(TShiftState Shift, float X, float Y)
{
    FDown = false;
    if (!Inside(X, Y)) {
        FControl->ShowLook(0, [&] { FJitTools.MouseLeave(); });
        return;
    }
    FControl->ShowLook(1, [&] { FJitTools.LeftUp(Shift, X, Y); });
    if (FJitEvent)
        Clicked();
    else if (const TJitToolRef child = ChildTool(X, Y))
        child->LeftUp(Shift, X, Y);
}

void TOrviEventHotJitTool::LeftDoubleClick(TShiftState Shift, float X, float Y)
{
    if (FJitEvent)
        FControl->DoubleClick();
    else if (const TJitToolRef child = ChildTool(X, Y))
        child->LeftDoubleClick(Shift, X, Y);
}

void TOrviEventHotJitTool::RightUp(TShiftState Shift, float X, float Y)
{
    FDown = false;
    if (!FJitEvent) {
        if (const TJitToolRef child = ChildTool(X, Y))
            child->RightUp(Shift, X, Y);
    } else if (Inside(X, Y)) {
        FControl->Popup();
    }
}

void TOrviEventHotJitTool::MouseEnter()
{
    if (FDown)
        return;
    FControl->ShowLook(1, [&] { FJitTools.MouseEnter(); });
}

void TOrviEventHotJitTool::MouseLeave()
{
    if (FDown)
        return;
    if (FHandCursor)
        SetCursorKind(ArrowCursorKind);
    FControl->ShowLook(0, [&] { FJitTools.MouseLeave(); });
}

void TOrviEventHotJitTool::SetCursor(TShiftState Shift, float X, float Y)
{
    if (FHandCursor)
        SetCursorKind(HandCursorKind);
    else
        TGxJitToolBase::SetCursor(Shift, X, Y);
}

// ---- the hover tool

TOrviHotHotJitTool::TOrviHotHotJitTool(TOrviHotControl *AControl)
    : TGxJitToolBase(AControl), FControl(AControl), FJitTools(AControl)
{
}

void TOrviHotHotJitTool::MouseEnter()
{
    FControl->ShowLook(1, [&] { FJitTools.MouseEnter(); });
}

void TOrviHotHotJitTool::MouseLeave()
{
    FControl->ShowLook(0, [&] { FJitTools.MouseLeave(); });
}

void TOrviHotHotJitTool::LeftDown(TShiftState Shift, float X, float Y)
{
    FControl->ShowLook(2, [&] { FJitTools.LeftDown(Shift, X, Y); });
}

void TOrviHotHotJitTool::LeftUp(TShiftState Shift, float X, float Y)
{
    FControl->ShowLook(1, [&] { FJitTools.LeftUp(Shift, X, Y); });
}
