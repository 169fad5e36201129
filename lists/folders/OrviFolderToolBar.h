#pragma once
// The folder page's toolbar: not a window toolbar but a row of hot controls
// on a draw panel that shows the program's toolbar document ("ToolbarUI").
// Each button is a copy of one of the document's three hidden templates
// (a button with an icon and a caption, an icon button, a drop-down arrow);
// an icon is a frame of the program's icon strip ("FolderToolBarUI",
// sixteen pixels square). The buttons keep the order of the toolbar's list:
// each copy's z order is its button's index, which the aligned layout
// follows. The toolbar borrows its container and the draw panel's document;
// a button deletes its copy when it goes. Main thread only.

#include "OrviControlTypes.h"
#include "OrviToolBar.h"
#include "OrviResIntfs.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class QAction;
class QWidget;
class TOrviDrawPanel;
class TOrviFolderToolBar;
class TOrviHotControl;
class TOrviImageSpirit;
class TOrviLabel;
class TOrviPanel;
class TOrviToolbarSkin;

// One button: its hot control, its icon sprite and its caption label (either
// may be missing). The icon index is kept in the sprite's tag.
class TOrviFolderToolBtn : public TOrviToolBarBtn
{
public:
    TOrviFolderToolBtn(TOrviHotControl &ABtnCtrl, TOrviImageSpirit *AImage, TOrviLabel *ACaptionLbl);
    // Deletes the copy from the document.
    ~TOrviFolderToolBtn() override;

    TOrviHotControl &BtnCtrl() const { return *FBtnCtrl; }

    bool Enabled() const override;
    // -1 without a sprite.
    std::int32_t ImageIndex() const override;
    bool Visible() const override;
    // Empty without a label.
    QString Caption() const override;
    void SetEnabled(bool AValue) override;
    // Only a changed index moves the sprite's frame.
    void SetImageIndex(std::int32_t AValue) override;
    void SetVisible(bool AValue) override;
    void SetCaption(const QString &AValue) override;
    TOrviCtrlDisplayMode DisplayMode() const override { return cdmImageAndText; }
    void SetDisplayMode(TOrviCtrlDisplayMode) override {}
    bool AutoCheck() const override { return false; }
    void SetAutoCheck(bool) override {}
    bool Checked() const override { return false; }
    void SetChecked(bool) override {}
    QString Name() const override { return FName; }
    void SetName(const QString &AValue) override { FName = AValue; }
    QString Group() const override { return {}; }
    void SetGroup(const QString &) override {}

    // ARGB colours of the three looks and of the caption.
    void UpdateColor(TOrviColor AColor);
    void SetHoverColor(TOrviColor AColor);
    void SetPushColor(TOrviColor AColor);
    void SetFontColor(TOrviColor AColor);
    void SetFontSize(int ASize);
    void SetFontName(const QString &AName);

private:
    QString FName;
    TspRef<TOrviHotControl> FBtnCtrl;
    TOrviImageSpirit *FImage;
    TOrviLabel *FCaptionLbl;
};

// InitPanel comes first: the buttons are copies of the document's templates.
class TOrviFolderToolBar : public TOrviToolBar
{
public:
    // AContainer holds the draw panel and takes the toolbar's height.
    explicit TOrviFolderToolBar(QWidget &AContainer);
    ~TOrviFolderToolBar() override;

    // Binds the toolbar to the draw panel that shows the toolbar document:
    // reads the icon strip into the document's resources, finds the panels
    // and templates (a missing one raises "文件夹样式没有找到工具栏控件!",
    // "文件夹样式没有工具栏边框!", "文件夹样式没有找到工具栏按钮控件!",
    // "文件夹样式没有找到图片按钮控件!" or "文件夹样式没有找到下拉按钮控件!",
    // in that order), hides the templates and composites and makes the
    // container as high as the toolbar panel and its border.
    void InitPanel(TOrviDrawPanel &ADrawPanel);

    // A copy of the template, appended, whose caption, icon (the action's
    // "imageIndex" property) and click (the action's trigger) come from
    // the action.
    TOrviFolderToolBtn *AddCommBtn(QAction &aAction, TOrviAlignStyle AAlign = alsLeft);
    TOrviFolderToolBtn *AddImageBtn(QAction &aAction, TOrviAlignStyle AAlign = alsLeft);
    // Only the click comes from the action.
    TOrviFolderToolBtn *AddDropDownBtn(QAction &aAction, TOrviAlignStyle AAlign = alsLeft);
    // A copy of the template with an icon and a caption, aligned left, not
    // yet in the toolbar.
    std::unique_ptr<TOrviToolBarBtn> CreateBtn() override;
    // A visible copy of ASrcControl with the toolbar's current colours and
    // caption font, aligned left or right.
    std::unique_ptr<TOrviFolderToolBtn> CreateBtnBySrcCtrl(TOrviHotControl &ASrcControl, TOrviAlignStyle AAlign);
    // The container's height, the panel's colour, the buttons' colours and
    // caption font, and the border's colour and height.
    void ApplySkin(const TOrviToolbarSkin &ASkin);

    void BeginUpdate() override;
    // Ends the bracket and realigns the panel.
    void EndUpdate() override;
    bool GetVisible() const;
    // The container's visibility, so that the page's content moves up.
    void SetVisible(bool AVisible) override;
    void Fixedup() override {}
    void AutoHide() override {}

protected:
    void ListChanged() override;

private:
    // Bound to a document that still exists: the draw panel may go first.
    bool IsBound() const;
    // The hot control of that name in the toolbar panel; raises AMissing without one.
    TOrviHotControl &Template(const QString &AName, const QString &AMissing) const;
    TOrviFolderToolBtn *AddActionBtn(TOrviHotControl &ATemplate, QAction &aAction, TOrviAlignStyle AAlign);
    // Triggers the action while it exists.
    static TOrviToolBarBtn::TOrviToolBarBtnEvent ActionClick(QAction &aAction);
    // The colours and caption font that buttons get.
    void TakeSkin(const TOrviToolbarSkin &ASkin);
    void StyleBtn(TOrviFolderToolBtn &ABtn) const;

    QPointer<QWidget> FContainer;
    TspRef<OrviResIntfs::IStreamSupport> FIcons;
    TspRef<TOrviPanel> FToolbar;
    TspRef<TOrviPanel> FBottomBorder;
    TspRef<TOrviHotControl> FCommBtnStyle;
    TspRef<TOrviHotControl> FImageBtnStyle;
    TspRef<TOrviHotControl> FDropDownBtnStyle;
    TOrviColor FBtnNotActiveColor = 0;
    TOrviColor FBtnHoverColor = 0;
    TOrviColor FBtnPushedColor = 0;
    TOrviColor FFontColor = 0;
    int FFontSize = 0;
    QString FFontName;
};
