#include "OrviToolBar.h"

#include "OrviException.h"
#include "OrviPropValueConvert.h"

#include <algorithm>

TOrviToolBarBtn::~TOrviToolBarBtn()
{
    if (FToolBar)
        FToolBar->Detach(this);
}

void TOrviToolBarBtn::Click()
{
    if (!FOnClick || FClicking)
        return;
    FClicking = true;
    try {
        FOnClick(*this);
    } catch (...) {
        FClicking = false;
        throw;
    }
    FClicking = false;
}

void TOrviToolBarBtn::RemoveFromToolBar()
{
    if (FToolBar)
        FToolBar->Remove(this);
}

void TOrviToolBarBtn::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    if (APropName == u"可视")
        SetVisible(TOrviPropValueConvert::ToBoolean(AValue));
    else if (APropName == u"禁用")
        SetEnabled(!TOrviPropValueConvert::ToBoolean(AValue));
    else if (APropName == u"标题")
        SetCaption(TOrviPropValueConvert::ToStr(AValue));
}

void TOrviDelayLoadToolBarBtn::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    TOrviToolBarBtn::SetProp(APropName, AValue);
    Update();
}

TOrviToolBar::~TOrviToolBar()
{
    Clear();
    if (FOwner)
        FOwner->ToolBarFreed(this);
}

TOrviToolBarBtn *TOrviToolBar::Add(std::unique_ptr<TOrviToolBarBtn> ABtn)
{
    return Insert(Count(), std::move(ABtn));
}

TOrviToolBarBtn *TOrviToolBar::Insert(int AIndex, std::unique_ptr<TOrviToolBarBtn> ABtn)
{
    TOrviToolBarBtn *btn = ABtn.get();
    btn->FToolBar = this;
    const auto at = AIndex >= 0 && AIndex < Count() ? FBtnProxyList.begin() + AIndex : FBtnProxyList.end();
    FBtnProxyList.insert(at, std::move(ABtn));
    ListChanged();
    if (OnAddBtnEvent)
        OnAddBtnEvent(*this, *btn);
    return btn;
}

void TOrviToolBar::Delete(int AIndex)
{
    // The button's destructor finds itself gone from the list and only
    // tells the detach callback.
    std::unique_ptr<TOrviToolBarBtn> btn = std::move(FBtnProxyList.at(std::size_t(AIndex)));
    FBtnProxyList.erase(FBtnProxyList.begin() + AIndex);
    ListChanged();
    btn.reset();
}

void TOrviToolBar::Remove(TOrviToolBarBtn *ABtn)
{
    if (const int index = IndexOf(ABtn); index >= 0)
        Delete(index);
}

void TOrviToolBar::Clear()
{
    while (Count() > 0)
        Delete(Count() - 1);
}

void TOrviToolBar::Detach(TOrviToolBarBtn *ABtn)
{
    if (const int index = IndexOf(ABtn); index >= 0) {
        (void)FBtnProxyList[std::size_t(index)].release();
        FBtnProxyList.erase(FBtnProxyList.begin() + index);
        ListChanged();
    }
    ABtn->FToolBar = nullptr;
    if (OnDeleBtnEvent)
        OnDeleBtnEvent(*this, *ABtn);
}

void TOrviToolBar::Move(int ACurIndex, int ANewIndex)
{
    std::unique_ptr<TOrviToolBarBtn> btn = std::move(FBtnProxyList.at(std::size_t(ACurIndex)));
    FBtnProxyList.erase(FBtnProxyList.begin() + ACurIndex);
    FBtnProxyList.insert(FBtnProxyList.begin() + std::clamp(ANewIndex, 0, Count()), std::move(btn));
    ListChanged();
}

void TOrviToolBar::MoveTo(TOrviToolBarBtn *ABtn, int ANewIndex)
{
    if (const int index = IndexOf(ABtn); index >= 0)
        Move(index, ANewIndex);
}

int TOrviToolBar::IndexOf(const TOrviToolBarBtn *ABtn) const
{
    const auto found = std::find_if(FBtnProxyList.begin(), FBtnProxyList.end(),
                                    [ABtn](const std::unique_ptr<TOrviToolBarBtn> &btn) { return btn.get() == ABtn; });
    return found == FBtnProxyList.end() ? -1 : int(found - FBtnProxyList.begin());
}

TOrviToolBarBtn *TOrviToolBar::FindBtn(const QString &ABtnName) const
{
    for (const std::unique_ptr<TOrviToolBarBtn> &btn : FBtnProxyList)
        if (btn->Name() == ABtnName)
            return btn.get();
    return nullptr;
}

TOrviToolBarBtn *TOrviToolBar::FindVisibleBtn(const QString &ABtnName) const
{
    for (const std::unique_ptr<TOrviToolBarBtn> &btn : FBtnProxyList)
        if (btn->Visible() && btn->Name() == ABtnName)
            return btn.get();
    return nullptr;
}

TOrviToolbarManager::~TOrviToolbarManager()
{
    for (const std::unique_ptr<TOrviToolBar> &toolBar : FToolBarList)
        toolBar->FOwner = nullptr;
    while (!FToolBarList.empty())
        FToolBarList.pop_back();
}

TOrviToolBar *TOrviToolbarManager::Add(std::unique_ptr<TOrviToolBar> AToolBar)
{
    TOrviToolBar *toolBar = AToolBar.get();
    for (int i = 0; i < toolBar->Count(); ++i)
        FBtnProxyList.push_back(toolBar->Btns(i));
    FToolBarList.push_back(std::move(AToolBar));
    toolBar->FOwner = this;
    toolBar->OnAddBtnEvent = [this](TOrviToolBar &, TOrviToolBarBtn &ABtn) { FBtnProxyList.push_back(&ABtn); };
    toolBar->OnDeleBtnEvent = [this](TOrviToolBar &, TOrviToolBarBtn &ABtn) { std::erase(FBtnProxyList, &ABtn); };
    return toolBar;
}

void TOrviToolbarManager::Delete(int AIndex)
{
    std::unique_ptr<TOrviToolBar> toolBar = std::move(FToolBarList.at(std::size_t(AIndex)));
    FToolBarList.erase(FToolBarList.begin() + AIndex);
    toolBar->FOwner = nullptr;
}

void TOrviToolbarManager::ToolBarFreed(TOrviToolBar *AToolBar)
{
    const auto found = std::find_if(FToolBarList.begin(), FToolBarList.end(),
                                    [AToolBar](const std::unique_ptr<TOrviToolBar> &t) { return t.get() == AToolBar; });
    if (found == FToolBarList.end())
        return;
    (void)found->release();
    FToolBarList.erase(found);
}

void TOrviToolbarManager::DeleteBtn(int AIndex)
{
    TOrviToolBarBtn *btn = FBtnProxyList.at(std::size_t(AIndex));
    FBtnProxyList.erase(FBtnProxyList.begin() + AIndex);
    btn->RemoveFromToolBar();
}

TOrviToolBar *TOrviToolbarManager::FindToolBar(const QString &AToolBarName) const
{
    for (const std::unique_ptr<TOrviToolBar> &toolBar : FToolBarList)
        if (toolBar->Name() == AToolBarName)
            return toolBar.get();
    return nullptr;
}

TOrviToolBar &TOrviToolbarManager::GetToolBar(const QString &AToolBarName) const
{
    if (TOrviToolBar *toolBar = FindToolBar(AToolBarName))
        return *toolBar;
    throw EOrviTopException::CreateFmt(QStringLiteral("工具栏%1未找到, 请联系开发人员检查!"), false, AToolBarName);
}

TOrviToolBarBtn *TOrviToolbarManager::FindBtn(const QString &ABtnName) const
{
    for (TOrviToolBarBtn *btn : FBtnProxyList)
        if (btn->Name() == ABtnName)
            return btn;
    return nullptr;
}

TOrviToolBarBtn *TOrviToolbarManager::FindVisibleBtn(const QString &ABtnName) const
{
    for (TOrviToolBarBtn *btn : FBtnProxyList)
        if (btn->Visible() && btn->Name() == ABtnName)
            return btn;
    return nullptr;
}

void TOrviToolbarManager::BeginUpdate()
{
    for (const std::unique_ptr<TOrviToolBar> &toolBar : FToolBarList)
        toolBar->BeginUpdate();
}

void TOrviToolbarManager::EndUpdate()
{
    for (const std::unique_ptr<TOrviToolBar> &toolBar : FToolBarList)
        toolBar->EndUpdate();
}

void TOrviToolbarManager::FixedToolBar()
{
    for (const std::unique_ptr<TOrviToolBar> &toolBar : FToolBarList)
        toolBar->Fixedup();
}

void TOrviToolbarManager::AutoHide()
{
    for (const std::unique_ptr<TOrviToolBar> &toolBar : FToolBarList)
        toolBar->AutoHide();
}

void TOrviToolbarManager::EndInit()
{
    for (const std::unique_ptr<TOrviToolBar> &toolBar : FToolBarList) {
        try {
            toolBar->Fixedup();
        } catch (...) {
            toolBar->EndUpdate();
            throw;
        }
        toolBar->EndUpdate();
    }
}
