#include <QApplication>
#include <QDialog>

#include "app/entry.h"
#include "app/pictures.h"
#include "app/uabout.h"
#include "app/uattestat.h"
#include "app/uhelp.h"
#include "app/windows.h"
#include "app/windowstyle.h"
#include "services/updatecheck.h"

// The taskbar title. Linux window managers show a window's own title on its taskbar button, so
// there the main window's caption is what the clerk sees. The program's separate title ("the
// application's title") is kept as the application name: it names the program's X11 window
// class and captions the plain message boxes. The application display name stays unset, because
// Qt would append it to every window title.

QDialog* CreatePlaceholderWindow(TForm1* owner, const char* objectName, const QString& caption) {
    auto* window = new QDialog(owner);
    window->setObjectName(QLatin1String(objectName));
    window->setWindowTitle(caption);
    SetupSecondaryWindow(window, 400, 300);
    return window;
}

std::unique_ptr<TForm1> CreateWindows(const QStringList& arguments) {
    auto main = std::make_unique<TForm1>(arguments);
    TForm1* owner = main.get();
    TForm1::Windows& w = owner->windows();
    w.Form2 = CreatePlaceholderWindow(owner, "Form2", QStringLiteral("Оценки выпускника"));
    w.Form3 = CreatePlaceholderWindow(owner, "Form3", QStringLiteral("Предпросмотр печати"));
    w.Form4 = new TForm4(owner->state().ProgramVersion, owner);
    w.Form5 = CreatePlaceholderWindow(owner, "Form5", QStringLiteral("Дополнительные сведения"));
    w.Form6 = new TForm6(owner);
    w.Form7 = CreatePlaceholderWindow(
        owner, "Form7", QStringLiteral("Макет Титульного листа бланка обычного аттестата"));
    w.Form8 = CreatePlaceholderWindow(
        owner, "Form8",
        QStringLiteral("Макет Титульного листа бланка аттестата \"особого образца\" (С отличием, "
                       "золото, серебро)"));
    w.Form9 = CreatePlaceholderWindow(owner, "Form9",
                                      QStringLiteral("Макет Титульного листа Приложения"));
    w.Form10 = CreatePlaceholderWindow(owner, "Form10",
                                       QStringLiteral("Макет листа Приложения с оценками"));
    return main;
}

int RunDesktop(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    const std::unique_ptr<TForm1> main = CreateWindows(QApplication::arguments().mid(1));
    // The update check belongs to the main window and starts counting with it.
    auto* updates = new UpdateCheck(main.get());
    QObject::connect(updates, &UpdateCheck::newVersionAvailable, main.get(),
                     &TForm1::showUpdateNotice);
    main->show();
    return app.exec();
}
