#include "OrviAppComm.h"

#include "OrviAppSocket_p.h"
#include "OrviSvcAPPClient.h"

#include <FormatSettings.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>


#include <cmath>
#include <utility>

namespace OrviAppCommModule {

// Now as a day serial (days since 1899-12-30, the time as fraction).
double NowSerial()
{
    const QDateTime now = QDateTime::currentDateTime();
    return double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// The field data value of a default text.
plat::JsonPtr FieldValue(TOrviFieldType AType, const QString &AText)
{
    switch (AType) {
    case lftInteger:
    case lftBigInt: return plat::TJsonNode::Integer(AText.trimmed().toInt());
    case lftFloat:
    case lftDouble: {
        const std::optional<long double> value = plat::TryStrToFloat(AText);
        return plat::TJsonNode::Double(value && std::isfinite(*value) ? double(*value) : 0.0);
    }
    case lftBoolean: return plat::TJsonNode::Boolean(AText.trimmed().compare(u"true", Qt::CaseInsensitive) == 0);
    case lftDate:
    case lftTime:
    case lftTimestamp: {
        const std::optional<plat::TDateTime> value = plat::TryStrToDateTime(AText);
        return plat::TJsonNode::Double(value ? *value : NowSerial());
    }
    case lftImage:
    case lftFile: return plat::TJsonNode::Parse(AText);
    default: return plat::TJsonNode::String(AText);
    }
}

// The last item whose name (ANameOf) equals AName, ignoring case.
template <class TItems, class TNameOf>
auto *FindLast(const TItems &AItems, const QString &AName, TNameOf ANameOf)
{
    for (auto it = AItems.rbegin(); it != AItems.rend(); ++it)
        if (ANameOf(**it).compare(AName, Qt::CaseInsensitive) == 0)
            return it->get();
    return static_cast<decltype(AItems.front().get())>(nullptr);
}

// [{ANameKey: name, AFieldsKey: field map}] of AItems in order.
template <class TItems, class TNameOf, class TFieldsOf>
QString ListJson(const TItems &AItems, const QString &ANameKey, const QString &AFieldsKey, TNameOf ANameOf,
                 TFieldsOf AFieldsOf)
{
    const plat::JsonPtr list = plat::TJsonNode::Array();
    for (const auto &entry : AItems) {
        const plat::JsonPtr item = plat::TJsonNode::Object();
        item->SetString(ANameKey, ANameOf(*entry));
        item->Set(AFieldsKey, AFieldsOf(*entry).GetFieldMap());
        list->Append(item);
    }
    return list->AsJson();
}

} // namespace OrviAppCommModule

namespace appcomm = OrviAppCommModule;

// ---- collections ------------------------------------------------------------

TOrviAppField &TOrviAppFields::AddField(TOrviFieldType ADataType, const QString &AName, const QString &ADefaultValue)
{
    TOrviAppField *field = FindField(AName);
    if (!field) {
        FItems.push_back(std::make_unique<TOrviAppField>());
        field = FItems.back().get();
        field->Name = AName;
    }
    field->DataType = ADataType;
    field->DefaultValue = ADefaultValue;
    return *field;
}

TOrviAppField *TOrviAppFields::FindField(const QString &AName) const
{
    return appcomm::FindLast(FItems, AName, [](const TOrviAppField &F) { return F.Name; });
}

plat::JsonPtr TOrviAppFields::GetFieldMap() const
{
    const plat::JsonPtr map = plat::TJsonNode::Array();
    for (const auto &field : FItems) {
        const plat::JsonPtr item = plat::TJsonNode::Object();
        item->SetString(QStringLiteral("caption"), field->Name);
        item->Set(QStringLiteral("type"), plat::TJsonNode::Integer(field->DataType));
        if (!field->DefaultValue.isEmpty())
            item->SetString(QStringLiteral("defValue"), field->DefaultValue);
        map->Append(item);
    }
    return map;
}

plat::JsonPtr TOrviAppFields::GetFieldData() const
{
    const plat::JsonPtr data = plat::TJsonNode::Object();
    for (const auto &field : FItems)
        if (!field->Name.isEmpty() && !field->DefaultValue.isEmpty())
            data->Set(field->Name, appcomm::FieldValue(field->DataType, field->DefaultValue));
    return data;
}

QString TOrviAppCommand::Execute(int ATimeout)
{
    return FOwner.ExecuteCommand(*this, ATimeout);
}

TOrviAppCommand &TOrviAppCommands::AddCommand(const QString &ACommand)
{
    if (TOrviAppCommand *found = FindCommand(ACommand))
        return *found;
    FItems.push_back(std::make_unique<TOrviAppCommand>(FOwner, ACommand));
    return *FItems.back();
}

TOrviAppCommand *TOrviAppCommands::FindCommand(const QString &ACommand) const
{
    if (ACommand.isEmpty())
        return nullptr;
    return appcomm::FindLast(FItems, ACommand, [](const TOrviAppCommand &C) { return C.Command; });
}

QString TOrviAppCommands::GetCommandList() const
{
    return appcomm::ListJson(FItems, QStringLiteral("command"), QStringLiteral("params"),
                             [](const TOrviAppCommand &C) -> const auto & { return C.Command; },
                             [](const TOrviAppCommand &C) -> const auto & { return C.Params; });
}

void TOrviAppDataSet::Trigger(const QString &ADataSet)
{
    FOwner.TriggerDataSet(*this, ADataSet);
}

TOrviAppDataSet &TOrviAppDataSets::AddDataSet(const QString &AName)
{
    if (TOrviAppDataSet *found = FindDataSet(AName))
        return *found;
    FItems.push_back(std::make_unique<TOrviAppDataSet>(FOwner, AName));
    return *FItems.back();
}

TOrviAppDataSet *TOrviAppDataSets::FindDataSet(const QString &AName) const
{
    return appcomm::FindLast(FItems, AName, [](const TOrviAppDataSet &D) { return D.Name; });
}

QString TOrviAppDataSets::GetDataSets() const
{
    return appcomm::ListJson(FItems, QStringLiteral("name"), QStringLiteral("fields"),
                             [](const TOrviAppDataSet &D) -> const auto & { return D.Name; },
                             [](const TOrviAppDataSet &D) -> const auto & { return D.Fields; });
}

// ---- base -------------------------------------------------------------------

TOrviAppComm::TOrviAppComm() : FAlive(std::make_shared<TOrviAppComm *>(this)) {}

TOrviAppComm::~TOrviAppComm() = default;

void TOrviAppComm::SetAppName(const QString &AValue)
{
    static const QRegularExpression identifier(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    const QString name = AValue.trimmed();
    if (!name.isEmpty() && !identifier.match(name).hasMatch()) {
        SetError(AppErrInvalidName);
        return;
    }
    if (name.compare(FAppName, Qt::CaseInsensitive) == 0)
        return;
    const QString old = std::exchange(FAppName, name);
    if (FActive) {
        AppNameChanged(old, name);
        Stop();
        Start();
    }
}

void TOrviAppComm::SetActive(bool AValue)
{
    if (AValue == FActive)
        return;
    if (!AValue) {
        Stop();
        return;
    }
    FLastErrorCode = 0;
    if (FAppName.isEmpty())
        SetError(AppErrInvalidName);
    else
        Start();
}

void TOrviAppComm::SetError(std::uint32_t ACode)
{
    FLastErrorCode = ACode;
    OnMainThread([this, ACode] {
        if (OnError)
            OnError(*this, ACode);
    });
}

void TOrviAppComm::OnMainThread(std::function<void()> ACall)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        ACall();
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [alive = std::weak_ptr<TOrviAppComm *>(FAlive), call = std::move(ACall)] {
            if (const auto component = alive.lock(); component && *component)
                call();
        },
        Qt::QueuedConnection);
}

// ---- client -----------------------------------------------------------------

TOrviAppClient::TOrviAppClient() = default;

TOrviAppClient::~TOrviAppClient()
{
    Detach();
    Stop();
}

QString TOrviAppClient::Session() const
{
    std::lock_guard guard(FLock);
    return FSession;
}

QString TOrviAppClient::Protocol() const
{
    std::lock_guard guard(FLock);
    return FProtocol;
}

void TOrviAppClient::Start()
{
    TAPPEndpoint endpoint;
    if (!TOrviSvcAPPClient::LookupAPPEndpoint(FAppName, endpoint))
        return SetError(AppErrNoServer);
    if (endpoint.Host.isEmpty() && !TOrviSvcAPPClient::IsAPPRun(FAppName)) {
        if (!QFileInfo(endpoint.Path).isFile())
            return SetError(AppErrNoServer);
        if (OnExecServerApp)
            OnExecServerApp(*this, endpoint.Path, endpoint.Parameter);
        return;
    }
    if (!Connect(endpoint.Host.isEmpty() ? QStringLiteral("127.0.0.1") : endpoint.Host, endpoint.Port))
        return SetError(AppErrNoServer);
    std::unique_lock lock(FLock);
    if (Timeout != 0 && !FGreetedChanged.wait_for(lock, std::chrono::milliseconds(Timeout), [this] { return FGreeted; })) {
        lock.unlock();
        SetError(AppErrTimeout);
    }
}

bool TOrviAppClient::Connect(const QString &AHost, std::uint16_t APort)
{
    auto socket = std::make_unique<TOrviAppSocket>();
    if (!socket->Connect(AHost, APort) ||
        !socket->Write(AppMessageBytes(QStringLiteral("APP/1.0\n0\nconnecte"), FAppName)))
        return false;
    FHost = AHost;
    FPort = APort;
    FSocket = std::move(socket);
    {
        std::lock_guard guard(FLock);
        FGreeted = false;
        FProtocol = QStringLiteral("APP/1.0");
    }
    FActive = true;
    FReader = std::thread([this] { ReadSession(); });
    return true;
}

void TOrviAppClient::Stop()
{
    FActive = false;
    if (FSocket)
        FSocket->Shutdown();
    if (FReader.joinable())
        FReader.join();
    FSocket.reset();
}

void TOrviAppClient::ReadSession()
{
    const bool greeted = Greet();
    {
        std::lock_guard guard(FLock);
        FGreeted = true;
    }
    FGreetedChanged.notify_all();
    while (greeted) {
        const std::optional<QString> kind = FSocket->ReadLine();
        if (kind != QStringLiteral("event"))
            break;
        const std::optional<QString> payload = FSocket->ReadPayload();
        if (!payload || payload->isEmpty())
            break;
        Dispatch(*payload);
    }
    FSocket->Shutdown();
    Ended();
}

bool TOrviAppClient::Greet()
{
    const std::optional<QString> greeting = FSocket->ReadLine();
    if (greeting != QStringLiteral("session")) {
        SetError(AppErrNoServer);
        return false;
    }
    const std::optional<QString> number = FSocket->ReadLine();
    bool isNumber = false;
    if (!number || number->toULongLong(&isNumber) == 0 || !isNumber)
        return false;
    {
        std::lock_guard guard(FLock);
        FSession = *number;
    }
    FActive = true;
    OnMainThread([this] {
        if (OnConnected)
            OnConnected(*this);
    });
    // The application may speak the newer protocol; a silent one keeps APP/1.0.
    const QString protocol = Send(QStringLiteral("protocol"), QStringLiteral("APP/1.1"), 10);
    if (!protocol.isEmpty()) {
        std::lock_guard guard(FLock);
        FProtocol = protocol;
    }
    return true;
}

void TOrviAppClient::Dispatch(const QString &APayload)
{
    if (DataSets.Count() == 0) {
        if (OnGetDataEvent)
            OnGetDataEvent(*this, APayload);
        return;
    }
    const plat::JsonPtr event = plat::TJsonNode::Parse(APayload);
    const plat::JsonPtr head = event && event->IsKind(plat::TJsonKind::Object) ? event->Get(QStringLiteral("quillgrid")) : nullptr;
    if (!head || !head->IsKind(plat::TJsonKind::Object))
        return;
    TOrviAppDataSet *dataSet = DataSets.FindDataSet(head->GetString(QStringLiteral("dataName")));
    if (dataSet && dataSet->OnTrigger) {
        const plat::JsonPtr rows = event->Get(QStringLiteral("dataSet"));
        dataSet->Trigger(rows ? rows->AsJson() : QStringLiteral("[]"));
    } else if (OnGetDataEvent) {
        OnGetDataEvent(*this, APayload);
    }
}

void TOrviAppClient::Ended()
{
    OnMainThread([this] {
        {
            std::lock_guard guard(FLock);
            if (FSession.isEmpty())
                return;
            FSession.clear();
        }
        FActive = false;
        if (OnDisconnected)
            OnDisconnected(*this);
    });
}

QString TOrviAppClient::Request(const QString &AContent, int ATimeout)
{
    return Send(QStringLiteral("request"), AContent, ATimeout);
}

QString TOrviAppClient::ExecuteCommand(const TOrviAppCommand &ACommand, int ATimeout)
{
    const plat::JsonPtr data = ACommand.Params.GetFieldData();
    if (Protocol() == u"APP/1.0")
        return Send(QStringLiteral("command:") + ACommand.Command, data->AsJson(), ATimeout);
    const plat::JsonPtr request = plat::TJsonNode::Object();
    request->SetString(QStringLiteral("command"), ACommand.Command);
    request->Set(QStringLiteral("param"), data);
    return Send(QStringLiteral("request"), request->AsJson(), ATimeout);
}

QString TOrviAppClient::Send(const QString &AKind, const QString &APayload, int ATimeout)
{
    if (!FActive)
        return {};
    TOrviAppSocket socket;
    const QString head = Protocol() + u'\n' + Session() + u'\n' + AKind;
    if (!socket.Connect(FHost, FPort) || !socket.Write(AppMessageBytes(head, APayload)))
        return {};
    if (!socket.WaitReadable(ATimeout > 0 ? ATimeout : Timeout)) {
        SetError(AppErrTimeout);
        return {};
    }
    const std::optional<QString> kind = socket.ReadLine();
    const std::optional<QString> payload = kind ? socket.ReadPayload() : std::nullopt;
    if (kind == QStringLiteral("APPErr"))
        SetError(AppErrRefused);
    return kind == QStringLiteral("response") && payload ? *payload : QString();
}

std::vector<plat::JsonPtr> TOrviAppClient::ObjectsFromLast(const QString &AAnswer)
{
    std::vector<plat::JsonPtr> objects;
    const plat::JsonPtr array = plat::TJsonNode::Parse(AAnswer);
    if (!array || !array->IsKind(plat::TJsonKind::Array))
        return objects;
    for (auto it = array->Elements().rbegin(); it != array->Elements().rend(); ++it)
        if (*it && (*it)->IsKind(plat::TJsonKind::Object))
            objects.push_back(*it);
    return objects;
}

void TOrviAppClient::RefreshCommandList()
{
    RefreshList(QStringLiteral("getCommands"), QStringLiteral("command"), QStringLiteral("params"),
                [this](const QString &AName) -> TOrviAppFields & { return Commands.AddCommand(AName).Params; });
}

void TOrviAppClient::RefreshEventList()
{
    RefreshList(QStringLiteral("getEvents"), QStringLiteral("name"), QStringLiteral("fields"),
                [this](const QString &AName) -> TOrviAppFields & { return DataSets.AddDataSet(AName).Fields; });
}

void TOrviAppClient::RefreshList(const QString &AKind, const QString &ANameKey, const QString &AFieldsKey,
                                 const std::function<TOrviAppFields &(const QString &AName)> &AAdd)
{
    for (const plat::JsonPtr &item : ObjectsFromLast(Send(AKind, QString(), 100))) {
        TOrviAppFields &fields = AAdd(item->GetString(ANameKey));
        fields.Clear();
        const plat::JsonPtr map = item->Get(AFieldsKey);
        for (const plat::JsonPtr &field : ObjectsFromLast(map ? map->AsJson() : QString()))
            fields.AddField(TOrviFieldType(field->GetInteger(QStringLiteral("type"))),
                            field->GetString(QStringLiteral("caption")), field->GetString(QStringLiteral("defValue")));
    }
}

void TOrviAppClient::TriggerDataSet(TOrviAppDataSet &ADataSet, const QString &ARows)
{
    if (ADataSet.OnTrigger)
        ADataSet.OnTrigger(ADataSet, ARows);
}
