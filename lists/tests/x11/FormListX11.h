#pragma once
// The demo's sales order list in the real program on a virtual X display,
// started on its address, for the tests that drive it through the X server
// as a user does. They find the list's cells on pictures of the page: the
// header of the current column and the number cell of the current row are
// marked yellow, and the list's columns are all as wide as the first.

#include "DemoClientX11.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtGui/QImage>

namespace formlistx11 {

using quilltest::BoxOf;
using quilltest::IsDark;
using quilltest::MarkedBox;
using quilltest::WaitFor;
using quilltest::XwdImage;
using testpeer::TXWindow;

inline const QString kCaption = QStringLiteral("销售订单列表");
// The list's queries, whatever the encoding of the template's name.
inline const QString kQueryPath = QStringLiteral("/app/query/");

inline bool IsHighlight(QRgb APixel)
{
    return qBlue(APixel) > 150 && qRed(APixel) < 100;
}

// The list's grid as a picture shows it: the current column's header cell
// and the current row's number cell, the first data column and first
// record current.
class TListGrid
{
public:
    explicit TListGrid(const QImage &AImage)
    {
        // The list fills the upper part of the page; the details below have marks of their own.
        const QRect upper(0, 0, AImage.width(), AImage.height() / 2);
        // The category tree on the left has no marks: the list starts at the first.
        const int left = MarkedBox(AImage, upper).left();
        const QRect marker = MarkedBox(AImage, QRect(left, 0, 30, upper.height()));
        const QRect rowNumber = MarkedBox(AImage, QRect(0, marker.top(), upper.width(), marker.height()));
        FHeader = MarkedBox(AImage, QRect(rowNumber.right() + 1, 0, upper.width(), marker.top() - 1));
        FFirstRow = QRect(FHeader.left(), marker.top(), FHeader.width(), marker.height());
    }

    bool IsFound() const { return FHeader.isValid() && FFirstRow.isValid() && FFirstRow.top() > FHeader.bottom(); }
    // The cell of data column ACol (from 1) in record row ARow (from 1).
    QRect Cell(int ACol, int ARow) const
    {
        return FFirstRow.translated((ACol - 1) * FHeader.width(), (ARow - 1) * FFirstRow.height());
    }
    QRect QueryCell(int ACol) const
    {
        const QRect cell = Cell(ACol, 1);
        return QRect(cell.left(), FHeader.bottom() + 2, cell.width(), cell.top() - FHeader.bottom() - 3);
    }
    QRect Header(int ACol) const { return FHeader.translated((ACol - 1) * FHeader.width(), 0); }
    int Left() const { return FHeader.left() - FFirstRow.height(); }

private:
    QRect FHeader;
    QRect FFirstRow;
};

inline bool IsUnfiltered(const plat::JsonPtr &ABody)
{
    return !ABody->Get("filter") || ABody->Get("filter")->Count() == 0;
}

inline bool HasText(const QImage &AImage, const QRect &AArea)
{
    const QRect area = AArea.adjusted(2, 2, -2, -2) & AImage.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsDark(AImage.pixel(x, y)))
                return true;
    return false;
}

class TFormListX11Test : public quilltest::TDemoClientX11Test
{
protected:
    // QStringList::indexOf matches a whole path.
    static const QRegularExpression &QueryPath()
    {
        static const QRegularExpression query("POST " + kQueryPath + ".*");
        return query;
    }
    static const QRegularExpression &DetailsPath()
    {
        static const QRegularExpression details(QStringLiteral("GET /app/销售订单/\\d+"));
        return details;
    }

    bool Click(const QPoint &AAt, int ACount = 1) const
    {
        const QPoint at = FPage.Screen.topLeft() + AAt;
        return XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat",
                        QString::number(ACount), "--delay", "80", "1"});
    }
    // The query bodies the list posted, in order.
    QList<plat::JsonPtr> Queries() const { return quilltest::PostedQueryBodies(FServer, kQueryPath); }
    // Waits for a query after the ACount first that AWanted accepts.
    plat::JsonPtr NextQuery(qsizetype ACount, const std::function<bool(const plat::JsonPtr &)> &AWanted) const
    {
        return quilltest::NextPostedQueryBody(FServer, kQueryPath, ACount, AWanted);
    }
    // Waits for a query after the ACount first whose filter names AValue.
    plat::JsonPtr NextFilteredQuery(qsizetype ACount, const QString &AValue) const
    {
        return NextQuery(ACount, [&AValue](const plat::JsonPtr &ABody) {
            return ABody->Get("filter") && ABody->Get("filter")->AsJson().contains(AValue);
        });
    }
    // Whether the list loaded the answer of a query it posted after the
    // server's AFrom first requests: once loaded, it asks for the current
    // order's details.
    bool LoadedQueryAfter(qsizetype AFrom) const
    {
        const QStringList paths = FServer.Paths().mid(AFrom);
        const qsizetype posted = paths.indexOf(QueryPath());
        return posted >= 0 && paths.indexOf(DetailsPath(), posted + 1) > posted;
    }
    // Whether the list asked for an order's details after the server's AFrom
    // first requests, as it does when another row becomes current.
    bool DetailsAskedAfter(qsizetype AFrom) const { return FServer.Paths().mid(AFrom).indexOf(DetailsPath()) >= 0; }
    // The page waits for each answer disabled, and drops the clicks it gets
    // then: once ALoaded tells that the server has what the page asked for,
    // the page's picture settled (waited for), the answer taken.
    bool SettledLoad(const std::function<bool()> &ALoaded) const
    {
        return WaitFor(ALoaded, quilltest::DemoEventBound) && !SettledAfter(QImage()).isNull();
    }
    // The page's window is taken once: the list's hint bar, a window of the
    // page process as wide as the list, comes and goes over it.
    QImage Settled()
    {
        if (!FPage.Id)
            FPage = SettledPage();
        return XwdImage(Picture(FPage.Id));
    }
    // The page's picture once it differs from ABefore and three in a row agree.
    QImage SettledAfter(const QImage &ABefore) const
    {
        QList<QImage> pictures;
        WaitFor(
            [&] {
                const QImage picture = XwdImage(Picture(FPage.Id));
                if (picture.isNull() || picture == ABefore)
                    return false;
                pictures.append(picture);
                if (pictures.size() > 3)
                    pictures.removeFirst();
                return pictures.size() == 3 && pictures.count(pictures.back()) == 3;
            },
            std::chrono::seconds(30));
        return pictures.isEmpty() ? QImage() : pictures.back();
    }
    // Whether a button of the list's tool bar shows enabled, its caption
    // dark (waited for): the list greys its tool bar while it loads, saves a
    // cell or ships, and takes no click then, on the bar or on the grid.
    bool ShowsEnabled(const QRect &AButton) const
    {
        return WaitFor([&] { return HasText(XwdImage(Picture(FPage.Id)), AButton); }, quilltest::DemoEventBound);
    }
    bool ClickButton(const QRect &AButton) const { return ShowsEnabled(AButton) && Click(AButton.center()); }
    bool ShowsText(const QRect &ACell) const
    {
        return WaitFor([&] { return HasText(XwdImage(Picture(FPage.Id)), ACell); }, std::chrono::seconds(30));
    }
    bool ShowsNoText(const QRect &ACell) const
    {
        return WaitFor([&] { return !HasText(XwdImage(Picture(FPage.Id)), ACell); }, std::chrono::seconds(30));
    }

    // The client started on the demo's order list, its picture once the
    // grid and the tool bar above it show (waited for: a page still building
    // its view first settles on a blank picture).
    void OpenList(QImage &AOpened)
    {
        Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/list");
        ASSERT_EQ(FClient->Settings(), 0) << "scripts/demo-settings.sh failed";
        ASSERT_TRUE(Shows(kCaption)) << CaptionsText();
        WaitFor([&] {
            AOpened = Settled();
            const TListGrid grid(AOpened);
            return grid.IsFound()
                   && !quilltest::TextRuns(AOpened, QRect(0, 0, AOpened.width(), grid.Header(1).top() - 2), 8).isEmpty();
        }, quilltest::DemoEventBound);
    }

    TXWindow FPage;
};

} // namespace formlistx11
