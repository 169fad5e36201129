#pragma once
// What a grid puts on the system clipboard when it copies or cuts: the grid
// and the range, rendered only when a reader asks, and again from the
// grid's cells on every request. Once the grid is gone it renders nothing.
//
// Formats, in this order: "BIFF8" (the MIME type LibreOffice uses for it),
// the bytes of a compound file whose stream "Workbook" holds the range as
// the sheet "VornGrid", hidden rows left out; it is not offered for a range
// that a BIFF8 sheet cannot hold, and a failure to render it is logged and
// renders nothing, never a message box (the request may come from another
// program). Then "text/plain", tab-separated text: hidden rows are left out
// (no line break either), hidden columns stay as fields; a text holding a
// space, CR LF or a double quote is quoted with its quotes doubled; fields
// are separated by tabs, rows by CR LF after every visible row but the
// range's last.

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QRect>

class TGxCustomGrid;

class TGxGridCopyDataObject : public QMimeData
{
public:
    TGxGridCopyDataObject(TGxCustomGrid *AGrid, const QRect &ACopyRange);

    static const QString &BIFF8MimeType();

    QRect CopyRange() const { return FCopyRange; }
    QString BuildUnicodeText() const;
    // Empty when the range is not offered as BIFF8 or cannot be rendered.
    QByteArray BuildBIFF8Storage() const;
    bool OffersBIFF8() const;
    // How many times the text was rendered.
    int RenderCount() const { return FRenderCount; }

    bool hasFormat(const QString &AMimeType) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &AMimeType, QMetaType AType) const override;

private:
    QPointer<TGxCustomGrid> FGrid;
    QRect FCopyRange;
    mutable int FRenderCount = 0;
};
