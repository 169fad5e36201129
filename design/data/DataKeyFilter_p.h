#pragma once
// The key rules of the data designer's number edits: each typed character
// passes its edit's rule or is dropped, and Enter may run an action in
// place of the character. Keys that type nothing (arrows, Delete, Home)
// always pass.

#include "OrviNameHelper.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <utility>

namespace DataKeyFilter {

using TKeyRule = std::function<bool(QChar AKey, const QLineEdit &AEdit)>;

// Backspace and the control characters of copy, paste and cut.
inline bool IsEditKey(QChar AKey)
{
    return AKey == u'\b' || AKey == QChar(3) || AKey == QChar(22) || AKey == QChar(24);
}

inline bool IsDigitKey(QChar AKey, const QLineEdit &)
{
    return AKey.isDigit() || IsEditKey(AKey);
}

inline bool IsDecimalKey(QChar AKey, const QLineEdit &AEdit)
{
    return AKey == u'.' || IsDigitKey(AKey, AEdit);
}

// What may stand at the edit's cursor in a name (TOrviNameHelper's filter).
inline bool IsNameKey(QChar AKey, const QLineEdit &AEdit)
{
    QChar key = AKey;
    TOrviNameHelper::EditNameKeyPress(int(AEdit.cursorPosition()), key);
    return !key.isNull();
}

inline bool IsAnyKey(QChar, const QLineEdit &)
{
    return true;
}

class TKeyFilter : public QObject
{
public:
    TKeyFilter(QLineEdit &AEdit, TKeyRule ARule, std::function<void()> AOnEnter)
        : QObject(&AEdit), FRule(std::move(ARule)), FOnEnter(std::move(AOnEnter))
    {
        AEdit.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        if (FOnEnter && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            FOnEnter();
            return true;
        }
        const QString text = key->text();
        if (text.size() != 1)
            return false;
        const QChar typed = text.front();
        // Delete and the other control keys type nothing the rules judge.
        if (typed == QChar(0x7F) || (typed < u' ' && !IsEditKey(typed)))
            return false;
        return !FRule(typed, *static_cast<QLineEdit *>(AWatched));
    }

private:
    TKeyRule FRule;
    std::function<void()> FOnEnter;
};

// The filter lives as long as the edit.
inline void Install(QLineEdit &AEdit, TKeyRule ARule, std::function<void()> AOnEnter = {})
{
    new TKeyFilter(AEdit, std::move(ARule), std::move(AOnEnter));
}

} // namespace DataKeyFilter
