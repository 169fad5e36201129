#include "OrviFolderToolBar.h"

#include "OrviDrawPanel.h"
#include "OrviException.h"
#include "OrviHotControl.h"
#include "OrviImageSpirit.h"
#include "OrviLabel.h"
#include "OrviPanel.h"
#include "OrviPtyEditors.h"
#include "OrviResUtils.h"
#include "OrviToolbarSkin.h"

#include <ProgramResource.h>

#include <QtGui/QAction>
#include <QtWidgets/QWidget>

#include <cmath>

namespace OrviFolderToolBarImpl {

const QString IconSuffix = QStringLiteral("图标");
const QString CaptionSuffix = QStringLiteral("标题");

// The control of that name and class inside AIn (AIn itself included); none
// for another class.
template <class T>
T *ControlIn(TOrviCustomControl &AIn, const QString &AName)
{
    return dynamic_cast<T *>(AIn.FindControlByName(AName));
}

TOrviPanel &PanelOf(TOrviDrawPanel &ADrawPanel, const QString &AName, const QString &AMissing)
{
    const GxNewShapeIntfs::TShapeRef shape = ADrawPanel.ShapeManager()->FindByName(AName);
    auto *panel = shape ? dynamic_cast<TOrviPanel *>(shape->GetObject()) : nullptr;
    if (!panel)
        RaiseOrviError(AMissing);
    return *panel;
}

int WholePixels(float AValue)
{
    return int(std::lround(AValue));
}

} // namespace OrviFolderToolBarImpl

using namespace OrviFolderToolBarImpl;

TOrviFolderToolBtn::TOrviFolderToolBtn(TOrviHotControl &ABtnCtrl, TOrviImageSpirit *AImage, TOrviLabel *ACaptionLbl)
    : FBtnCtrl(&ABtnCtrl), FImage(AImage), FCaptionLbl(ACaptionLbl)
{
    FBtnCtrl->OnClick = [this](TOrviCustomControl *) { Click(); };
    if (FImage)
        FImage->SetTag(-1);
}

TOrviFolderToolBtn::~TOrviFolderToolBtn()
{
    FBtnCtrl->OnClick = nullptr;
    // A copy whose document is gone has nothing left to leave.
    if (FBtnCtrl->GetRoot()) {
        FBtnCtrl->SetIsCanDelete(true);
        FBtnCtrl->Delete();
    }
}

bool TOrviFolderToolBtn::Enabled() const
{
    return FBtnCtrl->GetEnabled();
}

std::int32_t TOrviFolderToolBtn::ImageIndex() const
{
    return FImage ? FImage->GetTag() : -1;
}

bool TOrviFolderToolBtn::Visible() const
{
    return FBtnCtrl->GetVisible();
}

QString TOrviFolderToolBtn::Caption() const
{
    return FCaptionLbl ? FCaptionLbl->Text() : QString();
}

void TOrviFolderToolBtn::SetEnabled(bool AValue)
{
    FBtnCtrl->SetEnabled(AValue);
}

void TOrviFolderToolBtn::SetImageIndex(std::int32_t AValue)
{
    if (!FImage || FImage->GetTag() == AValue)
        return;
    FImage->SetFrameIndex(AValue);
    FImage->SetTag(AValue);
}

void TOrviFolderToolBtn::SetVisible(bool AValue)
{
    FBtnCtrl->SetVisible(AValue);
}

void TOrviFolderToolBtn::SetCaption(const QString &AValue)
{
    if (FCaptionLbl)
        FCaptionLbl->SetText(AValue);
}

void TOrviFolderToolBtn::UpdateColor(TOrviColor AColor)
{
    FBtnCtrl->SetDefaultColor(AColor);
}

void TOrviFolderToolBtn::SetHoverColor(TOrviColor AColor)
{
    FBtnCtrl->SetOverColor(AColor);
}

void TOrviFolderToolBtn::SetPushColor(TOrviColor AColor)
{
    FBtnCtrl->SetHintColor(AColor);
}

void TOrviFolderToolBtn::SetFontColor(TOrviColor AColor)
{
    if (!FCaptionLbl)
        return;
    TOrviFontRecord font = *FCaptionLbl->GetFont();
    font.Color = plat::TColor(AlphaColorToRGBColor(AColor));
    FCaptionLbl->SetFont(font);
}

void TOrviFolderToolBtn::SetFontSize(int ASize)
{
    if (!FCaptionLbl)
        return;
    TOrviFontRecord font = *FCaptionLbl->GetFont();
    font.SetSize(ASize);
    FCaptionLbl->SetFont(font);
}

void TOrviFolderToolBtn::SetFontName(const QString &AName)
{
    if (!FCaptionLbl)
        return;
    TOrviFontRecord font = *FCaptionLbl->GetFont();
    font.Name = AName;
    FCaptionLbl->SetFont(font);
}

TOrviFolderToolBar::TOrviFolderToolBar(QWidget &AContainer) : FContainer(&AContainer)
{
    // Buttons made before the first skin already look like the default one.
    TOrviToolbarSkin defaultSkin;
    defaultSkin.LoadFromJson(plat::JsonPtr());
    TakeSkin(defaultSkin);
}

TOrviFolderToolBar::~TOrviFolderToolBar()
{
    Clear();
}

void TOrviFolderToolBar::InitPanel(TOrviDrawPanel &ADrawPanel)
{
    ADrawPanel.SetShowScrollBar(false);
    const plat::TProgramResource strip(QStringLiteral("FolderToolBarUI"));
    if (auto *resources = dynamic_cast<OrviResIntfs::IResourceSupport *>(ADrawPanel.GraphicContext()))
        FIcons = resources->LoadFormStream(OrviResUtils::MemoryStream(strip.Bytes()));
    FToolbar = &PanelOf(ADrawPanel, QStringLiteral("工具栏"), QStringLiteral("文件夹样式没有找到工具栏控件!"));
    FBottomBorder = &PanelOf(ADrawPanel, QStringLiteral("下边框"), QStringLiteral("文件夹样式没有工具栏边框!"));
    FCommBtnStyle = &Template(QStringLiteral("工具栏按钮"), QStringLiteral("文件夹样式没有找到工具栏按钮控件!"));
    FImageBtnStyle = &Template(QStringLiteral("图片按钮"), QStringLiteral("文件夹样式没有找到图片按钮控件!"));
    FDropDownBtnStyle = &Template(QStringLiteral("下拉按钮"), QStringLiteral("文件夹样式没有找到下拉按钮控件!"));
    for (const QString &composite : {QStringLiteral("图片标题下拉组合"), QStringLiteral("图片下拉组合")})
        if (TOrviCustomControl *control = FToolbar->FindControlByName(composite))
            control->SetVisible(false);
    for (TOrviHotControl *style : {FCommBtnStyle.get(), FImageBtnStyle.get(), FDropDownBtnStyle.get()})
        style->SetVisible(false);
    for (TOrviHotControl *style : {FCommBtnStyle.get(), FImageBtnStyle.get()})
        if (auto *sprite = ControlIn<TOrviImageSpirit>(*style, style->GetName() + IconSuffix))
            sprite->SetSkinStream(FIcons);
    if (FContainer)
        FContainer->setFixedHeight(WholePixels(FToolbar->GetHeight()) + WholePixels(FBottomBorder->GetHeight()));
}

TOrviHotControl &TOrviFolderToolBar::Template(const QString &AName, const QString &AMissing) const
{
    auto *control = ControlIn<TOrviHotControl>(*FToolbar, AName);
    if (!control)
        RaiseOrviError(AMissing);
    return *control;
}

TOrviFolderToolBtn *TOrviFolderToolBar::AddCommBtn(QAction &aAction, TOrviAlignStyle AAlign)
{
    return AddActionBtn(*FCommBtnStyle, aAction, AAlign);
}

TOrviFolderToolBtn *TOrviFolderToolBar::AddImageBtn(QAction &aAction, TOrviAlignStyle AAlign)
{
    return AddActionBtn(*FImageBtnStyle, aAction, AAlign);
}

TOrviFolderToolBtn *TOrviFolderToolBar::AddDropDownBtn(QAction &aAction, TOrviAlignStyle AAlign)
{
    std::unique_ptr<TOrviFolderToolBtn> btn = CreateBtnBySrcCtrl(*FDropDownBtnStyle, AAlign);
    btn->SetOnClick(ActionClick(aAction));
    return static_cast<TOrviFolderToolBtn *>(Add(std::move(btn)));
}

TOrviFolderToolBtn *TOrviFolderToolBar::AddActionBtn(TOrviHotControl &ATemplate, QAction &aAction,
                                                     TOrviAlignStyle AAlign)
{
    std::unique_ptr<TOrviFolderToolBtn> btn = CreateBtnBySrcCtrl(ATemplate, AAlign);
    btn->SetCaption(aAction.text());
    bool hasIndex = false;
    const int index = aAction.property("imageIndex").toInt(&hasIndex);
    btn->SetImageIndex(hasIndex ? index : -1);
    btn->SetOnClick(ActionClick(aAction));
    return static_cast<TOrviFolderToolBtn *>(Add(std::move(btn)));
}

TOrviToolBarBtn::TOrviToolBarBtnEvent TOrviFolderToolBar::ActionClick(QAction &aAction)
{
    return [action = QPointer<QAction>(&aAction)](TOrviToolBarBtn &) {
        if (action)
            action->trigger();
    };
}

std::unique_ptr<TOrviToolBarBtn> TOrviFolderToolBar::CreateBtn()
{
    return CreateBtnBySrcCtrl(*FCommBtnStyle, alsLeft);
}

std::unique_ptr<TOrviFolderToolBtn> TOrviFolderToolBar::CreateBtnBySrcCtrl(TOrviHotControl &ASrcControl,
                                                                          TOrviAlignStyle AAlign)
{
    const TspRef<IOrviUIControl> clone = ASrcControl.CloneControl();
    auto *copy = dynamic_cast<TOrviHotControl *>(clone.get());
    copy->SetVisible(true);
    const QString name = copy->GetName();
    auto *sprite = ControlIn<TOrviImageSpirit>(*copy, name + IconSuffix);
    auto *label = ControlIn<TOrviLabel>(*copy, name + CaptionSuffix);
    copy->SetAlign(AAlign);
    if (sprite)
        sprite->SetSkinStream(FIcons);
    auto btn = std::make_unique<TOrviFolderToolBtn>(*copy, sprite, label);
    StyleBtn(*btn);
    return btn;
}

void TOrviFolderToolBar::TakeSkin(const TOrviToolbarSkin &ASkin)
{
    FBtnNotActiveColor = ColorToAlphaColor(ASkin.Btn().NotActive().Color());
    FBtnHoverColor = ColorToAlphaColor(ASkin.Btn().Hover().Color());
    FBtnPushedColor = ColorToAlphaColor(ASkin.Btn().Pushed().Color());
    FFontColor = ColorToAlphaColor(ASkin.Font().Color);
    FFontSize = ASkin.Font().Size;
    FFontName = ASkin.Font().Name;
}

void TOrviFolderToolBar::StyleBtn(TOrviFolderToolBtn &ABtn) const
{
    ABtn.UpdateColor(FBtnNotActiveColor);
    ABtn.SetPushColor(FBtnPushedColor);
    ABtn.SetHoverColor(FBtnHoverColor);
    ABtn.SetFontColor(FFontColor);
    ABtn.SetFontSize(FFontSize);
    ABtn.SetFontName(FFontName);
}

void TOrviFolderToolBar::ApplySkin(const TOrviToolbarSkin &ASkin)
{
    if (FContainer)
        FContainer->setFixedHeight(ASkin.Height());
    TakeSkin(ASkin);
    if (!IsBound())
        return;
    FToolbar->SetColor(ColorToAlphaColor(ASkin.BgColor()));
    BeginUpdate();
    for (int i = 0; i < Count(); ++i)
        if (auto *btn = dynamic_cast<TOrviFolderToolBtn *>(Btns(i)))
            StyleBtn(*btn);
    EndUpdate();
    FBottomBorder->BeginUpdate();
    FBottomBorder->SetColor(ColorToAlphaColor(ASkin.BottomBorder().Color));
    FBottomBorder->SetCtlHeight(QString::number(ASkin.BottomBorder().Width));
    FBottomBorder->EndUpdate();
}

bool TOrviFolderToolBar::IsBound() const
{
    return FToolbar && FToolbar->GetRoot();
}

void TOrviFolderToolBar::BeginUpdate()
{
    if (!IsBound())
        return;
    FToolbar->BeginUpdate();
    if (GxNewShapeIntfs::IGraphicContext *context = FToolbar->GetGraphicContext())
        context->BeginUpdate();
}

void TOrviFolderToolBar::EndUpdate()
{
    if (!IsBound())
        return;
    if (GxNewShapeIntfs::IGraphicContext *context = FToolbar->GetGraphicContext())
        context->EndUpdate();
    FToolbar->EndUpdate();
    FToolbar->Realign();
}

bool TOrviFolderToolBar::GetVisible() const
{
    return FContainer && !FContainer->isHidden();
}

void TOrviFolderToolBar::SetVisible(bool AVisible)
{
    if (FContainer)
        FContainer->setVisible(AVisible);
}

void TOrviFolderToolBar::ListChanged()
{
    BeginUpdate();
    for (int i = 0; i < Count(); ++i)
        if (auto *btn = dynamic_cast<TOrviFolderToolBtn *>(Btns(i)))
            btn->BtnCtrl().SetZOrder(i);
    EndUpdate();
}
