/*
 * Reads, writes and copies the settings of a form list as one JSON object. TOrviFormListConfig
 * handles the plain switches itself and hands the nested members to the parts that hold them.
 * Thumbnail fields and the expansion table are stored as captions, so reading them needs the
 * lookup helpers passed in, while the live pointers are borrowed and dropped through delete
 * notifications. Clone runs through Assign, which names each setting again, so a new setting has
 * to be added to reading, saving and Assign alike.
 */
#include "OrviFormListConfig.h"

#include "OrviBizClass.h"
#include "OrviBizClassLoader.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviModelExceptions.h"
#include "OrviModelJson_p.h"
#include "OrviTableMap.h"

namespace OrviFormListConfigP {

// The category tree panel's width when a template gives none.
constexpr std::int32_t DefSortTreeWidth = 210;

} // namespace OrviFormListConfigP

TOrviAppListViewStyle TOrviAppListViewStyleHelper::StrToStyle(const QString &AStypeStr, TOrviAppListViewStyle ADef)
{
    return OrviWordToEnum(OrviAppListViewStyleWords, AStypeStr).value_or(ADef);
}

// A value with no entry in the word table gives an empty name and raises the exception, so an
// unknown style is never written as an empty word.
QString TOrviAppListViewStyleHelper::StyleToStr(TOrviAppListViewStyle AViewType)
{
    const QString word = EnumToName(OrviAppListViewStyleWords, AViewType);
    if (word.isEmpty())
        throw EOrviNotHandleEnumException(QStringLiteral("保存App视图样式"), AViewType, OrviAppListViewStyleWords);
    return word;
}

void TOrviAppViewSettings::ReadAppView(const plat::TJsonNode &AJson)
{
    AppViewStyle = TOrviAppListViewStyleHelper::StrToStyle(AJson.GetString(QStringLiteral("appViewStyle")), avsAuto);
    // Grouping applies to the auto and content styles alone: {"appViewStyle": "report",
    // "appViewAutoGroupBy": true} reads as false.
    const bool isGroupable = AppViewStyle == avsAuto || AppViewStyle == avsContent;
    AppViewAutoGroupBy = isGroupable && AJson.GetBoolean(QStringLiteral("appViewAutoGroupBy"));
    if (AppViewStyle == avsContent) {
        AppViewItemRowCount = std::int32_t(AJson.GetInteger(QStringLiteral("appViewItemRowCount")));
        AppViewItemColCount = std::int32_t(AJson.GetInteger(QStringLiteral("appViewItemColCount")));
    }
    // These checks run for every style, so both counts are above 0 after a read. A content style
    // with 0 rows and 4 columns becomes 3 and 4; for the other styles, positive counts held before
    // are kept.
    if (AppViewItemRowCount <= 0)
        AppViewItemRowCount = 3;
    if (AppViewItemColCount <= 0)
        AppViewItemColCount = 2;
}

void TOrviAppViewSettings::WriteAppView(plat::TJsonNode &AJson) const
{
    if (AppViewStyle != avsAuto)
        AJson.SetString(QStringLiteral("appViewStyle"), TOrviAppListViewStyleHelper::StyleToStr(AppViewStyle));
    // The fields are public and can be set in any combination, so the style is checked again: a
    // true left over from the content style isn't written once the style is report.
    if (AppViewAutoGroupBy && (AppViewStyle == avsAuto || AppViewStyle == avsContent))
        AJson.SetBoolean(QStringLiteral("appViewAutoGroupBy"), true);
    if (AppViewStyle == avsContent) {
        AJson.SetInteger(QStringLiteral("appViewItemRowCount"), AppViewItemRowCount);
        AJson.SetInteger(QStringLiteral("appViewItemColCount"), AppViewItemColCount);
    }
}

void TOrviPageInfoConfig::Assign(const TOrviPageInfoConfig &ASrc)
{
    *this = ASrc;
}

void TOrviPageInfoConfig::ReadFromJson(const plat::JsonPtr &APageInfoConfig)
{
    // Adding more is the mode when nothing below chooses another. Without an object the two sizes
    // keep their values.
    PageMode = TOrviPageMode::pmAddMore;
    if (!APageInfoConfig || !APageInfoConfig->IsKind(plat::TJsonKind::Object))
        return;
    const plat::TJsonNode &json = *APageInfoConfig;
    if (!json.ReadInteger(QStringLiteral("defaultPageSize"), DefPageSize))
        DefPageSize = 50;
    else if (DefPageSize == -1) {
        // A page size of -1 means no paging. Returning here leaves IncRowCount as it was and
        // ignores the mode members, so {"defaultPageSize": -1, "pageMode": "turnOver"} still gives
        // pmNone.
        PageMode = TOrviPageMode::pmNone;
        return;
    }
    // The step is looked for under incRowCount first, and under isRowCount only when that read
    // fails.
    if (!json.ReadInteger(QStringLiteral("incRowCount"), IncRowCount))
        json.ReadInteger(QStringLiteral("isRowCount"), IncRowCount);
    QString mode;
    bool isUseRowIndex = true;
    // pageMode wins, and isUseRowIndex is consulted only without it. Any word but turnOver means
    // adding more, even "none"; {"isUseRowIndex": false} alone gives pmTurnOver.
    if (json.ReadString(QStringLiteral("pageMode"), mode))
        PageMode = mode == u"turnOver" ? TOrviPageMode::pmTurnOver : TOrviPageMode::pmAddMore;
    else if (json.ReadBoolean(QStringLiteral("isUseRowIndex"), isUseRowIndex))
        PageMode = isUseRowIndex ? TOrviPageMode::pmAddMore : TOrviPageMode::pmTurnOver;
}

plat::JsonPtr TOrviPageInfoConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    // Written as -1 whatever DefPageSize holds, because reading recognises this mode by that
    // number and not by a word.
    if (PageMode == TOrviPageMode::pmNone) {
        result->SetInteger(QStringLiteral("defaultPageSize"), -1);
        return result;
    }
    if (PageMode != TOrviPageMode::pmAddMore && PageMode != TOrviPageMode::pmTurnOver)
        throw EOrviNotHandleEnumException(QStringLiteral("保存分页模式"), PageMode, OrviPageModeWords);
    result->SetInteger(QStringLiteral("defaultPageSize"), DefPageSize);
    if (PageMode == TOrviPageMode::pmAddMore)
        result->SetInteger(QStringLiteral("incRowCount"), IncRowCount);
    result->SetString(QStringLiteral("pageMode"), EnumToName(OrviPageModeWords, PageMode));
    return result;
}

void TOrviRowHeightConfig::Assign(const TOrviRowHeightConfig *ASrc)
{
    *this = ASrc ? *ASrc : TOrviRowHeightConfig();
}

void TOrviRowHeightConfig::ReadFromJson(const plat::JsonPtr &ARowHeightConfigJo)
{
    // Starting from the defaults keeps the heights of an earlier read from showing through:
    // {"max": 60} gives a default height of 22, no adjusting and a maximum of 60.
    Reset();
    if (!ARowHeightConfigJo || !ARowHeightConfigJo->IsKind(plat::TJsonKind::Object))
        return;
    ARowHeightConfigJo->ReadInteger(QStringLiteral("default"), DefHeight);
    ARowHeightConfigJo->ReadBoolean(QStringLiteral("autoAdjust"), IsAutoAdjust);
    ARowHeightConfigJo->ReadInteger(QStringLiteral("max"), MaxHeight);
}

plat::JsonPtr TOrviRowHeightConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("autoAdjust"), IsAutoAdjust);
    result->SetInteger(QStringLiteral("default"), DefHeight);
    result->SetInteger(QStringLiteral("max"), MaxHeight);
    return result;
}

// Borrow leaves the field maps with their owner; this list only refers to them.
TOrviThumbnailConfig::TOrviThumbnailConfig() : TOrviList(TOwnership::Borrow) {}

TOrviThumbnailConfig::~TOrviThumbnailConfig() = default;

void TOrviThumbnailConfig::Assign(const TOrviThumbnailConfig &ASrc)
{
    Clear();
    for (TOrviFieldMap *field : ASrc)
        Add(field);
}

void TOrviThumbnailConfig::ReadFromJson(const plat::JsonPtr &AThumbnailConfigJo,
                                        const IOrviFindFieldByNameCaption *AFieldHelper)
{
    Clear();
    if (!OrviIsArray(AThumbnailConfigJo) || !AFieldHelper)
        return;
    // A lookup result that is null or not a TOrviFieldMap fails the cast and is left out. The
    // fields keep the order of the array.
    for (const plat::JsonPtr &caption : AThumbnailConfigJo->Elements())
        if (auto *field = dynamic_cast<TOrviFieldMap *>(AFieldHelper->FindFieldByCaption(caption->AsString())))
            Add(field);
}

plat::JsonPtr TOrviThumbnailConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviFieldMap *field : *this)
        result->Append(plat::TJsonNode::String(field->Caption()));
    return result;
}

// Asks each added field to report its destruction, which then arrives in Notification. Without
// this the list would keep a dangling pointer.
void TOrviThumbnailConfig::Notify(TOrviFieldMap *AItem, TOrviListNotification AAction)
{
    if (AAction == TOrviListNotification::lnAdded)
        FreeNotification(AItem);
}

void TOrviThumbnailConfig::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove)
        return;
    // Walking backwards keeps the indexes still to be visited valid while deleting, and also
    // removes a field listed twice: for [A, F, F] with F freed it deletes 2, then 1, and keeps A.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i) == AComponent)
            Delete(i);
}

TOrviFormListConfig::TOrviFormListConfig() : FTableWatcher(std::make_unique<TOrviComponentDeleteObserver>())
{
    FTableWatcher->OnDelete = [this](TOrviComponent *ASender) {
        // SetExpandByChildTable registers a new table without withdrawing the former one, so a
        // former table may still report here. After setting A and then B, freeing A changes
        // nothing, while freeing B clears both the pointer and the switch.
        if (ASender != FExpandByChildTable)
            return;
        FExpandByChildTable = nullptr;
        IsShowDetail = false;
    };
    FSortTreeDefine.Width = OrviFormListConfigP::DefSortTreeWidth;
    FSortTreeDefine.DefWidth = OrviFormListConfigP::DefSortTreeWidth;
}

TOrviFormListConfig::~TOrviFormListConfig() = default;

void TOrviFormListConfig::SetExpandByChildTable(TOrviTableMap *AValue)
{
    // Null ends the expansion but leaves IsShowDetail as it is; only the delete handler clears
    // both.
    FExpandByChildTable = AValue;
    if (AValue)
        FTableWatcher->RegistNotification(AValue);
}

// IsDontShowZero, the app view style and its item counts, the expansion table, paging and row
// heights are not touched here.
void TOrviFormListConfig::Clear()
{
    Caption.clear();
    AppViewAutoGroupBy = false;
    IsShowDetail = false;
    FStyleConfig.Reset();
    FSortTreeDefine.Clear();
    FFilterDefine.Clear();
    FLinkedFormConfig.Clear();
    FThumbnailConfig.Clear();
    FSideBarConfig.Clear();
}

void TOrviFormListConfig::ReadFromJson(const plat::JsonPtr &AFormListSetJo,
                                       const IOrviFindFieldByNameCaption *AFieldHelper,
                                       const IOrviTableMapExpression *ATableMapExpress, bool IsOldFormListConfig)
{
    if (!AFormListSetJo || !AFormListSetJo->IsKind(plat::TJsonKind::Object)) {
        Clear();
        return;
    }
    const plat::TJsonNode &json = *AFormListSetJo;
    json.ReadString(QStringLiteral("caption"), Caption);
    IsDontShowZero = json.GetBoolean(QStringLiteral("isDontShowZero"));
    IsShowDetail = json.GetBoolean(QStringLiteral("isShowDetail"));
    ReadAppView(json);
    QString expandedTable;
    // Without the member or the helper the current table stays. A caption for which the lookup
    // yields null drops it.
    if (ATableMapExpress && json.ReadString(QStringLiteral("expandByChildTable"), expandedTable))
        SetExpandByChildTable(ATableMapExpress->FindTableMapByCaption(expandedTable));
    FPageInfoConfig.ReadFromJson(OrviMember(AFormListSetJo, QStringLiteral("pageConfig")));
    FSortTreeDefine.ReadFromJson(OrviMember(AFormListSetJo, QStringLiteral("sortTreeDefine")), AFieldHelper);
    FFilterDefine.ReadFromJson(OrviMember(AFormListSetJo, QStringLiteral("filter")), AFieldHelper);
    if (!IsOldFormListConfig) {
        // sharedGlobalPanel is preferred and publicSideBar is used only in its absence; SaveToJson
        // writes the first name alone.
        plat::JsonPtr sideBars = OrviMember(AFormListSetJo, QStringLiteral("sharedGlobalPanel"));
        FSideBarConfig.ReadFromJson(sideBars ? sideBars : OrviMember(AFormListSetJo, QStringLiteral("publicSideBar")));
    }
    ReadStyle(AFormListSetJo);
    FRowHeightConfig.ReadFromJson(OrviMember(AFormListSetJo, QStringLiteral("rowHeight")));
    FLinkedFormConfig.ReadFromJson(OrviMember(AFormListSetJo, QStringLiteral("linkedFormList")), AFieldHelper);
    FThumbnailConfig.ReadFromJson(OrviMember(AFormListSetJo, QStringLiteral("thumbnailConfig")), AFieldHelper);
}

void TOrviFormListConfig::ReadStyle(const plat::JsonPtr &AFormListSetJo)
{
    // A style member wins, and row lists beside it are ignored. SaveToJson always writes one, so
    // the branches below serve only objects that lack it.
    if (const plat::JsonPtr style = OrviMember(AFormListSetJo, QStringLiteral("style"))) {
        FStyleConfig.ReadFromJson(style);
        return;
    }
    // Only row styles are read below, so without this reset the font would keep its former values.
    FStyleConfig.Reset();
    plat::JsonPtr rows = OrviMember(AFormListSetJo, QStringLiteral("rowStyleList"));
    if (!rows)
        rows = OrviMember(AFormListSetJo, QStringLiteral("RowStyleList"));
    if (rows)
        FStyleConfig.Row().ReadFromJson(rows);
}

plat::JsonPtr TOrviFormListConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    plat::TJsonNode &json = *result;
    json.SetBoolean(QStringLiteral("isShowDetail"), IsShowDetail);
    json.SetBoolean(QStringLiteral("isDontShowZero"), IsDontShowZero);
    WriteAppView(json);
    if (FExpandByChildTable)
        json.SetString(QStringLiteral("expandByChildTable"), FExpandByChildTable->Caption());
    json.SetString(QStringLiteral("caption"), Caption);
    json.Set(QStringLiteral("pageConfig"), FPageInfoConfig.SaveToJson());
    json.Set(QStringLiteral("style"), FStyleConfig.SaveToJson());
    json.Set(QStringLiteral("rowHeight"), FRowHeightConfig.SaveToJson());
    // Trees, linked forms, thumbnails and side bars are written only when they hold something. For
    // thumbnails a missing member reads back as an empty list.
    if (FSortTreeDefine.Count() > 0)
        json.Set(QStringLiteral("sortTreeDefine"), FSortTreeDefine.SaveToJson());
    json.Set(QStringLiteral("filter"), FFilterDefine.SaveToJson());
    if (FLinkedFormConfig.Count() > 0)
        json.Set(QStringLiteral("linkedFormList"), FLinkedFormConfig.SaveToJson());
    if (FThumbnailConfig.Count() > 0)
        json.Set(QStringLiteral("thumbnailConfig"), FThumbnailConfig.SaveToJson());
    if (!FSideBarConfig.IsEmpty())
        json.Set(QStringLiteral("sharedGlobalPanel"), FSideBarConfig.SaveToJson());
    return result;
}

void TOrviFormListConfig::Assign(const TOrviFormListConfig &ASrc)
{
    Caption = ASrc.Caption;
    IsShowDetail = ASrc.IsShowDetail;
    // Going through the setter registers this object's own watcher with the table, so this copy
    // also drops the pointer when the table is freed.
    SetExpandByChildTable(ASrc.FExpandByChildTable);
    IsDontShowZero = ASrc.IsDontShowZero;
    AssignAppView(ASrc);
    FRowHeightConfig.Assign(&ASrc.FRowHeightConfig);
    FLinkedFormConfig.Assign(ASrc.FLinkedFormConfig);
    FSortTreeDefine.Assign(ASrc.FSortTreeDefine);
    FFilterDefine.Assign(&ASrc.FFilterDefine);
    FStyleConfig.Assign(&ASrc.FStyleConfig);
    FThumbnailConfig.Assign(ASrc.FThumbnailConfig);
    FPageInfoConfig.Assign(ASrc.FPageInfoConfig);
    FSideBarConfig.Assign(ASrc.FSideBarConfig);
}

// The copy refers to the same expansion table and thumbnail fields as the source and owns neither.
std::unique_ptr<TOrviFormListConfig> TOrviFormListConfig::Clone() const
{
    auto result = std::make_unique<TOrviFormListConfig>();
    result->Assign(*this);
    return result;
}
