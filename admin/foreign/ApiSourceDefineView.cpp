#include "ApiSourceDefineView.h"

#include "OrviForeignSourceTemplate.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviServiceControls_p.h"
#include "OrviSrcTemplate.h"
#include "OrviTemplatePrivilege.h"
#include "GxFormulaValue.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviDesignerScopes_p.h"
#include "OrviUpdateController.h"
#include "UserTemplatePrivilegeView.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QHash>
#include <QtCore/QIODevice>

TApiSourceDefineView::TApiSourceDefineView(QWidget *AOwner)
    : TOrviBaseFormDlg(AOwner), FRecord(std::make_unique<TOrviApiSourceDefine>())
{
    setWindowTitle(QStringLiteral("注册API数据源"));
    resize(560, 480);
    auto *layout = new QVBoxLayout(this);
    pgcMain = OrviNamed(new QTabWidget(this), "pgcMain");
    auto *sourcePage = new QWidget(pgcMain);
    auto *sourceLayout = new QVBoxLayout(sourcePage);
    auto *rows = new QFormLayout;
    edtName = OrviNamed(new QLineEdit(sourcePage), "edtName");
    edtUser = OrviNamed(new QLineEdit(sourcePage), "edtUser");
    edtPassword = OrviSecretEdit(sourcePage, "edtPassword");
    edtServiceName = OrviNamed(new QLineEdit(sourcePage), "edtServiceName");
    edtAppName = OrviNamed(new QLineEdit(sourcePage), "edtAppName");
    edtAppKey = OrviSecretEdit(sourcePage, "edtAppKey");
    rows->addRow(QStringLiteral("名称："), edtName);
    rows->addRow(new QLabel(QStringLiteral("API接口配置："), sourcePage));
    rows->addRow(QStringLiteral("用户名:"), edtUser);
    rows->addRow(QStringLiteral("密码："), edtPassword);
    rows->addRow(QStringLiteral("服务名："), edtServiceName);
    rows->addRow(QStringLiteral("AppName:"), edtAppName);
    rows->addRow(QStringLiteral("AppKey："), edtAppKey);
    sourceLayout->addLayout(rows);
    BuildParamGrid(sourcePage);
    sourceLayout->addWidget(new QLabel(QStringLiteral("其他参数值： "), sourcePage));
    sourceLayout->addWidget(gridParams, 1);
    pgcMain->addTab(sourcePage, QStringLiteral("数据源"));
    pgcMain->addTab(new QWidget(pgcMain), QStringLiteral("权限"));
    layout->addWidget(pgcMain, 1);
    const TOrviServiceButtons buttons = OrviServiceButtons(*this);
    layout->addWidget(buttons.Panel);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    OrviWatchChanges(*this, {edtName, edtUser, edtServiceName, edtAppName, edtAppKey}, [this] {
        if (!GetUpdateCtrl().IsUpdating())
            SetIsChanged(true);
    });
    connect(edtPassword, &QLineEdit::textEdited, this, [this] {
        if (GetUpdateCtrl().IsUpdating())
            return;
        FRecord->Config().PasswordChanged = true;
        SetIsChanged(true);
    });
    connect(edtUser, &QLineEdit::returnPressed, edtPassword, [this] { edtPassword->setFocus(); });
    connect(edtAppName, &QLineEdit::returnPressed, edtPassword, [this] { edtPassword->setFocus(); });
    connect(pgcMain, &QTabWidget::currentChanged, this, [this](int AIndex) {
        if (AIndex == 1)
            ShowPrivileges();
    });
}

TApiSourceDefineView::~TApiSourceDefineView() = default;

TOrviForm *TApiSourceDefineView::GetForm()
{
    return FRecord.get();
}

void TApiSourceDefineView::BuildParamGrid(QWidget *AParent)
{
    gridParams = OrviNamed(new QTableWidget(1, 2, AParent), "gridParams");
    gridParams->setHorizontalHeaderLabels({QStringLiteral("参数名"), QStringLiteral("参数值")});
    gridParams->horizontalHeader()->setStretchLastSection(true);
    connect(gridParams, &QTableWidget::cellChanged, this, [this](int ARow, int) {
        if (GetUpdateCtrl().IsUpdating())
            return;
        SetIsChanged(true);
        AppendParamRowIfLast(ARow);
    });
}

void TApiSourceDefineView::AppendParamRowIfLast(int ARow)
{
    if (ARow == gridParams->rowCount() - 1)
        gridParams->insertRow(gridParams->rowCount());
}

// A new record takes its catalogue from the page's initial values and its
// privileges from the source template's map; an existing one keeps its list.
void TApiSourceDefineView::FixupForm(const plat::JsonPtr &AContent)
{
    if (!FSrcTemplate) {
        auto srcTemplate = std::make_unique<TOrviSrcTemplate>();
        TOrviFormReader::LoadTemplate(*this, *FRecord, *srcTemplate);
        FSrcTemplate = std::move(srcTemplate);
    }
    FSrcTemplate->PrivilegeMap().AppendPrivilegeList(FRecord->PrivilegeManager());
    FIsNew = FRecord->FormID().isEmpty() || FRecord->FormID() == u"0";
    if (!FIsNew)
        return;
    const plat::JsonPtr initValues = AContent ? AContent->Get(QStringLiteral("initValueList")) : plat::JsonPtr();
    if (initValues && initValues->IsKind(plat::TJsonKind::Object)) {
        FRecord->Catalog = initValues->GetString(QStringLiteral("catalogCaption"));
        FRecord->CatalogID = initValues->GetString(QStringLiteral("catalogId"));
    }
    FRecord->IsNonpersistent = true;
    FSrcTemplate->PrivilegeMap().BuildPrivilegeList(FRecord->PrivilegeManager());
}

void TApiSourceDefineView::UpdateFormView()
{
    FOldName = FRecord->GetName();
    ShowRecord();
    const QString caption =
        FIsNew ? QStringLiteral("新建外部数据源") : QStringLiteral("编辑") + FRecord->GetName();
    setWindowTitle(caption);
    UpdateCaption(caption);
}

void TApiSourceDefineView::ShowRecord()
{
    const TOrviApiSourceConfig &config = FRecord->Config();
    edtName->setText(FRecord->GetName());
    edtUser->setText(config.Account);
    edtPassword->setText(config.PassWord);
    edtServiceName->setText(config.ApiSourceName);
    edtAppName->setText(config.AppName);
    edtAppKey->setText(config.AppKey);
    const auto &params = config.ParamInfo();
    gridParams->setRowCount(int(params.size()) + 1);
    for (int row = 0; row < int(params.size()); ++row) {
        gridParams->setItem(row, 0, new QTableWidgetItem(params[row].first));
        gridParams->setItem(row, 1, new QTableWidgetItem(params[row].second));
    }
}

void TApiSourceDefineView::ShowPrivileges()
{
    if (FPrivilegeView || !FSrcTemplate)
        return;
    TOrviTableMap *roleTable = nullptr;
    TOrviTableMap *policyTable = nullptr;
    if (!TOrviSrcTemplateHelper::FindPrivilegeTables(*FSrcTemplate, roleTable, policyTable))
        return;
    QWidget *page = pgcMain->widget(1);
    FPrivilegeView = new TUserTemplatePrivilegeView(page);
    FPrivilegeView->setWindowFlags(Qt::Widget);
    (new QVBoxLayout(page))->addWidget(FPrivilegeView);
    FPrivilegeView->FOnSetChangedState = [this] { SetIsChanged(true); };
    FPrivilegeView->InitView(CreateBizPageService(), FRecord.get(), 3, nullptr, policyTable, roleTable,
                             FRecord->PrivilegeManager());
    FPrivilegeView->HideDlgBar();
    FPrivilegeView->HidePageTitle();
}

bool TApiSourceDefineView::CheckForm()
{
    const std::pair<QLineEdit *, const char16_t *> required[] = {
        {edtName, u"数据源名不能为空!"}, {edtUser, u"账户不能为空!"},     {edtPassword, u"密码不能为空!"},
        {edtAppName, u"AppName不能为空!"}, {edtAppKey, u"AppKey不能为空!"}};
    for (const auto &[edit, message] : required) {
        if (!edit->text().trimmed().isEmpty())
            continue;
        edit->setFocus();
        ShowHintMsg(QString::fromUtf16(message), QStringLiteral("提示"));
        return false;
    }
    return CheckParams();
}

// Rows are numbered from 1 in the messages, as the user counts them.
bool TApiSourceDefineView::CheckParams()
{
    QHash<QString, int> firstRows;
    for (int row = 0; row < gridParams->rowCount(); ++row) {
        const QString name = gridParams->item(row, 0) ? gridParams->item(row, 0)->text().trimmed() : QString();
        const QString value = gridParams->item(row, 1) ? gridParams->item(row, 1)->text().trimmed() : QString();
        if (name.isEmpty() && value.isEmpty())
            continue;
        if (name.isEmpty()) {
            FocusParamName(row);
            ShowHintMsg(QStringLiteral("参数名为空"), QStringLiteral("提示"));
            return false;
        }
        const QString key = name.toLower();
        if (firstRows.contains(key)) {
            FocusParamName(row);
            ShowHintMsg(QStringLiteral("参数名:%1，在第%2行与%3行存在重复!").arg(name).arg(firstRows[key]).arg(row + 1),
                        QStringLiteral("提示"));
            return false;
        }
        firstRows.insert(key, row + 1);
    }
    return true;
}

void TApiSourceDefineView::FocusParamName(int ARow)
{
    pgcMain->setCurrentIndex(0);
    gridParams->setCurrentCell(ARow, 0);
    gridParams->setFocus();
}

void TApiSourceDefineView::BeforeSave()
{
    FRecord->SetName(edtName->text().trimmed());
    if (FPrivilegeView)
        FPrivilegeView->SavePrivilege();
    TOrviApiSourceConfig &config = FRecord->Config();
    config.Account = edtUser->text();
    config.PassWord = edtPassword->text();
    config.ApiSourceName = edtServiceName->text();
    config.AppName = edtAppName->text();
    config.AppKey = edtAppKey->text();
    config.ClearParams();
    for (int row = 0; row < gridParams->rowCount(); ++row) {
        const QString name = gridParams->item(row, 0) ? gridParams->item(row, 0)->text().trimmed() : QString();
        if (!name.isEmpty())
            config.SetParam(name, gridParams->item(row, 1) ? gridParams->item(row, 1)->text().trimmed() : QString());
    }
}

bool TApiSourceDefineView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    if (AName != u"x-orvi-form-data")
        return false;
    AData = TGxFormulaValue();
    AData.ValueType = fvString;
    AData.VString = FRecord->SaveToJsonStr();
    return true;
}

std::unique_ptr<QIODevice> TApiSourceDefineView::GetStyleStream(const QString &, QString &, QString &)
{
    return nullptr;
}

void TApiSourceDefineView::SaveForm()
{
    TOrviFormSaver::SaveTemplate(*this, *FRecord);
}

void TApiSourceDefineView::BroadcastFormUpdated()
{
    TOrviBizViewMsgBroadcaster broadcaster;
    InitViewBroadcaster(broadcaster);
    if (FIsNew)
        broadcaster.BroadcastUpdateCatalog(QStringLiteral("folder"), FRecord->CatalogID);
    else if (FOldName != FRecord->GetName())
        broadcaster.BroadcastUpdateTemplate(FRecord->CatalogID, FRecord->ClassTemplateName(), FRecord->GetName(),
                                            FOldName, FRecord->FormID());
    broadcaster.BroadcastUpdateForm(FRecord->ClassTemplateName(), FRecord->FormID());
}

void TApiSourceDefineView::UpdateUrlAfterSave()
{
    TOrviBaseFormDlg::UpdateUrlAfterSave();
    const TOrviViewUpdateScope update(*this);
    FIsNew = false;
    FOldName = FRecord->GetName();
    FRecord->Config().PasswordChanged = false;
    edtPassword->setText(FRecord->Config().PassWord);
    const QString caption = QStringLiteral("编辑") + FOldName;
    setWindowTitle(caption);
    UpdateCaption(caption);
}
