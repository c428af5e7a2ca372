#include "ui/common/qtsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>
#endif

namespace {

// Qt's texts that its Russian translation leaves in English or in Latin letters, in Russian.
struct QtText {
    const char* context;
    const char* source;
    const char16_t* russian;
};
constexpr QtText kQtTexts[] = {
    // The OK button reads "ОК" like every other button of the clerk's boxes.
    {"QPlatformTheme", "OK", u"ОК"},
    // The type column of the file dialog names folders, drives and links in these words.
    {"QAbstractFileIconProvider", "Folder", u"Папка"},
    {"QAbstractFileIconProvider", "Drive", u"Диск"},
    {"QAbstractFileIconProvider", "Shortcut", u"Ярлык"},
    {"QAbstractFileIconProvider", "Unknown", u"Неизвестно"},
};

// The program's own small translation: asked before Qt's (the translator installed last is
// asked first), it answers for the texts above only.
class ProgramTranslation : public QTranslator {
  public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        for (const QtText& text : kQtTexts)
            if (qstrcmp(context, text.context) == 0 && qstrcmp(sourceText, text.source) == 0)
                return QString::fromUtf16(text.russian);
        return QString();
    }
};

}  // namespace

bool LoadQtRussianTranslation(QCoreApplication& app) {
    // Russian texts the system keeps by language, such as the file dialog's names of file types
    // ("Текстовый документ"), are chosen by the program's locale: Russian whatever the system's.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // By file name rather than by the system's locale: under LANG=C the clerk still reads Russian.
    // Qt's own folder where the system keeps it (Linux); beside the program where the installer
    // put it (the Windows build's Qt is linked into the program and has no folder of its own).
    auto* translator = new QTranslator(&app);
    const QStringList folders = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    const bool loaded = std::any_of(folders.begin(), folders.end(), [translator](const QString& f) {
        return translator->load(QStringLiteral("qtbase_ru"), f);
    });
    if (!loaded) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new ProgramTranslation(&app));
    return true;
}

bool KeepQtSettingsForThisRunOnly(QCoreApplication& app) {
    auto* folder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/blankoved-XXXXXX"));
    if (!folder->isValid()) {
        delete folder;
        return false;
    }
    // On Unix the native settings are ini files, so both formats point at the folder.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder->path());
    // A file dialog still open saves its state when it closes, so the folder goes only with the
    // application itself, after every window.
    QObject::connect(&app, &QObject::destroyed, [folder] { delete folder; });
    return true;
}

#ifdef Q_OS_UNIX
namespace {

// The signal handler may only write to a descriptor; the event loop reads the other end.
int g_signalSocket[2] = {-1, -1};

extern "C" void PassSignalToEventLoop(int signal) {
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_signalSocket[0], &number, 1);
}

}  // namespace

void QuitOnTerminationSignals(QCoreApplication& app) {
    if (g_signalSocket[0] != -1 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSocket) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalSocket[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        unsigned char number = 0;
        if (::read(g_signalSocket[1], &number, 1) == 1)
            QCoreApplication::exit(128 + number);
    });
    struct sigaction action = {};
    action.sa_handler = PassSignalToEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}
#else
void QuitOnTerminationSignals(QCoreApplication&) {}
#endif

void SetUpQtForTheClerk(QCoreApplication& app) {
    // Qt's own file dialogs rather than the desktop's: the desktop's speak the system's language
    // and keep a list of recent files in the home folder.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    LoadQtRussianTranslation(app);
    KeepQtSettingsForThisRunOnly(app);
    QuitOnTerminationSignals(app);
}
