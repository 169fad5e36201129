#pragma once
// The button edits of the query parameter bar.

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QToolButton;
class TOrviDateTimePicker;

// A text box with a "..." button at its right.
class TOrviButtonEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TOrviButtonEdit(QWidget *AParent = nullptr);

    QLineEdit *Edit() const { return FEdit; }
    QToolButton *Button() const { return FButton; }
    QString Text() const;
    void SetText(const QString &AText);

    std::function<void()> OnButtonClick;

private:
    QLineEdit *FEdit;
    QToolButton *FButton;
};

// A button edit whose button drops down "日期时间选择" at the moment the
// text holds (now when it holds none); a picked moment is written as
// "yyyy-MM-dd HH:mm:ss".
class TOrviDateTimeEdit : public TOrviButtonEdit
{
    Q_OBJECT
public:
    explicit TOrviDateTimeEdit(QWidget *AParent = nullptr);
    ~TOrviDateTimeEdit() override;

    // None before the first drop-down.
    TOrviDateTimePicker *DateTimePicker() const { return FDateTimePicker.get(); }
    void DropDown();

private:
    std::unique_ptr<TOrviDateTimePicker> FDateTimePicker;
};
