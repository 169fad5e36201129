#include "OrviCatalogPicker.h"

#include "ErrorView.h"
#include "OrviDataSpecResult.h"
#include "OrviFieldMap.h"
#include "OrviMessageLayer.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"

namespace OrviCatalogPickerP {

TOrviCatalogPicker::TTreeSelectViewMaker &Maker()
{
    static TOrviCatalogPicker::TTreeSelectViewMaker maker;
    return maker;
}

} // namespace OrviCatalogPickerP

TOrviCatalogPicker::TOrviCatalogPicker(QWidget *AOwner) : FOwner(AOwner) {}

TOrviCatalogPicker::~TOrviCatalogPicker() = default;

void TOrviCatalogPicker::SetTreeSelectViewMaker(TTreeSelectViewMaker AMaker)
{
    OrviCatalogPickerP::Maker() = std::move(AMaker);
}

bool TOrviCatalogPicker::Pick(const TOrviTableMap *ACatalogTableMap, const QString &ACurrentCaption,
                              QString &ACaption, QString &AKey)
{
    const auto *nameField =
        ACatalogTableMap ? dynamic_cast<const TOrviFieldMap *>(ACatalogTableMap->FindFieldByName(QStringLiteral("m_name")))
                         : nullptr;
    if (!nameField) {
        ShowHintMsg(QStringLiteral("目录树表中Name数据项为空, 请检查!"), QStringLiteral("提示"));
        return false;
    }
    if (!nameField->HasSpec()) {
        ShowWarningMsg(QStringLiteral("目录树Name数据项未绑定数据接口，请检查!"), QStringLiteral("警告"));
        return false;
    }
    if (!EnsureCatalogView(*nameField->SpecMap()->DataSrc()))
        return false;
    bool chosen = false;
    FCatalogView->OnSelect = [&](const QString &ANodeCaption, const QString &ANodeKey) {
        ACaption = ANodeCaption;
        AKey = ANodeKey;
        chosen = true;
    };
    FCatalogView->SetDefValue(ACurrentCaption);
    return FCatalogView->ShowDlg() && chosen;
}

bool TOrviCatalogPicker::EnsureCatalogView(const TOrviQueryFuncDataSrc &ADataSrc)
{
    if (FCatalogView)
        return true;
    if (!OrviCatalogPickerP::Maker())
        return false;
    if (!FRunSpecManager) {
        FRunSpecManager = std::make_unique<TOrviRunSpecManager>();
        FRunSpecManager->InitBizPageService(FBizPageService);
    }
    try {
        TOrviTreeListSelectSpecResult *spec = FRunSpecManager->GetTreeListSelectSpec(ADataSrc, QString());
        if (!spec)
            return false;
        std::unique_ptr<IOrviTreeSelectView> view = OrviCatalogPickerP::Maker()(FOwner, *FRunSpecManager, ADataSrc);
        view->SetCaption(QStringLiteral("目录选择"));
        view->UpdateView(*spec);
        FCatalogView = std::move(view);
    } catch (const std::exception &E) {
        ShowException(E);
        return false;
    }
    return true;
}
