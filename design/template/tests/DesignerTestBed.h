#pragma once
// A designer page in a test: a page application of the local platform
// server's designer address, the view registry holding a small template
// designer (its style file is raw bytes of its own content type) and a
// small record dialog, and message layers recorded by their texts and
// answered from a queue instead of shown.

#include "DialogTexts.h"
#include "OrviBaseFormDlg.h"
#include "OrviBizContentProcess.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormTemplateDesignerView.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviNetResponse.h"
#include "OrviProtocol.h"
#include "OrviUserTemplate.h"
#include "PlatformServer.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <JsonNode.h>

#include <QtCore/QMap>
#include <QtCore/QUrl>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace designtemplatetest {

class TTestDesigner : public TOrviFormTemplateDesignerView
{
    Q_OBJECT
public:
    using TOrviFormTemplateDesignerView::TOrviFormTemplateDesignerView;
    static QString ContentType() { return QStringLiteral("application/x-orvi-design-testdesigner+json"); }

    void DoCloseView(int AModalResult) override { Calls << QStringLiteral("DoCloseView:%1").arg(AModalResult); }
    bool CheckForm() override { return IsFormValid; }
    QString GetComponentIDByName(const QString &AName) override { return Components.value(AName); }
    QString GetComponentNameByID(const QString &AID) override { return Components.key(AID); }

    // The designed form's components of every test designer, name to id.
    static inline QMap<QString, QString> Components;

    QByteArray Style = "designer-style-bytes";
    // What LoadStyleFile got each time ("<none>" for no stream).
    QList<QByteArray> LoadedStyles;
    QStringList Calls;
    bool IsFormValid = true;
    // Runs while the view waits for the post, when set.
    std::function<void()> OnPosting;

protected:
    // A template captioned "raise" fails to show.
    void UpdateTemplateView() override
    {
        Calls << QStringLiteral("UpdateTemplateView");
        if (TemplateForm()->Caption == u"raise")
            throw EOrviException(QStringLiteral("无法显示模板"));
    }
    void UpdateAfterSave() override { Calls << QStringLiteral("UpdateAfterSave"); }
    void LoadStyleFile(QIODevice *AStream) override
    {
        LoadedStyles << (AStream ? AStream->readAll() : QByteArray("<none>"));
    }
    void GetStyleFileStream(QIODevice &AStream, QString &AContentType, QString &AFileName) override
    {
        if (OnPosting)
            OnPosting();
        AStream.write(Style);
        AContentType = QStringLiteral("application/x-orvi-style-test");
        AFileName = TemplateForm()->GetName() + QStringLiteral(".test");
    }
};

class TTestRecordDlg : public TOrviMasterFormDlg
{
    Q_OBJECT
public:
    using TOrviMasterFormDlg::TOrviMasterFormDlg;
    static QString ContentType() { return QStringLiteral("application/x-orvi-testrecord+json"); }

    bool CheckForm() override { return IsFormValid; }
    void DoCloseView(int AModalResult) override
    {
        Calls << QStringLiteral("DoCloseView:%1").arg(AModalResult);
        TOrviMasterFormDlg::DoCloseView(AModalResult);
    }

    QStringList Calls;
    bool IsFormValid = true;
};

// A page that opened a dialog and hears what it saved.
class TRecordingManager : public IOrviBizViewManager
{
public:
    bool HasNextForm(const QString &) override { return false; }
    bool HasPreForm(const QString &) override { return false; }
    bool GetNextForm(QString &) override { return false; }
    bool GetPreForm(QString &) override { return false; }
    void FormSaved(const QString &ATemplateName, const QString &AFormId, const QString &ACatalogId) override
    {
        Saved << ATemplateName + u'|' + AFormId + u'|' + ACatalogId;
    }

    QStringList Saved;
};

class TDesignerTestBed : public TPageAppTestBed
{
protected:
    static constexpr plat::UINT BroadcastMsg = 1204;

    explicit TDesignerTestBed(quilltest::TServerData AData = quilltest::TServerData::Fixtures) : TPageAppTestBed(AData)
    {
    }

    void SetUp() override
    {
        StartPageApp(PagePath);
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        RegisterContentTypeView<TTestDesigner>();
        RegisterContentTypeView<TTestRecordDlg>();
        SetShowModalForm([this](QDialog &AForm) { return Answer(AForm); });
        FServer.Reset();
    }
    void TearDown() override
    {
        TTestDesigner::Components.clear();
        TOrviTemplateDesignerHooks::PrivilegeEditor = {};
        TOrviTemplateDesignerHooks::FieldSelector = {};
        TOrviTemplateDesignerHooks::ClientFormulaEditor = {};
        TOrviTemplateDesignerHooks::FormOpener = {};
        TOrviTemplateDesignerHooks::BizFormulaManager = {};
        TOrviDataSpecHelper::SetSelectViewMaker({});
        SetShowModalForm({});
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        StopPageApp();
    }

    // The view the registry makes for the server's answer to APath, loaded
    // with it; a failed load leaves its exception in FOpenError.
    template <class TView>
    std::unique_ptr<TView> Open(const QString &APath)
    {
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(APath), QString(), response);
        const TOrviViewClass *viewClass = TOrviContentTypeMapViewRegister::FindViewClass(response.ContentType());
        EXPECT_NE(viewClass, nullptr) << response.ContentType().toStdString();
        if (!viewClass)
            return nullptr;
        std::unique_ptr<TView> view(dynamic_cast<TView *>(viewClass->Create(nullptr)));
        view->InitPageService(FService);
        FOpenError.reset();
        try {
            view->InitView(response, QString());
        } catch (const EOrviException &E) {
            FOpenError = E.Clone();
        }
        return view;
    }
    // The designer page of a template: "/design/<name>?<query>".
    static QString DesignPath(const QString &AName, const QString &AQuery = QString())
    {
        return QStringLiteral("/design/") + QString::fromLatin1(QUrl::toPercentEncoding(AName)) +
               QStringLiteral("?type=") + TOrviProtocol::ParamEncode(TTestDesigner::ContentType()) +
               (AQuery.isEmpty() ? QString() : u'&' + AQuery);
    }
    static QString Param(const QString &AName, const QString &AValue)
    {
        return AName + u'=' + TOrviProtocol::ParamEncode(AValue);
    }
    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/design?") + AQuery); }

    // The requests since the last reset, "METHOD path" decoded, hooks left out.
    QStringList Paths() const
    {
        QStringList paths;
        for (const plat::JsonPtr &request : FServer.Requests()) {
            const QString path = QUrl::fromPercentEncoding(request->GetString(QStringLiteral("path")).toUtf8());
            if (!path.startsWith(QStringLiteral("/_test/")))
                paths << request->GetString(QStringLiteral("method")) + u' ' + path.section(u'?', 0, 0);
        }
        return paths;
    }
    QList<plat::JsonPtr> Posts() const
    {
        QList<plat::JsonPtr> posts;
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString(QStringLiteral("method")) == u"POST")
                posts << request;
        return posts;
    }
    // The broadcasts the page sent, as "type|templateName|formId|catalogId|oldTemplateName".
    QStringList Broadcasts(std::size_t AAtLeast = 0) const
    {
        QStringList texts;
        for (const TProxyMessage &message : Got(FBrowser, BroadcastMsg, AAtLeast)) {
            const plat::JsonPtr json = plat::TJsonNode::Parse(TOrviProtocol::UrlDecode(message.Text()));
            QStringList fields;
            for (const char *key : {"type", "templateName", "formId", "catalogId", "oldTemplateName"})
                fields << json->GetString(QString::fromLatin1(key));
            texts << fields.join(u'|');
        }
        return texts;
    }

    // Records the form's texts and answers with the next queued result
    // (Cancel when none is queued).
    int Answer(QDialog &AForm)
    {
        FShown << DialogTexts(AForm);
        if (FAnswers.empty())
            return mrCancel;
        const int answer = FAnswers.front();
        FAnswers.pop_front();
        return answer;
    }
    bool WasShown(const QString &AText) const
    {
        return std::any_of(FShown.begin(), FShown.end(), [&](const QString &AShown) { return AShown.contains(AText); });
    }
    void ClearShown() { FShown.clear(); }
    // The detail lines of the failed open, its message first.
    QString OpenErrorText() const
    {
        if (!FOpenError)
            return QStringLiteral("(opened)");
        QStringList lines{FOpenError->Message()};
        if (FOpenError->DetailMsgList())
            lines << *FOpenError->DetailMsgList();
        return lines.join(u'\n');
    }

    static inline const QString PagePath = QStringLiteral("/design/销售订单");

    QStringList FShown;
    std::deque<int> FAnswers;
    std::unique_ptr<EOrviException> FOpenError;
};

} // namespace designtemplatetest
