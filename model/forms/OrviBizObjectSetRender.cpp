#include "OrviBizObjectSetRender.h"

#include "GxCustomDataGrid.h"
#include "OrviException.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviToolBar.h"

void TOrviMultiBizObjectSetRender::Show(const QString &)
{
    if (TGxCustomDataGrid *grid = FBizObjectSet.FormDataGrid())
        grid->setVisible(true);
}

void TOrviMultiBizObjectSetRender::Hide()
{
    if (TGxCustomDataGrid *grid = FBizObjectSet.FormDataGrid())
        grid->setVisible(false);
}

void TOrviMultiBizObjectSetRender::UpdateToolBar(TOrviToolbarManager &AToolBar)
{
    AToolBar.BeginUpdate();
    for (int i = 0; i < AToolBar.BtnCount(); ++i) {
        TOrviToolBarBtn *btn = AToolBar.Btns(i);
        if (!btn->Visible())
            continue;
        btn->SetEnabled(true);
        btn->Update();
    }
    AToolBar.EndUpdate();
}

TOrviBizObjectSetRenderToggle::TOrviBizObjectSetRenderToggle(std::unique_ptr<IOrviBizObjectSetRender> ADefRender)
    : FDefRender(std::move(ADefRender)), FCurrRender(FDefRender.get())
{
}

TOrviBizObjectSetRenderToggle::~TOrviBizObjectSetRenderToggle() = default;

void TOrviBizObjectSetRenderToggle::Init(QWidget *ARenderParent, const TOrviBizDataSrcParams &ADataSrcParams)
{
    FRenderParent = ARenderParent;
    FDataSrcParams = ADataSrcParams;
}

void TOrviBizObjectSetRenderToggle::Toggle(const QString &ARenderName, const QString &AParam, bool IsNegateToDef)
{
    if (GetCurrRenderName().compare(ARenderName, Qt::CaseInsensitive) == 0) {
        if (IsNegateToDef && FCurrRender != FDefRender.get())
            ToggleToDef();
        return;
    }
    if (OnBeforeToggle)
        OnBeforeToggle(FCurrRender, ARenderName);
    IOrviBizObjectSetRender &next = FindRender(ARenderName);
    if (FCurrRender)
        FCurrRender->Hide();
    next.Show(AParam);
    FCurrRender = &next;
    if (OnAfterToggle)
        OnAfterToggle(FCurrRender);
}

void TOrviBizObjectSetRenderToggle::ToggleToDef()
{
    Toggle(FDefRender->GetRenderName(), QString(), false);
}

void TOrviBizObjectSetRenderToggle::Show(const QString &AParam)
{
    if (FCurrRender)
        FCurrRender->Show(AParam);
}

void TOrviBizObjectSetRenderToggle::Update()
{
    if (FCurrRender)
        FCurrRender->Rebuild();
}

void TOrviBizObjectSetRenderToggle::ActivateView(bool IsAcitve)
{
    if (FCurrRender)
        FCurrRender->ActivateView(IsAcitve);
}

QString TOrviBizObjectSetRenderToggle::GetCurrRenderName() const
{
    return FCurrRender ? FCurrRender->GetRenderName() : QString();
}

bool TOrviBizObjectSetRenderToggle::GetIsDefView() const
{
    return GetCurrRenderName().compare(FDefRender->GetRenderName(), Qt::CaseInsensitive) == 0;
}

IOrviBizObjectSetRender &TOrviMultiBizObjectSetRenderToggle::FindRender(const QString &ARenderName)
{
    if (ARenderName == DefRender().GetRenderName())
        return DefRender();
    throw EOrviException(QStringLiteral("明细区域的显示器[%1]未实现，请联系开始人员检查！").arg(ARenderName));
}
