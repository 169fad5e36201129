#include "OrviFormFillBaseView.h"

#include "OrviBizViewBroadcastMsg.h"

QString TOrviFormFillBaseView::GetCheckSaveHint()
{
    QString caption = GetCaption();
    caption.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("是否保存对'%1'的更改?").arg(caption);
}

void TOrviFormFillBaseView::BroadcastFormUpdated()
{
    TOrviBizViewMsgBroadcaster broadcaster;
    InitViewBroadcaster(broadcaster);
    broadcaster.BroadcastUpdateForm(TemplateName(), GetFormID());
}

bool TOrviFormFillBaseView::IsThisForm(const TOrviBizViewBroadcastMsg &AMsg)
{
    const auto &form = static_cast<const TOrviBizViewFormBroadcastMsg &>(AMsg);
    return form.FTemplateName == TemplateName() && form.FFormID == GetFormID();
}

void TOrviFormFillBaseView::DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg)
{
    if (!IsLoad())
        return;
    switch (AMsg.GetMsgType()) {
    case bctDelForm:
        if (IsThisForm(AMsg)) {
            SetHasDelCmd(true);
            TOrviBaseView::CloseView(false);
        }
        break;
    case bctUpdateTempate:
        if (static_cast<const TOrviBizViewFormBroadcastMsg &>(AMsg).FTemplateName == TemplateName())
            FIsTemplateChanged = true;
        break;
    case bctUpdateForm:
        if (IsThisForm(AMsg))
            FIsFormChagned = true;
        break;
    default:
        break;
    }
}

void TOrviFormFillBaseView::ClearChangedFlags()
{
    FIsTemplateChanged = false;
    FIsFormChagned = false;
}
