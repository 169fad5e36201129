// The rows the program's start leaves in every registry, compared with the
// rows written out in ModuleRegistrationRows.cpp. The start runs once per
// process, so each check runs in a fresh child process and reports there
// what is missing, extra or out of place, by row.

#include "ModuleRegistrationRows.h"

#include "CellClassManager.h"
#include "DockSheetUnitView.h"
#include "Exception.h"
#include "GxCellEditor.h"
#include "GxGridClassRegistry.h"
#include "GxGridCopyDataObject.h"
#include "GxGridCursors.h"
#include "GxGridPasteFromClipboard.h"
#include "GxGridShapes.h"
#include "GxShapeClipboard.h"
#include "JsonNode.h"
#include "LogicRegistration.h"
#include "OneGridPageLayout.h"
#include "OrviBaseShapeFormView.h"
#include "OrviBizContentProcess.h"
#include "OrviBizObjectSetRender.h"
#include "OrviBPMNDataBase.h"
#include "OrviBPMNRegister.h"
#include "OrviCodeFunction.h"
#include "OrviChiefApp.h"
#include "OrviCtrlEditor.h"
#include "OrviCustomMsg.h"
#include "OrviDataSpecHelper.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviDeviceDefine.h"
#include "OrviError.h"
#include "OrviFixedClientFormulaHook.h"
#include "OrviFormAttachmentFiller.h"
#include "OrviFormCtrlDefineRegister.h"
#include "OrviFormParamValueBuilder.h"
#include "OrviFormStateProcedures.h"
#include "OrviFormTemplateDesignerView.h"
#include "OrviImportDataToBizGridHelper.h"
#include "OrviInputConfig.h"
#include "OrviLocalPages.h"
#include "OrviLoginClient.h"
#include "OrviMainApp.h"
#include "OrviModules.h"
#include "OrviProcessExecutorConfigViewIntf.h"
#include "OrviProcedureRegister.h"
#include "OrviProcedureViewRegister.h"
#include "OrviPtysRegister.h"
#include "OrviSeriesRegiester.h"
#include "OrviShellStart.h"
#include "OrviSheetInfo.h"
#include "OrviSystemBtnList.h"
#include "OrviUserFormController.h"
#include "OrviUserFormGridCell.h"
#include "OrviViewHooks.h"
#include "OrviVipLoginHooks.h"
#include "SpTBXSkinManager.h"
#include "UserTemplateInfoView.h"

#include <QtCore/QFileInfo>
#include <QtGui/QCursor>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <functional>
#include <map>
#include <typeinfo>

namespace moduleregistrationstest {

// The class name without the namespace of its unit.
QString Demangled(const char *AName)
{
    // A status other than 0 means the name could not be read, and the raw name is used instead.
    // The demangler allocates its answer with malloc, hence the free below, which does nothing for
    // a null pointer.
    int status = 0;
    char *name = abi::__cxa_demangle(AName, nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 ? name : AName);
    std::free(name);
    // Takes the part after the last "::", so "unit::TFoo" becomes "TFoo" and a name without a
    // namespace stays whole.
    return result.section(u"::"_qs, -1);
}

// For a class with virtual methods typeid looks at the object itself, so an object handed over as
// its base type is named by its real class.
template <class T>
QString ClassOf(const T &AObject)
{
    return Demangled(typeid(AObject).name());
}

QString Quoted(const QString &AText)
{
    // The quotes keep an empty text visible as "" and show where a caption with spaces ends.
    return u'"' + AText + u'"';
}

// The first word of each row: the key a keyed registry is asked for.
QStringList Keys(const QStringList &ARows)
{
    // A row such as "saveForm → TOrviSaveFormProcedure ..." gives "saveForm", and a row without a
    // space is its own key. A key that itself holds a space could not be asked for this way.
    QStringList keys;
    for (const QString &row : ARows)
        keys << row.section(u' ', 0, 0);
    return keys;
}

QStringList ContentTypeRows()
{
    // The registry holds the names without the leading T, so "UserFormView" is written as
    // "TUserFormView" to match the expected rows.
    QStringList rows;
    for (const TOrviViewClass &viewClass : TOrviContentTypeMapViewRegister::ViewClasses())
        rows << viewClass.ContentType + u" → T"_qs + viewClass.Name;
    return rows;
}

// Takes the register as a parameter so that the program's own and the ones a test fills are
// written out alike. The old name and the developer mark are added only where they apply, so a
// change of either alters the row and shows up as a missing and an extra one.
QStringList KindRows(const TOrviProcedureRegister &AKinds)
{
    QStringList rows;
    for (int i = 0; i < AKinds.Count(); ++i) {
        const TOrviProcedureRegisterItem &item = AKinds.Items(i);
        // The class name is asked of a procedure made for the purpose, so each registered class
        // must be able to create one here.
        QString row = item.ProcedureName + u" → "_qs + item.ProcedureClass.Create()->ClassName() + u' ' +
                      Quoted(item.ProcedureCaption) + u' ' + Quoted(item.GroupName);
        if (item.OldProcedureName())
            row += u" old "_qs + Quoted(*item.OldProcedureName());
        // The developer switch is off in tests.
        if (!item.Visible)
            row += u" developer only"_qs;
        rows << row;
    }
    return rows;
}

QStringList ProcedureViewRows()
{
    QStringList rows;
    // Handed to each view as it is made, so it is declared before the loop and outlives them.
    // Being a widget, it needs the application object to exist first.
    QWidget owner;
    for (const auto &[procedureClass, viewClass] : TOrviProcedureViewRegister::Instance().Rows())
        rows << Demangled(procedureClass.name()) + u" → "_qs + ClassOf(*viewClass(&owner));
    return rows;
}

QStringList DataSourceRows()
{
    // Only the left side is a type that needs demangling; the registry already holds the procedure
    // class as text.
    QStringList rows;
    for (const auto &[dataSrcClass, procedureClass] : TOrviDataSrcProcedureMapList::Instance().Rows())
        rows << Demangled(dataSrcClass.name()) + u" → "_qs + procedureClass;
    return rows;
}

QStringList DeviceRows()
{
    // The list receives pointers to descriptions it does not own, and they are only read here.
    std::vector<const TOrviDeviceDefineInfo *> devices;
    TOrviSysDeviceDefineRegister::GetInstance().GetSysDeviceList(devices);
    QStringList rows;
    for (const TOrviDeviceDefineInfo *device : devices)
        rows << QStringList{device->CtrlName, Quoted(device->CtrlCaption), Quoted(device->CtrlDesc), device->DataName,
                            device->DeviceName, ClassOf(*device->BizClassCreator)}
                    .join(u' ');
    return rows;
}

QStringList PropertyClassRows()
{
    QStringList rows;
    TOrviPtyEditorsRegister::EditorsManager()->EnumClasses([&rows](TOrviClassInfo *AInfo) {
        const QStringList row{AInfo->ShapeClassName(), Quoted(AInfo->Describe()), Quoted(AInfo->Group())};
        // Prepending turns the walk round: classes met as A, B, C are listed as C, B, A. If
        // EnumClasses came to walk the other way, this would have to append instead.
        rows.prepend(row.join(u' '));
    });
    return rows;
}

QStringList BPMNRows()
{
    QStringList rows;
    // The first argument is a context passed on to the callback, which ignores it and reaches the
    // rows through its capture.
    TOrviBPMNShapeRegister::BPMNRegister().EnumBPMNType(nullptr, [&rows](void *, TOrviBPMNClassInfo *AInfo) {
        // A kind may have no data class; it is then written as "none", so that the row keeps its
        // four parts.
        const QString dataClass = AInfo->BPMNClass() ? ClassOf(*AInfo->BPMNClass()->New()) : QStringLiteral("none");
        rows.prepend(QStringList{QString::number(AInfo->BPMNType()), AInfo->IdName(), Quoted(AInfo->Describe()),
                                 dataClass}
                         .join(u' '));
    });
    return rows;
}

QStringList SheetInfoRows()
{
    // The rows hold class names alone, in index order, so two sheet infos that trade places are
    // seen only through that order.
    QStringList rows;
    for (int i = 0; i < TOrviSheetInfoRegister::Count(); ++i)
        rows << ClassOf(*TOrviSheetInfoRegister::Items(i).Create());
    return rows;
}

QStringList FormCtrlViewRows()
{
    QStringList rows;
    QWidget owner;
    // The define class carries its own plain name, so unlike the view's it is not demangled.
    for (const auto &[defineClass, viewClass] : TOrviFormCtrlDefineRegister::Instance().Rows())
        rows << QString::fromLatin1(defineClass->Name) + u" → "_qs + ClassOf(*viewClass(&owner));
    return rows;
}

// Keyed registries without a walk of their own answer for the keys asked.
QStringList ErrorTextRows(const QStringList &AExpected)
{
    // Asks only for the expected codes, so a code registered beyond them goes unseen. A code
    // without a text makes no row and is reported as missing; a code with another text is reported
    // twice, as a missing row and an extra one.
    QStringList rows;
    for (const QString &code : Keys(AExpected))
        if (const QString text = GetMsgString(code.toInt()); !text.isEmpty())
            rows << code + u' ' + text;
    return rows;
}

QStringList CodeFunctionRows(const QStringList &AExpected)
{
    QStringList rows;
    // A null answer means the name is unknown and leaves its row out. The function made for the
    // check is freed before the next name is tried.
    for (const QString &name : Keys(AExpected))
        if (const std::unique_ptr<TOrviCodeFunction> function = TOrviCodeFuncManager::CreateFunc(name))
            rows << name + u" → "_qs + ClassOf(*function);
    return rows;
}

QStringList InputTypeRows(const QStringList &AExpected)
{
    QStringList rows;
    for (const QString &type : Keys(AExpected)) {
        // The smallest definition that names a type: the key "text" would be asked as
        // {"type":"text"}. The key goes in unescaped, so it must hold no quote or backslash.
        const plat::JsonPtr define = plat::TJsonNode::Parse(u"{\"type\":\""_qs + type + u"\"}"_qs);
        if (const std::unique_ptr<TOrviInputConfig> config = TOrviInputConfigRegist::Load(define))
            rows << type + u" → "_qs + ClassOf(*config);
    }
    return rows;
}

// The keys asked for that the registry knows.
QStringList KnownKeys(const QStringList &AExpected, const std::function<bool(const QString &AKey)> &AKnows)
{
    // The row is the bare key, so the expected rows of a registry read this way must be a key and
    // no more. Any further text in them would make the row count as missing and its key as extra.
    QStringList rows;
    for (const QString &key : Keys(AExpected))
        if (AKnows(key))
            rows << key;
    return rows;
}

QStringList ChartSeriesRows(const QStringList &AExpected)
{
    return KnownKeys(AExpected,
                     [](const QString &AName) { return bool(TOrviSeriesRegiester::FindRegSeriesClass(AName)); });
}

QStringList ShapeFactoryRows(const QStringList &AExpected)
{
    // The lookup answers an unknown id by throwing. Catching that for each id lets the remaining
    // ids still be read, and the unknown one is reported as a missing row.
    QStringList rows;
    for (const QString &id : Keys(AExpected))
        try {
            rows << id + u" → "_qs + ClassOf(TGxShapeFactoryRegistry::GetFactory(id));
        } catch (const std::exception &) {
            // Not registered.
        }
    return rows;
}

QStringList DockUnitRows(const QStringList &AExpected)
{
    return KnownKeys(AExpected, &TDockSheetUnitViewRegister::IsRegistered);
}

QStringList PropertyEditorRows()
{
    QStringList rows;
    // The manager is probed by number here, over 0 to 100 and 10000 to 10010, both ends included.
    // An editor registered under a number outside these ranges is not seen until a range is
    // widened.
    for (const auto &[first, last] : {std::pair{0, 100}, std::pair{10000, 10010}})
        for (int type = first; type <= last; ++type)
            if (TOrviClassPtyEditor *editor = TOrviPtyEditorsRegister::EditorsManager()->FindEditor(type))
                rows << QString::number(type) + u' ' + ClassOf(*editor);
    return rows;
}

QStringList StreamingClassRows()
{
    QStringList rows;
    for (const auto &[kind, names] : {std::pair{"cell", CellClassNames()}, std::pair{"editor", EditorClassNames()},
                                      std::pair{"grid", GridClassNames()}})
        for (const QString &name : names)
            rows << name + u' ' + QString::fromLatin1(kind);
    return rows;
}

// The numbered cursors whose picture loads, by the program's cursor name.
QStringList CursorRows()
{
    // A cursor whose picture does not load gets no row and so is reported as missing. For one that
    // loads, the name is the file's up to its first dot in capitals: number 5 with "hand.png"
    // would give "5 CUR_HAND".
    QStringList rows;
    for (const auto &[id, file] : TGxGridCursors::Pictures())
        if (!TGxGridCursors::Get(id).pixmap().isNull())
            rows << QString::number(id) + u" CUR_"_qs + QFileInfo(QString::fromLatin1(file)).baseName().toUpper();
    return rows;
}

// The messages the program holds, by the name whose number each one is.
QStringList WindowMessageRows(const QStringList &AExpected)
{
    // Read anew at each call, because the numbers are held by the program and this list is only a
    // copy of them.
    const std::pair<const char *, plat::UINT> held[] = {
        {"SecondInstance", ShellMessages().SecondInstance},
        {"CloseByExeName", ShellMessages().CloseByExeName},
        {"FloatPage", ShellMessages().FloatPage},
        {"OrviDiscoveryMessage", OrviDiscoveryMessage()},
    };
    // Registering a message name again answers the number it already has, so an equal number
    // proves that the holder was filled under that very name. The row then tells which holder it
    // is.
    QStringList rows;
    for (const QString &name : Keys(AExpected))
        for (const auto &[holder, message] : held)
            if (message == plat::RegisterWindowMessage(name))
                rows << name + u" → "_qs + QString::fromLatin1(holder);
    return rows;
}

// The clipboard formats the shapes and the grid offer, by the format name
// their MIME types carry.
QStringList ClipboardFormatRows()
{
    // These two formats are listed by hand, so a further one has to be added here as well as to
    // the expected rows.
    QStringList rows;
    for (const QString &mimeType : {OrviShapeClipboardFormat, TGxGridCopyDataObject::BIFF8MimeType()})
        rows << GxClipboardFormatName(mimeType) + u" → "_qs + mimeType;
    return rows;
}

QStringList StepRows()
{
    QStringList rows;
    for (const TOrviModuleStep &step : TOrviModules::Steps())
        rows << step.Name;
    return rows;
}

using TRowsReader = std::function<QStringList(const QStringList &AExpected)>;

// Gives a reader that needs no keys the signature the table of readers asks for, dropping the
// expected rows. The reader is a template argument, so each one yields a plain function of its
// own.
template <QStringList (*Read)()>
QStringList Walked(const QStringList &)
{
    return Read();
}

QStringList ProgramKindRows(const QStringList &)
{
    // KindRows takes a register and so does not fit Walked; this binds it to the program's own.
    return KindRows(TOrviProcedureRegister::Instance());
}

QStringList ButtonRows(const QStringList &)
{
    return TOrviSystemBtnList::Names();
}

QStringList PageRows(const QStringList &)
{
    return LocalPageUrls();
}

QStringList SkinRows(const QStringList &)
{
    return TSpTBXSkinManager::Instance().SkinNames();
}

// The names must be spelled exactly as in the expected rows, since they are the lookup keys. A
// test below checks that each expected registry has a reader here; a reader without expected rows
// is simply not run.
const std::map<QString, TRowsReader> &Readers()
{
    static const std::map<QString, TRowsReader> readers{
        {QStringLiteral("content types"), Walked<ContentTypeRows>},
        {QStringLiteral("procedure kinds"), ProgramKindRows},
        {QStringLiteral("procedure views"), Walked<ProcedureViewRows>},
        {QStringLiteral("data sources"), Walked<DataSourceRows>},
        {QStringLiteral("system devices"), Walked<DeviceRows>},
        {QStringLiteral("property classes"), Walked<PropertyClassRows>},
        {QStringLiteral("BPMN kinds"), Walked<BPMNRows>},
        {QStringLiteral("local pages"), PageRows},
        {QStringLiteral("error texts"), ErrorTextRows},
        {QStringLiteral("system buttons"), ButtonRows},
        {QStringLiteral("code functions"), CodeFunctionRows},
        {QStringLiteral("input types"), InputTypeRows},
        {QStringLiteral("sheet infos"), Walked<SheetInfoRows>},
        {QStringLiteral("chart series"), ChartSeriesRows},
        {QStringLiteral("grid shape factories"), ShapeFactoryRows},
        {QStringLiteral("dock units"), DockUnitRows},
        {QStringLiteral("form-control views"), Walked<FormCtrlViewRows>},
        {QStringLiteral("property editors"), Walked<PropertyEditorRows>},
        {QStringLiteral("skins"), SkinRows},
        {QStringLiteral("streaming classes"), Walked<StreamingClassRows>},
        {QStringLiteral("cursors"), Walked<CursorRows>},
        {QStringLiteral("window messages"), WindowMessageRows},
        {QStringLiteral("clipboard formats"), Walked<ClipboardFormatRows>},
        {QStringLiteral("steps"), Walked<StepRows>},
    };
    return readers;
}

const TRegistryRows &Expected(const QString &ARegistry)
{
    // The name must be one from the table, because the search result is dereferenced directly.
    const std::vector<TRegistryRows> &registries = ExpectedRegistryRows();
    return *std::find_if(registries.begin(), registries.end(),
                         [&ARegistry](const TRegistryRows &ARows) { return ARows.Registry == ARegistry; });
}

// The longest run of rows both lists hold in the same order; a row of both
// outside it is out of place.
QStringList InPlace(const QStringList &AExpected, const QStringList &AActual)
{
    const qsizetype n = AExpected.size(), m = AActual.size();
    // lengths[i][j] is the length of the longest common run of the expected rows from i on and the
    // actual rows from j on. The additional last row and column stay 0 and stand for an empty
    // rest.
    std::vector<std::vector<int>> lengths(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1), 0));
    // Filled from the end, because each cell is computed from the cells below it and to its right.
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            lengths[i][j] = AExpected[i] == AActual[j] ? lengths[i + 1][j + 1] + 1
                                                       : std::max(lengths[i + 1][j], lengths[i][j + 1]);
    QStringList common;
    // Walks forward along a longest run, dropping a row from whichever list loses least; on a tie
    // the expected one goes. With A B C expected and B A C found, both choices leave 2, so A is
    // dropped, then B and C are taken, and A ends up misplaced.
    for (qsizetype i = 0, j = 0; i < n && j < m;)
        if (AExpected[i] == AActual[j]) {
            common << AExpected[i];
            ++i, ++j;
        } else if (lengths[i + 1][j] >= lengths[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    return common;
}

// One line per row that differs: missing, extra or misplaced.
QStringList Differences(const TRegistryRows &AExpected, const QStringList &AActual)
{
    // Rows are compared as whole texts and only for presence, so a row with one changed word gives
    // a missing and an extra line, and how often a row occurs is not compared.
    QStringList report;
    const QStringList &expected = AExpected.Rows;
    for (const QString &row : expected)
        if (!AActual.contains(row))
            report << u"missing: "_qs + row;
    // Keeps the found rows that are also expected, in the order found, for the comparison of order
    // below.
    QStringList actual;
    for (const QString &row : AActual)
        if (!expected.contains(row))
            report << u"extra: "_qs + row;
        else
            actual << row;
    if (AExpected.Order == TRowOrder::Registered) {
        // Both lists are cut down to the rows they share before their order is compared. Otherwise
        // a single missing or extra row could not be told apart from a shift of its neighbours.
        QStringList present;
        for (const QString &row : expected)
            if (actual.contains(row))
                present << row;
        const QStringList inPlace = InPlace(present, actual);
        // Walks the found rows, so misplaced ones are reported in the order the registry holds
        // them.
        for (const QString &row : actual)
            if (!inPlace.contains(row))
                report << u"misplaced: "_qs + row;
    }
    return report;
}

QStringList RegistryDifferences(const QString &ARegistry)
{
    const TRegistryRows &expected = Expected(ARegistry);
    // The expected rows go to the reader too, as the keyed registries have to be told what to look
    // up. A registry without a reader makes at() throw.
    return Differences(expected, Readers().at(ARegistry)(expected.Rows));
}

// The parameter is the name of a registry, which gives each one a test and a child process of its
// own. GoogleTest runs suites whose names end in DeathTest before the others.
class TRegistryRowsDeathTest : public ::testing::TestWithParam<QString>
{
};

TEST_P(TRegistryRowsDeathTest, the_start_leaves_the_rows_of_the_registry)
{
    // The registry is read inside the callback, and so in the child after its start; read out
    // here, it would show this process, where the start has not run.
    ExpectNoReportAfterStart([this] { return RegistryDifferences(GetParam()); });
}

std::vector<QString> RegistryNames()
{
    // GoogleTest asks for these names while it sets up the tests, before any test body runs, so
    // the table must be readable without the program's start.
    std::vector<QString> names;
    for (const TRegistryRows &registry : ExpectedRegistryRows())
        names.push_back(registry.Registry);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Registries, TRegistryRowsDeathTest, ::testing::ValuesIn(RegistryNames()),
                         [](const ::testing::TestParamInfo<QString> &AInfo) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "form-control views" becomes "form_control_views". The
                             // names must still differ from one another after the change.
                             QString name = AInfo.param;
                             name.replace(u' ', u'_').replace(u'-', u'_');
                             return name.toStdString();
                         });

TEST(ModuleRegistrations, every_registry_written_out_has_a_reader)
{
    // Needs no start, since only names are compared. EXPECT rather than ASSERT lets one run list
    // each registry that lacks a reader.
    for (const TRegistryRows &registry : ExpectedRegistryRows())
        EXPECT_TRUE(Readers().contains(registry.Registry)) << registry.Registry.toStdString();
}

TEST(ModuleRegistrationsDeathTest, the_steps_without_the_client_s_leave_its_rows_missing_by_name)
{
    ExpectNoReportInChild([] {
        // A copy, so that a step can be taken out without touching the program's own list.
        std::vector<TOrviModuleStep> steps = TOrviModules::Steps();
        // The step is found by its name; were it renamed, nothing would be erased, the rows would
        // all be there and the test would fail.
        std::erase_if(steps, [](const TOrviModuleStep &AStep) { return AStep.Name == u"Client"_qs; });
        TOrviModuleTable(steps).Initialize();
        const QStringList report = RegistryDifferences(QStringLiteral("content types")) +
                                   RegistryDifferences(QStringLiteral("procedure kinds"));
        // The client leaves other rows out as well, so two known ones are looked for instead of
        // comparing the whole report.
        const bool named =
            report.contains(u"missing: application/x-orvi-form+json → TUserFormView"_qs) &&
            report.contains(u"missing: saveForm → TOrviSaveFormProcedure \"保存\" \"editForm\""_qs);
        // An empty list means success to the child, so the report is returned only when a row was
        // not named, to show what was found instead.
        return named ? QStringList() : report;
    });
}

// A content type in other letter case finds its view, as a typed address in
// other case finds its local page.
QStringList CaseBlindLookupsMissed()
{
    QStringList missed;
    // The entry has to be taken by reference: the check compares addresses, and a copy would never
    // be the entry that the lookup returns.
    for (const TOrviViewClass &viewClass : TOrviContentTypeMapViewRegister::ViewClasses())
        if (TOrviContentTypeMapViewRegister::FindViewClass(viewClass.ContentType.toUpper()) != &viewClass)
            missed << viewClass.ContentType;
    if (!IsLocalPage(u"quillgrid://SETTINGS"_qs.toLower()))
        missed << u"quillgrid://SETTINGS"_qs;
    return missed;
}

TEST(ModuleRegistrationsDeathTest, lookups_after_the_start_ignore_letter_case)
{
    ExpectNoReportAfterStart(CaseBlindLookupsMissed);
}

// Kinds the designer has no view for, and old ids, which serve nothing: the
// lines of those that answer otherwise.
QStringList UnservedKindsServed()
{
    QStringList served;
    // These kinds must still exist as procedures, as the created one is dereferenced; only their
    // view is absent. The lookup is expected to throw, so going past it is what gets reported.
    for (const char *kind : {"doFormAction", "addExtraData", "designTemplate", "previewTemplate"})
        try {
            TOrviProcedureViewRegister::Instance().GetViewClass(
                *TOrviProcedureRegister::Instance().CreateProcedure(QString::fromLatin1(kind)));
            served << u"a view for "_qs + QString::fromLatin1(kind);
        } catch (const Exception &E) {
            // Another exception must not pass for the expected one, so the text is checked at its
            // start and for the words "没有找到" (not found). The prefix is spelled as the thrown
            // message has it.
            if (!E.Message().startsWith(u"PrcedureViewClass["_qs) || !E.Message().contains(u"没有找到"_qs))
                served << QString::fromLatin1(kind) + u": "_qs + E.Message();
        }
    // Here an empty pointer, not an exception, is the answer for an id that is not served.
    for (const char *oldKind : {"delForm", "delRow", "delCol"})
        if (TOrviProcedureRegister::Instance().CreateProcedure(QString::fromLatin1(oldKind)))
            served << u"a procedure for "_qs + QString::fromLatin1(oldKind);
    return served;
}

TEST(ModuleRegistrationsDeathTest, kinds_without_a_view_and_old_ids_are_served_nothing)
{
    ExpectNoReportAfterStart(UnservedKindsServed);
}

// A register of one's own, filled as the program's is.
std::unique_ptr<TOrviProcedureRegister> FilledKinds()
{
    // Separate from the program's instance, so tests can add or move rows without a start and
    // without affecting one another.
    auto kinds = std::make_unique<TOrviProcedureRegister>();
    RegisterProcedureKinds(*kinds);
    return kinds;
}

TEST(ModuleRegistrations, a_register_with_an_extra_or_a_misplaced_row_names_that_row)
{
    const TRegistryRows &expected = Expected(QStringLiteral("procedure kinds"));
    const std::unique_ptr<TOrviProcedureRegister> extra = FilledKinds();
    // Borrows the class of an existing kind, because only a row with a new name is needed. The
    // empty group appears in the expected line as "".
    extra->RegisterProcedureItem(QStringLiteral("scanCard"), TOrviClientProcedureClass::Of<TOrviSaveFormProcedure>(),
                                 QStringLiteral("刷卡"), QString());
    const std::unique_ptr<TOrviProcedureRegister> filled = FilledKinds();
    TOrviProcedureRegister misplaced;
    // Visible and the old name are set after registration, yet KindRows prints both. Without
    // copying them, such rows would differ in text and be reported as missing and extra instead of
    // misplaced.
    const auto copy = [&misplaced](const TOrviProcedureRegisterItem &AItem) {
        TOrviProcedureRegisterItem &item = misplaced.RegisterProcedureItem(
            AItem.ProcedureName, AItem.ProcedureClass, AItem.ProcedureCaption, AItem.GroupName);
        item.Visible = AItem.Visible;
        if (AItem.OldProcedureName())
            item.RegeisterOld(*AItem.OldProcedureName());
    };
    // Item 18 is saveForm, as the expected line below shows. Moved to the front, it gives the
    // order 18, 0 to 17, 19 and on; the longest common run leaves out just that row, so its
    // neighbours are not reported. A kind registered ahead of saveForm shifts this number.
    copy(filled->Items(18));
    for (int i = 0; i < filled->Count(); ++i)
        if (i != 18)
            copy(filled->Items(i));

    EXPECT_EQ(Differences(expected, KindRows(*extra)),
              QStringList{u"extra: scanCard → TOrviSaveFormProcedure \"刷卡\" \"\""_qs});
    EXPECT_EQ(Differences(expected, KindRows(misplaced)),
              QStringList{u"misplaced: saveForm → TOrviSaveFormProcedure \"保存\" \"editForm\""_qs});
    // The untouched register reports nothing, which shows that the two lines above come from the
    // changes alone.
    EXPECT_EQ(Differences(expected, KindRows(*filled)), QStringList());
}

// The hooks that lower libraries declare and the start must fill.
QStringList EmptyHooks()
{
    // Each state is read when the function is called, so the list must not be made static: one
    // test needs it before the start and another after it. A new hook needs an entry here to be
    // checked, under the name that the report should print.
    const std::pair<const char *, bool> hooks[] = {
        {"OrviViewHooks().ShowHTML", bool(OrviViewHooks().ShowHTML)},
        {"OrviViewHooks().ShowFolder", bool(OrviViewHooks().ShowFolder)},
        {"OrviViewHooks().ExecutePushCmd", bool(OrviViewHooks().ExecutePushCmd)},
        {"OrviViewHooks().SelectListForm", bool(OrviViewHooks().SelectListForm)},
        {"OrviViewHooks().CreateImageViewer", bool(OrviViewHooks().CreateImageViewer)},
        {"TOrviCtrlEditor::SetFieldViewExecute", TOrviCtrlEditor::HasFieldViewExecute()},
        {"TOrviImportDataToBizGridHelper::SetWorkbookImport", TOrviImportDataToBizGridHelper::HasWorkbookImport()},
        {"SetOrviBuildByGrid", HasOrviBuildByGrid()},
        {"TOrviFormAttachmentFiller::SetBatchUploader", TOrviFormAttachmentFiller::HasBatchUploader()},
        {"OrviUserFormControllerHooks().SimpleWorkflowProcess",
         bool(OrviUserFormControllerHooks().SimpleWorkflowProcess)},
        {"OrviUserFormControllerHooks().NameValueTableBuilder",
         bool(OrviUserFormControllerHooks().NameValueTableBuilder)},
        {"OrviUserFormControllerHooks().ExportChooser", bool(OrviUserFormControllerHooks().ExportChooser)},
        {"OrviUserFormControllerHooks().FormFileValueConverter",
         bool(OrviUserFormControllerHooks().FormFileValueConverter)},
        {"OrviUserFormCellHooks().EditBarCode", bool(OrviUserFormCellHooks().EditBarCode)},
        {"OrviUserFormCellHooks().UploadFile", bool(OrviUserFormCellHooks().UploadFile)},
        {"FixedClientFormulaHook()", bool(FixedClientFormulaHook())},
        {"TOrviTemplateDesignerHooks::FieldSelector", bool(TOrviTemplateDesignerHooks::FieldSelector)},
        {"TOrviTemplateDesignerHooks::PrivilegeEditor", bool(TOrviTemplateDesignerHooks::PrivilegeEditor)},
        {"TOrviTemplateDesignerHooks::TemplateSaveRecorder", bool(TOrviTemplateDesignerHooks::TemplateSaveRecorder)},
        {"TUserTemplateInfoView::SetAccountSelectorMaker", bool(TUserTemplateInfoView::AccountSelectorMaker())},
        {"TOrviTemplateDesignerHooks::ClientFormulaEditor", bool(TOrviTemplateDesignerHooks::ClientFormulaEditor)},
        {"TOrviTemplateDesignerHooks::FormOpener", bool(TOrviTemplateDesignerHooks::FormOpener)},
        {"TOrviTemplateDesignerHooks::BizFormulaManager", bool(TOrviTemplateDesignerHooks::BizFormulaManager)},
        {"TOrviDataSpecHelper::SetSelectViewMaker", TOrviDataSpecHelper::HasSelectViewMaker()},
        {"TOrviBaseShapeFormView::SetEventAnalyserMaker", TOrviBaseShapeFormView::HasEventAnalyserMaker()},
        {"IOrviProcessExecutorConfigView::SetMaker", IOrviProcessExecutorConfigView::HasMaker()},
        {"IOrviSortTreeView::SetMaker", IOrviSortTreeView::HasMaker()},
        {"TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory",
         TOrviMultiBizObjectSetRenderToggle::HasPivotRenderFactory()},
        {"OrviBrowserFactory()", bool(OrviBrowserFactory())},
        {"OrviMainAppHooks().BrowserMaximized", bool(OrviMainAppHooks().BrowserMaximized)},
        {"OrviMainAppHooks().StatisticsStart", bool(OrviMainAppHooks().StatisticsStart)},
        {"OrviMainAppHooks().StatisticsEnd", bool(OrviMainAppHooks().StatisticsEnd)},
        {"OrviMainAppHooks().StartMemberService", bool(OrviMainAppHooks().StartMemberService)},
        {"OrviLoginClientHooks().WhileRouting", bool(OrviLoginClientHooks().WhileRouting)},
        {"OrviLoginClientHooks().AppLogin", bool(OrviLoginClientHooks().AppLogin)},
        {"OrviLoginClientHooks().VipLogin", bool(OrviLoginClientHooks().VipLogin)},
        {"OrviVipLoginHooks().Execute", bool(OrviVipLoginHooks().Execute)},
        {"OrviVipLoginHooks().VipLogin", bool(OrviVipLoginHooks().VipLogin)},
    };
    QStringList empty;
    for (const auto &[name, filled] : hooks)
        if (!filled)
            empty << u"empty hook: "_qs + QString::fromLatin1(name);
    return empty;
}

TEST(ModuleRegistrationsDeathTest, the_start_fills_every_start_up_hook)
{
    ExpectNoReportAfterStart(EmptyHooks);
}

TEST(ModuleRegistrationsDeathTest, before_the_start_the_hooks_are_named_empty)
{
    // Shows that the check can fail: in a child without a start, an empty hook must be reported.
    // One hook set through a function stands for the rest, and the line "not named" is what makes
    // the test fail.
    ExpectNoReportInChild([] {
        return EmptyHooks().contains(u"empty hook: SetOrviBuildByGrid"_qs) ? QStringList() : QStringList{"not named"};
    });
}

} // namespace moduleregistrationstest
