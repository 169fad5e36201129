#include "OrviInputBoxDlg.h"

#include "OrviControlUtils.h"
#include "OrviMessageLayer.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TInputBoxDlg::TInputBoxDlg(QWidget *AOwner)
    : TApiView(AOwner), PropLbl(new QLabel(this)), edtValue(new QLineEdit(this)),
      btbtn1(new QPushButton(QStringLiteral("确定"), this)), btbtn2(new QPushButton(QStringLiteral("退出"), this))
{
    setObjectName(QStringLiteral("InputBoxDlg"));
    setWindowTitle(QStringLiteral("InputBoxDlg"));
    PropLbl->setObjectName(QStringLiteral("PropLbl"));
    edtValue->setObjectName(QStringLiteral("edtValue"));
    btbtn1->setObjectName(QStringLiteral("btbtn1"));
    btbtn2->setObjectName(QStringLiteral("btbtn2"));
    // Enter belongs to the key filter, not to a default button.
    btbtn1->setAutoDefault(false);
    btbtn2->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btbtn1);
    buttons->addWidget(btbtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PropLbl);
    layout->addWidget(edtValue);
    layout->addLayout(buttons);

    edtValue->installEventFilter(this);
    connect(btbtn1, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btbtn2, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TInputBoxDlg::EditKeyPress(QChar &) {}

void TInputBoxDlg::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    TrySetFocus(edtValue);
}

bool TInputBoxDlg::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched != edtValue || AEvent->type() != QEvent::KeyPress)
        return TApiView::eventFilter(AWatched, AEvent);
    const QString text = static_cast<QKeyEvent *>(AEvent)->text();
    if (text.isEmpty() || text.front() == u'\t' || text.front() == u'\x1b')
        return false;
    QChar key = text.front();
    EditKeyPress(key);
    return key.isNull();
}

void TInputBoxDlg::OkClick()
{
    if (CheckValue())
        SetModalResult(mrOk);
}

bool TIntBoxView::Execute(const QString &ACaption, const QString &ADescrible, int &ADefaultValue,
                          IIntCheck *AIntCheck)
{
    TIntBoxView box;
    box.SetCaption(ACaption);
    box.PropLbl->setText(ADescrible);
    box.FIntCheck = AIntCheck;
    box.edtValue->setText(QString::number(ADefaultValue));
    const bool confirmed = box.ShowDlg();
    ADefaultValue = box.FIntValue;
    return confirmed;
}

bool TIntBoxView::CheckValue()
{
    bool isNumber = false;
    const int value = edtValue->text().trimmed().toInt(&isNumber);
    if (isNumber)
        FIntValue = value;
    if (!isNumber || value <= 0) {
        ShowHintMsg(QStringLiteral("请输入大于0的有效整数数字!"), QStringLiteral("提示"));
        return false;
    }
    return !FIntCheck || FIntCheck->CheckInt(value);
}

void TIntBoxView::EditKeyPress(QChar &AKey)
{
    if (AKey == u'\r') {
        AKey = QChar();
        btbtn1->click();
        return;
    }
    FilterDigitKey(AKey);
}
