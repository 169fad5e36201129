#pragma once
// Checks and repairs of the names users give to tables, fields, folders and
// files. Letters and digits of every script count as letters and digits.

#include <QtCore/QString>

class TOrviNameHelper
{
public:
    TOrviNameHelper() = delete;

    // True for the empty text; otherwise false with the reason in AError for
    // a leading digit, a text that reads as a number, or the first character
    // that is neither letter, digit nor "_".
    static bool IsValidateName(const QString &AName, QString &AError);
    // Trimmed; "s_" before a leading digit; after the first character only
    // letters, digits and "_" stay.
    static QString FixedName(const QString &AName);
    // As FixedName, and "." also stays after the first character.
    static QString FixedFolderName(const QString &AName);
    // Trimmed, without control characters and \ / : * ? " < > |.
    static QString FixedFileName(const QString &AName);
    // The name without its bracketed remark ("名称(备注)" gives "名称"), or
    // the remark when the name begins with it; full-width brackets count.
    static QString DelBracketsStr(const QString &AName);
    // Key filter of name edit boxes: copy, backspace, paste and undo pass; a
    // digit is refused at position 0; otherwise only letters and "_" pass.
    // A refused key is set to the null character.
    static void EditNameKeyPress(int ASelStart, QChar &AKey);
};
