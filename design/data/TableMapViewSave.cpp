// The table map editor's commit of its working copy and the checks that
// must hold before it.

#include "TableMapView.h"

#include "DataDesignText_p.h"
#include "GxCustomDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviFormGridManager.h"
#include "OrviInputValidate.h"
#include "OrviMessageLayer.h"
#include "OrviNameHelper.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTableMapSaveCmd.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"
#include "TableIndexPage.h"
#include "TableMapFieldPages.h"

#include <QtCore/QHash>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

namespace {

// The path data specs name a table of the template by.
QString TablePath(const TOrviTableMap &ATable)
{
    static const QString local = QStringLiteral("本模板");
    return ATable.IsSingleData() ? local : local + u'.' + ATable.Caption();
}

int IntegerOr(const QString &AText, int ADefault)
{
    bool isNumber = false;
    const int value = AText.trimmed().toInt(&isNumber);
    return isNumber ? value : ADefault;
}

bool IsInteger(const QString &AText)
{
    bool isNumber = false;
    AText.toLongLong(&isNumber);
    return isNumber;
}

} // namespace

void TTableMapView::SaveTableMapDefine()
{
    gridTableDesign->HideEditor(true);
    TOrviTableMap &table = *FOperateTableMap;
    table.Visible = !chkHideTable->isChecked();
    table.AppHideDefaultNewRecordBtn = false;
    if (table.TableType == lttFileList)
        table.HideFileOperateCol = chkHideFileOperateCol->isChecked();
    table.FixedUpFieldName();
    StoreTableProperties();
    auto change = std::make_unique<TOrviTableMapSaveCmd>(FTemplate);
    BuildCellLocks(*change);
    if (!IsSysTable())
        AdjustFieldBindArea();
    BuildCaptionSync(*change);
    DropEmptyRules();
    FSrcTableMap->Assgin(table);
    if (change->IsEmpty())
        return;
    if (OnSaveChange)
        OnSaveChange(std::move(change));
    else
        change->DoExec();
}

void TTableMapView::StoreTableProperties()
{
    TOrviTableMap &table = *FOperateTableMap;
    plat::TRect &range = table.GridRange;
    const TGxCustomDataGrid *grid = TableGrid();
    const auto colOr = [grid](const QComboBox &ACombo, int ADefault) {
        const int col = TOrviTableMapSetHelper::GetRefNameCol(grid, ACombo.currentText());
        return col == -1 ? ADefault : col;
    };
    switch (table.FillDirection) {
    case lfdVect:
        range.Top = IntegerOr(cbbStartRow->currentText(), range.Top);
        range.Bottom = IntegerOr(cbbEndRow->currentText(), range.Bottom);
        table.SetIsAllowExtendData(chkAllowExtend->isChecked());
        table.AppHideDefaultNewRecordBtn = !chkShowAppAddBtn->isChecked();
        break;
    case lfdHorz:
        range.Left = colOr(*cbbStartCol, range.Left);
        range.Right = colOr(*cbbEndCol, range.Right);
        table.SetIsAllowHoriExtendData(chkAllowHoriExtend->isChecked());
        table.AppHideDefaultNewRecordBtn = !chkShowAppAddBtn->isChecked();
        break;
    case lfdCross:
        table.SetIsAllowExtendData(chkAllowExtend->isChecked());
        table.SetIsAllowHoriExtendData(chkAllowHoriExtend->isChecked());
        break;
    case lfdNone:
        break;
    }
}

void TTableMapView::BuildCellLocks(TOrviTableMapSaveCmd &AChange) const
{
    AddFieldLocks(AChange, *FSrcTableMap, false);
    AddFieldLocks(AChange, *FOperateTableMap, true);
}

void TTableMapView::AddFieldLocks(TOrviTableMapSaveCmd &AChange, const TOrviTableMap &ATable, bool ALocked) const
{
    const plat::TRect &range = ATable.GridRange;
    for (const auto &field : ATable) {
        if (!field->ReadOnly)
            continue;
        if (ATable.IsSingleData()) {
            if (TGxCustomDataGrid *grid = TOrviTableMapSetHelper::FindFieldGrid(ATable, *field, FGridList))
                AChange.AddCellLock(*grid, field->Col, field->Row, ALocked);
        } else if (ATable.FillDirection == lfdVect && field->Col != -1 && FGridList) {
            if (TGxCustomDataGrid *grid = FGridList->FindGrid(ATable.GridName))
                for (int row = range.Top; row <= range.Bottom; ++row)
                    AChange.AddCellLock(*grid, field->Col, row, ALocked);
        }
    }
}

void TTableMapView::AdjustFieldBindArea()
{
    TOrviTableMap &table = *FOperateTableMap;
    if (!table.IsSingleData()) {
        TOrviTableMapSetHelper::AjustFieldBindGridArea(table, TableGrid());
        return;
    }
    // A single-record table's fields sit on several grids.
    TOrviTableMapSetHelper::AjustFieldBindGridArea(table, nullptr);
    if (FGridList)
        for (TGxCustomDataGrid *grid : *FGridList)
            TOrviTableMapSetHelper::AjustFieldBindGridArea(table, grid);
}

void TTableMapView::BuildCaptionSync(TOrviTableMapSaveCmd &AChange) const
{
    const TOrviTableMap &saved = *FSrcTableMap;
    const TOrviTableMap &changed = *FOperateTableMap;
    if (!changed.IsSingleData() && !SameText(saved.Caption(), changed.Caption()))
        AChange.AddTableRename(TablePath(saved), TablePath(changed));
    for (const auto &field : changed) {
        const TOrviFieldMap *old = saved.FindFieldByInnerID(field->InnerID);
        if (old && !old->Caption().isEmpty() && !SameText(old->Caption(), field->Caption()))
            AChange.AddFieldRename(TablePath(changed), old->Caption(), field->Caption());
    }
}

void TTableMapView::DropEmptyRules()
{
    for (const auto &field : *FOperateTableMap) {
        TOrviFieldInputValidateSet &rules = field->InputValidateSet();
        if (field->FieldType() == lftBoolean) {
            rules.Clear();
            continue;
        }
        for (int i = rules.Count() - 1; i >= 0; --i)
            if (rules.Items(i)->IsEmpty())
                rules.Delete(i);
    }
}

bool TTableMapView::CheckValidate()
{
    gridTableDesign->HideEditor(true);
    return CheckTableName() && CheckFieldCaptions() && CheckPositions() && tsTableIndex->CheckIndexes()
           && FFieldPages->CheckTypeRanges();
}

bool TTableMapView::CheckTableName()
{
    if (!IsCaptionEditEnabled())
        return true;
    const TOrviTableMap &table = *FOperateTableMap;
    const QString caption = table.Caption();
    QString error;
    if (caption.isEmpty())
        return FailTableName(QStringLiteral("表名称不能为空!"));
    if (!TOrviNameHelper::IsValidateName(caption, error))
        return FailTableName(QStringLiteral("表名不合法: %1, 请检查！").arg(error));
    if (TOrviUserTemplateDesignHelper::IsSysTable(caption))
        return FailTableName(QStringLiteral("[%1]为系统表名，请重新输入表名称!").arg(caption));
    const TOrviTableMap *master = FTemplate->GetMasterTableMap();
    if (master && master->FindFieldMapByCaption(caption))
        return FailTableName(QStringLiteral("明细表的名称[%1]与基础信息中的数据项重名了, 请修改!").arg(caption));
    if (SameText(caption, FTemplate->GetName()))
        return FailTableName(QStringLiteral("数据表名不能与模板名称相同,请检查!"));
    for (const TOrviTableMap *other : FTemplate->TableMaps())
        if (other != master && other->Name() != table.Name() && SameText(other->Caption(), caption))
            return FailTableName(QStringLiteral("数据表名[%1]已经存在,请检查!").arg(caption));
    return true;
}

bool TTableMapView::FailTableName(const QString &AHint)
{
    pgcTable->setCurrentWidget(tsTableProp);
    edtTableCaption->setFocus();
    ShowHintMsg(AHint, QStringLiteral("提示"));
    return false;
}

bool TTableMapView::CheckFieldCaptions()
{
    QHash<QString, int> rows;
    for (int row = 1; row < gridTableDesign->RowCount(); ++row) {
        const TOrviFieldMap *field = RowField(row);
        if (field && !CheckFieldCaption(row, *field, rows))
            return false;
    }
    return true;
}

bool TTableMapView::CheckFieldCaption(int ARow, const TOrviFieldMap &AField, QHash<QString, int> &ARows)
{
    const QString caption = AField.Caption().trimmed();
    const TOrviTableMap &table = *FOperateTableMap;
    const int earlier = ARows.value(caption.toCaseFolded());
    ARows.insert(caption.toCaseFolded(), earlier > 0 ? earlier : ARow);
    QString hint;
    if (caption.isEmpty()) {
        hint = QStringLiteral("第%1行数据项的名称为空, 请检查!").arg(ARow);
    } else if (table.IsSingleData() && TOrviUserTemplateDesignHelper::IsSysTable(caption)) {
        hint = QStringLiteral("第%1行数据项的名称[%2]为系统表名, 请修改!").arg(ARow).arg(caption);
    } else if (earlier > 0) {
        gridTableDesign->SelectRange(QRect(QPoint(FFieldCaptionCol, earlier), QPoint(FFieldCaptionCol, ARow)));
        ShowCellHint(ARow, FFieldCaptionCol, false,
                     QStringLiteral("数据项名称:%1，在第%2行与%3行存在重复!").arg(caption).arg(earlier).arg(ARow));
        return false;
    } else if (std::any_of(table.begin(), table.end(), [&](const auto &AOther) {
                   return AOther->GetFieldKind() == lfkState && SameText(AOther->Caption(), caption);
               })) {
        hint = QStringLiteral("数据项名称:%1，在状态数据项中已经存在!").arg(caption);
    } else if (IsInteger(caption)) {
        hint = QStringLiteral("第%1行数据项的名称不能为纯数字, 请检查!").arg(ARow);
    } else if (!CheckCrossPlaces(ARow, AField)) {
        return false;
    } else if (table.IsSingleData() && IsDetailTableCaption(caption)) {
        hint = QStringLiteral("数据项名称[%1]与明细表重名，请检查！").arg(caption);
    }
    if (hint.isEmpty())
        return true;
    ShowCellHint(ARow, FFieldCaptionCol, true, hint);
    return false;
}

bool TTableMapView::IsDetailTableCaption(const QString &ACaption) const
{
    const TOrviTableMapManager &tables = FTemplate->TableMaps();
    return tables.Count() >= 2 && std::any_of(tables.begin(), tables.end(), [&](const TOrviTableMap *ATable) {
               return !ATable->IsSingleData() && ATable->Caption() == ACaption;
           });
}

bool TTableMapView::CheckCrossPlaces(int ARow, const TOrviFieldMap &AField)
{
    const TOrviTableMap &table = *FOperateTableMap;
    if (table.FillDirection != lfdCross)
        return true;
    const auto isEmpty = [this, ARow](int ACol) {
        return gridTableDesign->GetCells(ACol, ARow).GetAsString().trimmed().isEmpty();
    };
    const QString &caption = AField.Caption();
    int col = FPositionCol;
    QString hint;
    switch (TOrviTableMapHelper::GetFieldFillType(table, AField)) {
    case cftRow:
        hint = QStringLiteral("标题行[%1]位置不能为空!");
        break;
    case cftCol:
        hint = QStringLiteral("标题列[%1]位置不能为空!");
        break;
    case cftData:
        col = isEmpty(FPositionTitleCol) ? FPositionTitleCol : FPositionCol;
        hint = col == FPositionTitleCol ? QStringLiteral("数值数据项[%1]的起启位置不能为空!")
                                        : QStringLiteral("数值数据项[%1]的结束位置不能为空!");
        break;
    }
    if (!isEmpty(col))
        return true;
    ShowCellHint(ARow, col, true, hint.arg(caption));
    return false;
}

bool TTableMapView::CheckPositions()
{
    const bool isSingle = FOperateTableMap->IsSingleData();
    QHash<QString, int> rows;
    for (int row = 1; row < gridTableDesign->RowCount(); ++row) {
        const TOrviFieldMap *field = RowField(row);
        const QString text = gridTableDesign->GetCells(FPositionCol, row).GetAsString().trimmed();
        if (!field || text.isEmpty() || (isSingle && field->GridName().isEmpty()))
            continue;
        const QString key = (isSingle ? field->GridName() + u'_' + text : text).toCaseFolded();
        if (const int earlier = rows.value(key); earlier > 0) {
            ShowCellHint(row, FPositionCol, true,
                         QStringLiteral("位置:%1，在第%2行与%3行存在重复!").arg(text).arg(earlier).arg(row));
            return false;
        }
        rows.insert(key, row);
    }
    return true;
}
