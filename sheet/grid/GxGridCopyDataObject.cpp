#include "GxGridCopyDataObject.h"

#include "GxCell.h"
#include "GxCustomGrid.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace GxGridCopyDataObject {

const QString TextPlain = QStringLiteral("text/plain");

void AppendField(QString &AText, const QString &AField)
{
    if (!AField.contains(u' ') && !AField.contains(QLatin1String("\r\n")) && !AField.contains(u'"')) {
        AText += AField;
        return;
    }
    QString quoted = AField;
    quoted.replace(u'"', QLatin1String("\"\""));
    AText += u'"' + quoted + u'"';
}

} // namespace GxGridCopyDataObject

TGxGridCopyDataObject::TGxGridCopyDataObject(TGxCustomGrid *AGrid, const QRect &ACopyRange)
    : FGrid(AGrid), FCopyRange(ACopyRange)
{
}

QString TGxGridCopyDataObject::BuildUnicodeText() const
{
    QString text;
    if (!FGrid)
        return text;
    ++FRenderCount;
    for (std::int32_t row = FCopyRange.top(); row <= FCopyRange.bottom(); ++row) {
        if (!FGrid->GetRowVisible(row))
            continue;
        for (std::int32_t col = FCopyRange.left(); col <= FCopyRange.right(); ++col) {
            GxGridCopyDataObject::AppendField(text, FGrid->GetCells(col, row).GetText());
            if (col != FCopyRange.right())
                text += u'\t';
        }
        if (row != FCopyRange.bottom())
            text += QLatin1String("\r\n");
    }
    return text;
}

bool TGxGridCopyDataObject::hasFormat(const QString &AMimeType) const
{
    return AMimeType == GxGridCopyDataObject::TextPlain;
}

QStringList TGxGridCopyDataObject::formats() const
{
    return {GxGridCopyDataObject::TextPlain};
}

// Readers ask for "text/plain" with or without a character set.
QVariant TGxGridCopyDataObject::retrieveData(const QString &AMimeType, QMetaType) const
{
    if (!AMimeType.startsWith(GxGridCopyDataObject::TextPlain) || !FGrid)
        return {};
    return BuildUnicodeText();
}
