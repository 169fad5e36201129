/*
 * Fetches a remote template into the caller's form and opens a dialog when that fails.
 * LoadTemplate first tries LoadRemoteTemplate directly; after an exception it builds the dialog,
 * passes it the error through Init and runs it modally. Reload repeats the same request with the
 * names now in the dialog and closes it with mrOk on success, after which LoadTemplate hands those
 * names back. FBinder serves the choice of source and remote template and reports a changed source
 * name. BeginUpdate and EndUpdate enclose changes made by code, so that the handlers do not take
 * them for the user's.
 */
#include "ApiSourceTemplateLoader.h"

#include "OrviBindTemplateCtrller.h"
#include "OrviBizViewIntf.h"
#include "OrviBizViewUrl.h"
#include "OrviDropDownFillBox.h"
#include "OrviException.h"
#include "OrviForm.h"
#include "OrviFormPersister.h"
#include "OrviExceptionMessage.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "WidgetKit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

TApiSourceTemplateLoader::TApiSourceTemplateLoader(QWidget *AOwner)
    : TOrviBaseDlg(AOwner), FBinder(std::make_unique<TOrviBindTemplateCtrller>())
{
    using namespace WidgetKit;
    setWindowTitle(QStringLiteral("代理模板加载器"));
    resize(520, 300);
    auto *layout = new QGridLayout(this);
    const TButtonEdit source = ButtonEdit(*this, "edtDataSource", "btnDataSource");
    edtDataSource = source.Edit;
    btnDataSource = source.Button;
    cbbRemoteTemplate = new TOrviDropDownFillBox(this, [this] { FBinder->ListBindTemplates(); });
    cbbRemoteTemplate->setObjectName(QStringLiteral("cbbRemoteTemplate"));
    // The box cannot be typed into: its text comes from the list or from setEditText.
    cbbRemoteTemplate->lineEdit()->setReadOnly(true);
    mmoMessage = Named<QPlainTextEdit>(*this, "mmoMessage");
    mmoMessage->setReadOnly(true);
    // The text keeps its three placeholders until Init fills them in, so Init can be run once for
    // a dialog.
    mmoMessage->setPlainText(QStringLiteral("加载api数据源【%1】的远程模板【%2】时出错，错误原因：%3\n\n"
                                            "你可以修改下边的模板信息【重新加载】，或者直接【退出】"));
    btnReload = Captioned<QPushButton>(*this, "btnReload", QStringLiteral("重新加载"));
    btnExit = Captioned<QPushButton>(*this, "btnExit", QStringLiteral("退出"));
    layout->addWidget(mmoMessage, 0, 0, 1, 2);
    layout->addWidget(Label(*this, QStringLiteral("数据源")), 1, 0);
    layout->addWidget(Row(*this, "pnlDataSource", {edtDataSource, btnDataSource}), 1, 1);
    layout->addWidget(Label(*this, QStringLiteral("远程模板")), 2, 0);
    layout->addWidget(cbbRemoteTemplate, 2, 1);
    layout->addWidget(Row(*this, "pnlButtons", {btnReload, btnExit}), 3, 1, Qt::AlignRight);
    connect(cbbRemoteTemplate, &QComboBox::currentTextChanged, this, [this] {
        if (!IsUpdating())
            SetIsChanged(true);
    });
    connect(btnReload, &QPushButton::clicked, this, [this] { Reload(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    FBinder->OnDataSourceNameChanged = [this](const QString &AOld, const QString &ANew) {
        SourceNameChanged(AOld, ANew);
    };
}

TApiSourceTemplateLoader::~TApiSourceTemplateLoader() = default;

QString TApiSourceTemplateLoader::RemoteTemplateName(const QString &ADataSourceName, const QString &ARemoteTemplate)
{
    return OrviUrlPathSegment(ADataSourceName) + u'/' + OrviUrlPathSegment(ARemoteTemplate);
}

void TApiSourceTemplateLoader::CheckNames(const QString &ADataSourceName, const QString &ARemoteTemplate)
{
    // The source is tested first, so when both names are empty its message is the one raised.
    if (ADataSourceName.isEmpty())
        RaiseOrviError(QStringLiteral("数据源名称不能为空!"));
    if (ARemoteTemplate.isEmpty())
        RaiseOrviError(QStringLiteral("远程模板不能为空!"));
}

void TApiSourceTemplateLoader::LoadRemoteTemplate(IOrviBizView &ABizView, const QString &ADataSourceName,
                                                  const QString &ARemoteTemplate, TOrviForm &ALoadTemplate)
{
    CheckNames(ADataSourceName, ARemoteTemplate);
    TOrviPageService *service = ABizView.GetPageService();
    if (!service)
        throw EOrviNullParamException(QStringLiteral("TApiSourceTemplateLoader"), QStringLiteral("PageService"));
    QString json;
    // The form is read after the whole text has arrived, so a failed request leaves ALoadTemplate
    // as it was.
    TOrviFormReader::LoadTemplate(
        *service, TOrviFormUrl::GetTemplateUri(ABizView, RemoteTemplateName(ADataSourceName, ARemoteTemplate)), json);
    ALoadTemplate.ReadFromJsonStr(json);
}

bool TApiSourceTemplateLoader::LoadTemplate(IOrviBizView &ABizView, const TOrviTemplate *ASrcTemplate,
                                            const std::function<void()> &AChangedObserver, TOrviForm &ALoadTemplate,
                                            QString &ABindTemplateName, QString &ADataSourceName)
{
    // Tested outside the try block: an empty name goes to the caller as an exception instead of
    // opening the dialog.
    CheckNames(ADataSourceName, ABindTemplateName);
    QString error;
    try {
        LoadRemoteTemplate(ABizView, ADataSourceName, ABindTemplateName, ALoadTemplate);
        return true;
    } catch (const std::exception &E) {
        // The text is copied out, as E ends with this handler and the dialog is opened after it.
        error = ExceptionMessage(E);
    }
    TApiSourceTemplateLoader loader;
    loader.OnChanged = [AChangedObserver](TOrviBaseDlg *) {
        // Calling an empty std::function throws, so a caller without an observer needs this test.
        if (AChangedObserver)
            AChangedObserver();
    };
    loader.Init(ABizView, ASrcTemplate, ALoadTemplate, ADataSourceName, ABindTemplateName, error);
    // When the user leaves, the two names keep the caller's values.
    if (ShowModalForm(loader) != mrOk)
        return false;
    // These are the names Reload has just used, since its success is what ends the dialog with
    // mrOk.
    ADataSourceName = loader.edtDataSource->text();
    ABindTemplateName = loader.cbbRemoteTemplate->currentText();
    return true;
}

void TApiSourceTemplateLoader::Init(IOrviBizView &ABizView, const TOrviTemplate *ASrcTemplate,
                                    TOrviForm &ALoadTemplate, const QString &ADataSourceName,
                                    const QString &ABindTemplateName, const QString &AError)
{
    // Opened before the texts are set. Otherwise the handlers would mark the dialog changed, and a
    // reported source name would clear the remote template being shown.
    BeginUpdate();
    // Both are borrowed: the view and the form must outlive the dialog. In LoadTemplate they do,
    // as the dialog is a local there.
    FBizView = &ABizView;
    FLoadTemplate = &ALoadTemplate;
    edtDataSource->setText(ADataSourceName);
    cbbRemoteTemplate->setEditText(ABindTemplateName);
    // One call with three arguments fills the placeholders in a single pass. A source named "%2"
    // therefore appears as it is, whereas chained calls would replace it with the next argument.
    mmoMessage->setPlainText(mmoMessage->toPlainText().arg(ADataSourceName, ABindTemplateName, AError));
    FBinder->Init(ABizView.CreateBizPageService(), ASrcTemplate);
    FBinder->UpdateCtrl(*edtDataSource, *btnDataSource, *cbbRemoteTemplate);
    EndUpdate();
}

void TApiSourceTemplateLoader::SourceNameChanged(const QString &AOldName, const QString &ANewName)
{
    // A remote template belongs to its source, so going from source A to B empties the remote box
    // and Reload refuses until one is chosen. A report with an unchanged name keeps the choice.
    if (IsUpdating() || AOldName == ANewName)
        return;
    SetIsChanged(true);
    // The change was marked above; the update keeps the combo box's own handler from marking it
    // again while the box is emptied.
    BeginUpdate();
    cbbRemoteTemplate->clear();
    cbbRemoteTemplate->setEditText(QString());
    EndUpdate();
}

void TApiSourceTemplateLoader::Reload()
{
    // Empty names are answered in the message box with the focus on the field, so CheckNames does
    // not raise for them in the request below.
    if (cbbRemoteTemplate->currentText().isEmpty()) {
        mmoMessage->setPlainText(QStringLiteral("远程模板为空!"));
        cbbRemoteTemplate->setFocus();
        return;
    }
    if (edtDataSource->text().isEmpty()) {
        mmoMessage->setPlainText(QStringLiteral("数据源为空!"));
        edtDataSource->setFocus();
        return;
    }
    try {
        // Needs Init to have run, which sets both pointers. A failure replaces the message and
        // leaves the dialog open for another try.
        LoadRemoteTemplate(*FBizView, edtDataSource->text(), cbbRemoteTemplate->currentText(), *FLoadTemplate);
    } catch (const std::exception &E) {
        mmoMessage->setPlainText(QStringLiteral("重新加载出错, 错误原因:%1").arg(ExceptionMessage(E)));
        return;
    }
    // What the reload took is passed on through the names, not saved here.
    SetIsChanged(false);
    SetModalResult(mrOk);
}
