#include <QApplication>

#include "app/entry.h"
#include "print/printfonts.h"
#include "services/updatecheck.h"
#include "ui/common/dialogs.h"
#include "ui/common/pictures.h"
#include "ui/common/qtsession.h"
#include "ui/common/usersettings.h"
#include "ui/main/mainwindow.h"
#include "ui/main/windowset.h"

// The taskbar title. Linux window managers show a window's own title on its taskbar button, so
// there the main window's caption is what the clerk sees. The program's separate title ("the
// application's title") is kept as the application name: it names the program's X11 window
// class and captions the plain message boxes. The application display name stays unset, because
// Qt would append it to every window title.
int RunDesktop(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpQtForTheClerk(app);
    // The recent classes, the printer and the windows' sizes: in the user's own settings.
    UseUserSettingsFile(UserSettingsFile());
    UseShippedFonts(ShippedFontsFolder(), BookmanStandIn());
    QApplication::setWindowIcon(ProgramIcon());
    const std::unique_ptr<MainWindow> main = CreateWindows(QApplication::arguments().mid(1));
    // The update check belongs to the main window and starts counting with it.
    auto* updates = new UpdateCheck(main.get());
    // The server's text is shown apart from the program's words, as the server's.
    QObject::connect(updates, &UpdateCheck::newVersionAvailable, main.get(),
                     [window = main.get()](const QString& text, const QString& serverText) {
                         AppDialogs().updateNotice(window, text, serverText);
                     });
    main->show();
    return app.exec();
}
