#include "ClipboardDefineView.h"

#include "OrviFormCtrlDefine.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

TClipboardDefineView::TClipboardDefineView(QWidget *AOwner)
    : TOrviDataSourceDefinePage(AOwner, QStringLiteral("名称"))
{
    setWindowTitle(QStringLiteral("剪贴板数据监控定义"));
    edtDataName = new QLineEdit(this);
    edtDataName->setObjectName(QStringLiteral("edtDataName"));
    TrackChanges(*edtDataName);
    AddDataNameRows(edtDataName);
    FocusOnEnter(*edtCaption, *edtDataName);
    FocusOnEnter(*edtDataName, *mmoDesc);
}

void TClipboardDefineView::LoadDefine(TOrviFormCtrlDefine &ADefine)
{
    FDefine = &dynamic_cast<TOrviClipboardDefine &>(ADefine);
    TOrviDataSourceDefinePage::LoadDefine(ADefine);
    edtDataName->setText(FDefine->DataName);
}

QObject *TClipboardDefineView::Save()
{
    FDefine->SetCaption(edtCaption->text().trimmed());
    FDefine->DataName = edtDataName->text().trimmed();
    SaveDataSource(*FDefine);
    return nullptr;
}
