/*
 * Builds the basic properties page of a template and moves its values between the widgets and the
 * template that Operate() returns. Load() fills the widgets and then fits them to the template's
 * kind; user changes report through Edited(), but the template is not written until Save().
 * FullCheck() tests the required fields and shows messages beside them, without storing anything
 * in the template. Two values live outside the visible text, FCatalogID and FImageIndex, and have
 * to be kept in step with the catalog field and the image button.
 */
#include "UserTemplateInfoPages_p.h"

#include "DataKeyFilter_p.h"
#include "ImageSelectView.h"
#include "OrviFieldMap.h"
#include "OrviMessageLayer.h"
#include "OrviNameHelper.h"
#include "OrviTableMap.h"
#include "OrviTemplateHelper.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "ResourceManager.h"
#include "WidgetKit.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace UserTemplateInfoBaseP {

using namespace WidgetKit;

const QString RenameQuestion = QStringLiteral("修改模板名称需要手工修改所有引用该模板的地方，否则运行时会出错，是否确认要修改模板名称?");

QLabel *ErrorLabel(QWidget &AParent, const char *AName)
{
    // The label is created hidden with red text. ShowError() fills and shows it, and ClearErrors()
    // empties and hides it again.
    auto *label = Named<QLabel>(AParent, AName);
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(red);
    label->hide();
    return label;
}

// The platform choice: 0 PC only, 1 mobile only, 2 both.
int PlatformIndex(const TOrviUserTemplate &ATemplate)
{
    // DontSupportPC is looked at only when several devices are supported. SaveFlags() does the
    // reverse: index 1 sets both flags, index 2 sets IsSupportMultiDevice alone, and index 0
    // clears both, so a saved choice reads back as the same index.
    if (!ATemplate.IsSupportMultiDevice)
        return 0;
    return ATemplate.DontSupportPC ? 1 : 2;
}

} // namespace UserTemplateInfoBaseP

TTemplateInfoBasePage::TTemplateInfoBasePage(TTemplateInfoContext &AContext)
    : TTemplateInfoPage(AContext, "tsBase", QStringLiteral("基本属性"))
{
    // The layout must exist before the Create functions run, because they add their rows through
    // the page's layout(). ConnectEdits() comes last, as it needs the widgets that all three of
    // them create.
    auto *layout = new QVBoxLayout(&Page());
    CreateIdentity(Page());
    CreateCatalogRows(Page());
    CreateFlags(Page());
    layout->addStretch();
    ConnectEdits();
}

TTemplateInfoBasePage::~TTemplateInfoBasePage() = default;

void TTemplateInfoBasePage::CreateIdentity(QWidget &APage)
{
    using namespace UserTemplateInfoBaseP;
    lblTemplateCode = Label(APage, QStringLiteral("模板编号*"));
    edtTemplateCode = Named<QLineEdit>(APage, "edtTemplateCode");
    lblTemplateCodeError = ErrorLabel(APage, "lblTemplateCodeError");
    lblTemplateName = Label(APage, QStringLiteral("模板名称*"));
    edtTemplateName = Named<QLineEdit>(APage, "edtTemplateName");
    lblTemplateNameError = ErrorLabel(APage, "lblTemplateNameError");
    edtTemplateCaption = Named<QLineEdit>(APage, "edtTemplateCaption");
    pnlImg = Named<QWidget>(APage, "pnlImg");
    imgTemplate = Named<QToolButton>(*pnlImg, "imgTemplate");
    imgTemplate->setToolTip(QStringLiteral("点击更换图片"));
    imgTemplate->setIconSize(QSize(32, 32));
    auto *image = new QVBoxLayout(pnlImg);
    image->addWidget(imgTemplate);
    // The key filter is for the code and the name; the display caption accepts free text.
    for (QLineEdit *edit : {edtTemplateCode, edtTemplateName})
        DataKeyFilter::Install(*edit, DataKeyFilter::IsNameKey);
    QLayout &layout = *APage.layout();
    layout.addWidget(Row(APage, "pnlTemplateCode", {lblTemplateCode, edtTemplateCode, lblTemplateCodeError, pnlImg}));
    layout.addWidget(Row(APage, "pnlTemplateName", {lblTemplateName, edtTemplateName, lblTemplateNameError}));
    layout.addWidget(Row(APage, "pnlTemplateCaption", {Label(APage, QStringLiteral("显示标题")), edtTemplateCaption}));
}

void TTemplateInfoBasePage::CreateCatalogRows(QWidget &APage)
{
    using namespace UserTemplateInfoBaseP;
    const TButtonEdit catalog = ButtonEdit(APage, "btnEdtCatalog", "btnCatalog");
    btnEdtCatalog = catalog.Edit;
    // The button and a double click on the field both lead to PickCatalog(), which sets the text
    // together with its ID.
    QObject::connect(catalog.Button, &QToolButton::clicked, catalog.Button, [this] { PickCatalog(); });
    OnDoubleClick(*btnEdtCatalog, [this] { PickCatalog(); });
    lblCatalogError = ErrorLabel(APage, "lblCatalogError");
    cbbSeq = Named<QComboBox>(APage, "cbbSeq");
    // The entries 0 to 20 are suggestions: another number such as 35 can be typed. Because free
    // text is possible, FullCheck() has to test it.
    cbbSeq->setEditable(true);
    for (int seq = 0; seq <= 20; ++seq)
        cbbSeq->addItem(QString::number(seq));
    DataKeyFilter::Install(*cbbSeq->lineEdit(), DataKeyFilter::IsDigitKey);
    lblSeqError = ErrorLabel(APage, "lblSeqError");
    cbbFormStyle = Named<QComboBox>(APage, "cbbFormStyle");
    // The index of an entry is cast to TOrviFormStyle on saving and set from it on loading, so the
    // order of the texts must follow that enum. The same holds for cbbCatalogHrefAction and
    // TOrviCatalogHrefAction below.
    cbbFormStyle->addItems({QStringLiteral("标签页"), QStringLiteral("对话框"), QStringLiteral("当前视图")});
    chkIsShowInCatalog = Captioned<QCheckBox>(APage, "chkIsShowInCatalog", QStringLiteral("在导航目录树中显示节点"));
    edtCatalogHerfCaption = Named<QLineEdit>(APage, "edtCatalogHerfCaption");
    edtCatalogHerfCaption->setPlaceholderText(QStringLiteral("不填时显示模板名称"));
    cbbCatalogHrefAction = Named<QComboBox>(APage, "cbbCatalogHrefAction");
    cbbCatalogHrefAction->addItems({QStringLiteral("打开总表"), QStringLiteral("新建表单")});
    edtTarget = Named<QLineEdit>(APage, "edtTarget");
    edtTarget->setPlaceholderText(QStringLiteral("不填时默认在新标签页打开"));
    // The node settings share one row widget, so UpdateVisible() can hide or disable them
    // together.
    FNodeRows = Row(APage, "pnlCatalogNode",
                    {Label(APage, QStringLiteral("节点名称")), edtCatalogHerfCaption, Label(APage, QStringLiteral("节点动作")),
                     cbbCatalogHrefAction, Label(APage, QStringLiteral("目标窗口")), edtTarget});
    QLayout &layout = *APage.layout();
    layout.addWidget(Row(APage, "pnlCatalog",
                         {Label(APage, QStringLiteral("目        录*")), btnEdtCatalog, catalog.Button, lblCatalogError}));
    layout.addWidget(Row(APage, "pnlSeq",
                         {Label(APage, QStringLiteral("显示顺序")), cbbSeq, lblSeqError, Label(APage, QStringLiteral("总表视图类型")),
                          cbbFormStyle}));
    layout.addWidget(chkIsShowInCatalog);
    layout.addWidget(FNodeRows);
}

void TTemplateInfoBasePage::CreateFlags(QWidget &APage)
{
    using namespace UserTemplateInfoBaseP;
    FFlagsPanel = Named<QWidget>(APage, "pnlFlags");
    QWidget &panel = *FFlagsPanel;
    chkIsNonpersistent = Captioned<QCheckBox>(panel, "chkIsNonpersistent", QStringLiteral("不保存表单到数据库"));
    chkSingleTemp = Captioned<QCheckBox>(panel, "chkSingleTemp", QStringLiteral("只有一份表单"));
    chkIsDefault = Captioned<QCheckBox>(panel, "chkIsDefault", QStringLiteral("默认模板"));
    chkIsOnlyDeveloperVisible =
        Captioned<QCheckBox>(panel, "chkIsOnlyDeveloperVisible", QStringLiteral("只有设计人员才能看到此模板"));
    lblSupportPlatform = Label(panel, QStringLiteral("支持"));
    cbbSupportPlatform = Named<QComboBox>(panel, "cbbSupportPlatform");
    // The order is fixed by PlatformIndex() and SaveFlags(), which use 0, 1 and 2 directly.
    cbbSupportPlatform->addItems({QStringLiteral("仅PC端"), QStringLiteral("仅移动端"), QStringLiteral("PC和移动端")});
    chkAllowDeleteInProcess = Captioned<QCheckBox>(panel, "chkAllowDeleteInProcess", QStringLiteral("有流程时允许删除表单"));
    chkCascadeDeleteInProcess =
        Captioned<QCheckBox>(panel, "chkCascadeDeleteInProcess", QStringLiteral("同步删除流程关联的其他表单"));
    chkStyleFileType = Captioned<QCheckBox>(panel, "chkStyleFileType", QStringLiteral("发布为网页模板"));
    chkShowInbar = Captioned<QCheckBox>(panel, "chkShowInbar", QStringLiteral("在工具栏显示（作废）"));
    auto *grid = new QGridLayout(&panel);
    grid->addWidget(chkIsNonpersistent, 0, 0);
    grid->addWidget(chkSingleTemp, 0, 1);
    grid->addWidget(chkIsDefault, 1, 0);
    grid->addWidget(chkIsOnlyDeveloperVisible, 1, 1);
    grid->addWidget(lblSupportPlatform, 2, 0);
    grid->addWidget(cbbSupportPlatform, 2, 1);
    grid->addWidget(chkAllowDeleteInProcess, 3, 0);
    grid->addWidget(chkCascadeDeleteInProcess, 3, 1);
    grid->addWidget(chkStyleFileType, 4, 0);
    grid->addWidget(chkShowInbar, 4, 1);
    // Obsolete settings, kept as stored.
    chkStyleFileType->hide();
    chkShowInbar->hide();
    APage.layout()->addWidget(FFlagsPanel);
}

void TTemplateInfoBasePage::ConnectEdits()
{
    // textEdited, activated and clicked come from the user and not from setText(),
    // setCurrentIndex() or setChecked(), so Load() can fill these widgets without reporting edits.
    for (QLineEdit *edit : {edtTemplateCode, edtTemplateName, edtTemplateCaption, edtCatalogHerfCaption, edtTarget})
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { Edited(); });
    for (QComboBox *combo : {cbbFormStyle, cbbCatalogHrefAction, cbbSupportPlatform})
        QObject::connect(combo, &QComboBox::activated, combo, [this] { Edited(); });
    // This signal is needed to notice typed numbers, as activated covers choosing an entry. It is
    // also emitted when code changes the text, which is why FullCheck() opens an update scope
    // before it writes a 0 here.
    QObject::connect(cbbSeq, &QComboBox::currentTextChanged, cbbSeq, [this] { Edited(); });
    for (QCheckBox *box : {chkIsShowInCatalog, chkSingleTemp, chkIsDefault, chkIsOnlyDeveloperVisible,
                           chkAllowDeleteInProcess, chkCascadeDeleteInProcess, chkStyleFileType, chkShowInbar})
        QObject::connect(box, &QCheckBox::clicked, box, [this] {
            // The visibility is brought up to date before the edit is reported, since
            // chkIsShowInCatalog and chkAllowDeleteInProcess control other widgets.
            UpdateVisible();
            Edited();
        });
    // Connected separately from the other boxes because this one also sets chkSingleTemp.
    QObject::connect(chkIsNonpersistent, &QCheckBox::clicked, chkIsNonpersistent, [this] { NonpersistentClicked(); });
    QObject::connect(imgTemplate, &QToolButton::clicked, imgTemplate, [this] { PickImage(); });
}

void TTemplateInfoBasePage::Load()
{
    const TOrviUserTemplate &templ = Operate();
    edtTemplateCode->setText(templ.Code);
    edtTemplateName->setText(templ.GetName());
    edtTemplateCaption->setText(templ.Caption);
    ShowImage(templ.ImgIndex);
    btnEdtCatalog->setText(templ.Catalog);
    // The field shows the catalog's text only, so the ID is kept beside it and written back by
    // Save(), even if the user never opens the picker.
    FCatalogID = templ.CatalogID;
    cbbSeq->setCurrentText(QString::number(templ.Seq));
    cbbFormStyle->setCurrentIndex(templ.FormStyle);
    chkIsShowInCatalog->setChecked(templ.IsShowInCatalog);
    edtCatalogHerfCaption->setText(templ.CatalogHref().FCaption);
    cbbCatalogHrefAction->setCurrentIndex(templ.CatalogHref().FAction);
    edtTarget->setText(templ.CatalogHref().FTarget);
    chkIsNonpersistent->setChecked(templ.IsNonpersistent);
    chkSingleTemp->setChecked(templ.IsSingleTemp());
    chkIsDefault->setChecked(templ.IsDefault);
    chkIsOnlyDeveloperVisible->setChecked(templ.IsOnlyDeveloperVisible);
    cbbSupportPlatform->setCurrentIndex(UserTemplateInfoBaseP::PlatformIndex(templ));
    chkAllowDeleteInProcess->setChecked(templ.AllowDeleteInProcess);
    chkCascadeDeleteInProcess->setChecked(templ.CascadeDeleteInProcess);
    chkStyleFileType->setChecked(templ.StyleFileType == u"xml");
    chkShowInbar->setChecked(!templ.ToolBarName.isEmpty());
    // Both calls come after the boxes are filled, because UpdateVisible() works from their checked
    // state.
    ApplyKind();
    UpdateVisible();
}

// What the template's kind leaves out.
void TTemplateInfoBasePage::ApplyKind()
{
    const QString kind = FContext.Kind();
    // A "form" keeps the whole page. "apiForm" loses the default, visibility, navigation and
    // platform settings. Other kinds lose the two boxes below. This function only hides widgets
    // and does not show them again, so it cannot turn a page back from one kind to another.
    if (kind == u"form")
        return;
    if (kind == u"apiForm") {
        for (QWidget *widget : std::initializer_list<QWidget *>{chkIsOnlyDeveloperVisible, chkIsDefault, chkIsShowInCatalog,
                                                                lblSupportPlatform, cbbSupportPlatform})
            widget->hide();
        return;
    }
    chkIsNonpersistent->hide();
    chkIsOnlyDeveloperVisible->hide();
    // Moves the box into the cell at row 0, column 0, which hiding chkIsNonpersistent has left
    // empty.
    static_cast<QGridLayout *>(FFlagsPanel->layout())->addWidget(chkIsDefault, 0, 0);
    if (kind == u"dudedododDashboardForm") {
        lblTemplateCode->setText(QStringLiteral("看板编号*"));
        lblTemplateName->setText(QStringLiteral("看板名称*"));
    }
}

void TTemplateInfoBasePage::UpdateVisible()
{
    const QString kind = FContext.Kind();
    const bool hasNonpersistent = kind == u"form" || kind == u"apiForm";
    // These options apply to a form that is stored. For a "form" with chkIsNonpersistent clear
    // they are shown; ticking it hides all three. The cascade box also needs
    // chkAllowDeleteInProcess to be ticked. Hiding does not clear a box, and SaveFlags() still
    // reads it.
    const bool deleteShown = kind == u"form" && hasNonpersistent && !chkIsNonpersistent->isChecked();
    chkSingleTemp->setVisible(deleteShown);
    chkAllowDeleteInProcess->setVisible(deleteShown);
    chkCascadeDeleteInProcess->setVisible(deleteShown && chkAllowDeleteInProcess->isChecked());
    FNodeRows->setVisible(kind != u"apiForm");
    // Without a node in the navigation tree the row stays visible but cannot be edited, so its
    // texts are kept.
    FNodeRows->setEnabled(chkIsShowInCatalog->isChecked());
}

void TTemplateInfoBasePage::NonpersistentClicked()
{
    // The single-form box follows this one in both directions: ticking sets it, unticking clears
    // it. It has to be set here because UpdateVisible() hides it while the form is not stored.
    // setChecked() does not emit clicked, so the edit is reported once.
    chkSingleTemp->setChecked(chkIsNonpersistent->isChecked());
    UpdateVisible();
    Edited();
}

void TTemplateInfoBasePage::PickImage()
{
    // The view is created on the first click and reused after that. Its callback goes through
    // ShowImage(), so the icon and the index to be saved change together.
    if (!FImageView)
        FImageView = TImageSelectView::BuildImageSelectView(
            &Page(), FImageIndex,
            [this](int AImgIndex) {
                ShowImage(AImgIndex);
                Edited();
            },
            nullptr);
    FImageView->PopupDef(*pnlImg);
}

void TTemplateInfoBasePage::ShowImage(int AIndex)
{
    // The index is stored even when there is no picture to draw. A negative index, or a missing
    // resource manager, gives an empty icon, and Save() still writes the index back unchanged.
    FImageIndex = AIndex;
    const TResourceManager *resources = TResourceManager::Instance();
    imgTemplate->setIcon(AIndex < 0 || !resources ? QIcon() : QIcon(QPixmap::fromImage(resources->imgList32.Image(AIndex))));
}

void TTemplateInfoBasePage::PickCatalog()
{
    FCatalogPicker.InitBizPageService(FContext.BizPageService);
    QString caption;
    QString key;
    // If nothing is picked, both text and ID stay as they were. Otherwise they are replaced
    // together, as Save() stores them as a pair.
    if (!FCatalogPicker.Pick(FContext.CatalogTableMap, btnEdtCatalog->text(), caption, key))
        return;
    btnEdtCatalog->setText(caption);
    FCatalogID = key;
    Edited();
}

QWidget *TTemplateInfoBasePage::StartControl() const
{
    // Returns the first empty field in the order code, name, catalog, which are the three fields
    // FullCheck() requires. The result is null when all of them have text, so callers must allow
    // for that.
    for (QLineEdit *edit : {edtTemplateCode, edtTemplateName, btnEdtCatalog})
        if (edit->text().isEmpty())
            return edit;
    return nullptr;
}

void TTemplateInfoBasePage::ShowError(QLabel &ALabel, const QString &AText)
{
    ALabel.setText(AText);
    ALabel.show();
}

void TTemplateInfoBasePage::ClearErrors()
{
    // FullCheck() does not clear old messages itself. An error that has been corrected stays
    // visible until this function runs.
    for (QLabel *label : {lblTemplateNameError, lblTemplateCodeError, lblSeqError, lblCatalogError}) {
        label->clear();
        label->hide();
    }
}

bool TTemplateInfoBasePage::CheckNameAgainstTables()
{
    const QString name = edtTemplateName->text().trimmed();
    // An empty name passes here, because FullCheck() reports it with a message of its own.
    if (name.isEmpty())
        return true;
    for (const TOrviTableMap *table : Operate().TableMaps()) {
        // The master table may share the template's name and is recognised by its pointer. For the
        // other tables case is ignored: a template "Order" clashes with a detail table "ORDER".
        // The search stops at the first clash, as there is one label for the message.
        if (table != FContext.MasterTable && table->Caption().compare(name, Qt::CaseInsensitive) == 0) {
            ShowError(*lblTemplateNameError, QStringLiteral("明细表表名不能与模板名称相同,请检查!"));
            return false;
        }
    }
    return true;
}

bool TTemplateInfoBasePage::FullCheck()
{
    // A failed test does not end the check, so the user sees the messages for name, code, sequence
    // and catalog at the same time. One failure is enough to make the result false.
    bool passed = CheckNameAgainstTables();
    const auto fail = [&passed](QLabel &ALabel, const QString &AText) {
        ShowError(ALabel, AText);
        passed = false;
    };
    if (edtTemplateName->text().trimmed().isEmpty())
        fail(*lblTemplateNameError, QStringLiteral("模板名称为空，请输入模板名称!"));
    if (edtTemplateCode->text().trimmed().isEmpty())
        fail(*lblTemplateCodeError, QStringLiteral("模板编号为空, 请检查模板编号"));
    const QString seq = cbbSeq->currentText().trimmed();
    bool isNumber = false;
    seq.toInt(&isNumber);
    // An empty sequence is not an error: it is replaced by "0", inside a scope so that the signal
    // from cbbSeq is not taken for a user edit. Text such as "abc" or "1.5" fails and moves the
    // focus to the field.
    if (seq.isEmpty()) {
        const TOrviUpdateScope update(*FContext.View);
        cbbSeq->setCurrentText(QStringLiteral("0"));
    } else if (!isNumber) {
        cbbSeq->setFocus();
        fail(*lblSeqError, QStringLiteral("请输入有效的正数序号"));
    }
    if (btnEdtCatalog->text().trimmed().isEmpty())
        fail(*lblCatalogError, QStringLiteral("模板分类为空，请选择模板分类!"));
    return passed;
}

void TTemplateInfoBasePage::Save()
{
    TOrviUserTemplate &templ = Operate();
    templ.Code = TOrviNameHelper::FixedName(edtTemplateCode->text());
    SaveName();
    templ.Caption = edtTemplateCaption->text().trimmed();
    templ.ImgIndex = FImageIndex;
    templ.Catalog = btnEdtCatalog->text();
    templ.CatalogID = FCatalogID;
    // Outside check mode an empty or non-numeric sequence is 0.
    templ.Seq = cbbSeq->currentText().trimmed().toInt();
    // A combo box without a selection has index -1; the maximum turns that into 0, so the cast
    // does not receive a negative value.
    templ.FormStyle = TOrviFormStyle(std::max(cbbFormStyle->currentIndex(), 0));
    SaveFlags();
}

void TTemplateInfoBasePage::SaveName()
{
    QString name;
    TOrviTemplateHelper::FixedupTemplateName(edtTemplateName->text(), name);
    // The comparison is with the source template's name, not with the one being edited. A source
    // without a name, or an unchanged name, brings up no question. If the user refuses, the name
    // in the edited template stays as it is, while Save() goes on to store the other fields.
    const QString oldName = FContext.SrcTemplate->GetName();
    if (!oldName.isEmpty() && name != oldName &&
        !QueryYesNoMsg(UserTemplateInfoBaseP::RenameQuestion, QStringLiteral("询问")))
        return;
    Operate().SetName(name);
}

void TTemplateInfoBasePage::SaveFlags()
{
    TOrviUserTemplate &templ = Operate();
    templ.IsShowInCatalog = chkIsShowInCatalog->isChecked();
    templ.CatalogHref().FCaption = edtCatalogHerfCaption->text();
    templ.CatalogHref().FAction = TOrviCatalogHrefAction(std::max(cbbCatalogHrefAction->currentIndex(), 0));
    templ.CatalogHref().FTarget = edtTarget->text();
    templ.IsNonpersistent = chkIsNonpersistent->isChecked();
    // A form list view exists unless the template keeps a single form;
    // a template not kept in the database always does.
    const bool single = templ.IsNonpersistent || chkSingleTemp->isChecked();
    templ.SetIsSingleTemp(single);
    // The list view class is set when several forms are allowed. In the single case nothing is
    // assigned to it here.
    if (!single)
        templ.SetFormListViewClassID(QStringLiteral("formListGridView"));
    templ.IsDefault = chkIsDefault->isChecked();
    templ.IsOnlyDeveloperVisible = chkIsOnlyDeveloperVisible->isChecked();
    const int platform = cbbSupportPlatform->currentIndex();
    // Index 0 gives false and false, 1 gives true and true, 2 gives true and false. A combo
    // without a selection, index -1, is saved like index 0.
    templ.IsSupportMultiDevice = platform > 0;
    templ.DontSupportPC = platform == 1;
    templ.AllowDeleteInProcess = chkAllowDeleteInProcess->isChecked();
    templ.CascadeDeleteInProcess = chkCascadeDeleteInProcess->isChecked();
    // Load() ticks the box for exactly "xml", so any other stored type is written back as "vorn".
    templ.StyleFileType = chkStyleFileType->isChecked() ? QStringLiteral("xml") : QStringLiteral("vorn");
    chkStyleFileType->setVisible(chkStyleFileType->isChecked());
    // The name and the index go together: ticked stores the menu name with index 0, unticked an
    // empty name with -1. Load() looks only at whether the name is empty.
    templ.ToolBarName = chkShowInbar->isChecked() ? QStringLiteral("快捷菜单") : QString();
    templ.ShortcutIndex = chkShowInbar->isChecked() ? 0 : -1;
}
