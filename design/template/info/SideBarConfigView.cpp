/*
 * Builds two blocks of controls, one per side bar, and carries values between them and a borrowed
 * configuration. Init loads the controls inside an update scope, and Save copies them back in one
 * go; nothing is written to the configuration in between. User input and programmatic text changes
 * meet in Edited, which refreshes the visible rows and raises the changed flag unless a load is
 * running. The left combo's index is a TLeftBarKind that has to be translated on both ways, while
 * the top combo's index is the stored type itself.
 */
#include "SideBarConfigView.h"

#include "OrviAppNavigateSkin.h"
#include "OrviChartColorEdit.h"
#include "OrviSideBarConfig.h"
#include "OrviTemplateSelectView.h"
#include "OrviTextUtils.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace SideBarConfigViewP {

// Editable, so a size that is not among the items can be typed or loaded; setCurrentText then
// simply puts the text in the edit field.
QComboBox *EditableCombo(QWidget &AParent, const char *AName, const QStringList &AItems)
{
    auto *combo = WidgetKit::Named<QComboBox>(AParent, AName);
    combo->setEditable(true);
    combo->addItems(AItems);
    return combo;
}

// A page of rows stacked one below the other, hidden and shown together.
QWidget *Rows(QWidget &AParent, const char *AName, std::initializer_list<QWidget *> ARows)
{
    QWidget *block = WidgetKit::Named<QWidget>(AParent, AName);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *row : ARows) {
        // The block becomes the parent of its rows, so one setVisible on it governs them all.
        row->setParent(block);
        layout->addWidget(row);
    }
    return block;
}

} // namespace SideBarConfigViewP

TSideBarConfigView::TSideBarConfigView(QWidget *AOwner) : TOrviBizConfigView(AOwner)
{
    setWindowTitle(QStringLiteral("边栏配置"));
    resize(622, 310);
    // A child widget does not paint its own Window colour by default; without this the white
    // palette would not show as background.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateLeftBlock());
    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    layout->addWidget(separator);
    layout->addWidget(CreateTopBlock());
    layout->addStretch();
}

TSideBarConfigView::~TSideBarConfigView() = default;

QWidget *TSideBarConfigView::CreateLeftBlock()
{
    using namespace WidgetKit;
    auto *block = Named<QWidget>(*this, "pnlLeftBar");
    chkShowLeftBarCatalogTree = Captioned<QCheckBox>(*block, "chkShowLeftBarCatalogTree", QStringLiteral("左边栏"));
    cbbLeftBarType = Named<QComboBox>(*block, "cbbLeftBarType");
    // The order must match TLeftBarKind, since the index is used as that enum when showing, saving
    // and choosing visible rows.
    cbbLeftBarType->addItems({QStringLiteral("导航目录"), QStringLiteral("打开总表"), QStringLiteral("新建表单"),
                              QStringLiteral("不显示")});
    const TButtonEdit leftTemplate = ButtonEdit(*block, "edtBtnLeftBarTemplate", "btnLeftBarTemplate");
    edtBtnLeftBarTemplate = leftTemplate.Edit;
    btnLeftBarTemplate = leftTemplate.Button;
    lblLeftBarTemplate = Label(*block, QStringLiteral("模板名称"));
    edtLeftBarParams = Named<QLineEdit>(*block, "edtLeftBarParams");
    cbbLeftBarWidth = SideBarConfigViewP::EditableCombo(*block, "cbbLeftBarWidth", {QStringLiteral("auto")});
    colorEdtLeftbarSplliter = new TOrviChartColorEdit(block);
    colorEdtLeftbarSplliter->setObjectName(QStringLiteral("colorEdtLeftbarSplliter"));
    cbbSplitterWidth = SideBarConfigViewP::EditableCombo(*block, "cbbSplitterWidth", {});
    // Kept apart from the detail rows because the catalogue has width, parameters and splitter but
    // no template to name.
    FLeftTemplateRow = Row(*block, "pnlLeftBarTemplate", {lblLeftBarTemplate, edtBtnLeftBarTemplate, btnLeftBarTemplate});
    FLeftDetailRows = SideBarConfigViewP::Rows(
        *block, "pnlLeftBarDetail",
        {Row(*block, "pnlLeftBarParams", {Label(*block, QStringLiteral("参数")), edtLeftBarParams}),
         Row(*block, "pnlLeftBarWidth", {Label(*block, QStringLiteral("宽度")), cbbLeftBarWidth}),
         Row(*block, "pnlLeftBarSplitter",
             {Label(*block, QStringLiteral("分隔条")), Label(*block, QStringLiteral("颜色")), colorEdtLeftbarSplliter,
              Label(*block, QStringLiteral("宽度")), cbbSplitterWidth})});
    auto *layout = new QVBoxLayout(block);
    layout->addWidget(chkShowLeftBarCatalogTree);
    layout->addWidget(Row(*block, "pnlLeftBarType", {Label(*block, QStringLiteral("显示内容")), cbbLeftBarType}));
    layout->addWidget(FLeftTemplateRow);
    layout->addWidget(FLeftDetailRows);
    connect(chkShowLeftBarCatalogTree, &QCheckBox::clicked, this, [this] { Edited(); });
    connect(cbbLeftBarType, &QComboBox::activated, this, [this] { Edited(); });
    connect(edtLeftBarParams, &QLineEdit::textEdited, this, [this] { Edited(); });
    // Unlike clicked, activated and textEdited, currentTextChanged also fires when code sets the
    // text. It is needed to catch typed values, and ShowConfig's update scope keeps loading from
    // counting as an edit.
    connect(cbbLeftBarWidth, &QComboBox::currentTextChanged, this, [this] { Edited(); });
    connect(cbbSplitterWidth, &QComboBox::currentTextChanged, this, [this] { Edited(); });
    colorEdtLeftbarSplliter->OnChange = [this] { Edited(); };
    connect(btnLeftBarTemplate, &QToolButton::clicked, this,
            [this] { PickTemplate(*edtBtnLeftBarTemplate, *chkShowLeftBarCatalogTree); });
    return block;
}

QWidget *TSideBarConfigView::CreateTopBlock()
{
    using namespace WidgetKit;
    auto *block = Named<QWidget>(*this, "pnlTopBar");
    chkShowTopBar = Captioned<QCheckBox>(*block, "chkShowTopBar", QStringLiteral("上边栏"));
    cbbTopBarType = Named<QComboBox>(*block, "cbbTopBarType");
    cbbTopBarType->addItems({QStringLiteral("打开总表"), QStringLiteral("新建表单"), QStringLiteral("不显示")});
    const TButtonEdit topTemplate = ButtonEdit(*block, "edtBtnTopBarTemplate", "btnTopBarTemplate");
    edtBtnTopBarTemplate = topTemplate.Edit;
    btnTopBarTemplate = topTemplate.Button;
    edtTopBarParams = Named<QLineEdit>(*block, "edtTopBarParams");
    cbbTopBarHeight = SideBarConfigViewP::EditableCombo(*block, "cbbTopBarHeight", {QStringLiteral("auto")});
    FTopDetailRows = SideBarConfigViewP::Rows(
        *block, "pnlTopBarDetail",
        {Row(*block, "pnlTopBarTemplate",
             {Label(*block, QStringLiteral("模板名称")), edtBtnTopBarTemplate, btnTopBarTemplate}),
         Row(*block, "pnlTopBarParams", {Label(*block, QStringLiteral("参数")), edtTopBarParams}),
         Row(*block, "pnlTopBarHeight", {Label(*block, QStringLiteral("高度")), cbbTopBarHeight})});
    auto *layout = new QVBoxLayout(block);
    layout->addWidget(chkShowTopBar);
    layout->addWidget(Row(*block, "pnlTopBarType", {Label(*block, QStringLiteral("显示内容")), cbbTopBarType}));
    layout->addWidget(FTopDetailRows);
    connect(chkShowTopBar, &QCheckBox::clicked, this, [this] { Edited(); });
    connect(cbbTopBarType, &QComboBox::activated, this, [this] { Edited(); });
    connect(edtTopBarParams, &QLineEdit::textEdited, this, [this] { Edited(); });
    connect(cbbTopBarHeight, &QComboBox::currentTextChanged, this, [this] { Edited(); });
    connect(btnTopBarTemplate, &QToolButton::clicked, this,
            [this] { PickTemplate(*edtBtnTopBarTemplate, *chkShowTopBar); });
    return block;
}

// A null configuration leaves the controls as they were, and Save then does nothing. The changed
// flag is cleared last, once the controls hold the loaded values.
void TSideBarConfigView::Init(TOrviSideBarConfig *ASideBarConfig)
{
    FSideBarConfig = ASideBarConfig;
    ShowConfig();
    SetIsChagned(false);
}

void TSideBarConfigView::ShowConfig()
{
    if (!FSideBarConfig)
        return;
    // Lasts until the function returns, so Edited calls raised by the setters below do not mark
    // the view changed.
    const TOrviUpdateScope update(*this);
    ShowLeftBar();
    ShowTopBar();
    // Comes last because it reads the check boxes and combos that the two calls above have set.
    UpdateVisible();
}

// Derives the combo entry from the type and object. An empty bar shows the catalogue entry with
// the box unticked; an object "Orders" of type sbtNewForm gives index 2 and "Orders" in the
// template edit.
void TSideBarConfigView::ShowLeftBar()
{
    TOrviSideBarItem &left = FSideBarConfig->Left();
    const bool shown = !left.IsEmpty();
    chkShowLeftBarCatalogTree->setChecked(shown);
    TLeftBarKind kind = lbkCatalog;
    edtBtnLeftBarTemplate->clear();
    // Tested before the object name: SaveLeftBar stores an empty object for this kind, which the
    // next branch would take for a template.
    if (shown && left.SideBarType == sbtNone) {
        kind = lbkNone;
    } else if (shown && left.SideBarObject != CatalogTreeObject) {
        kind = left.SideBarType == sbtNewForm ? lbkNewForm : lbkFormList;
        edtBtnLeftBarTemplate->setText(left.SideBarObject);
    }
    cbbLeftBarType->setCurrentIndex(kind);
    cbbLeftBarWidth->setCurrentText(left.Width);
    edtLeftBarParams->setText(left.Params);
    // A bar without a splitter shows the skin's default colour and width. Saving a ticked bar then
    // stores these as its own values.
    const plat::TColor defColor = TOrviAppNavigateSkin::GetDefSplitterColor();
    const TOrviSideBarSplitter *splitter = left.HasSplitter() ? &left.Splitter() : nullptr;
    colorEdtLeftbarSplliter->SetColor(splitter ? HtmlToColor(splitter->Color, defColor) : defColor);
    cbbSplitterWidth->setCurrentText(splitter ? splitter->Width
                                              : QString::number(TOrviAppNavigateSkin::GetDefSplitterWidth()));
}

void TSideBarConfigView::ShowTopBar()
{
    const TOrviSideBarItem &top = FSideBarConfig->Top();
    edtBtnTopBarTemplate->setText(top.SideBarObject);
    edtTopBarParams->setText(top.Params);
    cbbTopBarHeight->setCurrentText(top.Height);
    // Works without translation only while the combo's entries stand in the order of
    // TOrviSideBarType.
    cbbTopBarType->setCurrentIndex(top.SideBarType);
    chkShowTopBar->setChecked(!top.IsEmpty());
}

void TSideBarConfigView::UpdateVisible()
{
    const int leftKind = cbbLeftBarType->currentIndex();
    // Does not depend on the check box: the template button stays reachable while the bar is off,
    // and picking a template switches the bar on.
    FLeftTemplateRow->setVisible(leftKind == lbkFormList || leftKind == lbkNewForm);
    FLeftDetailRows->setVisible(chkShowLeftBarCatalogTree->isChecked() && leftKind != lbkNone);
    FTopDetailRows->setVisible(chkShowTopBar->isChecked() && cbbTopBarType->currentIndex() != sbtNone);
}

// Visibility is refreshed even during a load; only the changed flag depends on the update state.
void TSideBarConfigView::Edited()
{
    UpdateVisible();
    if (!IsUpdating())
        SetIsChagned(true);
}

void TSideBarConfigView::PickTemplate(QLineEdit &AEdit, QCheckBox &ABox)
{
    if (!FTemplateSelectView) {
        FTemplateSelectView = std::make_unique<TOrviTemplateNameSelectView>(this, FBizPageService);
        FTemplateSelectView->UpdateTitle(QStringLiteral("请选择目标模板"));
    }
    // The name goes in as the current choice and comes back as the picked one; when SelectTemplate
    // returns false, edit and box stay as they are.
    QString name = AEdit.text();
    if (!FTemplateSelectView->SelectTemplate(name))
        return;
    AEdit.setText(name);
    ABox.setChecked(true);
    // Called by hand because setText and setChecked raise neither textEdited nor clicked.
    Edited();
}

void TSideBarConfigView::Save()
{
    if (!FSideBarConfig)
        return;
    SaveLeftBar();
    SaveTopBar();
}

void TSideBarConfigView::SaveLeftBar()
{
    TOrviSideBarItem &left = FSideBarConfig->Left();
    left.Width = cbbLeftBarWidth->currentText().trimmed();
    // An unticked box empties the stored item, so the remaining left bar controls are not written.
    if (!chkShowLeftBarCatalogTree->isChecked()) {
        left.Clear();
        return;
    }
    const int kind = cbbLeftBarType->currentIndex();
    left.Params = kind == lbkNone ? QString() : edtLeftBarParams->text().trimmed();
    switch (kind) {
    case lbkCatalog: left.SideBarObject = CatalogTreeObject; break;
    case lbkNone: left.SideBarObject.clear(); break;
    // Form list and new form both store the template name; only the type set below tells them
    // apart.
    default: left.SideBarObject = edtBtnLeftBarTemplate->text(); break;
    }
    // The catalogue has no type of its own. Index 0 is stored as sbtFormList with
    // CatalogTreeObject as object, and ShowLeftBar recognises it again by that object name.
    left.SideBarType = kind == lbkNewForm ? sbtNewForm : kind == lbkNone ? sbtNone : sbtFormList;
    left.Splitter().Color = ColorToHtml(colorEdtLeftbarSplliter->Color());
    left.Splitter().Width = cbbSplitterWidth->currentText();
}

void TSideBarConfigView::SaveTopBar()
{
    TOrviSideBarItem &top = FSideBarConfig->Top();
    if (!chkShowTopBar->isChecked()) {
        top.Clear();
        return;
    }
    // Template, parameters and height are stored for every type, sbtNone included, whereas the
    // left bar drops object and parameters for its "none" entry.
    top.SideBarObject = edtBtnTopBarTemplate->text();
    top.Params = edtTopBarParams->text().trimmed();
    top.Height = cbbTopBarHeight->currentText().trimmed();
    // A combo without a selection reports -1, which becomes 0, the first entry; the upper bound
    // keeps the cast within the enum.
    top.SideBarType = TOrviSideBarType(std::clamp(cbbTopBarType->currentIndex(), 0, int(sbtNone)));
}
