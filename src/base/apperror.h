#pragma once

#include <QString>
#include <exception>

// The one error the core reports to the clerk: a file that cannot be read or written, a value
// that does not convert, a text that Windows-1251 cannot hold. The message is Russian and ready
// to be shown as it stands.
class AppError : public std::exception {
  public:
    explicit AppError(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

  private:
    QString m_message;
    QByteArray m_utf8;
};
