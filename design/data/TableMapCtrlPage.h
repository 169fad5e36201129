#pragma once
// "控制属性": how the mobile app lets a user enter the current field (what
// Enter does, the selection box, the soft keyboard, showing on demand,
// hiding on phones), stored in the field's control configuration.

#include <memory>

class QCheckBox;
class QTabWidget;
class QWidget;
class TOrviFieldMap;
class TTableMapFieldPages;

class TTableMapCtrlPage
{
public:
    TTableMapCtrlPage(TTableMapFieldPages &APages, QTabWidget &APageControl);
    ~TTableMapCtrlPage();

    QWidget &Page() const { return *FPage; }
    void Refresh(const TOrviFieldMap *AField);

private:
    TTableMapFieldPages &FPages;
    std::unique_ptr<QWidget> FPage;
    QCheckBox *chkNextByReturn = nullptr;
    QCheckBox *chkHideSelectionBox = nullptr;
    QCheckBox *chkNotShowVK = nullptr;
    QCheckBox *chkOndemandShow = nullptr;
    QCheckBox *chkSmartHide = nullptr;
};
