#include <QApplication>

#include "app/entry.h"
#include "app/pictures.h"
#include "app/qtsession.h"
#include "app/uabout.h"
#include "app/uattestat.h"
#include "app/uhelp.h"
#include "app/windows.h"
#include "print/upreview.h"
#include "records/udopsved.h"
#include "records/uusers.h"
#include "services/updatecheck.h"
#include "templates/umaketprilozhocenki.h"
#include "templates/umakettitulobychn.h"
#include "templates/umakettitulosob.h"
#include "templates/umakettitulprilozh.h"

// The taskbar title. Linux window managers show a window's own title on its taskbar button, so
// there the main window's caption is what the clerk sees. The program's separate title ("the
// application's title") is kept as the application name: it names the program's X11 window
// class and captions the plain message boxes. The application display name stays unset, because
// Qt would append it to every window title.

std::unique_ptr<TForm1> CreateWindows(const QStringList& arguments) {
    auto main = std::make_unique<TForm1>(arguments);
    TForm1* owner = main.get();
    TForm1::Windows& w = owner->windows();
    w.Form2 = new TForm2(owner);
    w.Form3 = new TForm3(owner->state().PrintingToPrinter, owner);
    QObject::connect(w.Form3, &TForm3::printRequested, owner, &TForm1::printPreviewPage);
    QObject::connect(owner, &TForm1::printFontChanged, w.Form3, &TForm3::ApplyPreviewFont);
    w.Form4 = new TForm4(owner->state().ProgramVersion, owner);
    w.Form5 = new TForm5(owner);
    w.Form2->setAdditionalInfoWindow(w.Form5);
    w.Form6 = new TForm6(owner);
    w.Form7 = new TForm7(owner->templates(), owner);
    w.Form8 = new TForm8(owner->templates(), owner);
    w.Form9 = new TForm9(owner->templates(), owner);
    w.Form10 = new TForm10(owner->templates(), owner);

    // "Сохранить" of the graduate editor and "Готово" of the additional information change the
    // project; the template editors report changes of the templates.
    QObject::connect(w.Form2, &TForm2::projectModified, owner,
                     [owner] { owner->state().ProjectModified = true; });
    for (TemplateEditorWindow* editor :
         std::initializer_list<TemplateEditorWindow*>{w.Form7, w.Form8, w.Form9, w.Form10})
        QObject::connect(editor, &TemplateEditorWindow::templatesModified, owner,
                         [owner] { owner->state().TemplateModified = true; });
    return main;
}

int RunDesktop(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpQtForTheClerk(app);
    QApplication::setWindowIcon(ProgramIcon());
    const std::unique_ptr<TForm1> main = CreateWindows(QApplication::arguments().mid(1));
    // The update check belongs to the main window and starts counting with it.
    auto* updates = new UpdateCheck(main.get());
    QObject::connect(updates, &UpdateCheck::newVersionAvailable, main.get(),
                     &TForm1::showUpdateNotice);
    main->show();
    return app.exec();
}
