#pragma once
// The date box of the custom filter dialog: a line edit that takes typed
// dates (or times) in the client's formats, and a button that drops down
// the shell's date-time picker. The text is what a filter expression
// stores: "yyyy-MM-dd" for dates, "HH:mm:ss" for times.

#include <QtWidgets/QWidget>

#include <memory>

class QLineEdit;
class QToolButton;
class TOrviDateTimePicker;

class TOrviFilterDateEdit : public QWidget
{
    Q_OBJECT
public:
    enum TKind { dekDate, dekTime };

    explicit TOrviFilterDateEdit(QWidget *AParent = nullptr);
    ~TOrviFilterDateEdit() override;

    TKind Kind() const { return FKind; }
    // The picker is offered for dates only.
    void SetKind(TKind AKind);
    // A typed text in any of the client's formats comes back in the box's
    // own format; a text that does not parse comes back as typed.
    QString Text() const;
    void SetText(const QString &AText);
    // The text parsed with the client's formats, the clock's now when it
    // does not parse.
    void LoadText(const QString &AText);
    void SetDateTime(double AValue);
    void SetDate(const QDate &ADate);
    // The text holds a date (a time for time boxes) in the client's formats.
    bool HasValue() const;
    // Empty clears the hint.
    void SetPlaceholderText(const QString &AText);

    QLineEdit *Edit() const { return FEdit; }
    QToolButton *DropButton() const { return FDropButton; }

private:
    QString Format() const;
    bool Parse(const QString &AText, double &AValue) const;
    void DropDown();

    TKind FKind = dekDate;
    QLineEdit *FEdit;
    QToolButton *FDropButton;
    std::unique_ptr<TOrviDateTimePicker> FPicker;
};
