/*
 * Keeps the program's per-user values in one INI file whose path is set by UseUserSettingsFile;
 * until a path is set, every read returns its fallback and every write is dropped. Each read or
 * write opens the file afresh through openSettings and lets it go at once, so no settings object
 * is shared. The recent classes sit as one list under a single key, the printer and class page
 * under keys of their own, and each remembered window's geometry under "windows/" plus its key.
 */
#include "ui/common/usersettings.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>
#include <memory>

namespace {

// The path named by UseUserSettingsFile, held in a function-local static; empty means no file is
// named.
QString& settingsFile() {
    static QString path;
    return path;
}

// The named settings file, or null when none is named.
std::unique_ptr<QSettings> openSettings() {
    if (settingsFile().isEmpty())
        return nullptr;
    return std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
}

// Opens the file only for this read; with no file named, the fallback comes back unchanged.
QVariant value(const QString& key, const QVariant& fallback) {
    const auto settings = openSettings();
    return settings ? settings->value(key, fallback) : fallback;
}

void setValue(const QString& key, const QVariant& value) {
    if (const auto settings = openSettings())
        settings->setValue(key, value);
}

// A class is named by its absolute path, so the same class opened from two folders' views is one.
QString classKey(const QString& path) {
    // canonicalFilePath is empty for a file that does not exist, so such a path falls back to its
    // absolute form; for example "./a/../b" from /home/u becomes "/home/u/b".
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

class WindowSizeKeeper : public QObject {
  public:
    WindowSizeKeeper(QWidget* window, const QString& key) : QObject(window), m_key(key) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        // Only the first show restores, so a window hidden and shown again keeps where it was in
        // this run; an empty value, as on a first run, leaves the window's own size.
        if (event->type() == QEvent::Show && !m_restored) {
            m_restored = true;
            const QByteArray geometry = value(m_key, QByteArray()).toByteArray();
            if (!geometry.isEmpty())
                window->restoreGeometry(geometry);
        } else if (event->type() == QEvent::Hide && m_restored) {
            // Nothing is written before a restore was tried, so a hide before the first show
            // cannot overwrite the stored geometry.
            setValue(m_key, window->saveGeometry());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QString m_key;
    bool m_restored = false;
};

}  // namespace

void UseUserSettingsFile(const QString& path) {
    settingsFile() = path;
}

QString UserSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/blankoved/blankoved.ini");
}

QStringList RecentClasses() {
    return value(QStringLiteral("recent/classes"), QStringList()).toStringList();
}

void NoteRecentClass(const QString& projectPath) {
    const QString path = classKey(projectPath);
    QStringList classes = RecentClasses();
    // Every earlier entry of the same class is dropped before it goes first, so the list holds no
    // duplicates: noting B in [A, B, C] gives [B, A, C], and mid keeps the first
    // kRecentClassCount.
    classes.removeAll(path);
    classes.prepend(path);
    setValue(QStringLiteral("recent/classes"), classes.mid(0, kRecentClassCount));
}

void AddRecentClassesMenu(QMenu* file, std::function<void(const QString&)> open) {
    QMenu* recent = file->addMenu(QStringLiteral("&Последние"));
    recent->setObjectName(QStringLiteral("RecentMenu"));
    recent->menuAction()->setObjectName(QStringLiteral("RecentMenu"));
    // The items are rebuilt each time the menu opens, so they follow the list as stored now; clear
    // removes the ones built the last time.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, open] {
        recent->clear();
        const QStringList classes = RecentClasses();
        for (int i = 0; i < classes.size(); ++i) {
            const QString path = classes.at(i);
            QAction* a = recent->addAction(
                QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
            a->setObjectName(QStringLiteral("RecentItem%1").arg(i + 1));
            QObject::connect(a, &QAction::triggered, recent, [open, path] { open(path); });
        }
        if (classes.isEmpty())
            recent->addAction(QStringLiteral("(нет)"))->setEnabled(false);
    });
}

QString LastPrinter() {
    return value(QStringLiteral("print/printer"), QString()).toString();
}

void NoteLastPrinter(const QString& queue) {
    setValue(QStringLiteral("print/printer"), queue);
}

int LastClassPage() {
    return value(QStringLiteral("print/classPage"), -1).toInt();
}

void NoteLastClassPage(int page) {
    setValue(QStringLiteral("print/classPage"), page);
}

void RememberWindowSize(QWidget* window, const QString& key) {
    window->installEventFilter(new WindowSizeKeeper(window, QStringLiteral("windows/") + key));
}
