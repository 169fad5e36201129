#include "OrviStdCtrl.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

const char *const TagProperty = "tag";

} // namespace

QString TOrviStdVCLControlProxy::GetName() const
{
    return FControl ? FControl->objectName() : QString();
}

int TOrviStdVCLControlProxy::GetTag() const
{
    return FControl ? FControl->property(TagProperty).toInt() : 0;
}

void TOrviStdVCLControlProxy::SetTag(int AValue)
{
    if (FControl)
        FControl->setProperty(TagProperty, AValue);
}

TOrviStdWinControlProxy::TOrviStdWinControlProxy(QWidget *AControl) : TOrviStdVCLControlProxy(AControl) {}

bool TOrviStdWinControlProxy::GetEnabled() const
{
    const auto *control = qobject_cast<QWidget *>(FControl.data());
    return control && control->isEnabled();
}

void TOrviStdWinControlProxy::SetEnabled(bool AValue)
{
    if (auto *control = qobject_cast<QWidget *>(FControl.data()))
        control->setEnabled(AValue);
}

TOrviTBXLabel::TOrviTBXLabel(QLabel *ALabel) : TOrviStdWinControlProxy(ALabel), FLabel(ALabel) {}

QString TOrviTBXLabel::GetCaption() const
{
    return FLabel ? FLabel->text() : QString();
}

void TOrviTBXLabel::SetCaption(const QString &AValue)
{
    if (FLabel)
        FLabel->setText(AValue);
}

TOrviTBXBtn::TOrviTBXBtn(QAction *ABtn) : TOrviStdVCLControlProxy(ABtn), FBtn(ABtn)
{
    QObject::connect(ABtn, &QAction::triggered, ABtn, [this] {
        if (FOnClick)
            FOnClick();
    });
}

bool TOrviTBXBtn::GetEnabled() const
{
    return FBtn && FBtn->isEnabled();
}

void TOrviTBXBtn::SetEnabled(bool AValue)
{
    if (FBtn)
        FBtn->setEnabled(AValue);
}

QString TOrviTBXBtn::GetCaption() const
{
    return FBtn ? FBtn->text() : QString();
}

void TOrviTBXBtn::SetCaption(const QString &AValue)
{
    if (FBtn)
        FBtn->setText(AValue);
}

// The box's key and focus events, handed to its proxy.
class TOrviComboboxWatcher : public QObject
{
public:
    TOrviComboboxWatcher(TOrviTBXCombobox &AProxy, QObject *AParent) : QObject(AParent), FProxy(AProxy) {}

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        // Enter is taken here, so that the box neither inserts the text nor
        // reports it chosen a second time.
        if (AEvent->type() == QEvent::KeyPress && FProxy.KeyDown(static_cast<QKeyEvent *>(AEvent)->key()))
            return true;
        // After the box's own handling of the leave, which may report a
        // typed text that matches an item as chosen.
        else if (AEvent->type() == QEvent::FocusOut)
            QMetaObject::invokeMethod(this, [this] { FProxy.Leave(); }, Qt::QueuedConnection);
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    TOrviTBXCombobox &FProxy;
};

TOrviTBXCombobox::TOrviTBXCombobox(QComboBox *ACombobox)
    : TOrviStdWinControlProxy(ACombobox), FCombobox(ACombobox), FWatcher(new TOrviComboboxWatcher(*this, ACombobox))
{
    // An editable box's keys and focus go to its line edit.
    QLineEdit *edit = ACombobox->lineEdit();
    (edit ? static_cast<QObject *>(edit) : ACombobox)->installEventFilter(FWatcher);
    QObject::connect(ACombobox, &QComboBox::activated, FWatcher, [this] { Commit(); });
}

TOrviTBXCombobox::~TOrviTBXCombobox()
{
    if (FCombobox)
        delete FWatcher;
}

QString TOrviTBXCombobox::GetText() const
{
    return FCombobox ? FCombobox->currentText() : QString();
}

void TOrviTBXCombobox::SetText(const QString &AValue)
{
    if (!FCombobox)
        return;
    if (FCombobox->isEditable())
        FCombobox->setEditText(AValue);
    else
        FCombobox->setCurrentText(AValue);
}

void TOrviTBXCombobox::SetItems(const QStringList &AItems)
{
    if (!FCombobox)
        return;
    const QString text = GetText();
    const QSignalBlocker blocker(FCombobox);
    FCombobox->clear();
    FCombobox->addItems(AItems);
    SetText(text);
}

QStringList TOrviTBXCombobox::GetItems() const
{
    QStringList items;
    for (int i = 0; FCombobox && i < FCombobox->count(); ++i)
        items << FCombobox->itemText(i);
    return items;
}

bool TOrviTBXCombobox::KeyDown(int AKey)
{
    if (!FValueChanged) {
        FOldValue = GetText();
        FValueChanged = true;
    }
    if ((AKey != Qt::Key_Return && AKey != Qt::Key_Enter) || GetText().isEmpty())
        return false;
    Commit();
    return true;
}

void TOrviTBXCombobox::Leave()
{
    if (!FValueChanged)
        return;
    if (GetText().isEmpty())
        SetText(FOldValue);
    Commit();
}

void TOrviTBXCombobox::Commit()
{
    FValueChanged = false;
    if (FOnSelect)
        FOnSelect(*this);
}
