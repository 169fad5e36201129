/*
 * Holds the wiring that the concrete field editors share. InitView routes the picks and edits of
 * the data-spec helper to two virtual hooks, which do nothing here, and SetFieldGrid stores the
 * grid and resolves the column indexes. ColumnOf and ShowCellHint dereference that grid, so
 * SetFieldGrid must run before them. GetDataSpecDefine reads a field's data interface through a
 * loader that is built once and then kept.
 */
#include "OrviFieldSetView.h"

#include "GxCustomDataGrid.h"
#include "OrviDataSpecHelper.h"
#include "OrviGridHelper.h"
#include "OrviFieldMap.h"
#include "OrviMessageLayer.h"
#include "TemplateFuncDefineLoader.h"

TOrviFieldSetView::TOrviFieldSetView(QWidget *AOwner) : TOrviBizConfigView(AOwner) {}

TOrviFieldSetView::~TOrviFieldSetView() = default;

void TOrviFieldSetView::InitView(TOrviDataSpecHelper *ADataSpecHelper, TOrviSheetInfoList *ASheetInfoList,
                                 TOrviFormGridManager *AGridList)
{
    FDataSpecHelper = ADataSpecHelper;
    FSheetInfoList = ASheetInfoList;
    FGridList = AGridList;
    if (!FDataSpecHelper)
        return;
    if (IOrviDataSpecSelectView *selectView = FDataSpecHelper->GetSpecSelectView())
        selectView->FilterSpecType(std::nullopt);
    // Both callbacks capture this and call virtual methods, so a subclass receives picks and edits
    // by overriding the hooks alone.
    FDataSpecHelper->UpdateSepcSelectView(
        [this](const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption) { DataSpecSelected(AFuncInfo, ACaption); },
        [this](const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption) { DataSpecModified(AFuncInfo, ACaption); });
}

void TOrviFieldSetView::DataSpecSelected(const IOrviTemplateFuncInfo &, const QString &) {}

void TOrviFieldSetView::DataSpecModified(const IOrviTemplateFuncInfo &, const QString &) {}

void TOrviFieldSetView::SetFieldGrid(TGxCustomDataGrid &AGrid)
{
    FFieldGrid = &AGrid;
    // The indexes are a snapshot: columns that are moved, added or removed afterwards need another
    // lookup.
    FindColumns({{&FGridMapCol, "grid"},
                 {&FPositionCol, "Position"},
                 {&FFieldCaptionCol, "FieldCaption"},
                 {&FFriendlyNameCol, "FieldFriendlyName"},
                 {&FFieldNameCol, "FieldName"},
                 {&FTypeCol, "Type"},
                 {&FRegulateCol, "Regulate"},
                 {&FHideCol, "Hide"},
                 {&FWidthCol, "Width"}});
}

void TOrviFieldSetView::FindColumns(std::initializer_list<std::pair<int *, const char *>> AColumns) const
{
    for (const auto &[index, name] : AColumns)
        *index = ColumnOf(QString::fromLatin1(name));
}

int TOrviFieldSetView::ColumnOf(const QString &AColName) const
{
    return TOrviGridHelper::GetColumnColIndex(*FFieldGrid, AColName, false);
}

void TOrviFieldSetView::ShowCellHint(int ARow, int ACol, bool IsSelect, const QString &AText)
{
    if (IsSelect) {
        // Grid points are (x, y), so the column comes first: row 4, column 2 becomes QPoint(2, 4).
        FFieldGrid->ChangeCurrent(QPoint(ACol, ARow), true, true);
        FFieldGrid->SelectRange(QRect(ACol, ARow, 1, 1));
    }
    ShowHintMsg(AText, QStringLiteral("提示"));
}

TOrviDataSpecDefine *TOrviFieldSetView::GetDataSpecDefine(TOrviFieldMap &AField)
{
    if (!AField.HasSpec() || !FDataSpecHelper)
        return nullptr;
    // Built at the first field that has a spec and handed FTemplate as it is then, so
    // InitSrcUserTemplate must come earlier.
    if (!FTempFuncDefineLoader)
        FTempFuncDefineLoader = FDataSpecHelper->BuildTemplateFuncDefineLoader(this, FTemplate);
    TOrviTemplateFuncDefineGetState state = tfsSucc;
    TOrviDataSpecDefine *define = FTempFuncDefineLoader->GetTemplateFuncDefine(
        QStringLiteral("加载数据项[%1]的填写规范").arg(AField.Caption()), AField.SpecMap()->DataSrc(), state);
    // A replaced interface meets both conditions: its caption is refreshed here, and since
    // tfsReplace is not tfsSucc the change is raised below as well.
    if (state == tfsReplace)
        RefreshSpecCaption(AField);
    if (state != tfsSucc)
        SetIsChagned(true);
    return define;
}

void TOrviFieldSetView::RefreshSpecCaption(TOrviFieldMap &) {}
