#pragma once
// The page window of this page process, as the requests of the main thread
// see it: disabled while one of them runs. The application shell installs
// its page host; without one there is no page window and nothing happens.

class IOrviPageHost
{
public:
    virtual ~IOrviPageHost() = default;
    virtual void EnablePage(bool AEnable) = 0;
};

// The host stays the caller's; pass none to remove it.
void SetOrviPageHost(IOrviPageHost *AHost);
void EnablePage(bool AEnable);
