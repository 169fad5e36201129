/*
 * Keeps a date or time as text in a line edit and turns it into a serial day number and back when
 * needed. Parse reads it by the box's kind and Format writes it, so Text() gives one fixed form
 * whatever was typed. The picker feeds its choice through SetDateTime, the same way as code does.
 */
#include "OrviFilterDateEdit.h"

#include "GxFormulaEnvironment.h"
#include "OrviDateTimePicker.h"
#include "OrviFormatDateTime.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace OrviFilterDateEditP {

// The whole part counts days from 30 December 1899 and the rest is the time of day: 2.75 gives 1
// January 1900, with 0.75 × 86400000 = 64800000 ms, so 18:00. Rounding keeps a fraction just below
// 10:00:00 from showing as 09:59:59.
QDateTime FromSerial(double AValue)
{
    const double days = std::floor(AValue);
    const qint64 msecs = std::llround((AValue - days) * 86400000.0);
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(days)), QTime(0, 0)).addMSecs(msecs);
}

} // namespace OrviFilterDateEditP

TOrviFilterDateEdit::TOrviFilterDateEdit(QWidget *AParent)
    : QWidget(AParent), FEdit(new QLineEdit(this)), FDropButton(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FDropButton);
    FDropButton->setArrowType(Qt::DownArrow);
    // Calls to setFocus() on the box, as the filter dialog makes after a bad date, land in the
    // line edit.
    setFocusProxy(FEdit);
    connect(FDropButton, &QToolButton::clicked, this, [this] { DropDown(); });
}

// Defined here because FPicker's class is only declared in the header, and its deletion needs the
// full type.
TOrviFilterDateEdit::~TOrviFilterDateEdit() = default;

// The text already in the edit is not rewritten, so set the kind before the value.
void TOrviFilterDateEdit::SetKind(TKind AKind)
{
    FKind = AKind;
    FDropButton->setVisible(AKind == dekDate);
}

QString TOrviFilterDateEdit::Format() const
{
    return FKind == dekDate ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("HH:mm:ss");
}

QString TOrviFilterDateEdit::Text() const
{
    double value = 0;
    if (!Parse(FEdit->text(), value))
        return FEdit->text();
    return OrviFilterDateEditP::FromSerial(value).toString(Format());
}

bool TOrviFilterDateEdit::Parse(const QString &AText, double &AValue) const
{
    return FKind == dekDate ? TOrviFormatDateTime::TryStrToDateTime(AText, AValue)
                            : TOrviFormatDateTime::TryStrToTime(AText, AValue);
}

// The text goes in as given; Text() brings it to the box's form later.
void TOrviFilterDateEdit::SetText(const QString &AText)
{
    FEdit->setText(AText);
}

void TOrviFilterDateEdit::LoadText(const QString &AText)
{
    double value = 0;
    SetDateTime(Parse(AText, value) ? value : TGxFormulaEnvironment::Current().Now());
}

void TOrviFilterDateEdit::SetDateTime(double AValue)
{
    FEdit->setText(OrviFilterDateEditP::FromSerial(AValue).toString(Format()));
}

void TOrviFilterDateEdit::SetDate(const QDate &ADate)
{
    FEdit->setText(ADate.toString(Format()));
}

bool TOrviFilterDateEdit::HasValue() const
{
    double value = 0;
    return Parse(FEdit->text(), value);
}

void TOrviFilterDateEdit::SetPlaceholderText(const QString &AText)
{
    FEdit->setPlaceholderText(AText);
}

// The picker is built at the first drop-down and kept. It opens on the typed date, or on now when
// the text does not parse.
void TOrviFilterDateEdit::DropDown()
{
    if (!FPicker) {
        FPicker = std::make_unique<TOrviDateTimePicker>();
        FPicker->OnPickDateTime = [this](double AValue) { SetDateTime(AValue); };
    }
    double value = 0;
    if (!TOrviFormatDateTime::TryStrToDateTime(Text(), value))
        value = TGxFormulaEnvironment::Current().Now();
    FPicker->Popup(*this, value);
}
