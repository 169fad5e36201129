#pragma once
// An administration page in the real program on a virtual X display: its
// one-line edit fields found on a picture of the page, and text typed into
// them as a user does.

#include "DemoClientX11.h"

#include <QtGui/QImage>

namespace adminx11 {

class TAdminX11Test : public quilltest::TDemoClientX11Test
{
protected:
    // The middles of the page's edit fields down its middle column, the
    // lowest first: white runs as high as a line edit with its frame below.
    QList<QPoint> EditFieldsUp() const
    {
        const testpeer::TXWindow page = SettledPage();
        const QImage picture = quilltest::XwdImage(Picture(page.Id));
        QList<QPoint> fields;
        if (picture.isNull())
            return fields;
        const int x = picture.width() / 2;
        for (const QRect &white : quilltest::WhiteFieldsUp(picture, picture.rect(), x))
            if (white.height() <= 24 && white.bottom() + 1 < picture.height()
                && qGray(picture.pixel(x, white.bottom() + 1)) < 200)
                fields.append(page.Screen.topLeft() + white.center());
        return fields;
    }
    // A click into the field, its text replaced by AText.
    bool Retype(const QPoint &AField, const QString &AText) const
    {
        return ClickAt(AField) && XDoTool({"key", "ctrl+a"}) && XDoTool({"type", "--delay", "40", AText});
    }
};

} // namespace adminx11
