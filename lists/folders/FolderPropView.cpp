/*
 * Shows and saves the settings of one catalog folder: its parent, name, order, tile, navigation
 * node, phone layout and access list. The constructor builds and connects the widgets, LoadForm
 * picks the folder's table and, if the user has rights to it, the access table, and UpdateFormView
 * fills the widgets and then removes the panels that rights or template rule out. FFolderTableMap
 * and FACLTableMap steer the later steps, so LoadForm has to come before them. On saving,
 * CheckForm tests the input, BeforeSave rebuilds the form's tables from widgets and members, and
 * BroadcastFormUpdated compares with the values noted at opening.
 */
#include "FolderPropView.h"

#include "ColorSelectView.h"
#include "ImageSelectView.h"
#include "OrviACLDataTableGridControllor.h"
#include "OrviBizContentProcess.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviCatalogSelectView.h"
#include "OrviCatalogTree.h"
#include "OrviCellColorEdit.h"
#include "OrviDataRow.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFolderIconInfo.h"
#include "OrviFormPermission.h"
#include "OrviMessageLayer.h"
#include "OrviNetResponse.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRangeForm.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"
#include "OrviTreeSelectOperateInfo.h"
#include "OrviUserTemplate.h"
#include "ResourceManager.h"
#include "TreeDataListSelectView.h"
#include "UserFormView.h"
#include "ErrorView.h"
#include "GxCustomDataGrid.h"
#include "WidgetKit.h"

#include <JsonNode.h>

#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace FolderPropViewImpl {

constexpr int PropViewWidth = 723;
constexpr int PropViewHeight = 479;
constexpr int NarrowWidth = 480;
const QString FileBoxTemplate = QStringLiteral("fileBoxTree");
const QString ACLTableCaption = QStringLiteral("访问控制列表");
const QString ParentCaptionColumn = QStringLiteral("m_parent_caption");
const QString StyleDataColumn = QStringLiteral("m_style_file_data");
const QString IconInfoColumn = QStringLiteral("m_icon_info");
const QString SeqColumn = QStringLiteral("m_seq");
const QString DontShowColumn = QStringLiteral("m_dont_show_in_catalog");
const QString HrefColumn = QStringLiteral("m_catalog_href");
const QString AppConfigColumn = QStringLiteral("m_app_config");
// The navigation node's actions in the order of the action list.
const QStringList NaviActions{QStringLiteral("auto"), QStringLiteral("formList"), QStringLiteral("naviForm")};
// The action constants index both NaviActions and the items of cbbNaviAction, so these lists have
// to keep the same order: item 1 reads "打开文件夹" and is saved as "formList".
constexpr int NaviFormAction = 2;
constexpr int FormListAction = 1;
// An item of cbbColorType, while the next constant is an item of cbbAppLayout; reordering either
// combo box changes what is shown and saved.
constexpr int UseParentColorItem = 0;
constexpr int IconsLayoutItem = 1;

QString NotFoundCaption(const QString &AParentID)
{
    return QStringLiteral("未找到名称(内部ID:%1)").arg(AParentID);
}

// The value of a row's column, null for a missing column.
plat::JsonPtr ColumnValue(const TOrviDataTable &ATable, const TOrviDataRow &ARow, const QString &AName)
{
    // A negative index means the column is missing, and it is tested before the row is asked.
    // Callers thus treat a missing column and a null value alike.
    const int col = ATable.FindDataColumnIndex(AName);
    return col < 0 || ARow.IsNull(col) ? plat::JsonPtr() : ARow.GetValueJo(col);
}

QString ColumnText(const TOrviDataTable &ATable, const TOrviDataRow &ARow, const QString &AName)
{
    // Null turns into an empty text. Callers that have to tell null from a value, as for the image
    // index, use ColumnValue instead.
    const plat::JsonPtr value = ColumnValue(ATable, ARow, AName);
    return value ? value->AsString() : QString();
}

// A JSON object held as an object or as its text; none otherwise.
plat::JsonPtr ObjectValue(const plat::JsonPtr &AValue)
{
    // A text is parsed first and then judged like any other value, so null, a number or a text
    // holding an array all end as null. Callers need just one check before they read members.
    const plat::JsonPtr object = AValue && AValue->IsKind(plat::TJsonKind::String)
                                     ? plat::TJsonNode::Parse(AValue->AsString())
                                     : AValue;
    return object && object->IsKind(plat::TJsonKind::Object) ? object : plat::JsonPtr();
}

QLabel *AddLabel(QGridLayout &AGrid, const QString &ACaption, int ARow, int ACol)
{
    auto *label = new QLabel(ACaption);
    AGrid.addWidget(label, ARow, ACol);
    return label;
}

// A panel of the dialog that keeps its height.
QWidget *FixedPanel(QWidget &AOwner, const QString &AName, int AHeight)
{
    QWidget *panel = WidgetKit::Named<QWidget>(AOwner, AName);
    // RemovePanel later takes this height off the dialog, so it also decides how far the dialog
    // shrinks without the panel.
    panel->setFixedHeight(AHeight);
    return panel;
}

// Raises an error that names the field instead of returning null, so callers can use the pointer
// without a check.
TOrviFieldMap *RequiredField(const TOrviTableMap &ATable, const QString &AName)
{
    TOrviFieldMap *field = ATable.FindFieldMap(AName);
    if (!field)
        RaiseOrviErrorFmt(QStringLiteral("字段[%1]未找到，请联系开发人员!"), AName);
    return field;
}

} // namespace FolderPropViewImpl

using namespace FolderPropViewImpl;

// ConnectChanges runs after CreateControls because it needs the widgets, and also so that the
// starting values set while building reach no change handler.
TFolderPropView::TFolderPropView(QWidget *AOwner)
    : TOrviBaseFormDlg(AOwner), FIconInfo(std::make_unique<TOrviFolderIconInfo>()),
      FForm(std::make_unique<TOrviRangeForm>()),
      FACLDataTableControllor(std::make_unique<TOrviACLDataTableGridControllor>())
{
    setObjectName(QStringLiteral("FolderPropView"));
    CreateControls();
    ConnectChanges();
    resize(PropViewWidth, PropViewHeight);
}

// Defined where the headers of the held types are included, since std::unique_ptr needs the
// complete type to delete its object.
TFolderPropView::~TFolderPropView() = default;

TOrviForm *TFolderPropView::GetForm()
{
    // The dialog keeps ownership; the pointer is valid as long as the dialog lives.
    return FForm.get();
}

// Building the dialog.

void TFolderPropView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlProperties = CreatePropertiesPanel();
    pnlPageLayout = CreatePageLayoutPanel();
    pnlNavigation = CreateNavigationPanel();
    pnlCollaboration = CreateCollaborationPanel();
    // The bottom bar takes in chkDeveloperOnly, which CreatePropertiesPanel makes, so the
    // properties panel has to be built first.
    pnlBottom = CreateBottomBar();
    for (QWidget *panel : {pnlProperties, pnlPageLayout, pnlNavigation})
        layout->addWidget(panel);
    // With the stretch of 1 the access list takes the height left over by the panels of fixed
    // height.
    layout->addWidget(pnlCollaboration, 1);
    layout->addWidget(pnlBottom);
    // The view paints only what no child covers: the panels paint themselves.
    for (QWidget *panel : {pnlProperties, pnlPageLayout, pnlNavigation, pnlCollaboration, pnlBottom})
        panel->setAutoFillBackground(true);
}

QWidget *TFolderPropView::CreatePropertiesPanel()
{
    auto *panel = FixedPanel(*this, QStringLiteral("pnlProperties"), 120);
    auto *grid = new QGridLayout(panel);
    AddLabel(*grid, QStringLiteral("父文件夹"), 0, 0);
    edtParent = new QLineEdit;
    // The text is just a caption for FParentID, so typing is barred and the parent changes through
    // ParentPicked. The event filter makes a double click open the same choice as btnParent.
    edtParent->setReadOnly(true);
    edtParent->installEventFilter(this);
    btnParent = new QToolButton;
    btnParent->setText(QStringLiteral("..."));
    auto *parentRow = new QHBoxLayout;
    parentRow->addWidget(edtParent, 1);
    parentRow->addWidget(btnParent);
    grid->addLayout(parentRow, 0, 1);
    AddLabel(*grid, QStringLiteral("显示名称"), 1, 0);
    grid->addWidget(edtName = new QLineEdit, 1, 1);
    AddLabel(*grid, QStringLiteral("序号"), 2, 0);
    cbbSeq = new QComboBox;
    cbbSeq->setEditable(true);
    // The list offers 0 to 10, but the box is editable, so a larger number can be typed;
    // WriteFolderRow turns the text into a number.
    for (int i = 0; i <= 10; ++i)
        cbbSeq->addItem(QString::number(i));
    grid->addWidget(cbbSeq, 2, 1);
    lblColor = AddLabel(*grid, QStringLiteral("瓷片颜色"), 3, 0);
    cbbColorType = new QComboBox;
    cbbColorType->addItems({QStringLiteral("默认颜色"), QStringLiteral("指定颜色")});
    edtColor = new TOrviCellColorEdit;
    edtColor->hide();
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(cbbColorType);
    colorRow->addWidget(edtColor);
    grid->addLayout(colorRow, 3, 1);
    grid->addWidget(CreateTile(), 0, 2, 4, 1);
    // Made here without a parent and placed by CreateBottomBar, which gives it one.
    chkDeveloperOnly = new QCheckBox(QStringLiteral("仅限拥有设计者权限能看到此文件夹"));
    CreateHiddenLists(*panel);
    return panel;
}

// The 102 × 100 preview: the picture above the display name.
QWidget *TFolderPropView::CreateTile()
{
    pnlTile = new QWidget;
    pnlTile->setFixedSize(102, 100);
    pnlTile->setAutoFillBackground(true);
    // The tile is a plain widget without a click signal, so eventFilter turns a mouse release on
    // it into TileClick. The picture on top is a button and handles its own clicks.
    pnlTile->installEventFilter(this);
    imgPicture = new QPushButton(pnlTile);
    imgPicture->setFlat(true);
    imgPicture->setToolTip(QStringLiteral("点击更换图片"));
    imgPicture->setIconSize(QSize(32, 32));
    // The picture is centred across the tile: (102 - 48) / 2 = 27. The name below it leaves 2
    // pixels on each side.
    imgPicture->setGeometry(27, 14, 48, 48);
    lblTileName = new QLabel(pnlTile);
    lblTileName->setAlignment(Qt::AlignCenter);
    lblTileName->setGeometry(2, 68, 98, 22);
    return pnlTile;
}

// Part of the form but never shown: the display kind and the shortcut
// letter, which keeps the record's letter.
void TFolderPropView::CreateHiddenLists(QWidget &APanel)
{
    cbbDisplay = new QComboBox(&APanel);
    cbbDisplay->addItems({QStringLiteral("文件夹显示"), QStringLiteral("文档信息显示")});
    cbbDisplay->setEnabled(false);
    cbbDisplay->hide();
    (new QLabel(QStringLiteral("快捷键"), &APanel))->hide();
    cbbShortcut = new QComboBox(&APanel);
    // The empty first item stands for no shortcut, so the letters take the items 1 to 26.
    cbbShortcut->addItem(QString());
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        cbbShortcut->addItem(QString(QChar(letter)));
    cbbShortcut->hide();
}

QWidget *TFolderPropView::CreatePageLayoutPanel()
{
    auto *panel = FixedPanel(*this, QStringLiteral("pnlPageLayout"), 69);
    auto *grid = new QGridLayout(panel);
    AddLabel(*grid, QStringLiteral("页面布局"), 0, 0);
    AddLabel(*grid, QStringLiteral("手机端布局"), 1, 0);
    // The order has to match IconsLayoutItem: item 1 is saved as "icons", the other as "list".
    cbbAppLayout = new QComboBox;
    cbbAppLayout->addItems({QStringLiteral("列表"), QStringLiteral("图标")});
    grid->addWidget(cbbAppLayout, 1, 1);
    grid->setColumnStretch(2, 1);
    return panel;
}

QWidget *TFolderPropView::CreateNavigationPanel()
{
    auto *panel = FixedPanel(*this, QStringLiteral("pnlNavigation"), 85);
    auto *grid = new QGridLayout(panel);
    grid->addWidget(chkShowInNavi = new QCheckBox(QStringLiteral("导航目录树中显示节点")), 0, 0, 1, 2);
    AddLabel(*grid, QStringLiteral("节点名称"), 1, 0);
    grid->addWidget(edtNaviCaption = new QLineEdit, 1, 1);
    edtNaviCaption->setPlaceholderText(QStringLiteral("不填时显示文件夹名称"));
    edtNaviCaption->setToolTip(edtNaviCaption->placeholderText());
    AddLabel(*grid, QStringLiteral("节点动作"), 1, 2);
    cbbNaviAction = new QComboBox;
    cbbNaviAction->addItems({QStringLiteral("自动"), QStringLiteral("打开文件夹"), QStringLiteral("打开默认导航")});
    // The starting action of a new folder, and also of a shown folder whose record hides its node,
    // because ShowNavigation is not called for that one.
    cbbNaviAction->setCurrentIndex(NaviFormAction);
    grid->addWidget(cbbNaviAction, 1, 3);
    AddLabel(*grid, QStringLiteral("目标窗口"), 2, 0);
    grid->addWidget(edtNaviTarget = new QLineEdit, 2, 1);
    edtNaviTarget->setPlaceholderText(QStringLiteral("不填时默认在新标签页打开"));
    edtNaviTarget->setToolTip(edtNaviTarget->placeholderText());
    return panel;
}

QWidget *TFolderPropView::CreateCollaborationPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlCollaboration"));
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("协作权限")));
    tbACL = new QToolBar;
    actAddUser = tbACL->addAction(QStringLiteral("添加用户"));
    actAddRole = tbACL->addAction(QStringLiteral("添加角色"));
    actAddRole->setVisible(false);
    actDeleteACL = tbACL->addAction(QStringLiteral("删除"));
    layout->addWidget(tbACL);
    gridACL = new TVornDataGrid(panel);
    layout->addWidget(gridACL, 1);
    return panel;
}

QWidget *TFolderPropView::CreateBottomBar()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlBottom"));
    auto *layout = new QHBoxLayout(panel);
    layout->addWidget(lblCreator = new QLabel(QStringLiteral("创建者")));
    layout->addWidget(chkDeveloperOnly);
    layout->addStretch(1);
    layout->addWidget(btnOK = new QPushButton(QStringLiteral("确定")));
    layout->addWidget(btnCancel = new QPushButton(QStringLiteral("取消")));
    // Qt does not pick a button without auto-default as a dialog's default button, so Enter in the
    // name field gets its own connection to btnOK in ConnectChanges.
    for (QPushButton *button : {btnOK, btnCancel})
        button->setAutoDefault(false);
    return panel;
}

// Most of these signals also fire when code sets a value, so the handlers can run while the form
// is being filled; ChangedByUser is what keeps such calls from marking the form as changed. For
// the sequence box editTextChanged covers both picking an item and typing.
void TFolderPropView::ConnectChanges()
{
    connect(btnParent, &QToolButton::clicked, this, [this] { ShowingException([this] { ChooseParent(); }); });
    for (QLineEdit *edit : {edtName, edtNaviCaption, edtNaviTarget})
        connect(edit, &QLineEdit::textChanged, this, [this] { NameChanged(); });
    connect(cbbSeq, &QComboBox::editTextChanged, this, [this] { NameChanged(); });
    connect(chkShowInNavi, &QCheckBox::toggled, this, [this] { NaviShownChanged(); });
    connect(cbbNaviAction, &QComboBox::currentIndexChanged, this, [this] { NaviShownChanged(); });
    connect(chkDeveloperOnly, &QCheckBox::toggled, this, [this] { ChangedByUser(); });
    connect(cbbDisplay, &QComboBox::currentIndexChanged, this, [this] { ChangedByUser(); });
    connect(cbbColorType, &QComboBox::currentIndexChanged, this, [this] { ColorTypeChanged(); });
    connect(cbbAppLayout, &QComboBox::currentIndexChanged, this, [this] { ColorTypeChanged(); });
    edtColor->OnChange = [this] { ColorChanged(); };
    connect(imgPicture, &QPushButton::clicked, this, [this] { ShowingException([this] { PictureClick(); }); });
    connect(edtName, &QLineEdit::returnPressed, btnOK, &QPushButton::click);
    connect(actAddUser, &QAction::triggered, this,
            [this] { ShowingException([this] { FACLDataTableControllor->AddAccount(); }); });
    connect(actAddRole, &QAction::triggered, this,
            [this] { ShowingException([this] { FACLDataTableControllor->AddRole(); }); });
    connect(actDeleteACL, &QAction::triggered, this,
            [this] { ShowingException([this] { FACLDataTableControllor->DeleSelected(); }); });
    FACLDataTableControllor->OnChangedEvent = [this] { ChangedByUser(); };
    connect(btnOK, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseDlg(mrCancel); });
}

bool TFolderPropView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == edtParent && AEvent->type() == QEvent::MouseButtonDblClick)
        ShowingException([this] { ChooseParent(); });
    else if (AWatched == pnlTile && AEvent->type() == QEvent::MouseButtonRelease)
        ShowingException([this] { TileClick(); });
    // Both cases still pass the event on, so the watched widgets keep their normal behaviour after
    // the action.
    return TOrviBaseFormDlg::eventFilter(AWatched, AEvent);
}

// Change handling: nothing counts while the view loads.

void TFolderPropView::ChangedByUser()
{
    if (!GetUpdateCtrl().IsUpdating())
        SetIsChanged(true);
}

void TFolderPropView::NameChanged()
{
    // Also reached from the navigation fields and the sequence box; copying the name again then
    // changes nothing.
    lblTileName->setText(edtName->text());
    ChangedByUser();
}

void TFolderPropView::NaviShownChanged()
{
    const bool shown = chkShowInNavi->isChecked();
    edtNaviCaption->setEnabled(shown);
    cbbNaviAction->setEnabled(shown);
    // A target window applies just to the action "打开文件夹", so the field needs both a shown node and
    // item 1. With the node shown and item 2 chosen, the caption is editable and the target is
    // not.
    edtNaviTarget->setEnabled(shown && cbbNaviAction->currentIndex() == FormListAction);
    ChangedByUser();
}

void TFolderPropView::ColorTypeChanged()
{
    const bool useParent = cbbColorType->currentIndex() == UseParentColorItem;
    // The choice goes into FIconInfo at once, because WriteFolderRow saves that object and not the
    // combo box.
    FIconInfo->NotActive().SetUseParentBgColor(useParent);
    // The colour edit shows for an own colour, unless the combo box itself is hidden. That second
    // test keeps it hidden for file boxes, where LayoutByTemplate hides both.
    edtColor->setVisible(!useParent && !cbbColorType->isHidden());
    PaintTile();
}

void TFolderPropView::ColorChanged()
{
    FIconInfo->NotActive().SetBgColor(edtColor->Color());
    PaintTile();
    ChangedByUser();
}

void TFolderPropView::PaintTile()
{
    QPalette tile = pnlTile->palette();
    // With the default colour the tile takes the dialog's button colour, and the stored background
    // colour stays in FIconInfo without being painted.
    const bool own = cbbColorType->currentIndex() != UseParentColorItem;
    tile.setColor(QPalette::Window, own ? plat::ToQColor(FIconInfo->NotActive().BgColor())
                                        : palette().color(QPalette::Button));
    pnlTile->setPalette(tile);
}

void TFolderPropView::TileClick()
{
    // The tile can be recoloured when an own colour is selected; under the default colour a click
    // does nothing.
    if (cbbColorType->currentIndex() == UseParentColorItem)
        return;
    // The dialog takes the colour by reference, so it starts from the present one and hands the
    // choice back in the same variable. When it returns false nothing is changed.
    TColor color = FIconInfo->NotActive().BgColor();
    if (!TOrviColorDlg::Execute(color))
        return;
    // ColorChanged reads its colour from edtColor, so the edit has to be set first.
    edtColor->SetColor(color);
    ColorChanged();
}

void TFolderPropView::PictureClick()
{
    // The view is built on the first click and reused after that. Its callback sets the new index
    // before it marks the form as changed.
    if (!FImageView)
        FImageView = TImageSelectView::BuildImageSelectView(
            this, FImageIndex,
            [this](int AImgIndex) {
                SetImageIndex(AImgIndex);
                ChangedByUser();
            },
            nullptr);
    FImageView->PopupDef(*pnlTile);
}

void TFolderPropView::SetImageIndex(int AIndex)
{
    // The index is kept even when the image list has no such picture: with 40 images, index 50
    // shows no icon but is still saved as 50.
    FImageIndex = AIndex;
    const TResourceManager *resources = TResourceManager::Instance();
    const bool known = resources && AIndex >= 0 && AIndex < resources->imgList32.Count();
    imgPicture->setIcon(known ? QIcon(QPixmap::fromImage(resources->imgList32.Image(AIndex))) : QIcon());
}

// Opening.

void TFolderPropView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark)
{
    // ShowNewFolder takes the parent of a new folder from these values, so they are set before the
    // base class starts its part.
    FInitValues = TUserFormView::InitValueListOf(AData.Url(), AContent, IsUseLocalBuffer());
    TOrviBaseFormDlg::InitBizView(AData, AContent, ABookmark);
    UpdateCaption(QStringLiteral("文件夹设置"));
}

void TFolderPropView::LoadForm(const plat::JsonPtr &AFormJson)
{
    TOrviBaseFormDlg::LoadForm(AFormJson);
    FIsNew = FForm->IsNew();
    // Checked right away because FFolderTableMap is used without a null check in all later steps.
    if (!FForm->Template() || !FForm->Template()->GetMasterTableMap())
        RaiseOrviError(QStringLiteral("加载表单时没有模板信息"));
    FFolderTableMap = FForm->Template()->GetMasterTableMap();
    // Null stands for two cases, a user without any access-list right and a template without that
    // table. The later steps test this one pointer to decide whether the access list takes part in
    // showing, layout and saving.
    FACLTableMap = HasACLRight() ? FForm->Template()->FindTableMapByCaption(ACLTableCaption) : nullptr;
}

void TFolderPropView::UpdateFormView()
{
    // The order matters: BindFields sets up the privilege column on the grid that InitACL
    // prepares, and the show methods read through the fields that BindFields finds.
    InitACL();
    BindFields();
    if (FIsNew)
        ShowNewFolder();
    else
        ShowFolder();
    // A check box signals just real changes. For a folder whose node is hidden the box stays
    // unchecked from the start, no signal comes, and without this call the navigation fields would
    // stay enabled.
    NaviShownChanged();
    // Taken after filling and before the user can edit; BroadcastFormUpdated compares against both
    // values to decide which part of the catalog to refresh.
    FOldSeq = cbbSeq->currentText();
    FOldParentID = FParentID;
    LayoutByRights();
    LayoutByTemplate();
    LoadParentCaption();
    // The dialog opens on the name.
    edtName->setFocus();
}

bool TFolderPropView::HasACLRight() const
{
    // One of the three rights is enough to see the access list. Which actions it offers is decided
    // separately in ShowACL.
    const TOrviFormPermissions &rights = FForm->Permissions();
    return rights.HasPermission(QStringLiteral("createACL")) || rights.HasPermission(QStringLiteral("updateACL"))
           || rights.HasPermission(QStringLiteral("deleteACL"));
}

bool TFolderPropView::CanUpdateOrCreate() const
{
    return FForm->Permissions().CanEdit() || FForm->Permissions().CanCreate();
}

bool TFolderPropView::IsFileBox() const
{
    return FForm->ClassTemplateName() == FileBoxTemplate;
}

void TFolderPropView::InitACL()
{
    if (!FACLTableMap)
        return;
    FACLDataTableControllor->InitGrid(gridACL);
    // The controller gets the address of the service, so it is kept in a member and not in a local
    // variable that would end with this method.
    FBizPageService = CreateBizPageService();
    FACLDataTableControllor->InitBizPageService(&FBizPageService);
    FACLDataTableControllor->InitTableMap(FACLTableMap);
    FACLDataTableControllor->InitFuncDataSrc(&GetFuncRunManager(), FACLTableMap->FindFieldMap(QStringLiteral("m_role")),
                                             FACLTableMap->FindFieldMap(QStringLiteral("m_privilege")),
                                             FACLTableMap->FindFieldMap(QStringLiteral("m_account")));
}

void TFolderPropView::BindFields()
{
    FNameField = RequiredField(*FFolderTableMap, QStringLiteral("m_caption"));
    FShortcutField = RequiredField(*FFolderTableMap, QStringLiteral("m_shortcutKey"));
    FImageField = RequiredField(*FFolderTableMap, QStringLiteral("m_image_index"));
    // Optional, unlike the three fields above: the pointer may be null, and showing, layout and
    // saving each test it.
    FDeveloperOnlyField = FFolderTableMap->FindFieldMap(QStringLiteral("m_only_developer_visible"));
    if (FACLTableMap)
        FACLDataTableControllor->InitGridPrivilegeCol();
}

void TFolderPropView::ShowParentCaption(const QString &ACaption)
{
    // FParentID has to be set before this call, since an empty caption is replaced by a text with
    // that ID, such as 未找到名称(内部ID:12). The flag tells LoadParentCaption whether a real caption is
    // still wanted.
    FHasParentCaption = !ACaption.isEmpty();
    edtParent->setText(FHasParentCaption ? ACaption : NotFoundCaption(FParentID));
}

void TFolderPropView::ShowNewFolder()
{
    SetImageIndex(0);
    // Without initial values an empty object takes their place, so the reads below need no null
    // check.
    const plat::JsonPtr values = FInitValues ? FInitValues : plat::TJsonNode::Object();
    FParentID = values->GetString(FFolderTableMap->TreeParentKeyFieldName());
    ShowParentCaption(values->GetString(ParentCaptionColumn));
    chkShowInNavi->setChecked(true);
    cbbAppLayout->setCurrentIndex(0);
    FIconInfo->ReadFromJson(QString());
    if (!FACLTableMap)
        SetWidth(NarrowWidth);
}

void TFolderPropView::ShowFolder()
{
    const TOrviDataTable *table = FForm->DataTableList().Find(FFolderTableMap->Caption());
    // An existing folder has to come with its record. Without a row the method stops here, before
    // any widget is filled.
    if (!table || table->GetDataRowCount() == 0)
        RaiseOrviErrorFmt(QStringLiteral("数据表[%1]没有数据"), FFolderTableMap->Name());
    const TOrviDataRow &row = *table->DataRows(0);
    const auto text = [&](const QString &AName) { return ColumnText(*table, row, AName); };
    FParentID = text(FFolderTableMap->TreeParentKeyFieldName());
    ShowParentCaption(text(ParentCaptionColumn));
    FID = text(FFolderTableMap->TreeKeyFieldName());
    // The style data has no widget. Like FID it is kept in a member and written back by
    // WriteFolderRow, as BeforeSave clears the loaded tables.
    FStyleData = text(StyleDataColumn);
    ShowIconInfo(text(IconInfoColumn));
    cbbSeq->setEditText(text(SeqColumn));
    edtName->setText(text(FNameField->Name()));
    ShowAppConfig(ObjectValue(ColumnValue(*table, row, AppConfigColumn)));
    const plat::JsonPtr hidden = ColumnValue(*table, row, DontShowColumn);
    // The record stores the opposite of the check box: a null or false value checks it, and true
    // clears it. WriteFolderRow turns it round again.
    chkShowInNavi->setChecked(!(hidden && hidden->AsBoolean()));
    if (chkShowInNavi->isChecked())
        ShowNavigation(text(HrefColumn));
    // This combo box is not editable, so it takes a text just when it has an item for it: "K"
    // selects item 11, behind the empty item and A to J.
    if (const plat::JsonPtr shortcut = ColumnValue(*table, row, FShortcutField->Name()))
        cbbShortcut->setCurrentText(shortcut->AsString());
    const plat::JsonPtr image = ColumnValue(*table, row, FImageField->Name());
    SetImageIndex(image ? int(image->AsInteger()) : 0);
    if (FDeveloperOnlyField)
        if (const plat::JsonPtr only = ColumnValue(*table, row, FDeveloperOnlyField->Name()))
            chkDeveloperOnly->setChecked(only->AsBoolean());
    // Both texts go into one call to arg, so a percent sign and digit inside the first name are
    // not taken for the second place marker.
    lblCreator->setText(QStringLiteral("创建者:%1  拥有者:%2")
                            .arg(text(QStringLiteral("m_creator_account")), text(QStringLiteral("m_owner"))));
    ShowACL();
}

void TFolderPropView::ShowACL()
{
    if (!FACLTableMap)
        return;
    // The table is looked up by caption among the loaded data, so this has to run before
    // BeforeSave clears that list.
    FACLDataTableControllor->UpdateViewByDataTable(FForm->DataTableList().Find(FACLTableMap->Caption()));
    // Adding needs the right to create or update. A user who may just delete entries sees the list
    // without this action.
    actAddUser->setVisible(FForm->Permissions().HasPermission(QStringLiteral("createACL"))
                           || FForm->Permissions().HasPermission(QStringLiteral("updateACL")));
}

void TFolderPropView::ShowIconInfo(const QString &AIconInfo)
{
    FIconInfo->ReadFromJson(AIconInfo);
    const TOrviFolderIconInfoItem &tile = FIconInfo->NotActive();
    cbbColorType->setCurrentIndex(tile.UseParentBgColor() ? UseParentColorItem : 1);
    if (!tile.UseParentBgColor())
        edtColor->SetColor(tile.BgColor());
    // Called directly because setCurrentIndex sends no signal when the item is already current, as
    // with the default colour on a fresh dialog. The colour edit and the tile would then not be
    // brought up to date.
    ColorTypeChanged();
}

void TFolderPropView::ShowAppConfig(const plat::JsonPtr &AConfig)
{
    // A missing configuration, a missing viewStyle or another text than "icons" all select the
    // list.
    const bool icons = AConfig && AConfig->GetString(QStringLiteral("viewStyle")) == u"icons";
    cbbAppLayout->setCurrentIndex(icons ? IconsLayoutItem : 0);
}

void TFolderPropView::ShowNavigation(const QString &AHref)
{
    // The column holds JSON as text, so it is wrapped as a string node for ObjectValue to parse.
    // If no object comes out, both text fields are emptied.
    const plat::JsonPtr href = ObjectValue(plat::TJsonNode::String(AHref));
    edtNaviTarget->setText(href ? href->GetString(QStringLiteral("target")) : QString());
    edtNaviCaption->setText(href ? href->GetString(QStringLiteral("caption")) : QString());
    const QString action = href ? href->GetString(QStringLiteral("action")) : QString();
    // An unknown or missing action falls back to item 2; "formList" gives 1 and "auto" gives 0.
    const int item = action == u"formList" ? FormListAction : action == u"auto" ? 0 : NaviFormAction;
    cbbNaviAction->setCurrentIndex(item);
}

void TFolderPropView::RemovePanel(QWidget *APanel)
{
    // A panel already hidden has given up its height before; going on would shrink the dialog
    // twice. isHidden reports an explicit hide, so the test also works before the dialog is shown.
    if (APanel->isHidden())
        return;
    // The panels have their heights once the layout placed them, also
    // before the dialog shows.
    layout()->setGeometry(rect());
    // Read before hiding, since the layout gives a hidden panel no place. For pnlPageLayout the
    // height is 69, so a dialog 479 high goes down to 410.
    const int height = APanel->height();
    APanel->hide();
    SetHeight(GetHeight() - height);
}

void TFolderPropView::LayoutByRights()
{
    const bool acl = FACLTableMap != nullptr;
    const bool edit = CanUpdateOrCreate();
    if (!acl)
        RemovePanel(pnlCollaboration);
    // Without either right there is nothing to save, so the properties are shown for reading and
    // OK is disabled.
    if (!acl && !edit) {
        pnlProperties->setEnabled(false);
        btnOK->setEnabled(false);
    }
    // With access rights alone the properties go away while OK stays enabled, because changes to
    // the access list can still be saved.
    if (acl && !edit)
        RemovePanel(pnlProperties);
    // The check box needs both the access list and its optional field in the template.
    if (!acl || !FDeveloperOnlyField)
        chkDeveloperOnly->hide();
}

void TFolderPropView::LayoutByTemplate()
{
    if (IsFileBox()) {
        for (QWidget *control : std::initializer_list<QWidget *>{lblColor, cbbColorType, edtColor, chkDeveloperOnly})
            control->hide();
        imgPicture->setEnabled(false);
        imgPicture->setToolTip(QString());
        // Hiding this panel also decides the saved data: AddFolderColumns and WriteFolderRow leave
        // out m_app_config while it is hidden.
        RemovePanel(pnlPageLayout);
    } else {
        SetWidth(NarrowWidth);
    }
    // The creator text is filled by ShowFolder, so a new file box has nothing to show here.
    lblCreator->setVisible(IsFileBox() && !FIsNew);
}

void TFolderPropView::LoadParentCaption()
{
    // Loading the catalog tree is put off for as long as possible: a caption from the record, a
    // folder without a parent and a file box all do without it. If the tree does not know the ID,
    // the text with the internal ID stays.
    if (FHasParentCaption || FParentID.isEmpty() || IsFileBox())
        return;
    QString caption;
    if (CatalogTree().GetFolderNodeCaption(FParentID, caption))
        ShowParentCaption(caption);
}

// Choosing the parent.

TOrviCatalogTree &TFolderPropView::CatalogTree()
{
    // The tree is built on first use and shared by the parent caption and the parent choice. It
    // reaches the member after LoadTree has succeeded, so when loading raises an error the next
    // call starts again with a new tree.
    if (!FCatalogTree) {
        auto tree = std::make_unique<TOrviCatalogTree>();
        tree->Init(CreateBizPageService());
        tree->SetTemplateName(TemplateName());
        tree->LoadTree();
        FCatalogTree = std::move(tree);
    }
    return *FCatalogTree;
}

void TFolderPropView::ChooseParent()
{
    // The template's own tree data interface comes first and serves file boxes as well. Just when
    // there is none are file boxes turned away and other folders sent to the catalog.
    if (ChooseParentByTreeSpec())
        return;
    if (IsFileBox()) {
        ShowWarningMsg(QStringLiteral("当前版本文件系统暂不支持移动文件夹功能!"), QStringLiteral("警告"));
        return;
    }
    ChooseParentFromCatalog();
}

// False when the parent key has no tree data interface.
bool TFolderPropView::ChooseParentByTreeSpec()
{
    // A dynamic_cast of a null pointer gives null, so a missing parent field, a field without a
    // spec and a data source of another kind all end in a null source and the result false.
    const auto *parentField = dynamic_cast<const TOrviFieldMap *>(FFolderTableMap->TreeParentKeyField);
    const TOrviFieldSpecMap *spec = parentField ? parentField->SpecMap() : nullptr;
    const auto *source = spec ? dynamic_cast<const TOrviTreeQueryDataSrc *>(spec->DataSrc()) : nullptr;
    if (!source)
        return false;
    QString caption;
    QString key;
    // True means that the request was dealt with, not that a parent was picked. Cancelling returns
    // true too, so that ChooseParent does not open a second choice.
    if (!TTreeDataListSelectView::Execute(GetFuncRunManager(), *source, nullptr,
                                          TOrviTreeSelectOperateInfoFactory::CreateRunTimeTreeOperateInfo(), caption,
                                          key))
        return true;
    // A folder cannot be its own parent. A new folder has no key yet, so the comparison is left
    // out for it.
    if (!FIsNew && key == FID) {
        ShowWarningMsg(QStringLiteral("父节点不能为当前节点，请检查！!"), QStringLiteral("警告"));
        return true;
    }
    ParentPicked(caption, key);
    return true;
}

void TFolderPropView::ChooseParentFromCatalog()
{
    if (!FFolderTreeView) {
        try {
            const TOrviCatalogTree &tree = CatalogTree();
            // Here the folder itself is barred by the filter instead of by a message after the
            // choice; for a new folder every node passes.
            const auto filter = [this](const QString &AID, bool &CanHandle) { CanHandle = FIsNew || AID != FID; };
            FFolderTreeView = TOrviCatalogSelectView::BuildCatalogSelectView(
                tree, filter, [this](const QString &ACaption, const QString &AId) { ParentPicked(ACaption, AId); });
        } catch (const std::exception &E) {
            // When the catalog cannot be loaded the choice is turned off, but the dialog stays
            // usable and FParentID keeps its value.
            edtParent->setEnabled(false);
            btnParent->setEnabled(false);
            ShowHintMsg(QStringLiteral("加载文件目录列表出错:") + QString::fromUtf8(E.what()), QStringLiteral("提示"));
            return;
        }
    }
    // Set before each opening, because the view is reused and the parent may have changed since it
    // was built.
    FFolderTreeView->SetDefId(FParentID);
    FFolderTreeView->PopupDef(*edtParent);
}

void TFolderPropView::ParentPicked(const QString &ACaption, const QString &AId)
{
    // The ID goes first, as ShowParentCaption puts it into the text when the caption is empty.
    FParentID = AId;
    ShowParentCaption(ACaption);
    ChangedByUser();
}

// Saving.

bool TFolderPropView::CheckForm()
{
    // A name of blanks counts as empty, in line with WriteFolderRow, which saves the trimmed text.
    if (edtName->text().trimmed().isEmpty()) {
        edtName->setFocus();
        ShowHintMsg(QStringLiteral("显示名称不能为空, 请检查"), QStringLiteral("提示"));
        return false;
    }
    // An empty order number is no error; it becomes 0, and the user sees that in the box.
    if (cbbSeq->currentText().trimmed().isEmpty())
        cbbSeq->setEditText(QStringLiteral("0"));
    // The two key fields come from the template and not from the user, so these messages point to
    // the developers. WriteFolderRow needs the columns of both.
    if (!FFolderTableMap->TreeKeyField) {
        ShowHintMsg(QStringLiteral("文件夹的ID指标数据项为空, 请联系开发人员检查"), QStringLiteral("提示"));
        return false;
    }
    if (!FFolderTableMap->TreeParentKeyField) {
        ShowHintMsg(QStringLiteral("文件夹的树父ID指标数据项为空, 请联系开发人员检查"), QStringLiteral("提示"));
        return false;
    }
    return true;
}

void TFolderPropView::BeforeSave()
{
    TOrviFormDataTableList &tables = FForm->DataTableList();
    // The loaded data is dropped and the list rebuilt, so whatever has to survive must be in a
    // widget or a member by now. The folder's table comes first and the access changes, if any,
    // second.
    tables.Clear();
    TOrviFormDeltDataTable &folder = *tables.AddDataTable();
    folder.SetTableCaption(FFolderTableMap->Caption());
    AddFolderColumns(folder);
    WriteFolderRow(folder);
    if (FACLTableMap)
        FACLDataTableControllor->SaveDeltaDateToDataTable(*tables.AddDataTable());
}

// The columns have to cover what WriteFolderRow fills, since it finds them by name. The two
// optional columns depend on the same conditions in both methods, and a change to one has to be
// made in the other.
void TFolderPropView::AddFolderColumns(TOrviFormDeltDataTable &ATable) const
{
    const std::pair<QString, TOrviFieldType> columns[] = {
        {FFolderTableMap->TreeKeyFieldName(), lftString}, {FFolderTableMap->TreeParentKeyFieldName(), lftString},
        {StyleDataColumn, lftString},  {IconInfoColumn, lftString},
        {SeqColumn, lftString},        {DontShowColumn, lftBoolean},
        {HrefColumn, lftString},       {FNameField->Name(), lftString},
        {FShortcutField->Name(), lftString}, {FImageField->Name(), lftInteger}};
    for (const auto &[name, type] : columns)
        ATable.AddColumn(name, type);
    if (FDeveloperOnlyField)
        ATable.AddColumn(FDeveloperOnlyField->Name(), lftBoolean);
    if (!pnlPageLayout->isHidden())
        ATable.AddColumn(AppConfigColumn, lftString);
}

void TFolderPropView::WriteFolderRow(TOrviFormDeltDataTable &ATable) const
{
    TOrviDataRow &row = *ATable.AddDataRow();
    row.AutoLength();
    // The state tells a new record from a changed one. ShowFolder sets FID and ShowNewFolder does
    // not, so the key written below belongs to an existing folder.
    row.SetState(FIsNew ? ldsNew : ldsModify);
    const auto column = [&](const QString &AName) { return ATable.FindDataColumnIndex(AName); };
    row.SetAsString(column(FFolderTableMap->TreeParentKeyFieldName()), FParentID);
    row.SetAsString(column(FFolderTableMap->TreeKeyFieldName()), FID);
    row.SetAsString(column(StyleDataColumn), FStyleData);
    row.SetAsString(column(IconInfoColumn), FIconInfo->SaveToJson());
    // toLongLong gives 0 for a text that is not a whole number: "12" is saved as 12, and "abc" as
    // 0.
    row.SetAsInt64(column(SeqColumn), cbbSeq->currentText().trimmed().toLongLong());
    row.SetAsString(column(FNameField->Name()), edtName->text().trimmed());
    row.SetAsString(column(FShortcutField->Name()), cbbShortcut->currentText().trimmed());
    row.SetAsInt64(column(FImageField->Name()), FImageIndex);
    row.SetAsBoolean(column(DontShowColumn), !chkShowInNavi->isChecked());
    // With the node hidden the column exists but gets no value, so caption, action and target are
    // not written.
    if (chkShowInNavi->isChecked()) {
        const plat::JsonPtr href = plat::TJsonNode::Object();
        href->SetString(QStringLiteral("caption"), edtNaviCaption->text().trimmed());
        href->SetString(QStringLiteral("action"), NaviActions[cbbNaviAction->currentIndex()]);
        href->SetString(QStringLiteral("target"), edtNaviTarget->text().trimmed());
        row.SetAsString(column(HrefColumn), href->AsJson());
    }
    if (FDeveloperOnlyField)
        row.SetAsBoolean(column(FDeveloperOnlyField->Name()), chkDeveloperOnly->isChecked());
    if (!pnlPageLayout->isHidden()) {
        const plat::JsonPtr config = plat::TJsonNode::Object();
        config->SetString(QStringLiteral("viewStyle"), cbbAppLayout->currentIndex() == IconsLayoutItem
                                                           ? QStringLiteral("icons")
                                                           : QStringLiteral("list"));
        row.SetValueJo(column(AppConfigColumn), config);
    }
}

void TFolderPropView::BroadcastFormUpdated()
{
    TOrviBizViewMsgBroadcaster broadcaster;
    InitViewBroadcaster(broadcaster);
    const QString templateName = TemplateName();
    // A move touches two places: from parent 10 to parent 20 both are refreshed, the old one
    // first. A new folder was never under the old parent, so just the new one is refreshed.
    if (FParentID != FOldParentID) {
        if (!FIsNew)
            broadcaster.BroadcastUpdateCatalog(templateName, FOldParentID);
        broadcaster.BroadcastUpdateCatalog(templateName, FParentID);
    } else if (FIsNew || cbbSeq->currentText() != FOldSeq) {
        broadcaster.BroadcastUpdateCatalog(templateName, FParentID);
    } else {
        broadcaster.BroadcastUpdateCatalog(templateName, FID);
    }
}

void TFolderPropView::NotifyManagerView()
{
    // The dialog may be open without a manager view; then there is no one to tell about the saved
    // form.
    if (IOrviBizViewManager *manager = ManagerView())
        manager->FormSaved(TemplateName(), FForm->FormID(), FParentID);
}

void RegisterFolderPropView()
{
    RegisterContentTypeView<TFolderPropView>();
}
