#pragma once
// The own item list of a list cell: texts with a checked flag each (only
// the multiple check box uses the flags). Every index is checked: a bad
// one raises EListError "List index out of bounds (%d)".

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

class TGxCell;

// The item list of ACell's column when its grid is a data grid and that
// list is not empty; null otherwise.
const QStringList *GxColumnCellItems(const TGxCell &ACell);

struct TCellStringItem
{
    QString Text;
    bool Checked = false;
};

class TGxCellStringItems
{
public:
    std::int32_t Count() const { return std::int32_t(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    const QString &Get(std::int32_t AIndex) const { return At(AIndex).Text; }
    void Set(std::int32_t AIndex, const QString &AText) { At(AIndex).Text = AText; }
    // AIndex from 0 to Count; the new item is unchecked.
    void Insert(std::int32_t AIndex, const QString &AText);
    std::int32_t Add(const QString &AText);
    void Clear() { FItems.clear(); }
    bool Checked(std::int32_t AIndex) const { return At(AIndex).Checked; }
    // True when the flag changed.
    bool SetChecked(std::int32_t AIndex, bool AValue);
    // The first item whose text is AText exactly; -1 when none.
    std::int32_t IndexOf(const QString &AText) const;
    const std::vector<TCellStringItem> &Items() const { return FItems; }

private:
    const TCellStringItem &At(std::int32_t AIndex) const;
    TCellStringItem &At(std::int32_t AIndex);

    std::vector<TCellStringItem> FItems;
};
