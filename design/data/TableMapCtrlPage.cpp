/*
 * Builds the tab of five check boxes that edit the control configuration of the current field. A
 * click goes through FPages.Guarded to that field, writes one setting and marks the editor
 * changed; Refresh goes the other way and copies the settings into the boxes. The boxes hold no
 * state of their own between the two, so Refresh has to run whenever another field becomes
 * current.
 */
#include "TableMapCtrlPage.h"

#include "OrviFieldMap.h"
#include "TableMapFieldPages.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

TTableMapCtrlPage::TTableMapCtrlPage(TTableMapFieldPages &APages, QTabWidget &APageControl)
    : FPages(APages), FPage(std::make_unique<QWidget>())
{
    using WidgetKit::Captioned;
    QWidget &page = *FPage;
    page.setObjectName(QStringLiteral("tsFieldCtrl"));
    chkNextByReturn = Captioned<QCheckBox>(page, "chkNextByReturn", QStringLiteral("回车时，选择框不移动"));
    chkHideSelectionBox = Captioned<QCheckBox>(page, "chkHideSelectionBox", QStringLiteral("不显示选择框"));
    chkNotShowVK = Captioned<QCheckBox>(page, "chkNotShowVK", QStringLiteral("不显示软键盘"));
    chkOndemandShow = Captioned<QCheckBox>(page, "chkOndemandShow", QStringLiteral("按需显示（有数据时才显示）"));
    chkSmartHide = Captioned<QCheckBox>(page, "chkSmartHide", QStringLiteral("手机端不显示"));
    auto *layout = new QVBoxLayout(&page);
    // Wires a box to the setter for its setting. It listens to clicked, which setChecked does not
    // emit, so Refresh never writes back what it shows.
    const auto stored = [this](QCheckBox *ABox, std::function<void(TOrviFieldControlConfig &, bool)> AStore) {
        QObject::connect(ABox, &QCheckBox::clicked, FPage.get(), [this, AStore](bool AChecked) {
            FPages.Guarded([&](TOrviFieldMap &AField) {
                AStore(AField.ControlConfig(), AChecked);
                FPages.Changed();
            });
        });
    };
    // The one setting that is not a bool: unticking stores cmdDef, and Refresh shows any value
    // other than cmdImmovable as unticked.
    stored(chkNextByReturn, [](TOrviFieldControlConfig &AConfig, bool AChecked) {
        AConfig.NextByReturn = AChecked ? cmdImmovable : cmdDef;
    });
    stored(chkHideSelectionBox, [](TOrviFieldControlConfig &AConfig, bool AChecked) { AConfig.HideSelectionBox = AChecked; });
    stored(chkNotShowVK, [](TOrviFieldControlConfig &AConfig, bool AChecked) { AConfig.IsNotShowVK = AChecked; });
    stored(chkOndemandShow, [](TOrviFieldControlConfig &AConfig, bool AChecked) { AConfig.OndemandShow = AChecked; });
    stored(chkSmartHide, [](TOrviFieldControlConfig &AConfig, bool AChecked) { AConfig.SmartHide = AChecked; });
    for (QCheckBox *box : {chkNextByReturn, chkHideSelectionBox, chkNotShowVK, chkOndemandShow, chkSmartHide})
        layout->addWidget(box);
    layout->addStretch();
    // addTab makes the page a child of the tab control while FPage still owns it, so this object
    // must be destroyed before the tab control.
    APageControl.addTab(&page, QStringLiteral("控制属性"));
}

TTableMapCtrlPage::~TTableMapCtrlPage() = default;

// A null field disables the page and clears every box, so nothing of the previous field stays
// visible.
void TTableMapCtrlPage::Refresh(const TOrviFieldMap *AField)
{
    FPage->setEnabled(AField != nullptr);
    const TOrviFieldControlConfig *config = AField ? &AField->ControlConfig() : nullptr;
    chkNextByReturn->setChecked(config && config->NextByReturn == cmdImmovable);
    chkHideSelectionBox->setChecked(config && config->HideSelectionBox);
    chkNotShowVK->setChecked(config && config->IsNotShowVK);
    chkOndemandShow->setChecked(config && config->OndemandShow);
    chkSmartHide->setChecked(config && config->SmartHide);
}
