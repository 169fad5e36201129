#include "LogSecrets.h"

#include <QtCore/QRegularExpression>

namespace {

constexpr auto Options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption;

// Header lines ("token: ...", "Cookie: ...", "X-Quillgrid-Request-Sign: ...").
const QRegularExpression &SecretHeader()
{
    static const QRegularExpression re(
        QStringLiteral(R"re(^([ \t]*(?:authorization|proxy-authorization|cookie|set-cookie|)re"
                       R"re([\w-]*(?:token|passw|secret|sign|api-?key|app-?key)[\w-]*)[ \t]*:[ \t]*)[^\r\n]*)re"),
        Options);
    return re;
}

// Address, form and list parameters ("?t=...", "&password=...", ",pass=...").
const QRegularExpression &SecretParameter()
{
    static const QRegularExpression re(
        QStringLiteral(R"re((^|[?&;,\s])((?:t|pwd|pass|passwd|sign|signature|[\w-]*(?:token|password|secret|api_?key|app_?key)[\w-]*)=))re"
                       R"re([^&;\s"']*)re"),
        Options);
    return re;
}

// JSON members ("password": "...").
const QRegularExpression &SecretMember()
{
    static const QRegularExpression re(
        QStringLiteral(R"re(("(?:t|pwd|pass|passwd|sign|signature|session|cookie|\w*(?:token|password|pwdkey|secret|api_?key|app_?key)\w*)"\s*:\s*))re"
                       R"re("(?:[^"\\]|\\.)*")re"),
        Options);
    return re;
}

// A JSON object of no nested object that has a "name": a cookie as cookie
// jars list them ({"name":"sid","value":"..."}).
const QRegularExpression &NamedObject()
{
    static const QRegularExpression re(
        QStringLiteral(R"re(\{(?:[^{}"]|"(?:[^"\\]|\\.)*")*"name"\s*:(?:[^{}"]|"(?:[^"\\]|\\.)*")*\})re"), Options);
    return re;
}

const QRegularExpression &ValueMember()
{
    static const QRegularExpression re(QStringLiteral(R"re(("value"\s*:\s*)"(?:[^"\\]|\\.)*")re"), Options);
    return re;
}

// Every named object's "value" string as "***".
QString MaskNamedValues(const QString &AText)
{
    QString text;
    qsizetype last = 0;
    for (auto it = NamedObject().globalMatch(AText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += AText.mid(last, match.capturedStart() - last);
        text += match.captured().replace(ValueMember(), QStringLiteral("\\1\"***\""));
        last = match.capturedEnd();
    }
    return last == 0 ? AText : text + AText.mid(last);
}

// Response headers listed as "Set-Cookie=sid=1; Path=/": the rest of the line.
const QRegularExpression &SecretHeaderItem()
{
    static const QRegularExpression re(QStringLiteral(R"re((^|[\s,])((?:set-)?cookie2?[ \t]*=)[^\r\n]*)re"), Options);
    return re;
}

// The password of an address's user information ("http://user:pass@host/").
const QRegularExpression &SecretUserInfo()
{
    static const QRegularExpression re(QStringLiteral(R"re((\b[a-z][\w+.-]*://[^/?#@\s:]*:)[^/?#@\s]*@)re"), Options);
    return re;
}

} // namespace

QString RedactSecrets(const QString &AText)
{
    QString text = AText;
    text.replace(SecretUserInfo(), QStringLiteral("\\1***@"));
    text.replace(SecretHeader(), QStringLiteral("\\1***"));
    text.replace(SecretHeaderItem(), QStringLiteral("\\1\\2***"));
    text.replace(SecretParameter(), QStringLiteral("\\1\\2***"));
    text.replace(SecretMember(), QStringLiteral("\\1\"***\""));
    return MaskNamedValues(text);
}
