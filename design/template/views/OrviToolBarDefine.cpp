/*
 * Fills a content layout's toolbars from gathered button definitions, reusing the buttons already
 * there. BuildToolBar hides the toolbars without a definition, then runs one rebuild per defined
 * toolbar the layout has; each Put goes through AddToolBarBtn, which advances the rebuild's
 * position. Finish must follow the last Put, since it deletes what was not put again and closes
 * the update bracket.
 */
#include "OrviToolBarDefine.h"

#include "OrviFormContent.h"
#include "OrviFormCtrlDefine.h"
#include "OrviToolBar.h"

#include <algorithm>

TOrviToolBarRebuild::TOrviToolBarRebuild(TOrviToolBar &AToolBar, int AStartPosition)
    : FToolBar(AToolBar), FPosition(AStartPosition)
{
    // The buttons present at the start count as leftovers until a Put takes them out of the set.
    for (int i = 0; i < AToolBar.Count(); ++i)
        FUnconfirmed.insert(AToolBar.Btns(i));
    AToolBar.BeginUpdate();
}

// A rebuild left by an exception still closes the bracket.
TOrviToolBarRebuild::~TOrviToolBarRebuild()
{
    if (!FFinished)
        FToolBar.EndUpdate();
}

void TOrviToolBarRebuild::Put(const QString &ABtnName, const QString &ACaption, const QString &AGroup,
                              std::int32_t AImgIndex)
{
    // A button made just now is not in the set, so erasing it does nothing.
    FUnconfirmed.erase(
        &TOrviToolBarDefineManager::AddToolBarBtn(FToolBar, FPosition, ABtnName, ACaption, AGroup, AImgIndex));
}

void TOrviToolBarRebuild::Put(const TOrviToolBarBtnDefine &ABtn)
{
    Put(ABtn.Name(), ABtn.Caption(), ABtn.Group, ABtn.ImageIndex());
}

void TOrviToolBarRebuild::Finish()
{
    // Runs backwards, so a deletion does not shift the indexes still to be visited.
    for (int i = FToolBar.Count() - 1; i >= 0; --i)
        if (FUnconfirmed.count(FToolBar.Btns(i)))
            FToolBar.Delete(i);
    FToolBar.Fixedup();
    for (int i = 0; i < FToolBar.Count(); ++i)
        FToolBar.Btns(i)->Update();
    FToolBar.AutoHide();
    // Set before EndUpdate, so the destructor cannot close the bracket a second time.
    FFinished = true;
    FToolBar.EndUpdate();
}

TOrviToolBarBtn &TOrviToolBarDefineManager::AddToolBarBtn(TOrviToolBar &AToolBar, int &AAddPosition,
                                                          const QString &ABtnName, const QString &ACaption,
                                                          const QString &AGroup, std::int32_t AImgIndex)
{
    TOrviToolBarBtn *btn = AToolBar.FindBtn(ABtnName);
    // With A and B on the toolbar and B, C defined, B moves to 0, C is made at 1, and Finish
    // deletes A.
    if (btn) {
        AToolBar.MoveTo(btn, AAddPosition);
    } else {
        btn = AToolBar.Insert(AAddPosition, AToolBar.CreateBtn());
        btn->SetName(ABtnName);
    }
    btn->SetCaption(ACaption);
    btn->SetGroup(AGroup);
    btn->SetImageIndex(AImgIndex);
    btn->SetDisplayMode(cdmImageAndText);
    btn->SetVisible(true);
    btn->SetEnabled(false);
    ++AAddPosition;
    return *btn;
}

TOrviToolBarDefine &TOrviToolBarDefineManager::GetToolBarDefine(const QString &AToolBar)
{
    const auto found = std::find_if(FDefines.begin(), FDefines.end(),
                                    [&](const auto &ADefine) { return ADefine->ToolBar() == AToolBar; });
    if (found != FDefines.end())
        return **found;
    // The definitions live on the heap, so references returned earlier stay valid when the vector
    // grows.
    return *FDefines.emplace_back(std::make_unique<TOrviToolBarDefine>(AToolBar));
}

bool TOrviToolBarDefineManager::HasToolBar(const QString &AToolBar) const
{
    return std::any_of(FDefines.begin(), FDefines.end(),
                       [&](const auto &ADefine) { return ADefine->ToolBar() == AToolBar; });
}

void TOrviToolBarDefineManager::BuildToolBar() const
{
    if (!FContentLayout)
        return;
    FContentLayout->HideToolBar([this](const QString &AToolBar) { return HasToolBar(AToolBar); });
    for (const auto &define : FDefines) {
        TOrviToolBar *toolBar = FContentLayout->GetToolBar(define->ToolBar());
        if (!toolBar)
            continue;
        TOrviToolBarRebuild rebuild(*toolBar, 0);
        for (const TOrviToolBarBtnDefine *btn : define->Btns())
            rebuild.Put(*btn);
        rebuild.Finish();
    }
}
