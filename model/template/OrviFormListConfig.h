#pragma once
// A template's form list (the summary list of its records): title and
// display switches, the mobile-app view style, expansion of rows by a detail
// table, paging, row heights, the default font and conditional row styles,
// thumbnail fields, category trees, filter tools, side bars and linked
// forms. Owned by the user template and stored under its "formListConfig".
// Reading never fails on content, except for an unknown filter tool type.

#include "JsonNode.h"
#include "OrviComponent.h"
#include "OrviEnumNames.h"
#include "OrviFilterDefine.h"
#include "OrviFormListStyleConfig.h"
#include "OrviLinkedFormConfig.h"
#include "OrviList.h"
#include "OrviSideBarConfig.h"
#include "OrviSortTreeDefine.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviFindFieldByNameCaption;
class IOrviTableMapExpression;
class TOrviComponentDeleteObserver;
class TOrviFieldMap;
class TOrviTableMap;

enum TOrviAppListViewStyle : std::uint8_t { avsAuto, avsContent, avsReport, avsWaterfall };
inline constexpr TOrviEnumName<TOrviAppListViewStyle> OrviAppListViewStyleWords[] = {
    {avsAuto, u"auto"}, {avsContent, u"content"}, {avsReport, u"report"}, {avsWaterfall, u"waterfall"}};
inline constexpr TOrviEnumName<TOrviAppListViewStyle> OrviAppListViewStyleCaptions[] = {
    {avsAuto, u"自动"}, {avsContent, u"内容"}, {avsReport, u"表格"}, {avsWaterfall, u"瀑布流"}};

class TOrviAppListViewStyleHelper
{
public:
    TOrviAppListViewStyleHelper() = delete;
    // "content", "report" and "waterfall" exactly; any other text ADef.
    static TOrviAppListViewStyle StrToStyle(const QString &AStypeStr, TOrviAppListViewStyle ADef);
    // Raises EOrviNotHandleEnumException ("保存App视图样式") outside the enumeration.
    static QString StyleToStr(TOrviAppListViewStyle AViewType);
};

// How the mobile app lists records, stored beside the list's other keys:
// "appViewStyle" (unless auto), "appViewAutoGroupBy" (only true, for the auto
// and content styles) and, for the content style, the rows and columns of
// an item (read as 3 and 2 when not above 0).
class TOrviAppViewSettings
{
public:
    TOrviAppListViewStyle AppViewStyle = avsAuto;
    bool AppViewAutoGroupBy = false;
    std::int32_t AppViewItemRowCount = 0;
    std::int32_t AppViewItemColCount = 0;

    void ReadAppView(const plat::TJsonNode &AJson);
    // Raises EOrviNotHandleEnumException ("保存App视图样式") for a style outside the enumeration.
    void WriteAppView(plat::TJsonNode &AJson) const;
    void AssignAppView(const TOrviAppViewSettings &ASrc) { *this = ASrc; }
};

// pmAddMore appends rows as the user asks for more, pmTurnOver turns pages,
// pmNone loads everything.
enum class TOrviPageMode : std::uint8_t { pmAddMore, pmTurnOver, pmNone };
inline constexpr TOrviEnumName<TOrviPageMode> OrviPageModeWords[] = {
    {TOrviPageMode::pmAddMore, u"addMore"}, {TOrviPageMode::pmTurnOver, u"turnOver"}, {TOrviPageMode::pmNone, u"none"}};

// {"defaultPageSize", "incRowCount" (adding more only), "pageMode"};
// without paging {"defaultPageSize": -1} alone.
class TOrviPageInfoConfig
{
public:
    std::int32_t IncRowCount = 200;
    std::int32_t DefPageSize = 50;
    TOrviPageMode PageMode = TOrviPageMode::pmAddMore;

    void Assign(const TOrviPageInfoConfig &ASrc);
    void ReadFromJson(const plat::JsonPtr &APageInfoConfig);
    // Raises EOrviNotHandleEnumException ("保存分页模式") outside the enumeration.
    plat::JsonPtr SaveToJson() const;
};

// {"autoAdjust", "default", "max"}.
class TOrviRowHeightConfig
{
public:
    std::int32_t DefHeight = 22;
    // Rows follow their content, up to MaxHeight.
    bool IsAutoAdjust = false;
    std::int32_t MaxHeight = 100;

    // Null resets.
    void Assign(const TOrviRowHeightConfig *ASrc);
    void Reset() { *this = {}; }
    // No value resets.
    void ReadFromJson(const plat::JsonPtr &ARowHeightConfigJo);
    plat::JsonPtr SaveToJson() const;
};

// The fields shown as thumbnails of a record, borrowed and watched: a freed
// field leaves the list. Stored as an array of field captions.
class TOrviThumbnailConfig : public TOrviComponent, public TOrviList<TOrviFieldMap>
{
public:
    TOrviThumbnailConfig();
    ~TOrviThumbnailConfig() override;

    void Assign(const TOrviThumbnailConfig &ASrc);
    // Captions that match no field map are skipped.
    void ReadFromJson(const plat::JsonPtr &AThumbnailConfigJo, const IOrviFindFieldByNameCaption *AFieldHelper);
    plat::JsonPtr SaveToJson() const;

protected:
    void Notify(TOrviFieldMap *AItem, TOrviListNotification AAction) override;
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;
};

class TOrviFormListConfig : public TOrviAppViewSettings
{
public:
    TOrviFormListConfig();
    ~TOrviFormListConfig();
    TOrviFormListConfig(const TOrviFormListConfig &) = delete;
    TOrviFormListConfig &operator=(const TOrviFormListConfig &) = delete;

    QString Caption;
    bool IsShowDetail = false;
    TOrviSortTreeDefine &SortTreeDefine() { return FSortTreeDefine; }
    TOrviFilterDefine &FilterDefine() { return FFilterDefine; }
    TOrviLinkedFormConfig &LinkedFormConfig() { return FLinkedFormConfig; }
    TOrviThumbnailConfig &ThumbnailConfig() { return FThumbnailConfig; }
    TOrviPageInfoConfig &PageInfoConfig() { return FPageInfoConfig; }
    bool IsDontShowZero = false;
    TOrviRowHeightConfig &RowHeightConfig() { return FRowHeightConfig; }
    TOrviFormListStyleConfig &StyleConfig() { return FStyleConfig; }
    // The detail table by whose rows list rows are expanded; borrowed and
    // watched: when it is freed, it and IsShowDetail are cleared.
    TOrviTableMap *ExpandByChildTable() const { return FExpandByChildTable; }
    void SetExpandByChildTable(TOrviTableMap *AValue);
    TOrviSideBarConfig &SideBarConfig() { return FSideBarConfig; }

    // Empties the caption, the grouping, the detail switch, the style, the
    // trees, filter tools, linked forms, thumbnails and side bars; the rest stays.
    void Clear();
    // No object only clears. The side bars are left alone for an older
    // template read from its own object (IsOldFormListConfig).
    void ReadFromJson(const plat::JsonPtr &AFormListSetJo, const IOrviFindFieldByNameCaption *AFieldHelper,
                      const IOrviTableMapExpression *ATableMapExpress, bool IsOldFormListConfig);
    plat::JsonPtr SaveToJson() const;
    void Assign(const TOrviFormListConfig &ASrc);
    std::unique_ptr<TOrviFormListConfig> Clone() const;

private:
    void ReadStyle(const plat::JsonPtr &AFormListSetJo);

    TOrviSortTreeDefine FSortTreeDefine;
    TOrviFilterDefine FFilterDefine;
    TOrviLinkedFormConfig FLinkedFormConfig;
    TOrviThumbnailConfig FThumbnailConfig;
    TOrviPageInfoConfig FPageInfoConfig;
    TOrviRowHeightConfig FRowHeightConfig;
    TOrviFormListStyleConfig FStyleConfig;
    TOrviTableMap *FExpandByChildTable = nullptr;
    std::unique_ptr<TOrviComponentDeleteObserver> FTableWatcher;
    TOrviSideBarConfig FSideBarConfig;
};
