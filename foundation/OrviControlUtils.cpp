#include "OrviControlUtils.h"

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <unistd.h>

namespace {

constexpr char16_t Backspace = 8;

bool FilterKey(QChar &AKey, bool AAllowPoint)
{
    const char16_t key = AKey.unicode();
    if ((key >= u'0' && key <= u'9') || key == Backspace || (AAllowPoint && key == u'.'))
        return false;
    AKey = QChar();
    return true;
}

bool HasChildNamed(const QObject &AOwner, const QString &AName)
{
    for (const QObject *child : AOwner.children()) {
        if (child->objectName().compare(AName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void TrySetFocus(QWidget *AControl)
{
    if (AControl && AControl->isEnabled() && AControl->focusPolicy() != Qt::NoFocus && AControl->isVisible())
        AControl->setFocus();
}

bool FilterDigitKey(QChar &AKey)
{
    return FilterKey(AKey, false);
}

bool FilterNumberKey(QChar &AKey)
{
    return FilterKey(AKey, true);
}

QString UniqueComponentName(const QString &ABase, const QObject *AOwner)
{
    QString name = ABase.isEmpty() ? QStringLiteral("c") : ABase + u'1';
    while (AOwner && HasChildNamed(*AOwner, name))
        name += u'1';
    return name;
}

bool IsMainThread()
{
    return ::gettid() == ::getpid();
}

bool RectEquals(const QRect &A, const QRect &B)
{
    return A == B;
}

bool SameBounds(const QRect &A, const QRect &B)
{
    return A == B;
}

void RectSetHorz(QRect &ARect, int AValue)
{
    ARect.setLeft(AValue);
    ARect.setRight(AValue);
}

void RectSetVert(QRect &ARect, int AValue)
{
    ARect.setTop(AValue);
    ARect.setBottom(AValue);
}
