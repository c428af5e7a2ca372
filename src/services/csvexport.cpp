#include "services/csvexport.h"

#include <QHash>
#include <QStringView>
#include <array>
#include <cstring>
#include <utility>

#include "base/codepage.h"
#include "base/pendingfile.h"
#include "base/textfile.h"

namespace {

// --- Where the lines go ---

// Into a text.
// A field made ready once and written many times (the Z mark of every unused line): its text as
// it stands in the table, and the same in Windows-1251 when the code page holds it all.
struct PreparedField {
    QString text;
    QByteArray bytes;
    bool encoded = false;
};

struct TextSink {
    QString& text;
    void add(QStringView part) { text += part; }
    void add(char16_t c) { text += QChar(c); }
    void add(const PreparedField& field) { text += field.text; }
};

// Straight into Windows-1251 bytes, without the text in between. At the first character that
// the code page lacks it stops taking anything and marks itself refused.
class ByteSink {
  public:
    explicit ByteSink(qsizetype expected) : m_bytes(expected, Qt::Uninitialized) {}

    void add(QStringView part) {
        if (m_refused)
            return;
        reserveFor(part.size());
        m_refused = !EncodeWindows1251(part, m_bytes.data() + m_used);
        m_used += part.size();
    }
    void add(char16_t c) { add(QStringView(&c, 1)); }
    void add(const PreparedField& field) {
        if (!field.encoded) {
            add(field.text);
        } else if (!m_refused) {
            addBytes(field.bytes);
        }
    }

    bool refused() const { return m_refused; }
    qsizetype size() const { return m_used; }
    // The bytes gathered so far; they stay valid until the next add() or clear().
    QByteArrayView bytes() const { return {m_bytes.constData(), m_used}; }
    // Starts again empty, keeping the room for the next bytes.
    void clear() { m_used = 0; }
    // Drops what was added from `size` on and takes bytes again.
    void restartAt(qsizetype size) {
        m_used = size;
        m_refused = false;
    }
    void addBytes(QByteArrayView bytes) {
        reserveFor(bytes.size());
        std::memcpy(m_bytes.data() + m_used, bytes.data(), size_t(bytes.size()));
        m_used += bytes.size();
    }

  private:
    void reserveFor(qsizetype size) {
        if (m_used + size > m_bytes.size())
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + size));
    }

    QByteArray m_bytes;
    qsizetype m_used = 0;
    bool m_refused = false;
};

// --- Fields ---

// The characters that put a field in double quotes: the separators a spreadsheet may split on
// (";", "," and a tab), a double quote and a line break. All lie below ';' in the code table, so
// a field of letters is passed over by the first comparison of each character.
bool needsQuotes(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u <= u';' &&
            (u == u';' || u == u',' || u == u'\t' || u == u'"' || u == u'\r' || u == u'\n'))
            return true;
    }
    return false;
}

// A number as a spreadsheet reads it ("5", "-1,5", "2024"): shown as the number it is.
bool isPlainNumber(QStringView text) {
    qsizetype i = !text.isEmpty() && (text.front() == u'-' || text.front() == u'+') ? 1 : 0;
    const qsizetype digitsFrom = i;
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 0x80)
        ++i;
    if (i == digitsFrom)
        return false;
    if (i < text.size() && (text.at(i) == u',' || text.at(i) == u'.')) {
        const qsizetype fraction = ++i;
        while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 0x80)
            ++i;
        if (i == fraction)
            return false;
    }
    return i == text.size();
}

// A field that a spreadsheet would take for a formula and run ("=HYPERLINK(...)", "+1+1",
// "@SUM(...)", or one that starts with a tab or CR) is written with a leading apostrophe, so
// that it is shown as the text it is. A field that is a plain number keeps its sign.
bool startsLikeFormula(QStringView text, bool wholeField = true) {
    if (text.isEmpty())
        return false;
    const char16_t first = text.front().unicode();
    const bool risky = first == u'=' || first == u'+' || first == u'-' || first == u'@' ||
                       first == u'\t' || first == u'\r';
    return risky && !(wholeField && isPlainNumber(text));
}

template <typename Sink>
void addDoublingQuotes(Sink& out, QStringView text) {
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype quote = text.indexOf(u'"', from);
        const qsizetype end = quote < 0 ? text.size() : quote + 1;
        out.add(text.mid(from, end - from));
        if (quote >= 0)
            out.add(u'"');
        from = end;
    }
}

// One field made of `parts` joined by single blanks (the name, the birth date, the certificate),
// quoted as a whole when any part needs it. Only the first part can begin the field: an empty
// one leaves a blank in front.
template <typename Sink, std::size_t N>
void addField(Sink& out, const std::array<QStringView, N>& parts) {
    bool quote = false;
    for (QStringView part : parts)
        quote = quote || needsQuotes(part);
    if (quote)
        out.add(u'"');
    // A field of several parts is never a plain number: the blanks between them make it text.
    if (startsLikeFormula(parts[0], N == 1))
        out.add(u'\'');
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            out.add(u' ');
        if (quote)
            addDoublingQuotes(out, parts[i]);
        else
            out.add(parts[i]);
    }
    if (quote)
        out.add(u'"');
}

template <typename Sink>
void addField(Sink& out, QStringView text) {
    addField<Sink, 1>(out, {text});
}

QString field(const QString& text) {
    if (!needsQuotes(text) && !startsLikeFormula(text))
        return text;
    QString quoted;
    quoted.reserve(text.size() + 2);
    TextSink out{quoted};
    addField(out, text);
    return quoted;
}

// --- Graduates' lines straight from the record lines ---

// Writes graduates' CSV lines from their record lines as AssemblePrintData and CsvGraduateLine
// would make them, without a GraduateRecord or a PrintData: the line is cut into views of its
// pieces once, and the fields go straight into the output text.
class GraduateLineWriter {
  public:
    GraduateLineWriter(const QStringList& subjects, const SchoolSettings& settings) {
        for (const QString& subject : subjects)
            ++m_subjectLines[QStringView(subject)];
        // What an unused line becomes in this mode, taken from the print data of a graduate
        // without any text: the texts that the preview puts on empty lines.
        PrintData blank;
        AssemblePrintData(blank, {QStringLiteral(" "), QString()}, {}, settings,
                          ZPadSource::Fixed());
        m_infoMark = prepared(blank.additionalInfo[0]);
        m_subjectMark = prepared(blank.subjectText[0]);
        m_gradeMark = prepared(blank.gradeText[0]);
    }

    // Adds the graduate's fields (without a line end).
    template <typename Sink>
    void add(Sink& out, QStringView recordLine) {
        const RecordLineView line = SplitRecordLine(recordLine);
        const auto& piece = line.pieces;
        // The grades of subjects in the list, in the record's order, once for every list line
        // equal to the subject.
        int filled = 0;
        ForEachGradePiece(line, [&](QStringView subject, QStringView text) {
            for (int n = m_subjectLines.value(subject); n > 0 && filled < kSubjectSlots; --n)
                m_slots[filled++] = {subject, text};
        });

        addField<Sink, 3>(out, {piece[0], piece[1], piece[2]});  // name in the nominative
        out.add(u';');
        addField<Sink, 3>(out, {piece[6], piece[7], piece[8]});  // birth date
        out.add(u';');
        addField<Sink, 3>(out, {piece[9], piece[10], piece[11]});  // certificate
        for (int i = 0; i < kAdditionalInfoLines; ++i) {
            out.add(u';');
            addMarked(out, piece[12 + i], m_infoMark);
        }
        for (int k = 0; k < kSubjectSlots; ++k) {
            const std::pair<QStringView, QStringView> slot =
                k < filled ? m_slots[k] : std::pair<QStringView, QStringView>();
            out.add(u';');
            addMarked(out, slot.first, m_subjectMark);
            out.add(u';');
            addMarked(out, slot.second, m_gradeMark);
        }
    }

  private:
    static PreparedField prepared(const QString& text) {
        PreparedField field;
        TextSink asText{field.text};
        addField(asText, text);
        field.bytes.resize(field.text.size());
        field.encoded = EncodeWindows1251(field.text, field.bytes.data());
        return field;
    }

    template <typename Sink>
    static void addMarked(Sink& out, QStringView text, const PreparedField& mark) {
        if (text.isEmpty())
            out.add(mark);
        else
            addField(out, text);
    }

    QHash<QStringView, int> m_subjectLines;  // subject → how many list lines hold it
    PreparedField m_infoMark;
    PreparedField m_subjectMark;
    PreparedField m_gradeMark;
    std::array<std::pair<QStringView, QStringView>, kSubjectSlots> m_slots;
};

// Room for the whole text at the first go: a line of the table is rarely more than three times
// the graduate's record line.
qsizetype expectedLength(const QVector<GraduateEntry>& graduates) {
    qsizetype length = 4096;
    for (const GraduateEntry& graduate : graduates)
        length += 3 * graduate.recordLine.size() + 256;
    return length;
}

template <typename Sink>
void addHeader(Sink& out, const SchoolSettings& settings) {
    for (const QString& line : CsvHeaderLines(settings)) {
        out.add(line);
        out.add(QStringView(u"\r\n"));
    }
}

// The graduates of the list in its order, each as its record line; a row without a graduate
// (an empty shown name) is left out.
GraduateLineSource linesOf(const QVector<GraduateEntry>& graduates,
                           const std::function<void(int row)>& onRow = {}) {
    return [&graduates, onRow](const std::function<void(const QString&)>& take) {
        for (int row = 0; row < graduates.size(); ++row) {
            if (onRow)
                onRow(row);
            if (!graduates.at(row).displayName.isEmpty())
                take(graduates.at(row).recordLine);
        }
    };
}

// Adds what `write` writes (whole lines ended by CR LF) as Windows-1251 bytes. A character that
// the code page's table lacks is left to the text-file layer's encoder, which names the file and
// the character in its AppError (or, should it take the text after all, gives its bytes).
template <typename Write>
void addEncodedLines(ByteSink& out, const QString& path, Write&& write) {
    const qsizetype start = out.size();
    write(out);
    if (!out.refused())
        return;
    QString text;
    TextSink asText{text};
    write(asText);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();  // after the last CR LF
    const QByteArray bytes = EncodeTextLines(lines, path);
    out.restartAt(start);
    out.addBytes(bytes);
}

// The header, then each graduate's line, every line ended by CR LF.
template <typename Sink>
void addWholeFile(Sink& out, const SchoolSettings& settings, const QStringList& subjects,
                  const GraduateLineSource& forEachLine) {
    addHeader(out, settings);
    GraduateLineWriter writer(subjects, settings);
    forEachLine([&](const QString& recordLine) {
        writer.add(out, recordLine);
        out.add(QStringView(u"\r\n"));
    });
}

}  // namespace

QString JoinCsvFields(const QStringList& texts) {
    QStringList fields;
    fields.reserve(texts.size());
    for (const QString& text : texts)
        fields << field(text);
    return fields.join(u';');
}

QStringList CsvHeaderLines(const SchoolSettings& settings) {
    QStringList titles;
    for (int i = 0; i < 6; ++i)
        titles << QStringLiteral("Наименование учреждения");
    titles << QStringLiteral("Год окончания") << QStringLiteral("Дата выдачи аттестата")
           << QStringLiteral("ФИО руководителя учреждения");

    QStringList values;
    for (const QString* line : settings.institutionLines())
        values << *line;
    values << settings.graduationYear
           << settings.issueDay + u' ' + settings.issueMonth + QStringLiteral(" 20") +
                  settings.issueYear
           << settings.directorName;

    // The column titles are quoted by the fields' rule too ("Код, серия, номер аттестата" holds
    // commas); the line ends with ";".
    QStringList columns = {QStringLiteral("ФИО выпускника"), QStringLiteral("Дата рождения"),
                           QStringLiteral("Код, серия, номер аттестата")};
    for (int i = 0; i < kAdditionalInfoLines; ++i)
        columns << QStringLiteral("Доп.сведения");
    for (int i = 0; i < kSubjectSlots; ++i)
        columns << QStringLiteral("Предмет") << QStringLiteral("Оценка");
    columns << QString();

    return {JoinCsvFields(titles), JoinCsvFields(values), QString(), JoinCsvFields(columns)};
}

QString CsvGraduateLine(const PrintData& data) {
    QStringList texts;
    texts << data.record.surnameNom + u' ' + data.record.firstNameNom + u' ' +
                 data.record.patronymicNom
          << data.record.birthDay + u' ' + data.record.birthMonth + u' ' + data.record.birthYear
          << data.record.certCode + u' ' + data.record.certSeries + u' ' + data.record.certNumber;
    for (const QString& line : data.additionalInfo)
        texts << line;
    for (int k = 0; k < kSubjectSlots; ++k)
        texts << data.subjectText[k] << data.gradeText[k];
    return JoinCsvFields(texts);
}

QStringList CsvLines(const SchoolSettings& settings, const QStringList& subjects,
                     const QVector<GraduateEntry>& graduates) {
    QStringList lines = CsvHeaderLines(settings);
    lines.reserve(lines.size() + graduates.size());
    GraduateLineWriter writer(subjects, settings);
    for (const GraduateEntry& graduate : graduates) {
        if (graduate.displayName.isEmpty())
            continue;
        QString line;
        line.reserve(3 * graduate.recordLine.size() + 256);
        TextSink out{line};
        writer.add(out, graduate.recordLine);
        lines << line;
    }
    return lines;
}

QString CsvFileText(const SchoolSettings& settings, const QStringList& subjects,
                    const QVector<GraduateEntry>& graduates,
                    const std::function<void(int row)>& onRow) {
    QString text;
    text.reserve(expectedLength(graduates));
    TextSink out{text};
    addWholeFile(out, settings, subjects, linesOf(graduates, onRow));
    return text;
}

void WriteCsvText(const QString& path, const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    if (!EncodeWindows1251(text, bytes.data())) {
        // The text-file layer's encoder names the character in its AppError. It ends every
        // line with CR LF, so the text goes to it cut at its own line ends.
        const bool ended = text.endsWith(QStringLiteral("\r\n"));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (ended)
            lines.removeLast();
        bytes = EncodeTextLines(lines, path);
        if (!ended)
            bytes.chop(2);
    }
    WriteFileAtomically(path, bytes);
}

void WriteCsvFile(const QString& path, const QStringList& lines) {
    WriteFileAtomically(path, EncodeTextLines(lines, path));
}

void WriteCsvFileFrom(const QString& path, const SchoolSettings& settings,
                      const QStringList& subjects, const GraduateLineSource& forEachLine) {
    // The bytes go to the file a quarter of a megabyte at a time through one buffer: a class of
    // any size takes no more memory than that beyond what its source holds. The file replaces
    // the old one only when complete.
    constexpr qsizetype kChunk = 256 << 10;
    PendingFile file(path);
    ByteSink out(kChunk + (kChunk >> 2));
    addEncodedLines(out, path, [&settings](auto& sink) { addHeader(sink, settings); });
    GraduateLineWriter writer(subjects, settings);
    forEachLine([&](const QString& recordLine) {
        addEncodedLines(out, path, [&](auto& sink) {
            writer.add(sink, recordLine);
            sink.add(QStringView(u"\r\n"));
        });
        if (out.size() >= kChunk) {
            file.write(out.bytes());
            out.clear();
        }
    });
    file.write(out.bytes());
    file.commit();
}

void WriteCsvFile(const QString& path, const SchoolSettings& settings, const QStringList& subjects,
                  const QVector<GraduateEntry>& graduates) {
    WriteCsvFileFrom(path, settings, subjects, linesOf(graduates));
}
