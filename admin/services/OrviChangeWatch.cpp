#include "OrviChangeWatch.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

void TOrviChangeWatch::Watch(const QList<QWidget *> &AControls, const std::function<void()> &AChanged)
{
    for (QWidget *control : AControls) {
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            QObject::connect(edit, &QLineEdit::textChanged, &FContext, AChanged);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
            QObject::connect(memo, &QPlainTextEdit::textChanged, &FContext, AChanged);
        else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            QObject::connect(combo, &QComboBox::currentIndexChanged, &FContext, AChanged);
            QObject::connect(combo, &QComboBox::editTextChanged, &FContext, AChanged);
        } else if (auto *button = qobject_cast<QAbstractButton *>(control))
            QObject::connect(button, &QAbstractButton::toggled, &FContext, AChanged);
    }
}
