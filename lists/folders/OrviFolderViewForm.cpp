/*
 * Keeps an editable copy of one folder's page skin next to the folder's record, and offers that
 * skin to a property editor as three JSON parts: folder, toolbar and left bar. The form builds the
 * skin from the record's style column on first use, and every later read, edit and export works on
 * that one object. The property support class passes part values between the editor and the form
 * and reports each applied change. Edits reach the record and the skin manager's cached skin when
 * the commit JSON is built. The property table near the top defines the tree that registration
 * hands to the editor.
 */
#include "OrviFolderViewForm.h"

#include "OrviAppNavigateSkin.h"
#include "OrviCatalogTree.h"
#include "OrviClassPtyRegisterHelper.h"
#include "OrviDataRow.h"
#include "OrviException.h"
#include "OrviFieldType.h"
#include "OrviFolderSkin.h"
#include "OrviRangeForm.h"
#include "OrviSuperObjHelper.h"
#include "OrviToolbarSkin.h"

#include <JsonNode.h>

#include <vector>

namespace OrviFolderFormImpl {

const QString StyleDataColumn = QStringLiteral("m_style_file_data");
// These three names must equal the top-level names in FolderStyleProps: GetPropertyValue and
// SetPropertyValue compare against them, and a name that matches none reads as empty and has its
// edits ignored.
const QString FolderPart = QStringLiteral("folder");
const QString ToolbarPart = QStringLiteral("toolbar");
const QString LeftBarPart = QStringLiteral("leftBar");

// A registered property: name, caption, editor type and members. The font
// name has no type number of its own: FontNameType marks it.
struct TFolderStyleProp
{
    // The pointers are stored as they are, so the text must live as long as the static table;
    // string literals do.
    const char16_t *Name;
    const char16_t *Caption;
    int Type;
    // Stays empty for a leaf, which is what ends the recursion in AddFolderStyleSubs.
    std::vector<TFolderStyleProp> Subs = {};
};

// Negative so that it cannot equal one of the type numbers below; AddFolderStyleSubs catches it
// before it could reach AddProperty.
constexpr int FontNameType = -1;
constexpr int GroupType = 7, HeadingType = 9, ColorType = 10001, TextType = 1, IntType = 2, BoolType = 3;

TFolderStyleProp Padding(const char16_t *AName)
{
    return {AName, u"内边距", GroupType,
            {{u"left", u"左", IntType}, {u"right", u"右", IntType}, {u"top", u"上", IntType},
             {u"bottom", u"下", IntType}}};
}

const std::vector<TFolderStyleProp> &FolderStyleProps()
{
    static const std::vector<TFolderStyleProp> props{
        {u"folder", u"文件夹", GroupType,
         {{u"body.background-color", u"背景颜色", ColorType},
          {u"body.background-image", u"背景图片", TextType},
          {u"body.color", u"文本颜色", ColorType},
          Padding(u"body.padding"),
          {u"vFolder", u"瓷片", HeadingType,
           {{u"notActive.background-color", u"正常颜色", ColorType},
            {u"hover.background-color", u"高亮颜色", ColorType},
            {u"pushed.background-color", u"按下颜色", ColorType},
            {u"active.background-color", u"选中颜色", ColorType}}}}},
        {u"toolbar", u"工具栏", GroupType,
         {{u"height", u"高度", IntType},
          {u"body.color", u"文本颜色", ColorType},
          {u"body.font-family", u"字体名称", FontNameType},
          {u"body.font-size", u"字体大小", IntType},
          {u"vToolbarBoder", u"边框", HeadingType,
           {{u"border.bottom.background-color", u"颜色", ColorType}, {u"border.bottom.width", u"宽度", IntType}}},
          {u"vBtn", u"按钮", HeadingType,
           {{u"notActive.background-color", u"正常颜色", ColorType},
            {u"hover.background-color", u"高亮颜色", ColorType},
            {u"pushed.background-color", u"按下颜色", ColorType}}}}},
        {u"leftBar", u"左测导航目录", GroupType,
         {{u"searchBar.height", u"搜索栏高度", IntType},
          {u"searchBar.visible", u"搜索栏可视化", BoolType},
          {u"splitter.background-color", u"分格条颜色", ColorType},
          {u"splitter.width", u"分格条宽度", IntType},
          {u"tree.body.background-color", u"背景颜色", ColorType},
          {u"tree.body.background-image", u"背景图片", TextType},
          {u"tree.body.color", u"文本颜色", ColorType},
          {u"tree.body.font-family", u"字体名称", FontNameType},
          {u"tree.body.font-size", u"字体大小", IntType},
          {u"tree.body.defaultRowHeight", u"默认行高", IntType},
          Padding(u"tree.body.padding"),
          {u"vTreeNode", u"目录节点", HeadingType,
           {{u"tree.node.background-color", u"正常颜色", ColorType},
            {u"tree.parent-node.background-color", u"父节点背景颜色", ColorType},
            {u"tree.parent-node.color", u"父节点文本颜色", ColorType},
            {u"tree.hover.background-color", u"高亮颜色", ColorType},
            {u"tree.active.background-color", u"选中颜色", ColorType}}}}}};
    return props;
}

// Registers depth first: AddProperty returns the register of the new property, and that becomes
// the owner of its members. For the toolbar, vToolbarBoder is added first, then
// border.bottom.width is added to what that call returned. A font name entry goes through the
// helper instead, so Subs given to it would be skipped.
void AddFolderStyleSubs(IClassPtyRegister *AOwner, const std::vector<TFolderStyleProp> &ASubs)
{
    for (const TFolderStyleProp &sub : ASubs) {
        const QString name = QString::fromUtf16(sub.Name), caption = QString::fromUtf16(sub.Caption);
        if (sub.Type == FontNameType) {
            TOrviClassPtyRegisterHelper::AddFontNameProp(AOwner, name, caption);
            continue;
        }
        AddFolderStyleSubs(AOwner->AddProperty(name, caption, sub.Type, false), sub.Subs);
    }
}

} // namespace OrviFolderFormImpl

using namespace OrviFolderFormImpl;

namespace OrviFolderView {

// Both arguments are kept by reference, so the skin manager and the catalogue node must outlive
// the form.
TOrviFolderForm::TOrviFolderForm(TOrviFolderSkinManager &ASkinManager, TOrviCatalogNode &ACatalogNode)
    : FSkinManager(ASkinManager), FCatalogNode(ACatalogNode)
{
}

TOrviFolderForm::~TOrviFolderForm() = default;

TOrviFolderPageSkin &TOrviFolderForm::PageSkin() const
{
    // Built once and then kept, so the record has to be loaded before the first call: a later
    // change to the style column is not picked up here.
    if (!FPageSkin) {
        const TOrviFormDeltDataTable *master = FindMasterDataTable();
        const int column = master ? master->FindDataColumnIndex(StyleDataColumn) : -1;
        // A missing table, column or row gives an empty style text instead of an error; index 0 is
        // a valid column, only a negative one means not found.
        const QString style = column >= 0 && DataRow() ? DataRow()->GetAsString(column) : QString();
        FPageSkin = FSkinManager.BuildSkin(FCatalogNode, style);
    }
    return *FPageSkin;
}

QString TOrviFolderForm::FolderData() const
{
    return PageSkin().FolderListView().SaveToJson()->AsJson(plat::TJsonForm::Compact);
}

QString TOrviFolderForm::ToolbarData() const
{
    return PageSkin().ToolBar().SaveToJson()->AsJson(plat::TJsonForm::Compact);
}

QString TOrviFolderForm::LeftBarData() const
{
    return PageSkin().LeftBar().SaveToJson()->AsJson(plat::TJsonForm::Compact);
}

// Changes the skin in memory only; the style column keeps its old text until UpdateStyleDataJo
// runs.
void TOrviFolderForm::SetFolderData(const QString &AValue)
{
    PageSkin().FolderListView().LoadFromJson(AValue);
}

void TOrviFolderForm::SetToolbarData(const QString &AValue)
{
    PageSkin().ToolBar().LoadFromJson(AValue);
}

void TOrviFolderForm::SetLeftBarData(const QString &AValue)
{
    PageSkin().LeftBar().LoadFromJson(AValue);
}

// The property editor reads this design form, while its edits come back through SetFolderData.
QString TOrviFolderForm::GetFolderDesignData() const
{
    return PageSkin().FolderListView().SaveToDesignJson()->AsJson(plat::TJsonForm::Compact);
}

QString TOrviFolderForm::GetLeftBarDesignData() const
{
    return PageSkin().LeftBar().SaveToDesignJson()->AsJson(plat::TJsonForm::Compact);
}

// The rows are the form's data, which a const form still lets its callers change.
void TOrviFolderForm::UpdateStyleDataJo(const plat::JsonPtr &AStyleDataJo) const
{
    TOrviFormDeltDataTable *master = FindMasterDataTable();
    TOrviDataRow *row = DataRow();
    if (!master || !row)
        RaiseOrviError(QStringLiteral("加载表单时没有模板信息"));
    int column = master->FindDataColumnIndex(StyleDataColumn);
    // A record may come without the style column. It is then added and looked up again for its
    // index, and the existing row is lengthened before SetAsString writes to that index.
    if (column < 0) {
        master->AddColumn(StyleDataColumn, lftString);
        column = master->FindDataColumnIndex(StyleDataColumn);
        row->AutoLength();
    }
    // A null skin is stored as empty text.
    row->SetAsString(column, AStyleDataJo ? AStyleDataJo->AsJson(plat::TJsonForm::Compact) : QString());
}

void TOrviFolderForm::SaveToFile(const QString &AFileName) const
{
    // Writes the skin as edited so far, including changes not yet in the record.
    TOrviSuperObjHelper::SaveToFile(PageSkin().SaveToJson(), AFileName);
}

// More than a conversion: it first copies the three edited parts into the manager's cached skin
// for this node, then stores the whole skin in the style column.
plat::JsonPtr TOrviFolderForm::ToCommitJson() const
{
    TOrviFolderPageSkin &cached = FSkinManager.GetSkin(FCatalogNode);
    TOrviFolderPageSkin &edited = PageSkin();
    edited.SaveLeftBar(cached.LeftBar());
    edited.SaveFolderListView(cached.FolderListView());
    edited.SaveToolbar(cached.ToolBar());
    UpdateStyleDataJo(edited.SaveToJson());
    // The row exists here, because UpdateStyleDataJo raises without one. It is marked as modified
    // before the base class builds the JSON from the form.
    DataRow()->SetState(ldsModify);
    return TOrviMasterForm::ToCommitJson();
}

const TOrviClassRecord TOrviFolderStylePropSupport::Class{"TOrviFolderStylePropSupport", nullptr,
                                                          &TOrviFolderStylePropSupport::RegisterClass};

void TOrviFolderStylePropSupport::RegisterClass(IClassInfoRegister *AInfo)
{
    // Top-level types go straight to AddProperty, so FontNameType works only below this level.
    for (const TFolderStyleProp &prop : FolderStyleProps())
        AddFolderStyleSubs(AInfo->AddProperty(QString::fromUtf16(prop.Name), QString::fromUtf16(prop.Caption),
                                              prop.Type, false),
                           prop.Subs);
}

TOrviVariant TOrviFolderStylePropSupport::GetPropertyValue(const QString &AName)
{
    if (!FFolderData)
        return {};
    if (AName == LeftBarPart)
        return FFolderData->GetLeftBarDesignData();
    if (AName == FolderPart)
        return FFolderData->GetFolderDesignData();
    // The toolbar is read in its saved form; the other two parts use their design form.
    if (AName == ToolbarPart)
        return FFolderData->ToolbarData();
    return {};
}

void TOrviFolderStylePropSupport::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (!FFolderData)
        return;
    if (AName == LeftBarPart)
        FFolderData->SetLeftBarData(AValue.ToText());
    else if (AName == FolderPart)
        FFolderData->SetFolderData(AValue.ToText());
    else if (AName == ToolbarPart)
        FFolderData->SetToolbarData(AValue.ToText());
    else
        return;
    // Reached only after a part has taken the new value, so a handler that reads the skin sees the
    // change; unknown names have returned above.
    if (OnPropChanged)
        OnPropChanged(*this, AName, AValue);
}

} // namespace OrviFolderView

void RegisterFolderStyleProperties()
{
    // The lookup keeps a repeated call from registering the class twice.
    if (!TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(&OrviFolderView::TOrviFolderStylePropSupport::Class))
        RegisterPropertyClass(&OrviFolderView::TOrviFolderStylePropSupport::Class, QStringLiteral("OrviFolder"),
                              QStringLiteral("文件夹样式定义"), QString());
}
