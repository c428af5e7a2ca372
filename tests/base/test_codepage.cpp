/*
 * Checks the program's own Windows-1251 decoding and encoding against Qt's converter. Decoding is
 * compared over all 256 bytes at once. Encoding is compared for every BMP code point outside the
 * surrogate range, and texts with characters the code page lacks must be refused. A Russian
 * sentence must survive an encode and decode round trip unchanged.
 */
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

#include "base/codepage.h"

// The program's own Windows-1251 table must read and write exactly the bytes the code page's
// converter does: class files written by earlier versions went through that converter.
class CodePageTest : public QObject {
    Q_OBJECT
  private slots:
    void everyByteReadsAsTheConverterReadsIt() {
        QStringDecoder decoder("windows-1251");
        if (!decoder.isValid())
            QSKIP("this Qt has no Windows-1251 converter to compare with");
        // Each byte value appears exactly once, at its own index, so a single decode compares the
        // whole table.
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        const QString expected = decoder.decode(all);
        QCOMPARE(DecodeWindows1251(all), expected);
    }

    void everyCharacterIsWrittenAsTheConverterWritesItOrRefused() {
        if (!QStringEncoder("windows-1251").isValid())
            QSKIP("this Qt has no Windows-1251 converter to compare with");
        for (char32_t c = 1; c < 0x10000; ++c) {
            // Lone surrogates are skipped here because they are not characters; the lone surrogate
            // data row below covers their refusal.
            if (c >= 0xD800 && c < 0xE000)
                continue;
            const QChar ch{static_cast<char16_t>(c)};
            // A fresh encoder for each character, so hasError reflects only this character and not
            // an earlier one.
            QStringEncoder encoder("windows-1251");
            const QByteArray theirs = encoder.encode(QStringView(&ch, 1));
            // A character counts as held only when the converter encodes it without error into
            // exactly one byte.
            const bool held = !encoder.hasError() && theirs.size() == 1;
            char ours = 0;
            QCOMPARE(EncodeWindows1251(QStringView(&ch, 1), &ours), held);
            QCOMPARE(HeldByWindows1251(c), held);
            if (held)
                QCOMPARE(ours, theirs.at(0));
        }
    }

    void textWithALetterTheCodePageLacksIsRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin letter with a mark") << QStringLiteral("Иванова Zoë");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800));
        QTest::newRow("emoji") << QStringLiteral("Класс 😀");
    }
    void textWithALetterTheCodePageLacksIsRefused() {
        QFETCH(QString, text);
        // The buffer holds one byte per UTF-16 unit, so the emoji's two units fit.
        QByteArray out(text.size(), '\0');
        QVERIFY(!EncodeWindows1251(text, out.data()));
    }

    void russianTextRoundTrips() {
        const QString text = QStringLiteral("Ёлкина Жанна «Школа №1» — 5 (отлично)\x0098");
        QByteArray bytes(text.size(), '\0');
        QVERIFY(EncodeWindows1251(text, bytes.data()));
        QCOMPARE(DecodeWindows1251(bytes), text);
    }
};

QTEST_APPLESS_MAIN(CodePageTest)
#include "test_codepage.moc"
