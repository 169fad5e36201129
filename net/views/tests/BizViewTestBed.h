#pragma once
// A business page in a test: a page application talking to recording
// browser and main windows, its page service at an address of the local
// platform server, and a small business view on it whose data, style data
// and resource rules the test sets (the rules by default the server's).

#include "OrviBizObject.h"
#include "OrviBizView.h"
#include "OrviCopyData.h"
#include "OrviException.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "OrviProtocol.h"
#include "OrviResourceRule.h"
#include "PlatformServer.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace netviewstest {

inline TGxFormulaValue Text(const QString &AText)
{
    TGxFormulaValue value;
    value.ValueType = fvString;
    value.VString = AText;
    return value;
}

// The text under AName as a formula value; false when there is none.
inline bool FindText(const std::map<QString, QString> &AValues, const QString &AName, TGxFormulaValue &AValue)
{
    const auto found = AValues.find(AName);
    if (found == AValues.end())
        return false;
    AValue = Text(found->second);
    return true;
}

// The business view with its data, style data and resource rules set by
// the test; its address is its page's.
class TTestBizView : public TOrviBizView
{
public:
    using TOrviBizView::GetFullUrl;

    bool FindData(const QString &AName, TGxFormulaValue &AData) override { return FindText(Data, AName, AData); }
    std::unique_ptr<QIODevice> GetStyleStream(const QString &AName, QString &AContentType,
                                              QString &AFileName) override
    {
        AFileName = StyleFileName;
        AContentType = StyleContentType;
        StyleAsked = AName;
        auto stream = std::make_unique<QBuffer>();
        stream->setData(Style);
        stream->open(QIODevice::ReadOnly);
        return stream;
    }
    QString GetResourceRule(const QString &ARuleName) override { return Rules.GetRuleUrl(ARuleName); }
    QString GetFullUrl() override { return GetPageService() ? GetPageService()->FullUrl() : QString(); }

    std::map<QString, QString> Data;
    QByteArray Style = "style-bytes";
    QString StyleFileName = QStringLiteral("form.xlsx");
    QString StyleContentType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    QString StyleAsked;
    TOrviResourceRule Rules;

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

// A record that answers its properties from a map.
class TTriggerObject : public TOrviBizObject
{
public:
    TTriggerObject() : TOrviBizObject(nullptr) {}

    bool FindPropValue(const QString &ACaption, TGxFormulaValue &AValue) override
    {
        return FindText(Props, ACaption, AValue);
    }
    TOrviBizObjectSet *OwnerSet() const override { return nullptr; }
    QString GetPath() const override { return QString(); }

    std::map<QString, QString> Props;

protected:
    std::unique_ptr<TOrviBizCell> CreateCtrlBizCell(TOrviBizField *) override { return nullptr; }
};

class TBizViewTestBed : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(PagePath);
        FView.InitPageService(FService);
        FView.Rules.ReadFromJson(FServer.Get("/_test/resource-rule")->Get("resourceRule"));
        FServer.Reset();
    }
    void TearDown() override
    {
        StopPageApp();
    }

    // What the page application sent the browser window: the lines of each
    // message of that number, waiting a little until there are AAtLeast.
    std::vector<QStringList> BrowserGot(plat::UINT AMsg, std::size_t AAtLeast = 0) const
    {
        std::vector<QStringList> lines;
        for (const TProxyMessage &message : Got(FBrowser, AMsg, AAtLeast))
            lines.push_back(DecodeCopyDataLines(message.Text()));
        return lines;
    }
    // The text of each message of that number.
    std::vector<QString> BrowserTexts(plat::UINT AMsg, std::size_t AAtLeast = 0) const
    {
        std::vector<QString> texts;
        for (const TProxyMessage &message : Got(FBrowser, AMsg, AAtLeast))
            texts.push_back(TOrviProtocol::UrlDecode(message.Text()));
        return texts;
    }

    // The page's address on the server: a form record of template 订单.
    static inline const QString PagePath = QStringLiteral("/app/订单/5001");

    TTestBizView FView;
};

} // namespace netviewstest
