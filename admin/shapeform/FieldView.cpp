#include "FieldView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "OrviDlgButtonPanel.h"
#include "OrviDlgButtons.h"
#include "OrviFieldMap.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "WidgetKit.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

enum TFieldColumn { fcName = 1, fcCaption, fcFriendlyName, fcFieldType, fcMustFill, fcReadOnly, fcPrimaryKey, fcHidden };

} // namespace

TFieldView::TFieldView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("图形数据项定义"));
    resize(640, 400);
    auto *layout = new QVBoxLayout(this);
    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("tbFields"));
    connect(OrviAddToolButton(*FToolBar, QStringLiteral("btnAdd"), QStringLiteral("添加数据项")),
            &QToolButton::clicked, this, [this] { AddField(); });
    connect(OrviAddToolButton(*FToolBar, QStringLiteral("btnDelete"), QStringLiteral("删除数据项")),
            &QToolButton::clicked, this, [this] { DeleteField(); });
    connect(OrviAddToolButton(*FToolBar, QStringLiteral("btnUp"), QStringLiteral("上移")), &QToolButton::clicked,
            this, [this] { MoveField(true); });
    connect(OrviAddToolButton(*FToolBar, QStringLiteral("btnDown"), QStringLiteral("下移")), &QToolButton::clicked,
            this, [this] { MoveField(false); });
    layout->addWidget(FToolBar);
    FFieldGrid = WidgetKit::ColumnGrid(*this, "gridField",
                                                  {{"name", u"字段内部名称", cellDefault, 100},
                                                   {"caption", u"名称", cellDefault, 100},
                                                   {"friendlyName", u"显示标题", cellDefault, 100},
                                                   {"fieldType", u"数据类型", cellDefault, 80},
                                                   {"mustFill", u"必填", cellCheckBox, 40},
                                                   {"readOnly", u"只读", cellCheckBox, 40},
                                                   {"primaryKey", u"主键", cellCheckBox, 40},
                                                   {"hidden", u"隐藏", cellCheckBox, 40}});
    FFieldGrid->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellChanged(ACol, ARow);
    };
    layout->addWidget(FFieldGrid, 1);
    layout->addWidget(TOrviDlgButtonPanel::CreateOKCancel(*this, QStringLiteral("btnToolBar"), [this] {
        FFieldGrid->HideEditor(true);
        done(mrOk);
    }));
}

TFieldView::~TFieldView() = default;

bool TFieldView::Execute(TOrviTableMap *ATableMap)
{
    TFieldView view;
    view.InitView(ATableMap);
    return view.ShowDlg();
}

bool TFieldView::Execute(TOrviTableMap *ATableMap, TOrviFieldMap *AFieldMap)
{
    TFieldView view;
    view.InitView(ATableMap, AFieldMap);
    return view.ShowDlg();
}

void TFieldView::InitView(TOrviTableMap *ATableMap)
{
    FOperateTableMap = ATableMap;
    FFieldGrid->SetRowCount(1);
    for (const auto &field : *ATableMap)
        AppendRow(field.get());
}

void TFieldView::InitView(TOrviTableMap *ATableMap, TOrviFieldMap *AFieldMap)
{
    FOperateTableMap = ATableMap;
    FToolBar->hide();
    FFieldGrid->SetRowCount(1);
    AppendRow(AFieldMap);
}

TOrviFieldMap *TFieldView::RowField(int ARow) const
{
    if (ARow < 1 || ARow >= FFieldGrid->RowCount())
        return nullptr;
    return static_cast<TOrviFieldMap *>(FFieldGrid->GetRowObject(ARow).Data);
}

void TFieldView::AppendRow(TOrviFieldMap *AFieldMap)
{
    const int row = FFieldGrid->RowCount();
    FFieldGrid->SetRowCount(row + 1);
    FFieldGrid->GetRowObject(row).Data = AFieldMap;
    ShowRow(row);
}

void TFieldView::ShowRow(int ARow)
{
    const QScopedValueRollback filling(FFilling, true);
    const TOrviFieldMap *field = RowField(ARow);
    FFieldGrid->GetCells(fcName, ARow).SetText(field->Name());
    FFieldGrid->GetCells(fcCaption, ARow).SetText(field->Caption());
    FFieldGrid->GetCells(fcFriendlyName, ARow).SetText(field->FriendlyName());
    FFieldGrid->GetCells(fcMustFill, ARow).SetValue(field->MustFill);
    FFieldGrid->GetCells(fcReadOnly, ARow).SetValue(field->ReadOnly);
    FFieldGrid->GetCells(fcPrimaryKey, ARow).SetValue(field->IsPrimaryKey);
    FFieldGrid->GetCells(fcHidden, ARow).SetValue(!field->Visible);
}

void TFieldView::CellChanged(int ACol, int ARow)
{
    TOrviFieldMap *field = RowField(ARow);
    if (FFilling || !field)
        return;
    TGxCell &cell = FFieldGrid->GetCells(ACol, ARow);
    switch (ACol) {
    case fcName:
        field->SetName(cell.GetText());
        break;
    case fcCaption:
        field->SafeSetCaption(cell.GetText());
        break;
    case fcFriendlyName:
        field->SetFriendlyName(cell.GetText());
        break;
    case fcMustFill:
        field->MustFill = cell.GetAsBoolean();
        break;
    case fcReadOnly:
        field->ReadOnly = cell.GetAsBoolean();
        break;
    case fcPrimaryKey:
        field->IsPrimaryKey = cell.GetAsBoolean();
        break;
    case fcHidden:
        field->Visible = !cell.GetAsBoolean();
        break;
    default:
        return;
    }
    // The cell shows what the field kept (a refused name, a caption made unique).
    ShowRow(ARow);
}

void TFieldView::AddField()
{
    std::unique_ptr<TOrviFieldMap> field = FOperateTableMap->CreateDataField();
    TOrviFieldMap *added = field.get();
    FOperateTableMap->Add(std::move(field));
    FOperateTableMap->FixedUpFieldName();
    AppendRow(added);
    FFieldGrid->SetCurRow(FFieldGrid->RowCount() - 1);
}

void TFieldView::DeleteField()
{
    if (!QueryYesNoMsg(QStringLiteral("是否要删除选中数据项?"), QStringLiteral("询问")))
        return;
    TGridBaseImp::DoSthInGridRow(
        *FFieldGrid,
        [this](TGxCustomGrid &AGrid, std::int32_t ARow) {
            if (const TOrviFieldMap *field = RowField(ARow)) {
                AGrid.DeleteRow(ARow, 1);
                FOperateTableMap->Remove(field);
            }
            return true;
        },
        false);
    if (FFieldGrid->CurRow() >= FFieldGrid->RowCount())
        FFieldGrid->SetCurRow(FFieldGrid->RowCount() - 1);
}

void TFieldView::MoveField(bool AIsUp)
{
    const int row = FFieldGrid->CurRow();
    const int other = AIsUp ? row - 1 : row + 1;
    if (FOperateTableMap->Count() < 2 || !RowField(row) || !RowField(other))
        return;
    FOperateTableMap->ExChangeField(RowField(row), RowField(other));
    FFieldGrid->MoveRow(row, other);
    FFieldGrid->SetCurRow(other);
}
