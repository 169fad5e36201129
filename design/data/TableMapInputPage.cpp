/*
 * Builds the tab on which a field's input configuration is edited, with one stacked sub-page each
 * for images, files and memos. Control starts in Refresh: it first makes the configuration fit the
 * field's type, then picks the sub-page by the configuration's dynamic type and fills the widgets
 * from it. Edits travel the other way: a widget signal goes through FPages.Guarded, which hands
 * over a field whose configuration is cast anew, written and reported with Changed. No
 * configuration pointer is kept between events, because FitInputConfig may replace the object. The
 * widgets must be created before the Connect methods run, since those dereference them.
 */
#include "TableMapInputPage.h"

#include "DataKeyFilter_p.h"
#include "ExpressView.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviFieldMap.h"
#include "OrviFileHelperControllor.h"
#include "OrviInputConfig.h"
#include "OrviQueryFuncDataSrc.h"
#include "TableMapFieldPages.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace TableMapInputPageP {

// Null when the field has no input configuration or one of another kind, since dynamic_cast passes
// a null pointer through; callers must test the result before writing.
template <class TConfig>
TConfig *ConfigOf(TOrviFieldMap &AField)
{
    return dynamic_cast<TConfig *>(AField.ControlConfig().InputConfig());
}

// The integer of a size edit, 72 when unreadable; the edit shows the number.
int SizeOf(QLineEdit &AEdit)
{
    bool isNumber = false;
    const int value = AEdit.text().trimmed().toInt(&isNumber);
    // The fallback acts at once while typing: clearing the edit makes toInt fail, so 72 is stored
    // and shown, whereas "0120" is stored as 120 and rewritten as "120".
    const int size = isNumber ? value : 72;
    // setText emits textChanged but not textEdited, so the size handlers, which listen to
    // textEdited, are not called again by this rewrite.
    AEdit.setText(QString::number(size));
    return size;
}

// Creates the limit on the first write, so a configuration without one gets it when a size or the
// restriction type is edited. The members not being edited then hold the defaults of
// TOrviUploadLimit. Reading goes through ShowImage, which creates nothing.
TOrviUploadLimit &LimitOf(TOrviImageInputConfigBase &AConfig)
{
    if (!AConfig.UploadLimit)
        AConfig.UploadLimit = std::make_unique<TOrviUploadLimit>();
    return *AConfig.UploadLimit;
}

} // namespace TableMapInputPageP

// The order matters: the three sub-pages come first because the Connect methods use their widgets,
// and the tab is added before SetTabVisible, which looks up its index in the tab control.
TTableMapInputPage::TTableMapInputPage(TTableMapFieldPages &APages, QTabWidget &APageControl)
    : FPages(APages), FPageControl(APageControl), FPage(std::make_unique<QWidget>())
{
    FPage->setObjectName(QStringLiteral("tsInputConfig"));
    pgcInputConfig = WidgetKit::Named<QStackedWidget>(*FPage, "pgcInputConfig");
    tsImage = WidgetKit::StackPage(*pgcInputConfig, "tsImage");
    tsFile = WidgetKit::StackPage(*pgcInputConfig, "tsFile");
    tsMemo = WidgetKit::StackPage(*pgcInputConfig, "tsMemo");
    CreateImagePage();
    CreateFilePage();
    CreateMemoPage();
    lblInputCaption = WidgetKit::Named<QLabel>(*FPage, "lblInputCaption");
    auto *layout = new QVBoxLayout(FPage.get());
    layout->addWidget(lblInputCaption);
    layout->addWidget(pgcInputConfig);
    ConnectImageControls();
    ConnectFileControls();
    ConnectMemoControls();
    APageControl.addTab(FPage.get(), QStringLiteral("控件属性"));
    // Hidden until Refresh meets a field with one of the three kinds of configuration.
    SetTabVisible(false);
}

// Defined here because the header only forward-declares QWidget, and unique_ptr needs the complete
// type to delete it.
TTableMapInputPage::~TTableMapInputPage() = default;

void TTableMapInputPage::CreateImagePage()
{
    using namespace WidgetKit;
    QWidget &page = *tsImage;
    chkLimitImageSize = Captioned<QCheckBox>(page, "chkLimitImageSize", QStringLiteral("限制图片尺寸大小"));
    edtLimitWidth = Named<QLineEdit>(page, "edtLimitWidth");
    edtLimitHeight = Named<QLineEdit>(page, "edtLimitHeight");
    cbbRestrictType = Named<QComboBox>(page, "cbbRestrictType");
    // The positions carry meaning: index 1 is stored as lrtError and any other as lrtScaleDown,
    // and ShowImage maps back the same way. Reordering the items requires changing both places.
    cbbRestrictType->addItems({QStringLiteral("等比缩小"), QStringLiteral("报错")});
    // Holds both limit rows, so ShowImage can hide them with one call.
    pnlImageLimit = Named<QWidget>(page, "pnlImageLimit");
    auto *limit = new QVBoxLayout(pnlImageLimit);
    limit->setContentsMargins(0, 0, 0, 0);
    limit->addWidget(Row(*pnlImageLimit, "pnlLimitSize",
                         {Label(page, QStringLiteral("当上传图片尺寸大于")), Label(page, QStringLiteral("宽")), edtLimitWidth,
                          Label(page, QStringLiteral("长")), edtLimitHeight, Label(page, QStringLiteral("时，"))}));
    limit->addWidget(Row(*pnlImageLimit, "pnlRestrictType", {Label(page, QStringLiteral("按以下方式处理")), cbbRestrictType}));
    edtImageFilter = Named<QLineEdit>(page, "edtImageFilter");
    btnImageFilterHelper = Captioned<QToolButton>(page, "btnImageFilterHelper", QStringLiteral("常用过滤"));
    btnImageFilterTest = Captioned<QToolButton>(page, "btnImageFilterTest", QStringLiteral("演示过滤效果"));
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(chkLimitImageSize);
    layout->addWidget(pnlImageLimit);
    layout->addWidget(Label(page, QStringLiteral("自定义图片文件过滤")));
    layout->addWidget(Row(page, "pnlImageFilter", {edtImageFilter, btnImageFilterHelper, btnImageFilterTest}));
    layout->addStretch();
}

void TTableMapInputPage::CreateFilePage()
{
    using namespace WidgetKit;
    QWidget &page = *tsFile;
    edtFileFilter = Named<QLineEdit>(page, "edtFileFilter");
    btnFileHelper = Captioned<QToolButton>(page, "btnFileHelper", QStringLiteral("常用过滤"));
    btnTestFilerDlg = Captioned<QToolButton>(page, "btnTestFilerDlg", QStringLiteral("演示过滤效果"));
    rbFolderPath = Captioned<QRadioButton>(page, "rbFolderPath", QStringLiteral("指定路经"));
    rbDynamicFolder = Captioned<QRadioButton>(page, "rbDynamicFolder", QStringLiteral("让用户动态选择"));
    // Only the edit is kept as a member; ConnectFileControls finds the button again by the object
    // name given here, so the two strings must stay equal.
    const TButtonEdit path = ButtonEdit(page, "edtBtnFolderPath", "btnFolderPath");
    edtBtnFolderPath = path.Edit;
    const TButtonEdit folder = ButtonEdit(page, "edtBtnFileFolderDataSrc", "btnFileFolderDataSrc");
    edtBtnFileFolderDataSrc = folder.Edit;
    // This row and the next are both in the layout, and ShowFolderMode leaves one of them visible.
    pnlFolderPath = Row(page, "pnlFolderPath", {Label(page, QStringLiteral("路径")), path.Edit, path.Button});
    pnlFolderDataSrc = Row(page, "pnlFolderDataSrc", {Label(page, QStringLiteral("目录树")), folder.Edit, folder.Button});
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(Label(page, QStringLiteral("允许上传的文件类型")));
    layout->addWidget(Row(page, "pnlFileFilter", {edtFileFilter, btnFileHelper, btnTestFilerDlg}));
    layout->addWidget(Label(page, QStringLiteral("上传到网盘目录")));
    layout->addWidget(Row(page, "pnlFolderMode", {rbFolderPath, rbDynamicFolder}));
    layout->addWidget(pnlFolderPath);
    layout->addWidget(pnlFolderDataSrc);
    layout->addStretch();
}

void TTableMapInputPage::CreateMemoPage()
{
    using namespace WidgetKit;
    QWidget &page = *tsMemo;
    chkAutoExpandHeight = Captioned<QCheckBox>(page, "chkAutoExpandHeight", QStringLiteral("自动扩展高度"));
    edtMaxHeight = Named<QLineEdit>(page, "edtMaxHeight");
    pnlMaxHeight = Row(page, "pnlMaxHeight", {Label(page, QStringLiteral("最大高度")), edtMaxHeight});
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(Label(page, QStringLiteral("手机端会自动扩展行高")));
    layout->addWidget(chkAutoExpandHeight);
    layout->addWidget(pnlMaxHeight);
    layout->addStretch();
}

void TTableMapInputPage::ConnectImageControls()
{
    using namespace TableMapInputPageP;
    QWidget *page = FPage.get();
    // Turns an edit of the image configuration into a slot without arguments, which Qt accepts for
    // signals that carry some. The edit is captured by value because the slot outlives this
    // method. When the field has no image configuration, neither the edit nor Changed runs.
    const auto onImage = [this](std::function<void(TOrviImageInputConfigBase &)> AEdit) {
        return [this, AEdit] {
            FPages.Guarded([&](TOrviFieldMap &AField) {
                if (auto *config = ConfigOf<TOrviImageInputConfigBase>(AField)) {
                    AEdit(*config);
                    FPages.Changed();
                }
            });
        };
    };
    // clicked is emitted for the user's action and not for setChecked, so filling the page in
    // ShowImage does not come back here.
    QObject::connect(chkLimitImageSize, &QCheckBox::clicked, page, onImage([this](TOrviImageInputConfigBase &AConfig) {
                         // The box and the stored flag have opposite senses: ticked means the
                         // original picture is not used as it is. The limit object is left alone,
                         // so sizes entered earlier survive unticking.
                         AConfig.IsUseOriginal = !chkLimitImageSize->isChecked();
                         // ShowImage writes the filter edit, whose textChanged is connected to a
                         // handler below, so the fill is enclosed in the update bracket.
                         FPages.BeginUpdate();
                         ShowImage(AConfig);
                         FPages.EndUpdate();
                     }));
    QObject::connect(edtLimitWidth, &QLineEdit::textEdited, page, onImage([this](TOrviImageInputConfigBase &AConfig) {
                         LimitOf(AConfig).LimitWidth = SizeOf(*edtLimitWidth);
                     }));
    QObject::connect(edtLimitHeight, &QLineEdit::textEdited, page, onImage([this](TOrviImageInputConfigBase &AConfig) {
                         LimitOf(AConfig).LimitHeight = SizeOf(*edtLimitHeight);
                     }));
    QObject::connect(cbbRestrictType, &QComboBox::activated, page, onImage([this](TOrviImageInputConfigBase &AConfig) {
                         LimitOf(AConfig).RestrictType = cbbRestrictType->currentIndex() == 1 ? lrtError : lrtScaleDown;
                     }));
    // textChanged, unlike the textEdited of the size edits, also fires when code sets the text, so
    // a filter that was not typed by hand reaches the configuration too.
    QObject::connect(edtImageFilter, &QLineEdit::textChanged, page, onImage([this](TOrviImageInputConfigBase &AConfig) {
                         AConfig.Filter = edtImageFilter->text();
                     }));
    // The key filter does not spare SizeOf its check, because an emptied edit is still no number.
    for (QLineEdit *edit : {edtLimitWidth, edtLimitHeight})
        DataKeyFilter::Install(*edit, DataKeyFilter::IsDigitKey);
    TOrviFileHelperControllor::InitCtrl(*edtImageFilter, *btnImageFilterHelper, btnImageFilterTest, {ftImage, ftClear});
}

void TTableMapInputPage::ConnectFileControls()
{
    using TableMapInputPageP::ConfigOf;
    QWidget *page = FPage.get();
    // Unlike onImage this does not call Changed itself: the two button handlers may end without an
    // edit, for instance when the dialog is cancelled.
    const auto onFile = [this](std::function<void(TOrviFileInputConfigBase &)> AEdit) {
        return [this, AEdit] {
            FPages.Guarded([&](TOrviFieldMap &AField) {
                if (auto *config = ConfigOf<TOrviFileInputConfigBase>(AField))
                    AEdit(*config);
            });
        };
    };
    // Adds the Changed call for edits that write in any case. It is combined with onFile, so it
    // runs inside the guard and only with a file configuration at hand.
    const auto changed = [this](std::function<void(TOrviFileInputConfigBase &)> AEdit) {
        return [this, AEdit](TOrviFileInputConfigBase &AConfig) {
            AEdit(AConfig);
            FPages.Changed();
        };
    };
    QObject::connect(edtFileFilter, &QLineEdit::textChanged, page,
                     onFile(changed([this](TOrviFileInputConfigBase &AConfig) { AConfig.Filter = edtFileFilter->text(); })));
    // A mode drops what the other one had set.
    QObject::connect(rbFolderPath, &QRadioButton::clicked, page, onFile(changed([this](TOrviFileInputConfigBase &AConfig) {
                         // The path itself is kept, so clicking this mode when it is already
                         // chosen loses no path.
                         AConfig.SetFolderDataSrc(nullptr);
                         edtBtnFileFolderDataSrc->clear();
                         ShowFolderMode(true);
                     })));
    QObject::connect(rbDynamicFolder, &QRadioButton::clicked, page,
                     onFile(changed([this](TOrviFileInputConfigBase &AConfig) {
                         AConfig.SetFolderPath(QString());
                         edtBtnFolderPath->clear();
                         ShowFolderMode(false);
                     })));
    // Both buttons are looked up by name, which works only after CreateFilePage has made them.
    QObject::connect(FPage->findChild<QToolButton *>(QStringLiteral("btnFolderPath")), &QToolButton::clicked, page,
                     onFile([this](TOrviFileInputConfigBase &AConfig) { EditFolderPath(AConfig); }));
    QObject::connect(FPage->findChild<QToolButton *>(QStringLiteral("btnFileFolderDataSrc")), &QToolButton::clicked, page,
                     onFile([this](TOrviFileInputConfigBase &AConfig) { PickFolderDataSrc(AConfig); }));
    TOrviFileHelperControllor::InitCtrl(*edtFileFilter, *btnFileHelper, btnTestFilerDlg);
}

void TTableMapInputPage::ConnectMemoControls()
{
    using TableMapInputPageP::ConfigOf;
    QWidget *page = FPage.get();
    QObject::connect(chkAutoExpandHeight, &QCheckBox::clicked, page, [this](bool AChecked) {
        FPages.Guarded([&](TOrviFieldMap &AField) {
            if (auto *config = ConfigOf<TOrviMemoInputConfigBase>(AField)) {
                config->AutoExplandHeight = AChecked;
                // Shows or hides the height row directly, since a tick does not go through
                // ShowMemo.
                pnlMaxHeight->setVisible(AChecked);
                FPages.Changed();
            }
        });
    });
    QObject::connect(edtMaxHeight, &QLineEdit::textEdited, page, [this](const QString &AText) {
        FPages.Guarded([&](TOrviFieldMap &AField) {
            if (auto *config = ConfigOf<TOrviMemoInputConfigBase>(AField)) {
                bool isNumber = false;
                const int height = AText.trimmed().toInt(&isNumber);
                // -1 stands for no maximum height: "300" gives 300, while an emptied edit makes
                // toInt fail and gives -1, which ShowMemo turns back into an empty edit.
                config->MaxHeight = isNumber ? height : -1;
                FPages.Changed();
            }
        });
    });
    DataKeyFilter::Install(*edtMaxHeight, DataKeyFilter::IsDigitKey);
}

void TTableMapInputPage::Refresh(TOrviFieldMap *AField)
{
    // Must come before the configuration is read, because it may put another object in its place
    // and a pointer taken earlier would refer to the old one.
    if (AField)
        FitInputConfig(*AField);
    // Without a field the pointer is null, the three casts fail and the last branch hides the tab.
    TOrviInputConfig *config = AField ? AField->ControlConfig().InputConfig() : nullptr;
    if (auto *image = dynamic_cast<TOrviImageInputConfigBase *>(config)) {
        lblInputCaption->setText(QStringLiteral("图片属性"));
        pgcInputConfig->setCurrentWidget(tsImage);
        ShowImage(*image);
    } else if (auto *file = dynamic_cast<TOrviFileInputConfigBase *>(config)) {
        lblInputCaption->setText(QStringLiteral("文件属性"));
        pgcInputConfig->setCurrentWidget(tsFile);
        ShowFile(*AField, *file);
    } else if (auto *memo = dynamic_cast<TOrviMemoInputConfigBase *>(config)) {
        lblInputCaption->setText(QStringLiteral("备注属性"));
        pgcInputConfig->setCurrentWidget(tsMemo);
        ShowMemo(*memo);
    } else {
        SetTabVisible(false);
        return;
    }
    // The tab is made visible before it is made current. Every refresh of a memo, image or file
    // field therefore brings this page to the front.
    SetTabVisible(true);
    FPageControl.setCurrentWidget(FPage.get());
}

// Compares the field's type with the concrete configuration class, not with the Base class that
// Refresh accepts, so another class derived from the same Base is replaced too. Nothing is copied
// over: a file field that carried a memo configuration starts with a fresh TOrviFileInputConfig. A
// fitting configuration returns early and leaves the editor's changed state alone.
void TTableMapInputPage::FitInputConfig(TOrviFieldMap &AField)
{
    TOrviFieldControlConfig &control = AField.ControlConfig();
    const TOrviInputConfig *config = control.InputConfig();
    // Stays null for field types without such a configuration, so that SetInputConfig then takes
    // the old one away.
    std::unique_ptr<TOrviInputConfig> fitting;
    switch (AField.FieldType()) {
    case lftImage: {
        if (dynamic_cast<const TOrviImageInputConfig *>(config))
            return;
        auto image = std::make_unique<TOrviImageInputConfig>();
        // A new image field starts unlimited, with the limit object already there for when the box
        // is ticked.
        image->IsUseOriginal = true;
        image->UploadLimit = std::make_unique<TOrviUploadLimit>();
        fitting = std::move(image);
        break;
    }
    case lftMemo:
        if (dynamic_cast<const TOrviMemoInputConfig *>(config))
            return;
        fitting = std::make_unique<TOrviMemoInputConfig>();
        break;
    case lftFile:
        if (dynamic_cast<const TOrviFileInputConfig *>(config))
            return;
        fitting = std::make_unique<TOrviFileInputConfig>();
        break;
    default:
        // With nothing to remove there is no change to report; without this return, showing a
        // plain field would call Changed.
        if (!config)
            return;
        break;
    }
    control.SetInputConfig(std::move(fitting));
    FPages.Changed();
}

void TTableMapInputPage::ShowImage(const TOrviImageInputConfigBase &AConfig)
{
    chkLimitImageSize->setChecked(!AConfig.IsUseOriginal);
    pnlImageLimit->setVisible(!AConfig.IsUseOriginal);
    // Works on a copy, or on defaults when there is no limit, so that merely showing a field does
    // not alter its configuration.
    const TOrviUploadLimit limit = AConfig.UploadLimit ? *AConfig.UploadLimit : TOrviUploadLimit();
    edtLimitWidth->setText(QString::number(limit.LimitWidth));
    edtLimitHeight->setText(QString::number(limit.LimitHeight));
    cbbRestrictType->setCurrentIndex(limit.RestrictType == lrtError ? 1 : 0);
    edtImageFilter->setText(AConfig.Filter);
}

void TTableMapInputPage::ShowFile(const TOrviFieldMap &, const TOrviFileInputConfigBase &AConfig)
{
    edtFileFilter->setText(AConfig.Filter);
    edtBtnFolderPath->setText(AConfig.FolderPath());
    edtBtnFileFolderDataSrc->setText(AConfig.FolderDataSrc() ? AConfig.FolderDataSrc()->GetDataSpecCaption() : QString());
    // A path wins over a data source, and path mode is also the choice when neither is set. Only
    // an empty path together with a data source gives the dynamic mode.
    const bool isPath = !AConfig.FolderPath().isEmpty() || !AConfig.FolderDataSrc();
    rbFolderPath->setChecked(isPath);
    // Qt does not uncheck the checked button of an auto-exclusive group by setChecked(false), so
    // in dynamic mode it is this call that clears rbFolderPath. Neither call emits clicked, so no
    // mode handler drops a setting.
    rbDynamicFolder->setChecked(!isPath);
    ShowFolderMode(isPath);
}

void TTableMapInputPage::ShowMemo(const TOrviMemoInputConfigBase &AConfig)
{
    chkAutoExpandHeight->setChecked(AConfig.AutoExplandHeight);
    pnlMaxHeight->setVisible(AConfig.AutoExplandHeight);
    // The height is shown only while expanding is on: with the flag set, 300 gives "300" and -1
    // gives an empty edit.
    edtMaxHeight->setText(AConfig.AutoExplandHeight && AConfig.MaxHeight != -1 ? QString::number(AConfig.MaxHeight)
                                                                              : QString());
}

void TTableMapInputPage::ShowFolderMode(bool IsPath)
{
    pnlFolderPath->setVisible(IsPath);
    pnlFolderDataSrc->setVisible(!IsPath);
}

void TTableMapInputPage::EditFolderPath(TOrviFileInputConfigBase &AConfig)
{
    TExpressView *view = FPages.ExpressView();
    if (!view)
        return;
    // The dialog starts from the text in the edit, and cancelling it leaves both the configuration
    // and the edit as they were.
    view->SetExpressStr(edtBtnFolderPath->text().trimmed());
    if (!view->ShowDlg())
        return;
    AConfig.SetFolderPath(view->ExpressStr().trimmed());
    // Reads the path back from the configuration, so the edit shows what is stored, without
    // surrounding blanks.
    edtBtnFolderPath->setText(AConfig.FolderPath());
    FPages.Changed();
}

// Writes nothing itself, which is why its slot is not wrapped in changed. It passes the present
// source and asks for tree-select interfaces; the chosen one is stored by FolderDataSrcSelected.
void TTableMapInputPage::PickFolderDataSrc(TOrviFileInputConfigBase &AConfig)
{
    FPages.ShowSelectView(ltftFileInput, AConfig.FolderDataSrc(), lrtTreeSelect);
}

void TTableMapInputPage::FolderDataSrcSelected(const IOrviTemplateFuncInfo *AFuncInfo, const QString &ACaption)
{
    // The field is looked up at the time of the call, as no field is remembered from
    // PickFolderDataSrc. Without a file configuration, or without an interface, the present source
    // is kept.
    TOrviFieldMap *field = FPages.CurrentField();
    auto *config = field ? TableMapInputPageP::ConfigOf<TOrviFileInputConfigBase>(*field) : nullptr;
    if (!config || !AFuncInfo)
        return;
    config->SetFolderDataSrc(TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(AFuncInfo, false));
    edtBtnFileFolderDataSrc->setText(ACaption);
    FPages.Changed();
}

void TTableMapInputPage::SetTabVisible(bool AVisible)
{
    const int index = FPageControl.indexOf(FPage.get());
    // Moves to tsFieldCtrl before hiding the current tab; otherwise Qt would choose the tab that
    // becomes current.
    if (!AVisible && FPageControl.currentIndex() == index)
        FPageControl.setCurrentIndex(FPageControl.indexOf(FPageControl.findChild<QWidget *>(QStringLiteral("tsFieldCtrl"))));
    FPageControl.setTabVisible(index, AVisible);
}
