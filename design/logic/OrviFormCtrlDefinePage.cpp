/*
 * Builds a form of labelled rows for editing a definition and reports the user's edits to the base
 * view. The constructor adds name, caption and description; rows added later slip in just above
 * the description. Controls signal during loading too, so InitDefine opens an update scope and
 * EditChanged ignores signals while it lasts. A data-source page must call AddDataNameRows before
 * it is loaded or saved, because both use the check box made there.
 */
#include "OrviFormCtrlDefinePage.h"

#include "DataKeyFilter_p.h"
#include "OrviFormCtrlDefine.h"
#include "OrviMessageLayer.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

TOrviFormCtrlDefinePage::TOrviFormCtrlDefinePage(QWidget *AOwner, const QString &ACaptionLabel)
    : TOrviFormCtrlDefineBaseView(AOwner), FRows(new QFormLayout(this))
{
    FRows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    edtName = AddField<QLineEdit>("edtName", "lblName", QStringLiteral("内部ID"));
    edtName->setReadOnly(true);
    edtCaption = AddField<QLineEdit>("edtCaption", "lblCaption", ACaptionLabel);
    TrackChanges(*edtCaption);
    mmoDesc = new QPlainTextEdit(this);
    mmoDesc->setObjectName(QStringLiteral("mmoDesc"));
    auto *label = new QLabel(QStringLiteral("描述"), this);
    label->setObjectName(QStringLiteral("lblDesc"));
    FRows->addRow(label, mmoDesc);
    connect(mmoDesc, &QPlainTextEdit::textChanged, this, [this] { EditChanged(); });
}

void TOrviFormCtrlDefinePage::InitDefine(TOrviFormCtrlDefine *ACtrlDefine)
{
    // The scope must be open before the first control is filled and stay open until LoadDefine,
    // including its overrides, has returned; otherwise merely showing a definition would mark the
    // page changed.
    const TOrviUpdateScope update(UpdateCtrl());
    LoadDefine(*ACtrlDefine);
}

void TOrviFormCtrlDefinePage::LoadDefine(TOrviFormCtrlDefine &ADefine)
{
    edtName->setText(ADefine.Name());
    edtCaption->setText(ADefine.Caption());
    mmoDesc->setPlainText(ADefine.Desc());
}

void TOrviFormCtrlDefinePage::SaveDesc(TOrviFormCtrlDefine &ADefine) const
{
    ADefine.SetDesc(mmoDesc->toPlainText().trimmed());
}

QLabel *TOrviFormCtrlDefinePage::AddRow(const char *ALabelName, const QString &ALabel, QWidget *AField)
{
    // The name and caption rows are added while mmoDesc is still null and go to the end.
    // Afterwards the description is the last row: with three rows the new one goes in at index 2
    // and the description moves to 3.
    auto *label = WidgetKit::Captioned<QLabel>(*this, ALabelName, ALabel);
    // Above the description, once there is one.
    FRows->insertRow(mmoDesc ? FRows->rowCount() - 1 : FRows->rowCount(), label, AField);
    return label;
}

QCheckBox *TOrviFormCtrlDefinePage::AddCheckBox(const char *AName, const QString &ACaption)
{
    auto *box = WidgetKit::Captioned<QCheckBox>(*this, AName, ACaption);
    // There is no null test as in AddRow, so this may run only once the description row exists,
    // which holds from the end of the constructor on.
    FRows->insertRow(FRows->rowCount() - 1, QString(), box);
    TrackChanges(*box);
    return box;
}

void TOrviFormCtrlDefinePage::TrackChanges(QLineEdit &AEdit)
{
    connect(&AEdit, &QLineEdit::textChanged, this, [this] { EditChanged(); });
}

void TOrviFormCtrlDefinePage::TrackChanges(QCheckBox &ABox)
{
    connect(&ABox, &QCheckBox::toggled, this, [this] { EditChanged(); });
}

void TOrviFormCtrlDefinePage::TrackChanges(QComboBox &ABox)
{
    connect(&ABox, &QComboBox::currentIndexChanged, this, [this] { EditChanged(); });
    // An editable box also changes through typing, which need not change the current index. One
    // user action may fire both signals, so DoChanged can run twice for it.
    connect(&ABox, &QComboBox::editTextChanged, this, [this] { EditChanged(); });
}

void TOrviFormCtrlDefinePage::EditChanged()
{
    if (!UpdateCtrl().IsUpdating())
        DoChanged();
}

void TOrviFormCtrlDefinePage::FocusOnEnter(QLineEdit &AEdit, QWidget &ANext,
                                           std::function<bool(QChar AKey, const QLineEdit &AEdit)> AKeyRule)
{
    // ANext is captured by reference and must live as long as AEdit can still receive keys.
    DataKeyFilter::Install(AEdit, AKeyRule ? std::move(AKeyRule) : DataKeyFilter::IsAnyKey,
                           [&ANext] { ANext.setFocus(); });
}

bool TOrviFormCtrlDefinePage::RefuseAt(QWidget &AField, const QString &AMessage)
{
    AField.setFocus();
    ShowWarnMsg(AMessage, QStringLiteral("警告"));
    return false;
}

void TOrviDataSourceDefinePage::AddDataNameRows(QWidget *AField)
{
    lblDataName = AddRow("lblDataName", QStringLiteral("数据名称"), AField);
    lblNote = new QLabel(QStringLiteral("(数据名称是栖格剪贴板数据中\"dataName\"属性的值, 分区大小写)"), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    AddRow("lblNoteRow", QString(), lblNote);
    chkActivate = AddCheckBox("chkActivate", QStringLiteral("视图在激活时才生效"));
}

void TOrviDataSourceDefinePage::LoadDefine(TOrviFormCtrlDefine &ADefine)
{
    TOrviFormCtrlDefinePage::LoadDefine(ADefine);
    // The reference cast throws std::bad_cast if the page is given a definition that is not a data
    // source.
    chkActivate->setChecked(dynamic_cast<TOrviDataSourceDefine &>(ADefine).ActiveWhenFormIsActive);
}

void TOrviDataSourceDefinePage::SaveDataSource(TOrviDataSourceDefine &ADefine) const
{
    ADefine.ActiveWhenFormIsActive = chkActivate->isChecked();
    SaveDesc(ADefine);
}
