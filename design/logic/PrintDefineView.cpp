#include "PrintDefineView.h"

#include "GxCustomDataGrid.h"
#include "OrviCallerIntf.h"
#include "OrviPrintItemConfigViewController.h"
#include "OrviPrintProcedures.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviSession.h"
#include "WidgetKit.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace PrintDefineViewP {

const QString UserCustomCaption = QStringLiteral("让用户选择");

} // namespace PrintDefineViewP

using PrintDefineViewP::UserCustomCaption;

TPrintDefineView::TPrintDefineView(QWidget *AOwner)
    : TParamProcedureView(AOwner), OpenUrl([](const QUrl &AUrl) { return QDesktopServices::openUrl(AUrl); })
{
    using WidgetKit::Captioned;
    using WidgetKit::Named;
    setWindowTitle(QStringLiteral("自定义打印"));
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtCaption);
    edtBtnDocumentName = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("文档名"),
                                                                      "edtBtnDocumentName", "btnDocumentName");
    WidgetKit::OnDoubleClick(*edtBtnDocumentName,
                                        [this] { findChild<QToolButton *>(QStringLiteral("btnDocumentName"))->click(); });
    edtBtnPrinterLabel = Named<QLineEdit>(*this, "edtBtnPrinterLabel");
    layout()->addWidget(WidgetKit::Row(
        *this, "pnlPrinterLabel", {WidgetKit::Label(*this, QStringLiteral("打印机标签")), edtBtnPrinterLabel}));
    WidgetKit::OnDoubleClick(*edtBtnPrinterLabel, [this] { OpenPrinterConfigFolder(); });
    CreateSheetPanel();
    cbbPrintType = Named<QComboBox>(*this, "cbbPrintType");
    cbbPrintType->addItems({QStringLiteral("自动连续打印"), UserCustomCaption});
    layout()->addWidget(WidgetKit::Row(
        *this, "pnlPrintType", {WidgetKit::Label(*this, QStringLiteral("打印方式")), cbbPrintType}));
    chkIsShowPrintDlg = Captioned<QCheckBox>(*this, "chkIsShowPrintDlg", QStringLiteral("显示打印对话框"));
    layout()->addWidget(chkIsShowPrintDlg);
    const auto changed = [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); };
    connect(edtBtnPrinterLabel, &QLineEdit::textChanged, this, changed);
    connect(cbbPrintType, &QComboBox::currentIndexChanged, this, changed);
    connect(chkIsShowPrintDlg, &QCheckBox::toggled, this, changed);
}

TPrintDefineView::~TPrintDefineView() = default;

void TPrintDefineView::CreateSheetPanel()
{
    using WidgetKit::Captioned;
    pnlGrid = WidgetKit::Named<QWidget>(*this, "pnlGrid");
    auto *panel = new QVBoxLayout(pnlGrid);
    panel->setContentsMargins(0, 0, 0, 0);
    auto *bar = WidgetKit::Named<QToolBar>(*pnlGrid, "tbrGrid");
    bar->addWidget(WidgetKit::Label(*bar, QStringLiteral("需打印的表格")));
    auto *remove = Captioned<QToolButton>(*bar, "btnDelete", QStringLiteral("删除"));
    auto *up = Captioned<QToolButton>(*bar, "btnUp", QStringLiteral("上移"));
    auto *down = Captioned<QToolButton>(*bar, "btnDown", QStringLiteral("下移"));
    for (QToolButton *button : {remove, up, down})
        bar->addWidget(button);
    panel->addWidget(bar);
    gridPrint = WidgetKit::ColumnGrid(*pnlGrid, "gridPrint",
                                                 {{"viewArea", u"表格", cellDropDownList, 160},
                                                  {"pageNumber", u"起始页号", cellComboBox, 100}});
    panel->addWidget(gridPrint, 1);
    static_cast<QVBoxLayout *>(layout())->addWidget(pnlGrid, 1);
    FPrintItemViewController = std::make_unique<TOrviPrintItemConfigViewController>(*this, *gridPrint);
    connect(remove, &QToolButton::clicked, this, [this] { FPrintItemViewController->RemoveSelectRowData(); });
    connect(up, &QToolButton::clicked, this, [this] { FPrintItemViewController->MoveUpSelectRow(); });
    connect(down, &QToolButton::clicked, this, [this] { FPrintItemViewController->MoveDownSelectRow(); });
}

void TPrintDefineView::SetCaller(IOrviCaller *ACaller)
{
    TParamProcedureView::SetCaller(ACaller);
    auto *layoutInfo = dynamic_cast<IOrviFormLayoutInfo *>(ACaller);
    pnlGrid->setEnabled(layoutInfo != nullptr);
    cbbPrintType->setEnabled(layoutInfo != nullptr);
    if (layoutInfo)
        FPrintItemViewController->InitGridNameList(*layoutInfo);
}

void TPrintDefineView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviPrintDefine &>(AProcedure);
    FPrintItemViewController->InitPrintItemList(FOperateProcedure->PrintItemConfigList);
}

void TPrintDefineView::InnerInitView()
{
    edtCaption->setText(FOperateProcedure->Caption);
    edtBtnDocumentName->setText(FOperateProcedure->DocumentName);
    edtBtnPrinterLabel->setText(FOperateProcedure->PrinterLabel);
    if (pnlGrid->isEnabled())
        FPrintItemViewController->Update();
    cbbPrintType->setCurrentIndex(FOperateProcedure->PrintType == ptUserCustom ? 1 : 0);
    chkIsShowPrintDlg->setChecked(!FOperateProcedure->IsNotShowPrintDlg);
}

void TPrintDefineView::OpenPrinterConfigFolder()
{
    const TspRef<IOrviSessionInfo> session = GetBizPageService().CreateSessionInfo();
    const QString file = TOrviLocalPrinterConfig::GetPrinterConfigFile(*session);
    OpenUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

bool TPrintDefineView::CheckSave()
{
    return FPrintItemViewController->Check();
}

QObject *TPrintDefineView::Save()
{
    FOperateProcedure->Caption = edtCaption->text();
    FOperateProcedure->DocumentName = edtBtnDocumentName->text().trimmed();
    FOperateProcedure->PrinterLabel = edtBtnPrinterLabel->text().trimmed();
    FOperateProcedure->IsNotShowPrintDlg = !chkIsShowPrintDlg->isChecked();
    FOperateProcedure->PrintType = cbbPrintType->currentText() == UserCustomCaption ? ptUserCustom : ptSequence;
    DoChanged();
    return nullptr;
}
