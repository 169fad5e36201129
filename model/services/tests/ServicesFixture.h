#pragma once
// A page of the local platform server's application (the form 5001 of
// 销售订单) in a page process: its page service and resource rules as the
// business page-service record the services are given, recording browser
// and main windows, a recording reporter, and modal forms recorded by
// their texts instead of shown.

#include "OrviCopyData.h"
#include "OrviException.h"
#include "OrviModalForm.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "OrviReporter.h"
#include "OrviResourceRule.h"
#include "PlatformServer.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <Exception.h>
#include <JsonNode.h>

#include <QtCore/QUrl>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace servicestest {

class TServicesFixture : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(PagePath);
        FRules.ReadFromJson(FServer.Get(QStringLiteral("/app/testview/page"))->Get(QStringLiteral("resourceRule")));
        FBizPageService.Init(FServer.Url(PagePath), &FRules, FService);
        SetShowModalForm([this](QDialog &AForm) { return RecordModal(AForm); });
        FServer.Reset();
    }
    void TearDown() override
    {
        SetShowModalForm({});
        StopPageApp();
    }

    // Sets hooks of the server's data interfaces ("answer=empty", "delayMs=300"...).
    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/datainterfaces?") + AQuery); }
    // The raw (still encoded) paths of the requests since the last reset.
    QStringList RawPaths() const
    {
        QStringList paths;
        for (const plat::JsonPtr &request : FServer.Requests())
            if (!request->GetString(QStringLiteral("path")).startsWith(QStringLiteral("/_test/")))
                paths << request->GetString(QStringLiteral("method")) + u' ' +
                             request->GetString(QStringLiteral("path"));
        return paths;
    }
    // The same decoded.
    QStringList Paths() const
    {
        QStringList paths;
        for (const QString &path : RawPaths())
            paths << QUrl::fromPercentEncoding(path.toUtf8());
        return paths;
    }
    // The addresses the browser was asked to open in new pages.
    QStringList OpenedPages(std::size_t AAtLeast) const
    {
        QStringList urls;
        for (const TProxyMessage &message : Got(FBrowser, NewPageMessage, AAtLeast))
            urls << DecodeCopyDataLines(message.Text()).value(0);
        return urls;
    }

    int RecordModal(QDialog &AForm)
    {
        QStringList texts{AForm.windowTitle()};
        for (const QLabel *label : AForm.findChildren<QLabel *>())
            texts << label->text();
        for (const QPlainTextEdit *edit : AForm.findChildren<QPlainTextEdit *>())
            texts << edit->toPlainText();
        FShown << texts.join(u'|');
        return 2;
    }

    static inline const QString PagePath = QStringLiteral("/app/销售订单/5001");
    static constexpr plat::UINT NewPageMessage = 1148;

    TOrviResourceRule FRules;
    TOrviBizPageService FBizPageService;
    TOrviRecordingReporter FReporter;
    TOrviReporterScope FReporterScope{FReporter};
    QStringList FShown;
};

} // namespace servicestest
