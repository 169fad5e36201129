// fuzz-libraries: client
//
// Reads the input as a space layout into a layout form with its dock server
// and four named views, realises it and writes it back. A node naming a
// missing view or nested too deep raises Exception; anything else escaping
// or a crash is a fault.

#include "Exception.h"
#include "FuzzApplication.h"
#include "OrviDockIntf.h"
#include "OrviDockServer.h"
#include "OrviDockStyle.h"
#include "OrviSpaceLayoutPersistent.h"
#include "PageContainer.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <vector>

namespace {

class TFuzzUnitForms : public IOrviUnitDockFormList
{
public:
    explicit TFuzzUnitForms(QWidget *AOwner)
    {
        for (const char *name : {"sheet1", "sheet2", "sheet3", "sheet4"}) {
            auto *view = new QWidget(AOwner);
            view->setObjectName(QString::fromLatin1(name));
            FViews.emplace_back(view);
        }
    }
    QWidget *FindUnitDockForm(const QString &AFormName) override
    {
        for (const QPointer<QWidget> &view : FViews)
            if (view && view->objectName() == AFormName)
                return view;
        return nullptr;
    }
    IOrviFormDockObserver *GetDockObserver() override { return nullptr; }

private:
    std::vector<QPointer<QWidget>> FViews;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    const plat::JsonPtr json =
        plat::TJsonNode::Parse(QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    TPageContainer container;
    QWidget owner;
    auto *main = new QWidget(&owner);
    main->setObjectName(QStringLiteral("layoutForm"));
    TOrviDockStyle style;
    auto *server = new TOrviDockServer(main);
    server->SetDockStyle(&style);
    TFuzzUnitForms forms(&owner);
    try {
        TOrviSpaceLayoutPersistent().ReadFromJson(&container, main, &forms, &style, json);
        TOrviSpaceLayoutPersistent().FixedupPosition(main, json);
    } catch (const Exception &) {
    }
    std::vector<QWidget *> spaces{main};
    for (QObject *child : main->children())
        if (auto *window = qobject_cast<QWidget *>(child); window && window->isWindow())
            spaces.push_back(window);
    TOrviSpaceLayoutPersistent().SaveToJson(&container, spaces);
    return 0;
}
