/*
 * Edits the record of an API data source: a source page with the account fields and a grid of
 * extra parameters, and a privilege page filled when it is selected. ShowRecord copies the record
 * into the controls, CheckForm tests them, and BeforeSave copies them back, rebuilding the
 * parameter list from the grid. Change handlers ignore signals sent during an update, so filling
 * the controls does not count as editing. PasswordChanged tells whether the password box holds
 * typed text or the stored encoded form; typing sets it and ShowSavedRecord clears it.
 */
#include "ApiSourceDefineView.h"

#include "OrviForeignSourceTemplate.h"
#include "OrviMessageLayer.h"
#include "OrviServiceControls_p.h"
#include "OrviUpdateController.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QHash>

TApiSourceDefineView::TApiSourceDefineView(QWidget *AOwner)
    : TForeignSourceDefineView(std::make_unique<TOrviApiSourceDefine>(), AOwner)
{
    setWindowTitle(QStringLiteral("注册API数据源"));
    resize(560, 480);
    auto *sourcePage = new QWidget(pgcMain);
    auto *sourceLayout = new QVBoxLayout(sourcePage);
    auto *rows = new QFormLayout;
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
    // Creates gridParams, so it has to run before the grid is added to the layout below.
    BuildParamGrid(sourcePage);
    sourceLayout->addWidget(new QLabel(QStringLiteral("其他参数值： "), sourcePage));
    sourceLayout->addWidget(gridParams, 1);
    pgcMain->addTab(sourcePage, QStringLiteral("数据源"));
    // Added after the source page, which makes it tab 1. The currentChanged handler below and
    // FocusParamName rely on this order.
    AddPrivilegeTab();
    MainLayout().insertWidget(0, pgcMain, 1);
    // The password box is left out because it needs its own handler, which also sets
    // PasswordChanged.
    WatchChanges({edtName, edtUser, edtServiceName, edtAppName, edtAppKey});
    // textEdited is sent for typing but not for setText. Showing the stored password therefore
    // cannot mark it as newly typed, which would get the encoded text encoded again.
    connect(edtPassword, &QLineEdit::textEdited, this, [this] {
        if (GetUpdateCtrl().IsUpdating())
            return;
        Record().Config().PasswordChanged = true;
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

TOrviApiSourceDefine &TApiSourceDefineView::Record() const
{
    // The cast holds because the constructor hands the base class a TOrviApiSourceDefine.
    return static_cast<TOrviApiSourceDefine &>(ForeignRecord());
}

void TApiSourceDefineView::BuildParamGrid(QWidget *AParent)
{
    gridParams = OrviNamed(new QTableWidget(1, 2, AParent), "gridParams");
    gridParams->setHorizontalHeaderLabels({QStringLiteral("参数名"), QStringLiteral("参数值")});
    gridParams->horizontalHeader()->setStretchLastSection(true);
    // setItem sends cellChanged as well, so without the update test filling the grid would mark
    // the view changed and append rows.
    connect(gridParams, &QTableWidget::cellChanged, this, [this](int ARow, int) {
        if (GetUpdateCtrl().IsUpdating())
            return;
        SetIsChanged(true);
        AppendParamRowIfLast(ARow);
    });
}

// Keeps a free row at the end for the next parameter. With rows 0 to 2, an edit in row 2 adds row
// 3, while an edit in row 0 adds nothing.
void TApiSourceDefineView::AppendParamRowIfLast(int ARow)
{
    if (ARow == gridParams->rowCount() - 1)
        gridParams->insertRow(gridParams->rowCount());
}

void TApiSourceDefineView::FixupForm(const plat::JsonPtr &AContent)
{
    TForeignSourceDefineView::FixupForm(AContent);
    if (IsNewRecord())
        Record().IsNonpersistent = true;
}

void TApiSourceDefineView::ShowRecord()
{
    const TOrviApiSourceConfig &config = Record().Config();
    edtName->setText(Record().GetName());
    edtUser->setText(config.Account);
    edtPassword->setText(config.PassWord);
    edtServiceName->setText(config.ApiSourceName);
    edtAppName->setText(config.AppName);
    edtAppKey->setText(config.AppKey);
    const auto &params = config.ParamInfo();
    // One row more than there are parameters: 2 parameters give 3 rows, the last one free for a
    // new entry.
    gridParams->setRowCount(int(params.size()) + 1);
    for (int row = 0; row < int(params.size()); ++row) {
        gridParams->setItem(row, 0, new QTableWidgetItem(params[row].first));
        gridParams->setItem(row, 1, new QTableWidgetItem(params[row].second));
    }
}

bool TApiSourceDefineView::CheckForm()
{
    // The service name is not in the list, so it may stay empty. The parameters are tested once
    // these fields have passed, so the user gets one message at a time.
    return CheckRequired({{edtName, u"数据源名不能为空!"},
                          {edtUser, u"账户不能为空!"},
                          {edtPassword, u"密码不能为空!"},
                          {edtAppName, u"AppName不能为空!"},
                          {edtAppKey, u"AppKey不能为空!"}}) &&
           CheckParams();
}

// Rows are numbered from 1 in the messages, as the user counts them.
bool TApiSourceDefineView::CheckParams()
{
    // Maps the lower-cased name to the row number where it first appeared. "Key" in row 1 and
    // "key" in row 3 are duplicates, reported as rows 1 and 3.
    QHash<QString, int> firstRows;
    for (int row = 0; row < gridParams->rowCount(); ++row) {
        // item() is null for a cell that was never filled, which counts as empty text here.
        const QString name = gridParams->item(row, 0) ? gridParams->item(row, 0)->text().trimmed() : QString();
        const QString value = gridParams->item(row, 1) ? gridParams->item(row, 1)->text().trimmed() : QString();
        // Blank rows, such as the free one at the end, are skipped. A value without a name is
        // refused below, while a name without a value is accepted.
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
    // The grid is on the first tab, which must be in front before the grid can take the focus.
    pgcMain->setCurrentIndex(0);
    gridParams->setCurrentCell(ARow, 0);
    gridParams->setFocus();
}

void TApiSourceDefineView::BeforeSave()
{
    Record().SetName(edtName->text().trimmed());
    SavePrivileges();
    TOrviApiSourceConfig &config = Record().Config();
    config.Account = edtUser->text();
    config.PassWord = edtPassword->text();
    config.ApiSourceName = edtServiceName->text();
    config.AppName = edtAppName->text();
    config.AppKey = edtAppKey->text();
    // Emptied first, so that parameters removed or renamed in the grid do not survive in the
    // record.
    config.ClearParams();
    for (int row = 0; row < gridParams->rowCount(); ++row) {
        const QString name = gridParams->item(row, 0) ? gridParams->item(row, 0)->text().trimmed() : QString();
        // Rows without a name are dropped; CheckParams has refused those that hold a value. Names
        // and values are trimmed as they were for the duplicate test.
        if (!name.isEmpty())
            config.SetParam(name, gridParams->item(row, 1) ? gridParams->item(row, 1)->text().trimmed() : QString());
    }
}

void TApiSourceDefineView::ShowSavedRecord()
{
    // The flag stays false after the next line, because setText does not send textEdited.
    Record().Config().PasswordChanged = false;
    edtPassword->setText(Record().Config().PassWord);
}
