#pragma once
// The "模板属性" dialog of the query statistics designer: the header of a
// statistics template (name, code, caption, catalogue and navigation node,
// image, form style, lock condition, paging, the views for the app, the
// default view, conditional row styles and the colour markers' key
// fields). The dialog edits its own controls and writes them into the
// template only on OK, so Cancel leaves it as it was. Main thread.

#include "OrviBizPageServiceView.h"
#include "OrviCatalogPicker.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TExpressView;
class TFormlistRowStyleSetView;
class TImageSelectView;
class TOrviQueryStatTemplate;
class TOrviTableMap;
class TVornDataGrid;

enum TOrviStatTemplatePageType : std::uint8_t { lstBase, lstFormList };

class TStatTemplateInfoView : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    explicit TStatTemplateInfoView(QWidget *AOwner = nullptr);
    ~TStatTemplateInfoView() override;

    // Shows the dialog on the page asked for; OK (once the input checks
    // pass) writes it into ATemplate. The tables and views are borrowed;
    // AExpressView may be null.
    static bool Execute(const TOrviBizPageService &ABizPageService, TOrviTableMap *ACatalogTableMap,
                        TOrviStatTemplatePageType AStatTemplatePageType, TOrviQueryStatTemplate &ATemplate,
                        TExpressView *AExpressView);
    // True at once, showing nothing, when the template's header passes the
    // checks; else as Execute on the basic page.
    static bool CheckTemplateInfo(const TOrviBizPageService &ABizPageService, TOrviTableMap *ACatalogTableMap,
                                  TOrviQueryStatTemplate &ATemplate, TExpressView *AExpressView);

    void InitView(TOrviTableMap *ACatalogTableMap, TExpressView *AExpressView,
                  TOrviStatTemplatePageType AStatTemplatePageType, TOrviQueryStatTemplate &ATemplate);
    // Every failing check shows its message; several can show at once.
    bool CheckInput();
    void SaveTemplateInfo();
    void SelectCatalog();
    // The "标记" page's key-field grid: column 1 the caption, 2 the tick.
    TVornDataGrid &KeyFieldGrid() const { return *gridKeyField; }

    QTabWidget *pgcTemplate;
    QLineEdit *edtTemplateName;
    QLineEdit *edtTemplateCode;
    QLineEdit *edtTemplateCaption;
    QLineEdit *edtBtnCatalog;
    QComboBox *cbbFormStyle;
    QComboBox *cbbSeq;
    QCheckBox *chkIsDefault;
    QCheckBox *chkIsSupoortMultiDevice;
    QCheckBox *chkDesignByTeamWork;
    QCheckBox *chkIsShowInCatalog;
    QLineEdit *edtCatalogHerfCaption;
    QComboBox *cbbCatalogHrefAction;
    QLineEdit *edtTarget;
    QToolButton *imgTemplate;
    QLabel *lblTemplateNameError;
    QLabel *lblTemplateCodeError;
    QLabel *lblSeqError;
    QLabel *lblCatalogError;
    QPlainTextEdit *mmoLockCondition;
    QCheckBox *chcAllowManualLock;
    QComboBox *cbbViewStyleForApp;
    QCheckBox *chkAppAutoGroupBy;
    QLineEdit *edtAppStyleItemRowCount;
    QLineEdit *edtAppStyleItemColCount;
    QComboBox *cbbPageMode;
    QLineEdit *edtDefPageSize;
    QComboBox *cbbDefaultView;
    QCheckBox *chkEnable;

private:
    // With IsPassedAtOnce a header that passes the checks shows nothing.
    static bool Run(const TOrviBizPageService &ABizPageService, TOrviTableMap *ACatalogTableMap,
                    TOrviStatTemplatePageType AStatTemplatePageType, TOrviQueryStatTemplate &ATemplate,
                    TExpressView *AExpressView, bool IsPassedAtOnce);
    QWidget *CreateBasePage();
    // The check boxes, the navigation node and the image of the basic page.
    void CreateFlagRows(QWidget &APage, QFormLayout &AForm);
    QWidget *CreateLockPage();
    QWidget *CreateFormListPage();
    QWidget *CreateCommonTab(QWidget &AOwner);
    QWidget *CreateMarkerTab(QWidget &AOwner);
    void CreateButtons();
    void UpdateVisible();
    void ShowImage(int AIndex);
    void PickImage();
    void EditLockCondition();
    void InitFormListPage();
    void SaveFormListPage();
    void TickAllKeyFields(bool IsChecked);
    void Confirm();

    TOrviQueryStatTemplate *FSrcTemplate = nullptr;
    TOrviTableMap *FCatalogTableMap = nullptr;
    TExpressView *FExpressView = nullptr;
    QString FCatalogID;
    int FImageIndex = -1;
    TImageSelectView *FImageView = nullptr;
    TOrviCatalogPicker FCatalogPicker;
    TFormlistRowStyleSetView *FRowStyleSetView = nullptr;
    QWidget *pnlRowStyleSet;
    QWidget *tsFormList;
    TVornDataGrid *gridKeyField;
};
