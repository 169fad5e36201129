#include "OrviFavoriteCombos.h"

#include "OrviFavorite.h"

#include <QtWidgets/QComboBox>

#include <vector>

namespace {

int Depth(const TOrviFavorite &ANode)
{
    int depth = 0;
    for (const TOrviFavorite *node = ANode.Owner(); node; node = node->Owner())
        ++depth;
    return depth;
}

} // namespace

void InitPageIcons(QComboBox &ACombo)
{
    ACombo.clear();
    ACombo.addItem(QString(), -1);
    for (int image = 0; image < OrviPageImageCount; ++image)
        ACombo.addItem(QString::number(image), image);
}

void InitFolders(TOrviFavorite &AFavorites, QComboBox &ACombo)
{
    ACombo.clear();
    std::vector<TOrviFavorite *> folders;
    AFavorites.EnumFolders(folders);
    if (folders.empty() || folders.front() != &AFavorites)
        folders.insert(folders.begin(), &AFavorites);
    for (TOrviFavorite *folder : folders) {
        const int image = folder == &AFavorites ? OrviFavoritesRootImage : folder->IconIndex();
        ACombo.addItem(QString(Depth(*folder) * 2, u' ') + folder->Caption(), QVariant::fromValue<void *>(folder));
        ACombo.setItemData(ACombo.count() - 1, image, Qt::UserRole + 1);
    }
}

TOrviFavorite *ChosenFolder(const QComboBox &ACombo)
{
    return ACombo.currentIndex() < 0 ? nullptr : static_cast<TOrviFavorite *>(ACombo.currentData().value<void *>());
}

void ChooseFolder(QComboBox &ACombo, const TOrviFavorite *ANode)
{
    const int index = ACombo.findData(QVariant::fromValue<void *>(const_cast<TOrviFavorite *>(ANode)));
    ACombo.setCurrentIndex(index < 0 ? 0 : index);
}
