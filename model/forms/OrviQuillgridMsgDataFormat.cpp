/*
 * Recognises interchange text by its JSON head alone and hands back the version and data name.
 * Both public entries run the same check and differ only when the head has no "quillgrid" member:
 * one raises, the other answers false.
 */
#include "OrviQuillgridMsgDataFormat.h"

#include "OrviException.h"

#include <JsonNode.h>

namespace OrviQuillgridMsgDataFormatModule {

constexpr int MinHeadLength = 40;

// The text without what lies between its first "[" and its last "]"; false
// when they do not pair.
bool CutRows(QString &AText)
{
    // Text without "[" passes unchanged. With one, both brackets stay so the JSON remains well
    // formed: "dataSet":[{"a":1},{"a":2}] becomes "dataSet":[], and an already empty [] loses 0
    // characters.
    const qsizetype open = AText.indexOf(u'[');
    if (open < 0)
        return true;
    const qsizetype close = AText.lastIndexOf(u']');
    if (close < open)
        return false;
    AText.remove(open + 1, close - open - 1);
    return true;
}

} // namespace OrviQuillgridMsgDataFormatModule

bool TOrviQuillgridMsgDataFormat::IsOrviFormat(const QString &AMsgData, std::int32_t &AVersion, QString &ADataName)
{
    return Check(AMsgData, AVersion, ADataName, TBadHead::Raise);
}

bool TOrviQuillgridMsgDataFormat::IsOrviText(const QString &AMsgData, std::int32_t &AVersion, QString &ADataName)
{
    return Check(AMsgData, AVersion, ADataName, TBadHead::NotOurs);
}

bool TOrviQuillgridMsgDataFormat::Check(const QString &AMsgData, std::int32_t &AVersion, QString &ADataName,
                                        TBadHead ABadHead)
{
    using namespace OrviQuillgridMsgDataFormatModule;
    if (AMsgData.size() <= MinHeadLength)
        return false;
    // Works on a copy, so the caller's text keeps its rows and the parser sees just the head.
    QString head = AMsgData;
    if (!CutRows(head))
        return false;
    const plat::JsonPtr json = plat::TJsonNode::Parse(head);
    const plat::JsonPtr quillgrid = json && json->IsKind(plat::TJsonKind::Object) ? json->Get(QStringLiteral("quillgrid"))
                                                                                  : plat::JsonPtr();
    if (!quillgrid && ABadHead == TBadHead::NotOurs)
        return false;
    if (!quillgrid)
        RaiseOrviErrorFmt(QStringLiteral("加载设备数据头部信息的%1串时出错, 请检查！"), head);
    // Written before the version test, so a caller that catches the exception finds the rejected
    // number here; the false returns above leave both outputs untouched.
    AVersion = std::int32_t(quillgrid->GetInteger(QStringLiteral("version")));
    if (AVersion != 1)
        RaiseOrviError(QStringLiteral("设备数据格式现在只支持version 1, 请检查！"));
    ADataName = quillgrid->GetString(QStringLiteral("dataName"));
    if (ADataName.isEmpty())
        RaiseOrviError(QStringLiteral("加载设备数据头部信息的\"dataName\"属性值为空, 请检查!"));
    return true;
}
