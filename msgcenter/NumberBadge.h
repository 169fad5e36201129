#pragma once
// A round badge showing a count: hidden at 0, numbers above MaxNumber shown
// as MaxNumber followed by the excess symbol ("99+").

#include <QtWidgets/QLabel>

class TOrviNumberBadge final : public QLabel
{
    Q_OBJECT
public:
    explicit TOrviNumberBadge(QWidget *AParent = nullptr);

    int Value() const { return FValue; }
    void SetValue(int AValue);

    static constexpr int MaxNumber = 99;

private:
    int FValue = 0;
};
