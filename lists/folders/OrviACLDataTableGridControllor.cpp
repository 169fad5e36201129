/*
 * Keeps a folder's access list as a list of user kinds (accounts and roles, each with a set of
 * privileges) and shows it in a grid with one check box column per privilege. Rows of the data
 * table become kinds, kinds become grid rows, and a tick in a cell goes back into the privilege
 * set of the kind its row points to. Each kind tracks whether it is new or changed, so saving
 * writes out just the differences plus the ids of removed records. The manager owns the kinds and
 * the grid rows hold bare pointers to them, so the two must change together. The table map, the
 * data sources and the grid come first, then the privilege columns, then the rows.
 */
#include "OrviACLDataTableGridControllor.h"

#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviDataRow.h"
#include "OrviDataSpecQueryHelper.h"
#include "OrviDataSpecResult.h"
#include "OrviDataTable.h"
#include "OrviEnumNames.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviFieldMap.h"
#include "OrviFieldType.h"
#include "OrviMessageLayer.h"
#include "OrviPrivilegeSelectors.h"
#include "OrviRangeForm.h"
#include "OrviTableMap.h"

#include <QtCore/QScopeGuard>

namespace OrviACLDataTableGridControllorImpl {

// These column names serve both reading and saving, so a change here affects both directions.
const QString AclUserColumn = QStringLiteral("m_user");
const QString AclDescriptionColumn = QStringLiteral("m_description");
const QString AclTypeColumn = QStringLiteral("m_user_field_type");
const QString AclPrivilegeColumn = QStringLiteral("m_privilege");
constexpr int AclPrivilegeColWidth = 65;

constexpr TOrviEnumName<TOrviPrivilegeUserKindType> PrivilegeUserKindTypeNames[] = {{pktAccount, u"account"},
                                                                                     {pktRole, u"role"}};

QString UserKindTypeText(TOrviPrivilegeUserKindType AType)
{
    // The check comes before the name lookup, so a kind type added later raises an error here
    // instead of being saved under an unsuitable text.
    if (AType != pktAccount && AType != pktRole)
        throw EOrviNotHandleEnumException<TOrviPrivilegeUserKindType>(QStringLiteral("获取分类文本"), AType,
                                                                     PrivilegeUserKindTypeNames);
    return EnumToName(PrivilegeUserKindTypeNames, AType);
}

// "account" in any case is an account; anything else a role.
TOrviPrivilegeUserKindType UserKindTypeOf(const QString &AText)
{
    return AText.compare(u"account", Qt::CaseInsensitive) == 0 ? pktAccount : pktRole;
}

// One leading and then one trailing "," go.
QString StripOuterCommas(QString AText)
{
    // Stored privileges may be wrapped in commas: ",read,write," becomes "read,write". Without
    // this the later split would give an empty first and last item.
    if (AText.startsWith(u','))
        AText.remove(0, 1);
    if (AText.endsWith(u','))
        AText.chop(1);
    return AText;
}

QString CellText(const TOrviDataTable &ATable, const TOrviDataRow &ARow, const QString &AColumn)
{
    // A column the table lacks reads as empty text, so a caller can't tell it from an empty cell.
    const int column = ATable.FindDataColumnIndex(AColumn);
    return column >= 0 ? ARow.GetAsString(column) : QString();
}

// The picker, made on first use; one that cannot be made is a warning.
template <class TSelector, class TCreate>
bool EnsureAclSelector(std::unique_ptr<TSelector> &ASelector, const TCreate &ACreate)
{
    try {
        // A picker made earlier is reused, so ACreate runs again only after a failed attempt.
        if (!ASelector)
            ASelector = ACreate();
        return true;
    } catch (const std::exception &E) {
        ShowWarningMsg(ExceptionMessage(E), QStringLiteral("警告"));
        // The pointer stays empty after a failure, so the next click tries to make the picker
        // again.
        ASelector.reset();
        return false;
    }
}

} // namespace OrviACLDataTableGridControllorImpl

using namespace OrviACLDataTableGridControllorImpl;

// ---- privilege sets and kinds

void TOrviPrivilegeSet::UnquneAdd(const QString &APrivilege)
{
    // Adding a privilege that is already held does not call OnChange, so it does not mark the
    // owning kind as changed.
    if (FItems.contains(APrivilege))
        return;
    FItems << APrivilege;
    if (OnChange)
        OnChange();
}

void TOrviPrivilegeSet::Remove(const QString &APrivilege)
{
    if (!FItems.removeOne(APrivilege))
        return;
    if (OnChange)
        OnChange();
}

void TOrviPrivilegeSet::SetDelimitedText(const QString &AText)
{
    FItems.clear();
    // Splitting an empty string would yield one empty item, so empty text is kept apart and gives
    // an empty set. "a, b" gives "a" and "b"; duplicates and inner empty items are kept as they
    // come.
    if (!AText.isEmpty())
        for (const QString &item : AText.split(u','))
            FItems << item.trimmed();
    if (OnChange)
        OnChange();
}

TOrviPrivilegeUserKind::TOrviPrivilegeUserKind() : TOrviPrivilegeUserKind(QString()) {}

// An empty id is what makes a kind new; a kind read from the table carries its record id.
TOrviPrivilegeUserKind::TOrviPrivilegeUserKind(const QString &AID) : FID(AID), FIsNew(AID.isEmpty())
{
    // The callback holds this object's address, so a kind must stay where it was built. The
    // manager keeps each one on the heap behind a unique_ptr.
    FPrivilegeSet.OnChange = [this] { Changed(); };
}

void TOrviPrivilegeUserKind::Changed()
{
    // A new kind is saved in full anyway and needs no flag. Between BeginUpdate and EndUpdate the
    // setters are filling in loaded values, which are not edits.
    if (!FIsNew && !IsUpdating())
        FIsChanged = true;
}

void TOrviPrivilegeUserKind::SetName(const QString &AValue)
{
    FName = AValue;
    Changed();
}

void TOrviPrivilegeUserKind::SetUserKindType(TOrviPrivilegeUserKindType AValue)
{
    FUserKindType = AValue;
    Changed();
}

void TOrviPrivilegeUserKind::SetDescrible(const QString &AValue)
{
    FDescrible = AValue;
    Changed();
}

// ---- the manager

TOrviPrivilegeUserKindManager::TOrviPrivilegeUserKindManager() = default;
TOrviPrivilegeUserKindManager::~TOrviPrivilegeUserKindManager() = default;

TOrviPrivilegeUserKind *TOrviPrivilegeUserKindManager::FindUserKind(TOrviPrivilegeUserKindType AUserKindType,
                                                                    const QString &AName) const
{
    // Type and name together identify a kind, so an account and a role may share a name. The name
    // is compared case-sensitively.
    for (const auto &kind : FKindList)
        if (kind->UserKindType() == AUserKindType && kind->Name() == AName)
            return kind.get();
    return nullptr;
}

TOrviPrivilegeUserKind &TOrviPrivilegeUserKindManager::GetUserKind(TOrviPrivilegeUserKindType AUserKindType,
                                                                   const QString &AName)
{
    if (TOrviPrivilegeUserKind *found = FindUserKind(AUserKindType, AName))
        return *found;
    // The kind is built without an id and so counts as new. Growing the list moves the unique_ptrs
    // but not the kinds, so pointers held by grid rows stay valid.
    auto &kind = *FKindList.emplace_back(std::make_unique<TOrviPrivilegeUserKind>());
    kind.SetUserKindType(AUserKindType);
    kind.SetName(AName);
    return kind;
}

TOrviPrivilegeUserKind &TOrviPrivilegeUserKindManager::GetUserKind(TOrviPrivilegeUserKindType AUserKindType,
                                                                   const QString &AName, const QString &ADescrible)
{
    TOrviPrivilegeUserKind &kind = GetUserKind(AUserKindType, AName);
    // The description is also written to a kind that already existed, which marks a loaded one as
    // changed.
    kind.SetDescrible(ADescrible);
    return kind;
}

void TOrviPrivilegeUserKindManager::Remove(TOrviPrivilegeUserKind *AKind)
{
    const auto found = std::find_if(FKindList.begin(), FKindList.end(),
                                    [AKind](const auto &AItem) { return AItem.get() == AKind; });
    if (found == FKindList.end())
        return;
    // A new kind has no id to delete by, so it just disappears. For a loaded one the id must be
    // noted before the erase below destroys the kind.
    if (!AKind->IsNew())
        FRemoveIdList << AKind->ID();
    FKindList.erase(found);
}

void TOrviPrivilegeUserKindManager::UpdateByDataTable(const TOrviDataTable *ADataTable)
{
    // The old kinds are destroyed even when there is no table or table map, so pointers to them
    // must not be used after this call.
    FKindList.clear();
    if (!ADataTable || !FACLTableMap)
        return;
    for (int i = 0; i < ADataTable->GetDataRowCount(); ++i) {
        const TOrviDataRow &row = *ADataTable->DataRows(i);
        auto &kind = *FKindList.emplace_back(
            std::make_unique<TOrviPrivilegeUserKind>(CellText(*ADataTable, row, FACLTableMap->ObjIdFieldName)));
        // Without this bracket the setters below would mark every loaded kind as changed, and the
        // next save would write the whole list.
        kind.BeginUpdate();
        kind.SetUserKindType(UserKindTypeOf(CellText(*ADataTable, row, AclTypeColumn)));
        kind.SetName(CellText(*ADataTable, row, AclUserColumn));
        kind.SetDescrible(CellText(*ADataTable, row, AclDescriptionColumn));
        kind.PrivilegeSet().SetDelimitedText(StripOuterCommas(CellText(*ADataTable, row, AclPrivilegeColumn)));
        kind.EndUpdate();
    }
}

void TOrviPrivilegeUserKindManager::SaveDeltaDateToDataTable(TOrviFormDeltDataTable &ADataTable) const
{
    const QString idField = FACLTableMap ? FACLTableMap->ObjIdFieldName : QStringLiteral("orviId");
    if (FACLTableMap)
        ADataTable.SetTableCaption(FACLTableMap->Caption());
    ADataTable.ClearColumn();
    // The order of this list fixes the indexes 0 to 4 used for the cells below; the id is last, at
    // 4.
    for (const QString &column : {AclUserColumn, AclDescriptionColumn, AclTypeColumn, AclPrivilegeColumn, idField})
        ADataTable.AddColumn(column, lftString);
    ADataTable.Clear();
    // Removed kinds are no longer in the list, so they reach the table only as these ids.
    ADataTable.DeleRecList = FRemoveIdList;
    for (const auto &kind : FKindList) {
        // With three loaded kinds, one of them edited, and one added, two rows are written: one to
        // modify and one new.
        if (!kind->IsNew() && !kind->IsChanged())
            continue;
        TOrviDataRow &row = *ADataTable.AddDataRow();
        row.AutoLength();
        row.SetAsString(0, kind->Name());
        row.SetAsString(1, kind->Describle());
        row.SetAsString(2, UserKindTypeText(kind->UserKindType()));
        row.SetAsString(3, kind->PrivilegeSet().DelimitedText());
        if (kind->IsNew()) {
            row.SetState(ldsNew);
        } else {
            // The id tells which record to modify; a new row leaves this cell unset.
            row.SetAsString(4, kind->ID());
            row.SetState(ldsModify);
        }
    }
}

// ---- the grid controller

TOrviACLDataTableGridControllor::TOrviACLDataTableGridControllor()
    : FPrivilegeUserKindManager(std::make_unique<TOrviPrivilegeUserKindManager>())
{
}

TOrviACLDataTableGridControllor::~TOrviACLDataTableGridControllor() = default;

void TOrviACLDataTableGridControllor::InitGrid(TGxCustomDataGrid *AGrid)
{
    FGrid = AGrid;
    // The handler captures the controller, so the grid must not raise this event once the
    // controller is gone.
    FGrid->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellValueChanged(ACol, ARow);
    };
}

void TOrviACLDataTableGridControllor::InitTableMap(TOrviTableMap *aACLTableMap)
{
    FACLTableMap = aACLTableMap;
    // The manager needs its own copy of the pointer: without it, it loads no rows and falls back
    // to a default id column when saving.
    FPrivilegeUserKindManager->InitTableMap(aACLTableMap);
}

void TOrviACLDataTableGridControllor::InitFuncDataSrc(TOrviRunSpecManager *ARunSpecManager, TOrviFieldMap *ARoleField,
                                                      TOrviFieldMap *APrivilegeColField, TOrviFieldMap *aAccountField)
{
    // Nothing is checked or loaded here. This must run before InitGridPrivilegeCol, which raises
    // an error without the privilege field or the spec manager.
    FRunSpecManager = ARunSpecManager;
    FRoleField = ARoleField;
    FPrivilegeColField = APrivilegeColField;
    FAccountField = aAccountField;
}

void TOrviACLDataTableGridControllor::InitGridPrivilegeCol()
{
    if (!FPrivilegeColField)
        RaiseOrviError(QStringLiteral("权限定义数据项未找到，请联系开发人员检查!"));
    const TOrviFieldSpecMap *spec = FPrivilegeColField->SpecMap();
    if (!spec || !spec->DataSrc() || !FRunSpecManager)
        RaiseOrviError(QStringLiteral("权限定义数据项未绑定填写规范，请联系开发人员检查!"));
    TOrviListSelectSpecQueryHelper helper(*FRunSpecManager, *spec->DataSrc(), nullptr);
    const TOrviListSelectSpecResult *result = helper.Execute(false);
    const TOrviDataTable *definitions = result ? result->DataTable() : nullptr;
    // No result counts as no privileges: the grid then has just the name and description columns,
    // and the list of all privileges is empty.
    const int count = definitions ? definitions->GetDataRowCount() : 0;
    FGrid->BeginUpdate();
    // The guard ends the update on every way out, including an exception, so the grid can't stay
    // locked.
    const auto end = qScopeGuard([this] { FGrid->EndUpdate(); });
    // Privilege columns start at 3, after column 0, the name and the description. Four privileges
    // give seven columns, with the check boxes in 3 to 6.
    FGrid->SetColCount(count + 3);
    FGrid->SetRowCount(1);
    FNameCol = 1;
    FDescripleCol = 2;
    FGrid->GetCells(FNameCol, 0).SetText(QStringLiteral("名称"));
    FGrid->GetCells(FDescripleCol, 0).SetText(QStringLiteral("描述"));
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const TOrviDataRow &row = *definitions->DataRows(i);
        TGxDataGridColumn &column = FGrid->Columns(3 + i);
        column.SetTitle(CellText(*definitions, row, QStringLiteral("m_caption")));
        // ColName holds the privilege's own name, which ticks are matched by; the caption is for
        // display.
        column.ColName = CellText(*definitions, row, QStringLiteral("m_name"));
        column.SetCellType(cellCheckBox);
        FGrid->SetColWidths(3 + i, AclPrivilegeColWidth);
        names << column.ColName;
    }
    // Kept for AddKindRow, which grants this whole list to each added account or role.
    FAllPrivilegeDeclareList = names.join(u',');
}

void TOrviACLDataTableGridControllor::UpdateViewByDataTable(const TOrviDataTable *ADataTable)
{
    // With no table the kinds and the grid both stay as they are; the manager alone would have
    // emptied its list.
    if (!ADataTable)
        return;
    // This replaces all kinds, so the row pointers must be bound anew, as the loop below does.
    FPrivilegeUserKindManager->UpdateByDataTable(ADataTable);
    FGrid->BeginUpdate();
    const auto end = qScopeGuard([this] { FGrid->EndUpdate(); });
    FGrid->SetRowCount(FPrivilegeUserKindManager->GetCount() + 1);
    for (int k = 0; k < FPrivilegeUserKindManager->GetCount(); ++k) {
        TOrviPrivilegeUserKind &kind = FPrivilegeUserKindManager->Kind(k);
        const int row = k + 1;
        FGrid->GetCells(FNameCol, row).SetText(kind.Name());
        FGrid->GetCells(FDescripleCol, row).SetText(kind.Describle());
        FGrid->GetRowObject(row).Data = &kind;
        // These ticks are set while the grid is updating, so CellValueChanged ignores them and the
        // loaded kinds stay unchanged.
        for (int col = FDescripleCol + 1; col < FGrid->ColCount(); ++col)
            FGrid->GetCheckBoxCells(col, row).SetChecked(kind.PrivilegeSet().Items().contains(
                FGrid->Columns(col).ColName, Qt::CaseInsensitive));
    }
}

void TOrviACLDataTableGridControllor::AddKindRow(TOrviPrivilegeUserKind &AKind)
{
    // An added account or role starts with every declared privilege, matching the boxes ticked
    // below.
    AKind.PrivilegeSet().SetDelimitedText(FAllPrivilegeDeclareList);
    FGrid->BeginUpdate();
    const auto end = qScopeGuard([this] { FGrid->EndUpdate(); });
    const int row = FGrid->RowCount();
    FGrid->SetRowCount(row + 1);
    FGrid->GetRowObject(row).Data = &AKind;
    FGrid->GetCells(FDescripleCol, row).SetText(AKind.Describle());
    FGrid->GetCells(FNameCol, row).SetText(AKind.Name());
    for (int col = FDescripleCol + 1; col < FGrid->ColCount(); ++col)
        FGrid->GetCheckBoxCells(col, row).SetChecked(true);
}

void TOrviACLDataTableGridControllor::AddAccount()
{
    if (!EnsureAclSelector(FAccountSelector,
                           [this] { return CreateAccountSelector(*FBizPageService, *FRunSpecManager, FAccountField); }))
        return;
    QStringList accounts;
    if (!FAccountSelector->Select(accounts) || accounts.isEmpty())
        return;
    // Names already listed are skipped and keep their privileges. A name picked twice gets one
    // row, as the first pass adds it and the second finds it.
    for (const QString &account : accounts)
        if (!FPrivilegeUserKindManager->FindUserKind(pktAccount, account))
            AddKindRow(FPrivilegeUserKindManager->GetUserKind(pktAccount, account, QString()));
    Changed();
}

void TOrviACLDataTableGridControllor::AddRole()
{
    if (!EnsureAclSelector(FRoleSelector,
                           [this] { return CreateRoleSelector(*FBizPageService, *FRunSpecManager, FRoleField); }))
        return;
    std::vector<TOrviRole> roles;
    if (!FRoleSelector->Select(roles))
        return;
    for (const TOrviRole &role : roles)
        if (!FPrivilegeUserKindManager->FindUserKind(pktRole, role.Name))
            AddKindRow(FPrivilegeUserKindManager->GetUserKind(pktRole, role.Name));
    Changed();
}

void TOrviACLDataTableGridControllor::DeleSelected()
{
    const int row = FGrid->CurRow();
    // Row 0 is the header, so deleting needs at least two rows and a current row from 1 on.
    if (FGrid->RowCount() < 2 || row < 1 || row >= FGrid->RowCount())
        return;
    if (!QueryYesNoMsg(QStringLiteral("是否要删除选中用户分类?"), QStringLiteral("询问")))
        return;
    // The kind is destroyed here while its row still points to it, so the row has to go next,
    // before anything reads that pointer.
    FPrivilegeUserKindManager->Remove(&RowKind(row));
    FGrid->DeleteRow(row, 1);
    FGrid->SetCurRow(row - 1);
    Changed();
}

void TOrviACLDataTableGridControllor::SaveDeltaDateToDataTable(TOrviFormDeltDataTable &ADataTable) const
{
    FPrivilegeUserKindManager->SaveDeltaDateToDataTable(ADataTable);
}

TOrviPrivilegeUserKind &TOrviACLDataTableGridControllor::RowKind(int ARow) const
{
    auto *kind = static_cast<TOrviPrivilegeUserKind *>(FGrid->GetRowObject(ARow).Data);
    // A row without a bound kind means list and grid no longer match; raising here avoids
    // dereferencing null.
    if (!kind)
        RaiseOrviError(QStringLiteral("在行%1未找到绑定的用户分类对象，请联系开发人员检查！").arg(ARow));
    return *kind;
}

void TOrviACLDataTableGridControllor::CellValueChanged(int ACol, int ARow)
{
    // Only check boxes the user changes matter: updates made by the code, the header row and the
    // columns up to the description are left out.
    if (FGrid->IsUpdating() || ACol <= FDescripleCol || ARow < 1)
        return;
    TOrviPrivilegeUserKind &kind = RowKind(ARow);
    const QString privilege = FGrid->Columns(ACol).ColName;
    if (FGrid->GetCheckBoxCells(ACol, ARow).Checked())
        kind.PrivilegeSet().UnquneAdd(privilege);
    else
        kind.PrivilegeSet().Remove(privilege);
    Changed();
}

void TOrviACLDataTableGridControllor::Changed() const
{
    if (OnChangedEvent)
        OnChangedEvent();
}
