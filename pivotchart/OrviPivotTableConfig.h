#pragma once
// One pivot view's configuration: the labels of its row, column, value and
// filter areas, three display flags and a caption, and the named list of
// configurations with its default view, both read and written as JSON.
//
// A label refers to a field it does not own; the configuration hears of
// the field's end (a free notification) and drops every label of it. The
// configuration owns its four label lists and their labels; the list owns
// its configurations. Main thread only.

#include "JsonNode.h"
#include "OrviBizObjectSetRender.h"
#include "OrviComponent.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <utility>
#include <vector>

class IOrviFindFieldByNameCaption;
class TOrviField;
class TOrviPivotTableConfig;

// Where a value label's numbers are placed; dstComm for the other areas.
enum TOrviSubtotalType { dstComm, dstFrontRowData, dstRowColData, dstBackRowData };

struct TOrviSubtotalConfig
{
    bool IsAuto = true;
    // "sum", "count", "average", "max", "min" or empty.
    QString AggFunc;
    TOrviSubtotalType SubtotalType = dstComm;
};

class TOrviPivotTableLabel
{
public:
    // The caption shared with the field, the record copied.
    std::unique_ptr<TOrviPivotTableLabel> Clone() const;

    QString Name;
    // Borrowed; none for the sum label "数值".
    TOrviField *Field = nullptr;
    // The placeholder that stands for the value fields in the row or column area.
    bool IsSumLabel = false;
    TOrviSubtotalConfig SubtotalConfig;
};

class TOrviPivotTableLabelManager
{
public:
    explicit TOrviPivotTableLabelManager(TOrviPivotTableConfig &AOwner) : FOwner(AOwner) {}
    TOrviPivotTableLabelManager(const TOrviPivotTableLabelManager &) = delete;
    TOrviPivotTableLabelManager &operator=(const TOrviPivotTableLabelManager &) = delete;

    TOrviPivotTableConfig &Owner() const { return FOwner; }
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TOrviPivotTableLabel &Items(int AIndex) const { return *FItems[std::size_t(AIndex)]; }
    int IndexOf(const TOrviPivotTableLabel *ALabel) const;
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    // Appends and answers the index; a label with a field has the owner
    // told of the field's end.
    int Add(std::unique_ptr<TOrviPivotTableLabel> ALabel);
    void Delete(int AIndex);
    void Clear() { FItems.clear(); }
    void Move(int ACurIndex, int ANewIndex);
    // Clones of every label of ASrc, in order.
    void Assign(const TOrviPivotTableLabelManager &ASrc);
    // Deletes every label of the field, last to first; AField may be a field
    // being destroyed, whose address alone is compared.
    void RemoveBy(const TOrviComponent *AField);

    // Labels without field are skipped. A value label placed dstComm raises
    // the unhandled-enumeration error.
    plat::JsonPtr SaveToJson(bool IsDataLabel) const;
    // Clears; then one label per element of an array. A label whose field
    // the finder does not know is dropped (unless it is the sum label).
    void ReadFromJson(bool IsDataLabel, const plat::JsonPtr &AConfigJO, const IOrviFindFieldByNameCaption *AFieldFinder);

private:
    TOrviPivotTableConfig &FOwner;
    std::vector<std::unique_ptr<TOrviPivotTableLabel>> FItems;
};

class TOrviPivotTableConfig : public TOrviComponent
{
public:
    TOrviPivotTableConfig();
    ~TOrviPivotTableConfig() override;

    TOrviPivotTableLabelManager &RowLabelList() { return FRowLabelList; }
    TOrviPivotTableLabelManager &ColLabelList() { return FColLabelList; }
    TOrviPivotTableLabelManager &DataLabelList() { return FDataLabelList; }
    TOrviPivotTableLabelManager &FilterLabelList() { return FFilterLabelList; }
    const TOrviPivotTableLabelManager &RowLabelList() const { return FRowLabelList; }
    const TOrviPivotTableLabelManager &ColLabelList() const { return FColLabelList; }
    const TOrviPivotTableLabelManager &DataLabelList() const { return FDataLabelList; }
    const TOrviPivotTableLabelManager &FilterLabelList() const { return FFilterLabelList; }

    const TOrviPivotTableOptions &Options() const { return FPivotTableOptions; }
    void SetOptions(const TOrviPivotTableOptions &AValue) { FPivotTableOptions = AValue; }
    bool IsCompactRowTitle() const { return FPivotTableOptions.IsCompactRowTitle; }
    void SetIsCompactRowTitle(bool AValue) { FPivotTableOptions.IsCompactRowTitle = AValue; }
    bool IsShowRowSubtotal() const { return FPivotTableOptions.IsShowRowSubtotal; }
    void SetIsShowRowSubtotal(bool AValue) { FPivotTableOptions.IsShowRowSubtotal = AValue; }
    bool IsMergeRowTitleCells() const { return FPivotTableOptions.IsMergeRowTitleCells; }
    void SetIsMergeRowTitleCells(bool AValue) { FPivotTableOptions.IsMergeRowTitleCells = AValue; }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &AValue) { FCaption = AValue; }

    // Empty, or a letter of any script or "_" followed by letters, digits
    // and "_"; any other raises "\"<name>\" is not a valid component name".
    void SetComponentName(const QString &AValue);
    // Labels cloned, flags, caption and name copied.
    void Assign(const TOrviPivotTableConfig &ASource);
    void InitFieldHelper(const IOrviFindFieldByNameCaption *AFieldFinder) { FFieldFinder = AFieldFinder; }
    const IOrviFindFieldByNameCaption *FieldFinder() const { return FFieldFinder; }

    plat::JsonPtr SaveToJson() const;
    // Clears first; no object leaves the configuration cleared.
    void ReadFromJson(const plat::JsonPtr &ADataJO, const IOrviFindFieldByNameCaption *AFieldFinder);
    void Clear();

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    TOrviPivotTableLabelManager FRowLabelList{*this};
    TOrviPivotTableLabelManager FColLabelList{*this};
    TOrviPivotTableLabelManager FDataLabelList{*this};
    TOrviPivotTableLabelManager FFilterLabelList{*this};
    const IOrviFindFieldByNameCaption *FFieldFinder = nullptr;
    TOrviPivotTableOptions FPivotTableOptions;
    QString FCaption;
};

class TOrviPivotTableConfigManager
{
public:
    TOrviPivotTableConfigManager() = default;
    TOrviPivotTableConfigManager(const TOrviPivotTableConfigManager &) = delete;
    TOrviPivotTableConfigManager &operator=(const TOrviPivotTableConfigManager &) = delete;

    int Count() const { return int(FItems.size()); }
    TOrviPivotTableConfig &Items(int AIndex) const { return *FItems[std::size_t(AIndex)]; }
    // Null or one of the list's configurations.
    TOrviPivotTableConfig *DefualtView() const { return FDefualtView; }
    void SetDefualtView(TOrviPivotTableConfig *AValue) { FDefualtView = AValue; }

    // The first configuration added becomes the default.
    TOrviPivotTableConfig &Add(std::unique_ptr<TOrviPivotTableConfig> AView);
    // Removing the default leaves none.
    void Delete(int AIndex);
    // The configurations at the two indexes change places.
    void Exchange(int AIndex1, int AIndex2) { std::swap(FItems[std::size_t(AIndex1)], FItems[std::size_t(AIndex2)]); }
    void Remove(TOrviPivotTableConfig *AView);
    void Clear();
    // Exact, case-sensitive names and captions; null when none.
    TOrviPivotTableConfig *Find(const QString &AName) const;
    TOrviPivotTableConfig *FindByCaption(const QString &ACaption) const;
    // Appends the captions that are not empty, in list order.
    void GetCaptions(QStringList &ACaptions) const;

    plat::JsonPtr SaveToJson() const;
    void ReadFromJson(const plat::JsonPtr &ADataJO, const IOrviFindFieldByNameCaption *AFieldFinder);

private:
    std::vector<std::unique_ptr<TOrviPivotTableConfig>> FItems;
    TOrviPivotTableConfig *FDefualtView = nullptr;
};

// The five aggregations a value label chooses from.
class TOrviDataLabelHelper
{
public:
    TOrviDataLabelHelper() = delete;

    // "求和", "计数", "平均值", "最大值", "最小值" appended.
    static void GetCalcList(QStringList &AItems);
    // The word of an index; any other index leaves ACalcType as it is.
    static void GetCalcType(int AItemIndex, QString &ACalcType);
    // Exact words; -1 for any other.
    static int GetCalcIndex(const QString &ACalcType);
};
