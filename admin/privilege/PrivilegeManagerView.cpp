/*
 * Edits privilege definitions in a grid dialog that works on a clone of the caller's list.
 * InitView makes the clone and gives each of its privileges a row holding a raw pointer to it;
 * cell edits, additions and deletions then go straight to the clone. OK runs Save, which checks
 * the captions, derives the types of the custom privileges and assigns the clone back, so the
 * caller's list stays as it was until every check has passed. InitView must run before the dialog
 * is shown, because Save and the row handlers use the two lists it sets.
 */
#include "PrivilegeManagerView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviDlgButtonPanel.h"
#include "OrviDlgButtons.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviTemplatePrivilege.h"
#include "WidgetKit.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Numbered from 1 in the order of the column list given to ColumnGrid in the constructor; a column
// added or moved there needs the same change here.
enum TPrivilegeColumn { pcCaption = 1, pcDescription, pcSystem };

constexpr TColor PrivilegeSystemRowColor = 0xFF00000F; // clBtnFace

} // namespace

TPrivilegeManagerView::TPrivilegeManagerView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("权限定义管理"));
    resize(520, 400);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    connect(OrviAddToolButton(*tools, QStringLiteral("btnAdd"), QStringLiteral("添加")), &QToolButton::clicked, this,
            [this] { AddPrivilege(); });
    connect(OrviAddToolButton(*tools, QStringLiteral("btnDelete"), QStringLiteral("删除")), &QToolButton::clicked,
            this, [this] { DeletePrivilege(); });
    layout->addWidget(tools);
    FPrivilegeGrid = WidgetKit::ColumnGrid(*this, "gridPrivilege",
                                                      {{"caption", u"权限名", cellDefault, 140},
                                                       {"desc", u"描述", cellDefault, 240},
                                                       {"isSystem", u"系统", cellCheckBox, 40}},
                                                      {"isSystem"});
    FPrivilegeGrid->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellChanged(ACol, ARow);
    };
    layout->addWidget(FPrivilegeGrid, 1);
    auto *buttons = TOrviDlgButtonPanel::CreateOKCancel(*this, QStringLiteral("btnToolBar"), [this] {
        // A failed Save leaves the dialog open, with the edits kept and the offending row current.
        if (Save())
            done(mrOk);
    });
    layout->addWidget(buttons);
}

TPrivilegeManagerView::~TPrivilegeManagerView() = default;

bool TPrivilegeManagerView::Execute(TOrviTemplatePrivilegeList &APrivilegeManager)
{
    TPrivilegeManagerView view;
    view.InitView(APrivilegeManager);
    return view.ShowDlg();
}

bool TPrivilegeManagerView::Select(TOrviTemplatePrivilegeList &APrivilegeManager,
                                   TOrviTemplatePrivilege *&APrivilege)
{
    TPrivilegeManagerView view;
    view.InitView(APrivilegeManager);
    if (!view.ShowDlg())
        return false;
    // The row's privilege belongs to the view's clone, which dies with the view, so the caller
    // gets the object of its own list instead. Save has assigned the edited captions to that list
    // by now, so a privilege renamed or added in this session is found as well.
    const TOrviTemplatePrivilege *current = view.RowPrivilege(view.FPrivilegeGrid->CurRow());
    APrivilege = current ? APrivilegeManager.FindByCaption(current->Caption) : nullptr;
    return true;
}

void TPrivilegeManagerView::InitView(TOrviTemplatePrivilegeList &APrivilegeManager)
{
    FSrcPrivilegeManager = &APrivilegeManager;
    FOperatePrivilegeManager = APrivilegeManager.Clone();
    // Leaves just the header row, so no row keeps a pointer into a clone from an earlier call.
    FPrivilegeGrid->SetRowCount(1);
    for (TOrviTemplatePrivilege *privilege : *FOperatePrivilegeManager)
        AppendRow(*privilege);
}

TOrviTemplatePrivilege *TPrivilegeManagerView::RowPrivilege(int ARow) const
{
    // Row 0 is the header. Callers rely on null for it and for rows past the end, for instance
    // when the grid has no privileges.
    if (ARow < 1 || ARow >= FPrivilegeGrid->RowCount())
        return nullptr;
    return static_cast<TOrviTemplatePrivilege *>(FPrivilegeGrid->GetRowObject(ARow).Data);
}

void TPrivilegeManagerView::AppendRow(TOrviTemplatePrivilege &APrivilege)
{
    const int row = FPrivilegeGrid->RowCount();
    FPrivilegeGrid->SetRowCount(row + 1);
    FPrivilegeGrid->GetCells(pcCaption, row).SetText(APrivilege.Caption);
    FPrivilegeGrid->GetCells(pcDescription, row).SetText(APrivilege.Description);
    FPrivilegeGrid->GetCells(pcSystem, row).SetValue(APrivilege.IsSystem);
    TGxGridRow &rowObject = FPrivilegeGrid->GetRowObject(row);
    rowObject.Data = &APrivilege;
    if (APrivilege.IsSystem) {
        rowObject.Style().SetLocked(true);
        rowObject.Style().SetBgColor(PrivilegeSystemRowColor);
    }
}

void TPrivilegeManagerView::CellChanged(int ACol, int ARow)
{
    TOrviTemplatePrivilege *privilege = RowPrivilege(ARow);
    if (!privilege)
        return;
    // The caption is stored as typed, blanks included; the checks and the typing trim it
    // themselves. Changes in the system column are not written back.
    if (ACol == pcCaption)
        privilege->Caption = FPrivilegeGrid->GetCells(ACol, ARow).GetText();
    else if (ACol == pcDescription)
        privilege->Description = FPrivilegeGrid->GetCells(ACol, ARow).GetText();
}

void TPrivilegeManagerView::AddPrivilege()
{
    AppendRow(*FOperatePrivilegeManager->AddCustomPrivilege());
    FPrivilegeGrid->SetCurRow(FPrivilegeGrid->RowCount() - 1);
}

void TPrivilegeManagerView::DeletePrivilege()
{
    if (!QueryYesNoMsg(QStringLiteral("是否要删除选中权限定义?"), QStringLiteral("询问")))
        return;
    TGridBaseImp::DoSthInGridRow(
        *FPrivilegeGrid,
        [this](TGxCustomGrid &AGrid, std::int32_t ARow) {
            TOrviTemplatePrivilege *privilege = RowPrivilege(ARow);
            // System privileges in the selection are passed over and keep their rows. The
            // privilege leaves the clone together with its row, so the remaining rows still match
            // the list.
            if (privilege && !privilege->IsSystem) {
                FOperatePrivilegeManager->Remove(privilege);
                AGrid.DeleteRow(ARow, 1);
            }
            return true;
        },
        false);
    // Deleting the last rows can leave the current row past the end: with 5 rows and row 4
    // deleted, 4 >= 4 moves it to row 3. With no privileges left it becomes the header row 0, for
    // which RowPrivilege gives null.
    if (FPrivilegeGrid->CurRow() >= FPrivilegeGrid->RowCount())
        FPrivilegeGrid->SetCurRow(FPrivilegeGrid->RowCount() - 1);
}

void TPrivilegeManagerView::Warn(int ARow, const QString &AMsg)
{
    FPrivilegeGrid->ChangeCurrent(QPoint(pcCaption, ARow), true, true);
    ShowWarnMsg(AMsg, QStringLiteral("警告"));
}

bool TPrivilegeManagerView::CheckCaptionsPresent()
{
    for (int row = 1; row < FPrivilegeGrid->RowCount(); ++row) {
        const TOrviTemplatePrivilege *privilege = RowPrivilege(row);
        if (privilege && !privilege->IsSystem && privilege->Caption.trimmed().isEmpty()) {
            Warn(row, QStringLiteral("请输入权限名!"));
            return false;
        }
    }
    return true;
}

bool TPrivilegeManagerView::CheckCaptionsUnique()
{
    // Runs from the bottom up so that the later of two equal captions is the one reported. With
    // "View", "Edit" and "view " in rows 1 to 3, row 3 becomes current and the message names row
    // 1. Row 1 has nothing before it, so the loop ends at row 2. System rows are not tested
    // themselves but count as earlier rows.
    for (int row = FPrivilegeGrid->RowCount() - 1; row > 1; --row) {
        const TOrviTemplatePrivilege *privilege = RowPrivilege(row);
        if (!privilege || privilege->IsSystem)
            continue;
        const QString caption = privilege->Caption.trimmed();
        for (int earlier = 1; earlier < row; ++earlier) {
            const TOrviTemplatePrivilege *other = RowPrivilege(earlier);
            if (other && other->Caption.trimmed().compare(caption, Qt::CaseInsensitive) == 0) {
                Warn(row, QStringLiteral("权限名[%1]有重复,重复位置%2行").arg(caption).arg(earlier));
                return false;
            }
        }
    }
    return true;
}

void TPrivilegeManagerView::TypeCustomPrivileges()
{
    for (TOrviTemplatePrivilege *privilege : *FOperatePrivilegeManager) {
        if (privilege->IsSystem)
            continue;
        const QString caption = privilege->Caption.trimmed();
        // The type of a custom privilege is its trimmed caption, with "1" added when another
        // privilege already has that type: a custom "edit" beside a system privilege of type
        // "edit" becomes "edit1". The privilege itself is left out of the search, otherwise its
        // own type from an earlier save would count as taken and grow on each save. Unlike the
        // caption check, this comparison is case-sensitive.
        const bool taken = std::any_of(FOperatePrivilegeManager->begin(), FOperatePrivilegeManager->end(),
                                       [&](const TOrviTemplatePrivilege *AOther) {
                                           return AOther != privilege && AOther->PrivilegeType == caption;
                                       });
        privilege->PrivilegeType = taken ? caption + u'1' : caption;
    }
}

bool TPrivilegeManagerView::Save()
{
    if (!CheckCaptionsPresent() || !CheckCaptionsUnique())
        return false;
    // The types must be set before Assign, or the caller's list would receive the custom
    // privileges with their old types.
    TypeCustomPrivileges();
    FSrcPrivilegeManager->Assign(*FOperatePrivilegeManager);
    return true;
}
