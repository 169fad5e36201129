#pragma once
// A connection that hands the fuzz input to a reader in pieces of a few bytes
// at a time, so that every split of a line or a body across reads is tried,
// and ends when the input is used up. Nothing is ever sent.

#include "TCPSupport.h"
#include "spInterfacedObject.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cstring>

class TFuzzLink : public TspInterfacedObject, public ITCPContext
{
public:
    TFuzzLink(QByteArray AInput, int APiece) : FInput(std::move(AInput)), FPiece(std::max(1, APiece)) {}

    void Disconnect() override { FConnected = false; }
    bool IsConnected() override { return FConnected; }
    QString RemoteHost() override { return QStringLiteral("127.0.0.1"); }
    std::uint16_t RemotePort() override { return 1; }
    int SendData(const void *, int ASize, int) override { return FConnected ? ASize : 0; }
    void SendBuffer(IBufferSupport *) override {}
    int RecvData(void *ABuffer, int ALength, int) override
    {
        const int count = int(std::min<qsizetype>({qsizetype(ALength), qsizetype(FPiece), FInput.size() - FRead}));
        if (!FConnected || count <= 0) {
            FConnected = false;
            return 0;
        }
        std::memcpy(ABuffer, FInput.constData() + FRead, size_t(count));
        FRead += count;
        return count;
    }
    void RecvBuffer(IBufferSupport *) override {}

private:
    QByteArray FInput;
    int FPiece;
    qsizetype FRead = 0;
    bool FConnected = true;
};
