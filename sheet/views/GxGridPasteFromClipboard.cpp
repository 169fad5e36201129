/*
 * Reads the system clipboard as a workbook, text or a picture and writes it into a grid range.
 * ClipFormatOf sorts a MIME type into a kind, and both the automatic and the dialog path use it to
 * pick a Paste method. These methods fetch the clipboard data again themselves, so they also work
 * when called directly. Text goes through ParseClipboardText, one scanner that takes its quoting
 * rules as a pair of functions, into a temporary sheet that the grid then pastes.
 */
#include "GxGridPasteFromClipboard.h"

#include "CodePage.h"
#include "GqSheet.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRoutines.h"
#include "GxImageCell.h"
#include "GxImageRecord.h"
#include "GxSelectivePasteDailog.h"
#include "CellClassManager.h"
#include "VnGridExcelHelper.h"

#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

namespace {

enum class TGxClipFormat { Other, UnicodeText, AnsiText, BIFF8, Picture };

// The tests run in order, so a text or image type keeps its kind even if a windows_formatname
// parameter calls it BIFF8.
TGxClipFormat ClipFormatOf(const QString &AMimeType)
{
    static const QRegularExpression charset(QStringLiteral(R"re(;\s*charset\s*=\s*"?([^";\s]+))re"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString type = AMimeType.section(u';', 0, 0).trimmed().toLower();
    if (type == u"text/plain") {
        // A missing charset gives an empty capture and counts as Unicode; charset="windows-1252"
        // is captured without its quotes and gives AnsiText.
        const QString name = charset.match(AMimeType).captured(1).toLower();
        return name.isEmpty() || name == u"utf-8" || name == u"utf8" ? TGxClipFormat::UnicodeText
                                                                     : TGxClipFormat::AnsiText;
    }
    if (type.startsWith(u"image/") || type == u"application/x-qt-image")
        return TGxClipFormat::Picture;
    if (GxClipboardFormatName(AMimeType).compare(QLatin1String("BIFF8"), Qt::CaseInsensitive) == 0)
        return TGxClipFormat::BIFF8;
    return TGxClipFormat::Other;
}

// The first format of that kind the clipboard offers; empty for none.
QString FindFormat(const QMimeData *AData, TGxClipFormat AKind)
{
    if (AData)
        for (const QString &format : AData->formats())
            if (ClipFormatOf(format) == AKind)
                return format;
    return {};
}

// The clipboard owns the object and the pointer may go stale once the event loop runs, so the
// Paste methods fetch it anew rather than keep it.
const QMimeData *ClipboardData()
{
    return QGuiApplication::clipboard()->mimeData();
}

// In Unicode text a tab closes the stretch unless a quote follows it.
qsizetype SkipUnicodeStretch(QStringView AText, qsizetype APos)
{
    // APos comes in just past the opening quote. A doubled quote is skipped as a pair; a tab
    // before a quote is skipped alone, so that the quote is judged next. A closing tab is returned
    // at its own position, for the caller to end the field there.
    while (APos < AText.size()) {
        const QChar ch = AText[APos];
        if (ch != u'"' && ch != u'\t') {
            ++APos;
        } else if (APos + 1 < AText.size() && AText[APos + 1] == u'"') {
            APos += ch == u'"' ? 2 : 1;
        } else {
            return ch == u'\t' ? APos : APos + 1;
        }
    }
    return APos;
}

qsizetype SkipAnsiStretch(QStringView AText, qsizetype APos)
{
    // In "a""b" the pair at 2 and 3 is stepped over, and the closing quote at 5 returns 6.
    while (APos < AText.size()) {
        if (AText[APos] != u'"')
            ++APos;
        else if (APos + 1 < AText.size() && AText[APos + 1] == u'"')
            APos += 2;
        else
            return APos + 1;
    }
    return APos;
}

QString UnicodeField(QStringView AField)
{
    qsizetype at = 0;
    return ExtractQuotedText(AField.toString(), at, u'"');
}

// The platform's dequoting: the quoted text, unless it is empty or runs to
// the end of the field while the field is not wholly in quotes; then the
// field stays as it is.
QString AnsiField(QStringView AField)
{
    QString text;
    bool closed = false;
    qsizetype at = 1;
    for (; AField.startsWith(u'"') && at < AField.size() && !closed; ++at) {
        if (AField[at] != u'"')
            text += AField[at];
        else if (at + 1 < AField.size() && AField[at + 1] == u'"')
            text += AField[++at];
        else
            closed = true;
    }
    // "ab"c gives ab: the loop closes at 3 and leaves at on 4, short of the size 5. Without the
    // second quote it reaches the end, and the field keeps its quote. "" has no text but is wholly
    // quoted, so it gives an empty string.
    const bool wholeQuoted = AField.startsWith(u'"') && AField.endsWith(u'"');
    if ((text.isEmpty() || at >= AField.size()) && !wholeQuoted)
        return AField.toString();
    return text;
}

// The two functions must follow the same quoting rules. SkipStretch gets the position after an
// opening quote and must not return an earlier one, or the scan would not end.
struct TGxTextRules
{
    qsizetype (*SkipStretch)(QStringView AText, qsizetype APos);
    QString (*Unquote)(QStringView AField);
};

// The current field runs from start to at. For a, tab, b, CR, LF, c it stores a and b in columns 0
// and 1 of row 0, and c in column 0 of row 1. An LF without a CR before it is an ordinary
// character.
void ParseClipboardText(QStringView AText, const TGxTextRules &ARules, TGqSheet &ASheet)
{
    ASheet.ClearValues();
    std::int32_t col = 0, row = 0;
    qsizetype start = 0, at = 0;
    // Captures by reference, so it must run before col, row and start are moved on to the next
    // field.
    const auto store = [&](qsizetype AEnd) { ASheet.SetValue(col, row, ARules.Unquote(AText.mid(start, AEnd - start))); };
    while (at < AText.size() && AText[at] != QChar(u'\0')) {
        const QChar ch = AText[at];
        if (ch == u'"') {
            at = ARules.SkipStretch(AText, at + 1);
        } else if (ch == u'\t') {
            store(at);
            ++col;
            start = ++at;
        } else if (ch == u'\r') {
            store(at);
            at += at + 1 < AText.size() && AText[at + 1] == u'\n' ? 2 : 1;
            start = at;
            col = 0;
            ++row;
        } else {
            ++at;
        }
    }
    // After a final CR or tab start equals at, so no extra empty field is stored.
    if (start < at)
        store(at);
    ASheet.ResetRowCount();
}

QString UpToNul(const QString &AText)
{
    // The cut is needed because the skip functions do not look for U+0000 inside quotes.
    const qsizetype end = AText.indexOf(QChar(u'\0'));
    return end < 0 ? AText : AText.left(end);
}

} // namespace

QString GxClipboardFormatName(const QString &AMimeType)
{
    static const QRegularExpression registered(QStringLiteral(R"re(^application/x-qt-windows-mime;value="(.*)"$)re"));
    static const QRegularExpression windowsName(QStringLiteral(R"re(;\s*windows_formatname="([^"]*)")re"));
    if (const QRegularExpressionMatch match = registered.match(AMimeType); match.hasMatch())
        return match.captured(1);
    if (const QRegularExpressionMatch match = windowsName.match(AMimeType); match.hasMatch())
        return match.captured(1);
    // Reached when no name was given, so an image type with a windows_formatname is still listed
    // under that name. The empty result keeps a type out of the selective dialog.
    const QString type = AMimeType.section(u';', 0, 0).trimmed();
    if (type == u"text/plain" || type == u"text/uri-list" || type.startsWith(u"image/"))
        return {};
    return AMimeType;
}

void TGxGridPasteFromClipboard::ParseUnicodeText(const QString &AText, TGqSheet &ASheet)
{
    ParseClipboardText(AText, {&SkipUnicodeStretch, &UnicodeField}, ASheet);
}

void TGxGridPasteFromClipboard::ParseText(const QString &AText, TGqSheet &ASheet)
{
    ParseClipboardText(AText, {&SkipAnsiStretch, &AnsiField}, ASheet);
}

void TGxGridPasteFromClipboard::Execute(TGxCustomGrid &AGrid, const QRect &ADestRange, bool ASelective)
{
    const QMimeData *data = ClipboardData();
    if (!data)
        return;
    if (ASelective)
        PasteSelective(AGrid, ADestRange, *data);
    else
        PasteAuto(AGrid, ADestRange, *data);
}

void TGxGridPasteFromClipboard::PasteAuto(TGxCustomGrid &AGrid, const QRect &ADestRange, const QMimeData &AData)
{
    bool unicode = false, text = false;
    QString picture;
    // A workbook ends the search at once and its result is not looked at, so there is no falling
    // back to text. Of several pictures the last one listed is remembered.
    for (const QString &format : AData.formats()) {
        switch (ClipFormatOf(format)) {
        case TGxClipFormat::BIFF8: PasteBIFF8(AGrid, ADestRange); return;
        case TGxClipFormat::UnicodeText: unicode = true; break;
        case TGxClipFormat::AnsiText: text = text || !unicode; break;
        case TGxClipFormat::Picture: picture = format; break;
        case TGxClipFormat::Other: break;
        }
    }
    if (unicode)
        PasteUnicodeText(AGrid, ADestRange);
    else if (text)
        PasteText(AGrid, ADestRange);
    else if (!picture.isEmpty())
        PastePicture(AGrid, ADestRange, picture);
}

// Rows of the dialog stand for the named formats in clipboard order.
void TGxGridPasteFromClipboard::PasteSelective(TGxCustomGrid &AGrid, const QRect &ADestRange, const QMimeData &AData)
{
    TGxSelectivePasteDailog dialog;
    // Formats without a name take no row: with text/plain first and a BIFF8 type second, the BIFF8
    // type is row 0. Strings are kept because the clipboard may change while the dialog is open.
    QStringList formats;
    for (const QString &format : AData.formats()) {
        const QString name = GxClipboardFormatName(format);
        if (name.isEmpty())
            continue;
        dialog.AddPasteFormat(int(formats.size()), name);
        formats << format;
    }
    const bool confirmed = FRunDialog ? FRunDialog(dialog) : dialog.Execute();
    const int index = dialog.SelectedIndex();
    if (confirmed && index >= 0 && index < formats.size())
        PasteFormat(AGrid, ADestRange, formats[index]);
}

void TGxGridPasteFromClipboard::PasteFormat(TGxCustomGrid &AGrid, const QRect &ADestRange, const QString &AFormat)
{
    // The kind comes from the MIME type, not from the name shown: application/x-qt-image is listed
    // under its own type and pastes as a picture.
    switch (ClipFormatOf(AFormat)) {
    case TGxClipFormat::UnicodeText: PasteUnicodeText(AGrid, ADestRange); break;
    case TGxClipFormat::AnsiText: PasteText(AGrid, ADestRange); break;
    case TGxClipFormat::BIFF8: PasteBIFF8(AGrid, ADestRange); break;
    case TGxClipFormat::Picture: PastePicture(AGrid, ADestRange, AFormat); break;
    case TGxClipFormat::Other: break;
    }
}

bool TGxGridPasteFromClipboard::PasteBIFF8(TGxCustomGrid &AGrid, const QRect &ADestRange)
{
    const QMimeData *data = ClipboardData();
    const QString format = FindFormat(data, TGxClipFormat::BIFF8);
    // Null data leaves format empty, so the pointer is not used then.
    const QByteArray storage = format.isEmpty() ? QByteArray() : data->data(format);
    if (storage.isEmpty())
        return false;
    const IVnGridExcelHelperPtr helper = CreateGridExcelHelper();
    helper->LoadFromStorage(storage);
    int sheets = 0;
    if (helper->GetSheetCount(sheets) != GxS_OK || sheets == 0)
        return false;
    helper->ImportSheetToGrid(AGrid, 0, ADestRange.top(), ADestRange.left());
    return true;
}

bool TGxGridPasteFromClipboard::PasteUnicodeText(TGxCustomGrid &AGrid, const QRect &ADestRange)
{
    const QMimeData *data = ClipboardData();
    if (FindFormat(data, TGxClipFormat::UnicodeText).isEmpty())
        return PasteText(AGrid, ADestRange);
    PasteSheet(AGrid, ADestRange, UpToNul(data->text()), &ParseUnicodeText);
    return true;
}

bool TGxGridPasteFromClipboard::PasteText(TGxCustomGrid &AGrid, const QRect &ADestRange)
{
    const QMimeData *data = ClipboardData();
    const QString format = FindFormat(data, TGxClipFormat::AnsiText);
    if (format.isEmpty())
        return false;
    QByteArray bytes = data->data(format);
    if (const qsizetype end = bytes.indexOf('\0'); end >= 0)
        bytes.truncate(end);
    PasteSheet(AGrid, ADestRange, plat::FromAnsi(bytes), &ParseText);
    return true;
}

void TGxGridPasteFromClipboard::PasteSheet(TGxCustomGrid &AGrid, const QRect &ADestRange, const QString &AText,
                                           void (*AParse)(const QString &, TGqSheet &))
{
    TGqSheet sheet;
    // The whole text is parsed before the grid is touched, so an exception from the parser leaves
    // the grid as it was.
    AParse(AText, sheet);
    AGrid.Paste(sheet, ADestRange);
}

// One picture in the grid's list, shown by every cell of the range.
bool TGxGridPasteFromClipboard::PastePicture(TGxCustomGrid &AGrid, const QRect &ADestRange, const QString &AFormat)
{
    const QMimeData *data = ClipboardData();
    if (!data)
        return false;
    // Qt's decoded image is tried first, then the raw bytes of AFormat. The null test comes before
    // AddImage, so a failed paste adds nothing to the grid's list.
    TGxGraphic graphic{ikBitmap, qvariant_cast<QImage>(data->imageData()), {}};
    if (graphic.Image.isNull())
        graphic.Image = QImage::fromData(data->data(AFormat));
    if (graphic.Image.isNull())
        return false;
    const std::int32_t index = AGrid.AddImage(&graphic);
    for (std::int32_t row = ADestRange.top(); row <= ADestRange.bottom(); ++row)
        for (std::int32_t col = ADestRange.left(); col <= ADestRange.right(); ++col) {
            // The cell is fetched after its class is set, so the index goes to the cell in its new
            // class.
            AGrid.CellClass().SetCellClass(col, row, TGxImageCell::Class());
            AGrid.GetCells(col, row).SetImageIndex(index);
        }
    return true;
}

TGxGridPasteFromClipboard &GridPasteFromClipboard()
{
    // Made on the first call and kept, so a runner set with SetRunDialog also serves later
    // callers.
    static TGxGridPasteFromClipboard instance;
    return instance;
}
