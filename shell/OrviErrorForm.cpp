#include "OrviErrorForm.h"

#include "OrviExceptionMessage.h"
#include "OrviHttpException.h"
#include "OrviPageApp.h"
#include "OrviViewContainer.h"
#include "WkeWebbrowser.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>


namespace OrviErrorFormImpl {

const QStringList NotFoundSummary{
    QStringLiteral("服务器找不到您所请求的文件或脚本。请检查URL以确保路径正确。"),
    QStringLiteral("如果问题依然存在，请与服务器的管理员联系。"),
};

QPlainTextEdit *ReadOnlyMemo(const QString &AName, QWidget *AParent)
{
    auto *memo = new QPlainTextEdit(AParent);
    memo->setObjectName(AName);
    memo->setReadOnly(true);
    return memo;
}

QLabel *Label(const QString &AText, QWidget *AParent)
{
    return new QLabel(AText, AParent);
}

// The title of the client's own failures, by their class.
QString TitleOf(const EOrviException &E)
{
    if (dynamic_cast<const EOrviServerConnectTimeOutException *>(&E))
        return QStringLiteral("网络连接超时错误");
    if (dynamic_cast<const EOrviServerCloseException *>(&E))
        return QStringLiteral("网络错误");
    if (dynamic_cast<const EOrviServerReturnException *>(&E))
        return QStringLiteral("网络错误(返回错误)");
    return QStringLiteral("出错了");
}

IOrviPageWindow *PageOf(QObject *AOwner)
{
    return dynamic_cast<IOrviPageWindow *>(AOwner);
}

} // namespace OrviErrorFormImpl

TOrviErrorForm::TOrviErrorForm(QWidget *AOwner) : TOrviLocalForm(AOwner)
{
    using namespace OrviErrorFormImpl;
    FPgc1 = new QWidget(this);
    FPgc1->setObjectName(QStringLiteral("pgc1"));
    auto *sheet = new QWidget(FPgc1);
    sheet->setObjectName(QStringLiteral("ts1"));
    auto *pages = new QVBoxLayout(FPgc1);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(sheet);
    FLblTitle = new QLabel(sheet);
    FLblTitle->setObjectName(QStringLiteral("lblTitle"));
    FLblTitle->setAlignment(Qt::AlignCenter);
    QFont font = FLblTitle->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() * 2);
    FLblTitle->setFont(font);
    FMmoSummary = ReadOnlyMemo(QStringLiteral("mmoSummary"), sheet);
    FLblDetailTitle = Label(QStringLiteral("详细错误信息"), sheet);
    FLblDetailTitle->setObjectName(QStringLiteral("lblDetailTitle"));
    FMmoDetail = ReadOnlyMemo(QStringLiteral("mmoDetail"), sheet);
    FBtnRefresh = new QPushButton(QStringLiteral("刷新"), sheet);
    FBtnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    FMmoSuggest = ReadOnlyMemo(QStringLiteral("mmoSuggest"), sheet);
    FEdtUrl = new QLineEdit(sheet);
    FEdtUrl->setObjectName(QStringLiteral("edtUrl"));
    FBtnNavigate = new QPushButton(QStringLiteral("刷新"), sheet);
    FBtnNavigate->setObjectName(QStringLiteral("btnNavigate"));

    auto *column = new QVBoxLayout(sheet);
    column->addWidget(FLblTitle);
    column->addWidget(Label(QStringLiteral("错误摘要"), sheet));
    column->addWidget(FMmoSummary, 1);
    column->addWidget(FLblDetailTitle);
    column->addWidget(FMmoDetail, 2);
    column->addWidget(Label(QStringLiteral("可尝试操作"), sheet));
    column->addWidget(FBtnRefresh, 0, Qt::AlignLeft);
    column->addWidget(FMmoSuggest, 1);
    column->addWidget(FEdtUrl);
    column->addWidget(FBtnNavigate, 0, Qt::AlignLeft);
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(FPgc1);

    connect(FBtnRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(FBtnNavigate, &QPushButton::clicked, this, [this] { btnNavigateClick(); });
    FormCreate();
}

// The tab shows the failure, and its refresh command loads the address again.
void TOrviErrorForm::FormCreate()
{
    FEdtUrl->hide();
    FBtnNavigate->hide();
    IOrviPageWindow *page = OrviErrorFormImpl::PageOf(parent());
    if (!page)
        return;
    TOrviPageApp &app = page->PageApp();
    app.Events.FOnRefreshUrl = [form = QPointer(this)](QObject *, TOrviDataAccessType) {
        if (form)
            form->Refresh();
    };
    app.SetCaption(QStringLiteral("加载页面出错"));
    app.UpdateIcon(1);
    app.UpdateState(2);
}

TOrviErrorForm *TOrviErrorForm::Execute(QWidget &APageForm, const QString &AUrl, const QString &ABookmark)
{
    auto *form = new TOrviErrorForm(&APageForm);
    form->FUrl = AUrl;
    form->FBookmark = ABookmark;
    form->show();
    return form;
}

TOrviErrorForm *TOrviErrorForm::Execute(QWidget &APageForm, const QString &AUrl, const std::exception &AException,
                                        const QString &ABookmark)
{
    auto *form = new TOrviErrorForm(&APageForm);
    form->FUrl = AUrl;
    form->FBookmark = ABookmark;
    form->FillError(AException);
    form->show();
    return form;
}

void TOrviErrorForm::FillError(const std::exception &AException)
{
    using namespace OrviErrorFormImpl;
    FMmoSuggest->hide();
    const auto *error = dynamic_cast<const EOrviException *>(&AException);
    if (!error) {
        FLblTitle->setText(QStringLiteral("出错了"));
        SetSummary({ExceptionMessage(AException)});
        FLblDetailTitle->hide();
        FMmoDetail->hide();
        return;
    }
    if (const auto *server = dynamic_cast<const EOrviServerInnerException *>(error)) {
        FLblTitle->setText(QStringLiteral("服务器%1错误").arg(server->ErrorCode));
        if (server->ContentType == u"text/html") {
            ShowServerPage(server->ServerErrorMsg);
            return;
        }
        SetSummary(server->ErrorCode == 404 ? NotFoundSummary : QStringList{server->Message()});
    } else {
        FLblTitle->setText(TitleOf(*error));
        SetSummary({error->Message()});
    }
    QStringList details;
    error->GetDetailMsg(details, false);
    FMmoDetail->setPlainText(details.join(u'\n'));
}

// The server's page takes the place of the error sheet. Its text is already
// decoded by its own character set, so it is handed on as it is.
void TOrviErrorForm::ShowServerPage(const QString &AHTML)
{
    FPgc1->hide();
    if (!FWb1) {
        FWb1 = new TWkeWebbrowser(this);
        FWb1->setObjectName(QStringLiteral("wb1"));
        layout()->addWidget(FWb1);
    }
    FWb1->show();
    FWb1->LoadHTML(AHTML, QStringLiteral("about:blank"));
}

void TOrviErrorForm::SetSummary(const QStringList &ALines)
{
    FMmoSummary->setPlainText(ALines.join(u'\n'));
}

void TOrviErrorForm::Refresh()
{
    IOrviPageWindow *page = OrviErrorFormImpl::PageOf(parent());
    if (!page)
        return;
    page->PageApp().UpdateIcon(-1);
    page->PageApp().Navigate(FUrl, FBookmark, QString());
}

void TOrviErrorForm::btnNavigateClick()
{
    if (IOrviPageWindow *page = OrviErrorFormImpl::PageOf(parent()))
        page->PageApp().Navigate(FEdtUrl->text(), QString(), QString());
}

QString TOrviErrorForm::Title() const
{
    return FLblTitle->text();
}

QString TOrviErrorForm::Summary() const
{
    return FMmoSummary->toPlainText();
}

QString TOrviErrorForm::Detail() const
{
    return FMmoDetail->toPlainText();
}

bool TOrviErrorForm::IsDetailShown() const
{
    return FMmoDetail->isVisibleTo(this);
}
