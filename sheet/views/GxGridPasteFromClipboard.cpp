#include "GxGridPasteFromClipboard.h"

#include "GxSelectivePasteDailog.h"

#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

QString GxClipboardFormatName(const QString &AMimeType)
{
    static const QRegularExpression registered(QStringLiteral(R"re(^application/x-qt-windows-mime;value="(.*)"$)re"));
    if (const QRegularExpressionMatch match = registered.match(AMimeType); match.hasMatch())
        return match.captured(1);
    const QString type = AMimeType.section(u';', 0, 0).trimmed();
    if (type == u"text/plain" || type == u"text/uri-list" || type.startsWith(u"image/"))
        return {};
    return AMimeType;
}

QString TGxGridPasteFromClipboard::PasteSelective(TGxCustomGrid &, const QRect &)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    TGxSelectivePasteDailog dialog;
    QStringList formats;
    for (const QString &format : data->formats()) {
        const QString name = GxClipboardFormatName(format);
        if (name.isEmpty())
            continue;
        dialog.AddPasteFormat(int(formats.size()), name);
        formats << format;
    }
    const bool confirmed = FRunDialog ? FRunDialog(dialog) : dialog.Execute();
    const int index = dialog.SelectedIndex();
    return confirmed && index >= 0 ? formats[index] : QString();
}

TGxGridPasteFromClipboard &GridPasteFromClipboard()
{
    static TGxGridPasteFromClipboard instance;
    return instance;
}
