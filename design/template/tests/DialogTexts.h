#pragma once
// What a dialog shown in a test says: its title, then the texts of its
// labels and plain text boxes that are not empty, joined by "|".

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

namespace designtemplatetest {

inline QString DialogTexts(const QDialog &AForm)
{
    QStringList texts{AForm.windowTitle()};
    for (const QLabel *label : AForm.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label->text();
    for (const QPlainTextEdit *edit : AForm.findChildren<QPlainTextEdit *>())
        if (!edit->toPlainText().isEmpty())
            texts << edit->toPlainText();
    return texts.join(u'|');
}

} // namespace designtemplatetest
