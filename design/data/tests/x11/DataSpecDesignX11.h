#pragma once
// The data interface designers in the real program on a virtual X display:
// where a page's picture shows its grid's current cell and its "确定".

#include "DemoClientX11.h"

#include <QtGui/QImage>

namespace dataspecdesignx11 {

class TDataSpecDesignX11Test : public quilltest::TDemoClientX11Test
{
protected:
    QImage PagePicture(const testpeer::TXWindow &APage) const { return quilltest::XwdImage(Picture(APage.Id)); }
    // The settled page once it shows its "确定" (waited for: a page still
    // building its view first settles on a blank picture), in APage; the
    // last picture taken, null when there was none.
    QImage DesignerPicture(testpeer::TXWindow &APage) const
    {
        QImage picture;
        quilltest::WaitFor([&] {
            APage = SettledPage();
            picture = PagePicture(APage);
            return !picture.isNull() && !OkButton(APage, picture).isNull();
        }, quilltest::DemoEventBound);
        return picture;
    }
    // The current cell of the grid a picture shows, from its highlighted
    // row number and column header; empty without one.
    static QRect CurrentCell(const QImage &AImage)
    {
        const int left = quilltest::MarkedBox(AImage, AImage.rect()).left();
        const QRect rowNumber = quilltest::MarkedBox(AImage, QRect(left, 0, 30, AImage.height()));
        const QRect header =
            quilltest::MarkedBox(AImage, QRect(rowNumber.right() + 1, 0, AImage.width(), rowNumber.top() - 1));
        return QRect(header.left(), rowNumber.top(), header.width(), rowNumber.height());
    }
    // "确定": the last but one button caption along the bottom edge.
    static QPoint OkButton(const testpeer::TXWindow &APage, const QImage &AImage)
    {
        const QList<QRect> buttons = quilltest::TextRuns(AImage, QRect(0, AImage.height() - 44, AImage.width(), 40));
        return buttons.size() < 2 ? QPoint() : APage.Screen.topLeft() + buttons[buttons.size() - 2].center();
    }
};

} // namespace dataspecdesignx11
