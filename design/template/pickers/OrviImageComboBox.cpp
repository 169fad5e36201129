/*
 * Keeps each item's object, picture index and indent level in item data roles, which AddItem
 * writes and the Item functions read back. The delegate reads the indent role when the list is
 * drawn. The image list is borrowed, and a free notification clears the pointer when that list
 * goes first.
 */
#include "OrviImageComboBox.h"

#include "ImageList.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QStyledItemDelegate>

namespace OrviImageComboBoxP {

enum TItemRole : int { DataRole = Qt::UserRole, ImageRole, IndentRole };

constexpr int IndentWidth = 10;

// Shifts each item right by its indent level.
class TIndentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override
    {
        QStyleOptionViewItem option(AOption);
        // Only the left edge moves: level 2 starts 20 pixels further right, and the right edge
        // stays put.
        option.rect.setLeft(option.rect.left() + AIndex.data(IndentRole).toInt() * IndentWidth);
        QStyledItemDelegate::paint(APainter, option, AIndex);
    }
};

} // namespace OrviImageComboBoxP

TOrviImageComboBox::TOrviImageComboBox(QWidget *AParent) : QComboBox(AParent)
{
    setItemDelegate(new OrviImageComboBoxP::TIndentDelegate(this));
}

TOrviImageComboBox::~TOrviImageComboBox()
{
    // Withdraws the notification, whose handler would otherwise write to a destroyed box.
    SetImages(nullptr);
}

void TOrviImageComboBox::SetImages(plat::TImageList *AValue)
{
    if (AValue == FImages)
        return;
    // Without this, the end of the old list would clear the pointer to the new one.
    if (FImages)
        FImages->RemoveFreeNotification(this);
    FImages = AValue;
    if (FImages)
        FImages->AddFreeNotification(this, [this] { FImages = nullptr; });
}

int TOrviImageComboBox::AddItem(const QString &ACaption, int AImageIndex, int AIndent, void *AData)
{
    using namespace OrviImageComboBoxP;
    const int index = count();
    // The picture is put into the item now, so a later SetImages changes no item already there.
    const QImage image = FImages ? FImages->Image(AImageIndex) : QImage();
    addItem(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)), ACaption);
    setItemData(index, QVariant::fromValue(quintptr(AData)), DataRole);
    setItemData(index, AImageIndex, ImageRole);
    setItemData(index, AIndent, IndentRole);
    return index;
}

int TOrviImageComboBox::ItemImageIndex(int AIndex) const
{
    // An index outside the items gives 0, which is also a possible picture index.
    return itemData(AIndex, OrviImageComboBoxP::ImageRole).toInt();
}

int TOrviImageComboBox::ItemIndent(int AIndex) const
{
    return itemData(AIndex, OrviImageComboBoxP::IndentRole).toInt();
}

void *TOrviImageComboBox::ItemData(int AIndex) const
{
    return reinterpret_cast<void *>(itemData(AIndex, OrviImageComboBoxP::DataRole).value<quintptr>());
}
