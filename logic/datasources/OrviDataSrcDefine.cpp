/*
 * Implements the data source definitions: saving each to a JSON object, reading it back, copying
 * it and cloning it. Every save or read in the class chain first calls the one of its base class
 * and then handles its own keys, so one JSON object collects the settings of all levels. Reading
 * tolerates a null or non-object node and falls back to defaults instead of failing. Assign()
 * takes a base pointer and uses dynamic_cast to find out what it can copy, while Clone() returns a
 * new object that the caller owns.
 */
#include "OrviDataSrcDefine.h"

#include "OrviDataSrcDefine_p.h"
#include "OrviException.h"

namespace OrviDataSrcDefineP {

// The one table used for both directions, reading in ButtonOf() and writing in WordOf(). A button
// added to the enum needs a row here too, otherwise saving it throws.
inline constexpr TOrviEnumName<TOrviMsgDlgBtn> ButtonWords[] = {
    {mbYes, u"yes"},       {mbNo, u"no"},           {mbOK, u"ok"},     {mbCancel, u"cancel"},
    {mbAbort, u"abort"},   {mbRetry, u"retry"},     {mbIgnore, u"ignore"}, {mbAll, u"all"},
    {mbNoToAll, u"noToAll"}, {mbYesToAll, u"yesToAll"}, {mbHelp, u"help"}, {mbClose, u"close"},
};

inline constexpr TOrviEnumName<TOrviPromptType> PromptWords[] = {
    {lptInformation, u"info"}, {lptWarning, u"warning"}, {lptError, u"error"}};

// The null test comes first, so callers may pass an empty pointer. They use the answer as a guard
// before they touch the node.
bool IsObject(const plat::JsonPtr &AJson)
{
    return AJson && AJson->IsKind(plat::TJsonKind::Object);
}

TOrviMsgDlgBtn ButtonOf(const QString &AWord)
{
    // A word that is missing or unknown becomes mbYes, so reading never fails over a button,
    // unlike writing.
    return NameToEnumDef(ButtonWords, AWord, mbYes);
}

QString WordOf(TOrviMsgDlgBtn AButton)
{
    const QString word = EnumToName(ButtonWords, AButton);
    // An empty word means that the table has no row for the button. Throwing keeps a word that
    // could not be read back as the same button out of the saved data.
    if (word.isEmpty())
        throw EOrviNotHandleEnumException<TOrviMsgDlgBtn>(QStringLiteral("保存按钮"), AButton, OrviMsgDlgBtnNames);
    return word;
}

} // namespace OrviDataSrcDefineP

plat::JsonPtr TOrviDataSrcDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(SrcTypeKey(), SrcType());
    // The optional keys are written only when they carry something. ReadFromJson() turns a missing
    // key into the same empty or false value, so nothing is lost by leaving them out.
    if (!Filter().isEmpty())
        result->SetString(QStringLiteral("filter"), Filter());
    if (IsComposeMultiRecAsOne())
        result->SetBoolean(QStringLiteral("isComposeMultiRecAsOne"), true);
    return result;
}

void TOrviDataSrcDefine::ReadFromJson(const plat::JsonPtr &ASrcObjJo)
{
    const bool present = OrviDataSrcDefineP::IsObject(ASrcObjJo);
    // Both setters run even without an object, so an instance that is read a second time does not
    // keep the filter or flag of the first read.
    SetFilter(present ? ASrcObjJo->GetString(QStringLiteral("filter")) : QString());
    SetIsComposeMultiRecAsOne(present && ASrcObjJo->GetBoolean(QStringLiteral("isComposeMultiRecAsOne")));
}

void TOrviDataSrcDefine::Assign(const TOrviDataSrcDefine *ASrc)
{
    if (!ASrc)
        return;
    SetFilter(ASrc->Filter());
    SetIsComposeMultiRecAsOne(ASrc->IsComposeMultiRecAsOne());
}

plat::JsonPtr TOrviConstantDataSrcDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviCommDataSrcDefine::SaveToJson();
    // Multiple selection has a meaning only together with the dialog, so the two keys appear
    // together or not at all.
    if (IsShowDlg) {
        result->SetBoolean(QStringLiteral("isMultiSelect"), IsMultiSelect);
        result->SetBoolean(QStringLiteral("isShowDialog"), true);
    }
    // The base class writes this key only when the flag is true. Here it is set in both cases, so
    // the saved object states false explicitly as well.
    result->SetBoolean(QStringLiteral("isComposeMultiRecAsOne"), IsComposeMultiRecAsOne());
    return result;
}

void TOrviConstantDataSrcDefine::ReadFromJson(const plat::JsonPtr &ASrcObjJo)
{
    TOrviCommDataSrcDefine::ReadFromJson(ASrcObjJo);
    const bool present = OrviDataSrcDefineP::IsObject(ASrcObjJo);
    IsShowDlg = present && ASrcObjJo->GetBoolean(QStringLiteral("isShowDialog"));
    // This depends on the line before it: IsShowDlg can be true only if the object is present, so
    // the node is not touched when it is null. It also forces the flag to false whenever the
    // dialog is off.
    IsMultiSelect = IsShowDlg && ASrcObjJo->GetBoolean(QStringLiteral("isMultiSelect"));
}

void TOrviConstantDataSrcDefine::Assign(const TOrviDataSrcDefine *ASrc)
{
    // A source of another class, or null, leaves this object completely unchanged: not even the
    // filter is taken, because the base Assign() runs only after this test.
    const auto *source = dynamic_cast<const TOrviConstantDataSrcDefine *>(ASrc);
    if (!source)
        return;
    TOrviCommDataSrcDefine::Assign(source);
    IsMultiSelect = source->IsMultiSelect;
    IsShowDlg = source->IsShowDlg;
}

plat::JsonPtr TOrviSelfData::SaveToJson() const
{
    plat::JsonPtr result = TOrviConstantDataSrcDefine::SaveToJson();
    result->SetString(QStringLiteral("className"), ObjClassName);
    result->SetString(QStringLiteral("path"), ObjClassPath);
    result->SetBoolean(QStringLiteral("isIncludeHideRow"), IsIncludeHideRow);
    return result;
}

void TOrviSelfData::ReadFromJson(const plat::JsonPtr &ASrcObjJo)
{
    TOrviConstantDataSrcDefine::ReadFromJson(ASrcObjJo);
    const bool present = OrviDataSrcDefineP::IsObject(ASrcObjJo);
    // Each field is set whether or not the object is present, so a failed read ends with empty
    // names and a false flag, not with a mixture of old and new values.
    ObjClassName = present ? ASrcObjJo->GetString(QStringLiteral("className")) : QString();
    ObjClassPath = present ? ASrcObjJo->GetString(QStringLiteral("path")) : QString();
    IsIncludeHideRow = present && ASrcObjJo->GetBoolean(QStringLiteral("isIncludeHideRow"));
}

void TOrviSelfData::Assign(const TOrviDataSrcDefine *ASrc)
{
    const auto *source = dynamic_cast<const TOrviSelfData *>(ASrc);
    if (!source)
        return;
    TOrviConstantDataSrcDefine::Assign(source);
    ObjClassName = source->ObjClassName;
    ObjClassPath = source->ObjClassPath;
    IsIncludeHideRow = source->IsIncludeHideRow;
}

std::unique_ptr<TOrviDataSrcDefine> TOrviSelfData::Clone() const
{
    // *this has the static type of the class the method is written in, so a derived class that has
    // to clone as itself needs its own override, as the classes below have.
    return OrviCloneDataSrc(*this);
}

bool TOrviSelfData::IsSame(const TOrviDataSrcDefine *ADataSrc) const
{
    const auto *other = dynamic_cast<const TOrviSelfData *>(ADataSrc);
    // Two definitions match on type and class name, both without regard to case, so "Order" and
    // "order" are the same. Path, filter and the hidden-row flag do not count. An empty class name
    // matches nothing, not even the object itself, and a null or foreign source gives false.
    return other && !ObjClassName.isEmpty() && SrcType().compare(other->SrcType(), Qt::CaseInsensitive) == 0 &&
           ObjClassName.compare(other->ObjClassName, Qt::CaseInsensitive) == 0;
}

std::unique_ptr<TOrviDataSrcDefine> TOrviClipboardData::Clone() const
{
    return OrviCloneDataSrc(*this);
}

std::unique_ptr<TOrviDataSrcDefine> TOrviEventDataSrcDefine::Clone() const
{
    return OrviCloneDataSrc(*this);
}

TOrviMsgDlgButtonDefine *TOrviMsgDlgButtonDefineList::AddItem(TOrviMsgDlgBtn ABtn, const QString &AValue)
{
    // The list takes ownership, and the returned pointer is valid only as long as the item stays
    // in it. A button that is already in the list is added a second time, not replaced.
    TOrviMsgDlgButtonDefine *item = Add(std::make_unique<TOrviMsgDlgButtonDefine>());
    item->Btn = ABtn;
    item->Value = AValue;
    return item;
}

void TOrviMsgDlgButtonDefineList::Assign(const TOrviMsgDlgButtonDefineList &ASrc)
{
    Clear();
    // Builds new items from the values, so the two lists share nothing and either can be changed
    // or cleared alone.
    for (const TOrviMsgDlgButtonDefine *item : ASrc)
        AddItem(item->Btn, item->Value);
}

TOrviMsgDlgButtonDefine *TOrviMsgDlgButtonDefineList::FindBtnDefine(TOrviMsgDlgBtn ABtn) const
{
    // If a button was added more than once, the first entry is the one that counts.
    for (TOrviMsgDlgButtonDefine *item : *this)
        if (item->Btn == ABtn)
            return item;
    return nullptr;
}

TOrviMsgDlgBtns TOrviMsgDlgButtonDefineList::GetDlgBtns() const
{
    TOrviMsgDlgBtns result = 0;
    // Each button sets the bit at the position of its enum value: values 0 and 2 give 1 | 4 = 5.
    // Duplicates set the same bit again, and an empty list gives 0. The enum values must stay
    // below the bit width of the mask.
    for (const TOrviMsgDlgButtonDefine *item : *this)
        result |= TOrviMsgDlgBtns(1u << item->Btn);
    return result;
}

TOrviPromptType TOrviMessageDlgDataSrcDefine::GetPromptType(const QString &AValue)
{
    for (const auto &entry : OrviDataSrcDefineP::PromptWords)
        if (AValue == QStringView(entry.Name.data(), qsizetype(entry.Name.size())))
            return entry.Value;
    return lptInformation;
}

QString TOrviMessageDlgDataSrcDefine::GetPromptTypeStr(TOrviPromptType APromptType)
{
    return EnumToName(OrviDataSrcDefineP::PromptWords, APromptType);
}

void TOrviMessageDlgDataSrcDefine::SavePropInfoTo(const plat::JsonPtr &AParentJson) const
{
    AParentJson->SetString(QStringLiteral("msg"), Msg);
    AParentJson->SetString(QStringLiteral("viewCaption"), ViewCaption);
    AParentJson->SetString(QStringLiteral("promptType"), GetPromptTypeStr(PromptType));
    plat::JsonPtr buttons = plat::TJsonNode::Array();
    for (const TOrviMsgDlgButtonDefine *item : FBtnList) {
        plat::JsonPtr button = plat::TJsonNode::Object();
        // WordOf() throws for a button without a word. By then the parent object already holds the
        // message, caption and prompt type, so a caller that catches the exception should discard
        // the object.
        button->SetString(QStringLiteral("type"), OrviDataSrcDefineP::WordOf(item->Btn));
        button->SetString(QStringLiteral("value"), item->Value);
        buttons->Append(button);
    }
    AParentJson->Set(QStringLiteral("btnList"), buttons);
    AParentJson->SetString(QStringLiteral("defBtn"), OrviDataSrcDefineP::WordOf(DefBtn));
}

plat::JsonPtr TOrviMessageDlgDataSrcDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviCommDataSrcDefine::SaveToJson();
    SavePropInfoTo(result);
    return result;
}

void TOrviMessageDlgDataSrcDefine::ReadFromJson(const plat::JsonPtr &ASrcObjJo)
{
    TOrviCommDataSrcDefine::ReadFromJson(ASrcObjJo);
    // Runs before the object test, so a null or non-object node also ends in the cleared state,
    // and the loop below, which only appends, does not start on top of old buttons.
    Clear();
    if (!OrviDataSrcDefineP::IsObject(ASrcObjJo))
        return;
    const plat::TJsonNode &json = *ASrcObjJo;
    Msg = json.GetString(QStringLiteral("msg"));
    ViewCaption = json.GetString(QStringLiteral("viewCaption"));
    PromptType = GetPromptType(json.GetString(QStringLiteral("promptType")));
    // Elements that are not objects are skipped, while an object with an unknown type still
    // becomes a button, namely mbYes with its stored value. The order in the array becomes the
    // order in the list.
    if (const plat::JsonPtr buttons = json.Get(QStringLiteral("btnList")))
        for (const plat::JsonPtr &button : buttons->Elements())
            if (button->IsKind(plat::TJsonKind::Object))
                FBtnList.AddItem(OrviDataSrcDefineP::ButtonOf(button->GetString(QStringLiteral("type"))),
                                 button->GetString(QStringLiteral("value")));
    DefBtn = OrviDataSrcDefineP::ButtonOf(json.GetString(QStringLiteral("defBtn")));
}

void TOrviMessageDlgDataSrcDefine::Assign(const TOrviDataSrcDefine *ASrc)
{
    const auto *source = dynamic_cast<const TOrviMessageDlgDataSrcDefine *>(ASrc);
    if (!source)
        return;
    FBtnList.Assign(source->FBtnList);
    DefBtn = source->DefBtn;
    PromptType = source->PromptType;
    Msg = source->Msg;
    ViewCaption = source->ViewCaption;
}

std::unique_ptr<TOrviDataSrcDefine> TOrviMessageDlgDataSrcDefine::Clone() const
{
    return OrviCloneDataSrc(*this);
}

void TOrviExcelColMap::Assign(const TOrviExcelColMap &ASrc)
{
    Clear();
    // Each item is copied into a new one owned by this map, so later edits to the source's columns
    // do not show here.
    for (const TOrviExcelColMapItem *item : ASrc)
        Add(std::make_unique<TOrviExcelColMapItem>(*item));
}

plat::JsonPtr TOrviExcelDataSrcDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviCommDataSrcDefine::SaveToJson();
    result->SetInteger(QStringLiteral("startRow"), StartRow);
    plat::JsonPtr columns = plat::TJsonNode::Array();
    // The columns are written as an array, which keeps their order; ReadFromJson() adds them back
    // in the same order.
    for (const TOrviExcelColMapItem *item : FColMap) {
        plat::JsonPtr column = plat::TJsonNode::Object();
        column->SetString(QStringLiteral("col"), item->ColTitle);
        column->SetInteger(QStringLiteral("fieldType"), item->FieldType);
        column->SetString(QStringLiteral("fieldCaption"), item->FieldCaption);
        columns->Append(column);
    }
    result->Set(QStringLiteral("colMap"), columns);
    if (!FileName.isEmpty())
        result->SetString(QStringLiteral("fileName"), FileName);
    return result;
}

void TOrviExcelDataSrcDefine::ReadFromJson(const plat::JsonPtr &ASrcObjJo)
{
    TOrviCommDataSrcDefine::ReadFromJson(ASrcObjJo);
    FColMap.Clear();
    // The default is set before anything can return, so row 2 applies to a missing object as well
    // as to a missing or null startRow. With {"startRow":5} the value becomes 5.
    StartRow = 2;
    if (!OrviDataSrcDefineP::IsObject(ASrcObjJo))
        return;
    const plat::TJsonNode &json = *ASrcObjJo;
    if (const plat::JsonPtr startRow = json.Get(QStringLiteral("startRow")); startRow && !startRow->IsNull())
        StartRow = std::int32_t(startRow->AsInteger());
    const plat::JsonPtr columns = json.Get(QStringLiteral("colMap"));
    // Anything but an array leaves the map empty, since it was cleared above.
    if (columns && columns->IsKind(plat::TJsonKind::Array)) {
        for (const plat::JsonPtr &column : columns->Elements()) {
            std::unique_ptr<TOrviExcelColMapItem> item = TOrviExcelColMap::CreateItem();
            item->ColTitle = column->GetString(QStringLiteral("col"));
            // Given a value in advance, so that the conversion below has a defined number to work
            // on even if ReadInteger() stores nothing.
            std::int64_t type = lftInteger;
            column->ReadInteger(QStringLiteral("fieldType"), type);
            item->FieldType = OrviFieldTypeOf(type);
            item->FieldCaption = column->GetString(QStringLiteral("fieldCaption"));
            // The item is filled before it is moved into the map; after the move the local pointer
            // is null and must not be used.
            FColMap.Add(std::move(item));
        }
    }
    json.ReadString(QStringLiteral("fileName"), FileName);
}

void TOrviExcelDataSrcDefine::Assign(const TOrviDataSrcDefine *ASrc)
{
    // The base part is handed over before the class is tested, in contrast to the constant and
    // self data definitions above. A source that is no Excel definition therefore still reaches
    // the base Assign(), and only the three Excel fields are left alone.
    TOrviCommDataSrcDefine::Assign(ASrc);
    const auto *source = dynamic_cast<const TOrviExcelDataSrcDefine *>(ASrc);
    if (!source)
        return;
    StartRow = source->StartRow;
    FColMap.Assign(source->FColMap);
    FileName = source->FileName;
}

std::unique_ptr<TOrviDataSrcDefine> TOrviExcelDataSrcDefine::Clone() const
{
    return OrviCloneDataSrc(*this);
}
