#pragma once
// What a page shows for an answer, chosen by its content type. The processor
// register maps content-type prefixes to processor factories: a matching key
// that does not end in "/" wins, else the last matching family key ("text/");
// prefixes compare exactly, so a type with a charset after it still finds
// its key. The view register maps the platform's own content types to view
// classes (compared ignoring case); registering a view also registers the
// business-view processor for its type, which creates the view inside the
// page window. Both registers are filled at start-up on the main thread and
// only read afterwards.

#include <QtCore/QString>

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
class IOrviViewContainer;
class TOrviBaseView;
class TOrviPageService;
class TOrviStringResponse;

class TOrviBizContentProcessor
{
public:
    virtual ~TOrviBizContentProcessor() = default;

    // AKernelMode: 1 or 2 when the navigation asked for that web kernel, else 0.
    virtual void ChooseKernelMode(const QString &AURL, int AKernelMode);
    virtual void Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl,
                         const QString &ABookmark, TOrviStringResponse &AResponse) = 0;

    void InitContentType(const QString &AContentType) { FContentType = AContentType; }
    const QString &ContentType() const { return FContentType; }

protected:
    QString FContentType;
};

using TOrviProcessorClass = std::function<std::unique_ptr<TOrviBizContentProcessor>()>;

template <class T>
TOrviProcessorClass ProcessorClassOf()
{
    return [] { return std::make_unique<T>(); };
}

class TOrviBizContentProcessRegister
{
public:
    // Made by start-up before any registration; freed at the end.
    static void Create();
    static void Free();

    // A key already present raises EListError.
    static void Add(const QString &AContentType, TOrviProcessorClass AProcessorClass);
    // A new processor for the type, or null.
    static std::unique_ptr<TOrviBizContentProcessor> GetProcessor(const QString &AContentType);
    static bool HasContentType(const QString &AContentType);

private:
    static const TOrviProcessorClass *Find(const QString &AContentType);

    std::vector<std::pair<QString, TOrviProcessorClass>> FContentProcessorClassList;
};

// A view class: the content type it shows, the name it gives its views
// (by default the class name without its leading "T") and its constructor.
struct TOrviViewClass
{
    QString ContentType;
    QString Name;
    std::function<TOrviBaseView *(QWidget *AOwner)> Create;

    // T reports its type through a static ContentType().
    template <class T>
    static TOrviViewClass Of()
    {
        QString name = QString::fromLatin1(T::staticMetaObject.className()).section(QStringLiteral("::"), -1);
        if (name.startsWith(u'T'))
            name.remove(0, 1);
        return {T::ContentType(), name, [](QWidget *AOwner) -> TOrviBaseView * { return new T(AOwner); }};
    }
};

class TOrviContentTypeMapViewRegister
{
public:
    static void Create();
    static void Free();

    // Under the class's content type; a type already present raises
    // EListError. Also registers the business-view processor for it.
    static void Regist(const TOrviViewClass &AViewClass);
    // The class of the last registered type equal to AContentType ignoring
    // case, or null.
    static const TOrviViewClass *FindViewClass(const QString &AContentType);
    static bool IsBizViewContentType(const QString &AContentType);
    // In registration order.
    static const std::deque<TOrviViewClass> &ViewClasses();

private:
    std::deque<TOrviViewClass> FContentTypeMapViewList;
};

template <class T>
void RegisterContentTypeView()
{
    TOrviContentTypeMapViewRegister::Regist(TOrviViewClass::Of<T>());
}

// Creates the registered view of its content type in the page window, then
// gives it its page service, the answer, the page events, its size, and
// shows it, in that order. A view that destroys itself while it loads ends
// the work silently.
class TOrviBizViewContentProcessor : public TOrviBizContentProcessor
{
public:
    void Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl,
                 const QString &ABookmark, TOrviStringResponse &AResponse) override;
};

// Text answers ("text/"), shown as a web page; the kernel is the one asked
// for, else the one remembered for the site, else the settings' one.
class TOrviHTMLContentProcessor : public TOrviBizContentProcessor
{
public:
    void ChooseKernelMode(const QString &AURL, int AKernelMode) override;
    void Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl,
                 const QString &ABookmark, TOrviStringResponse &AResponse) override;

private:
    int FKernelMode = 0;
};
