#include "OrviMediaPlayDefine.h"

#include "MediaPlayerView.h"
#include "OrviBizViewIntf.h"

#include <JsonNode.h>

plat::JsonPtr TOrviMediaPlayDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("fileName"), FileName);
    result->SetBoolean(QStringLiteral("isShowPlayer"), IsShowPlayer);
    return result;
}

void TOrviMediaPlayDefine::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    FileName = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("fileName")) : QString();
    IsShowPlayer = AProcedureJson && AProcedureJson->GetBoolean(QStringLiteral("isShowPlayer"));
}

TspRef<IOrviProcedureExecutor> TOrviMediaPlayDefine::CreateExecuter()
{
    return spNew<TOrviMediaPlayExecutor>(*this);
}

bool TOrviMediaPlayExecutor::DoExecute(TOrviParamValueList *)
{
    TMediaPlayerView &strip = GetMediaPlayer(*FBizForm);
    strip.Play(CalcStrExpression(FProcedure.FileName));
    // The strip is the user's only way to stop what plays.
    if (!strip.isVisible()) {
        const QWidget &view = *strip.parentWidget();
        strip.move(view.mapToGlobal(view.rect().bottomRight()) - QPoint(strip.width() + 8, strip.height() + 8));
        strip.show();
    }
    return true;
}
