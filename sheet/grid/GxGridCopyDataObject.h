#pragma once
// What a grid puts on the system clipboard when it copies or cuts: the grid
// and the range, rendered as tab-separated text only when a reader asks,
// and again from the grid's cells on every request. Once the grid is gone
// it renders nothing.
//
// Text rules: hidden rows are left out (no line break either), hidden
// columns stay as fields; a text holding a space, CR LF or a double quote is
// quoted with its quotes doubled; fields are separated by tabs, rows by
// CR LF after every visible row but the range's last.

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QRect>

class TGxCustomGrid;

class TGxGridCopyDataObject : public QMimeData
{
public:
    TGxGridCopyDataObject(TGxCustomGrid *AGrid, const QRect &ACopyRange);

    QRect CopyRange() const { return FCopyRange; }
    QString BuildUnicodeText() const;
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
