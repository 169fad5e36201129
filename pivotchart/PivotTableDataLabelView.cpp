/*
 * Builds the label dialog in code, fills it from one label and writes the choices back to that
 * label. LoadLabel keeps a pointer to the label, and Confirm writes through it, so LoadLabel must
 * run before Confirm and the label must outlive the view. The subtotal type decides which of two
 * radio panels shows, and that panel's hidden state later tells Confirm whether the type may be
 * written. Execute runs the whole sequence: create, load, show.
 */
#include "PivotTableDataLabelView.h"

#include "OrviMessageLayer.h"
#include "OrviPivotTableConfig.h"
#include "OrviPropDefine.h"
#include "WidgetKit.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace PivotTableDataLabelViewParts {

// The panel must already have a layout, since it is dereferenced here; NewRadioPanel provides one.
QRadioButton *AddRadio(QWidget &APanel, const char *AName, const QString &ACaption)
{
    return WidgetKit::Laid(*APanel.layout(), WidgetKit::Captioned<QRadioButton>(APanel, AName, ACaption));
}

QWidget *NewRadioPanel(QWidget &AParent, const char *AName)
{
    QWidget *panel = WidgetKit::Named<QWidget>(AParent, AName);
    // The layout installs itself on the panel and is owned by it, so the pointer need not be kept.
    new QHBoxLayout(panel);
    return panel;
}

} // namespace PivotTableDataLabelViewParts

TPivotTableDataLabelView::TPivotTableDataLabelView(QWidget *AOwner) : TApiView(AOwner)
{
    using namespace PivotTableDataLabelViewParts;
    SetCaption(QStringLiteral("字段配置"));
    resize(414, 278);
    auto *layout = new QVBoxLayout(this);
    FSrcName = new QLabel(this);
    FSrcName->setObjectName(QStringLiteral("lblSrcName"));
    layout->addWidget(FSrcName);
    auto *nameRow = new QHBoxLayout;
    auto *nameLabel = new QLabel(QStringLiteral("自定义名称:"), this);
    nameLabel->setObjectName(QStringLiteral("lbl1"));
    FName = new QLineEdit(this);
    FName->setObjectName(QStringLiteral("edtName"));
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(FName);
    layout->addLayout(nameRow);

    FPages = new QTabWidget(this);
    FSubtotalPage = new QWidget(FPages);
    FSubtotalPage->setObjectName(QStringLiteral("tsSubtotal"));
    auto *pageLayout = new QVBoxLayout(FSubtotalPage);
    FCalcTypePanel = NewRadioPanel(*FSubtotalPage, "pnlCalcType");
    FAuto = AddRadio(*FCalcTypePanel, "rbAuto", QStringLiteral("自动(&A)"));
    FCustom = AddRadio(*FCalcTypePanel, "rbCustom", QStringLiteral("自定义(&C)"));
    FNone = AddRadio(*FCalcTypePanel, "rbNone", QStringLiteral("无(&E)"));
    FDataTypePanel = NewRadioPanel(*FSubtotalPage, "pnlDataType");
    FFrontRow = AddRadio(*FDataTypePanel, "rbFrontRow", QStringLiteral("前行数值(&F)"));
    FRowCol = AddRadio(*FDataTypePanel, "rbRowCol", QStringLiteral("数值(&C)"));
    FBackRow = AddRadio(*FDataTypePanel, "rbBackRow", QStringLiteral("后行数值(&E)"));
    pageLayout->addWidget(FCalcTypePanel);
    pageLayout->addWidget(FDataTypePanel);
    pageLayout->addWidget(new QLabel(QStringLiteral("计算类型"), FSubtotalPage));
    FCalcType = new QListWidget(FSubtotalPage);
    FCalcType->setObjectName(QStringLiteral("lstCalcType"));
    QStringList calcs;
    TOrviDataLabelHelper::GetCalcList(calcs);
    FCalcType->addItems(calcs);
    pageLayout->addWidget(FCalcType);
    FPages->addTab(FSubtotalPage, QStringLiteral("汇总方式"));
    layout->addWidget(FPages);
    // The two groups are separate choices.
    auto *calcGroup = new QButtonGroup(this);
    for (QRadioButton *button : {FAuto, FCustom, FNone})
        calcGroup->addButton(button);
    auto *dataGroup = new QButtonGroup(this);
    for (QRadioButton *button : {FFrontRow, FRowCol, FBackRow})
        dataGroup->addButton(button);
    FAuto->setChecked(true);
    FFrontRow->setChecked(true);
    // The clicked signal comes from the user and not from setChecked, so code that checks a button
    // has to call UpdateCalcTypeEnabled itself, as LoadLabel does.
    for (QRadioButton *button : {FAuto, FCustom, FNone})
        connect(button, &QRadioButton::clicked, this, [this] { UpdateCalcTypeEnabled(); });

    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("pnl1"));
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->addStretch();
    auto *ok = new QPushButton(QStringLiteral("确定"), buttons);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), buttons);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseDlg(2); });
}

bool TPivotTableDataLabelView::Execute(TOrviPivotTableLabel &ALabel)
{
    const auto view = std::make_unique<TPivotTableDataLabelView>();
    view->LoadLabel(ALabel);
    return view->ShowDlg();
}

// The label is borrowed and only read here. A label without a field shows the prefix with nothing
// after it.
void TPivotTableDataLabelView::LoadLabel(TOrviPivotTableLabel &ALabel)
{
    FLabel = &ALabel;
    FSrcName->setText(QStringLiteral("字段名:") + (ALabel.Field ? ALabel.Field->Caption() : QString()));
    FName->setText(ALabel.Name);
    const TOrviSubtotalConfig &config = ALabel.SubtotalConfig;
    // dstComm marks a label that is not a value label: it gets the choice of calculation, any
    // other type gets the choice of placement.
    const bool isValue = config.SubtotalType != dstComm;
    FCalcTypePanel->setVisible(!isValue);
    FDataTypePanel->setVisible(isValue);
    (config.SubtotalType == dstFrontRowData ? FFrontRow : config.SubtotalType == dstBackRowData ? FBackRow : FRowCol)
        ->setChecked(true);
    // The row has to be set before the branch below, which reads currentRow to tell a custom
    // aggregation from none. With IsAuto false, a function found at row 2 checks FCustom, while an
    // index of -1 leaves no current row and checks FNone.
    FCalcType->setCurrentRow(TOrviDataLabelHelper::GetCalcIndex(config.AggFunc));
    if (config.IsAuto)
        FAuto->setChecked(true);
    else
        (FCalcType->currentRow() >= 0 ? FCustom : FNone)->setChecked(true);
    UpdateCalcTypeEnabled();
}

void TPivotTableDataLabelView::UpdateCalcTypeEnabled()
{
    FCalcType->setEnabled(FCustom->isChecked());
}

// The refusal comes before the first write, so a refused OK leaves the label as it was. Otherwise
// the function is cleared first and filled again only for a custom choice. Automatic and none thus
// both store an empty function and differ only in IsAuto.
void TPivotTableDataLabelView::Confirm()
{
    if (FCustom->isChecked() && FCalcType->currentRow() < 0) {
        FPages->setCurrentWidget(FSubtotalPage);
        ShowHintMsg(QStringLiteral("请选择一个计算方式!"), QStringLiteral("提示"));
        return;
    }
    TOrviSubtotalConfig &config = FLabel->SubtotalConfig;
    FLabel->Name = FName->text();
    config.IsAuto = FAuto->isChecked();
    config.AggFunc.clear();
    if (FCustom->isChecked())
        TOrviDataLabelHelper::GetCalcType(FCalcType->currentRow(), config.AggFunc);
    // isHidden reports the panel's own explicit hiding, whatever its parents' visibility, so it
    // repeats LoadLabel's decision even when the page is not on screen. For a dstComm label the
    // panel is hidden and the type stays dstComm.
    if (!FDataTypePanel->isHidden())
        config.SubtotalType = FFrontRow->isChecked() ? dstFrontRowData : FBackRow->isChecked() ? dstBackRowData : dstRowColData;
    CloseDlg(1);
}
