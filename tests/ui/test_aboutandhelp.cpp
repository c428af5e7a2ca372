/*
 * Checks the About and Help windows through their child widgets, found by object name. About must
 * show its colours, the version label and the full picture, and a site link that underlines on
 * hover or keyboard focus and opens through QDesktopServices on a click or Enter; its layout, tab
 * order and close button are checked too. Help must grow its guide with the window, move focus
 * from the guide to "Закрыть" on Tab, hold eighteen numbered points with the listed topics, show
 * its heading, and close on Esc or its button.
 */
#include <QtTest>

#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "ui/help/aboutdialog.h"
#include "ui/help/helpdialog.h"

// Receives what the About window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

class TestAboutAndHelp : public QObject {
    Q_OBJECT
  private slots:
    void about();
    void help();
};

void TestAboutAndHelp::about() {
    QWidget owner;
    // The version passed here is what the version label must show after "Версия".
    AboutDialog w(QStringLiteral("1.3.4"), &owner);
    QCOMPARE(w.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(24, 170, 206));
    auto* version = w.findChild<QLabel*>("Label2");
    QCOMPARE(version->text(), QStringLiteral("Версия 1.3.4"));
    QCOMPARE(version->palette().color(QPalette::WindowText), QColor(Qt::white));
    QVERIFY(version->font().bold());
    // The picture is checked at its full 470 by 286 size.
    QCOMPARE(w.findChild<QLabel*>("Image1")->pixmap().size(), QSize(470, 286));

    // The site is a real link in the white bold text, underlined only while the pointer is over
    // it or it has the keyboard focus; a click or Enter opens the site.
    auto* link = w.findChild<QLabel*>("Label3");
    const QString url = QStringLiteral(BLANKOVED_SITE_URL);
    QCOMPARE(link->textFormat(), Qt::RichText);
    QVERIFY(link->text().contains(QStringLiteral("href=\"%1\"").arg(url)));
    QVERIFY(link->text().contains(QStringLiteral(">%1</a>").arg(url)));
    QVERIFY(link->text().contains(QStringLiteral("color: white")));
    QVERIFY(link->font().bold());
    QCOMPARE(link->toolTip(), QStringLiteral("Перейти на сайт"));
    const QString underlined = QStringLiteral("text-decoration: underline");
    QVERIFY(!link->text().contains(underlined));
    // A synthetic enter event at (2, 2) stands in for the pointer, so the hover underline is
    // tested without moving the real mouse.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(link, &enter);
    QVERIFY(link->text().contains(underlined));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    QVERIFY(!link->text().contains(underlined));

    UrlCatcher catcher;
    const QString scheme = QUrl(url).scheme();
    // Routing the site's scheme to the catcher records the open instead of starting a browser; the
    // handler is removed after the Enter check.
    QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    // The click lands 6 pixels from the left edge at mid-height of the label.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(6, link->height() / 2));
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(url)});

    w.show();
    w.activateWindow();
    // The focus and key checks below need an active window.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Laid out: the picture whole, nothing placed over another.
    QVERIFY(w.findChild<QLabel*>("Image1")->size().width() >= 470);
    QVERIFY(!w.findChild<QLabel*>("Image1")->geometry().intersects(
        w.findChild<QLabel*>("Label1")->geometry()));
    QCOMPARE(link->focusPolicy(), Qt::StrongFocus);
    auto* close = w.findChild<QToolButton*>("SpeedButton1");
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Tab);  // from "Закрыть" the Tab goes round to the link
    QVERIFY(link->hasFocus());
    // Keyboard focus alone brings the underline back.
    QVERIFY(link->text().contains(underlined));
    QTest::keyClick(link, Qt::Key_Return);
    QDesktopServices::unsetUrlHandler(scheme);
    // Enter opens the same URL a second time.
    QCOMPARE(catcher.opened, (QList<QUrl>{QUrl(url), QUrl(url)}));

    QVERIFY(w.findChild<QLabel*>("Label4")->text().contains(QStringLiteral(BLANKOVED_EMAIL)));
    w.show();
    QVERIFY(w.isVisible());
    w.findChild<QToolButton*>("SpeedButton1")->click();
    QVERIFY(!w.isVisible());
}

void TestAboutAndHelp::help() {
    QWidget owner;
    HelpDialog w(&owner);
    QCOMPARE(w.windowTitle(), QStringLiteral("Справка"));
    // The guide takes what the window grows by.
    w.show();
    // The window must be exposed so its layout has run before the sizes are compared.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* memo = w.findChild<QPlainTextEdit*>("Memo1");
    const QSize opened = memo->size();
    w.resize(w.size() + QSize(200, 100));
    // QTRY_COMPARE waits for the layout to settle; the guide must take the whole 200 by 100
    // growth.
    QTRY_COMPARE(memo->size(), opened + QSize(200, 100));
    // Tab leaves the guide for "Закрыть".
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(w.focusWidget(), w.findChild<QPushButton*>("Button1"));
    w.hide();
    const QString guide = w.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    QVERIFY(w.findChild<QPlainTextEdit*>("Memo1")->isReadOnly());
    // Eighteen numbered points in order, then the footnote.
    const QRegularExpression point(QStringLiteral("^(\\d+)\\. "),
                                   QRegularExpression::MultilineOption);
    QList<int> numbers;
    for (auto it = point.globalMatch(guide); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    QList<int> expected;
    for (int i = 1; i <= 18; ++i)
        expected << i;
    QCOMPARE(numbers, expected);
    // Each topic must occur somewhere in the guide; the UTF-8 literals are converted before the
    // search.
    for (const char* topic : {"русском языке", "Times New Roman", "Bookman Old Style", "14",
                              "дательном", "именительном", "\"Z\"", "печатью", "Книге"})
        QVERIFY2(guide.contains(QString::fromUtf8(topic)), topic);
    // The footnote starts after a blank line with "* ".
    QVERIFY(guide.contains(QStringLiteral("\n\n* ")));

    QStringList texts;
    // The heading is matched against every label's text, with its line breaks as written.
    for (QLabel* label : w.findChildren<QLabel*>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral(
        "Руководство по заполнению бланков документов государственного\nобразца об основном общем "
        "и среднем (полном) общем образовании и\nведению Книги для учета и записи выданных "
        "аттестатов")));

    // Esc and "Закрыть" close the window.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Escape closes the window just as "Закрыть" does below.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    w.show();
    w.findChild<QPushButton*>("Button1")->click();
    QVERIFY(!w.isVisible());
}

// QTEST_MAIN creates the application the widgets need.
QTEST_MAIN(TestAboutAndHelp)
#include "test_aboutandhelp.moc"
