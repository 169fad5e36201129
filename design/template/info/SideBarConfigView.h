#pragma once
// "边栏配置": the editor of one side bar configuration, its left bar (the
// navigation catalogue or a template's form list or new form, with width,
// parameters and splitter) and its top bar (a template's form list or new
// form, with parameters and height). The configuration is borrowed:
// Init shows it, Save writes the controls back. Every edit marks the view
// changed (OnChanged). The template picker is made on first use. Main
// thread only.

#include "OrviBizPageServiceView.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TOrviChartColorEdit;
class TOrviSideBarConfig;
class TOrviTemplateNameSelectView;

class TSideBarConfigView : public TOrviBizConfigView
{
    Q_OBJECT
public:
    static inline const QString CatalogTreeObject = QStringLiteral("目录树");

    explicit TSideBarConfigView(QWidget *AOwner = nullptr);
    ~TSideBarConfigView() override;

    // Shows the configuration and clears the changed flag.
    void Init(TOrviSideBarConfig *ASideBarConfig);
    void Save();

    QCheckBox *chkShowLeftBarCatalogTree = nullptr;
    QComboBox *cbbLeftBarType = nullptr;
    QLabel *lblLeftBarTemplate = nullptr;
    QLineEdit *edtBtnLeftBarTemplate = nullptr;
    QToolButton *btnLeftBarTemplate = nullptr;
    QLineEdit *edtLeftBarParams = nullptr;
    QComboBox *cbbLeftBarWidth = nullptr;
    TOrviChartColorEdit *colorEdtLeftbarSplliter = nullptr;
    QComboBox *cbbSplitterWidth = nullptr;
    QCheckBox *chkShowTopBar = nullptr;
    QComboBox *cbbTopBarType = nullptr;
    QLineEdit *edtBtnTopBarTemplate = nullptr;
    QToolButton *btnTopBarTemplate = nullptr;
    QLineEdit *edtTopBarParams = nullptr;
    QComboBox *cbbTopBarHeight = nullptr;

private:
    // The left bar's choices, in combo order.
    enum TLeftBarKind { lbkCatalog, lbkFormList, lbkNewForm, lbkNone };

    QWidget *CreateLeftBlock();
    QWidget *CreateTopBlock();
    void ShowConfig();
    void ShowLeftBar();
    void ShowTopBar();
    void UpdateVisible();
    void Edited();
    void PickTemplate(QLineEdit &AEdit, QCheckBox &ABox);
    void SaveLeftBar();
    void SaveTopBar();

    TOrviSideBarConfig *FSideBarConfig = nullptr;
    std::unique_ptr<TOrviTemplateNameSelectView> FTemplateSelectView;
    // The rows that show and hide together.
    QWidget *FLeftTemplateRow = nullptr;
    QWidget *FLeftDetailRows = nullptr;
    QWidget *FTopDetailRows = nullptr;
};
