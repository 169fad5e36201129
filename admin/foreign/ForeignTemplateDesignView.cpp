#include "ForeignTemplateDesignView.h"

#include "ForeignSourceLists.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviDesignerScopes_p.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeHelper.h"
#include "OrviFormPersister.h"
#include "OrviListForm.h"
#include "OrviMessageLayer.h"
#include "OrviRangeForm.h"
#include "OrviSrcTemplate.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"
#include "UserTemplateInfoView.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

enum TForeignColumn { fgcColumnName = 1, fgcFieldType, fgcDisplayName };

const QString StructTableCaption = QStringLiteral("表结构");

// The key drop-down: filled with the grid's display names as it opens.
class TForeignKeyComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> OnDropDown;

    void showPopup() override
    {
        if (OnDropDown)
            OnDropDown();
        QComboBox::showPopup();
    }
};

} // namespace

TForeignTemplateDesignView::TForeignTemplateDesignView(QWidget *AOwner)
    : TSourceTemplateDesignView(QStringLiteral("外部表单模板定义"), AOwner)
{
    CreateControls();
    AddDlgButtons();
    BindEvents();
}

TForeignTemplateDesignView::~TForeignTemplateDesignView() = default;

void TForeignTemplateDesignView::CreateControls()
{
    using namespace WidgetKit;
    auto *form = new QGridLayout;
    const TButtonEdit source = ButtonEdit(*this, "edtDataSource", "btnDataSource");
    edtDataSource = source.Edit;
    btnDataSource = source.Button;
    form->addWidget(Label(*this, QStringLiteral("数据源")), 0, 0);
    form->addWidget(Row(*this, "pnlDataSource", {edtDataSource, btnDataSource}), 0, 1);
    cbbTable = Named<QComboBox>(*this, "cbbTable");
    cbbTable->setEditable(true);
    cbbTable->setMinimumWidth(240);
    form->addWidget(Label(*this, QStringLiteral("数据表")), 1, 0);
    form->addWidget(cbbTable, 1, 1, Qt::AlignLeft);
    auto *key = new TForeignKeyComboBox(this);
    key->setObjectName(QStringLiteral("cbbKey"));
    key->setMinimumWidth(240);
    key->OnDropDown = [this] { FillKeyList(); };
    cbbKey = key;
    form->addWidget(Label(*this, QStringLiteral("唯一标识字段")), 2, 0);
    form->addWidget(Row(*this, "pnlKey", {cbbKey, Label(*this, QStringLiteral("(回写数据源时使用， 对应记录的唯一标识字段)"))}),
                    2, 1);
    QVBoxLayout *layout = &MainLayout();
    layout->addLayout(form);
    layout->addWidget(Label(*this, QStringLiteral("注册字段(加入显示名即表示注册此字段)")));
    gridField = ColumnGrid(*this, "gridField",
                           {{"columnName", u"源数据项名", cellDefault, 180},
                            {"fieldType", u"数据类型", cellDropDownList, 120},
                            {"displayName", u"显示名", cellDefault, 180}},
                           {"columnName"});
    QStringList types;
    TOrviFieldTypeHelper::GetFieldTypeDisplayList(types);
    gridField->Columns(fgcFieldType).CellItems() = types;
    layout->addWidget(gridField, 1);
}

void TForeignTemplateDesignView::BindEvents()
{
    connect(btnDataSource, &QToolButton::clicked, this, [this] { Guarded([this] { SelectDataSource(); }); });
    WidgetKit::OnDoubleClick(*edtDataSource, [this] { Guarded([this] { SelectDataSource(); }); });
    // A table chosen from the list, or typed and confirmed with Enter; not
    // every keystroke of a name.
    connect(cbbTable, &QComboBox::activated, this, [this] {
        if (!GetUpdateCtrl().IsUpdating())
            Guarded([this] { SelectTable(); });
    });
    connect(cbbKey, &QComboBox::currentTextChanged, this, [this] { MarkChanged(); });
    gridField->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t, std::int32_t) { MarkChanged(); };
}

void TForeignTemplateDesignView::StopFormEdit()
{
    gridField->HideEditor(true);
}

void TForeignTemplateDesignView::InitTemplate(const plat::JsonPtr &AInitValues)
{
    TOrviFormTemplateDesignerView::InitTemplate(AInitValues);
    if (!AInitValues || !AInitValues->IsKind(plat::TJsonKind::Object))
        return;
    TOrviUserTemplate &templ = *TemplateForm();
    templ.DataSourceName = AInitValues->GetString(QStringLiteral("dataSourceName"));
    if (templ.DataSourceName.isEmpty())
        return;
    TOrviTableMap &master = *templ.GetMasterTableMap();
    master.UpdateDBName(AInitValues->GetString(QStringLiteral("tableName")));
    if (!master.DBName.isEmpty())
        master.SetName(master.DBName);
}

void TForeignTemplateDesignView::FixupTemplate()
{
    TOrviFormTemplateDesignerView::FixupTemplate();
    TOrviUserTemplate &templ = *TemplateForm();
    templ.IsNonpersistent = true;
    templ.SetIsSingleTemp(false);
    templ.SetFormListViewClassID(QStringLiteral("formListGridView"));
    templ.SetTemplateType(QStringLiteral("foreignForm"));
    TOrviTableMap &master = *templ.GetMasterTableMap();
    if (!master.DBName.isEmpty() && master.DBName != master.Name())
        master.UpdateDBName(master.Name());
}

// ---- showing the template

void TForeignTemplateDesignView::ClearTableView()
{
    gridField->SetRowCount(1);
    cbbKey->clear();
}

// Inside the update bracket: filling the controls is no choice of the user's.
void TForeignTemplateDesignView::UpdateTemplateView()
{
    const TOrviViewUpdateScope update(*this);
    UpdateCaption(QStringLiteral("外部表单模板定义"));
    const TOrviUserTemplate &templ = *TemplateForm();
    edtDataSource->setText(templ.DataSourceName);
    if (templ.DataSourceName.isEmpty()) {
        cbbTable->clear();
        ClearTableView();
        return;
    }
    LoadTableList(templ.DataSourceName);
    ShowTable(templ.DataSourceName);
}

void TForeignTemplateDesignView::ShowTable(const QString &ASourceName)
{
    TOrviTableMap &master = *TemplateForm()->GetMasterTableMap();
    ClearTableView();
    if (master.DBName.isEmpty()) {
        cbbTable->setCurrentIndex(0);
        return;
    }
    const int index = cbbTable->findText(master.DBName);
    if (index < 0) {
        cbbTable->setCurrentIndex(0);
        ShowHintMsg(QStringLiteral("数据表%1无法在数据源【%2】中找到").arg(master.DBName, ASourceName),
                    QStringLiteral("提示"));
        master.Clear();
        return;
    }
    cbbTable->setCurrentIndex(index);
    LoadTableStruct(ASourceName, master.DBName);
    MergeTemplateFields();
    const QString caption = KeyCaption();
    FillKeyList();
    cbbKey->setCurrentText(caption);
}

bool TForeignTemplateDesignView::LoadTableList(const QString &ASourceName)
{
    const QStringList tables =
        OrviListSourceItems(FListForm, CreateBizPageService(), ASourceName, QStringLiteral("表名"));
    const TOrviViewUpdateScope update(*this);
    cbbTable->clear();
    cbbTable->addItem(QString());
    cbbTable->addItems(tables);
    return true;
}

void TForeignTemplateDesignView::LoadTableStruct(const QString &ASourceName, const QString &ATableName)
{
    const TOrviViewUpdateScope update(*this);
    if (!FTableStructForm)
        FTableStructForm = std::make_unique<TOrviRangeForm>();
    TOrviFormReader::LoadForm(*this, ASourceName, ATableName, *FTableStructForm);
    const TOrviUserTemplate *source = FTableStructForm->Template();
    if (!source || !source->FindTableMapByCaption(StructTableCaption))
        RaiseOrviErrorFmt(QStringLiteral("表定义对象[%1]未找到,请联系开发人员检查!"), StructTableCaption);
    const TOrviDataTable *table = FTableStructForm->DataTableList().Find(StructTableCaption);
    if (!table)
        RaiseOrviErrorFmt(QStringLiteral("数据表对象[%1]未找到,请联系开发人员检查!"), StructTableCaption);
    const int nameColumn = table->GetDataColumnIndex(QStringLiteral("name"));
    const int typeColumn = table->GetDataColumnIndex(QStringLiteral("type"));
    gridField->SetRowCount(table->GetDataRowCount() + 1);
    for (int row = 0; row < table->GetDataRowCount(); ++row) {
        const TOrviDataRow &data = *table->DataRows(row);
        gridField->GetCells(fgcColumnName, row + 1).SetText(data.GetAsString(nameColumn));
        gridField->GetCells(fgcDisplayName, row + 1).SetText(QString());
        const TOrviFieldType type = OrviFieldTypeOf(data.GetAsString(typeColumn).toLongLong());
        gridField->GetCells(fgcFieldType, row + 1).SetText(TOrviFieldTypeHelper::GetFieldTypeCaption(type));
    }
}

int TForeignTemplateDesignView::FindGridRow(const QString &AColumnName) const
{
    for (int row = 1; row < gridField->RowCount(); ++row)
        if (gridField->GetCells(fgcColumnName, row).GetText() == AColumnName)
            return row;
    return -1;
}

// From the last field to the first, each found row moves to the top: the
// registered fields stand first in the template's order.
void TForeignTemplateDesignView::MergeTemplateFields()
{
    const TOrviViewUpdateScope update(*this);
    const TOrviTableMap &master = *TemplateForm()->GetMasterTableMap();
    for (int index = master.Count() - 1; index >= 0; --index) {
        const TOrviFieldMap &field = *master.Items(index);
        const int row = FindGridRow(field.Name());
        if (row < 0)
            continue;
        gridField->GetCells(fgcDisplayName, row).SetText(field.Caption());
        const QString type = TOrviFieldTypeHelper::GetFieldTypeCaption(field.FieldType());
        if (gridField->GetCells(fgcFieldType, row).GetText() != type)
            gridField->GetCells(fgcFieldType, row).SetText(type);
        gridField->MoveRow(row, 1);
    }
}

QString TForeignTemplateDesignView::KeyCaption() const
{
    const TOrviTableMap &master = *TemplateForm()->GetMasterTableMap();
    const TOrviFieldMap *key = master.FindFieldMap(master.ObjIdFieldName);
    return key ? key->Caption() : QString();
}

void TForeignTemplateDesignView::FillKeyList()
{
    const TOrviViewUpdateScope update(*this);
    const QString current = cbbKey->currentText();
    cbbKey->clear();
    cbbKey->addItem(QStringLiteral(" "));
    for (int row = 1; row < gridField->RowCount(); ++row) {
        const QString name = gridField->GetCells(fgcDisplayName, row).GetText().trimmed();
        if (!name.isEmpty())
            cbbKey->addItem(name);
    }
    cbbKey->setCurrentText(current);
}

// ---- choices

void TForeignTemplateDesignView::SelectDataSource()
{
    const std::optional<QString> picked = OrviPickForeignSource(CreateBizPageService(), SrcTemplate());
    if (!picked || *picked == edtDataSource->text())
        return;
    const QString &name = *picked;
    edtDataSource->setText(name);
    TOrviUserTemplate &templ = *TemplateForm();
    templ.DataSourceName = name;
    templ.GetMasterTableMap()->UpdateToNew();
    templ.GetMasterTableMap()->Clear();
    UpdateTemplateView();
    SetIsChanged(true);
}

void TForeignTemplateDesignView::SelectTable()
{
    ClearTableView();
    TemplateForm()->GetMasterTableMap()->Clear();
    if (!cbbTable->currentText().isEmpty())
        LoadTableStruct(edtDataSource->text(), cbbTable->currentText());
    SetIsChanged(true);
}

// ---- saving

void TForeignTemplateDesignView::BeforeSaveForm()
{
    FixupTemplate();
    TOrviTableMap &master = *TemplateForm()->GetMasterTableMap();
    master.UpdateDBName(cbbTable->currentText());
    master.SetName(cbbTable->currentText());
    const QString oldKey = master.ObjIdFieldName;
    master.Clear();
    BuildMasterFields();
    const QString key = cbbKey->currentText().trimmed();
    if (key.isEmpty())
        master.SetObjIdFieldName(QStringLiteral("orviId"));
    else if (const TOrviFieldMap *field = master.FindFieldMapByCaption(key))
        master.SetObjIdFieldName(field->Name());
    else
        master.SetObjIdFieldName(oldKey);
    master.GridRange = {1, 1, master.Count() + 1, 2};
}

void TForeignTemplateDesignView::BuildMasterFields()
{
    TOrviTableMap &master = *TemplateForm()->GetMasterTableMap();
    for (int row = 1; row < gridField->RowCount(); ++row) {
        const QString caption = gridField->GetCells(fgcDisplayName, row).GetText().trimmed();
        if (caption.isEmpty())
            continue;
        std::unique_ptr<TOrviFieldMap> field = master.CreateDataField();
        field->Col = master.Count() + 1;
        field->Row = 1;
        field->SetFieldType(TOrviFieldTypeHelper::GetFieldType(gridField->GetCells(fgcFieldType, row).GetText()));
        field->SetName(gridField->GetCells(fgcColumnName, row).GetText().trimmed());
        field->SetCaption(caption);
        master.Add(std::move(field));
    }
}

bool TForeignTemplateDesignView::CheckForm()
{
    StopFormEdit();
    if (TemplateForm()->DataSourceName.isEmpty()) {
        ShowHintMsg(QStringLiteral("请选择一个数据源"), QStringLiteral("提示"));
        edtDataSource->setFocus();
        return false;
    }
    if (cbbTable->currentText().isEmpty()) {
        ShowHintMsg(QStringLiteral("请选择一个数据表"), QStringLiteral("提示"));
        cbbTable->setFocus();
        return false;
    }
    return TUserTemplateInfoView::CheckTempateInfo(TemplateInfoParam(), OrviAllTemplatePages);
}
