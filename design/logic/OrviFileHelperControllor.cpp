/*
 * Fills a tool button's menu from a fixed table of file filters and wires each entry to write its
 * filter text into the edit. An optional second button opens the file dialog with whatever the
 * edit holds at the moment of the click, so a filter typed by hand can be tried as well as a
 * picked one.
 */
#include "OrviFileHelperControllor.h"

#include "OrviFileDlg.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace OrviFileHelperControllorP {

struct TFilterItem
{
    TOrviFilerType Type;
    const char16_t *Caption;
    const char16_t *Filter;
};

constexpr TFilterItem FilterItems[] = {
    {ftImage, u"图片",
     u"Png文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg|JPEG文件(*.jpeg)|*.jpeg|Bitmaps(*.bmp)|*.bmp|All(*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp"},
    {ftText, u"文本", u"(*.txt)|*.txt"},
    {ftExcel, u"Excel", u"所有Excel文件|*.xls;*.xlsx|Excel97-2003文件(*.xls)|*.xls|Excel文件(*.xlsx)|*.xlsx"},
    {ftWord, u"Word", u"所有word文档|*.docx;*.doc|Word文档(*.docx)|*.docx|Word 97-2003文档(*.doc)|*.doc"},
    {ftClear, u"不过滤", u""},
};

} // namespace OrviFileHelperControllorP

void TOrviFileHelperControllor::InitCtrl(QLineEdit &AFilterEdit, QToolButton &AMenuButton, QAbstractButton *ATestButton,
                                         std::initializer_list<TOrviFilerType> AFilterSet)
{
    using OrviFileHelperControllorP::FilterItems;
    // The edit is the connection's context object, so Qt drops the connection when the edit is
    // destroyed and the captured reference is not used after that.
    if (ATestButton)
        QObject::connect(ATestButton, &QAbstractButton::clicked, &AFilterEdit, [&AFilterEdit] {
            QString chosen;
            TOrviFileDlg::GetOpenFile(QString(), AFilterEdit.text().trimmed(), chosen);
        });
    QMenu *menu = AMenuButton.menu();
    if (menu) {
        menu->clear();
    } else {
        menu = new QMenu(&AMenuButton);
        AMenuButton.setMenu(menu);
        AMenuButton.setPopupMode(QToolButton::InstantPopup);
    }
    const std::vector<TOrviFilerType> types(AFilterSet);
    for (const auto &item : FilterItems) {
        // The loop walks the table, not the set: {ftClear, ftText} gives "文本", a separator, then
        // "不过滤", and a type named twice still gives one entry.
        if (!types.empty() && std::find(types.begin(), types.end(), item.Type) == types.end())
            continue;
        if (item.Type == ftClear && !menu->isEmpty())
            menu->addSeparator();
        const QString filter = QString::fromUtf16(item.Filter);
        QObject::connect(menu->addAction(QString::fromUtf16(item.Caption)), &QAction::triggered, &AFilterEdit,
                         [&AFilterEdit, filter] { AFilterEdit.setText(filter); });
    }
}
