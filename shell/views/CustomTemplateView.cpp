#include "CustomTemplateView.h"

#include "ErrorView.h"
#include "GxFormulaValue.h"
#include "OrviBizContentProcess.h"
#include "OrviClientFormula.h"
#include "OrviException.h"
#include "OrviFormPermission.h"
#include "OrviFormPersister.h"
#include "OrviUserFormEventAnalyser.h"
#include "OrviUserTemplate.h"

#include <JsonNode.h>

#include <QtCore/QIODevice>
#include <QtCore/QStringList>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <array>

namespace {

const QString ProcessTemplateName = QStringLiteral("流程定义");
const QString LineBreak = QStringLiteral("\r\n");

// The template's flags the process logic asks about; each is false here.
constexpr std::array<const char16_t *, 8> FalseFlags{
    u"sysLocked",       u"prop_hasVertTable", u"prop_hasHorzTable", u"prop_isSingle",
    u"prop_hasPreForm", u"prop_hasNextForm",  u"prop_canNextForm",  u"prop_canAddAccessory"};

QPushButton *DialogButton(const QString &ACaption, QWidget *AParent, QHBoxLayout &ARow)
{
    auto *button = new QPushButton(ACaption, AParent);
    ARow.addWidget(button);
    return button;
}

} // namespace

TCustomTemplateView::TCustomTemplateView(QWidget *AOwner)
    : TOrviFormTemplateDesignerView(AOwner), tlbFunctions(new QToolBar(QStringLiteral("功能"), this)),
      pgcContent(new QTabWidget(this)), mmoTemplate(new QPlainTextEdit(pgcContent)),
      mmoStyleFile(new QPlainTextEdit(pgcContent)), edtUrl(new QLineEdit(this)),
      FPermissionSet(std::make_unique<TOrviFormPermissions>())
{
    setWindowTitle(QStringLiteral("自定义模板"));
    pgcContent->addTab(mmoTemplate, QStringLiteral("模板JSON"));
    pgcContent->addTab(mmoStyleFile, QStringLiteral("样式文件内容"));
    edtUrl->setPlaceholderText(QStringLiteral("如果要指定URL保存，请输入指定保存URL"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(edtUrl, 1);
    connect(DialogButton(QStringLiteral("确定"), this, *buttons), &QPushButton::clicked, this,
            &TCustomTemplateView::btnOKClick);
    connect(DialogButton(QStringLiteral("取消"), this, *buttons), &QPushButton::clicked, this,
            &TCustomTemplateView::btnCancelClick);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tlbFunctions);
    layout->addWidget(pgcContent, 1);
    layout->addLayout(buttons);
}

TCustomTemplateView::~TCustomTemplateView() = default;

QWidget *TCustomTemplateView::GetMainToolBarCtrl()
{
    return tlbFunctions;
}

void TCustomTemplateView::showEvent(QShowEvent *AEvent)
{
    TOrviFormTemplateDesignerView::showEvent(AEvent);
    if (FEventAnalyser)
        return;
    try {
        InitProcessTemplate();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

// The process template's client logic runs on this page, with the right
// to update.
void TCustomTemplateView::InitProcessTemplate()
{
    FPermissionSet->Add(QStringLiteral("update"));
    FProcessTemplate = std::make_unique<TOrviUserTemplate>();
    TOrviFormReader::LoadTemplate(*this, ProcessTemplateName, *FProcessTemplate);
    FClientFormula = std::make_unique<TOrviClientFormula>();
    FClientFormula->InitTableMapHelper(FProcessTemplate.get(), FProcessTemplate.get(), FProcessTemplate.get());
    FClientFormula->InitPrivilegeManager(&FProcessTemplate->PrivilegeManager());
    FClientFormula->ReadFromJson(FProcessTemplate->ClientFormulaJo());
    FEventAnalyser = std::make_unique<TOrviUserFormEventAnalyser>(*this);
    FEventAnalyser->InitPraseParam(*FProcessTemplate, *FClientFormula);
    FEventAnalyser->UpdatePermissionList(FPermissionSet.get());
    FEventAnalyser->InitView();
}

bool TCustomTemplateView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    AData = TGxFormulaValue();
    if (AName.compare(u"x-orvi-processrule", Qt::CaseInsensitive) == 0) {
        const plat::JsonPtr rule = plat::TJsonNode::Parse(mmoTemplate->toPlainText());
        if (!rule)
            RaiseOrviError(QStringLiteral("模板JSON不是有效的JSON，请检查!"));
        AData.ValueType = fvString;
        AData.VString = rule->AsJson();
        return true;
    }
    for (const char16_t *flag : FalseFlags)
        if (AName == QString::fromUtf16(flag)) {
            AData.ValueType = fvBoolean;
            AData.VBoolean = false;
            return true;
        }
    return false;
}

// Indented and with its characters as they are, for the designer to read.
void TCustomTemplateView::UpdateTemplateView()
{
    mmoTemplate->setPlainText(
        TemplateForm()->SaveToJson()->AsJson(plat::TJsonForm::Indented).replace(LineBreak, QStringLiteral("\n")));
}

void TCustomTemplateView::LoadStyleFile(QIODevice *AStream)
{
    mmoStyleFile->clear();
    if (AStream)
        mmoStyleFile->setPlainText(QString::fromUtf8(AStream->readAll()).replace(LineBreak, QStringLiteral("\n")));
}

void TCustomTemplateView::GetStyleFileStream(QIODevice &AStream, QString &AContentType, QString &AFileName)
{
    QStringList lines = mmoStyleFile->toPlainText().split(u'\n');
    // Each line ends with its break; a final break starts no line.
    if (lines.last().isEmpty())
        lines.removeLast();
    QString text;
    for (const QString &line : lines)
        text += line + LineBreak;
    AStream.write(text.toUtf8());
    AContentType.clear();
    AFileName.clear();
}

void TCustomTemplateView::btnOKClick()
{
    Save();
}

void TCustomTemplateView::btnCancelClick()
{
    CloseView();
}

void RegisterCustomTemplateView()
{
    RegisterContentTypeView<TCustomTemplateView>();
}
