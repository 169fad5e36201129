#include "OrviCopyLines.h"

#include "OrviCookies.h"
#include "spInterfacedObject.h"

namespace OrviCopyLinesTasks {

class TSendTask final : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    explicit TSendTask(std::function<void()> ASend) : FSend(std::move(ASend)) {}
    void Execute() override { FSend(); }

private:
    std::function<void()> FSend;
};

} // namespace OrviCopyLinesTasks

TspRef<OrviThreadIntfs::IThreadTask> MakeSendTask(std::function<void()> ASend)
{
    return spNew<OrviCopyLinesTasks::TSendTask>(std::move(ASend));
}

void SetCookieLines(const QStringList &ALines)
{
    if (ALines.size() == 2 && ALines[0] == u"json")
        TOrviCookies::LoadCookies(ALines[1]);
    else if (ALines.size() >= 3)
        TOrviCookies::SetCookies(ALines[0], ALines[1], ALines[2]);
}
