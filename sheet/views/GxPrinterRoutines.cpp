/*
 * Looks up printers, papers and forms through plat::CurrentPrinter afresh on each call, keeping no
 * list or printer between calls. A handle is just a name that was checked once, so routines that
 * take one search by that name again. Papers and forms come from the same PageSizes list: a paper
 * is picked by its size in tenths of a millimetre, a form by its exact thousandths, and a form's
 * index is its place in that list plus one. Searches report a miss through 0, false or an empty
 * name, while a missing printer or a refused form raises an exception.
 */
#include "GxPrinterRoutines.h"

#include "CurrentPrinter.h"
#include "GxPaperSizes.h"
#include "GxSheetDialogHooks.h"
#include "PrinterForms.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr int ErrorAccessDenied = 5;
constexpr int ErrorInvalidParameter = 87;
constexpr int ErrorInvalidPrinterName = 1801;

// The job-status texts by status bit.
constexpr struct
{
    std::uint32_t Status;
    const char16_t *Text;
} StatusTexts[] = {
    {0, u"准备就绪"},     {1, u"暂停"},          {2, u"错误"},         {4, u"正在删除"},
    {8, u"Spooling "},    {16, u"正在打印"},     {32, u"联机"},        {64, u"Paper   Out "},
    {128, u"打印完毕"},   {256, u"删除成功"},    {512, u"打印阻塞"},   {1024, u"User   Intervention "},
    {2048, u"重启"},
};

QString PaperName(const QPageSize &ASize)
{
    const QString ident = PaperSizeToIdent(ASize.windowsId());
    return ident.isEmpty() ? ASize.name() : ident;
}

// Rounds instead of truncating, because a product such as 215.9 * 1000 may land just below 215900
// in binary and would then miss the exact comparison in FindFormBySize.
int Scaled(qreal AMillimetres, int AScale)
{
    return int(std::lround(AMillimetres * AScale));
}

// The printer's papers with their sizes in thousandths of a millimetre.
struct TForm
{
    QString Name;
    int Width;
    int Height;
};

// The first paper of the device whose size in tenths of a millimetre is
// AWidth and AHeight (thousandths) divided by 100.
std::optional<QPageSize> PaperOfSize(const QString &ADevice, int AWidth, int AHeight)
{
    for (const QPageSize &size : plat::CurrentPrinter::PageSizes(ADevice)) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // The wanted size is cut down to tenths while the paper's is rounded: 210000 and 210099
        // both give 2100 and match a paper 210 mm wide, 209999 gives 2099 and does not. Width and
        // height are not swapped, so a paper turned sideways is no match.
        if (Scaled(mm.width(), 10) == AWidth / 100 && Scaled(mm.height(), 10) == AHeight / 100)
            return size;
    }
    return std::nullopt;
}

std::vector<TForm> FormList(const TPrinterHandle &AHandle)
{
    std::vector<TForm> forms;
    for (const QPageSize &size : plat::CurrentPrinter::PageSizes(AHandle.Name)) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // Keeps the order of PageSizes, since callers use a form's index to pick the paper from
        // that list.
        forms.push_back({PaperName(size), Scaled(mm.width(), 1000), Scaled(mm.height(), 1000)});
    }
    return forms;
}

} // namespace

const QString GxCustomPaperName = QStringLiteral("自定义大小");

EOSError::EOSError(int AErrorCode, const QString &ASystemMessage)
    : Exception(QStringLiteral("System Error.  Code: %1.\r\n%2").arg(AErrorCode).arg(ASystemMessage)),
      FErrorCode(AErrorCode)
{
}

const TPaperFormInfo &TPaperFormInfoList::GetItem(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return FItems[std::size_t(AIndex)];
}

int PaperCode(const QPageSize &ASize)
{
    const int code = ASize.windowsId();
    return code == 0 ? GxCustomPaperSize : code;
}

QPrinter &CurrentPrinterOrRaise()
{
    QPrinter *printer = plat::CurrentPrinter::Printer();
    if (!printer)
        throw EPrinter(QStringLiteral("Printer selected is not valid"));
    return *printer;
}

TPrinterOrientation PrinterOrientation()
{
    return CurrentPrinterOrRaise().pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void SetPrinterOrientation(TPrinterOrientation AValue)
{
    CurrentPrinterOrRaise().setPageOrientation(AValue == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

TPrinterHandle OpenCurrentPrinter()
{
    return OpenPrinterByName(plat::CurrentPrinter::PrinterName());
}

TPrinterHandle OpenPrinterByName(const QString &AName)
{
    // The handle holds no system resource, so there is nothing to close; this check is all that
    // opening does.
    if (!plat::CurrentPrinter::Details(AName))
        throw EOSError(ErrorInvalidPrinterName, QStringLiteral("打印机名无效。"));
    return {AName};
}

plat::TPrinterDetails GetPrinterInfo(const TPrinterHandle &AHandle)
{
    // Asked again although the name was checked on opening, since the printer may have gone in the
    // meantime.
    const std::optional<plat::TPrinterDetails> details = plat::CurrentPrinter::Details(AHandle.Name);
    if (!details)
        throw EOSError(ErrorInvalidPrinterName, QStringLiteral("打印机名无效。"));
    return *details;
}

plat::TPrinterDetails GetPrinterInfoByName(const QString &AName)
{
    return GetPrinterInfo(OpenPrinterByName(AName));
}

QString PrinterStatusText(std::uint32_t AStatus)
{
    // Compares the whole value, not single bits: 1 gives its text, but 3 (1 and 2 together)
    // matches no entry and gives "Status   3".
    for (const auto &entry : StatusTexts)
        if (entry.Status == AStatus)
            return QString::fromUtf16(entry.Text);
    return QStringLiteral("Status   ") + QString::number(AStatus);
}

bool ShowPrinterProperties(QWidget *AParent, const QString &APrinterName)
{
    const TPrinterHandle handle = OpenPrinterByName(APrinterName);
    // Declared before the dialog so that it is destroyed after it: the dialog works on this
    // printer until it goes.
    std::unique_ptr<QPrinter> other;
    QPrinter *printer = plat::CurrentPrinter::Printer();
    if (handle.Name != plat::CurrentPrinter::PrinterName()) {
        other = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(handle.Name), QPrinter::HighResolution);
        printer = other.get();
    }
    QPrintDialog dialog(printer, AParent);
    return ShowSheetDialogModal(dialog) == QDialog::Accepted;
}

void GetPaperForms(const QString &ADevice, const QString &, TPaperFormInfoList &AList)
{
    AList.Clear();
    for (const QPageSize &size : plat::CurrentPrinter::PageSizes(ADevice)) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        const TPaperFormInfo paper{PaperName(size), PaperCode(size), Scaled(mm.width(), 10), Scaled(mm.height(), 10)};
        if (!paper.PaperName.isEmpty())
            AList.Add(paper);
    }
    // Sorted before the custom-size entry is added, which keeps that entry last whatever its name.
    // Papers of equal name stay in the device's order.
    std::stable_sort(AList.Items().begin(), AList.Items().end(),
                     [](const TPaperFormInfo &A, const TPaperFormInfo &B) { return A.PaperName < B.PaperName; });
    AList.Add({GxCustomPaperName, GxCustomPaperSize, 0, 0});
}

int FindPaperBySize(const QString &ADevice, const QString &, int AWidth, int AHeight, QString &AName)
{
    const std::optional<QPageSize> paper = PaperOfSize(ADevice, AWidth, AHeight);
    AName = paper ? PaperName(*paper) : QString();
    // 0 can stand for "none" because PaperCode turns a paper's missing code into
    // GxCustomPaperSize.
    return paper ? PaperCode(*paper) : 0;
}

bool SelectPaperBySize(const QString &ADevice, int AWidth, int AHeight)
{
    const std::optional<QPageSize> paper = PaperOfSize(ADevice, AWidth, AHeight);
    // Without a matching paper the current printer is left untouched.
    return paper && plat::CurrentPrinter::SetPageSize(*paper);
}

int FindFormBySize(const TPrinterHandle &AHandle, int AWidth, int AHeight, QString &AName)
{
    AName.clear();
    int found = 0;
    const std::vector<TForm> forms = FormList(AHandle);
    // Runs on after a match, so a later form of the same size replaces an earlier one: matches at
    // positions 0 and 5 return 6.
    for (std::size_t i = 0; i < forms.size(); ++i)
        if (forms[i].Width == AWidth && forms[i].Height == AHeight) {
            found = int(i) + 1;
            AName = forms[i].Name;
        }
    return found;
}

bool GetFormNameByIndex(const TPrinterHandle &AHandle, int AIndex, QString &AName)
{
    const std::vector<TForm> forms = FormList(AHandle);
    const bool inRange = AIndex >= 1 && AIndex <= int(forms.size());
    AName = inRange ? forms[std::size_t(AIndex) - 1].Name : QString();
    return inRange;
}

void AddOrSetForm(const TPrinterHandle &AHandle, int AWidth, int AHeight, QString &AResultName,
                  const QString &AFormName)
{
    // Checked before the form store is touched. AResultName is set only at the end, so it keeps
    // its old value when either exception is raised.
    if (AFormName.isEmpty() || AWidth <= 0 || AHeight <= 0)
        throw EOSError(ErrorInvalidParameter, QStringLiteral("参数错误。"));
    if (!plat::PrinterForms::AddOrSet(AHandle.Name, {AFormName, AWidth, AHeight}))
        throw EOSError(ErrorAccessDenied, QStringLiteral("拒绝访问。"));
    AResultName = AFormName;
}
