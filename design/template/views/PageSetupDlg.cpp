/*
 * Runs the page setup dialog of a designed form: the shared pages, two extra macro inserts and the
 * confirm buttons. Execute passes the macro definer and the page setup in, shows the dialog, and
 * writes the settings back after a confirmed close. The inserts put their text into the active
 * cell of the pages, and without a definer they are hidden and do nothing.
 */
#include "PageSetupDlg.h"

#include "GxCustomPageSetup.h"
#include "GxPageSetupPages.h"
#include "OrviDlgButtons.h"
#include "OrviMacroDefiner.h"
#include "OrviMessageLayer.h"
#include "WidgetKit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace PageSetupDlgParts {

// Column of the first macro insert, after "页号", "日期", "时间", "页数".
constexpr int FirstMacroColumn = 4;

QPushButton *NewInsertButton(QWidget &APage, const char *AName, const char *ACaption, int AColumn)
{
    auto *button = WidgetKit::Captioned<QPushButton>(APage, AName, QString::fromUtf8(ACaption));
    // The cast is unchecked: the page's layout must be a QGridLayout.
    static_cast<QGridLayout *>(APage.layout())->addWidget(button, TGxPageSetupPages::InsertButtonRow, AColumn);
    return button;
}

} // namespace PageSetupDlgParts

using namespace PageSetupDlgParts;

TPageSetupDlg::TPageSetupDlg(QWidget *AOwner) : TOrviBaseDlg(AOwner)
{
    setWindowTitle(QStringLiteral("页面设置"));
    auto *layout = new QVBoxLayout(this);
    FPages = new TGxPageSetupPages(this);
    layout->addWidget(FPages);
    QWidget &page = *FPages->HeadFootPage();
    // The report's name is no macro of a designed form.
    page.findChild<QPushButton *>(QStringLiteral("btnAddPageName"))->hide();
    btnAddCustomMacro = NewInsertButton(page, "btnAddCustomMacro", "自定义表达式", FirstMacroColumn);
    connect(btnAddCustomMacro, &QPushButton::clicked, this, [this] { InsertCustomMacro(); });
    btnFormData = NewInsertButton(page, "btnFormData", "表单数据", FirstMacroColumn + 1);
    pmFormData = new QMenu(btnFormData);
    pmFormData->setObjectName(QStringLiteral("pmFormData"));
    // Filled at each opening, so the menu shows the fields the definer reports at that moment.
    connect(pmFormData, &QMenu::aboutToShow, this, [this] { FillFormMacroMenu(); });
    btnFormData->setMenu(pmFormData);
    auto *buttons = new QWidget(this);
    buttons->setLayout(new QHBoxLayout);
    static_cast<QHBoxLayout *>(buttons->layout())->addStretch();
    connect(OrviAddPushButton(*buttons, QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this,
            [this] {
                // A failed check skips done, which leaves the dialog open with its inputs.
                if (CheckPrinterSetting())
                    done(mrOk);
            });
    connect(OrviAddPushButton(*buttons, QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked,
            this, [this] { done(mrCancel); });
    layout->addWidget(buttons);
    resize(537, 360);
    // Comes last because it needs both insert buttons to exist; they stay hidden until a definer
    // is given.
    InitMacroDefiner(nullptr);
}

TPageSetupDlg::~TPageSetupDlg() = default;

bool TPageSetupDlg::Execute(IOrviMacroDefiner *AMacroDefiner, TGxCustomPageSetup &APageSetup)
{
    TPageSetupDlg dialog;
    dialog.InitMacroDefiner(AMacroDefiner);
    dialog.InitPageSetup(APageSetup);
    if (!dialog.ShowDlg())
        return false;
    // Reached after a confirmed dialog alone, so cancelling leaves APageSetup unwritten.
    dialog.SavePageSetup(APageSetup);
    return true;
}

void TPageSetupDlg::InitMacroDefiner(IOrviMacroDefiner *AMacroDefiner)
{
    FMacroDefiner = AMacroDefiner;
    btnAddCustomMacro->setVisible(AMacroDefiner);
    btnFormData->setVisible(AMacroDefiner);
}

void TPageSetupDlg::InitPageSetup(TGxCustomPageSetup &APageSetup)
{
    FPages->InitPageSetup(APageSetup);
}

void TPageSetupDlg::SavePageSetup(TGxCustomPageSetup &APageSetup)
{
    FPages->GetPageSetup(APageSetup);
}

bool TPageSetupDlg::CheckPrinterSetting()
{
    return FPages->CheckInputs();
}

void TPageSetupDlg::InsertCustomMacro()
{
    QString macro;
    // The expression "a+b" is inserted as "&[a+b]"; a cancelled or empty expression inserts
    // nothing.
    if (FMacroDefiner && FMacroDefiner->GetMacro(macro))
        FPages->InsertIntoActiveCell(QStringLiteral("&[%1]").arg(macro));
}

// One item per field of the form, inserting "<name>:&[<prefix><name>]".
void TPageSetupDlg::FillFormMacroMenu()
{
    // Clearing also deletes the menu's own actions, and their connections go with them, so
    // repeated openings do not pile up items.
    pmFormData->clear();
    if (!FMacroDefiner)
        return;
    QStringList names;
    FMacroDefiner->GetFormMacroList(names);
    const QString prefix = FMacroDefiner->GetFormMacroPrefix();
    for (const QString &name : names) {
        QAction *item = pmFormData->addAction(name);
        item->setToolTip(name);
        // Name and prefix are captured by copy, as the locals are gone when the item is clicked.
        // With the prefix "本表单." the field "数量" inserts "数量:&[本表单.数量]". The three texts are
        // replaced in one pass, so a "%2" within a name stays as it is.
        connect(item, &QAction::triggered, this,
                [this, name, prefix] { FPages->InsertIntoActiveCell(QStringLiteral("%1:&[%2%3]").arg(name, prefix, name)); });
    }
}
