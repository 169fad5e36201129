#pragma once
// The common file-type filters a designer picks for a filter edit from a
// menu button's drop-down menu, and a button that tries the filter in the
// file-open dialog. The texts use the file dialog's "|" separators.

#include <QtCore/QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QToolButton;

enum TOrviFilerType : std::uint8_t { ftImage, ftText, ftExcel, ftWord, ftClear };

class TOrviFileHelperControllor
{
public:
    TOrviFileHelperControllor() = delete;

    // One item per type of the set in the enumeration's order ("不过滤"
    // after a separator when others precede it); an empty set offers all
    // five. Choosing an item writes its filter into the edit. The menu
    // button's own menu is reused, emptied, or made. A test button (when
    // given) opens the file-open dialog with the trimmed filter.
    static void InitCtrl(QLineEdit &AFilterEdit, QToolButton &AMenuButton, QAbstractButton *ATestButton,
                         std::initializer_list<TOrviFilerType> AFilterSet = {});
};
