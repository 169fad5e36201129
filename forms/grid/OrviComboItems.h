#pragma once
// The item list handed to combo-cell handlers; the grid object sets wrap a
// cell's own list in a subclass.

#include <QtCore/QString>

class TOrviComboItems
{
public:
    virtual ~TOrviComboItems() = default;

    // The drop-down's visible item count; the base keeps none.
    virtual void SetDropItemCount(int AValue) { (void)AValue; }
    virtual int DropItemCount() const { return 0; }
    virtual void Add(const QString &AItem, const QString &AData) = 0;
    void AddEmptyItem() { Add(QString(), QString()); }
    virtual void Clear() = 0;
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
};
