#pragma once
// Two small facilities of the control kit: the named references from a
// windowless control to components, and pictures carried by the program or
// held in streams. Main thread only.

#include "OrviComponent.h"
#include "OrviGeom.h"
#include "spInterface.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IStream;
class TOrviBitmap;

// The owner's notice: a name and the component now held under it (null
// when the name was cleared or its component freed).
using TNotifyVCLObjPro = std::function<void(const QString &AName, TOrviComponent *ASender)>;

// Components held by name (letter case ignored), each watched for its
// destruction while it is held.
class TOrviPtyVCLObj : public TOrviComponent
{
public:
    explicit TOrviPtyVCLObj(TNotifyVCLObjPro ANotify);

    TOrviComponent *GetVCLObject(const QString &AName) const;
    // A component adds or replaces the name's entry and notifies; null
    // clears a held name and notifies, and does nothing for a name not held.
    void SetVCLObject(const QString &AName, TOrviComponent *AComponent);
    // Takes a copy of another holder's entries. Raises EConvertError for
    // any other source.
    void Assign(TOrviComponent *ASource);

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    using TEntry = std::pair<QString, TOrviComponent *>;

    std::vector<TEntry>::iterator Find(const QString &AName);
    void Watch(TOrviComponent *AComponent);
    // Stops watching unless another entry still holds the component.
    void Unwatch(TOrviComponent *AComponent);
    void Notify(const QString &AName, TOrviComponent *AComponent);

    std::vector<TEntry> FPtys;
    TNotifyVCLObjPro FNotifyVCLObjPro;
};

// The program resource's bytes as a stream; null for an empty name and one
// the program does not carry.
TspRef<IStream> LoadResourceStream(const QString &AName);
// The picture decoded from the stream's start. Null for no stream, for a
// picture whose header cannot be read, one over 16384 pixels a side or 64
// megapixels (the decoder has no limit of its own), and one that does not
// decode.
std::unique_ptr<TOrviBitmap> BitmapFromStream(IStream *AStream);
// The decoded picture's size; 0 x 0 when BitmapFromStream gives nothing.
TOrviSize ImageSizeFromStream(IStream *AStream);
TOrviSize ImageSizeFromResource(const QString &AName);
