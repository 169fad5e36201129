#include "VerifiCodeServiceConfigView.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviDataSpecResult.h"
#include "OrviDataSrcExecutor.h"
#include "OrviDropDownFillBox.h"
#include "OrviExpressViewBuilder.h"
#include "OrviFieldMap.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviQuickEdit_p.h"
#include "OrviServiceControls_p.h"
#include "OrviUpdateController.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "OrviViewUtils.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString PassServiceFieldName = QStringLiteral("m_passServiceName");

} // namespace

TVerifiCodeServiceConfigView::TVerifiCodeServiceConfigView(QWidget *AOwner)
    : TOrviSystemServiceView(AOwner), FDataSrcExecutor(std::make_unique<TOrviDataSrcExecutor>())
{
    setWindowTitle(QStringLiteral("验证码服务"));
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QFormLayout;
    edtName = OrviHintedEdit(this, "edtName", QStringLiteral("请输入服务名称"));
    cbbPassService = OrviNamed(new TOrviDropDownFillBox(this, [this] { LoadPassServiceList(); }), "cbbPassService");
    edtSubject = OrviNamed(new QLineEdit(this), "edtSubject");
    mmoTemplate = OrviNamed(new QPlainTextEdit(this), "mmoTemplate");
    edtTimeout = OrviNamed(new QLineEdit(this), "edtTimeout");
    edtSendMaxCount = OrviNamed(new QLineEdit(this), "edtSendMaxCount");
    chkEnabled = OrviNamed(new QCheckBox(QStringLiteral("启用"), this), "chkEnabled");
    rows->addRow(QStringLiteral("名称"), edtName);
    rows->addRow(QStringLiteral("消息通道"), cbbPassService);
    rows->addRow(QStringLiteral("消息主题"), edtSubject);
    rows->addRow(QStringLiteral("消息正文"), mmoTemplate);
    rows->addRow(QStringLiteral("验证码失效时长"),
                 WidgetKit::Row(*this, "pnlTimeout",
                                           {edtTimeout, WidgetKit::Label(*this, QStringLiteral("分"))}));
    rows->addRow(QStringLiteral("允许重发次数"), edtSendMaxCount);
    layout->addLayout(rows);
    layout->addWidget(CreateParamArea(), 1);
    layout->addWidget(chkEnabled);
    AddDialogButtons(*layout);

    WatchChanges({edtName, cbbPassService, edtSubject, edtTimeout, edtSendMaxCount, chkEnabled});
    connect(mmoTemplate, &QPlainTextEdit::textChanged, this, [this] { ControlChanged(); });
}

TVerifiCodeServiceConfigView::~TVerifiCodeServiceConfigView() = default;

QWidget *TVerifiCodeServiceConfigView::CreateParamArea()
{
    using namespace WidgetKit;
    QGroupBox *area = Group(*this, "grpParams", QStringLiteral("参数列表"));
    gridParams = ColumnGrid(*area, "gridParams",
                            {{"name", u"参数名称", cellDefault, 120},
                             {"operator", u"操作", cellDefault, 40},
                             {"express", u"值表达式", cellEllipsisBtn, 240},
                             {"mustFill", u"必填", cellCheckBox, 40}},
                            {"operator"});
    gridParams->SetColVisible(pcMustFill, false);
    btnAddParam = Captioned<QPushButton>(*area, "btnAddParam", QStringLiteral("添加"));
    btnDeleteParam = Captioned<QPushButton>(*area, "btnDeleteParam", QStringLiteral("删除"));
    btnMoveUp = Captioned<QPushButton>(*area, "btnMoveUp", QStringLiteral("上移"));
    btnMoveDown = Captioned<QPushButton>(*area, "btnMoveDown", QStringLiteral("下移"));
    auto *layout = new QVBoxLayout(area);
    layout->addWidget(Row(*area, "pnlParamTools", {btnAddParam, btnDeleteParam, btnMoveUp, btnMoveDown}));
    layout->addWidget(gridParams, 1);

    FParamController = std::make_unique<TOrviGridRowController<TOrviParamBind>>(gridParams);
    FParamController->OnChanged = [this] { ControlChanged(); };
    FParamController->OnUpdateRowData = [this](int ARow, TOrviParamBind *ABind) { FillParamRow(ARow, ABind); };
    gridParams->OnCellGetColor = [this](TGxCustomGrid *AGrid, const QPoint &ACoord, TColor &AColor) {
        if (ACoord.x() >= AGrid->FixedColCount() && FParamController->FindBindData(ACoord.y()))
            AColor = OrviQuickEdit::BindRowColor;
    };
    gridParams->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == pcExpress)
            EditParamExpression(ARow);
    };
    gridParams->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        ParamCellChanged(ACol, ARow);
    };
    connect(btnAddParam, &QPushButton::clicked, this, [this] { AddParamRow(); });
    connect(btnDeleteParam, &QPushButton::clicked, this, [this] { FParamController->DelSelectRow(); });
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { FParamController->MoveUpSelectRow(); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { FParamController->MoveDownSelectRow(); });
    return area;
}

std::unique_ptr<TOrviServiceDefine> TVerifiCodeServiceConfigView::CreateServiceDefine()
{
    return std::make_unique<TOrviVerifiCodeServiceDefine>();
}

void TVerifiCodeServiceConfigView::UpdateFormView()
{
    FDataSrcExecutor->InitBizPageService(CreateBizPageService());
    TOrviVerifiCodeServiceDefine &define = VerifiCodeDefine();
    edtName->setText(ServiceForm().Name());
    edtSubject->setText(define.MSGSubject);
    cbbPassService->setEditText(define.PassServiceName);
    edtSendMaxCount->setText(QString::number(define.SendMaxCount));
    edtTimeout->setText(QString::number(define.Timeout));
    mmoTemplate->setPlainText(define.MSGTemplate);
    chkEnabled->setChecked(ServiceForm().ServiceEnable());
    FParamController->InitObjManager(&define.ParamBindManager());
    FParamController->UpdateGrid();
}

void TVerifiCodeServiceConfigView::FillParamRow(int ARow, TOrviParamBind *ABind)
{
    gridParams->BeginUpdate();
    gridParams->GetCells(pcName, ARow).SetText(ABind->Param);
    gridParams->GetCells(pcOperator, ARow).SetText(QStringLiteral("="));
    gridParams->GetCells(pcExpress, ARow).SetText(ABind->Value);
    gridParams->EndUpdate();
}

void TVerifiCodeServiceConfigView::AddParamRow()
{
    TOrviParamBind *bind = VerifiCodeDefine().ParamBindManager().AddParamBind(QString(), QString(), false);
    gridParams->SetRowCount(gridParams->RowCount() + 1);
    const int row = gridParams->RowCount() - 1;
    gridParams->SetCurRow(row);
    FParamController->UpdateRow(row, bind);
    ControlChanged();
}

void TVerifiCodeServiceConfigView::ParamCellChanged(int ACol, int ARow)
{
    TOrviParamBind *bind = FParamController->FindBindData(ARow);
    if (!bind || gridParams->IsUpdating() || GetUpdateCtrl().IsUpdating())
        return;
    const QString text = gridParams->GetCells(ACol, ARow).GetText();
    if (ACol == pcName)
        bind->Param = text;
    else if (ACol == pcExpress)
        bind->Value = text;
    else
        return;
    ControlChanged();
}

void TVerifiCodeServiceConfigView::EditParamExpression(int ARow)
{
    if (!FExpressView
        && !TOrviExpressViewBuilder::BuildExpressView(this, CreateBizPageService(), false, etServerVerifiCode,
                                                      FExpressView))
        return;
    TGxCell &cell = gridParams->GetCells(pcExpress, ARow);
    FExpressView->SetExpressStr(cell.GetText());
    if (!FExpressView->ShowDlg())
        return;
    cell.SetText(FExpressView->ExpressStr());
}

void TVerifiCodeServiceConfigView::LoadPassServiceList()
{
    if (!LoadConfigTemplate())
        return;
    const auto *field = dynamic_cast<const TOrviFieldMap *>(FConfigTemplate->FindFieldByName(PassServiceFieldName));
    if (!field) {
        ShowHintMsg(QStringLiteral("未能找到消息通道数据项(Name:%1)，请联系开发人员检查！").arg(PassServiceFieldName),
                    QStringLiteral("提示"));
        return;
    }
    if (!field->HasSpec() || !field->SpecMap()->DataSrc()) {
        ShowHintMsg(QStringLiteral("消息通道数据项未绑定下拉菜单填写规范，请联系开发人员检查！"), QStringLiteral("提示"));
        return;
    }
    TOrviDropListSpecResult *result = nullptr;
    if (!FDataSrcExecutor->GetDropList(*field->SpecMap()->DataSrc(), QString(), result) || !result)
        return;
    QStringList values;
    result->GetValueList(values, TOrviDropListSpecResult::TAddEmptyFirst::No);
    const TOrviUpdateScope update(GetUpdateCtrl());
    const QString text = cbbPassService->currentText();
    cbbPassService->clear();
    cbbPassService->addItems(values);
    cbbPassService->setEditText(text);
}

// A template that could not be fetched or read is not kept: the next
// opening tries again.
bool TVerifiCodeServiceConfigView::LoadConfigTemplate()
{
    if (FConfigTemplate)
        return true;
    QString name;
    QString json;
    try {
        name = VerifiCodeDefine().ConfigTemplateName();
        TOrviFormReader::LoadTemplate(*this, name, json);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("加载模板[%1]时出错!").arg(name), E, true);
        return false;
    }
    auto configTemplate = std::make_unique<TOrviUserTemplate>();
    const plat::JsonPtr document = plat::TJsonNode::Parse(json);
    bool isRead = document && document->IsKind(plat::TJsonKind::Object);
    try {
        if (isRead)
            configTemplate->ReadFromJson(document);
    } catch (const std::exception &) {
        isRead = false;
    }
    if (!isRead) {
        ShowHintMsg(QStringLiteral("加载模板[%1]内容时出错，请联系开发人员检查！").arg(name), QStringLiteral("提示"));
        return false;
    }
    FConfigTemplate = std::move(configTemplate);
    return true;
}

bool TVerifiCodeServiceConfigView::CheckForm()
{
    int number = 0;
    return CheckEditNotEmpty(edtName, QStringLiteral("名称不能为空，请检查!"))
           && OrviCheckComboNotEmpty(*cbbPassService, QStringLiteral("消息通道不能为空，请检查!"))
           && CheckEditNotEmpty(edtTimeout, QStringLiteral("验证码失效时长不能为空，请检查!"))
           && OrviCheckEditInteger(*edtTimeout, 1, QStringLiteral("请输入正确的验证码失效时长!"),
                                   QStringLiteral("请输入大于0的验证码失效时长!"), number)
           && CheckEditNotEmpty(edtSendMaxCount, QStringLiteral("最大发送次数不能为空，请检查!"))
           && OrviCheckEditInteger(*edtSendMaxCount, 1, QStringLiteral("请输入有效的最大发送次数(正整数)!"),
                                   QStringLiteral("请输入大于0的最大发送次数!"), number)
           && CheckParamRows();
}

bool TVerifiCodeServiceConfigView::IsEmptyParamRow(int ARow) const
{
    return gridParams->GetCells(pcName, ARow).GetText().isEmpty()
           && gridParams->GetCells(pcExpress, ARow).GetText().isEmpty();
}

bool TVerifiCodeServiceConfigView::CheckParamRows()
{
    for (int row = 1; row < gridParams->RowCount(); ++row) {
        if (IsEmptyParamRow(row) || (!gridParams->GetCells(pcName, row).GetText().trimmed().isEmpty()
                                     && !gridParams->GetCells(pcExpress, row).GetText().trimmed().isEmpty()))
            continue;
        gridParams->SetCurRow(1);
        ShowHintMsg(QStringLiteral("参数名称，值表达式中有空项，请检查！"), QStringLiteral("提示"));
        return false;
    }
    return true;
}

void TVerifiCodeServiceConfigView::BeforeSave()
{
    TOrviVerifiCodeServiceDefine &define = VerifiCodeDefine();
    ServiceForm().SetName(edtName->text());
    define.PassServiceName = cbbPassService->currentText();
    define.SendMaxCount = edtSendMaxCount->text().trimmed().toInt();
    define.MSGSubject = edtSubject->text();
    define.MSGTemplate = mmoTemplate->toPlainText();
    define.Timeout = edtTimeout->text().trimmed().toInt();
    ServiceForm().SetServiceEnable(chkEnabled->isChecked());
    DeleteEmptyParamRows();
}

void TVerifiCodeServiceConfigView::DeleteEmptyParamRows()
{
    for (int row = gridParams->RowCount() - 1; row >= 1; --row) {
        if (!IsEmptyParamRow(row))
            continue;
        TOrviParamBind *bind = FParamController->FindBindData(row);
        gridParams->DeleteRow(row, 1);
        if (bind)
            VerifiCodeDefine().ParamBindManager().Remove(bind);
    }
}
