#include "ui/common/qtsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

// Qt's Russian translation leaves the OK button in Latin letters; the clerk's boxes read "ОК"
// like every other button. Asked before Qt's translation, it answers for that one text only.
class RussianOkButton : public QTranslator {
  public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(sourceText, "OK") == 0)
            return QStringLiteral("ОК");
        return QString();
    }
};

}  // namespace

bool LoadQtRussianTranslation(QCoreApplication& app) {
    // By file name rather than by the system's locale: under LANG=C the clerk still reads Russian.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // The translator installed last is asked first.
    QCoreApplication::installTranslator(new RussianOkButton(&app));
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

void SetUpQtForTheClerk(QCoreApplication& app) {
    // Qt's own file dialogs rather than the desktop's: the desktop's speak the system's language
    // and keep a list of recent files in the home folder.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    LoadQtRussianTranslation(app);
    KeepQtSettingsForThisRunOnly(app);
}
