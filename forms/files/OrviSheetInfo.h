#pragma once
// What a form keeps about each of its sheets beyond the cells: kind, name,
// caption, the dock unit that shows it, the title bar above it and, for grid
// sheets, display options. The list of them travels as "sheetList" in the
// form-layout JSON of the style file.
//
// Kinds are classes registered once at start (RegisterSheetInfoKinds) and
// looked up by their exact "sheetType" key in registration order. A list
// owns its items; a grid item only refers to its grid, which the form grid
// manager owns, and forgets it when the grid is destroyed. Main thread only.

#include "JsonNode.h"
#include "OrviList.h"
#include "OrviNotRefIntfObject.h"
#include "Screen.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TGxFormulaValue;
class TGxCustomDataGrid;
enum TImeMode : std::uint8_t;

enum TOrviTitleHorzAlign : std::uint8_t { thaLeft, thaCenter, thaRight };
enum TOrviHorzFitType : std::uint8_t { hftDefault, hftStrechLastCol };
enum TOrviVertFitType : std::uint8_t { lraDefault, vftStrechLastRow };

class TOrviSheetInfo : public TOrviNotRefIntfObject
{
public:
    TOrviSheetInfo() = default;

    const QString &Name() const { return FName; }
    void SetName(const QString &AValue) { FName = AValue; }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &AValue) { FCaption = AValue; }
    const QString &DockerName() const { return FDockerName; }
    void SetDockerName(const QString &AValue) { FDockerName = AValue; }
    bool TitleBarVisible() const { return FTitleBarVisible; }
    void SetTitleBarVisible(bool AValue) { FTitleBarVisible = AValue; }
    int TitleBarHeight() const { return FTitleBarHeight; }
    void SetTitleBarHeight(int AValue) { FTitleBarHeight = AValue; }
    plat::TColor TitleBarColor() const { return FTitleBarColor; }
    void SetTitleBarColor(plat::TColor AValue) { FTitleBarColor = AValue; }
    TOrviTitleHorzAlign TitleHorzAlign() const { return FTitleHorzAlign; }
    void SetTitleHorzAlign(TOrviTitleHorzAlign AValue) { FTitleHorzAlign = AValue; }
    // The font JSON text of the shapes library; empty is the default font.
    const QString &TitleFontData() const { return FTitleFontData; }
    void SetTitleFontData(const QString &AValue) { FTitleFontData = AValue; }

    // Client logic sets sheet properties by their Chinese names; the base
    // has none.
    virtual void SetProp(const QString &APropName, const TGxFormulaValue &AValue);
    // Appends this item's keys to AJson.
    virtual void SaveToJson(const plat::JsonPtr &AJson);
    virtual void ReadFromJson(const plat::JsonPtr &AJson);
    // The kind's "sheetType" key and caption.
    virtual QString SheetType() const = 0;
    virtual QString SheetTypeCaption() const = 0;

private:
    void ReadTitleBar(const plat::JsonPtr &AJson);

    QString FName;
    QString FCaption;
    QString FDockerName;
    bool FTitleBarVisible = false;
    int FTitleBarHeight = 24;
    plat::TColor FTitleBarColor = 0x808080;
    TOrviTitleHorzAlign FTitleHorzAlign = thaCenter;
    QString FTitleFontData;
};

// A sheet that is a grid (data grid, file list or tree view).
class TOrviGridExInfo : public TOrviSheetInfo
{
public:
    // Forgotten when the grid is destroyed.
    TGxCustomDataGrid *Grid() const;
    void SetGrid(TGxCustomDataGrid *AGrid);
    plat::TColor BgColor() const { return FBgColor; }
    void SetBgColor(plat::TColor AValue) { FBgColor = AValue; }
    bool ShowZebraRowColor() const { return FShowZebraRowColor; }
    void SetShowZebraRowColor(bool AValue) { FShowZebraRowColor = AValue; }
    plat::TColor ZebraRowColor() const { return FZebraRowColor; }
    void SetZebraRowColor(plat::TColor AValue) { FZebraRowColor = AValue; }
    bool HideGridBorder() const { return FHideGridBorder; }
    void SetHideGridBorder(bool AValue) { FHideGridBorder = AValue; }
    bool HideGridLineAtRunTime() const { return FHideGridLineAtRunTime; }
    void SetHideGridLineAtRunTime(bool AValue) { FHideGridLineAtRunTime = AValue; }
    bool HideTreeLineAtRunTime() const { return FHideTreeLineAtRunTime; }
    void SetHideTreeLineAtRunTime(bool AValue) { FHideTreeLineAtRunTime = AValue; }
    bool HideSelectionBoxAtRunTime() const { return FHideSelectionBoxAtRunTime; }
    void SetHideSelectionBoxAtRunTime(bool AValue) { FHideSelectionBoxAtRunTime = AValue; }
    bool HideSelectionWhenDeactive() const { return FHideSelectionWhenDeactive; }
    void SetHideSelectionWhenDeactive(bool AValue) { FHideSelectionWhenDeactive = AValue; }
    TOrviHorzFitType HorzFitType() const { return FHorzFitType; }
    void SetHorzFitType(TOrviHorzFitType AValue) { FHorzFitType = AValue; }
    TOrviVertFitType VertFitType() const { return FVertFitType; }
    void SetVertFitType(TOrviVertFitType AValue) { FVertFitType = AValue; }
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode AValue) { FImeMode = AValue; }
    bool SupportRectSelect() const { return FSupportRectSelect; }
    void SetSupportRectSelect(bool AValue) { FSupportRectSelect = AValue; }
    bool SupportRowSelect() const { return FSupportRowSelect; }
    void SetSupportRowSelect(bool AValue) { FSupportRowSelect = AValue; }
    bool SupportColSelect() const { return FSupportColSelect; }
    void SetSupportColSelect(bool AValue) { FSupportColSelect = AValue; }
    // A run-time flag of file-list sheets, kept out of the JSON.
    bool HideFileOperateCol() const { return FHideFileOperateCol; }
    void SetHideFileOperateCol(bool AValue) { FHideFileOperateCol = AValue; }

    // After the sheet was read into its grid; nothing without a grid.
    virtual void UpdateExInfoToGrid();
    // When a dock unit switches to run-time mode; nothing without a grid.
    virtual void UpdateRunTimeExInfoToGrid();
    // "可视" shows or hides the grid; other names are ignored. Without a
    // grid raises "表格控件<caption>未创建".
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override;
    // A bound grid's colours, border, fit and input-method mode are taken
    // into the item first and its selection modes written; without a grid
    // the stored values are written.
    void SaveToJson(const plat::JsonPtr &AJson) override;
    void ReadFromJson(const plat::JsonPtr &AJson) override;

private:
    void TakeFromGrid();
    plat::JsonPtr SelectionModeJson() const;
    void ReadSelectionMode(const plat::JsonPtr &AModes);

    QPointer<TGxCustomDataGrid> FGrid;
    plat::TColor FBgColor = 0;
    bool FShowZebraRowColor = false;
    plat::TColor FZebraRowColor = 0;
    bool FHideGridBorder = false;
    bool FHideGridLineAtRunTime = false;
    bool FHideTreeLineAtRunTime = false;
    bool FHideSelectionBoxAtRunTime = false;
    bool FHideSelectionWhenDeactive = false;
    TOrviHorzFitType FHorzFitType = hftDefault;
    TOrviVertFitType FVertFitType = lraDefault;
    TImeMode FImeMode{}; // imDontCare
    bool FSupportRectSelect = true;
    bool FSupportRowSelect = false;
    bool FSupportColSelect = false;
    bool FHideFileOperateCol = false;
};

class TOrviDataGridSheetInfo : public TOrviGridExInfo
{
public:
    static QString GetSheetType() { return QStringLiteral("dataGrid"); }
    static QString GetSheetTypeCaption() { return QStringLiteral("表格"); }
    QString SheetType() const override { return GetSheetType(); }
    QString SheetTypeCaption() const override { return GetSheetTypeCaption(); }
};

class TOrviFileListSheetInfo : public TOrviGridExInfo
{
public:
    static QString GetSheetType() { return QStringLiteral("fileList"); }
    static QString GetSheetTypeCaption() { return QStringLiteral("文件列表"); }
    QString SheetType() const override { return GetSheetType(); }
    QString SheetTypeCaption() const override { return GetSheetTypeCaption(); }
};

class TOrviBrowserSheetInfo : public TOrviSheetInfo
{
public:
    static QString GetSheetType() { return QStringLiteral("browser"); }
    static QString GetSheetTypeCaption() { return QStringLiteral("浏览器"); }
    QString SheetType() const override { return GetSheetType(); }
    QString SheetTypeCaption() const override { return GetSheetTypeCaption(); }
};

class TOrviTreeViewSheetInfo : public TOrviGridExInfo
{
public:
    static QString GetSheetType() { return QStringLiteral("treeView"); }
    static QString GetSheetTypeCaption() { return QStringLiteral("树窗体"); }
    QString SheetType() const override { return GetSheetType(); }
    QString SheetTypeCaption() const override { return GetSheetTypeCaption(); }
};

// A registered kind: its key, its caption and how to make an item of it.
struct TOrviSheetInfoClass
{
    QString SheetType;
    QString SheetTypeCaption;
    std::function<std::unique_ptr<TOrviSheetInfo>()> Create;

    template <class T>
    static TOrviSheetInfoClass Of()
    {
        return {T::GetSheetType(), T::GetSheetTypeCaption(), [] { return std::make_unique<T>(); }};
    }
};

// The process-wide kinds, in registration order.
class TOrviSheetInfoRegister
{
public:
    static void RegistSheetInfoClass(TOrviSheetInfoClass AClass);
    // Raises "没有找到SheetType:<key>的处理类,请联系开发人员检查!" for a key no
    // kind has (letter case counts).
    static const TOrviSheetInfoClass &FindSheetInfoClass(const QString &ASheetType);
    static int Count();
    static const TOrviSheetInfoClass &Items(int AIndex);
};

// The four kinds in their order; a second call registers nothing.
void RegisterSheetInfoKinds();

// The sheets of one form, and the counter from which new names are made.
class TOrviSheetInfoList : public TOrviList<TOrviSheetInfo>, public TOrviNotRefIntfObject
{
public:
    // Frees all items and restarts the name counter at 1.
    void Clear() override;
    std::int64_t NameSeed() const { return FNameSeed; }
    // Undoing a new sheet gives the counter back, so that a redo makes the
    // same name.
    void SetNameSeed(std::int64_t AValue) { FNameSeed = AValue; }

    // A new item of the kind named "sheet<n>" from the name counter and
    // captioned with the kind's caption and the first free number (names
    // and captions compared ignoring case).
    TOrviSheetInfo *AddSheetExInfo(const QString &ASheetType);
    // The counter is not touched.
    TOrviSheetInfo *AddSheetExInfo(const QString &ASheetType, const QString &AName, const QString &ACaption);
    // The first item of that name; an empty name deletes nothing.
    void DeleteByName(const QString &AName);
    // The first item whose name (dock unit name) equals the text with its
    // letter case; none for an empty text.
    TOrviSheetInfo *Find(const QString &AName) const;
    TOrviSheetInfo *FindByDocker(const QString &ADockerName) const;

    plat::JsonPtr SaveToJson() const;
    // Clears, then reads {"nameSeed", "itemList"} when AJson is an object; an
    // unknown "sheetType" raises and keeps the items read so far.
    void ReadFromJson(const plat::JsonPtr &AJson);

private:
    TOrviSheetInfo *Append(const TOrviSheetInfoClass &AClass, const QString &AName, const QString &ACaption);
    bool HasNameLike(const QString &AName) const;
    bool HasCaptionLike(const QString &ACaption) const;

    std::int64_t FNameSeed = 1;
};

// A grid caption with its grid, as a caption list of grid sheets holds them.
struct TOrviGridCaption
{
    QString Caption;
    TGxCustomDataGrid *Grid = nullptr;
};
using TOrviGridCaptions = std::vector<TOrviGridCaption>;

class TOrviGridSheetHelper
{
public:
    TOrviGridSheetHelper() = delete;

    // Each grid item in order; nothing without a list or a procedure.
    static void ForAllGrid(const TOrviSheetInfoList *AList, const std::function<void(TOrviGridExInfo &)> &AProc);
    // The bound grid of each grid item that has one.
    static void ForAllGrid(const TOrviSheetInfoList *AList, const std::function<void(TGxCustomDataGrid &)> &AProc);
    // The grid of the first item of that name (with its letter case); none
    // for an empty name or an item that is no grid item.
    static TGxCustomDataGrid *FindGrid(const TOrviSheetInfoList *AList, const QString &AName);
    // Appends, without clearing, the caption of every grid item with a grid.
    static void GetGridCaptions(const TOrviSheetInfoList *AList, TOrviGridCaptions &ACaptions);
    // None for an index outside the list (-1 among them).
    static TGxCustomDataGrid *GetGrid(const TOrviGridCaptions &ACaptions, int AIndex);
    // -1 when absent.
    static int GetGridIndex(const TOrviGridCaptions &ACaptions, const TGxCustomDataGrid *AGrid);
    static TGxCustomDataGrid *GetTopGrid(const TOrviSheetInfoList *AList);
    static TGxCustomDataGrid *GetTopGridAndCount(const TOrviSheetInfoList *AList, int &ACount);
};
