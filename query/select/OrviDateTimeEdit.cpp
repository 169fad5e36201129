/*
 * Builds a text box with a button beside it and, on top of that, a date-time edit whose button
 * opens a picker. The picker starts from the moment parsed from the text and writes the chosen one
 * back through SetText.
 */
#include "OrviDateTimeEdit.h"

#include "OrviDateTimePicker.h"
#include "OrviFormatDateTime.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

TOrviButtonEdit::TOrviButtonEdit(QWidget *AParent)
    : QWidget(AParent), FEdit(new QLineEdit(this)), FButton(new QToolButton(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(FEdit, 1);
    row->addWidget(FButton);
    FButton->setText(QStringLiteral("..."));
    // Focus given to the composite widget goes on to the text box, so typing works at once.
    setFocusProxy(FEdit);
    connect(FButton, &QToolButton::clicked, this, [this] {
        if (OnButtonClick)
            OnButtonClick();
    });
}

QString TOrviButtonEdit::Text() const
{
    return FEdit->text();
}

void TOrviButtonEdit::SetText(const QString &AText)
{
    FEdit->setText(AText);
}

TOrviDateTimeEdit::TOrviDateTimeEdit(QWidget *AParent) : TOrviButtonEdit(AParent)
{
    // Takes the base class's click event; assigning OnButtonClick again replaces the drop-down.
    OnButtonClick = [this] { DropDown(); };
}

TOrviDateTimeEdit::~TOrviDateTimeEdit() = default;

void TOrviDateTimeEdit::DropDown()
{
    // Made on first use and kept for later ones. Its handler may hold this edit because the edit
    // owns the picker.
    if (!FDateTimePicker) {
        FDateTimePicker = std::make_unique<TOrviDateTimePicker>();
        FDateTimePicker->setWindowTitle(QStringLiteral("日期时间选择"));
        FDateTimePicker->OnPickDateTime = [this](double AValue) {
            SetText(TOrviFormatDateTime::DateTimeToStr(AValue));
        };
    }
    double value = 0;
    if (!TOrviFormatDateTime::TryStrToDateTime(Text(), value))
        value = TOrviFormatDateTime::GetNowTime();
    FDateTimePicker->Popup(*this, value);
}
