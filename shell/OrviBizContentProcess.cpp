/*
 * Turns an answer's content type into the object that shows it. Registration fills two
 * process-wide lists, one of processor factories and one of view classes, and adding a view also
 * adds a processor for the same type, so that a lookup in the first list leads to the second. A
 * caller asks for a processor, lets it choose a web kernel, and then executes it. Execution either
 * builds a native view inside the container or hands the text to the web page support.
 */
#include "OrviBizContentProcess.h"

#include "ApiView.h"
#include "FileLog.h"
#include "OrviAppInfoFiler.h"
#include "OrviBizContentType.h"
#include "OrviNetResponse.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviSystemVarObject.h"
#include "OrviViewContainer.h"
#include "OrviViewHooks.h"
#include "OrviWebKernelResourseDB.h"

#include <QtCore/QPointer>

namespace OrviBizContentProcessModule {

// Both stay null until Create or the first access makes them. Free empties them again, and a later
// access would start with a new, empty register.
std::unique_ptr<TOrviBizContentProcessRegister> ProcessRegister;
std::unique_ptr<TOrviContentTypeMapViewRegister> ViewRegister;

// Makes the register on first use, so that a registration does not depend on Create having run.
// There is no lock around the test and the creation.
template <class T>
T &Instance(std::unique_ptr<T> &AInstance)
{
    if (!AInstance)
        AInstance = std::make_unique<T>();
    return *AInstance;
}

TOrviBizContentProcessRegister &Processors()
{
    return Instance(ProcessRegister);
}

TOrviContentTypeMapViewRegister &Views()
{
    return Instance(ViewRegister);
}

[[noreturn]] void RaiseDuplicate()
{
    throw EListError(QStringLiteral("Duplicates not allowed"));
}

// The class-given name followed by "1", and by another "1" while the owner
// holds a component of that name.
QString UniqueViewName(const QWidget *AOwner, const QString &AClassName)
{
    // For the class name "Foo" the first view is "Foo1", the next "Foo11"; an empty class name
    // gives "c1". A null owner ends the loop at once, since there are no siblings to clash with.
    QString name = (AClassName.isEmpty() ? QStringLiteral("c") : AClassName) + u'1';
    while (AOwner && AOwner->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        name += u'1';
    return name;
}

} // namespace OrviBizContentProcessModule

void TOrviBizContentProcessor::ChooseKernelMode(const QString &AURL, int AKernelMode)
{
    Q_UNUSED(AURL);
    Q_UNUSED(AKernelMode);
}

void TOrviBizContentProcessRegister::Create()
{
    OrviBizContentProcessModule::ProcessRegister = std::make_unique<TOrviBizContentProcessRegister>();
}

void TOrviBizContentProcessRegister::Free()
{
    OrviBizContentProcessModule::ProcessRegister.reset();
}

void TOrviBizContentProcessRegister::Add(const QString &AContentType, TOrviProcessorClass AProcessorClass)
{
    auto &list = OrviBizContentProcessModule::Processors().FContentProcessorClassList;
    // Keys are compared exactly, case included, so "text/" and "text/html" can stand side by side.
    for (const auto &entry : list)
        if (entry.first == AContentType)
            OrviBizContentProcessModule::RaiseDuplicate();
    list.emplace_back(AContentType, std::move(AProcessorClass));
}

const TOrviProcessorClass *TOrviBizContentProcessRegister::Find(const QString &AContentType)
{
    // With the keys "text/" and "text/xml", the type "text/xml;charset=utf-8" returns the
    // "text/xml" entry wherever it stands in the list, while "text/css" falls back to "text/".
    // Among several full keys that match, the one registered first wins. The pointer goes into a
    // vector, so it holds only until the next Add.
    const TOrviProcessorClass *family = nullptr;
    for (const auto &[key, processorClass] : OrviBizContentProcessModule::Processors().FContentProcessorClassList) {
        if (!AContentType.startsWith(key))
            continue;
        if (!key.endsWith(u'/'))
            return &processorClass;
        family = &processorClass;
    }
    return family;
}

std::unique_ptr<TOrviBizContentProcessor> TOrviBizContentProcessRegister::GetProcessor(const QString &AContentType)
{
    const TOrviProcessorClass *processorClass = Find(AContentType);
    if (!processorClass)
        return nullptr;
    std::unique_ptr<TOrviBizContentProcessor> processor = (*processorClass)();
    // The processor gets the whole type as asked for, not the key that matched; the view processor
    // looks its view class up by it.
    processor->InitContentType(AContentType);
    return processor;
}

bool TOrviBizContentProcessRegister::HasContentType(const QString &AContentType)
{
    return Find(AContentType) != nullptr;
}

void TOrviContentTypeMapViewRegister::Create()
{
    OrviBizContentProcessModule::ViewRegister = std::make_unique<TOrviContentTypeMapViewRegister>();
}

void TOrviContentTypeMapViewRegister::Free()
{
    OrviBizContentProcessModule::ViewRegister.reset();
}

void TOrviContentTypeMapViewRegister::Regist(const TOrviViewClass &AViewClass)
{
    auto &list = OrviBizContentProcessModule::Views().FContentTypeMapViewList;
    for (const TOrviViewClass &entry : list)
        if (entry.ContentType == AViewClass.ContentType)
            OrviBizContentProcessModule::RaiseDuplicate();
    list.push_back(AViewClass);
    // This entry is what makes GetProcessor find the view's type; without it the view class would
    // be listed but not reached from there.
    TOrviBizContentProcessRegister::Add(AViewClass.ContentType, ProcessorClassOf<TOrviBizViewContentProcessor>());
}

const TOrviViewClass *TOrviContentTypeMapViewRegister::FindViewClass(const QString &AContentType)
{
    // The loop runs to the end on purpose, so a later match replaces an earlier one. The result
    // points into a deque, whose elements stay in place when more are pushed at the back.
    const TOrviViewClass *found = nullptr;
    for (const TOrviViewClass &entry : OrviBizContentProcessModule::Views().FContentTypeMapViewList)
        if (TOrviBizContentTypeHelper::IsSameContentType(entry.ContentType, AContentType))
            found = &entry;
    return found;
}

const std::deque<TOrviViewClass> &TOrviContentTypeMapViewRegister::ViewClasses()
{
    return OrviBizContentProcessModule::Views().FContentTypeMapViewList;
}

bool TOrviContentTypeMapViewRegister::IsBizViewContentType(const QString &AContentType)
{
    return FindViewClass(AContentType) != nullptr;
}

void TOrviBizViewContentProcessor::Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                           const QString &AUrl, const QString &ABookmark,
                                           TOrviStringResponse &AResponse)
{
    const TOrviViewClass *viewClass = TOrviContentTypeMapViewRegister::FindViewClass(FContentType);
    if (!viewClass)
        throw Exception(QStringLiteral("类型[%1]未能找到对应的注册视图,请联系开发人员检查!").arg(FContentType));
    APageService.UpdateKernelMode(0);
    TOrviSystemVarObject::SingleInstance().InitUrl(AUrl);
    QWidget *owner = AContainer.GetComponent();
    // A guarded pointer, because InitView may destroy the view; it then turns null instead of
    // dangling.
    const QPointer<TOrviBaseView> view = viewClass->Create(owner);
    view->setObjectName(OrviBizContentProcessModule::UniqueViewName(owner, viewClass->Name));
    // Kept hidden until the view is loaded and aligned, so that Show at the end is what brings it
    // up.
    view->hide();
    view->setWindowFlag(Qt::FramelessWindowHint);
    AContainer.AddView(*view);
    view->InitPageService(&APageService);
    WriteLog(QStringLiteral("InitView"), TLogLevel::Info);
    view->InitView(AResponse.ContentBytes(), ABookmark);
    WriteLog(QStringLiteral("InitedView"), TLogLevel::Info);
    // Everything below uses the view, so this test has to follow InitView directly.
    if (!view)
        return;
    // An owner that is not a page window is accepted; the view then simply gets no page events.
    if (auto *page = dynamic_cast<IOrviPageWindow *>(owner))
        view->InitPageEvents(page->PageApp().Events);
    WriteLog(QStringLiteral("InitViewSize"), TLogLevel::Info);
    AContainer.AlignView(*view);
    WriteLog(QStringLiteral("ViewShow"), TLogLevel::Info);
    view->Show();
}

void TOrviHTMLContentProcessor::ChooseKernelMode(const QString &AURL, int AKernelMode)
{
    // With 0 the kernel is looked up for the address, with the application's setting as the
    // fallback, and nothing is stored. Another value is reduced to 1 or 2 (3 becomes 2) and
    // remembered for the address.
    if (AKernelMode == 0) {
        FKernelMode = TOrviWebKernelResourseDB::GetKernelMode(AURL, GetAppInfoReader()->GetKernelMode());
        return;
    }
    FKernelMode = AKernelMode == 1 ? 1 : 2;
    TOrviWebKernelResourseDB::SetKernelMode(AURL, FKernelMode);
}

void TOrviHTMLContentProcessor::Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                        const QString &AUrl, const QString &ABookmark, TOrviStringResponse &AResponse)
{
    Q_UNUSED(ABookmark);
    // Uses the kernel left by ChooseKernelMode, which therefore has to run first; otherwise 0 is
    // passed on.
    TOrviHTMLSupport::ExecuteHTML(AContainer, APageService, FKernelMode, AUrl, AResponse.GetContent());
}
