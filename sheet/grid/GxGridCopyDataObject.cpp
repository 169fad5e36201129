/*
 * Renders a copied grid range when a reader asks for it. OffersBIFF8 is the common gate: formats
 * uses it to list the spreadsheet format and BuildBIFF8Storage uses it again before rendering, so
 * the two agree. retrieveData picks the renderer by MIME type. Rendered bytes and text are not
 * kept, so a reader sees the cells as they are at the time of the request.
 */
#include "GxGridCopyDataObject.h"

#include "CompoundFile.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "VnGridExcelHelper.h"

#include <QtCore/QBuffer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

Q_LOGGING_CATEGORY(lcGxCopyData, "quill.sheet.clipboard")

namespace GxGridCopyDataObject {

const QString TextPlain = QStringLiteral("text/plain");

// Quotes inside are doubled before the outer pair is added: a"b becomes "a""b". An empty field
// adds nothing, leaving only its separator.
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
        // The test is on the row number, not on the last visible row: for rows 2 to 4 with row 4
        // hidden, the text ends with the CR LF after row 3.
        if (row != FCopyRange.bottom())
            text += QLatin1String("\r\n");
    }
    return text;
}

const QString &TGxGridCopyDataObject::BIFF8MimeType()
{
    static const QString type = QStringLiteral(R"(application/x-openoffice-biff-8;windows_formatname="Biff8")");
    return type;
}

bool TGxGridCopyDataObject::OffersBIFF8() const
{
    // Rows are counted without the hidden ones, which the export skips, while columns count in
    // full.
    return FGrid && FCopyRange.width() <= IVnGridExcelHelper::MaxSheetCols
           && FGrid->CountVisibleRows(FCopyRange.top(), FCopyRange.bottom()) <= IVnGridExcelHelper::MaxSheetRows;
}

QByteArray TGxGridCopyDataObject::BuildBIFF8Storage() const
{
    if (!OffersBIFF8())
        return {};
    try {
        const IVnGridExcelHelperPtr helper = CreateGridExcelHelper();
        // Has to agree with the visible-row count in OffersBIFF8, or a range could pass the limit
        // there and exceed it here.
        helper->SetIsExportHiddenRow(false);
        helper->ExportGridToSheet(QStringLiteral("VornGrid"), *FGrid, FCopyRange, 0, 0, false,
                                  IVnGridExcelHelper::NoColor, IVnGridExcelHelper::NoColor);
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        helper->SaveToStream(stream);
        // The helper's bytes are only the workbook stream; they still need the compound file
        // around them.
        plat::TCompoundFile storage;
        storage.AddStream(QStringLiteral("Workbook"), stream.data());
        return storage.ToBytes();
    } catch (const std::exception &error) {
        qCWarning(lcGxCopyData) << "the copied range is not offered as BIFF8:" << error.what();
        return {};
    }
}

bool TGxGridCopyDataObject::hasFormat(const QString &AMimeType) const
{
    return formats().contains(AMimeType);
}

QStringList TGxGridCopyDataObject::formats() const
{
    if (OffersBIFF8())
        return {BIFF8MimeType(), GxGridCopyDataObject::TextPlain};
    return {GxGridCopyDataObject::TextPlain};
}

// Readers ask for "text/plain" with or without a character set.
QVariant TGxGridCopyDataObject::retrieveData(const QString &AMimeType, QMetaType) const
{
    if (!FGrid)
        return {};
    if (AMimeType == BIFF8MimeType()) {
        const QByteArray storage = BuildBIFF8Storage();
        // An invalid variant tells the reader there is no data, where an empty byte array would
        // look like a result.
        return storage.isEmpty() ? QVariant() : QVariant(storage);
    }
    if (AMimeType.startsWith(GxGridCopyDataObject::TextPlain))
        return BuildUnicodeText();
    return {};
}
