#pragma once
// A combo box whose items carry a picture of an image list, an indent
// level and a borrowed object; the list draws each item indented by its
// level. Main thread only.

#include <QtWidgets/QComboBox>

namespace plat {
class TImageList;
}

class TOrviImageComboBox : public QComboBox
{
public:
    explicit TOrviImageComboBox(QWidget *AParent = nullptr);
    ~TOrviImageComboBox() override;

    // Borrowed; forgotten when it is destroyed. Items added later take
    // their pictures from it.
    plat::TImageList *Images() const { return FImages; }
    void SetImages(plat::TImageList *AValue);

    // Answers the new item's index.
    int AddItem(const QString &ACaption, int AImageIndex, int AIndent, void *AData);
    int ItemImageIndex(int AIndex) const;
    int ItemIndent(int AIndex) const;
    // Null outside the items.
    void *ItemData(int AIndex) const;

private:
    plat::TImageList *FImages = nullptr;
};
