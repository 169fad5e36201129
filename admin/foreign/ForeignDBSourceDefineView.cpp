#include "ForeignDBSourceDefineView.h"

#include "OrviForeignSourceTemplate.h"
#include "OrviServiceControls_p.h"
#include "VclKeys.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The stored type of each list position; the list shows them spelt out.
const QStringList DBTypeNames = {QStringLiteral("SqlServer"), QStringLiteral("MySql"), QStringLiteral("Oracle"),
                                 QStringLiteral("SybaseSqlAnywhere"), QStringLiteral("DB2")};

// Digits, backspace and the copy, paste and cut keys; Enter, Tab and Esc
// keep their meaning. Keys that type nothing are not typing.
bool IsPortKey(QChar AKey)
{
    return AKey.isDigit() || AKey == u'\b' || AKey == u'\r' || AKey == u'\t' || AKey == u'\x1b' ||
           AKey == QChar(3) || AKey == QChar(22) || AKey == QChar(24);
}

} // namespace

TForeignDBSourceDefineView::TForeignDBSourceDefineView(QWidget *AOwner)
    : TForeignSourceDefineView(std::make_unique<TOrviForeignDBSourceDefine>(), AOwner)
{
    setWindowTitle(QStringLiteral("注册外部数据源"));
    resize(480, 420);
    auto *nameRow = new QFormLayout;
    nameRow->addRow(QStringLiteral("名称："), edtName);
    MainLayout().insertLayout(0, nameRow);
    pgcMain->addTab(BuildConfigPage(), QStringLiteral("数据库配置"));
    AddPrivilegeTab();
    MainLayout().insertWidget(1, pgcMain, 1);
    WatchChanges({edtName, edtUser, edtPassword, cbbDBType, rbAnonymous});
    connect(rbAnonymous, &QRadioButton::toggled, this, [this] { ShowLoginChoice(); });
    connect(edtHost, &QLineEdit::returnPressed, edtPort, [this] { edtPort->setFocus(); });
    connect(edtPort, &QLineEdit::returnPressed, edtDBName, [this] { edtDBName->setFocus(); });
    connect(edtUser, &QLineEdit::returnPressed, edtPassword, [this] { edtPassword->setFocus(); });
    edtPort->installEventFilter(this);
}

TForeignDBSourceDefineView::~TForeignDBSourceDefineView() = default;

QWidget *TForeignDBSourceDefineView::BuildConfigPage()
{
    auto *page = new QWidget(pgcMain);
    auto *rows = new QFormLayout(page);
    edtHost = OrviNamed(new QLineEdit(page), "edtHost");
    edtPort = OrviNamed(new QLineEdit(QStringLiteral("1433"), page), "edtPort");
    edtDBName = OrviNamed(new QLineEdit(page), "edtDBName");
    cbbDBType = OrviNamed(new QComboBox(page), "cbbDBType");
    cbbDBType->addItems({QStringLiteral("SqlServer"), QStringLiteral("My Sql"), QStringLiteral("Oracle"),
                         QStringLiteral("Sybase SQL Anywhere"), QStringLiteral("DB2")});
    rows->addRow(QStringLiteral("服务器地址："), edtHost);
    rows->addRow(QStringLiteral("端口号："), edtPort);
    rows->addRow(QStringLiteral("数据库名："), edtDBName);
    rows->addRow(QStringLiteral("数据库类型："), cbbDBType);
    auto *login = new QGroupBox(QStringLiteral("登陆帐户"), page);
    auto *loginRows = new QFormLayout(login);
    rbAnonymous = OrviNamed(new QRadioButton(QStringLiteral("无"), login), "rbAnonymous");
    rbAccount = OrviNamed(new QRadioButton(QStringLiteral("用以下账户登陆"), login), "rbAccount");
    rbAccount->setChecked(true);
    edtUser = OrviNamed(new QLineEdit(login), "edtUser");
    edtPassword = OrviSecretEdit(login, "edtPassword");
    loginRows->addRow(rbAnonymous);
    loginRows->addRow(rbAccount);
    loginRows->addRow(QStringLiteral("远程账户："), edtUser);
    loginRows->addRow(QStringLiteral("使用密码："), edtPassword);
    rows->addRow(login);
    return page;
}

TOrviForeignDBSourceDefine &TForeignDBSourceDefineView::Record() const
{
    return static_cast<TOrviForeignDBSourceDefine &>(ForeignRecord());
}

bool TForeignDBSourceDefineView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched != edtPort || AEvent->type() != QEvent::KeyPress)
        return TForeignSourceDefineView::eventFilter(AWatched, AEvent);
    const std::optional<QChar> key = plat::KeyChar(*static_cast<QKeyEvent *>(AEvent));
    return key && !IsPortKey(*key);
}

void TForeignDBSourceDefineView::ShowLoginChoice()
{
    edtUser->setEnabled(rbAccount->isChecked());
    edtPassword->setEnabled(rbAccount->isChecked());
}

void TForeignDBSourceDefineView::UpdateFormView()
{
    TForeignSourceDefineView::UpdateFormView();
    ShowPrivileges();
}

// A new record keeps the controls' initial state.
void TForeignDBSourceDefineView::ShowRecord()
{
    if (IsNewRecord())
        return;
    const TOrviDBConfig &config = Record().Config();
    edtName->setText(Record().GetName());
    edtHost->setText(config.Host);
    edtPort->setText(config.Port);
    edtDBName->setText(config.DataBaseName);
    cbbDBType->setCurrentIndex(std::max(0, int(DBTypeNames.indexOf(config.DBType))));
    (config.Anonymous ? rbAnonymous : rbAccount)->setChecked(true);
    edtUser->setText(config.User);
    edtPassword->setText(config.PassWord);
    ShowLoginChoice();
}

bool TForeignDBSourceDefineView::CheckForm()
{
    if (!CheckRequired({{edtName, u"数据源名不能为空!"},
                        {edtHost, u"服务器地址不能为空!"},
                        {edtPort, u"端口号不能为空!"},
                        {edtDBName, u"数据库名不能为空!"}}))
        return false;
    return rbAnonymous->isChecked() || CheckRequired({{edtUser, u"账户不能为空!"}});
}

void TForeignDBSourceDefineView::BeforeSave()
{
    Record().SetName(edtName->text().trimmed());
    SavePrivileges();
    TOrviDBConfig &config = Record().Config();
    config.DBType = DBTypeNames.value(cbbDBType->currentIndex(), DBTypeNames.front());
    config.Host = edtHost->text();
    config.Port = edtPort->text();
    config.DataBaseName = edtDBName->text();
    config.Anonymous = rbAnonymous->isChecked();
    config.User = config.Anonymous ? QString() : edtUser->text();
    config.PassWord = config.Anonymous ? QString() : edtPassword->text();
}
