#pragma once
// An append-only UTF-16 text builder with the library's two JSON escaping
// rules: the full rule gives pure ASCII for any reader, the minimal rule
// escapes only what JSON requires for text that stays in this system.
// Capacity grows in steps of 128 characters.

#include <QtCore/QString>

class TspStringBuilder
{
public:
    explicit TspStringBuilder(qsizetype ABufferSize = 0);
    explicit TspStringBuilder(const QString &AStr);

    qsizetype CharCount() const { return FBuffer.size(); }

    void Clear();
    void Append(QChar AChar);
    void Append(const QString &AStr);
    void Append(const QChar *AChars, qsizetype ACount);
    // Nothing for an empty AStr; otherwise AQuote, AStr with AQuote doubled, AQuote.
    void AppendQuotedStr(const QString &AStr, QChar AQuote);
    void AppendJsonStr(const QString &AStr);
    void AppendMinimalJsonStr(const QString &AStr);
    QString GetString() const { return FBuffer; }

    static QString StrToJsonStr(const QString &AStr);
    static QString StrToMinimalJsonStr(const QString &AStr);

private:
    void Reserve(qsizetype AMore);

    QString FBuffer;
};
