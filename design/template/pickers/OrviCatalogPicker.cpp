/*
 * Leads the user from a catalogue table to one chosen node. Pick checks the table's name field,
 * has EnsureCatalogView supply the cached dialog, and gets the choice back through the dialog's
 * callback. MakeCatalogView does the building without touching a picker instance, so a caller with
 * its own run manager can use it alone.
 */
#include "OrviCatalogPicker.h"

#include "ErrorView.h"
#include "OrviDataSpecResult.h"
#include "OrviFieldMap.h"
#include "OrviMessageLayer.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"
#include "TreeDataListSelectView.h"

TOrviCatalogPicker::TOrviCatalogPicker() = default;

// Defined here, where the held types are complete. Members go in reverse order of declaration, so
// the dialog is freed before the run manager it borrows.
TOrviCatalogPicker::~TOrviCatalogPicker() = default;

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
    // Set anew on each pick, because it writes to this call's own variables.
    FCatalogView->FOnSelect = [&](const QString &ANodeCaption, const QString &ANodeKey) {
        ACaption = ANodeCaption;
        AKey = ANodeKey;
        chosen = true;
    };
    FCatalogView->SetDefValue(ACurrentCaption);
    // A confirmed dialog whose callback never ran counts as no choice.
    return FCatalogView->ShowDlg() && chosen;
}

bool TOrviCatalogPicker::EnsureCatalogView(const TOrviQueryFuncDataSrc &ADataSrc)
{
    if (FCatalogView)
        return true;
    // The manager survives a failed dialog build, so the next pick retries with the same one; the
    // page is handed over once, here.
    if (!FRunSpecManager) {
        FRunSpecManager = std::make_unique<TOrviRunSpecManager>();
        FRunSpecManager->InitBizPageService(FBizPageService);
    }
    FCatalogView = MakeCatalogView(*FRunSpecManager, ADataSrc, QStringLiteral("目录选择"));
    return FCatalogView != nullptr;
}

std::unique_ptr<TTreeDataListSelectView> TOrviCatalogPicker::MakeCatalogView(TOrviRunSpecManager &ARunSpecManager,
                                                                            const TOrviQueryFuncDataSrc &ADataSrc,
                                                                            const QString &ACaption)
{
    try {
        auto view = std::make_unique<TTreeDataListSelectView>();
        view->Init(ARunSpecManager, ADataSrc, nullptr);
        TOrviTreeListSelectSpecResult *spec = view->RunTreeQuery();
        if (!spec)
            return nullptr;
        view->SetCaption(ACaption);
        view->UpdateView(*spec, false);
        return view;
    } catch (const std::exception &E) {
        ShowException(E);
        return nullptr;
    }
}
