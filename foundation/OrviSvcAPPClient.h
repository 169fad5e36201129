#pragma once
// The main client's side of the local application link: sessions to small
// local programs (device drivers, helpers) that publish an endpoint, answer
// requests and commands and push events. A program's endpoint comes from
// the data folder's "Device.ini" (section = the application's name), else
// from the registry key "SOFTWARE\Orvisoft\Quillgrid\External\<name>" of
// HKEY_LOCAL_MACHINE.

#include "APPSupport.h"
#include "spIocpClient.h"

struct TAPPEndpoint
{
    QString Path;
    QString Host; // empty for this computer
    QString Parameter;
    std::uint16_t Port = 0;
};

class TOrviSvcAPPClient : public Orvi::Spectrane::Net::TCP::Client::TspSvcTCPClient, public IAPPClient
{
public:
    using TspSvcTCPClient::TspSvcTCPClient;

    // A remote endpoint, or a local one whose program runs, is connected;
    // a local program that does not run is handed to ANotify's StartApp.
    TspRef<IAPPContext> ConnecteService(const QString &AName, int ATimeout, IInterface *ANotify) override;
    // Connects and asks for a session; ANotify hears OnConnected once the
    // session is established.
    TspRef<IAPPContext> NewAPPContext(const QString &AName, const QString &AHost, std::uint16_t APort,
                                      int ATimeout, IInterface *ANotify);

    // Whether the local program of AName holds its named event or mutex.
    static bool IsAPPRun(const QString &AName);
    // False when neither source has a port, a remote host or an existing program file.
    static bool LookupAPPEndpoint(const QString &AName, TAPPEndpoint &AEndpoint);
};
