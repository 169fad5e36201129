#pragma once
// "单元格样式设置": edits one TOrviCellStyleDefine, the partial cell style
// the style procedures put on cells. Each part (font style, font colour,
// background colour, strike-out, underline, lock) has a check box that is
// its switch; picking a part's value turns its switch on. Every change but
// those of the lock refreshes the preview and marks the dialog changed
// (OnChanged); the lock is stored quietly.
//
// Run modally (Execute) it edits a copy that goes back only on "确定";
// embedded it edits the style it is bound to in place and shows no
// buttons. The style is borrowed.

#include "OrviBaseDlg.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QWidget;
class TGxGridStyle;
class TOrviCellColorEdit;
class TOrviCellStyleDefine;
namespace CellStyleDefineViewP {
struct TColorPart;
struct TOnOffPart;
} // namespace CellStyleDefineViewP

class TCellStyleDefineView : public TOrviBaseDlg
{
    Q_OBJECT
public:
    explicit TCellStyleDefineView(QWidget *AOwner = nullptr);
    ~TCellStyleDefineView() override;

    // True when confirmed; AStyleDefine then holds the edits.
    static bool Execute(TOrviCellStyleDefine &AStyleDefine);
    // Binds the dialog and shows the style's values; no change counts.
    void InitView(TOrviCellStyleDefine *AStyleDefine);
    void SetButtonsVisible(bool AVisible);

private:
    friend struct TCellStyleDefineViewParts;

    void CreateFontRows();
    void CreateEffectRows();
    void CreatePreview();
    void CreateButtons();
    // An edit runs inside the update bracket: BeginEdit opens it, false when
    // it is open already or no style is bound; EndEdit closes it, and a change
    // that notifies then refreshes the preview and marks the dialog.
    bool BeginEdit();
    void EndEdit(bool IsNotify);
    void FontStyleChecked(bool AChecked);
    void FontStyleChosen(int ARow);
    // The edits of a part's check box and of its entry or colour.
    void OnOffChecked(const CellStyleDefineViewP::TOnOffPart &APart, bool AChecked);
    void OnOffChosen(const CellStyleDefineViewP::TOnOffPart &APart, int AIndex);
    void ColorChecked(const CellStyleDefineViewP::TColorPart &APart, bool AChecked);
    void ColorChosen(const CellStyleDefineViewP::TColorPart &APart);
    void StoreFontStyle();
    void ShowValues();
    void RefreshPreview();

    QListWidget *lstFontStyle;
    QCheckBox *chkFontStyle;
    QCheckBox *chkFontColor;
    QCheckBox *chkBgColor;
    TOrviCellColorEdit *cbbFontColor;
    TOrviCellColorEdit *cbbBgColor;
    QCheckBox *chkStrikeOut;
    QComboBox *cbbStrikeOut;
    QCheckBox *chkUnderline;
    QComboBox *cbbUnderline;
    QCheckBox *chkLocked;
    QComboBox *cbbLocked;
    QLabel *pnlPreview;
    QWidget *pnlButtons;

    TOrviCellStyleDefine *FStyleDefine = nullptr;
    std::unique_ptr<TGxGridStyle> FPreviewStyle;
};
