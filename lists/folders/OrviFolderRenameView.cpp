#include "OrviFolderRenameView.h"

#include "ErrorView.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviControlUtils.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviPageService.h"

#include <JsonNode.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using plat::JsonPtr;
using plat::TJsonNode;

namespace OrviFolderRenameViewImpl {

constexpr int DesignWidth = 383;
constexpr int ToolHeight = 38;
constexpr int NameLeft = 60;
constexpr int NameRightGap = DesignWidth - NameLeft - 309;
constexpr int OKRightGap = DesignWidth - 203;
constexpr int CloseRightGap = DesignWidth - 291;

JsonPtr TextArray(std::initializer_list<QString> ATexts)
{
    JsonPtr result = TJsonNode::Array();
    for (const QString &text : ATexts)
        result->Append(TJsonNode::String(text));
    return result;
}

} // namespace OrviFolderRenameViewImpl

using namespace OrviFolderRenameViewImpl;

TOrviFolderRenameView::TOrviFolderRenameView(QWidget *AOwner)
    : TApiView(AOwner), lbl1(new QLabel(QStringLiteral("名称："), this)), edtName(new QLineEdit(this)),
      pnlTool(new QWidget(this)), btnOK(new QPushButton(QStringLiteral("确定"), pnlTool)),
      btnClose(new QPushButton(QStringLiteral("取消"), pnlTool))
{
    setObjectName(QStringLiteral("OrviFolderRenameView"));
    SetCaption(QStringLiteral("重命名"));
    lbl1->setObjectName(QStringLiteral("lbl1"));
    edtName->setObjectName(QStringLiteral("edtName"));
    pnlTool->setObjectName(QStringLiteral("pnlTool"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    lbl1->move(16, 22);
    edtName->move(NameLeft, 19);
    btnOK->resize(80, 25);
    btnClose->resize(80, 25);
    // Enter anywhere presses "取消": no other button becomes the default.
    btnOK->setAutoDefault(false);
    btnClose->setDefault(true);
    setTabOrder(edtName, btnOK);
    setTabOrder(btnOK, btnClose);
    resize(DesignWidth, 90);
    Place();
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

void TOrviFolderRenameView::InitView(const QString &ACommmitUrl, const QString &AFolderTemplateName,
                                     const QString &AFolderName, int AFormVersion, const QString &AFormID)
{
    FCommmitUrl = ACommmitUrl;
    FFolderTemplateName = AFolderTemplateName;
    FOlderFolderName = AFolderName;
    FFormVersion = AFormVersion;
    FFormID = AFormID;
    edtName->setText(AFolderName);
}

QString TOrviFolderRenameView::GetFolderName() const
{
    return edtName->text().trimmed();
}

void TOrviFolderRenameView::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    TrySetFocus(edtName);
}

void TOrviFolderRenameView::resizeEvent(QResizeEvent *AEvent)
{
    TApiView::resizeEvent(AEvent);
    Place();
}

void TOrviFolderRenameView::Place()
{
    edtName->resize(width() - NameLeft - NameRightGap, edtName->sizeHint().height());
    pnlTool->setGeometry(0, height() - ToolHeight, width(), ToolHeight);
    btnOK->move(width() - OKRightGap, 7);
    btnClose->move(width() - CloseRightGap, 7);
}

void TOrviFolderRenameView::btnCloseClick()
{
    SetModalResult(mrCancel);
}

void TOrviFolderRenameView::btnOKClick()
{
    const QString name = GetFolderName();
    if (name == FOlderFolderName) {
        SetModalResult(mrCancel);
        return;
    }
    if (name.isEmpty()) {
        ShowWarningMsg(QStringLiteral("文件夹名不能为空"), QStringLiteral("警告"));
        TrySetFocus(edtName);
        return;
    }
    try {
        QString formJson = CommitJson(name), contentType;
        TOrviFormSaver::SaveForm(*FPageService, FCommmitUrl, formJson, contentType);
        TOrviBizViewMsgBroadcaster broadcaster;
        broadcaster.Init(FPageService, FPageService->GetFullTargetUrl(FCommmitUrl));
        broadcaster.BroadcastUpdateCatalog(FFolderTemplateName, FFormID);
    } catch (const std::exception &E) {
        ShowException(E);
        return;
    }
    SetModalResult(mrOk);
}

QString TOrviFolderRenameView::CommitJson(const QString &ANewName) const
{
    JsonPtr table = TJsonNode::Object();
    table->SetString(QStringLiteral("tableCaption"), FFolderTemplateName);
    table->Set(QStringLiteral("deletedRecList"), TJsonNode::Array());
    table->Set(QStringLiteral("insertRecList"), TJsonNode::Array());
    table->Set(QStringLiteral("fieldList"), TextArray({QStringLiteral("m_caption"), QStringLiteral("orviId")}));
    JsonPtr records = TJsonNode::Array();
    records->Append(TextArray({ANewName, FFormID}));
    table->Set(QStringLiteral("updatedRecList"), records);
    JsonPtr tables = TJsonNode::Array();
    tables->Append(table);
    JsonPtr commit = TJsonNode::Object();
    commit->SetString(QStringLiteral("classTemplateName"), FFolderTemplateName);
    commit->SetString(QStringLiteral("formId"), FFormID);
    commit->SetInteger(QStringLiteral("orviVersion"), FFormVersion);
    commit->Set(QStringLiteral("dataTableList"), tables);
    return commit->AsJson();
}
