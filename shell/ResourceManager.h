#pragma once
// The resource data module of the process roles: the image lists, the
// picture of a file type and the loaders of the program's own resources
// (RCDATA). Made once by the role that shows pages (before its window);
// while it lives, the sheet library's dialogs show the process's way
// (ShowModalForm).

#include "OrviImageList.h"
#include "spInterface.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QIcon;

class IStream;
class QIODevice;

class TResourceManager
{
public:
    // Fills the lists from the program's pictures and installs ShowModalForm
    // as the modal-show routine of the data grid and of the sheet dialogs.
    TResourceManager();
    // Takes the routines out again.
    ~TResourceManager();
    TResourceManager(const TResourceManager &) = delete;
    TResourceManager &operator=(const TResourceManager &) = delete;

    // The one the process made; none before it or after it went.
    static TResourceManager *Instance();

    // The index of the file-type picture: the first of "txt" 1, "doc" 2,
    // "xls" 3, "pdf" 4, "jpg" 5, "png" 7 that the lower-case type holds;
    // otherwise 0.
    static int GetFileIcon(const QString &AFileType);
    // The business views' icon of that image index, from the icon theme;
    // none for an index without a meaning or before the resources were made.
    static QIcon BizViewIcon(int AImageIndex);
    // The application picture of that index (0 to 90, imgListSmall's and
    // imgList32's) from the icon theme, to draw sharp at any size; none for
    // another index.
    static QIcon AppIcon(int AImageIndex);
    // The browser window's own pictures from the icon theme, made or not:
    // its tool bar's by the browser image list's index (back 1, forward 2,
    // refresh 3, stop 4) and its tabs' and menus' by the page image list's
    // (the error page 1, settings 3, favourites 4, a web page 6, a folder 7,
    // the member login 8); none for another index.
    // An application picture shows too, by AppPageImage's index.
    static QIcon BrowserIcon(int AImageIndex);
    static QIcon PageIcon(int AImageIndex);
    // The page image index that shows the application picture of that
    // index (AppIcon's) on a page's tab; -1 for a negative index.
    static int AppPageImage(int AAppImageIndex);
    // The address box menu's items' pictures by their order (paste and go
    // 0, cut 1, copy 2, paste 3); none for another item.
    static QIcon UrlMenuIcon(int AItem);
    // The bytes of the program's resource of that name; empty when there is
    // none.
    static QByteArray LoadResource(const QString &AName);
    // A copy of the resource in memory as an image stream that owns the
    // copy; none when the program has no resource of that name.
    static TspRef<IStream> LoadResStream(const QString &AName);
    // AStream copied whole, from its start, into memory as an image stream;
    // none when it cannot be read or moved to its start (a sequential device).
    static TspRef<IStream> LoadStream(QIODevice &AStream);
    // The resource read as UTF-8 text.
    static QString LoadResourceJson(const QString &AName);
    static QString LoadShapeStyle(const QString &AName) { return LoadResourceJson(AName); }

    // The lists whose pictures the program carries: the file-type pictures
    // by GetFileIcon's index, in imgListDefState the mark of a picture that
    // failed to load (index 0), the application's icons (AppIcon) in
    // imgListSmall with their 32-pixel twins at the same indexes in
    // imgList32, the table lists' pictures in imgListTable (0 to 3 a table
    // by fill direction, 6 a field, 9 a state field), and in ilBizView the business
    // views' icons from the icon theme (indexes 0 to 125). The others stay
    // empty until their pictures join the program.
    TOrviImageList imgList32{32, 32};
    TOrviImageList imgListSmall;
    TOrviImageList ilBizView;
    TOrviImageList imgListCommToolBar;
    TOrviImageList imgListOffice;
    TOrviImageList imgListOrganization;
    TOrviImageList imgListTable;
    TOrviImageList imgListDefState;
    TOrviImageList imgListFileType16;
    TOrviImageList imgListFileType32{32, 32};
    plat::TImageList imgHelper;
};
