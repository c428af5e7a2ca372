// Every file the program writes reads back as written: a class (its project, settings, subjects
// and graduates files), a class's register order and a template file are made from the input,
// written to disk by the program's own writers and read back by its readers. The text is drawn
// from every character Windows-1251 holds, with the letters whose pairs are also UTF-8 ("Сё",
// "Рё", "РЎ") made common. A writer may refuse (a text that would read back otherwise, a file
// too large); what it writes must read back the same.
#include <QDir>
#include <QTemporaryDir>

#include "base/apperror.h"
#include "base/codepage.h"
#include "fuzzsupport.h"
#include "project/projectfiles.h"
#include "project/registerorder.h"
#include "templates/templateset.h"

namespace {

// Takes the input a byte at a time; past its end every byte is 0.
class Input {
  public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool atEnd() const { return m_pos >= m_size; }

    // A text of up to `maxLength` characters, none a control character.
    QString text(int maxLength) {
        static const char16_t common[] = {u'Р', u'С', u'Т', u'ё', u'Ё', u'Ў', u'°', u'»', u' '};
        const int length = byte() % (maxLength + 1);
        QString out;
        for (int i = 0; i < length && !atEnd(); ++i) {
            const uint8_t b = byte();
            if (b < 0x20 || b == 0x7F)
                out += QChar(common[b % std::size(common)]);
            else
                out += QChar(Windows1251Char(b));
        }
        return out;
    }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

template <typename Write>
bool written(Write&& write) {
    try {
        write();
        return true;
    } catch (const AppError& e) {
        FUZZ_CHECK(!e.message().isEmpty());
        return false;
    }
}

void classRoundTrip(Input& in, const QString& project) {
    ProjectData data;
    for (QString* text : data.settings.texts())
        *text = in.text(12);
    data.settings.offsetX = in.text(4);
    data.settings.offsetY = in.text(4);
    data.settings.gradeWordsMode = GradeWordsMode(in.byte() % 3);
    data.settings.unusedFieldMode = UnusedFieldMode(in.byte() % 5);
    data.settings.printFont = PrintFont(in.byte() % 2);
    QStringList subjects;
    for (int n = in.byte() % 4; n > 0; --n)
        subjects << in.text(10);
    data.subjectsText = subjects.join(u'\n');
    for (int n = in.byte() % 4; n > 0; --n) {
        const QString line = in.text(16);
        if (!line.isEmpty())
            data.graduates.append({line, line});
    }
    if (!written([&] { WriteProject(project, data); }))
        return;
    ProjectData read;
    ReadProject(project, read);
    FUZZ_CHECK(read.settings == data.settings);
    FUZZ_CHECK(SubjectLines(read.subjectsText) == SubjectLines(data.subjectsText));
    FUZZ_CHECK(read.graduates.size() == data.graduates.size());
    for (int i = 0; i < read.graduates.size(); ++i)
        FUZZ_CHECK(read.graduates.at(i).recordLine == data.graduates.at(i).recordLine);
}

void orderRoundTrip(Input& in, const QString& project) {
    const RegisterOrder order{in.text(12).trimmed(), in.text(8).trimmed()};
    if (!written([&] { WriteRegisterOrder(project, order); }))
        return;
    FUZZ_CHECK(ReadRegisterOrder(project) == order);
}

void templateRoundTrip(Input& in, const QString& path) {
    TemplateSet templates;
    for (int i = 0; i < TemplateSet::kValueCount && !in.atEnd(); ++i)
        templates.value(in.byte() % TemplateSet::kValueCount) = in.text(8);
    if (!written([&] { WriteTemplateFile(path, templates); }))
        return;
    TemplateSet read;
    ReadTemplateFile(path, read);
    FUZZ_CHECK(read.values() == templates.values());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    Input in(data, size);
    switch (in.byte() % 3) {
        case 0:
            classRoundTrip(in, project);
            break;
        case 1:
            orderRoundTrip(in, project);
            break;
        default:
            templateRoundTrip(in, dir.filePath(QStringLiteral("9а.mkt")));
            break;
    }
    return 0;
}
