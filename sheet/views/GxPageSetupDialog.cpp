/*
 * Wraps the page-setup pages in a fixed-size modal window and moves settings in and out of them.
 * The page-setup Execute loads the controls, shows the window and reads the controls back after
 * acceptance. The printer Execute feeds it a temporary setup, so both share one path and a
 * cancelled dialog leaves the caller's object as it was.
 */
#include "GxPageSetupDialog.h"

#include "GxCustomGridPrinter.h"
#include "GxCustomPageSetup.h"
#include "GxPageSetupPages.h"
#include "GxSheetDialogHooks.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TGxPageSetupDialog::TGxPageSetupDialog(QWidget *AParent) : QDialog(AParent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("页面设置"));
    auto *layout = new QVBoxLayout(this);
    FPages = new TGxPageSetupPages(this);
    layout->addWidget(FPages);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    // When CheckInputs returns false the dialog stays open, so the values can be corrected before
    // GetPageSetup reads them.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (FPages->CheckInputs())
            accept();
    });
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(537, 323);
}

TGxPageSetupDialog::~TGxPageSetupDialog() = default;

bool TGxPageSetupDialog::Execute(TGxCustomPageSetup &APageSetup)
{
    TGxPageSetupDialog dialog;
    dialog.Pages().InitPageSetup(APageSetup);
    if (ShowSheetDialogModal(dialog) != QDialog::Accepted)
        return false;
    // The controls must be read here, while the local dialog still exists.
    dialog.Pages().GetPageSetup(APageSetup);
    return true;
}

bool TGxPageSetupDialog::Execute(TGxCustomGridPrinter &APrinter)
{
    TGxCustomPageSetup setup;
    // The inner call writes to this copy, and the printer takes it over after OK.
    setup.Assign(APrinter);
    if (!Execute(setup))
        return false;
    APrinter.Assign(setup);
    return true;
}
