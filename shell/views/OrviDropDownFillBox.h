#pragma once
// A drop-down with free text whose list is brought up to date each time it
// opens: the action runs first, then the list shows.

#include <QtWidgets/QComboBox>

#include <functional>

class TOrviDropDownFillBox : public QComboBox
{
public:
    TOrviDropDownFillBox(QWidget *AParent, std::function<void()> AOnDropDown)
        : QComboBox(AParent), FOnDropDown(std::move(AOnDropDown))
    {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
    }

    void showPopup() override
    {
        FOnDropDown();
        QComboBox::showPopup();
    }

private:
    std::function<void()> FOnDropDown;
};
