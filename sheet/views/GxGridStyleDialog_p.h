#pragma once
// Pieces the format-cells dialog's pages share.

#include "GxStyleRecord.h"

#include <QtWidgets/QComboBox>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

// The key filter of a numeric edit: typed digits, the characters of
// AExtra and control characters (Backspace) pass; every other typed
// character is dropped. With OnEnter set, Enter runs it and is dropped.
// The filter belongs to the edit.
class TGxDigitKeyFilter : public QObject
{
public:
    TGxDigitKeyFilter(QLineEdit &AEdit, QString AExtra, std::function<void()> AOnEnter = {});

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QString FExtra;
    std::function<void()> FOnEnter;
};

// A combo box used as a colour swatch: it shows its Color, and dropping it
// down calls OnDropDown (a colour popup) instead of showing a list.
class TGxColorComboBox : public QComboBox
{
public:
    explicit TGxColorComboBox(QWidget *AParent);

    TColor Color() const { return FColor; }
    void SetColor(TColor AValue);
    void showPopup() override;
    std::function<void()> OnDropDown;

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    TColor FColor = 0;
};

// A widget that paints through OnPaint.
class TGxPaintBox : public QWidget
{
public:
    using QWidget::QWidget;
    std::function<void(QPainter &)> OnPaint;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
};

namespace GxGridStyleDialog {

// AControl placed at ABounds in its parent.
template <class TControl>
TControl *At(TControl *AControl, int ALeft, int ATop, int AWidth, int AHeight)
{
    AControl->setGeometry(ALeft, ATop, AWidth, AHeight);
    return AControl;
}

QLabel *Caption(QWidget &AParent, const QString &AText, int ALeft, int ATop);
// A section title in blue.
QLabel *SectionTitle(QWidget &AParent, const QString &AText, int ALeft, int ATop);

// A check box that, once the user leaves its grayed state, cannot return to it.
QCheckBox *CheckBox(QWidget &AParent, const QString &ACaption, int ALeft, int ATop, int AWidth);

} // namespace GxGridStyleDialog
