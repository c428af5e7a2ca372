#include "project/registerorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/apperror.h"
#include "base/pendingfile.h"
#include "base/textfile.h"

namespace {

// A link is followed only when it stays in the class's folder: the file belongs to the class.
void refuseLinkOutOfFolder(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return;
    const QString target = QFileInfo(info.symLinkTarget()).absolutePath();
    if (QDir::cleanPath(target) != QDir::cleanPath(QFileInfo(path).absolutePath()))
        throw AppError(QStringLiteral("Файл приказа «%1» — ссылка на файл в другой папке (%2); "
                                      "он не прочитан.")
                           .arg(path, info.symLinkTarget()));
}

}  // namespace

QString RegisterOrderPath(const QString& projectPath) {
    return projectPath + QLatin1Char('o');
}

RegisterOrder ReadRegisterOrder(const QString& projectPath) {
    const QString path = RegisterOrderPath(projectPath);
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return {};
    refuseLinkOutOfFolder(path);
    TextLineReader lines = TextLineReader::open(path);
    RegisterOrder order;
    order.date = lines.next().trimmed();
    order.number = lines.next().trimmed();
    return order;
}

void WriteRegisterOrder(const QString& projectPath, const RegisterOrder& order) {
    const QString path = RegisterOrderPath(projectPath);
    if (order.isEmpty()) {
        if (QFileInfo(path).exists() && !QFile::remove(path))
            throw AppError(QStringLiteral("Не удалось удалить файл «%1».").arg(path));
        return;
    }
    refuseLinkOutOfFolder(path);
    WriteFileAtomically(path,
                        EncodeTextLines({order.date.trimmed(), order.number.trimmed()}, path));
}

QString RegisterOrderText(const RegisterOrder& order) {
    QStringList parts;
    if (!order.date.trimmed().isEmpty())
        parts << QStringLiteral("от ") + order.date.trimmed();
    if (!order.number.trimmed().isEmpty())
        parts << QStringLiteral("№ ") + order.number.trimmed();
    return parts.join(u' ');
}
