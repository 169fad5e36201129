#include "OrviNameHelper.h"

#include "OrviText_p.h"

namespace {

enum class TKeepDot { No, Yes };

bool IsNameChar(QChar AChar)
{
    return AChar.isLetter() || AChar.isDigit() || AChar == u'_';
}

QString FixName(const QString &AName, TKeepDot AKeepDot)
{
    const QString name = TrimBlanks(AName);
    if (name.isEmpty())
        return name;
    QString fixed = name.front().isDigit() ? QStringLiteral("s_") : QString();
    fixed += name.front();
    for (qsizetype i = 1; i < name.size(); ++i) {
        if (IsNameChar(name[i]) || (AKeepDot == TKeepDot::Yes && name[i] == u'.'))
            fixed += name[i];
    }
    return fixed;
}

} // namespace

bool TOrviNameHelper::IsValidateName(const QString &AName, QString &AError)
{
    if (AName.isEmpty())
        return true;
    if (AName.front().isDigit()) {
        AError = QStringLiteral("首字母不能为数字");
        return false;
    }
    if (TryTextToFloat(AName)) {
        AError = QStringLiteral("不能为纯数字");
        return false;
    }
    for (const QChar c : AName) {
        if (!IsNameChar(c)) {
            AError = QStringLiteral("有非法字符:%1").arg(c);
            return false;
        }
    }
    return true;
}

QString TOrviNameHelper::FixedName(const QString &AName)
{
    return FixName(AName, TKeepDot::No);
}

QString TOrviNameHelper::FixedFolderName(const QString &AName)
{
    return FixName(AName, TKeepDot::Yes);
}

QString TOrviNameHelper::FixedFileName(const QString &AName)
{
    static const QString forbidden = QStringLiteral("\"*/:<>?\\|");
    QString fixed;
    for (const QChar c : TrimBlanks(AName)) {
        if (c.unicode() >= 32 && !forbidden.contains(c))
            fixed += c;
    }
    return fixed;
}

QString TOrviNameHelper::DelBracketsStr(const QString &AName)
{
    QString name = AName;
    const qsizetype wideOpen = name.indexOf(u'（');
    if (wideOpen >= 0)
        name[wideOpen] = u'(';
    const qsizetype open = name.indexOf(u'(');
    if (open > 0)
        return name.left(open);
    if (open < 0)
        return AName;
    const qsizetype wideClose = name.indexOf(u'）');
    if (wideClose >= 0)
        name[wideClose] = u')';
    const qsizetype close = name.indexOf(u')');
    return close < 0 ? name.mid(1) : name.mid(1, close - 1);
}

void TOrviNameHelper::EditNameKeyPress(int ASelStart, QChar &AKey)
{
    constexpr char16_t Copy = 3, Backspace = 8, Paste = 22, Undo = 26;
    const char16_t key = AKey.unicode();
    if (key == Copy || key == Backspace || key == Paste || key == Undo)
        return;
    if (AKey.isDigit()) {
        if (ASelStart == 0)
            AKey = QChar();
        return;
    }
    if (!AKey.isLetter() && AKey != u'_')
        AKey = QChar();
}
