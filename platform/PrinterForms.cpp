/*
 * Keeps paper forms per printer in the registry: one key for each printer, one binary value for
 * each form, named after the form. Writing and reading apply the same limits to the sizes, and
 * values that do not fit the layout are passed over when listing.
 */
#include "PrinterForms.h"

#include "Registry.h"

#include <QtCore/QtEndian>

#include <cstdint>
#include <optional>

namespace plat {

namespace {

const QString FormsKey = QStringLiteral("Software\\Orvisoft\\Quillgrid\\PrinterForms\\");

bool HasForms(const QString &APrinterName)
{
    // A backslash separates registry keys, so a printer name containing one would land in a nested
    // key.
    return !APrinterName.isEmpty() && !APrinterName.contains(QLatin1Char('\\'));
}

QByteArray FormBytes(const TPrinterForm &AForm)
{
    // Width in bytes 0 to 3, height in 4 to 7, low byte first: a width of 2100 (0x834) starts with
    // 34 08 00 00.
    QByteArray bytes(8, '\0');
    qToLittleEndian(std::uint32_t(AForm.Width), bytes.data());
    qToLittleEndian(std::uint32_t(AForm.Height), bytes.data() + 4);
    return bytes;
}

std::optional<TPrinterForm> FormOf(const QString &AName, const TRegValue &AValue)
{
    const QByteArray bytes = AValue.Bytes();
    if (AValue.DataType() != REG_BINARY || bytes.size() != 8)
        return std::nullopt;
    // Made signed again, so a stored value with the top bit set turns negative and is rejected
    // below.
    const auto width = std::int32_t(qFromLittleEndian<std::uint32_t>(bytes.constData()));
    const auto height = std::int32_t(qFromLittleEndian<std::uint32_t>(bytes.constData() + 4));
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return TPrinterForm{AName, width, height};
}

} // namespace

std::vector<TPrinterForm> PrinterForms::Forms(const QString &APrinterName)
{
    std::vector<TPrinterForm> forms;
    TRegistry registry(KEY_READ);
    if (!HasForms(APrinterName) || !registry.OpenKeyReadOnly(FormsKey + APrinterName))
        return forms;
    for (const QString &name : registry.GetValueNames())
        if (const std::optional<TRegValue> value = registry.ReadValue(name))
            if (const std::optional<TPrinterForm> form = FormOf(name, *value))
                forms.push_back(*form);
    return forms;
}

bool PrinterForms::AddOrSet(const QString &APrinterName, const TPrinterForm &AForm)
{
    TRegistry registry;
    // The checks stand before OpenKey(), so a rejected form creates no key.
    return HasForms(APrinterName) && !AForm.Name.isEmpty() && AForm.Width > 0 && AForm.Height > 0 &&
           registry.OpenKey(FormsKey + APrinterName, TRegOpen::CanCreate) &&
           registry.WriteValue(AForm.Name, TRegValue::Binary(FormBytes(AForm)));
}

bool PrinterForms::Delete(const QString &APrinterName, const QString &AFormName)
{
    TRegistry registry;
    // Opens an existing key only, so deleting from an unknown printer leaves no empty key behind.
    return HasForms(APrinterName) && registry.OpenKey(FormsKey + APrinterName, TRegOpen::Existing) &&
           registry.ValueExists(AFormName) && registry.DeleteValue(AFormName);
}

} // namespace plat
