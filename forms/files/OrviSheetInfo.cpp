/*
 * Keeps the list of a form's sheets and carries their settings between JSON, the info objects and
 * the live grids. The list reads an item by looking its "sheetType" up in the register, creating
 * that kind and letting it read itself; the register has to be filled first, as an unknown type
 * raises. For a grid sheet, reading fills only the fields, and UpdateExInfoToGrid passes them on
 * once there is a grid. Saving goes the other way: values are taken from the grid, if present,
 * before they are written.
 */
#include "OrviSheetInfo.h"

#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxShapeJson.h"
#include "GxTreeGrid.h"
#include "OrviException.h"
#include "OrviPropValueConvert.h"
#include "OrviSuperObjHelper.h"

#include <algorithm>

namespace OrviSheetInfoJson {

constexpr plat::TColor DefBgColor = 0xFF000005;        // the window colour
constexpr plat::TColor StoredTitleBarColor = 0xFF00000F; // the button face
constexpr plat::TColor DefZebraRowColor = 0xFFEEEE;
constexpr int DefTitleBarHeight = 24;
constexpr plat::TColor DefTitleBarColor = 0x808080;

// One table serves both directions, so a new alignment needs just one more row.
struct TAlignName
{
    TOrviTitleHorzAlign Align;
    const char16_t *Name;
};
constexpr TAlignName AlignNames[] = {{thaLeft, u"left"}, {thaCenter, u"center"}, {thaRight, u"right"}};

QString AlignToText(TOrviTitleHorzAlign AAlign)
{
    const auto *found = std::find_if(std::begin(AlignNames), std::end(AlignNames),
                                     [AAlign](const TAlignName &AName) { return AName.Align == AAlign; });
    return QString::fromUtf16(found == std::end(AlignNames) ? u"center" : found->Name);
}

// "left" and "right" as named; anything else centres.
TOrviTitleHorzAlign TextToAlign(const QString &AText)
{
    // Letter case counts: "Left" is not found and centres.
    const auto *found = std::find_if(std::begin(AlignNames), std::end(AlignNames),
                                     [&AText](const TAlignName &AName) { return AText == AName.Name; });
    return found == std::end(AlignNames) ? thaCenter : found->Align;
}

QString ImeModeToText(TImeMode AMode)
{
    switch (AMode) {
    case imClose: return QStringLiteral("close");
    case imChinese: return QStringLiteral("chinese");
    default: return QStringLiteral("dontCare");
    }
}

// SaveToJson leaves the key out for imDontCare, and a text matching neither name reads back as
// just that.
TImeMode TextToImeMode(const QString &AText)
{
    if (AText == u"close")
        return imClose;
    if (AText == u"chinese")
        return imChinese;
    return imDontCare;
}

plat::TColor ReadColor(const plat::JsonPtr &AJson, const QString &AKey, plat::TColor ADefault)
{
    return GxShapeJson::HtmlToColor(AJson->GetString(AKey), ADefault);
}

// Used for names, captions and the fit types; alignments, input modes and selection modes are
// compared exactly.
bool SameText(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// A function-local static exists from the first call on, whatever the order of static
// initialisers. Registering another kind may move the entries, so a reference from Items or
// FindSheetInfoClass must not be kept across it.
std::vector<TOrviSheetInfoClass> &Kinds()
{
    static std::vector<TOrviSheetInfoClass> kinds;
    return kinds;
}

} // namespace OrviSheetInfoJson

using namespace OrviSheetInfoJson;

// ---------------------------------------------------------------- sheet

void TOrviSheetInfo::SetProp(const QString &, const TGxFormulaValue &)
{
}

void TOrviSheetInfo::SaveToJson(const plat::JsonPtr &AJson)
{
    AJson->SetString(QStringLiteral("name"), FName);
    AJson->SetString(QStringLiteral("caption"), FCaption);
    AJson->SetString(QStringLiteral("dockerName"), FDockerName);
    // Not read back by ReadFromJson: the list needs it earlier, to choose the class to create.
    AJson->SetString(QStringLiteral("sheetType"), SheetType());
    plat::JsonPtr title = plat::TJsonNode::Object();
    title->SetBoolean(QStringLiteral("visible"), FTitleBarVisible);
    title->SetInteger(QStringLiteral("height"), FTitleBarHeight);
    title->SetString(QStringLiteral("color"), GxShapeJson::ColorToHtml(FTitleBarColor));
    title->SetString(QStringLiteral("horzAlign"), AlignToText(FTitleHorzAlign));
    // Left out when empty; ReadTitleBar turns a missing font back into empty data.
    if (!FTitleFontData.isEmpty())
        title->SetString(QStringLiteral("font"), FTitleFontData);
    AJson->Set(QStringLiteral("titleBar"), title);
}

void TOrviSheetInfo::ReadFromJson(const plat::JsonPtr &AJson)
{
    FName = AJson->GetString(QStringLiteral("name"));
    FCaption = AJson->GetString(QStringLiteral("caption"));
    FDockerName = AJson->GetString(QStringLiteral("dockerName"));
    // A sheet named "sheet1" without a stored docker name gets "sheet1", so FindByDocker can still
    // find it.
    if (FDockerName.isEmpty())
        FDockerName = FName;
    ReadTitleBar(AJson->Get(QStringLiteral("titleBar")));
}

// A stored title bar without a colour takes the button face, while a
// sheet without any title bar keeps the grey of a new one.
void TOrviSheetInfo::ReadTitleBar(const plat::JsonPtr &AJson)
{
    // Sets all five title fields, so that nothing from an earlier read stays behind.
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object)) {
        FTitleBarVisible = false;
        FTitleBarHeight = DefTitleBarHeight;
        FTitleBarColor = DefTitleBarColor;
        FTitleHorzAlign = thaCenter;
        FTitleFontData.clear();
        return;
    }
    FTitleBarVisible = AJson->GetBoolean(QStringLiteral("visible"));
    FTitleBarHeight = TOrviSuperObjHelper::OptIntProp(AJson, QStringLiteral("height"), DefTitleBarHeight);
    FTitleBarColor = ReadColor(AJson, QStringLiteral("color"), StoredTitleBarColor);
    FTitleHorzAlign = TextToAlign(AJson->GetString(QStringLiteral("horzAlign")));
    const plat::JsonPtr font = AJson->Get(QStringLiteral("font"));
    FTitleFontData = font && !font->IsNull() ? font->AsString() : QString();
}

// ---------------------------------------------------------------- grid sheet

namespace OrviSheetInfoJson {

TGridOptionsEx WithOption(TGridOptionsEx AOptions, TGridOptionEx AOption, bool AValue)
{
    return AValue ? AOptions + TGridOptionsEx{AOption} : AOptions - TGridOptionsEx{AOption};
}

// SelectionModeJson uses one index for the table below and for its own array of stored flags, so
// both have to keep the same order.
struct TSelectionModeName
{
    TGridOption Option;
    const char16_t *Name;
};
// In the order "selectionMode" lists them.
constexpr TSelectionModeName SelectionModeNames[] = {
    {goRowSelect, u"row"}, {goRangeSelect, u"block"}, {goColSelect, u"column"}};

} // namespace OrviSheetInfoJson

// The run-time settings are left to UpdateRunTimeExInfoToGrid. TakeFromGrid is the reverse of this
// method, so a setting added here belongs there too; otherwise a save writes the old field instead
// of the grid's value.
void TOrviGridExInfo::UpdateExInfoToGrid()
{
    if (!FGrid)
        return;
    FGrid->SetEvenRowColor(FZebraRowColor);
    FGrid->SetZebraRowColor(FShowZebraRowColor);
    FGrid->SetColor(FBgColor);
    // Starts from the grid's present options and changes two of them, so the rest is kept. Both
    // changes reach the grid in one SetOptionsEx call.
    TGridOptionsEx options = WithOption(FGrid->OptionsEx(), goxHorzFullSize, FHorzFitType == hftStrechLastCol);
    FGrid->SetOptionsEx(WithOption(options, goxVertFullSize, FVertFitType == vftStrechLastRow));
    FGrid->SetBorderStyle(FHideGridBorder ? bsNone : bsSingle);
    // Setting the style's own background again repaints the grid with the tint.
    if (FShowZebraRowColor)
        FGrid->Style().SetBgColor(FGrid->Style().BgColor());
    FGrid->SetImeMode(FImeMode);
}

// Hidden grid lines take the style's background, so that they vanish into it.
void TOrviGridExInfo::UpdateRunTimeExInfoToGrid()
{
    if (!FGrid)
        return;
    // With the flag off nothing is undone: the colours stay what they were.
    if (FHideGridLineAtRunTime) {
        FGrid->SetShowGridLine(true);
        FGrid->SetColor(FGrid->Style().BgColor());
        FGrid->SetGridLineColor(FGrid->Style().BgColor());
    }
    if (auto *tree = dynamic_cast<TGxCustomTreeGrid *>(FGrid.data()))
        tree->SetShowTreeLine(!FHideTreeLineAtRunTime);
    // Unlike the grid lines, this is set both ways on each call.
    FGrid->Selection().SetVisible(!FHideSelectionBoxAtRunTime);
}

void TOrviGridExInfo::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    // Raised before the name is looked at, so even an unknown property fails without a grid. With
    // one, unknown names are ignored.
    if (!FGrid)
        RaiseOrviErrorFmt(QStringLiteral("表格控件%1未创建"), Caption());
    if (APropName == u"可视")
        FGrid->setVisible(TOrviPropValueConvert::ToBoolean(AValue));
}

TGxCustomDataGrid *TOrviGridExInfo::Grid() const
{
    return FGrid;
}

// Stores the pointer and applies nothing. A caller that wants the stored options on the grid calls
// UpdateExInfoToGrid next, as ReadLayout does once the sheet is read.
void TOrviGridExInfo::SetGrid(TGxCustomDataGrid *AGrid)
{
    FGrid = AGrid;
}

// Needs a grid; SaveToJson tests for one before calling. A border style other than bsNone counts
// as a shown border, an absent full-size option as the default fit.
void TOrviGridExInfo::TakeFromGrid()
{
    FBgColor = FGrid->Color();
    FZebraRowColor = FGrid->EvenRowColor();
    FShowZebraRowColor = FGrid->ZebraRowColor();
    FHideGridBorder = FGrid->BorderStyle() == bsNone;
    FHorzFitType = FGrid->OptionsEx().Contains(goxHorzFullSize) ? hftStrechLastCol : hftDefault;
    FVertFitType = FGrid->OptionsEx().Contains(goxVertFullSize) ? vftStrechLastRow : lraDefault;
    FImeMode = FGrid->ImeMode();
}

plat::JsonPtr TOrviGridExInfo::SelectionModeJson() const
{
    const bool stored[] = {FSupportRowSelect, FSupportRectSelect, FSupportColSelect};
    plat::JsonPtr modes = plat::TJsonNode::Array();
    for (std::size_t i = 0; i < std::size(SelectionModeNames); ++i) {
        // With a grid its live options decide and the stored flags are ignored. Row and block
        // switched on give ["row", "block"]; none gives an empty array, which reads back as no
        // mode and not as the block default.
        const bool on = FGrid ? FGrid->Options().Contains(SelectionModeNames[i].Option) : stored[i];
        if (on)
            modes->Append(plat::TJsonNode::String(QString::fromUtf16(SelectionModeNames[i].Name)));
    }
    return modes;
}

void TOrviGridExInfo::SaveToJson(const plat::JsonPtr &AJson)
{
    // Done first, so that changes made on the grid since loading are what gets written.
    if (FGrid)
        TakeFromGrid();
    TOrviSheetInfo::SaveToJson(AJson);
    AJson->SetString(QStringLiteral("bgColor"), GxShapeJson::ColorToHtml(FBgColor));
    AJson->SetBoolean(QStringLiteral("hideGridBorder"), FHideGridBorder);
    AJson->SetString(QStringLiteral("zebraRowColor"), GxShapeJson::ColorToHtml(FZebraRowColor));
    AJson->SetBoolean(QStringLiteral("showZebraRowColor"), FShowZebraRowColor);
    AJson->SetBoolean(QStringLiteral("hideGridLineAtRunTime"), FHideGridLineAtRunTime);
    AJson->SetBoolean(QStringLiteral("hideTreeLineAtRunTime"), FHideTreeLineAtRunTime);
    AJson->SetBoolean(QStringLiteral("autoHideSelection"), FHideSelectionWhenDeactive);
    AJson->Set(QStringLiteral("selectionMode"), SelectionModeJson());
    // From here on a key is written only for a setting off its default, and ReadFromJson takes its
    // absence as the default. The spelling "strech" is part of the stored form: changing it on one
    // side would lose the setting.
    if (FHideSelectionBoxAtRunTime)
        AJson->SetString(QStringLiteral("selection-box"), QStringLiteral("hide"));
    if (FHorzFitType == hftStrechLastCol)
        AJson->SetString(QStringLiteral("horzFitType"), QStringLiteral("strechLastCol"));
    if (FVertFitType == vftStrechLastRow)
        AJson->SetString(QStringLiteral("vertFitType"), QStringLiteral("strechLastRow"));
    if (FImeMode != imDontCare)
        AJson->SetString(QStringLiteral("imeMode"), ImeModeToText(FImeMode));
}

// A grid that is already set keeps its look until UpdateExInfoToGrid runs. A SaveToJson before
// that would replace the values read with the grid's.
void TOrviGridExInfo::ReadFromJson(const plat::JsonPtr &AJson)
{
    TOrviSheetInfo::ReadFromJson(AJson);
    FBgColor = ReadColor(AJson, QStringLiteral("bgColor"), DefBgColor);
    FHideGridBorder = AJson->GetBoolean(QStringLiteral("hideGridBorder"));
    FZebraRowColor = ReadColor(AJson, QStringLiteral("zebraRowColor"), DefZebraRowColor);
    FShowZebraRowColor = AJson->GetBoolean(QStringLiteral("showZebraRowColor"));
    FHideGridLineAtRunTime = AJson->GetBoolean(QStringLiteral("hideGridLineAtRunTime"));
    FHideTreeLineAtRunTime = AJson->GetBoolean(QStringLiteral("hideTreeLineAtRunTime"));
    FHideSelectionWhenDeactive = AJson->GetBoolean(QStringLiteral("autoHideSelection"));
    ReadSelectionMode(AJson->Get(QStringLiteral("selectionMode")));
    FHideSelectionBoxAtRunTime = AJson->GetString(QStringLiteral("selection-box")) == u"hide";
    FHorzFitType = SameText(AJson->GetString(QStringLiteral("horzFitType")), QStringLiteral("strechLastCol"))
                       ? hftStrechLastCol
                       : hftDefault;
    FVertFitType = SameText(AJson->GetString(QStringLiteral("vertFitType")), QStringLiteral("strechLastRow"))
                       ? vftStrechLastRow
                       : lraDefault;
    FImeMode = TextToImeMode(AJson->GetString(QStringLiteral("imeMode")));
}

// Without the array only block selection; with it, exactly the modes it names.
void TOrviGridExInfo::ReadSelectionMode(const plat::JsonPtr &AModes)
{
    FSupportRowSelect = false;
    FSupportColSelect = false;
    // A missing key and a JSON null both switch block on. An empty array leaves it off and names
    // nothing, so no mode remains; ["row"] gives row alone.
    FSupportRectSelect = !AModes || AModes->IsNull();
    if (!AModes)
        return;
    for (const plat::JsonPtr &mode : AModes->Elements()) {
        const QString name = mode->AsString();
        FSupportRectSelect = FSupportRectSelect || name == u"block";
        FSupportRowSelect = FSupportRowSelect || name == u"row";
        FSupportColSelect = FSupportColSelect || name == u"column";
    }
}

// ---------------------------------------------------------------- register

void TOrviSheetInfoRegister::RegistSheetInfoClass(TOrviSheetInfoClass AClass)
{
    // Duplicate types are not looked for; FindSheetInfoClass returns the one registered first.
    Kinds().push_back(std::move(AClass));
}

const TOrviSheetInfoClass &TOrviSheetInfoRegister::Items(int AIndex)
{
    // at() throws std::out_of_range for a bad index; a negative one becomes huge in the cast and
    // throws as well.
    return Kinds().at(std::size_t(AIndex));
}

// Compares the type exactly. An unknown type raises, so callers use the reference without a test.
const TOrviSheetInfoClass &TOrviSheetInfoRegister::FindSheetInfoClass(const QString &ASheetType)
{
    const auto &kinds = Kinds();
    const auto found = std::find_if(kinds.begin(), kinds.end(),
                                    [&ASheetType](const TOrviSheetInfoClass &AKind) { return AKind.SheetType == ASheetType; });
    if (found == kinds.end())
        RaiseOrviErrorFmt(QStringLiteral("没有找到SheetType:%1的处理类,请联系开发人员检查!"), ASheetType);
    return *found;
}

int TOrviSheetInfoRegister::Count()
{
    return int(Kinds().size());
}

void RegisterSheetInfoKinds()
{
    // Makes a repeated call do nothing. The test counts kinds of any origin, so one registered
    // earlier would keep these four out.
    if (TOrviSheetInfoRegister::Count() > 0)
        return;
    TOrviSheetInfoRegister::RegistSheetInfoClass(TOrviSheetInfoClass::Of<TOrviDataGridSheetInfo>());
    TOrviSheetInfoRegister::RegistSheetInfoClass(TOrviSheetInfoClass::Of<TOrviFileListSheetInfo>());
    TOrviSheetInfoRegister::RegistSheetInfoClass(TOrviSheetInfoClass::Of<TOrviBrowserSheetInfo>());
    TOrviSheetInfoRegister::RegistSheetInfoClass(TOrviSheetInfoClass::Of<TOrviTreeViewSheetInfo>());
}

// ---------------------------------------------------------------- list

void TOrviSheetInfoList::Clear()
{
    // Qualified, as a plain Clear() would call this method again.
    TOrviList<TOrviSheetInfo>::Clear();
    FNameSeed = 1;
}

// Ignores case although Find does not, so an existing "Sheet1" already rules out the new name
// "sheet1".
bool TOrviSheetInfoList::HasNameLike(const QString &AName) const
{
    return std::any_of(begin(), end(), [&AName](const TOrviSheetInfo *AItem) { return SameText(AItem->Name(), AName); });
}

bool TOrviSheetInfoList::HasCaptionLike(const QString &ACaption) const
{
    return std::any_of(begin(), end(),
                       [&ACaption](const TOrviSheetInfo *AItem) { return SameText(AItem->Caption(), ACaption); });
}

TOrviSheetInfo *TOrviSheetInfoList::AddSheetExInfo(const QString &ASheetType)
{
    // Looked up first: an unknown type raises before the seed moves.
    const TOrviSheetInfoClass &kind = TOrviSheetInfoRegister::FindSheetInfoClass(ASheetType);
    std::int64_t seed = FNameSeed;
    // With seed 1 and sheets "Sheet1" and "sheet2" the new name is "sheet3", and the next search
    // starts at 4. A name made here is thus not handed out again after its sheet is deleted, until
    // Clear or a read sets the seed anew.
    while (HasNameLike(QStringLiteral("sheet%1").arg(seed)))
        ++seed;
    FNameSeed = seed + 1;
    // Captions count from 1 each time, so the number of a deleted sheet can come back.
    int number = 1;
    while (HasCaptionLike(kind.SheetTypeCaption + QString::number(number)))
        ++number;
    return Append(kind, QStringLiteral("sheet%1").arg(seed), kind.SheetTypeCaption + QString::number(number));
}

// Takes name and caption as given: they are not compared with the sheets present, and the seed
// stays.
TOrviSheetInfo *TOrviSheetInfoList::AddSheetExInfo(const QString &ASheetType, const QString &AName,
                                                   const QString &ACaption)
{
    return Append(TOrviSheetInfoRegister::FindSheetInfoClass(ASheetType), AName, ACaption);
}

TOrviSheetInfo *TOrviSheetInfoList::Append(const TOrviSheetInfoClass &AClass, const QString &AName,
                                           const QString &ACaption)
{
    std::unique_ptr<TOrviSheetInfo> item = AClass.Create();
    item->SetName(AName);
    item->SetCaption(ACaption);
    return Add(std::move(item));
}

void TOrviSheetInfoList::DeleteByName(const QString &AName)
{
    if (TOrviSheetInfo *item = Find(AName))
        Remove(item);
}

TOrviSheetInfo *TOrviSheetInfoList::Find(const QString &AName) const
{
    // Without this test an empty name would match the first nameless sheet.
    if (AName.isEmpty())
        return nullptr;
    const auto found = std::find_if(begin(), end(), [&AName](const TOrviSheetInfo *AItem) { return AItem->Name() == AName; });
    return found == end() ? nullptr : *found;
}

TOrviSheetInfo *TOrviSheetInfoList::FindByDocker(const QString &ADockerName) const
{
    if (ADockerName.isEmpty())
        return nullptr;
    const auto found = std::find_if(
        begin(), end(), [&ADockerName](const TOrviSheetInfo *AItem) { return AItem->DockerName() == ADockerName; });
    return found == end() ? nullptr : *found;
}

plat::JsonPtr TOrviSheetInfoList::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetInteger(QStringLiteral("nameSeed"), FNameSeed);
    plat::JsonPtr items = plat::TJsonNode::Array();
    // Saving a grid sheet also refreshes its fields from its grid, so items can change although
    // the list is const here.
    for (TOrviSheetInfo *item : *this) {
        plat::JsonPtr itemJson = plat::TJsonNode::Object();
        item->SaveToJson(itemJson);
        items->Append(itemJson);
    }
    json->Set(QStringLiteral("itemList"), items);
    return json;
}

void TOrviSheetInfoList::ReadFromJson(const plat::JsonPtr &AJson)
{
    // Comes before the test, so JSON that is missing or no object leaves an empty list with seed
    // 1.
    Clear();
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return;
    FNameSeed = AJson->GetInteger(QStringLiteral("nameSeed"));
    const plat::JsonPtr items = AJson->Get(QStringLiteral("itemList"));
    if (!items)
        return;
    for (const plat::JsonPtr &itemJson : items->Elements()) {
        // An unknown type raises here and ends the read; the items added before it stay in the
        // list.
        const TOrviSheetInfoClass &kind =
            TOrviSheetInfoRegister::FindSheetInfoClass(itemJson->GetString(QStringLiteral("sheetType")));
        std::unique_ptr<TOrviSheetInfo> item = kind.Create();
        item->ReadFromJson(itemJson);
        Add(std::move(item));
    }
}

// ---------------------------------------------------------------- helper

void TOrviGridSheetHelper::ForAllGrid(const TOrviSheetInfoList *AList,
                                      const std::function<void(TOrviGridExInfo &)> &AProc)
{
    if (!AList || !AProc)
        return;
    for (TOrviSheetInfo *item : *AList)
        if (auto *grid = dynamic_cast<TOrviGridExInfo *>(item))
            AProc(*grid);
}

void TOrviGridSheetHelper::ForAllGrid(const TOrviSheetInfoList *AList,
                                      const std::function<void(TGxCustomDataGrid &)> &AProc)
{
    // Tested here because the lambda passed on below is never empty, so the other overload could
    // not notice.
    if (!AProc)
        return;
    ForAllGrid(AList, [&AProc](TOrviGridExInfo &AInfo) {
        if (AInfo.Grid())
            AProc(*AInfo.Grid());
    });
}

TGxCustomDataGrid *TOrviGridSheetHelper::FindGrid(const TOrviSheetInfoList *AList, const QString &AName)
{
    // The result is null for no list, an unknown name, a sheet of another kind, and a grid sheet
    // that has no grid.
    const auto *info = AList ? dynamic_cast<const TOrviGridExInfo *>(AList->Find(AName)) : nullptr;
    return info ? info->Grid() : nullptr;
}

// Appends to what ACaptions already holds. Sheets without a grid get no entry, so an index here is
// not the position in the sheet list.
void TOrviGridSheetHelper::GetGridCaptions(const TOrviSheetInfoList *AList, TOrviGridCaptions &ACaptions)
{
    ForAllGrid(AList, [&ACaptions](TOrviGridExInfo &AInfo) {
        if (AInfo.Grid())
            ACaptions.push_back({AInfo.Caption(), AInfo.Grid()});
    });
}

TGxCustomDataGrid *TOrviGridSheetHelper::GetGrid(const TOrviGridCaptions &ACaptions, int AIndex)
{
    // The -1 that GetGridIndex returns for an unknown grid is answered with null.
    return AIndex >= 0 && AIndex < int(ACaptions.size()) ? ACaptions[std::size_t(AIndex)].Grid : nullptr;
}

int TOrviGridSheetHelper::GetGridIndex(const TOrviGridCaptions &ACaptions, const TGxCustomDataGrid *AGrid)
{
    const auto found = std::find_if(ACaptions.begin(), ACaptions.end(),
                                    [AGrid](const TOrviGridCaption &AItem) { return AItem.Grid == AGrid; });
    return found == ACaptions.end() ? -1 : int(found - ACaptions.begin());
}

TGxCustomDataGrid *TOrviGridSheetHelper::GetTopGrid(const TOrviSheetInfoList *AList)
{
    int count = 0;
    return GetTopGridAndCount(AList, count);
}

// Top means first in list order. For a browser sheet, grid A, a grid sheet without a grid, and
// grid B, the result is A with a count of 2; with no grid at all it is null and 0.
TGxCustomDataGrid *TOrviGridSheetHelper::GetTopGridAndCount(const TOrviSheetInfoList *AList, int &ACount)
{
    TGxCustomDataGrid *top = nullptr;
    ACount = 0;
    ForAllGrid(AList, [&top, &ACount](TGxCustomDataGrid &AGrid) {
        if (!top)
            top = &AGrid;
        ++ACount;
    });
    return top;
}
