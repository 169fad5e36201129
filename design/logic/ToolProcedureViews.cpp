#include "ToolProcedureViews.h"

#include "ErrorView.h"
#include "OrviBizClass.h"
#include "OrviCatalogSelectView.h"
#include "OrviExportProcedures.h"
#include "OrviFileProcedure.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviFormStateProcedures.h"
#include "OrviMessageLayer.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviPropDefine.h"
#include "OrviRunFileProcedure.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

TCaptionedProcedureView::TCaptionedProcedureView(QWidget *AOwner, const QString &ACaption) : TParamProcedureView(AOwner)
{
    setWindowTitle(ACaption);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtName);
}

void TCaptionedProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FProcedure = &AProcedure;
}

void TCaptionedProcedureView::InnerInitView()
{
    edtName->setText(FProcedure->Caption);
    InitOwnView();
}

QObject *TCaptionedProcedureView::Save()
{
    FProcedure->Caption = edtName->text();
    SaveOwn();
    DoChanged();
    return nullptr;
}

QLineEdit *TCaptionedProcedureView::AddExpressionEdit(const QString &ALabel, const char *AEditName,
                                                      const char *AButtonName)
{
    QLineEdit *result = OrviProcedureViewControls::AddExpressionEdit(*this, ALabel, AEditName, AButtonName);
    OrviProcedureViewControls::EditOnDoubleClick(*result);
    return result;
}

QVBoxLayout &TCaptionedProcedureView::Body() const
{
    return *static_cast<QVBoxLayout *>(layout());
}

TSetFormOptionProcedureView::TSetFormOptionProcedureView(QWidget *AOwner)
    : TCaptionedProcedureViewOf(AOwner, QStringLiteral("改变表单状态"))
{
    cbbFormOption = WidgetKit::Named<QComboBox>(*this, "cbbFormOption");
    cbbFormOption->setMinimumWidth(160);
    layout()->addWidget(
        WidgetKit::Row(*this, "pnlFormOption", {WidgetKit::Label(*this, QStringLiteral("状态数据项")), cbbFormOption}));
    Body().addStretch();
    connect(cbbFormOption, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        if (!UpdateCtrl().IsUpdating())
            OptionChanged(AIndex);
    });
}

void TSetFormOptionProcedureView::InitOwnView()
{
    const auto &procedure = Operated<TOrviSetFormOptionProcedure>();
    cbbFormOption->clear();
    FStateFields.clear();
    cbbFormOption->addItems({QString(), QStringLiteral("锁定")});
    int index = procedure.IsLockOption() ? 1 : 0;
    for (int i = 0; SrcTemplate() && i < SrcTemplate()->GetBasePropDefineCount(); ++i) {
        TOrviField *field = SrcTemplate()->GetBasePropDefine(i);
        if (!field || field->GetFieldKind() != lfkState)
            continue;
        if (field == procedure.StateField())
            index = cbbFormOption->count();
        cbbFormOption->addItem(field->Caption());
        FStateFields.push_back(field);
    }
    cbbFormOption->setCurrentIndex(index);
}

void TSetFormOptionProcedureView::OptionChanged(int AIndex)
{
    auto &procedure = Operated<TOrviSetFormOptionProcedure>();
    if (AIndex >= 2)
        procedure.SetStateField(FStateFields.at(std::size_t(AIndex - 2)));
    else {
        procedure.SetStateField(nullptr);
        procedure.SetIsLockOption(AIndex == 1);
    }
    DoChanged();
}

TOpenCatalogProcedureView::TOpenCatalogProcedureView(QWidget *AOwner)
    : TCaptionedProcedureViewOf(AOwner, QStringLiteral("打开目录"))
{
    const WidgetKit::TButtonEdit catalog = WidgetKit::ButtonEdit(*this, "btnEdtCatalog", "btnCatalog");
    btnEdtCatalog = catalog.Edit;
    layout()->addWidget(WidgetKit::Row(*this, "pnlCatalog",
                                                  {WidgetKit::Label(*this, QStringLiteral("目录")), btnEdtCatalog, catalog.Button,
                                                   WidgetKit::Label(*this, QStringLiteral("选择一个要打开的目录"))}));
    Body().addStretch();
    connect(catalog.Button, &QToolButton::clicked, this, [this] { ShowingException([this] { PickCatalog(); }); });
}

TOpenCatalogProcedureView::~TOpenCatalogProcedureView() = default;

void TOpenCatalogProcedureView::InitOwnView()
{
    const auto &procedure = Operated<TOrviOpenCatalogProcedure>();
    FCatalogID = procedure.CatalogID;
    if (!FCatalogID.isEmpty())
        btnEdtCatalog->setText(procedure.CatalogCaption);
}

void TOpenCatalogProcedureView::PickCatalog()
{
    if (!FCatalogSelectView)
        FCatalogSelectView = TOrviCatalogSelectView::BuildCatalogSelectView(
            GetBizPageService(), [this](const QString &ACaption, const QString &AId) {
                FCatalogID = AId;
                btnEdtCatalog->setText(ACaption);
                DoChanged();
            });
    FCatalogSelectView->SetDefId(FCatalogID);
    FCatalogSelectView->PopupDef(*btnEdtCatalog);
}

void TOpenCatalogProcedureView::SaveOwn()
{
    auto &procedure = Operated<TOrviOpenCatalogProcedure>();
    procedure.CatalogID = FCatalogID;
    procedure.CatalogCaption = btnEdtCatalog->text().trimmed();
}

TOpenUrlProcedureView::TOpenUrlProcedureView(QWidget *AOwner) : TCaptionedProcedureViewOf(AOwner, QStringLiteral("打开网页"))
{
    auto *edit = WidgetKit::Captioned<QToolButton>(*this, "btnEditUrl", QStringLiteral("编辑"));
    auto *clear = WidgetKit::Captioned<QToolButton>(*this, "btnClearUrl", QStringLiteral("清空"));
    layout()->addWidget(
        WidgetKit::Row(*this, "pnlUrlTools", {edit, WidgetKit::Label(*this, QStringLiteral("  网页地址： ")), clear}));
    mmoUrl = WidgetKit::Named<QPlainTextEdit>(*this, "mmoUrl");
    mmoUrl->setReadOnly(true);
    layout()->addWidget(mmoUrl);
    connect(edit, &QToolButton::clicked, this, [this] { ShowingException([this] { EditUrl(); }); });
    connect(clear, &QToolButton::clicked, this, [this] { ClearUrl(); });
    connect(mmoUrl, &QPlainTextEdit::textChanged, this, [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

void TOpenUrlProcedureView::InitOwnView()
{
    mmoUrl->setPlainText(Operated<TOrviOpenUrlProcedure>().Url);
}

void TOpenUrlProcedureView::EditUrl()
{
    QString text = mmoUrl->toPlainText();
    if (EditByParamExpressView(text))
        mmoUrl->setPlainText(text);
}

void TOpenUrlProcedureView::ClearUrl()
{
    if (QueryYesNoMsg(QStringLiteral("是否清空网页地址表达式?"), QStringLiteral("询问")))
        mmoUrl->clear();
}

void TOpenUrlProcedureView::SaveOwn()
{
    Operated<TOrviOpenUrlProcedure>().Url = mmoUrl->toPlainText().trimmed();
}

TRunFileProcedureView::TRunFileProcedureView(QWidget *AOwner) : TCaptionedProcedureViewOf(AOwner, QStringLiteral("打开程序"))
{
    btnEdtFileName = AddExpressionEdit(QStringLiteral("程序"), "btnEdtFileName", "btnFileName");
    btnEdtFileName->setPlaceholderText(QStringLiteral("请输入打开的程序"));
    edtBtnParam = AddExpressionEdit(QStringLiteral("参数"), "edtBtnParam", "btnParam");
    edtBtnParam->setPlaceholderText(QStringLiteral("请输入参数,多个参数以空格格开"));
    layout()->addWidget(WidgetKit::Label(*this, QStringLiteral("(没有参数, 可以不填)")));
    chkWait = WidgetKit::Captioned<QCheckBox>(*this, "chkWait", QStringLiteral("等待程序关闭"));
    layout()->addWidget(chkWait);
    Body().addStretch();
    connect(chkWait, &QCheckBox::toggled, this, [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

void TRunFileProcedureView::InitOwnView()
{
    const auto &procedure = Operated<TOrviRunFileProcedure>();
    btnEdtFileName->setText(procedure.TemplateName());
    edtBtnParam->setText(procedure.Commandline());
    chkWait->setChecked(procedure.IsShowModal());
}

void TRunFileProcedureView::SaveOwn()
{
    auto &procedure = Operated<TOrviRunFileProcedure>();
    procedure.ToolCmd().FileName = btnEdtFileName->text().trimmed();
    procedure.SetCommandline(edtBtnParam->text().trimmed());
    procedure.SetIsShowModal(chkWait->isChecked());
}

TExportExcelProcedureView::TExportExcelProcedureView(QWidget *AOwner)
    : TCaptionedProcedureViewOf(AOwner, QStringLiteral("导出Excel操作"))
{
    chkExportImageFile = WidgetKit::Captioned<QCheckBox>(*this, "chkExportImageFile", QStringLiteral("图片以独立文件方式保存"));
    layout()->addWidget(chkExportImageFile);
    btnEdtImagePath = AddExpressionEdit(QStringLiteral("图片文件夹名"), "btnEdtImagePath", "btnImagePath");
    lblNote = WidgetKit::Label(*this, QStringLiteral("{如果不填，导出时会在文件所在目录下以，创建\"文件名_image\"目录保存图片}"));
    lblNote->setObjectName(QStringLiteral("lblNote"));
    layout()->addWidget(lblNote);
    Body().addStretch();
    connect(chkExportImageFile, &QCheckBox::toggled, this, [this] {
        ShowImagePath();
        OrviProcedureViewControls::ChangedUnlessFilling(*this);
    });
}

void TExportExcelProcedureView::ShowImagePath()
{
    btnEdtImagePath->parentWidget()->setVisible(chkExportImageFile->isChecked());
    lblNote->setVisible(chkExportImageFile->isChecked());
}

void TExportExcelProcedureView::InitOwnView()
{
    const auto &procedure = Operated<TOrviExportExcelProcedure>();
    chkExportImageFile->setChecked(procedure.FIsExportImageFile);
    btnEdtImagePath->setText(procedure.FExportImagePath);
    ShowImagePath();
}

void TExportExcelProcedureView::SaveOwn()
{
    auto &procedure = Operated<TOrviExportExcelProcedure>();
    procedure.FIsExportImageFile = chkExportImageFile->isChecked();
    procedure.FExportImagePath = btnEdtImagePath->text().trimmed();
}

TAddFormToAttachmentProcedureView::TAddFormToAttachmentProcedureView(QWidget *AOwner)
    : TCaptionedProcedureViewOf(AOwner, QStringLiteral("添加表单到附件"))
{
    edtBtnFileName = AddExpressionEdit(QStringLiteral("附件名称"), "edtBtnFileName", "btnFileName");
    layout()->addWidget(WidgetKit::Label(*this, QStringLiteral("如何附件名称表达式为空，则使用当前日期为附件名称 ")));
    Body().addStretch();
}

void TAddFormToAttachmentProcedureView::InitOwnView()
{
    edtBtnFileName->setText(Operated<TOrviAddFormToAttachmentProcedure>().FileName);
}

void TAddFormToAttachmentProcedureView::SaveOwn()
{
    Operated<TOrviAddFormToAttachmentProcedure>().FileName = edtBtnFileName->text().trimmed();
}
