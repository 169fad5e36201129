#pragma once
// The user's own paper forms, per printer: papers of any size that the
// user (or a page setup) registered for a printer, kept in the current
// user's registry hive under
// HKCU\Software\Orvisoft\Quillgrid\PrinterForms\<printer name>, one binary
// value per form (width and height as two little-endian 32-bit numbers).
// They belong to this user alone; the print system never sees them.
//
// Forms are listed in the order they were first registered; names match
// without regard to case. A value that is not such a pair is not a form
// and is skipped. A printer name that is empty or holds a "\" has no forms.
// Sizes are thousandths of a millimetre.

#include <QtCore/QString>

#include <vector>

namespace plat {

struct TPrinterForm
{
    QString Name;
    int Width = 0;
    int Height = 0;

    bool operator==(const TPrinterForm &) const = default;
};

class PrinterForms
{
public:
    static std::vector<TPrinterForm> Forms(const QString &APrinterName);
    // Sets the size of the named form, adding it when there is none; false
    // for an empty name, a size that is not positive, a printer name
    // without forms and when the registry cannot be written.
    static bool AddOrSet(const QString &APrinterName, const TPrinterForm &AForm);
    // False when there was no such form.
    static bool Delete(const QString &APrinterName, const QString &AFormName);
};

} // namespace plat
