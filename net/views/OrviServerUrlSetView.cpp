/*
 * Builds, fills and saves the settings page. The constructor only lays out the controls; InitView
 * then copies the reader's values into them, so a view made without Execute needs that call as
 * well. Edits stay in the controls, and for the proxy also in FProxyInfos with a slot for each
 * kind, until OkClick has checked the server list and Save hands the values to the writer. OK and
 * cancel both leave through Finish, which closes the page window or, without one, ends the dialog
 * with a result.
 */
#include "OrviServerUrlSetView.h"

#include "ErrorView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviAppInfoFiler.h"
#include "OrviGridHelper.h"
#include "OrviLocalPages.h"
#include "OrviPageApp.h"
#include "OrviReporter.h"
#include "OrviViewContainer.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <exception>

namespace OrviServerUrlSetView {

// Recognised when it is read as the stored home address, but HomeUrl writes an empty string for
// this choice; InitHome treats the two alike.
const QString HomePageUrl = QStringLiteral("quillgrid://home");
const QString BlankPageUrl = QStringLiteral("quillgrid://blank");
constexpr int SettingsPageIcon = 3;
// A proxy kind is the item index in cbb1 and also the slot in FProxyInfos: 0 and 1 carry no
// address, 2 to 5 do. Another kind means changing these bounds, the items and the array size of 6
// together.
constexpr int FirstProxyKind = 2;
constexpr int LastProxyKind = 5;
// The settings page tells the listeners that it saved.
constexpr std::int32_t SavedEvent = 1;
constexpr int ModalOk = 1;
constexpr int ModalCancel = 2;

// Returns the control it was given with its type kept, so that creating, naming and storing it fit
// in one expression.
template <class TControl>
TControl *Named(TControl *AControl, const char *AName)
{
    AControl->setObjectName(QString::fromLatin1(AName));
    return AControl;
}

QLineEdit *PasswordEdit(const char *AName)
{
    auto *edit = Named(new QLineEdit, AName);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// The layout makes the widgets children of the returned one, which itself has no parent until the
// caller adds it to a layout. The stretch at the end keeps them together at the left.
QWidget *Row(std::initializer_list<QWidget *> AWidgets)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : AWidgets)
        layout->addWidget(widget);
    layout->addStretch();
    return row;
}

QToolButton *ToolButton(QToolBar &ABar, const QString &ACaption, const char *AName)
{
    auto *button = Named(new QToolButton(&ABar), AName);
    button->setText(ACaption);
    ABar.addWidget(button);
    return button;
}

} // namespace OrviServerUrlSetView

namespace urlset = OrviServerUrlSetView;

// Reader and writer fall back to the shared settings separately, so passing just one of them reads
// from one place and writes to another.
TServerUrlSetView::TServerUrlSetView(QWidget *AOwner, const TspRef<IOrviAPPInfoReader> &AReader,
                                     const TspRef<IOrviAPPInfoWriter> &AWriter)
    : TOrviLocalForm(AOwner), FReader(AReader ? AReader : GetAppInfoReader()),
      FWriter(AWriter ? AWriter : GetAppInfoWriter())
{
    setWindowTitle(QStringLiteral("设置"));
    CreateControls();
}

TServerUrlSetView::~TServerUrlSetView() = default;

void TServerUrlSetView::CreateControls()
{
    auto *content = new QWidget;
    content->setMinimumWidth(800);
    content->setAutoFillBackground(true);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    auto *sections = new QGridLayout(content);
    auto *heading = new QLabel(QStringLiteral("设置"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    sections->addWidget(heading, 0, 0, 1, 2);
    // Has to exist before the table below, whose initialiser already puts it in a row.
    chkCloseAllTab = urlset::Named(new QCheckBox(QStringLiteral("关闭浏览器时，如果打开了多个标签页，则弹出提示")),
                                   "chkCloseAllTab");
    const std::pair<const char16_t *, QWidget *> rows[] = {
        {u"全屏", CreateFullScreenSection()},         {u"主页", CreateHomeSection()},
        {u"常用应用", CreateServerSection()},         {u"关闭标签页", urlset::Row({chkCloseAllTab})},
        {u"网络代理", CreateProxySection()},          {u"HTML渲染内核", CreateKernelSection()},
    };
    // Row 0 holds the heading, so the six sections take rows 1 to 6 and the buttons row 7; row 8
    // gets the stretch that keeps them at the top.
    int at = 1;
    for (const auto &[caption, section] : rows) {
        sections->addWidget(new QLabel(QString::fromUtf16(caption)), at, 0, Qt::AlignTop);
        sections->addWidget(section, at++, 1);
    }
    btnOK = urlset::Named(new QPushButton(QStringLiteral("确定")), "btnOK");
    btnCancel = urlset::Named(new QPushButton(QStringLiteral("取消")), "btnCancel");
    sections->addWidget(urlset::Row({btnOK, btnCancel}), at, 1);
    sections->setRowStretch(at + 1, 1);

    auto *scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    connect(btnOK, &QPushButton::clicked, this, &TServerUrlSetView::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { Finish(urlset::ModalCancel); });
}

QWidget *TServerUrlSetView::CreateFullScreenSection()
{
    chkFullScreenPW = urlset::Named(new QCheckBox(QStringLiteral("退出全屏需要密码")), "chkFullScreenPW");
    edt1 = urlset::PasswordEdit("edt1");
    chkExoteric = urlset::Named(new QCheckBox(QStringLiteral("公共模式")), "chkExoteric");
    connect(chkFullScreenPW, &QCheckBox::toggled, this, [this](bool AChecked) {
        edt1->setVisible(AChecked);
        chkExoteric->setVisible(AChecked);
    });
    // The box starts unchecked, and unchecking it again in InitView emits no toggled signal, so
    // both controls must start hidden here.
    edt1->setVisible(false);
    chkExoteric->setVisible(false);
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("全屏热键 F11")));
    layout->addWidget(urlset::Row({chkFullScreenPW, edt1}));
    layout->addWidget(chkExoteric);
    return section;
}

QWidget *TServerUrlSetView::CreateHomeSection()
{
    rbHomeApps = urlset::Named(new QRadioButton(QStringLiteral("常用应用")), "rbHomeApps");
    rbHomeBlank = urlset::Named(new QRadioButton(QStringLiteral("空白页")), "rbHomeBlank");
    rbHomeCustom = urlset::Named(new QRadioButton(QStringLiteral("自定义")), "rbHomeCustom");
    edtHomeUrl = urlset::Named(new QLineEdit, "edtHomeUrl");
    auto *group = new QButtonGroup(this);
    for (QRadioButton *button : {rbHomeApps, rbHomeBlank, rbHomeCustom})
        group->addButton(button);
    connect(rbHomeCustom, &QRadioButton::toggled, edtHomeUrl, &QWidget::setVisible);
    rbHomeApps->setChecked(true);
    edtHomeUrl->setVisible(false);
    return urlset::Row({rbHomeApps, rbHomeBlank, rbHomeCustom, edtHomeUrl});
}

QWidget *TServerUrlSetView::CreateServerSection()
{
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(section);
    btnInsertRow = urlset::ToolButton(*bar, QStringLiteral("插入行"), "btnInsertRow");
    btnDeleteRow = urlset::ToolButton(*bar, QStringLiteral("删除行"), "btnDeleteRow");
    btnMoveUp = urlset::ToolButton(*bar, QStringLiteral("上移"), "btnMoveUp");
    btnMoveDown = urlset::ToolButton(*bar, QStringLiteral("下移"), "btnMoveDown");
    gridServer = urlset::Named(new TVornDataGrid(section), "gridServer");
    // AliasCol is 2, which makes three columns; column 0 is not one of the page's own.
    gridServer->SetColCount(AliasCol + 1);
    gridServer->SetRowCount(2);
    gridServer->Columns(UrlCol).SetTitle(QStringLiteral("URL"));
    gridServer->Columns(AliasCol).SetTitle(QStringLiteral("别名"));
    gridServer->SetColWidths(UrlCol, 400);
    gridServer->SetColWidths(AliasCol, 200);
    gridServer->setMinimumHeight(200);
    gridServer->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        ServerCellChanged(ARow);
    };
    layout->addWidget(bar);
    layout->addWidget(gridServer);
    connect(btnInsertRow, &QToolButton::clicked, this, &TServerUrlSetView::InsertRow);
    connect(btnDeleteRow, &QToolButton::clicked, this, &TServerUrlSetView::DeleteRows);
    connect(btnMoveUp, &QToolButton::clicked, this, [this] { MoveRow(-1); });
    connect(btnMoveDown, &QToolButton::clicked, this, [this] { MoveRow(1); });
    return section;
}

QWidget *TServerUrlSetView::CreateProxySection()
{
    cbb1 = urlset::Named(new QComboBox, "cbb1");
    // The item order is the stored proxy type, for example 2 for HTTP and 5 for Socks5. Reordering
    // the items would change the meaning of settings already saved.
    cbb1->addItems({QStringLiteral("使用系统代理设置"), QStringLiteral("不使用代理"), QStringLiteral("HTTP代理"),
                    QStringLiteral("HTTPS代理"), QStringLiteral("Socks代理"), QStringLiteral("Socks5代理")});
    edtProxyHost = urlset::Named(new QLineEdit, "edtProxyHost");
    edtProxyPort = urlset::Named(new QLineEdit, "edtProxyPort");
    edtProxyUser = urlset::Named(new QLineEdit, "edtProxyUser");
    edtProxyPassword = urlset::PasswordEdit("edtProxyPassword");
    // Connected only after the items and the edits exist: adding the first item moves the index
    // from -1 to 0, and the slot would then use edits not yet created.
    connect(cbb1, &QComboBox::currentIndexChanged, this, &TServerUrlSetView::ProxyKindChanged);
    // Kind 0 has nothing to configure, so this blanks and disables the four edits until a kind
    // from 2 to 5 is chosen.
    ShowProxyKind(0);
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(urlset::Row({cbb1}));
    layout->addWidget(urlset::Row({new QLabel(QStringLiteral("地址")), edtProxyHost,
                                  new QLabel(QStringLiteral("端口")), edtProxyPort}));
    layout->addWidget(urlset::Row({new QLabel(QStringLiteral("用户名")), edtProxyUser,
                                  new QLabel(QStringLiteral("密码")), edtProxyPassword}));
    return section;
}

QWidget *TServerUrlSetView::CreateKernelSection()
{
    cbbKernelMode = urlset::Named(new QComboBox, "cbbKernelMode");
    cbbKernelMode->addItems({QStringLiteral("兼容模式"), QStringLiteral("极速模式")});
    cbbKernelMode->setCurrentIndex(1);
    return urlset::Row({new QLabel(QStringLiteral("默认内核")), cbbKernelMode});
}

// A form that is not an IOrviPageWindow still gets the filled view, just without the caption and
// icon.
void TServerUrlSetView::Execute(QWidget &APageForm)
{
    auto *view = new TServerUrlSetView(&APageForm);
    view->InitView();
    if (auto *page = dynamic_cast<IOrviPageWindow *>(&APageForm)) {
        page->PageApp().SetCaption(view->windowTitle());
        page->PageApp().UpdateIcon(urlset::SettingsPageIcon);
    }
    view->FillPage(APageForm);
}

void TServerUrlSetView::InitView()
{
    InitServers();
    InitProxies();
    InitHome();
    // No separate flag is read: a stored password is what ticks the box, and ticking it shows edt1
    // and chkExoteric through the toggled signal.
    const QString password = FReader->GetFullScreenPW();
    chkFullScreenPW->setChecked(!password.isEmpty());
    edt1->setText(password);
    chkExoteric->setChecked(FReader->GetExoteric());
    chkCloseAllTab->setChecked(FReader->GetCloseAllTab());
    // Stored mode 1 is item 0; any other value shows item 1, which WriteSettings saves as 2. A
    // stored 0 therefore becomes 2 at the next OK.
    cbbKernelMode->setCurrentIndex(FReader->GetKernelMode() == 1 ? 0 : 1);
}

void TServerUrlSetView::InitServers()
{
    TOrviGridHelper::SetGridPasteValueMode(*gridServer);
    const std::int32_t count = FReader->GetCount();
    // One row for the header and one blank row at the end for a new entry: 3 servers give 5 rows,
    // with data in 1 to 3. The loop never writes to the last row, so ServerCellChanged has no
    // reason to add another.
    gridServer->SetRowCount(count + 2);
    for (std::int32_t i = 0; i < count; ++i) {
        gridServer->GetCells(UrlCol, i + 1).SetAsString(FReader->GetServiceURL(i));
        gridServer->GetCells(AliasCol, i + 1).SetAsString(FReader->GetAliasFromIndex(i));
    }
}

void TServerUrlSetView::InitProxies()
{
    const std::int32_t kind = FReader->GetProxyType();
    // For kinds 0 and 1 nothing is loaded, which matches WriteProxies: it blanks the four stored
    // proxies when such a kind is saved.
    if (kind >= urlset::FirstProxyKind && kind <= urlset::LastProxyKind) {
        for (int each = urlset::FirstProxyKind; each <= urlset::LastProxyKind; ++each) {
            const TspRef<IOrviProxyInfo> proxy = FReader->GetProxy(each);
            // An answer counts only when it is of the kind asked for; otherwise the slot keeps the
            // values it has.
            if (proxy && proxy->GetProxyType() == each)
                FProxyInfos[size_t(each)] = {proxy->GetPort(), proxy->GetHost(), proxy->GetUsername(),
                                             proxy->GetPassword()};
        }
    }
    // ProxyKindChanged would first store the edits under the previous kind and could overwrite a
    // slot loaded just above. With the signal blocked, its other two steps are done by hand below.
    const QSignalBlocker quiet(cbb1);
    // A stored type outside the list still selects an item: -1 gives 0 and 9 gives 5.
    cbb1->setCurrentIndex(std::clamp(kind, 0, urlset::LastProxyKind));
    FTempProxyType = cbb1->currentIndex();
    ShowProxyKind(FTempProxyType);
}

void TServerUrlSetView::InitHome()
{
    const QString home = FReader->GetHomeURL();
    // Empty means the frequently used applications, the same value HomeUrl returns for that
    // button. Anything but the two built-in addresses is taken as custom, and checking that button
    // reveals the edit.
    if (home.isEmpty() || home.compare(urlset::HomePageUrl, Qt::CaseInsensitive) == 0) {
        rbHomeApps->setChecked(true);
    } else if (home.compare(urlset::BlankPageUrl, Qt::CaseInsensitive) == 0) {
        rbHomeBlank->setChecked(true);
    } else {
        edtHomeUrl->setText(home);
        rbHomeCustom->setChecked(true);
    }
}

// The edits still belong to the old kind when this runs, so they are stored before FTempProxyType
// moves on. Going from 2 to 4 puts them in slot 2 and shows slot 4; going back to 2 brings the
// typed values back.
void TServerUrlSetView::ProxyKindChanged(int AKind)
{
    StoreProxyEdits();
    FTempProxyType = AKind;
    ShowProxyKind(AKind);
}

void TServerUrlSetView::StoreProxyEdits()
{
    // Kinds 0 and 1 have no values to keep, and the check also keeps the index inside the array.
    if (FTempProxyType < urlset::FirstProxyKind || FTempProxyType > urlset::LastProxyKind)
        return;
    // A port that is not a number counts as none.
    FProxyInfos[size_t(FTempProxyType)] = {edtProxyPort->text().trimmed().toInt(), edtProxyHost->text().trimmed(),
                                           edtProxyUser->text().trimmed(), edtProxyPassword->text().trimmed()};
}

void TServerUrlSetView::ShowProxyKind(int AKind)
{
    const bool configurable = AKind >= urlset::FirstProxyKind && AKind <= urlset::LastProxyKind;
    const TProxyValues shown = configurable ? FProxyInfos[size_t(AKind)] : TProxyValues();
    edtProxyHost->setText(shown.Host);
    // Port 0 stands for no port and shows as an empty field, which StoreProxyEdits reads back as
    // 0.
    edtProxyPort->setText(shown.Port == 0 ? QString() : QString::number(shown.Port));
    edtProxyUser->setText(shown.Username);
    edtProxyPassword->setText(shown.Password);
    for (QLineEdit *edit : {edtProxyHost, edtProxyPort, edtProxyUser, edtProxyPassword})
        edit->setEnabled(configurable);
}

// Keeps a blank row at the end of the grid while the user types. With 5 rows the last is 4; text
// in either of its cells makes 6 rows, while a change in an earlier row adds nothing. The lower
// bound stops the header from counting as the last row when no data row is left.
void TServerUrlSetView::ServerCellChanged(std::int32_t ARow)
{
    const int last = gridServer->RowCount() - 1;
    if (ARow != last || ARow < 1)
        return;
    if (!gridServer->GetCells(UrlCol, last).GetAsString().isEmpty() ||
        !gridServer->GetCells(AliasCol, last).GetAsString().isEmpty())
        gridServer->SetRowCount(last + 2);
}

void TServerUrlSetView::InsertRow()
{
    // With the header as the current row, row 1 is used, so row 0 is never passed on.
    gridServer->InsertRow(std::max(gridServer->CurRow(), 1), 1, false);
}

void TServerUrlSetView::DeleteRows()
{
    // Only the header is left, so there is nothing to ask about.
    if (gridServer->RowCount() <= 1)
        return;
    if (OrviReporter().AskYesNo(QStringLiteral("是否删除选中行")) != TOrviAnswer::Yes)
        return;
    TOrviGridHelper::DeleteSelectedDataRows(*gridServer);
}

// AStep is -1 for up and 1 for down. Moving row 1 up would reach the header at 0, and moving row 4
// of 5 rows down would reach 5, past the end; both are ignored.
void TServerUrlSetView::MoveRow(int AStep)
{
    const int row = gridServer->CurRow();
    const int target = row + AStep;
    if (gridServer->RowCount() < 3 || row < 1 || target < 1 || target >= gridServer->RowCount())
        return;
    gridServer->ExchangeRow(row, target);
    // The current row follows the moved entry, so repeated clicks carry the same server further.
    gridServer->SetCurRow(target);
}

// Compares trimmed text without regard to case, so "abc" and "ABC" count as repeated. It stops at
// the first clash, leaving that cell current for the user to correct.
bool TServerUrlSetView::CheckServers()
{
    QStringList urls;
    QStringList aliases;
    const auto seen = [](const QStringList &AList, const QString &AText) {
        return AList.contains(AText, Qt::CaseInsensitive);
    };
    for (int row = 1; row < gridServer->RowCount(); ++row) {
        const QString url = gridServer->GetCells(UrlCol, row).GetAsString().trimmed();
        // A row without an address is skipped even if it has an alias, just as WriteSettings skips
        // it when saving.
        if (url.isEmpty())
            continue;
        if (seen(urls, url)) {
            RefuseCell(UrlCol, row, QStringLiteral("存在相同的服务器地址") + url);
            return false;
        }
        urls << url;
        const QString alias = gridServer->GetCells(AliasCol, row).GetAsString().trimmed();
        if (alias.isEmpty())
            continue;
        // The row's own address is already in the list, so an alias equal to the address beside it
        // is refused too.
        if (seen(urls, alias)) {
            RefuseCell(AliasCol, row, QStringLiteral("别名") + alias + QStringLiteral("和存在的服务器地址相同"));
            return false;
        }
        if (seen(aliases, alias)) {
            RefuseCell(AliasCol, row, QStringLiteral("存在相同的别名") + alias);
            return false;
        }
        aliases << alias;
    }
    return true;
}

void TServerUrlSetView::RefuseCell(int ACol, int ARow, const QString &AMessage)
{
    OrviReporter().ShowMessage(TOrviMsgKind::Information, AMessage);
    gridServer->SetCurRow(ARow);
    gridServer->SetCurCol(ACol);
}

void TServerUrlSetView::OkClick()
{
    // Moving the current column commits an edit in progress.
    gridServer->SetCurCol(gridServer->CurCol() == AliasCol ? UrlCol : AliasCol);
    if (!CheckServers())
        return;
    // A failed save is shown and the page stays open with its edits, so the user can try again.
    try {
        Save();
    } catch (const std::exception &E) {
        ShowException(E);
        return;
    }
    Finish(urlset::ModalOk);
}

// The bracket ends and the listeners hear of it even when a step fails.
void TServerUrlSetView::Save()
{
    std::exception_ptr failure;
    // Stands outside the try blocks, so a bracket that failed to open is not ended.
    FWriter->BeginUpdate();
    try {
        WriteSettings(*FWriter);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        FWriter->EndUpdate();
    } catch (...) {
        // The first failure is the one reported; an error while ending the bracket counts only if
        // the writing itself went well.
        if (!failure)
            failure = std::current_exception();
    }
    FWriter->Refresh(urlset::SavedEvent);
    if (failure)
        std::rethrow_exception(failure);
}

void TServerUrlSetView::WriteSettings(IOrviAPPInfoWriter &AWriter)
{
    AWriter.SetHomeURL(HomeUrl());
    QString password;
    if (chkFullScreenPW->isChecked()) {
        const QString typed = edt1->text().trimmed();
        // A ticked box with an empty field keeps the stored password, so it must be read before
        // SetFullScreenPW replaces it. An unticked box writes an empty one, which InitView reads
        // back as unticked.
        password = typed.isEmpty() ? FReader->GetFullScreenPW() : typed;
    }
    AWriter.SetFullScreenPW(password);
    AWriter.SetExoteric(chkExoteric->isChecked());
    AWriter.SetCloseAllTab(chkCloseAllTab->isChecked());
    AWriter.SetKernelMode(cbbKernelMode->currentIndex() == 0 ? 1 : 2);
    QStringList servers;
    // Starts after the header; the blank row at the end drops out because its address is empty.
    for (int row = 1; row < gridServer->RowCount(); ++row) {
        const QString url = gridServer->GetCells(UrlCol, row).GetAsString().trimmed();
        if (!url.isEmpty())
            servers << ServerLine(url, gridServer->GetCells(AliasCol, row).GetAsString().trimmed());
    }
    AWriter.InitAPPInfos(servers);
    AWriter.SetProxyType(cbb1->currentIndex());
    WriteProxies(AWriter);
}

void TServerUrlSetView::WriteProxies(IOrviAPPInfoWriter &AWriter)
{
    const bool configured = cbb1->currentIndex() >= urlset::FirstProxyKind;
    // The edits reach their slot only when the kind changes, so the values of the kind now shown
    // have to be stored here before writing.
    if (configured) {
        FTempProxyType = cbb1->currentIndex();
        StoreProxyEdits();
    }
    // All four kinds are written each time: with the slots' values when a kind from 2 to 5 is
    // chosen, and otherwise with empty ones and port 0.
    for (int kind = urlset::FirstProxyKind; kind <= urlset::LastProxyKind; ++kind) {
        const TProxyValues values = configured ? FProxyInfos[size_t(kind)] : TProxyValues();
        AWriter.SetProxy(kind, values.Port, values.Host, values.Username, values.Password);
    }
}

// Is the reverse of InitHome. An empty custom address equals the value for the applications page
// and is shown as that choice next time.
QString TServerUrlSetView::HomeUrl() const
{
    if (rbHomeBlank->isChecked())
        return urlset::BlankPageUrl;
    if (rbHomeCustom->isChecked())
        return edtHomeUrl->text();
    return QString();
}

// Inside a page window the result is dropped, as closing the page is all that happens; it matters
// only when the view runs as a dialog.
void TServerUrlSetView::Finish(int AModalResult)
{
    if (auto *page = dynamic_cast<IOrviPageWindow *>(parentWidget())) {
        page->PageApp().ClosePage();
        return;
    }
    done(AModalResult);
}

void RegisterServerUrlSetPage()
{
    // Each call of the registered function creates a new view in the given owner.
    RegisterLocalPage([](QWidget &AOwner) { TServerUrlSetView::Execute(AOwner); },
                      QStringLiteral("quillgrid://settings"));
}
