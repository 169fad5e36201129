#include "UserFormView.h"

#include "OrviBizContentProcess.h"
#include "OrviException.h"
#include "OrviFileDlg.h"
#include "OrviNetResponse.h"
#include "OrviProtocol.h"
#include "OrviResponseCheck.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormController.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QFrame>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace UserFormViewImpl {

const QString FormFileFilter = QStringLiteral("表单文件|*.OrviForm|所有文件|*");
const QString FormDeltaName = QStringLiteral("x-orvi-form-delta");

// The query of an address (before any bookmark) as text members, decoded;
// none for an address without name=value pairs.
plat::JsonPtr QueryValues(const QString &AUrl)
{
    const QString query = AUrl.section(u'#', 0, 0).section(u'?', 1);
    plat::JsonPtr result;
    for (const QString &pair : query.split(u'&', Qt::SkipEmptyParts)) {
        if (!result)
            result = plat::TJsonNode::Object();
        result->SetString(TOrviProtocol::UrlDecode(pair.section(u'=', 0, 0)),
                          TOrviProtocol::UrlDecode(pair.section(u'=', 1)));
    }
    return result;
}

} // namespace UserFormViewImpl

TUserFormView::TUserFormView(QWidget *AOwner)
    : TOrviFormFillBaseView(AOwner), FBizTableManager(std::make_unique<TOrviUserFormBizTableManager>(this))
{
    SetCaption(QStringLiteral("表单"));
    resize(861, 551);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBarComm = new QToolBar(this);
    toolBarComm->setFloatable(false);
    toolBarComm->setMovable(false);
    layout->addWidget(toolBarComm);
    auto *borderTop = new QFrame(this);
    borderTop->setFrameShape(QFrame::HLine);
    borderTop->setFixedHeight(1);
    layout->addWidget(borderTop);
    pnlContent = new QWidget(this);
    layout->addWidget(pnlContent, 1);
}

TUserFormView::~TUserFormView() = default;

plat::JsonPtr TUserFormView::InitValueListOf(const QString &AResponseUrl, const plat::JsonPtr &AFormJo,
                                            bool IsUseLocalBuffer)
{
    plat::JsonPtr result = IsUseLocalBuffer ? UserFormViewImpl::QueryValues(AResponseUrl) : plat::JsonPtr();
    if (!result && AFormJo) {
        const plat::JsonPtr initValues = AFormJo->Get(QStringLiteral("initValueList"));
        if (initValues && initValues->IsKind(plat::TJsonKind::Object))
            result = initValues;
    }
    return result;
}

QString TUserFormView::SaveUrlOf(const QString &AViewFullUrl, const QString &AFormUrl)
{
    const QString url = TOrviProtocol::GetFullUrl(AViewFullUrl, AFormUrl);
    if (!IsSameOrigin(url, AViewFullUrl) && !IsPlatformServerUrl(url))
        RaiseOrviErrorFmt(QStringLiteral("保存地址[%1]不属于当前平台服务器, 请联系开发人员检查!"), url);
    return url;
}

QString TUserFormView::LeftBarSkinOf(const QString &ACatalogId)
{
    const plat::JsonPtr skin = plat::TJsonNode::Object();
    skin->SetString(QStringLiteral("linkID"), ACatalogId);
    return skin->AsJson();
}

bool TUserFormView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    if (AName == u"prop_isFormListView") {
        AData = BooleanValue(false);
        return true;
    }
    if (AName == UserFormViewImpl::FormDeltaName)
        RaiseOrviErrorFmt(QStringLiteral("获取表单[%1]数据时失败，请检查！"), AName);
    return false;
}

bool TUserFormView::Save()
{
    if (FIsSaving)
        return false;
    const QScopedValueRollback saving(FIsSaving, true);
    return true;
}

void TUserFormView::FinishEdit()
{
    FBizTableManager->FinishEdit();
    QCoreApplication::processEvents();
}

void TUserFormView::LoadFromFile(const QString &AFileName, const TOrviImportMapConfigItem *)
{
    QString fileName = AFileName;
    if ((fileName.isEmpty() || !QFileInfo::exists(fileName))
        && !TOrviFileDlg::GetOpenFile(QStringLiteral("加载文件到表单"), UserFormViewImpl::FormFileFilter,
                                      QStringLiteral("OrviForm"), fileName))
        return;
    RaiseNoImp(QStringLiteral("LoadFromFile"));
}

QWidget *TUserFormView::GetMainToolBarCtrl()
{
    return toolBarComm;
}

TOrviBizObjectSet *TUserFormView::GetMainBizObjectSet()
{
    return FBizTableManager->GetMainBizObjectSet();
}

TOrviBizObjectSet *TUserFormView::ActiveBizObjectSet()
{
    return FBizTableManager->ActiveBizObjectSet();
}

TOrviBizObjectSet *TUserFormView::FindBizObjectSet(const QString &ABizClassName)
{
    return FBizTableManager->FindFormObjectSet(ABizClassName);
}

void TUserFormView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &)
{
    ClearChangedFlags();
    FInitValueListJo = InitValueListOf(AData.Url(), AContent, IsUseLocalBuffer());
    RaiseNoImp(QStringLiteral("InitBizView"));
}

void RegisterUserFormView()
{
    RegisterContentTypeView<TUserFormView>();
}
