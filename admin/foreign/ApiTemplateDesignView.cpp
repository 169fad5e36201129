/*
 * Shows a remote template's items beside their local names in a proxy template and writes the
 * names back. UpdateTemplateView loads the remote template into FBindTemplate and fills the tree
 * from it; a new proxy then copies its structure, while a saved one has its names mapped onto the
 * rows. Items are paired by the remote name kept beside the local caption, so captions can change
 * without losing the pairing. SyncTemplate goes the other way, from the rows to the proxy, before
 * a save and before the formula editor. Rows point into FBindTemplate, so replacing it requires
 * refilling the tree.
 */
#include "ApiTemplateDesignView.h"

#include "ApiSourceTemplateLoader.h"
#include "BizFormulaManageView.h"
#include "OrviAPIBizFormulaViewController.h"
#include "OrviAPITemplate.h"
#include "OrviDesignerScopes_p.h"
#include "OrviDlgButtons.h"
#include "OrviException.h"
#include "OrviFieldTypeHelper.h"
#include "OrviMessageLayer.h"
#include "OrviSrcTemplate.h"
#include "OrviTemplateFunctions.h"
#include "OrviUpdateController.h"
#include "WidgetKit.h"
#include "UserTemplateInfoView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// Each row keeps the bound field or table it shows and "f" or "t".
constexpr int ApiRowObjectRole = Qt::UserRole;
// Has to be read before ApiRowObject is used, since the stored pointer has lost its type: "f"
// stands for a TOrviFieldMap, "t" for a TOrviTableMap.
constexpr int ApiRowTagRole = Qt::UserRole + 1;
// The trees' rows, which the lost items' panel counts in its height.
constexpr int ApiRowHeight = 22;
constexpr int ApiLostPanelExtra = 24;
// Limits the panel so that a long list scrolls instead of pushing the item tree out of the view.
constexpr int ApiLostPanelMaxHeight = 240;

// Rows of ApiRowHeight, so that the check boxes of 主键 and 必填 fit inside them.
class TApiRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override
    {
        const QSize hint = QStyledItemDelegate::sizeHint(AOption, AIndex);
        // Raises a lower row to 22 but does not cut a higher one: a hint of 18 gives 22, a hint of
        // 26 stays 26.
        return {hint.width(), std::max(hint.height(), ApiRowHeight)};
    }
};

bool IsApiFieldRow(const QTreeWidgetItem &ARow)
{
    return ARow.data(0, ApiRowTagRole).toString() == u"f";
}

// T must be the type whose address was stored. A pointer that went through void may be cast back
// to that type alone, so a field row is read as TOrviFieldMap and a table row as TOrviTableMap.
template <class T>
const T *ApiRowObject(const QTreeWidgetItem &ARow)
{
    return static_cast<const T *>(ARow.data(0, ApiRowObjectRole).value<const void *>());
}

void SetApiRowObject(QTreeWidgetItem &ARow, const void *AObject, const char16_t *ATag)
{
    ARow.setData(0, ApiRowObjectRole, QVariant::fromValue(AObject));
    ARow.setData(0, ApiRowTagRole, QString::fromUtf16(ATag));
    // The flags replace the defaults and leave out ItemIsUserCheckable, so the boxes for primary
    // key and required show the remote setting and cannot be clicked.
    ARow.setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
}

// Returns the rows of one level; a null AParent means the top level, where the master's fields and
// the detail tables stand.
QList<QTreeWidgetItem *> ApiChildRows(QTreeWidget &ATree, QTreeWidgetItem *AParent)
{
    QList<QTreeWidgetItem *> rows;
    const int count = AParent ? AParent->childCount() : ATree.topLevelItemCount();
    for (int index = 0; index < count; ++index)
        rows << (AParent ? AParent->child(index) : ATree.topLevelItem(index));
    return rows;
}

// The local name, else the remote caption.
QString ApiRowName(const QTreeWidgetItem &ARow)
{
    const QString local = ARow.text(TApiTemplateDesignView::icLocalName).trimmed();
    return local.isEmpty() ? ARow.text(TApiTemplateDesignView::icRemoteCaption) : local;
}

QTreeWidgetItem *FindApiRow(QTreeWidget &ATree, const void *AObject)
{
    // The iterator visits nested rows too, so fields below a detail table are found. Null when no
    // row shows the object.
    for (QTreeWidgetItemIterator it(&ATree); *it; ++it)
        if ((*it)->data(0, ApiRowObjectRole).value<const void *>() == AObject)
            return *it;
    return nullptr;
}

// The bound field captioned as a remote name, ignoring case.
const TOrviFieldMap *FindBoundField(const TOrviTableMap &ABound, const QString &ARemoteName)
{
    for (const auto &field : ABound)
        if (field->Caption().compare(ARemoteName, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

} // namespace

TApiTemplateDesignView::TApiTemplateDesignView(QWidget *AOwner)
    : TSourceTemplateDesignView(QStringLiteral("设计模板-代理模板"), AOwner)
{
    btnDataSpecs = OrviAddToolButton(ToolBar(), QStringLiteral("btnDataSpecs"), QStringLiteral("数据接口"));
    btnDataSpecs->setToolTip(QStringLiteral("数据接口"));
    btnBizFormula = OrviAddToolButton(ToolBar(), QStringLiteral("btnBizFormula"), QStringLiteral("业务公式"));
    CreateControls();
    AddDlgButtons();
    BindEvents();
}

TApiTemplateDesignView::~TApiTemplateDesignView() = default;

void TApiTemplateDesignView::CreateControls()
{
    using namespace WidgetKit;
    auto *form = new QGridLayout;
    edtDataSource = Named<QLineEdit>(*this, "edtDataSource");
    edtRemoteTemplate = Named<QLineEdit>(*this, "edtRemoteTemplate");
    edtDataSource->setReadOnly(true);
    edtRemoteTemplate->setReadOnly(true);
    chkAsyncPost = Captioned<QCheckBox>(*this, "chkAsyncPost", QStringLiteral("异部提交"));
    chkUpdateOnDuplicateKey =
        Captioned<QCheckBox>(*this, "chkUpdateOnDuplicateKey", QStringLiteral("同步数据存在相同主键时更新记录"));
    form->addWidget(Label(*this, QStringLiteral("数据源")), 0, 0);
    form->addWidget(edtDataSource, 0, 1);
    form->addWidget(Label(*this, QStringLiteral("远程模板")), 0, 2);
    form->addWidget(edtRemoteTemplate, 0, 3);
    form->addWidget(chkAsyncPost, 1, 1);
    form->addWidget(chkUpdateOnDuplicateKey, 1, 3);
    MainLayout().addLayout(form);
    tvItems = Named<QTreeWidget>(*this, "tvItems");
    tvItems->setHeaderLabels({QStringLiteral("远程模板数据项"), QStringLiteral("本地数据项名称"),
                              QStringLiteral("数据项类型"), QStringLiteral("主键"), QStringLiteral("必填")});
    // Automatic editing is off because the rows are editable in every column. The double-click
    // handler in BindEvents opens an editor for the local name alone.
    tvItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvItems->setItemDelegate(new TApiRowDelegate(tvItems));
    tvItems->header()->resizeSection(icRemoteCaption, 200);
    tvItems->header()->resizeSection(icLocalName, 200);
    MainLayout().addWidget(tvItems, 1);
    pnlLost = Named<QWidget>(*this, "pnlLost");
    auto *lostLayout = new QVBoxLayout(pnlLost);
    lostLayout->setContentsMargins(0, 0, 0, 0);
    tvLost = Named<QTreeWidget>(*pnlLost, "tvLost");
    tvLost->setHeaderLabels({QStringLiteral("丢失的数据项")});
    tvLost->setItemDelegate(new TApiRowDelegate(tvLost));
    lostLayout->addWidget(tvLost);
    pnlLost->hide();
    MainLayout().addWidget(pnlLost);
}

void TApiTemplateDesignView::BindEvents()
{
    connect(tvItems, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *ARow, int AColumn) {
        if (AColumn == icLocalName)
            tvItems->editItem(ARow, icLocalName);
    });
    // Filling a row also changes its caption, type and check states. Looking at the local name
    // column alone keeps those from being reported as edits.
    connect(tvItems, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int AColumn) {
        if (AColumn == icLocalName)
            MarkChanged();
    });
    connect(chkAsyncPost, &QCheckBox::toggled, this, [this](bool AChecked) {
        // A box set by code during an update must neither write to the template nor mark the view
        // changed.
        if (GetUpdateCtrl().IsUpdating())
            return;
        ApiTemplate().IsAsyncPost = AChecked;
        SetIsChanged(true);
    });
    connect(chkUpdateOnDuplicateKey, &QCheckBox::toggled, this, [this](bool AChecked) {
        if (GetUpdateCtrl().IsUpdating())
            return;
        ApiTemplate().IsUpdateOnDuplicateKey = AChecked;
        SetIsChanged(true);
    });
    // Guarded wraps both button actions, which can raise errors of their own.
    connect(btnDataSpecs, &QToolButton::clicked, this, [this] { Guarded([this] { ShowDataSpecs(); }); });
    connect(btnBizFormula, &QToolButton::clicked, this, [this] { Guarded([this] { EditBizFormula(); }); });
}

TOrviAPITemplate &TApiTemplateDesignView::ApiTemplate() const
{
    // The cast holds because CreateTemplate makes a TOrviAPITemplate.
    return static_cast<TOrviAPITemplate &>(*TemplateForm());
}

std::unique_ptr<TOrviUserTemplate> TApiTemplateDesignView::CreateTemplate()
{
    return std::make_unique<TOrviAPITemplate>();
}

void TApiTemplateDesignView::InitTemplate(const plat::JsonPtr &AInitValues)
{
    TSourceTemplateDesignView::InitTemplate(AInitValues);
    if (!AInitValues || !AInitValues->IsKind(plat::TJsonKind::Object))
        return;
    TOrviAPITemplate &templ = ApiTemplate();
    // Written even when the value is empty; the remote template is then left alone, and
    // UpdateTemplateView refuses to open without both names.
    templ.DataSourceName = AInitValues->GetString(QStringLiteral("dataSourceName"));
    if (templ.DataSourceName.isEmpty())
        return;
    const plat::JsonPtr bind = AInitValues->Get(QStringLiteral("bindTemplate"));
    // "bindTemplate" wins if the key is there: with "bindTemplate":"B" and "remoteTemplate":"C"
    // the proxy is bound to B. "remoteTemplate" is read when the first key is missing.
    templ.RemoteTemplate = bind ? bind->AsString() : AInitValues->GetString(QStringLiteral("remoteTemplate"));
}

void TApiTemplateDesignView::StopFormEdit()
{
    // Leaving the current row commits and closes its editor.
    QTreeWidgetItem *current = tvItems->currentItem();
    // Row and column are noted before the current item is cleared, because clearing it loses both.
    const int column = tvItems->currentColumn();
    tvItems->setCurrentItem(nullptr);
    if (current)
        tvItems->setCurrentItem(current, column);
}

// ---- showing the template

void TApiTemplateDesignView::UpdateTemplateView()
{
    // Lasts until the method returns, also when one of the raises below leaves early.
    const TOrviViewUpdateScope update(*this);
    UpdateCaption(QStringLiteral("设计模板-代理模板"));
    TOrviAPITemplate &templ = ApiTemplate();
    edtDataSource->setText(templ.DataSourceName);
    edtRemoteTemplate->setText(templ.RemoteTemplate);
    if (templ.DataSourceName.isEmpty() || templ.RemoteTemplate.isEmpty())
        RaiseOrviError(QStringLiteral("打开的模板中，数据源为空，或者绑定的数据源模板为空, 请检查！"));
    // The order is fixed: the tree is filled from the loaded template, and the names below are
    // written into the tree's rows.
    LoadBindTemplate();
    FillTree();
    if (templ.IsNew()) {
        // A new proxy takes over the whole structure, and its local names start as the remote
        // captions. For a saved one the stored names are looked up instead.
        TakeBoundProperties(true);
        for (QTreeWidgetItemIterator it(tvItems); *it; ++it)
            (*it)->setText(icLocalName, (*it)->text(icRemoteCaption));
    } else {
        CompareDataSpecs();
        MapLocalNames();
    }
    chkAsyncPost->setChecked(templ.IsAsyncPost);
    chkUpdateOnDuplicateKey->setChecked(templ.IsUpdateOnDuplicateKey);
    // Built from the tool tip, which keeps the plain caption, so showing the template again does
    // not append a second count. Three interfaces give "数据接口(3)".
    btnDataSpecs->setText(QStringLiteral("%1(%2)").arg(btnDataSpecs->toolTip()).arg(FBindTemplate->Functions().Count()));
}

// A reload in the loader's dialog may name another source or remote
// template: the proxy template then stands for that one.
void TApiTemplateDesignView::LoadBindTemplate()
{
    TOrviAPITemplate &templ = ApiTemplate();
    // Loaded into a local object first: if the user cancels, FBindTemplate and the rows pointing
    // into it stay valid.
    auto bound = std::make_unique<TOrviUserTemplate>();
    QString source = templ.DataSourceName;
    QString remote = templ.RemoteTemplate;
    // The remote name comes before the source name here, the reverse of LoadRemoteTemplate. Both
    // are QString references, so swapping them would still compile.
    if (!TApiSourceTemplateLoader::LoadTemplate(*this, SrcTemplate(), [this] { SetIsChanged(true); }, *bound, remote,
                                                source))
        RaiseOrviErrorFmt(QStringLiteral("用户取消加载绑定模板[%1]"), templ.RemoteTemplate);
    templ.DataSourceName = source;
    templ.RemoteTemplate = remote;
    edtDataSource->setText(source);
    edtRemoteTemplate->setText(remote);
    // Destroys the former remote template and with it the objects the present rows point to.
    // FillTree has to follow before a row's object is used.
    FBindTemplate = std::move(bound);
}

void TApiTemplateDesignView::FillTree()
{
    tvItems->clear();
    const TOrviTableMap &master = *FBindTemplate->GetMasterTableMap();
    for (const auto &field : master)
        AddFieldRow(nullptr, *field);
    for (const TOrviTableMap *table : FBindTemplate->TableMaps()) {
        // The master's fields already stand at the top level, so the master gets no table row of
        // its own.
        if (table == &master)
            continue;
        auto *row = new QTreeWidgetItem(tvItems, {table->Caption()});
        SetApiRowObject(*row, table, u"t");
        for (const auto &field : *table)
            AddFieldRow(row, *field);
        row->setExpanded(true);
    }
}

QTreeWidgetItem *TApiTemplateDesignView::AddFieldRow(QTreeWidgetItem *ATableRow, const TOrviFieldMap &AField)
{
    auto *row = ATableRow ? new QTreeWidgetItem(ATableRow) : new QTreeWidgetItem(tvItems);
    row->setText(icRemoteCaption, AField.Caption());
    row->setText(icFieldType, TOrviFieldTypeHelper::GetFieldTypeCaption(AField.FieldType()));
    // The row keeps the address of the remote field, not a copy; it is valid as long as
    // FBindTemplate holds that field.
    SetApiRowObject(*row, &AField, u"f");
    row->setCheckState(icPrimaryKey, AField.IsPrimaryKey ? Qt::Checked : Qt::Unchecked);
    row->setCheckState(icMustFill, AField.MustFill ? Qt::Checked : Qt::Unchecked);
    return row;
}

// Copies the general settings on each call. With IsRebuild it also replaces the proxy's tables and
// name, which would discard local names, so SyncTemplate passes false.
void TApiTemplateDesignView::TakeBoundProperties(bool IsRebuild)
{
    TOrviAPITemplate &templ = ApiTemplate();
    const TOrviUserTemplate &bound = *FBindTemplate;
    templ.SetFormListViewClassID(QStringLiteral("formListGridView"));
    templ.SetTemplateType(QStringLiteral("apiForm"));
    templ.SetIsSingleTemp(bound.IsSingleTemp());
    templ.SetRemoteAccessType(bound.RemoteAccessType());
    if (!IsRebuild)
        return;
    const QString access = bound.RemoteAccessType() ? bound.RemoteAccessType()->AsString().toLower() : QString();
    // Remote access without "get" makes the proxy non-persistent. An access text of "Get" gives
    // false; "post", or no access type at all, gives true.
    templ.IsNonpersistent = !access.contains(u"get");
    templ.TableMaps().Clear();
    // The master is copied into the proxy's existing master map, whereas the detail tables below
    // are created and added one by one.
    CopyBoundTable(*bound.GetMasterTableMap(), static_cast<TOrviRemoteTableMap &>(*templ.GetMasterTableMap()));
    templ.SetName(bound.GetMasterTableMap()->Caption());
    for (const TOrviTableMap *table : bound.TableMaps()) {
        if (table == bound.GetMasterTableMap())
            continue;
        std::unique_ptr<TOrviTableMap> copy = templ.TableMaps().CreateTableMap();
        CopyBoundTable(*table, static_cast<TOrviRemoteTableMap &>(*copy));
        templ.TableMaps().Add(std::move(copy));
    }
}

void TApiTemplateDesignView::CopyBoundTable(const TOrviTableMap &ABound, TOrviRemoteTableMap &ATarget) const
{
    ATarget.SetCaption(ABound.Caption());
    // Caption and RemoteName start equal. Later the user may rename the caption, while RemoteName
    // keeps the link by which MapLocalNames and SyncRows find the table again.
    ATarget.RemoteName = ABound.Caption();
    for (const auto &field : ABound)
        AddApiField(ATarget, *field);
}

TOrviFieldMap &TApiTemplateDesignView::AddApiField(TOrviTableMap &ATable, const TOrviFieldMap &ABound) const
{
    std::unique_ptr<TOrviFieldMap> field =
        ABound.GetFieldKind() == lfkState ? ATable.CreateStateField() : ATable.CreateDataField();
    SetRemoteNameOf(*field, ABound.Caption());
    field->SetCaption(ABound.Caption());
    // The name is generated by the table that receives the field, before the field joins it, so it
    // is chosen against the fields already there.
    field->SetName(ATable.GetUnqiueName(true));
    field->IsPrimaryKey = ABound.IsPrimaryKey;
    // Taken before the move, as the pointer named field is empty afterwards while the object
    // itself lives on in the table.
    TOrviFieldMap &added = *field;
    ATable.Add(std::move(field));
    return added;
}

// Saving replaces the proxy's interfaces by the remote ones: a list that
// differs will change.
void TApiTemplateDesignView::CompareDataSpecs()
{
    const TOrviTemplateFunctions &own = ApiTemplate().Functions();
    const TOrviTemplateFunctions &remote = FBindTemplate->Functions();
    const QString ownText = own.SaveToJson()->Get(QStringLiteral("itemList"))->AsJson();
    const QString remoteText = remote.SaveToJson()->Get(QStringLiteral("itemList"))->AsJson();
    // Letter case alone is no difference. Differing counts are enough, otherwise the texts of the
    // two lists decide.
    if (own.Count() != remote.Count() || ownText.compare(remoteText, Qt::CaseInsensitive) != 0)
        SetIsChanged(true);
}

// Writes the saved local names onto the rows of their remote counterparts and collects the fields
// that have none. A remote field the proxy does not know yet keeps an empty local name, which
// CheckLocalNames makes the user fill in before saving.
void TApiTemplateDesignView::MapLocalNames()
{
    std::vector<std::pair<const TOrviTableMap *, std::vector<TOrviFieldMap *>>> lost;
    for (TOrviTableMap *table : ApiTemplate().TableMaps()) {
        const bool isMaster = table == ApiTemplate().GetMasterTableMap();
        const auto &remoteName = static_cast<const TOrviRemoteTableMap *>(table)->RemoteName;
        // The master pairs with the master whatever the two are called; the other tables are
        // looked up by their remote name. Without a match bound is null, and each field of the
        // table counts as lost.
        const TOrviTableMap *bound =
            isMaster ? FBindTemplate->GetMasterTableMap() : FBindTemplate->FindTableMapByCaption(remoteName);
        std::vector<TOrviFieldMap *> lostFields;
        for (const auto &field : *table) {
            const TOrviFieldMap *boundField = bound ? FindBoundField(*bound, RemoteNameOf(*field)) : nullptr;
            if (QTreeWidgetItem *row = boundField ? FindApiRow(*tvItems, boundField) : nullptr)
                row->setText(icLocalName, field->Caption());
            else
                lostFields.push_back(field.get());
        }
        if (QTreeWidgetItem *row = bound && !isMaster ? FindApiRow(*tvItems, bound) : nullptr)
            row->setText(icLocalName, table->Caption());
        // The master is passed as null, so its lost fields are listed without a table row above
        // them.
        if (!lostFields.empty())
            lost.emplace_back(isMaster ? nullptr : table, std::move(lostFields));
    }
    ShowLostItems(lost);
}

void TApiTemplateDesignView::ShowLostItems(
    const std::vector<std::pair<const TOrviTableMap *, std::vector<TOrviFieldMap *>>> &ALost)
{
    tvLost->clear();
    int count = 0;
    for (const auto &[table, fields] : ALost) {
        QTreeWidgetItem *parent = table ? new QTreeWidgetItem(tvLost, {table->Caption()}) : nullptr;
        for (const TOrviFieldMap *field : fields) {
            if (parent)
                new QTreeWidgetItem(parent, {field->Caption()});
            else
                new QTreeWidgetItem(tvLost, {field->Caption()});
            ++count;
        }
    }
    tvLost->expandAll();
    pnlLost->setVisible(count > 0);
    // Three lost master fields give 22 * 3 + 24 = 90. Ten would give 244, which is cut to 240.
    pnlLost->setFixedHeight(std::min(ApiRowHeight * count + ApiLostPanelExtra, ApiLostPanelMaxHeight));
}

// ---- saving

void TApiTemplateDesignView::BeforeSaveForm()
{
    SyncTemplate();
}

// Brings the proxy in line with the remote template and the rows. Needs FBindTemplate and a tree
// filled from it, because the rows' objects are read.
void TApiTemplateDesignView::SyncTemplate()
{
    TakeBoundProperties(false);
    // A null parent starts at the top level, which holds the master's fields; the table rows met
    // there lead on to the detail tables.
    SyncRows(*ApiTemplate().GetMasterTableMap(), nullptr);
    ApiTemplate().Functions().Assign(FBindTemplate->Functions());
}

// The fields no row stands for any longer leave the table; tables are
// only ever added.
void TApiTemplateDesignView::SyncRows(TOrviTableMap &ATable, QTreeWidgetItem *AParent)
{
    auto &remoteTable = static_cast<TOrviRemoteTableMap &>(ATable);
    std::set<const TOrviFieldMap *> marked;
    // Starts with the fields present before the rows are read. Those a row claims are taken out,
    // and what is left at the end is deleted; fields added on the way were never in the set.
    for (const auto &field : ATable)
        marked.insert(field.get());
    for (QTreeWidgetItem *row : ApiChildRows(*tvItems, AParent)) {
        if (IsApiFieldRow(*row)) {
            const auto &bound = *ApiRowObject<TOrviFieldMap>(*row);
            // Looked up by remote caption, so a field whose local name was edited is still found
            // and renamed instead of being added twice.
            TOrviFieldMap *field = remoteTable.FindRemoteField(bound.Caption());
            if (!field)
                field = &AddApiField(ATable, bound);
            // An empty local name falls back to the remote caption. That can happen when
            // EditBizFormula syncs without the checks of CheckForm.
            field->SetCaption(ApiRowName(*row));
            field->IsPrimaryKey = bound.IsPrimaryKey;
            // Needed for new fields too, since AddApiField does not set the type.
            field->SetFieldType(bound.FieldType());
            marked.erase(field);
            continue;
        }
        const auto &bound = *ApiRowObject<TOrviTableMap>(*row);
        TOrviRemoteTableMap *table = ApiTemplate().FindTableMapByRemoteName(bound.Caption());
        if (!table) {
            std::unique_ptr<TOrviTableMap> copy = ApiTemplate().TableMaps().CreateTableMap();
            table = static_cast<TOrviRemoteTableMap *>(copy.get());
            // Fills the new table with its fields, so the recursive call below finds them and
            // merely takes over the local names and types.
            CopyBoundTable(bound, *table);
            ApiTemplate().TableMaps().Add(std::move(copy));
        }
        table->SetCaption(ApiRowName(*row));
        SyncRows(*table, row);
    }
    // Runs backwards, as deleting an item shifts the ones after it: removing 1 and 3 from the
    // front would skip to the wrong item.
    for (int index = ATable.Count() - 1; index >= 0; --index)
        if (marked.count(ATable.Items(index)))
            ATable.Delete(index);
}

bool TApiTemplateDesignView::CheckForm()
{
    // Comes first so that a name still open in its editor reaches the row before the names are
    // tested.
    StopFormEdit();
    if (edtDataSource->text().trimmed().isEmpty()) {
        edtDataSource->setFocus();
        ShowHintMsg(QStringLiteral("请选择一个数据源"), QStringLiteral("提示"));
        return false;
    }
    if (edtRemoteTemplate->text().trimmed().isEmpty()) {
        edtRemoteTemplate->setFocus();
        ShowHintMsg(QStringLiteral("请选择一个绑定模板"), QStringLiteral("提示"));
        return false;
    }
    // The tests run from left to right and stop at the first failure, so one message is shown.
    // Empty names are ruled out before duplicates are looked for.
    return TUserTemplateInfoView::CheckTempateInfo(TemplateInfoParam(), OrviAllTemplatePages) &&
           CheckLocalNames(nullptr) && CheckUniqueTopNames();
}

bool TApiTemplateDesignView::CheckLocalNames(QTreeWidgetItem *AParent)
{
    for (QTreeWidgetItem *row : ApiChildRows(*tvItems, AParent)) {
        if (row->text(icLocalName).trimmed().isEmpty()) {
            // A field inside a collapsed table would not be visible, so its table is opened before
            // the row is selected.
            if (AParent)
                AParent->setExpanded(true);
            tvItems->setCurrentItem(row, icLocalName);
            ShowHintMsg(QStringLiteral("新数据项名称不能为空!"), QStringLiteral("提示"));
            return false;
        }
        // Descends into the row's children before going on to the next row, so the topmost empty
        // name in the tree is the one reported.
        if (!CheckLocalNames(row))
            return false;
    }
    return true;
}

bool TApiTemplateDesignView::CheckUniqueTopNames()
{
    // Master fields and detail tables share one set of names. Names are trimmed and lower-cased,
    // so "Total" and " total" collide, and the second one is selected.
    QSet<QString> names;
    for (QTreeWidgetItem *row : ApiChildRows(*tvItems, nullptr)) {
        const QString name = row->text(icLocalName).trimmed();
        if (names.contains(name.toLower())) {
            tvItems->setCurrentItem(row, icLocalName);
            ShowHintMsg(QStringLiteral("同级下面，数据项名称[%1]出现重复，请检查！").arg(name), QStringLiteral("提示"));
            return false;
        }
        names.insert(name.toLower());
    }
    return true;
}

// ---- tool bar

void TApiTemplateDesignView::ShowDataSpecs()
{
    // FBindTemplate is null until a remote template has been loaded, hence the test before
    // counting.
    if (FBindTemplate && FBindTemplate->Functions().Count() == 0)
        ShowHintMsg(QStringLiteral("当前外部模板未有数据接口, 且不支持自定义数据接口!"), QStringLiteral("提示"));
}

void TApiTemplateDesignView::EditBizFormula()
{
    // The formula editor works on the proxy template, so the names typed in the tree have to be
    // written there first.
    SyncTemplate();
    InitDataSpecHelper();
    TOrviAPIBizFormulaViewController controller(ApiTemplate().BizFormula());
    controller.InitParam(&ApiTemplate(), CreateBizPageService(), DataSpecHelper(), nullptr);
    TBizFormulaManageView::Execute(controller);
    // Set whatever the dialog's outcome, since the sync above may already have altered the
    // template.
    SetIsChanged(true);
}
