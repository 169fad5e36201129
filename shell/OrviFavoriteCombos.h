#pragma once
// The two combo boxes of the favourites forms: the icon box lists an empty
// entry (no icon) and then the page images, so entry n stands for icon
// n − 1; the folder box lists the root and then every folder depth first,
// indented by depth, each entry carrying its node.

class QComboBox;
class TOrviFavorite;

// The images of the page image list that a bookmark may show.
inline constexpr int OrviPageImageCount = 10;
// The root's image in the folder box and the manager's tree.
inline constexpr int OrviFavoritesRootImage = 4;

void InitPageIcons(QComboBox &ACombo);
void InitFolders(TOrviFavorite &AFavorites, QComboBox &ACombo);
// The node of the chosen entry; none when nothing is chosen.
TOrviFavorite *ChosenFolder(const QComboBox &ACombo);
// Chooses the entry of ANode (the first when it is not listed).
void ChooseFolder(QComboBox &ACombo, const TOrviFavorite *ANode);
