#pragma once
// What the designer knows of a field's type-range rule: its caption by
// field type, the keys its two value edits accept, and the check of its
// bounds before a table is committed.

#include "OrviFieldType.h"

#include <QtCore/QString>

#include <functional>

class QLineEdit;
class TOrviFieldTypeValidateItem;

class TFieldTypeValidateItemView
{
public:
    TFieldTypeValidateItemView() = delete;

    // "文本长度", "整数", ... "未处理" for a type without a range.
    static QString GetCaption(TOrviFieldType AFieldType);
    // Lengths and integers take digits, floats digits and "."; the numbers
    // also take a leading "-"; both take the editing keys (backspace, copy,
    // paste, cut). Other types take no key.
    static bool IsValueKey(TOrviFieldType AFieldType, QChar AKey, const QLineEdit &AEdit);
    // The bounds of a text, integer or float rule: present, numbers (big
    // integers in 64 bits, floats with "." whatever the locale) and, for a
    // range, the second at least the first. On failure ABeforeHint runs,
    // the edit concerned takes the focus and the hint is shown titled
    // "提示"; false. Other types pass.
    static bool CheckValue(const TOrviFieldTypeValidateItem &AItem, TOrviFieldType AFieldType, QLineEdit *AEdtMin,
                           QLineEdit *AEdtMax, const std::function<void()> &ABeforeHint);
};
