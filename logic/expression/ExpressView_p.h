#pragma once
// What the expression editor's sources share.

#include <QtWidgets/QComboBox>

#include <functional>

// A search box that fills its drop-down list when it opens, keeping the
// typed text.
class TOrviSearchBox : public QComboBox
{
public:
    TOrviSearchBox(QWidget *AParent, std::function<QStringList()> AOnDropDown)
        : QComboBox(AParent), FOnDropDown(std::move(AOnDropDown))
    {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
    }

    void showPopup() override
    {
        const QString text = currentText();
        clear();
        addItems(FOnDropDown());
        setEditText(text);
        QComboBox::showPopup();
    }

private:
    std::function<QStringList()> FOnDropDown;
};

// The text without the blanks, line breaks and other control characters
// around it.
inline QString OrviTrimControls(const QString &AText)
{
    qsizetype first = 0;
    qsizetype last = AText.size();
    while (first < last && AText[first] <= u' ')
        ++first;
    while (last > first && AText[last - 1] <= u' ')
        --last;
    return AText.mid(first, last - first);
}
