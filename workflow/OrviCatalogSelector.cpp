/*
 * Opens a tree dialog for choosing a catalogue and passes the choice on through a callback. Init
 * supplies the table map and must come before Select, which checks the configuration, creates what
 * is lacking and shows the dialog.
 */
#include "OrviCatalogSelector.h"

#include "OrviCatalogPicker.h"
#include "OrviFieldMap.h"
#include "OrviMessageLayer.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"
#include "TreeDataListSelectView.h"

TOrviCatalogSelector::TOrviCatalogSelector() = default;

TOrviCatalogSelector::~TOrviCatalogSelector() = default;

void TOrviCatalogSelector::Init(TOrviTableMap &ACatalogTableMap, TOrviRunSpecManager *ARunSpecManager)
{
    FCatalogTableMap = &ACatalogTableMap;
    FRunSpecManager = ARunSpecManager;
}

void TOrviCatalogSelector::Select(const QString &ADefaultId)
{
    // Select without a prior Init takes the same path as a table lacking the field.
    const auto *nameField = FCatalogTableMap ? FCatalogTableMap->FindFieldMap(QStringLiteral("m_name")) : nullptr;
    if (!nameField) {
        ShowHintMsg(QStringLiteral("目录树表中Name字段为空, 请检查!"), QStringLiteral("提示"));
        return;
    }
    if (!nameField->HasSpec()) {
        ShowWarningMsg(QStringLiteral("目录树Name字段未绑定数据接口，请检查!"), QStringLiteral("警告"));
        return;
    }
    if (!FRunSpecManager) {
        FOwnRunSpecManager = std::make_unique<TOrviRunSpecManager>();
        FOwnRunSpecManager->InitBizPageService(FBizPageService);
        // From here on the pointer is set, so later calls reuse this manager instead of making
        // another.
        FRunSpecManager = FOwnRunSpecManager.get();
    }
    if (!FCatalogView)
        FCatalogView = TOrviCatalogPicker::MakeCatalogView(*FRunSpecManager, *nameField->SpecMap()->DataSrc(),
                                                           QStringLiteral("树形列表"));
    if (!FCatalogView)
        return;
    // OnSelectCatalog is read when a choice is made, so it may be assigned or replaced after the
    // dialog was built.
    FCatalogView->FOnSelect = [this](const QString &ACaption, const QString &AId) {
        if (OnSelectCatalog)
            OnSelectCatalog(ACaption, AId);
    };
    FCatalogView->SetDefValue(ADefaultId);
    FCatalogView->ShowDlg();
}
