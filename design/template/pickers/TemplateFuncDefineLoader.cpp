#include "TemplateFuncDefineLoader.h"

#include "OrviDataSpecHelper.h"
#include "OrviExceptionMessage.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTemplateHelper.h"
#include "WidgetKit.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace TemplateFuncDefineLoaderView {

QPushButton *MakeButton(QWidget *AParent, const char *AName, const QString &ACaption, int ALeft)
{
    auto *button = WidgetKit::Captioned<QPushButton>(*AParent, AName, ACaption);
    button->setGeometry(ALeft, 124, 97, 25);
    return button;
}

// Every kind of data-interface source clones into its own kind.
std::unique_ptr<TOrviQueryFuncDataSrc> CopyOf(const TOrviQueryFuncDataSrc &ADataSrc)
{
    return std::unique_ptr<TOrviQueryFuncDataSrc>(static_cast<TOrviQueryFuncDataSrc *>(ADataSrc.Clone().release()));
}

} // namespace TemplateFuncDefineLoaderView

TTemplateFuncDefineLoader::TTemplateFuncDefineLoader(QWidget *AOwner) : TOrviBizPageServiceView(AOwner)
{
    using namespace TemplateFuncDefineLoaderView;
    setWindowTitle(QStringLiteral("加载数据接口"));
    resize(501, 155);
    FTitle = new QLabel(this);
    FTitle->setObjectName(QStringLiteral("lblTitle"));
    FTitle->move(10, 8);
    FError = new QPlainTextEdit(this);
    FError->setObjectName(QStringLiteral("mmoError"));
    FError->setGeometry(8, 22, 485, 95);
    FError->setReadOnly(true);
    FError->setFocusPolicy(Qt::NoFocus);
    QPalette palette = FError->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, Qt::red);
    FError->setPalette(palette);
    connect(MakeButton(this, "btnReload", QStringLiteral("重新加载"), 168), &QPushButton::clicked, this,
            [this] { Reload(); });
    connect(MakeButton(this, "btnReplace", QStringLiteral("替换选择"), 280), &QPushButton::clicked, this,
            [this] { Replace(); });
    connect(MakeButton(this, "btnIgnore", QStringLiteral("忽略错误"), 392), &QPushButton::clicked, this,
            [this] { CloseDlg(2); });
}

TTemplateFuncDefineLoader::~TTemplateFuncDefineLoader() = default;

void TTemplateFuncDefineLoader::InitParam(TOrviUserTemplate *AOwnerTemplate,
                                          const TOrviBizPageService &ABizPageService,
                                          TOrviDataSpecCatalogManager &ACatalogManager,
                                          TOrviDataSpecDefineManager &ADefineManager)
{
    InitBizPageService(ABizPageService);
    FOwnerTemplate = AOwnerTemplate;
    FCatalogManager = &ACatalogManager;
    FDataSpecDefineManager = &ADefineManager;
}

TOrviDataSpecDefine *TTemplateFuncDefineLoader::LookUp(const TOrviQueryFuncDataSrc &ADataSrc) const
{
    return TOrviTemplateFuncHelper::GetTemplateFuncDefine(FOwnerTemplate, *FCatalogManager, &ADataSrc,
                                                          FDataSpecDefineManager);
}

TOrviDataSpecDefine *TTemplateFuncDefineLoader::GetTemplateFuncDefine(const QString &ATitle,
                                                                      TOrviQueryFuncDataSrc *ADataSrc,
                                                                      TOrviTemplateFuncDefineGetState &AGetState)
{
    AGetState = tfsSucc;
    if (!ADataSrc)
        return nullptr;
    try {
        return LookUp(*ADataSrc);
    } catch (const std::exception &E) {
        FCurDataSrcCopy = TemplateFuncDefineLoaderView::CopyOf(*ADataSrc);
        FQueryResult = nullptr;
        FGetState = tfsSucc;
        FTitle->setText(ATitle);
        FTitle->adjustSize();
        ShowError(QString(), E);
        SetCaption(QStringLiteral("加载") + ADataSrc->GetPath());
    }
    SetModalResult(0);
    if (!ShowDlg()) {
        AGetState = tfsIgnore;
        return nullptr;
    }
    AGetState = FGetState;
    if (FGetState == tfsReplace)
        ADataSrc->Assign(FCurDataSrcCopy.get());
    return FQueryResult;
}

void TTemplateFuncDefineLoader::ShowError(const QString &APrefix, const std::exception &E)
{
    FError->setPlainText(APrefix + QStringLiteral("加载%1时出错\n错误原因:%2")
                                       .arg(FCurDataSrcCopy->GetFullCaption(), ExceptionMessage(E)));
}

void TTemplateFuncDefineLoader::TryLoad(const QString &AFailPrefix, TOrviTemplateFuncDefineGetState AState)
{
    try {
        FQueryResult = LookUp(*FCurDataSrcCopy);
    } catch (const std::exception &E) {
        ShowError(AFailPrefix, E);
        return;
    }
    FGetState = AState;
    CloseDlg(1);
}

void TTemplateFuncDefineLoader::Reload()
{
    TryLoad(QStringLiteral("重新加载失败: "), tfsSucc);
}

void TTemplateFuncDefineLoader::Replace()
{
    if (!FSpecSelectView) {
        FSpecSelectView =
            TOrviDataSpecHelper::CreateSelectView(FBizPageService, *FDataSpecDefineManager, *FCatalogManager);
        if (!FSpecSelectView)
            return;
        FSpecSelectView->SetSelectEvent(
            [this](const IOrviTemplateFuncInfo &AFuncInfo, const QString &) { DoReplaceSelect(AFuncInfo); });
        FSpecSelectView->SetModifyEvent({});
    }
    FSpecSelectView->UpdateOwnerTemplate(FOwnerTemplate);
    if (dynamic_cast<const TOrviMissTypeQueryFuncDataSrc *>(FCurDataSrcCopy.get()))
        FSpecSelectView->FilterSpecType(std::nullopt);
    else
        FSpecSelectView->FilterSpecType(
            TOrviTemplateFuncHelper::SafeGetDataSpecDefineType(FOwnerTemplate, *FCatalogManager, *FCurDataSrcCopy));
    FSpecSelectView->Execute(FCurDataSrcCopy.get());
}

void TTemplateFuncDefineLoader::DoReplaceSelect(const IOrviTemplateFuncInfo &AFuncInfo)
{
    FCurDataSrcCopy->AssignByTemplateFuncInfo(AFuncInfo);
    TryLoad(QStringLiteral("替换失败: "), tfsReplace);
}
