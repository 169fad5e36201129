#pragma once
// The folder page of the local platform server's demo application, opened
// as its page process shows it: the view in a page of the test's page
// application, whose browser window records what the page asks of it. The
// page's questions and messages are recorded with their details and
// answered from the spy's queue. The navigation view embeds the demo's
// order list, whose page stands in for the list view.

#include "FolderToolBarKit.h"
#include "OrviBizContentProcess.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviCatalogTree.h"
#include "OrviCopyData.h"
#include "OrviFolderHistory.h"
#include "OrviFolderView.h"
#include "OrviFolderViewTypeBuffer.h"
#include "OrviFormActionExecutor.h"
#include "OrviHotControl.h"
#include "OrviLabel.h"
#include "OrviMessageLayer.h"
#include "OrviMessages.h"
#include "NetViewsModalSpy.h"
#include "OrviProtocol.h"
#include "OrviNetResponse.h"
#include "ResourceManager.h"
#include "pageapp/PageAppTestBed.h"

#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <memory>

namespace folderstest {

// The order list in the navigation view; with Failing set its loading fails.
class TOrderListPage : public TOrviBizView
{
    Q_OBJECT
public:
    using TOrviBizView::TOrviBizView;
    static QString ContentType() { return QStringLiteral("application/x-orvi-list-form+json"); }
    static inline bool Failing = false;

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override
    {
        if (Failing)
            throw EOrviException(QStringLiteral("列表加载失败"));
    }
};

class TFolderViewTest : public TPageAppTestBed
{
protected:
    TFolderViewTest() : TPageAppTestBed(quilltest::TServerData::Demo) {}

    void SetUp() override
    {
        StartPageApp(QStringLiteral("/app/folders"));
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        RegisterContentTypeView<TOrderListPage>();
        TOrderListPage::Failing = false;
        TOrviFolderViewTypeBuffer::FolderViewTypeBuffer().clear();
        FModal = std::make_unique<netviewstest::TModalSpy>();
        FModal->WithDetails = true;
        FServer.Reset();
    }
    void TearDown() override
    {
        FView.reset();
        FModal.reset();
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        TOrviFolderViewTypeBuffer::FolderViewTypeBuffer().clear();
        StopPageApp();
    }

    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/folderpage?") + AQuery); }
    TFolderView &Open(const QString &ABookmark = QString())
    {
        FView.reset();
        const QString url = FServer.Url(QStringLiteral("/app/folders"));
        FService = FManager.GetPageService(url, nullptr);
        FView = std::make_unique<TFolderView>();
        FView->InitPageService(FService);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, url, QString(), response);
        FView->InitView(response, ABookmark);
        FView->InitPageEvents(FApp->Events);
        FView->show();
        QCoreApplication::processEvents();
        FServer.Reset();
        return *FView;
    }

    // What the tiles show, in order.
    QStringList Tiles() const
    {
        QStringList captions;
        for (TOrviHotControl *tile : FView->Tiles())
            captions << static_cast<TOrviLabel *>(tile->FindControlByName(QStringLiteral("文件夹标题")))->Text();
        return captions;
    }
    TOrviHotControl *Tile(const QString &ACaption) const
    {
        for (TOrviHotControl *tile : FView->Tiles())
            if (FView->NodeOf(tile)->Caption() == ACaption)
                return tile;
        return nullptr;
    }
    TOrviCatalogNode *Node(const QString &ACaption) const { return FView->NodeOf(Tile(ACaption)); }
    TOrviCatalogNode *Folder(const QString &ACaption) const
    {
        return FView->FolderTree().FindFolderNodeByCaption(ACaption);
    }
    // A click on the tile, which selects it.
    void Click(const QString &ACaption) const { Tile(ACaption)->Click(); }
    void DoubleClick(const QString &ACaption) const
    {
        Tile(ACaption)->Click();
        Tile(ACaption)->DoubleClick();
    }
    // The visible toolbar buttons' captions, an image or drop-down button as "[]".
    QStringList Buttons() const
    {
        QStringList captions;
        for (int i = 0; i < FView->ToolBar().Count(); ++i)
            if (const TOrviToolBarBtn *btn = FView->ToolBar().Btns(i); btn->Visible())
                captions << (btn->Caption().isEmpty() ? QStringLiteral("[]") : btn->Caption());
        return captions;
    }
    QStringList History(bool IsForward) const
    {
        QStringList history;
        FView->FolderHistory().GetHistory(IsForward, history);
        return history;
    }
    // The addresses the page asked its browser window to open with that
    // message, "address|target|bookmark", once the posted work ran.
    QStringList Opened(plat::UINT AMsg = orviMsg::ActivatePage) const
    {
        QCoreApplication::processEvents();
        QStringList opened;
        for (const TProxyMessage &message : Got(FBrowser, AMsg, 0)) {
            const QStringList lines = DecodeCopyDataLines(message.Text());
            opened << QUrl::fromPercentEncoding(lines.value(0).toUtf8()) + u'|' + lines.value(1) + u'|'
                          + lines.value(2);
        }
        return opened;
    }
    // The broadcasts the page sent, as "type|templateName|formId", waiting
    // a little for AAtLeast of them.
    QStringList Broadcasts(std::size_t AAtLeast = 0) const
    {
        QStringList texts;
        for (const TProxyMessage &message : Got(FBrowser, orviMsg::Broadcast, AAtLeast)) {
            const plat::JsonPtr json = plat::TJsonNode::Parse(TOrviProtocol::UrlDecode(message.Text()));
            texts << json->GetString(QStringLiteral("type")) + u'|' + json->GetString(QStringLiteral("templateName"))
                         + u'|' + json->GetString(QStringLiteral("formId"));
        }
        return texts;
    }

    TFolderDocumentLibraries FLibraries;
    const TResourceManager FResources;
    std::unique_ptr<TFolderView> FView;
    std::unique_ptr<netviewstest::TModalSpy> FModal;
};

} // namespace folderstest
