#include "SourceTemplateDesignView.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "OrviDlgButtons.h"
#include "OrviMessageLayer.h"
#include "OrviUpdateController.h"
#include "WidgetKit.h"
#include "UserTemplateInfoView.h"

#include <QtCore/QIODevice>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TSourceTemplateDesignView::TSourceTemplateDesignView(const QString &ACaption, QWidget *AOwner)
    : TOrviFormTemplateDesignerView(AOwner)
{
    setWindowTitle(ACaption);
    auto *layout = new QVBoxLayout(this);
    CreateToolBar();
    layout->addWidget(FToolBar);
}

TSourceTemplateDesignView::~TSourceTemplateDesignView() = default;

void TSourceTemplateDesignView::CreateToolBar()
{
    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("toolBarTemplate"));
    QToolButton *info = OrviAddToolButton(*FToolBar, QStringLiteral("btnTemplateInfo"), QStringLiteral("模板属性"));
    auto *menu = new QMenu(info);
    for (const auto &[caption, tag] : {std::pair{u"基本信息", 0}, {u"锁定条件", 1}, {u"总表设置", 2},
                                       {u"目录树定义", 2}, {u"工作流设置", 3}, {u"附件", 4}})
        connect(menu->addAction(QString::fromUtf16(caption)), &QAction::triggered, this,
                [this, tag = tag] { Guarded([this, tag] { EditTemplateInfo(tag); }); });
    info->setMenu(menu);
    info->setPopupMode(QToolButton::MenuButtonPopup);
    connect(info, &QToolButton::clicked, this, [this] { Guarded([this] { EditTemplateInfo(0); }); });
    connect(OrviAddToolButton(*FToolBar, QStringLiteral("btnPrivilege"), QStringLiteral("权限")),
            &QToolButton::clicked, this, [this] { Guarded([this] { EditTemplatePrivileges(); }); });
    // "调试" is there but hidden: a tool bar shows its widgets through their actions.
    OrviAddToolButton(*FToolBar, QStringLiteral("btnDebug"), QStringLiteral("调试"));
    FToolBar->actions().constLast()->setVisible(false);
}

QVBoxLayout &TSourceTemplateDesignView::MainLayout() const
{
    return *static_cast<QVBoxLayout *>(layout());
}

void TSourceTemplateDesignView::AddDlgButtons()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = WidgetKit::Captioned<QPushButton>(*this, "btnOK", QStringLiteral("确定"));
    auto *cancel = WidgetKit::Captioned<QPushButton>(*this, "btnCancel", QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, [this] { SaveAndClose(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseView(mrCancel); });
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    MainLayout().addLayout(buttons);
}

void TSourceTemplateDesignView::Guarded(const std::function<void()> &AHandler)
{
    try {
        AHandler();
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

QWidget *TSourceTemplateDesignView::GetMainToolBarCtrl()
{
    return FToolBar;
}

void TSourceTemplateDesignView::MarkChanged()
{
    if (!GetUpdateCtrl().IsUpdating())
        SetIsChanged(true);
}

std::unique_ptr<QIODevice> TSourceTemplateDesignView::GetStyleStream(const QString &, QString &, QString &)
{
    return nullptr;
}

TOrviTemplateInfoParam TSourceTemplateDesignView::TemplateInfoParam()
{
    TOrviTemplateInfoParam param = TOrviFormTemplateDesignerView::TemplateInfoParam();
    if (!FExpressView) {
        FExpressView = std::make_unique<TExpressView>();
        FExpressView->InitBizPageService(CreateBizPageService());
    }
    param.ExpressView = FExpressView.get();
    return param;
}

void TSourceTemplateDesignView::EditTemplateInfo(int ATag)
{
    StopFormEdit();
    TUserTemplateInfoView::Execute(TemplateInfoParam(), TOrviTemplatePageType(ATag), OrviAllTemplatePages);
}

void TSourceTemplateDesignView::EditTemplatePrivileges()
{
    if (!SrcTemplate()) {
        ShowHintMsg(QStringLiteral("模板为空，请检查!"), QStringLiteral("提示"));
        return;
    }
    EditPrivileges(nullptr);
}

void TSourceTemplateDesignView::SaveAndClose()
{
    try {
        if (Save())
            CloseView(mrOk);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("保存失败!"), E, false);
    }
}
