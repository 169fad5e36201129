#include "MainFormHitTest.h"

#include <QtCore/QRect>

namespace {

// Inside the inner rectangle: the title band, the page header band, the rest.
int HitInside(QPoint APos, const QRect &AInner, int APageLimit)
{
    const int right = AInner.right() + 1;
    if (APos.y() <= AInner.top() + 25)
        return APos.x() > right - 97 ? orviHit::HTCLIENT : orviHit::HTCAPTION;
    if (APos.y() <= AInner.top() + 60 && APos.x() < right - 1 && APos.x() > APageLimit)
        return orviHit::HTCAPTION;
    return orviHit::HTCLIENT;
}

// In the 16-pixel frame; its outer 14 pixels are the shadow, which belongs
// to the windows below and resizes nothing.
int HitFrame(QPoint APos, const QRect &AInner)
{
    const int x = APos.x();
    const int y = APos.y();
    const int left = AInner.left();
    const int top = AInner.top();
    const int right = AInner.right() + 1;
    const int bottom = AInner.bottom() + 1;
    if (x < 14 || y < 14 || x > right + 2 || y > bottom + 2)
        return orviHit::HTCLIENT;
    if (x <= left)
        return y <= top ? orviHit::HTTOPLEFT : y > bottom ? orviHit::HTBOTTOMLEFT : orviHit::HTLEFT;
    if (x >= right)
        return y <= top ? orviHit::HTTOPRIGHT : y >= bottom ? orviHit::HTBOTTOMRIGHT : orviHit::HTRIGHT;
    return y <= top ? orviHit::HTTOP : y >= bottom ? orviHit::HTBOTTOM : orviHit::HTCLIENT;
}

} // namespace

int MainFormHitTest(QPoint APos, QSize AClient, int APageLimit)
{
    const QRect inner(QPoint(16, 16), QPoint(AClient.width() - 16 - 1, AClient.height() - 16 - 1));
    return inner.contains(APos) ? HitInside(APos, inner, APageLimit) : HitFrame(APos, inner);
}
