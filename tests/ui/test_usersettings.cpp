#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include "support/classviews.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/printfixtures.h"
#include "support/samples.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowtest.h"
#include "ui/common/usersettings.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/projectcommands.h"
#include "ui/main/windowset.h"

// What the program remembers between runs (the classes opened last, the whole-class page, the
// window's size) is kept in the user's settings file, here one of the test's own, and never in
// or beside the class's files.

namespace {

// The user's settings in a folder of the test's own for as long as it lives; none after.
struct OwnSettings {
    OwnSettings() { UseUserSettingsFile(folder.filePath(QStringLiteral("blankoved.ini"))); }
    ~OwnSettings() { UseUserSettingsFile(QString()); }
    QTemporaryDir folder;
};

// The class "9а" in a folder of its own; its project file.
QString writeClass(const QTemporaryDir& dir) {
    samples::writeClassFiles(dir.path(), samples::schoolFileLines(), {"Алгебра"},
                             {samples::sokolovaLine()});
    return dir.path() + QStringLiteral("/9а.blv");
}

// The files of a folder with their bytes.
QMap<QString, QByteArray> filesOf(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readFile(folder + u'/' + name));
    return files;
}

// The items of "Файл → Последние" as the menu shows them when it opens.
QStringList recentItems(MainWindow& w) {
    auto* menu = w.findChild<QMenu*>(QStringLiteral("RecentMenu"));
    emit menu->aboutToShow();
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    return items;
}

}  // namespace

class UserSettingsTest : public WindowTest {
    Q_OBJECT

  private slots:
    void recentClassesAndWindowSize();
    void nothingKeptWithoutSettingsFile();
    void classPageOfLastTime();
};

void UserSettingsTest::recentClassesAndWindowSize() {
    OwnSettings settings;
    QTemporaryDir first;
    QTemporaryDir second;
    const QString a = writeClass(first);
    const QString b = writeClass(second);
    const auto filesBefore = filesOf(first.path());
    ScriptedDialogs dialogs;
    {
        auto w = CreateWindows({});
        QCOMPARE(recentItems(*w), QStringList{"(нет)"});
        w->show();
        w->projectCommands().openProjectFile(a);
        w->projectCommands().openProjectFile(b);
        w->resize(900, 700);
        QVERIFY(w->close());
    }
    // The class's folder holds its four files as they were, nothing more.
    QCOMPARE(filesOf(first.path()), filesBefore);

    auto w = CreateWindows({});
    w->show();
    QCOMPARE(w->size(), QSize(900, 700));
    QCOMPARE(recentItems(*w), (QStringList{"&1 " + QDir::toNativeSeparators(b),
                                           "&2 " + QDir::toNativeSeparators(a)}));
    w->findChild<QAction*>(QStringLiteral("RecentItem2"))->trigger();
    QCOMPARE(w->document().path(), a);
    // The one opened last comes first, once.
    QCOMPARE(RecentClasses(), (QStringList{a, b}));
    QCOMPARE(dialogs.unanswered, 0);
}

// A run that names no settings file (the command line, every other test) keeps nothing.
void UserSettingsTest::nothingKeptWithoutSettingsFile() {
    QTemporaryDir dir;
    NoteRecentClass(writeClass(dir));
    NoteLastClassPage(2);
    QCOMPARE(RecentClasses(), QStringList());
    QCOMPARE(LastClassPage(), -1);
}

// The whole-class print window offers the page asked for last time, in the next run too.
void UserSettingsTest::classPageOfLastTime() {
    OwnSettings settings;
    ScriptedDialogs dialogs;
    for (int run = 0; run < 2; ++run) {
        auto w = CreateWindows({});
        setGraduates(*w, {fixtures::entry(fixtures::record(1))});
        int offered = -1;
        whenShown(w.get(), "ClassPrintForm", [&](QDialog* form) {
            auto* pages = control<QComboBox>(form, "ComboBox1");
            offered = pages->currentIndex();
            pages->setCurrentIndex(2);  // the supplement's title
            control<QPushButton>(form, "Button1")->click();
        });
        // The printer dialog is dismissed (no answer queued): nothing is printed.
        w->printCommands().printForClass();
        QCOMPARE(offered, run == 0 ? 0 : 2);
    }
}

QTEST_MAIN(UserSettingsTest)
#include "test_usersettings.moc"
